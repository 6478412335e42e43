/*
 * Checks the about window: what loading it shows, where the start-up check box sits and what
 * clicking it stores, which keys and buttons close the window, and that its two links go through
 * clsURL's opener. Each test starts with no stored program settings. TearDown unloads the window,
 * runs the pending deletions and puts back the default opener, so every test builds a fresh
 * window.
 */
#include "about/cls_url.h"
#include "about/frm_about.h"
#include "about/link_label.h"
#include "platform/dialogs.h"
#include "platform/program_info.h"
#include "tests/support/gui_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace lexitest;

class About : public ::testing::Test {
protected:
    void SetUp() override { clearProgramSettings(); }
    void TearDown() override {
        frmAbout::unload();
        flushDeletes();
        clsURL::setOpener({});
    }
};

TEST_F(About, LoadShowsTitleVersionAndTheStoredChoice) {
    // A stored "0" is the only value seen here that leaves the box unchecked; "1", a non-number
    // and no setting at all each check it.
    storeSetting("Lesson", "AboutTarnVersionStart", "0");
    frmAbout* about = frmAbout::load();
    // One version, the build's, in the caption, the version label and the title.
    const QString version = lexi::versionText();
    EXPECT_EQ(about->windowTitle(),
              "About 背单词乐词仔青岚版 v" + version + "  非常感谢使用乐学宝");
    EXPECT_EQ(about->lblVersion->text(), "Version " + version + " 测试版");
    EXPECT_EQ(about->lblTitle->text(), "背单词乐词仔青岚版 v" + version + " 测试版");
    EXPECT_EQ(about->startIt->text(), "启动时弹出关于");
    EXPECT_FALSE(about->startIt->isChecked());
    // The window keeps its fixed design size.
    EXPECT_EQ(about->size(), QSize(519, 318));
    EXPECT_TRUE(about->Text1->isReadOnly());
    EXPECT_TRUE(about->Text1->toPlainText().contains("Morvane"));
    EXPECT_EQ(frmAbout::XXFlag(), "ABOUT");
    // Unloading and flushing the deferred deletes makes the next load build a new window that
    // reads the setting again.
    frmAbout::unload();
    flushDeletes();

    for (const char* stored : {"1", "not a number"}) {
        storeSetting("Lesson", "AboutTarnVersionStart", stored);
        EXPECT_TRUE(frmAbout::load()->startIt->isChecked()) << stored;
        frmAbout::unload();
        flushDeletes();
    }
}

TEST_F(About, ItNamesTheSystemItRunsOnAndDescribesWhatIsBuilt) {
    frmAbout* about = frmAbout::load();
    EXPECT_EQ(about->labSupport->text(), "Linux");
    const QString statement = about->Text1->toPlainText();
    EXPECT_TRUE(statement.contains("Linux"));
    EXPECT_FALSE(statement.contains("Windows"));
    // Knowledge bases, custom lessons and speech are there, with how to reach them; only what
    // is not built is called planned.
    EXPECT_TRUE(statement.contains("自定义课程") && statement.contains("知识库管理"));
    EXPECT_TRUE(statement.contains("Lexipet --speech") && statement.contains("Enabled=1"));
    for (const QString& paragraph : statement.split('\n')) {
        if (!paragraph.contains("计划"))
            continue;
        for (const char* built : {"知识库", "自定义课程", "语音"})
            EXPECT_FALSE(paragraph.contains(built)) << paragraph.toStdString();
    }
}

TEST_F(About, TheCheckBoxStandsClearOfTheLinksAndTheBottomEdge) {
    frmAbout* about = frmAbout::load();
    about->show();
    const QRect box = about->startIt->geometry();
    // QRect::bottom is the last pixel row of the box, so at least three rows stay free below it.
    EXPECT_LE(box.bottom(), about->height() - 4);
    EXPECT_FALSE(box.intersects(about->labWeb->geometry()));
    EXPECT_FALSE(box.intersects(about->labEmail->geometry()));
    EXPECT_FALSE(box.intersects(about->cmdOK->geometry()));
}

TEST_F(About, TheCheckBoxStoresItsChoice) {
    frmAbout* about = frmAbout::load();
    about->show();
    // With settings cleared the box starts checked; each click flips it and writes "0" or "1" at
    // once.
    ASSERT_TRUE(about->startIt->isChecked());
    QTest::mouseClick(about->startIt, Qt::LeftButton);
    EXPECT_EQ(storedSetting("Lesson", "AboutTarnVersionStart"), "0");
    QTest::mouseClick(about->startIt, Qt::LeftButton);
    EXPECT_EQ(storedSetting("Lesson", "AboutTarnVersionStart"), "1");
}

TEST_F(About, OkEnterAndEscapeUnloadTheWindowAndItComesBackInItsDesignState) {
    // 0 stands for clicking OK rather than pressing a key; the window must be gone at once, and
    // the deletions are flushed so the next pass loads a new window.
    for (int key : {0, int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        frmAbout* about = frmAbout::load();
        about->show();
        about->activateWindow();
        if (key == 0)
            QTest::mouseClick(about->cmdOK, Qt::LeftButton);
        else
            QTest::keyClick(about, Qt::Key(key));
        EXPECT_EQ(frmAbout::loaded(), nullptr) << key;
        flushDeletes();
    }
}

TEST_F(About, LinksOpenTheMakersAddresses) {
    QList<QUrl> opened;
    // The opener records addresses instead of handing them to the desktop; returning true reports
    // success, so no failure message appears.
    clsURL::setOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    frmAbout* about = frmAbout::load();
    about->show();
    QTest::mouseClick(about->labWeb, Qt::LeftButton);
    QTest::mouseClick(about->labEmail, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl(frmAbout::homePage()));
    EXPECT_EQ(opened[1], QUrl("mailto:" + frmAbout::mailAddress()));
    EXPECT_TRUE(frmAbout::homePage().contains("example.org"));
    EXPECT_EQ(about->labEmail->text(), "Email:" + frmAbout::mailAddress());
}
