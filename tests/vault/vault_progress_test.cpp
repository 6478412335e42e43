// "学习统计" in Lexivault: the statistics of the account it has open, through the button.
#include "progress/chart_models.h"
#include "progress/progress_window.h"
#include "tests/vault/vault_fixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace {

class VaultProgressTest : public VaultTest {
protected:
    void SetUp() override {
        VaultTest::SetUp();
        ASSERT_EQ(start(), lexi::VaultStart::Running);
    }
    static QPointer<lexi::progress::ProgressWindow> progressWindow() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<lexi::progress::ProgressWindow*>(top); p && p->isVisible())
                return p;
        return nullptr;
    }
};

TEST_F(VaultProgressTest, TheButtonShowsTheOpenAccountsStatistics) {
    ASSERT_NE(w->comdProgress, nullptr);
    EXPECT_TRUE(w->comdProgress->isVisible());
    EXPECT_GE(w->comdOpen->width(),
              w->comdOpen->fontMetrics().horizontalAdvance(w->comdOpen->text()));
    // Nothing open yet: the learner is told to open an account first.
    QTest::mouseClick(w->comdProgress, Qt::LeftButton);
    EXPECT_EQ(lexitest::newBoxes(dialogs), QStringList{"请先打开用户知识库, 再看它的学习统计."});
    EXPECT_TRUE(progressWindow().isNull());

    // amy has a familiar word in the library's lesson group "初级" (words 1-30).
    {
        cKnowledge k;
        ASSERT_TRUE(k.LoadUserFile(amyFile));
        k.AddIKnow(7, 0, 3);
        ASSERT_TRUE(k.Save());
    }
    open("amy", "pw", amyFile);
    QTest::mouseClick(w->comdProgress, Qt::LeftButton);
    QPointer<lexi::progress::ProgressWindow> shown = progressWindow();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown->windowTitle(), "学习统计 - amy");
    EXPECT_EQ(shown->parentWidget(), w);
    EXPECT_FALSE(shown->data().reviewStarted);
    ASSERT_EQ(shown->books->rowCount(), 2); // 初级, 中级
    EXPECT_EQ(shown->books->data(shown->books->index(0, 0)).toString(), "初级");
    EXPECT_EQ(shown->books->value(0, lexi::progress::BooksModel::Met), 1);
    EXPECT_EQ(shown->familiarity->value(2, lexi::progress::FamiliarityModel::Words), 1);
    shown->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
}

} // namespace
