// What both knowledge managers' windows are built on: the controls of the library side (system
// lessons, the searches, GridA and its status labels) and of the user side (log-in boxes, custom
// lessons, GridB), the pieces behind them and the handlers that are the same in both.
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
    ~ManagerPanel();
    ManagerPanel(const ManagerPanel&) = delete;
    ManagerPanel& operator=(const ManagerPanel&) = delete;

    void GetCurLessWordList(int32_t iLessID);
    void FillWordGrid(std::vector<cAWord> words);
    int32_t OpenLessonIndex() const;
    int OpenLessonWordCount() const;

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
    QTableView* GridB = nullptr;
    GridTextModel* gridBModel = nullptr;

protected:
    // The library reader, both grids' models (GridA with gridAColumns columns) and the lesson
    // editor; the models belong to owner. Before the controls are built.
    void makeParts(const cUser& catalogue, int gridAColumns, QObject* owner);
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

    std::unique_ptr<LibraryBrowser> browser_;
    std::unique_ptr<CustomLessonEditor> lessons_;
    std::unique_ptr<WordListPanel> panel_;
};

} // namespace lexi
