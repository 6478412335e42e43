// The window between a word list's file and a custom lesson: how the file is read (the format
// found by itself or chosen, the word's column) and which lesson takes the words (a new one by
// name, or one there is), then the report of the matching (the words found, those found through
// their base form with the base, those not found with the reason, the lines not read), the words
// not found saved as text on request, and the words found added to the lesson. Refusals show the
// reason and change nothing.
#pragma once

#include "wordlists/library_words.h"
#include "wordlists/list_reader.h"
#include "wordlists/word_matcher.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTableView;
class cKnowledge;

namespace lexi {

class GridTextModel;

class ImportListDialog : public QDialog {
    Q_OBJECT
public:
    // read: the file as read with the format found by itself. chosenLesson (a table index, 0
    // for none) is offered as the lesson to take the words; without one a new lesson named after
    // the file is.
    ImportListDialog(QWidget* parent, std::shared_ptr<cKnowledge> knowledge, LibraryPaths library,
                     QString file, WordListRead read, int32_t chosenLesson);
    ~ImportListDialog() override;

    // The file read again with the format and column chosen.
    void readAgain();
    // "匹配单词": the lesson name checked, the words matched, the report shown.
    void matchClick();
    // "返回": back to the options.
    void backClick();
    // "保存未找到的词…".
    void saveNotFoundClick();
    // "加入课程": the words found into the lesson; the report then says what was added.
    void addClick();

    const WordListRead& listRead() const { return read_; }
    const MatchReport& report() const { return report_; }

    // Options.
    QStackedWidget* pages = nullptr;
    QLabel* labFile = nullptr;
    QComboBox* cboFormat = nullptr; // 自动识别, 纯文本, CSV, TSV, 抽认卡导出
    QSpinBox* spinColumn = nullptr; // 0: 自动
    QLabel* labRead = nullptr;      // what the file was read as, or why not
    QRadioButton* optNewLesson = nullptr;
    QLineEdit* txtNewLesson = nullptr;
    QRadioButton* optExistingLesson = nullptr;
    QComboBox* cboLesson = nullptr; // the lessons, their ids as item data
    QPushButton* cmdMatch = nullptr;
    QPushButton* cmdCancel = nullptr;
    // Report.
    QLabel* labSummary = nullptr;
    QTabWidget* tabReport = nullptr;
    QTableView* gridMatched = nullptr;
    QTableView* gridByBase = nullptr;
    QTableView* gridNotFound = nullptr;
    QTableView* gridSkipped = nullptr;
    QPushButton* cmdSaveNotFound = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdClose = nullptr;

signals:
    // The words are in the lesson (a table index); message says how many.
    void imported(int32_t lessonIndex, const QString& message);

private:
    QWidget* buildOptions(int32_t chosenLesson);
    QWidget* buildReport();
    QTableView* reportGrid(const char* name, GridTextModel* model);
    void showRead();
    void showReport();
    ListReadOptions readOptions() const;

    std::shared_ptr<cKnowledge> knowledge_;
    LibraryPaths libraryPaths_;
    std::unique_ptr<WordLibrary> library_;
    QString file_;
    WordListRead read_;
    MatchReport report_;
    GridTextModel* matched_ = nullptr;
    GridTextModel* byBase_ = nullptr;
    GridTextModel* notFound_ = nullptr;
    GridTextModel* skipped_ = nullptr;
};

} // namespace lexi
