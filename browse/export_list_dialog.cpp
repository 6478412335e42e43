/*
 * A dialog that lists each lesson with its word count, then the familiarity table, and writes the
 * chosen one in the chosen format. exportClick looks the lesson up again by id, suggests a free
 * file name in the remembered folder, asks for the path, and passes the work to exportLesson or
 * exportFamiliarity with a freshly opened WordLibrary. It stays open after a cancelled save, a
 * library that does not open or a failed export, and accepts only on success. knowledge and folder
 * are dereferenced without checks.
 */
#include "browse/export_list_dialog.h"

#include "knowledge/knowledge.h"
#include "platform/dialogs.h"
#include "platform/window_frame.h"
#include "wordlists/list_export.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace lexi {

namespace {

// A lesson's name as a file name: the characters file systems refuse made "_".
QString fileNameOf(const QString& name) {
    static const QRegularExpression refused(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    // "Unit 1: a/b" becomes "Unit 1_ a_b".
    QString out = QString(name).replace(refused, QStringLiteral("_")).trimmed();
    // Leading dots go, so ".notes" becomes "notes". A name of only dots or spaces ends empty and
    // falls back to "课程".
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    return out.isEmpty() ? QStringLiteral("课程") : out;
}

} // namespace

ExportListDialog::ExportListDialog(QWidget* parent, std::shared_ptr<cKnowledge> knowledge,
                                   LibraryPaths library, int32_t chosenLesson, QString* folder)
    : QDialog(parent), knowledge_(std::move(knowledge)), libraryPaths_(std::move(library)),
      folder_(folder) {
    setObjectName(QStringLiteral("ExportListDialog"));
    // Qt deletes the dialog once it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("导出"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    withoutMinMaxButtons(this);

    cboWhat = new QComboBox(this);
    cboWhat->setObjectName(QStringLiteral("cboWhat"));
    // Each item carries the lesson's id, not its table index, so exportClick looks the index up
    // again.
    for (int32_t i = 1; i <= knowledge_->LessonCount(); ++i)
        cboWhat->addItem(QStringLiteral("课程: %1 (%2个单词)")
                             .arg(knowledge_->LessonName(i))
                             .arg(knowledge_->KnowLedgeCount(i, 0)),
                         knowledge_->LessonID(i));
    // exportClick treats data 0 as the familiarity table.
    cboWhat->addItem(
        QStringLiteral("单词熟悉程度表 (%1个单词)").arg(knowledge_->GetWordIKnowLedge(0).size()),
        0);
    // Lesson i sits at combo index i - 1; outside 1..LessonCount the first item stays current.
    if (chosenLesson >= 1 && chosenLesson <= knowledge_->LessonCount())
        cboWhat->setCurrentIndex(chosenLesson - 1);

    optCsv = new QRadioButton(QStringLiteral("CSV 文件 (UTF-8,电子表格程序可以打开)"), this);
    optCsv->setObjectName(QStringLiteral("optCsv"));
    optFlashcard =
        new QRadioButton(QStringLiteral("抽认卡文本 (制表符分隔,抽认卡软件可以导入)"), this);
    optFlashcard->setObjectName(QStringLiteral("optFlashcard"));
    auto* formats = new QButtonGroup(this);
    formats->addButton(optCsv);
    formats->addButton(optFlashcard);
    optCsv->setChecked(true);

    cmdExport = new QPushButton(QStringLiteral("导出…"), this);
    cmdExport->setObjectName(QStringLiteral("cmdExport"));
    cmdExport->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    connect(cmdExport, &QPushButton::clicked, this, &ExportListDialog::exportClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("导出:"), cboWhat);
    form->addRow(QStringLiteral("格式:"), optCsv);
    form->addRow(QString(), optFlashcard);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdExport);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void ExportListDialog::exportClick() {
    const int32_t id = cboWhat->currentData().toInt();
    const bool familiarity = id == 0;
    const int32_t index = familiarity ? 0 : knowledge_->GetLessIDArrInex(id);
    // A lesson whose id no longer checks out ends the click silently.
    if (!familiarity && (!knowledge_->CheckID(id) || index <= 0))
        return;
    const bool csv = optCsv->isChecked();
    const QString name =
        familiarity ? QStringLiteral("单词熟悉程度") : fileNameOf(knowledge_->LessonName(index));
    // A name no file has yet: the list a lesson came from is often beside it, under its name.
    const QString extension = csv ? QStringLiteral(".csv") : QStringLiteral(".txt");
    QString suggested = QDir(*folder_).filePath(name + extension);
    // With "Unit.csv" and "Unit (2).csv" present, "Unit (3).csv" is suggested. Past 99 the last
    // candidate is offered even if a file has that name.
    for (int n = 2; QFileInfo::exists(suggested) && n < 100; ++n)
        suggested =
            QDir(*folder_).filePath(QStringLiteral("%1 (%2)%3").arg(name).arg(n).arg(extension));
    const QString path = Dialogs::saveFile(this, QStringLiteral("导出到文件"), suggested,
                                           csv ? QStringLiteral("CSV 文件 (*.csv)")
                                               : QStringLiteral("文本文件 (*.txt)"));
    if (path.isEmpty())
        return;
    *folder_ = QFileInfo(path).absolutePath();
    // The folder already follows the chosen file at this point, whatever happens below.
    WordLibrary library(libraryPaths_);
    if (!library.ok()) {
        Dialogs::inform(this, library.error());
        return;
    }
    const ExportFormat format = csv ? ExportFormat::Csv : ExportFormat::Flashcard;
    const ExportOutcome outcome = familiarity
                                      ? exportFamiliarity(*knowledge_, library, format, path)
                                      : exportLesson(*knowledge_, index, library, format, path);
    Dialogs::inform(this, outcome.message);
    // The message is shown either way. Only success closes, so after a failure another file or
    // format can be tried.
    if (outcome.ok)
        accept();
}

} // namespace lexi
