// clsURL: opens a web or mail address with the desktop's default program.
#pragma once

#include <QString>
#include <functional>

class QUrl;

class clsURL {
public:
    // Opens the address; on failure pauses the study timers around a message box.
    void ConnectW3(const QString& url);

    // Replaces the desktop's opener (tests); an empty function restores it.
    using Opener = std::function<bool(const QUrl&)>;
    static void setOpener(Opener opener);
};
