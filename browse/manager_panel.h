// What both knowledge managers' windows are built on: the controls of the library side (system
// lessons, the searches, GridA and its status labels) and of the user side (log-in boxes, custom
// lessons, GridB), the pieces behind them and the handlers that are the same in both, among them
// the custom lessons the learner manages: adding, renaming and removing one, taking a word out,
// importing a word list and exporting a lesson or the familiarity table.
#pragma once

#include "library/word_objects.h"

#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QTableView;
class QTreeWidgetItem;
class QWidget;
class cKnowledge;
class cUser;

namespace lexi {

class CustomLessonEditor;
class GridTextModel;
class KeyedTree;
class LibraryBrowser;
class WordListModel;
class WordListPanel;

class ManagerPanel {
public:
    ManagerPanel();
    virtual ~ManagerPanel();
    ManagerPanel(const ManagerPanel&) = delete;
    ManagerPanel& operator=(const ManagerPanel&) = delete;

    void GetCurLessWordList(int32_t iLessID);
    void FillWordGrid(std::vector<cAWord> words);
    int32_t OpenLessonIndex() const;
    int OpenLessonWordCount() const;

    // Custom lessons (manager_panel_lessons.cpp). Each refusal shows the knowledge base's reason
    // and changes nothing.
    // "增加课程": asks for the name until one is taken or the box is cancelled; the new lesson
    // becomes the chosen one.
    void comdAddLessClick();
    // "删除课程": the chosen lesson, after a question.
    void comdDeleLessClick();
    // "课程改名", F2 or the menu: the chosen lesson, or the lesson with that id.
    void comdRenameLessClick();
    void renameLesson(int32_t lessonId);
    // "导入词表…": a file, then the import window (ImportListDialog).
    void comdImportClick();
    // "导出…": the export window (ExportListDialog), the chosen lesson preselected.
    void comdExportClick();
    // Takes the word of GridB's row out of the open lesson (its menu, the Delete key).
    void removeLessonWord(int gridRow);
    // The menus of the user tree's current node and of GridB's current row.
    void treeView2Menu();
    void gridBMenu();
    // The table index of the lesson chosen in the user tree (txtLesson's tag); 0 when none.
    int32_t chosenLessonIndex() const;
    // A double-click on GridA's data row gridRow (1-based) in column.
    virtual void gridADoubleClick(int gridRow, int column) = 0;

    // Library side.
    QLabel* labEnglish = nullptr;
    KeyedTree* TreeView1 = nullptr;
    QGroupBox* framSearch = nullptr;
    QLineEdit* txtChinese = nullptr;
    QPushButton* cmdSearchChinese = nullptr;
    QLineEdit* txtEnglish = nullptr;
    QPushButton* cmdSearchEnglish = nullptr;
    QLabel* labLoadData = nullptr;
    QLabel* labStartTime = nullptr;
    QLabel* labEndTime = nullptr;
    QTableView* GridA = nullptr;
    WordListModel* gridAModel = nullptr;
    // User side. The manager of the main program names its password boxes txtUser ("新密码:")
    // and txtPass ("密码核实:").
    QLineEdit* txtUser = nullptr;
    QLineEdit* txtPass = nullptr;
    KeyedTree* TreeView2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtLesson = nullptr;
    QPushButton* comdOpenLess = nullptr;
    QPushButton* comdSave = nullptr;
    QPushButton* comdCloseLess = nullptr;
    QPushButton* comdAddLess = nullptr;
    QPushButton* comdDeleLess = nullptr;
    QPushButton* comdRenameLess = nullptr;
    QPushButton* comdImport = nullptr;
    QPushButton* comdExport = nullptr;
    QTableView* GridB = nullptr;
    GridTextModel* gridBModel = nullptr;

protected:
    // The library reader, both grids' models (GridA with gridAColumns columns) and the lesson
    // editor; the models belong to owner. Before the controls are built.
    void makeParts(const cUser& catalogue, int gridAColumns, QObject* owner);
    // GridA at its design place in parent (twips): the word list's columns at their design
    // widths, the number columns hidden, a double-click handed to gridADoubleClick.
    void buildGridA(QWidget* parent, int left, int top, int width, int height);
    // GridA's panel, once the controls are built (see WordListPanel for timePrefixes); GridB's
    // columns kept as wide as their texts.
    void attachWordList(bool timePrefixes);
    void setLessonState(bool open);
    // A custom lesson's node chosen in the user tree becomes the lesson to open (txtLesson and
    // its tag), while txtLesson takes a choice.
    void chooseLesson(QTreeWidgetItem* node);
    // Whether a double-click on GridA can add that row's word to the open lesson.
    bool canAddFromGridA(int gridRow, int column) const;
    void addFromGridA(int gridRow);

    // The window the boxes and the import and export windows belong to.
    virtual QWidget* panelWindow() = 0;
    // Whether GridB shows the open lesson (the main program's may show the familiarity list).
    virtual bool gridBShowsLesson() const;
    // A lesson was added, renamed or removed, or words came in or went out, and the user tree
    // shows it: the window keeps the change as it keeps its others (Lexivault writes the file at
    // once) and says what was done.
    virtual void lessonsChanged(const QString& done) = 0;
    // Connects the lesson buttons, the user tree's F2 and menu, and GridB's Delete and menu.
    void attachLessonCommands();
    // The user tree shown again from the knowledge base; the chosen lesson follows its rename,
    // and is no longer chosen once removed.
    void refreshUserTree();
    void chooseLessonId(int32_t lessonId);

    std::unique_ptr<LibraryBrowser> browser_;
    std::unique_ptr<CustomLessonEditor> lessons_;
    std::unique_ptr<WordListPanel> panel_;
    const cUser* catalogue_ = nullptr;

private:
    bool needKnowledge();
    void importedInto(int32_t lessonIndex, const QString& message);
};

} // namespace lexi
