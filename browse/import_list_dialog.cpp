/*
 * A two-page dialog that turns a word list file into words added to a custom lesson. Page 0 sets
 * how the file is read (format, column) and which lesson takes the words; any change to format or
 * column rereads the file into read_ and redraws labRead. matchClick checks the target, opens the
 * word library on first use, matches read_ into report_ and switches to page 1. There showReport
 * fills four grid models and the summary, and addClick imports report_ into the lesson and emits
 * imported. Because report_ changes only in matchClick, the report page always shows the last
 * match, not later option changes.
 */
#include "browse/import_list_dialog.h"

#include "browse/grid_text_model.h"
#include "browse/manager_controls.h"
#include "knowledge/knowledge.h"
#include "platform/dialogs.h"
#include "platform/window_frame.h"
#include "wordlists/lesson_import.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace lexi {

namespace {

// Kept in the same order as cboFormat's items, so combo index i reads as kFormats[i]; a new combo
// item needs its entry at the same place here.
constexpr ListFormat kFormats[] = {ListFormat::Auto, ListFormat::PlainText, ListFormat::Csv,
                                   ListFormat::Tsv, ListFormat::Flashcard};

// How many words the options page shows of what it read.
constexpr int kFirstWords = 8;

// Auto-default is off, so focus alone never makes the button the default; Enter goes only to a
// button set default on purpose, such as cmdMatch or cmdAdd.
QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// Line numbers as text for the first column of each report grid.
QString lineText(int line) {
    return QString::number(line);
}

} // namespace

ImportListDialog::ImportListDialog(QWidget* parent, std::shared_ptr<cKnowledge> knowledge,
                                   LibraryPaths library, QString file, WordListRead read,
                                   int32_t chosenLesson)
    : QDialog(parent), knowledge_(std::move(knowledge)), libraryPaths_(std::move(library)),
      file_(std::move(file)), read_(std::move(read)) {
    setObjectName(QStringLiteral("ImportListDialog"));
    // The dialog deletes itself once closed, so a caller must not use its pointer after the window
    // closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("导入词表 - ") + QFileInfo(file_).fileName());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    withoutMinMaxButtons(this);
    pages = new QStackedWidget(this);
    // The options page must be index 0 and the report page index 1; matchClick and backClick
    // switch pages by these numbers.
    pages->addWidget(buildOptions(chosenLesson));
    pages->addWidget(buildReport());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    // At least 600 by 440, larger if the layouts ask for more.
    resize(sizeHint().expandedTo(QSize(600, 440)));
    // Shows the read handed in and enables Match from it, before any reread.
    showRead();
}

ImportListDialog::~ImportListDialog() = default;

// chosenLesson is a 1-based table index, so it maps to combo index chosenLesson - 1; with 5
// lessons, 3 selects item 2 and checks the existing-lesson option, while 0 or 6 checks the
// new-lesson option.
QWidget* ImportListDialog::buildOptions(int32_t chosenLesson) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("optionsPage"));
    labFile = new QLabel(QStringLiteral("文件: ") + QDir::toNativeSeparators(file_), page);
    labFile->setObjectName(QStringLiteral("labFile"));
    labFile->setWordWrap(true);

    cboFormat = new QComboBox(page);
    cboFormat->setObjectName(QStringLiteral("cboFormat"));
    cboFormat->addItems({QStringLiteral("自动识别"), QStringLiteral("纯文本 (一行一个单词)"),
                         QStringLiteral("CSV (逗号或分号分隔)"), QStringLiteral("TSV (制表符分隔)"),
                         QStringLiteral("抽认卡导出 (#separator、#columns)")});
    spinColumn = new QSpinBox(page);
    spinColumn->setObjectName(QStringLiteral("spinColumn"));
    // 0 shows the special text and is passed to the reader as no column, letting it pick one by
    // name; 1 to 99 name a column.
    spinColumn->setRange(0, 99);
    spinColumn->setSpecialValueText(QStringLiteral("自动 (按列名)"));
    spinColumn->setPrefix(QStringLiteral("第 "));
    spinColumn->setSuffix(QStringLiteral(" 列"));
    labRead = new QLabel(page);
    labRead->setObjectName(QStringLiteral("labRead"));
    labRead->setWordWrap(true);
    labRead->setTextInteractionFlags(Qt::TextSelectableByMouse);
    labRead->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps about five lines of room so the layout does not jump as read texts of different
    // lengths replace each other.
    labRead->setMinimumHeight(fontMetrics().lineSpacing() * 5);

    optNewLesson = new QRadioButton(QStringLiteral("新建课程:"), page);
    optNewLesson->setObjectName(QStringLiteral("optNewLesson"));
    // The default name is the file name without its last suffix, e.g. "words.v2.csv" gives
    // "words.v2".
    txtNewLesson = new QLineEdit(QFileInfo(file_).completeBaseName().trimmed(), page);
    txtNewLesson->setObjectName(QStringLiteral("txtNewLesson"));
    txtNewLesson->setMaxLength(100);
    optExistingLesson = new QRadioButton(QStringLiteral("加入已有课程:"), page);
    optExistingLesson->setObjectName(QStringLiteral("optExistingLesson"));
    cboLesson = new QComboBox(page);
    cboLesson->setObjectName(QStringLiteral("cboLesson"));
    // Each item carries the lesson id as data, so addClick can find the lesson by id even if its
    // table index changed meanwhile.
    for (int32_t i = 1; i <= knowledge_->LessonCount(); ++i)
        cboLesson->addItem(knowledge_->LessonName(i), knowledge_->LessonID(i));
    auto* target = new QButtonGroup(page);
    target->addButton(optNewLesson);
    target->addButton(optExistingLesson);
    const bool existing = chosenLesson >= 1 && chosenLesson <= knowledge_->LessonCount();
    if (existing)
        cboLesson->setCurrentIndex(chosenLesson - 1);
    // With no custom lessons the existing option cannot be picked; existing is then false, so the
    // new-lesson option is the one checked.
    optExistingLesson->setEnabled(cboLesson->count() > 0);
    (existing ? optExistingLesson : optNewLesson)->setChecked(true);
    // Enables only the field of the checked option. Connecting it to optNewLesson alone is enough,
    // because in the exclusive group checking either button toggles optNewLesson; it is also
    // called once here to set the initial state.
    const auto follow = [this] {
        txtNewLesson->setEnabled(optNewLesson->isChecked());
        cboLesson->setEnabled(optExistingLesson->isChecked());
    };
    connect(optNewLesson, &QRadioButton::toggled, this, follow);
    follow();

    cmdMatch = button(page, "cmdMatch", QStringLiteral("匹配单词"));
    cmdMatch->setDefault(true);
    cmdCancel = button(page, "cmdCancel", QStringLiteral("取消"));
    connect(cmdMatch, &QPushButton::clicked, this, &ImportListDialog::matchClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after both controls have their values, so building the page does not reread the
    // file.
    connect(cboFormat, &QComboBox::currentIndexChanged, this, &ImportListDialog::readAgain);
    connect(spinColumn, &QSpinBox::valueChanged, this, &ImportListDialog::readAgain);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("格式:"), cboFormat);
    form->addRow(QStringLiteral("单词所在的列:"), spinColumn);
    auto* lessonRows = new QFormLayout;
    lessonRows->addRow(optNewLesson, txtNewLesson);
    lessonRows->addRow(optExistingLesson, cboLesson);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdMatch);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(labFile);
    layout->addLayout(form);
    layout->addWidget(labRead, 1);
    auto* lessonTitle = new QLabel(QStringLiteral("找到的单词加入:"), page);
    layout->addWidget(lessonTitle);
    layout->addLayout(lessonRows);
    layout->addLayout(buttons);
    return page;
}

// The grid is made without a parent; addTab in buildReport reparents it into the tab widget. The
// last column stretches and the others can be resized by hand.
QTableView* ImportListDialog::reportGrid(const char* name, GridTextModel* model) {
    QTableView* grid = designGrid(nullptr, name, model);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    return grid;
}

QWidget* ImportListDialog::buildReport() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("reportPage"));
    labSummary = new QLabel(page);
    labSummary->setObjectName(QStringLiteral("labSummary"));
    labSummary->setWordWrap(true);
    labSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The models belong to the dialog. Tab order 0 found, 1 by base form, 2 not found, 3 skipped
    // must match the setTabText indexes in showReport.
    matched_ = new GridTextModel(this);
    byBase_ = new GridTextModel(this);
    notFound_ = new GridTextModel(this);
    skipped_ = new GridTextModel(this);
    tabReport = new QTabWidget(page);
    tabReport->setObjectName(QStringLiteral("tabReport"));
    gridMatched = reportGrid("gridMatched", matched_);
    gridByBase = reportGrid("gridByBase", byBase_);
    gridNotFound = reportGrid("gridNotFound", notFound_);
    gridSkipped = reportGrid("gridSkipped", skipped_);
    // Titles stay empty until showReport sets them with their counts.
    for (QTableView* grid : {gridMatched, gridByBase, gridNotFound, gridSkipped})
        tabReport->addTab(grid, QString());

    cmdSaveNotFound = button(page, "cmdSaveNotFound", QStringLiteral("保存未找到的词…"));
    cmdBack = button(page, "cmdBack", QStringLiteral("返回"));
    cmdAdd = button(page, "cmdAdd", QStringLiteral("加入课程"));
    cmdClose = button(page, "cmdClose", QStringLiteral("取消"));
    connect(cmdSaveNotFound, &QPushButton::clicked, this, &ImportListDialog::saveNotFoundClick);
    connect(cmdBack, &QPushButton::clicked, this, &ImportListDialog::backClick);
    connect(cmdAdd, &QPushButton::clicked, this, &ImportListDialog::addClick);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSaveNotFound);
    buttons->addStretch();
    buttons->addWidget(cmdBack);
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(labSummary);
    layout->addWidget(tabReport, 1);
    layout->addLayout(buttons);
    return page;
}

ListReadOptions ImportListDialog::readOptions() const {
    ListReadOptions options;
    // The clamp keeps the index inside the five entries; an empty combo's -1 reads as Auto.
    options.format = kFormats[std::clamp(cboFormat->currentIndex(), 0, 4)];
    options.column = spinColumn->value();
    return options;
}

// Replaces read_ whole; report_ from an earlier match stays until the next matchClick.
void ImportListDialog::readAgain() {
    read_ = readWordListFile(file_, readOptions());
    showRead();
}

void ImportListDialog::showRead() {
    // The column means nothing to a list of one word a line.
    spinColumn->setEnabled(
        kFormats[cboFormat->currentIndex()] != ListFormat::PlainText &&
        !(read_.ok && read_.format == ListFormat::PlainText && spinColumn->value() == 0));
    // A failed read leaves Match disabled and shows the reader's message in red, skipping the
    // rest.
    cmdMatch->setEnabled(read_.ok);
    if (!read_.ok) {
        labRead->setStyleSheet(QStringLiteral("color: #b00000;"));
        labRead->setText(read_.message);
        return;
    }
    labRead->setStyleSheet(QString());
    QString text =
        QStringLiteral("读作%1 (%2)").arg(formatName(read_.format), encodingName(read_.encoding));
    // The column is 1-based, and its name is added only when columnNames reaches that far; column
    // 3 with names a, b, c adds "c".
    if (read_.column > 0) {
        text += QStringLiteral(",单词在第%1列").arg(read_.column);
        if (read_.column <= read_.columnNames.size())
            text += QStringLiteral("“%1”").arg(read_.columnNames[read_.column - 1]);
    }
    if (read_.headerRow)
        text += QStringLiteral(",第一行是列名");
    if (!read_.columnNames.isEmpty())
        text += QStringLiteral("\n各列: ") + read_.columnNames.join(QStringLiteral("、"));
    text += QStringLiteral("\n%1个单词").arg(read_.entries.size());
    // Only the first problem's reason is shown, next to the count of lines not read.
    if (!read_.problems.empty())
        text += QStringLiteral(",%1行没有读入 (第一个: %2)")
                    .arg(read_.problems.size())
                    .arg(read_.problems.front().reason);
    QStringList first;
    // At most kFirstWords words; 20 entries show 8 followed by " …", while exactly 8 show no
    // ellipsis.
    for (size_t i = 0; i < read_.entries.size() && first.size() < kFirstWords; ++i)
        first << read_.entries[i].word;
    if (!first.isEmpty())
        text += QStringLiteral("\n开头的单词: ") + first.join(QStringLiteral(", ")) +
                (read_.entries.size() > size_t(first.size()) ? QStringLiteral(" …") : QString());
    labRead->setText(text);
}

void ImportListDialog::matchClick() {
    // Returns without a message when the read failed, or below when the existing option is chosen
    // but the combo is empty.
    if (!read_.ok)
        return;
    if (optNewLesson->isChecked()) {
        // Refused before any matching, so a wrong name costs nothing.
        const QString reason = knowledge_->CheckLessonName(txtNewLesson->text());
        // A non-empty string from CheckLessonName is the reason the name is refused.
        if (!reason.isEmpty()) {
            Dialogs::inform(this, reason);
            return;
        }
    } else if (cboLesson->currentIndex() < 0) {
        return;
    }
    // The library is made on the first match and kept, so going back and matching again does not
    // open it again; while it is not ok, each match shows its error.
    if (!library_)
        library_ = std::make_unique<WordLibrary>(libraryPaths_);
    if (!library_->ok()) {
        Dialogs::inform(this, library_->error());
        return;
    }
    // Matches read_ as it stands now and overwrites the previous report.
    report_ = matchWordList(*library_, read_);
    // The report is filled before the page switch, so the page appears complete.
    showReport();
    pages->setCurrentIndex(1);
}

void ImportListDialog::showReport() {
    using Kind = WordMatch::Kind;
    std::vector<QStringList> matched, byBase, notFound, skipped;
    // Each word goes to the list of its kind as line, text, then the library word, the base form
    // or the reason.
    for (const WordMatch& w : report_.words) {
        switch (w.kind) {
        case Kind::Matched:
            matched.push_back({lineText(w.line), w.text, w.headword});
            break;
        case Kind::ByBaseForm:
            byBase.push_back({lineText(w.line), w.text, w.headword});
            break;
        case Kind::NotFound:
            notFound.push_back({lineText(w.line), w.text, w.reason});
            break;
        }
    }
    for (const ListProblem& p : report_.skipped)
        skipped.push_back({lineText(p.line), p.reason});
    const QString line = QStringLiteral("行");
    const auto counted = [](const QString& title, size_t n) {
        return QStringLiteral("%1 (%2)").arg(title).arg(n);
    };
    tabReport->setTabText(0, counted(QStringLiteral("找到"), matched.size()));
    tabReport->setTabText(1, counted(QStringLiteral("按原形找到"), byBase.size()));
    tabReport->setTabText(2, counted(QStringLiteral("没有找到"), notFound.size()));
    tabReport->setTabText(3, counted(QStringLiteral("没有读入的行"), skipped.size()));
    // Taken before the lists are moved into the models below, which leaves them empty.
    const bool anyNotFound = !notFound.empty();
    // Found counts the exact and base-form matches; it is the number on the add button and in the
    // summary.
    const int found = int(matched.size() + byBase.size());
    matched_->reset({line, QStringLiteral("单词"), QStringLiteral("词库中的词")},
                    std::move(matched));
    byBase_->reset({line, QStringLiteral("单词"), QStringLiteral("原形")}, std::move(byBase));
    notFound_->reset({line, QStringLiteral("单词"), QStringLiteral("原因")}, std::move(notFound));
    skipped_->reset({line, QStringLiteral("原因")}, std::move(skipped));
    for (QTableView* grid : {gridMatched, gridByBase, gridNotFound, gridSkipped})
        grid->resizeColumnsToContents();

    QString summary = report_.summary();
    if (!report_.formsProblem.isEmpty())
        summary += QStringLiteral("\n没有按原形查找: ") + report_.formsProblem;
    // Names the target from the current options; new lesson 'Verbs' reads as the new course
    // 'Verbs'.
    const QString lesson = optNewLesson->isChecked()
                               ? QStringLiteral("新课程“%1”").arg(txtNewLesson->text().trimmed())
                               : QStringLiteral("课程“%1”").arg(cboLesson->currentText());
    // With 5 found and 2 by base form, found is 7, and the add button reads (7), is enabled and is
    // the default; with 0 the button is disabled and the summary says nothing can be added.
    summary += found > 0 ? QStringLiteral("\n找到的%1个单词将加入%2.").arg(found).arg(lesson)
                         : QStringLiteral("\n没有一个单词在词库中找到,不能加入课程.");
    labSummary->setText(summary);
    cmdAdd->setText(QStringLiteral("加入课程 (%1)").arg(found));
    cmdAdd->setEnabled(found > 0);
    cmdAdd->setDefault(found > 0);
    cmdSaveNotFound->setEnabled(anyNotFound);
    cmdBack->setEnabled(true);
    cmdClose->setText(QStringLiteral("取消"));
    tabReport->setCurrentIndex(0);
}

void ImportListDialog::backClick() {
    pages->setCurrentIndex(0);
}

void ImportListDialog::saveNotFoundClick() {
    const QFileInfo list(file_);
    const QString suggested =
        list.absoluteDir().filePath(list.completeBaseName() + QStringLiteral("-未找到.txt"));
    const QString path = Dialogs::saveFile(this, QStringLiteral("保存未找到的词"), suggested,
                                           QStringLiteral("文本文件 (*.txt)"));
    // An empty path means the save dialog was cancelled; nothing is written.
    if (path.isEmpty())
        return;
    QString error;
    // On failure the error text is shown and the success message is skipped.
    if (!saveNotFoundWords(report_, path, &error)) {
        Dialogs::inform(this, QStringLiteral("没有找到的词没有保存:") + error);
        return;
    }
    Dialogs::inform(this, QStringLiteral("%1个没有找到的词已保存到“%2”.")
                              .arg(report_.count(WordMatch::Kind::NotFound))
                              .arg(QDir::toNativeSeparators(path)));
}

void ImportListDialog::addClick() {
    ImportTarget target;
    if (optNewLesson->isChecked()) {
        target.newLesson = txtNewLesson->text();
    } else {
        // The id is stored as item data; an id the knowledge base no longer has gives index -1 for
        // importIntoLesson to deal with.
        const int32_t id = cboLesson->currentData().toInt();
        // By its id: the lesson may have moved since the window opened.
        target.lessonIndex = knowledge_->CheckID(id) ? knowledge_->GetLessIDArrInex(id) : -1;
    }
    const ImportOutcome outcome = importIntoLesson(*knowledge_, report_, target);
    // A refused import changes nothing in the dialog, so the user can change options and try
    // again.
    if (!outcome.ok) {
        Dialogs::inform(this, outcome.message);
        return;
    }
    labSummary->setText(report_.summary() + QStringLiteral("\n") + outcome.message);
    // After success Add and Back are disabled, so this report cannot be added a second time from
    // this window, and Close becomes the default.
    cmdAdd->setEnabled(false);
    cmdBack->setEnabled(false);
    cmdClose->setText(QStringLiteral("关闭"));
    cmdClose->setDefault(true);
    // Sends the table index of the lesson the outcome names, with its message.
    emit imported(outcome.lessonIndex, outcome.message);
}

} // namespace lexi
