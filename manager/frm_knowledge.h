// frmKnowLedge: the knowledge manager of the main program. The logged-in user browses the system
// lessons and searches the library (left), collects words into custom lessons and changes
// familiarity counts (right), changes the password and saves the knowledge base. Shown modally
// from the study window; it edits the program's current knowledge base in place.
#pragma once

#include "browse/manager_panel.h"
#include "library/word_objects.h"
#include "manager/familiarity_undo.h"
#include "widgets/single_window.h"

#include <QDialog>
#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTreeWidgetItem;
class cKnowledge;

class frmKnowLedge : public QDialog,
                     public lexi::SingleWindow<frmKnowLedge>,
                     public lexi::ManagerPanel {
    Q_OBJECT
public:
    frmKnowLedge();
    ~frmKnowLedge() override;

    // Loads the window for the logged-in user, shows it modally over owner and unloads it.
    static void showForCurrentUser(QWidget* owner);

    // What GridB shows.
    enum GridBModes { GridBNothing = 0, GridBFamiliarity = 1, GridBLesson = 2 };
    static const QString kGridTip;
    // Asked when a lesson is closed, or the window, with added words not yet committed.
    static const QString kUncommittedQuestion;
    static QString matchModeText(int index);

    // Search and library browsing.
    bool OpenUser(const QString& spFile, std::shared_ptr<cKnowledge> tMyKnow);
    void FillLession(lexi::KeyedTree* tree);
    void SetTabControls(int group, bool enabled);
    void tabClick(int tab);
    void treeView1NodeClick(QTreeWidgetItem* node);
    void combFindActionClick();
    void cmdSearchEnglishClick();
    void cmdSearchChineseClick();

    // Custom lessons.
    void treeView2NodeClick(QTreeWidgetItem* node);
    void comdOpenLessClick();
    void gridADoubleClick(int gridRow, int column) override;
    void comdSaveClick();
    void comdCloseLessClick();

    // Familiarity.
    void AddWordIKnow(int32_t lEindex, int32_t lpCount);
    void ClearWordIKnow(int32_t lEindex);
    void ShowIKnowList();
    void gridAMouseUp(Qt::MouseButton button);
    void InitMenu();
    void ApplyIKnowToList(int32_t lpCount, bool clear);
    // Takes back the last familiarity change (menu entry, Ctrl+Z); a save ends what can be.
    void UndoIKnow();
    bool canUndoIKnow() const;
    // What a step does, as the menu says it: "加 50", "减 10", "设为 0".
    static QString stepText(int32_t step, bool clear);
    // The question before a step on every listed word.
    static QString allWordsQuestion(int words, int32_t step, bool clear);

    // Password, saving and closing.
    void cmdModifyPassWordClick();
    void comdSaveThisClick();
    void comdSaveKnowClick();
    void comdNoSaveExitClick();
    void labCloseClick();

    int GridBMode = GridBNothing;
    // GridA's current row (1 when none is current yet, as the grid starts there).
    int gridACurrentRow() const;
    const std::shared_ptr<cKnowledge>& knowledge() const;

    QTabWidget* SSTab1 = nullptr;
    QComboBox* combFindAction = nullptr;
    QLabel* labAction = nullptr;
    QLabel* Label4 = nullptr;
    // User tab.
    QPushButton* cmdModifyPassWord = nullptr;
    QPushButton* comdSaveThis = nullptr;
    QPushButton* comdNoSaveExit = nullptr;
    QPushButton* comdSaveKnow = nullptr;
    QLabel* labClose = nullptr;

protected:
    QWidget* panelWindow() override;
    bool gridBShowsLesson() const override;
    void lessonsChanged(const QString& done) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildSearchTab(QWidget* tab);
    void buildUserTab(QWidget* tab);
    void buildGrids();
    void buildBottom();
    void closeWindow();
    void showOpenLesson();
    // A step on GridA's current word, shown at once in the familiarity list.
    void applyToCurrentWord(int32_t lpCount, bool clear);
    // The English numbers of GridA's rows (those above 0).
    std::vector<int32_t> listedWords() const;
    // GridB shows the familiarity list; a single changed word's row is made current there.
    void showFamiliarityOf(const std::vector<int32_t>& words);
    // Offers to commit the words added to the open lesson; true when they were committed.
    bool keepUncommittedWords();

    lexi::FamiliarityUndo undo_;
};
