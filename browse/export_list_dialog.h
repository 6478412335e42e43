// The window that writes a custom lesson, or the familiarity table, to a file for other
// programs: UTF-8 CSV (a Chinese spreadsheet program opens it) or the tab-separated text the
// flashcard trainers import. The file is chosen in the save dialog; a failure (a full disk)
// leaves any old file as it was and says why.
#pragma once

#include "wordlists/library_words.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QPushButton;
class QRadioButton;
class cKnowledge;

namespace lexi {

class ExportListDialog : public QDialog {
    Q_OBJECT
public:
    // chosenLesson (a table index, 0 for none) is preselected; folder is where the save dialog
    // starts, and follows the file written.
    ExportListDialog(QWidget* parent, std::shared_ptr<cKnowledge> knowledge, LibraryPaths library,
                     int32_t chosenLesson, QString* folder);

    // "导出…": the file asked for, then written; the window closes once it is.
    void exportClick();

    QComboBox* cboWhat = nullptr; // the lessons (their ids), then the familiarity table (0)
    QRadioButton* optCsv = nullptr;
    QRadioButton* optFlashcard = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    std::shared_ptr<cKnowledge> knowledge_;
    LibraryPaths libraryPaths_;
    QString* folder_;
};

} // namespace lexi
