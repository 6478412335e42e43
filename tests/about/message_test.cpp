/*
 * Checks the message window: List1 shows SystemMessages and List2 shows ErrorMessages, both copied
 * when the window loads. Clicking a line makes it the list's tool tip. The clear buttons empty the
 * shared lists themselves, so a reopened window stays empty, and the exit button unloads the
 * window.
 */
#include "about/frm_message.h"
#include "about/message_lists.h"
#include "tests/support/gui_support.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using lexi::ErrorMessages;
using lexi::SystemMessages;

class Messages : public ::testing::Test {
protected:
    void SetUp() override {
        // The empty middle entry still counts as a line, giving List1 three rows.
        SystemMessages() = QStringList{"first", "", "a long line that needs its tool tip"};
        ErrorMessages().clear();
    }
    void TearDown() override {
        frmMessage::unload();
        lexitest::flushDeletes();
    }
    // Unloads, runs the deferred deletes and loads again, so the returned window is filled from
    // the lists as they are now.
    static frmMessage* reopen() {
        frmMessage::unload();
        lexitest::flushDeletes();
        frmMessage* w = frmMessage::load();
        w->show();
        return w;
    }
};

TEST_F(Messages, LoadFillsBothListsInOrder) {
    ErrorMessages() << "an error";
    frmMessage* w = frmMessage::load();
    EXPECT_EQ(w->windowTitle(), "消息管理");
    ASSERT_EQ(w->List1->count(), 3);
    EXPECT_EQ(w->List1->item(2)->text(), "a long line that needs its tool tip");
    ASSERT_EQ(w->List2->count(), 1);
    EXPECT_EQ(w->List2->item(0)->text(), "an error");

    // Texts appended while it is open appear the next time.
    SystemMessages() << "later";
    EXPECT_EQ(w->List1->count(), 3);
    EXPECT_EQ(reopen()->List1->count(), 4);
}

TEST_F(Messages, SelectingALineMakesItTheToolTip) {
    frmMessage* w = frmMessage::load();
    w->show();
    const QRect line = w->List1->visualItemRect(w->List1->item(2));
    // Clicks the centre of the third row's rectangle inside the viewport, which is where the list
    // takes mouse input.
    QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {}, line.center());
    EXPECT_EQ(w->List1->toolTip(), "a long line that needs its tool tip");
}

TEST_F(Messages, ClearingAListLastsForTheRestOfTheRun) {
    ErrorMessages() << "an error";
    frmMessage* w = frmMessage::load();
    w->show();
    QTest::mouseClick(w->comdClearstrMessage, Qt::LeftButton);
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_TRUE(SystemMessages().isEmpty());
    // Clearing the system list leaves the error list alone.
    EXPECT_EQ(w->List2->count(), 1);

    w = reopen();
    EXPECT_EQ(w->List1->count(), 0);
    QTest::mouseClick(w->comderrMessage, Qt::LeftButton);
    EXPECT_TRUE(ErrorMessages().isEmpty());
    EXPECT_EQ(reopen()->List2->count(), 0);
}

TEST_F(Messages, ExitUnloadsTheWindow) {
    frmMessage* w = frmMessage::load();
    w->show();
    QTest::mouseClick(w->comdExit, Qt::LeftButton);
    EXPECT_EQ(frmMessage::loaded(), nullptr);
}
