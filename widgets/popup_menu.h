// cPopupMenu: a list of texts shown as a context menu at the mouse pointer.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QAction;
class QMenu;

class cPopupMenu {
public:
    // Entries whose trimmed text is "-" are separators; "&" marks an access key. Returns the
    // position of the chosen entry counted from 1 (separators count), 0 when dismissed.
    int32_t Popup(const QStringList& items);
    // The text of the entry chosen by the last Popup, trimmed; empty when dismissed.
    QString SelMenuString() const { return selMenuString_; }

    // Replaces showing the menu (tests): gets the built menu and the pointer position and returns
    // the chosen action or null. An empty function restores QMenu::exec.
    using Chooser = std::function<QAction*(QMenu& menu, const QPoint& at)>;
    static void setChooser(Chooser chooser);

private:
    QString selMenuString_;
};
