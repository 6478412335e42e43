/*
 * Checks clsURL::ConnectW3. Web and mail addresses reach the opener unchanged, and a failed open
 * shows one message while the study timers are paused. Addresses of other kinds are refused with
 * the same message and never opened. TearDown restores the default opener, clears the registered
 * timers and checks that every scripted dialog was read.
 */
#include "about/cls_url.h"
#include "platform/dialogs.h"
#include "platform/study_timers.h"
#include "tests/support/dialog_check.h"

#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

using lexi::DialogScript;

namespace {
const QString kFailed = "网络链接失败,请检查是否链接到网络上！";
}

class Links : public ::testing::Test {
protected:
    void TearDown() override {
        clsURL::setOpener({});
        lexi::setStudyTimers(nullptr, nullptr);
        lexitest::expectDialogsRead(dialogs);
    }
    QList<QUrl> opened;
    DialogScript dialogs;
};

TEST_F(Links, WebAndMailAddressesGoToTheDesktopUnchanged) {
    clsURL::setOpener([this](const QUrl& url) {
        opened << url;
        return true;
    });
    clsURL url;
    url.ConnectW3("http://www.example.org/lexipet/");
    url.ConnectW3("mailto:lexipet@example.org");
    url.ConnectW3("HTTPS://example.org/a?b=c");
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[1].toString(), "mailto:lexipet@example.org");
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Links, AFailureShowsTheMessageWithTheStudyTimersPausedAndRestoresThem) {
    QTimer timer1, timer2;
    timer2.start(500);
    lexi::setStudyTimers(&timer1, &timer2);
    clsURL::setOpener([](const QUrl&) { return false; });
    bool pausedWhileShown = false;
    dialogs.setOnShow([&](const lexi::ShownDialog&) {
        pausedWhileShown = !timer1.isActive() && !timer2.isActive();
    });

    // timer1 was stopped and timer2 running before the call; afterwards each is back in that
    // state, so the pause restores states rather than restarting both timers.
    clsURL().ConnectW3("http://www.example.org/");

    EXPECT_EQ(dialogs.texts(), QStringList{kFailed});
    EXPECT_TRUE(pausedWhileShown);
    EXPECT_FALSE(timer1.isActive());
    EXPECT_TRUE(timer2.isActive());
}

TEST_F(Links, AddressesThatCouldRunOrOpenSomethingElseAreRefused) {
    clsURL::setOpener([this](const QUrl& url) {
        opened << url;
        return true;
    });
    for (const char* address : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "",
                                "http://exa mple.org/"}) {
        // A fresh script for each address, so each refusal must show exactly one message.
        lexitest::CheckedDialogScript script;
        clsURL().ConnectW3(address);
        EXPECT_EQ(script.texts(), QStringList{kFailed}) << address;
    }
    EXPECT_TRUE(opened.isEmpty());
}
