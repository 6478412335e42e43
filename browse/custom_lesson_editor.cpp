/*
 * Keeps, beside the grid, what the open custom lesson shows. openLessonWords_ guards against
 * duplicates, added_ holds the words put on screen with their committed flag, and rows_ maps grid
 * rows to words. fillLesson rebuilds all of this and the grid from the knowledge base plus added_;
 * open, showLesson and removeWord go through it, while addWord extends the grid in place. commit
 * writes only to the knowledge base and leaves the grid as it is.
 */
#include "browse/custom_lesson_editor.h"

#include "browse/grid_text_model.h"
#include "browse/library_browser.h"
#include "knowledge/knowledge.h"

#include <algorithm>

namespace lexi {

namespace {

QString wordKey(const QString& number) {
    return QStringLiteral("A") + number;
}

} // namespace

CustomLessonEditor::CustomLessonEditor(LibraryBrowser& library, GridTextModel& grid)
    : library_(library), grid_(grid) {}

QStringList CustomLessonEditor::lessonHeaders() {
    return {QStringLiteral("编号"), QStringLiteral("索引"), QStringLiteral("英文"),
            QStringLiteral("中文"), QStringLiteral("已存")};
}

bool CustomLessonEditor::open(const QString& lessonText, const QVariant& tag) {
    bool isNumber = false;
    const int32_t id = tag.toString().toInt(&isNumber);
    if (!knowledge_ || lessonText.isEmpty() || !isNumber || id <= 0 || !knowledge_->CheckID(id) ||
        knowledge_->GetLessIDArrInex(id) == 0)
        return false;
    openLessonIndex_ = knowledge_->GetLessIDArrInex(id);
    openLessonWords_.clear();
    // Words put on screen for a lesson opened before are dropped before this one fills the grid.
    added_.clear();
    fillLesson();
    return true;
}

void CustomLessonEditor::fillLesson() {
    openLessonWords_.clear();
    rows_.clear();
    const std::vector<LibraryBrowser::LessonWord> words =
        library_.customLessonWords(*knowledge_, openLessonIndex_);
    std::vector<QStringList> rows;
    rows.reserve(words.size() + added_.size() + 1);
    for (const LibraryBrowser::LessonWord& w : words) {
        const QString number = QString::number(w.lIndex);
        openLessonWords_.insert(wordKey(number));
        rows_.push_back({number, true});
        QStringList cells{QString::number(rows.size() + 1), number};
        // A stored word the library lacks keeps only its row number and main number; its other
        // cells read empty.
        if (w.found)
            cells << w.sEnglish << w.sChinese << QStringLiteral("yes");
        rows.push_back(std::move(cells));
    }
    // Words added since opening and not stored yet keep their rows below, unnumbered; the ones
    // committed since are among the stored words now.
    for (const Added& a : added_) {
        if (openLessonWords_.contains(wordKey(a.number)))
            continue;
        openLessonWords_.insert(wordKey(a.number));
        rows_.push_back({a.number, false});
        rows.push_back({QString(), a.number, a.english, a.chinese});
    }
    // An empty lesson still leaves one empty data row. rows_ stays empty, so isWordRow rejects
    // that row.
    if (rows.empty())
        grid_.reset(lessonHeaders(), 2);
    else
        grid_.reset(lessonHeaders(), std::move(rows));
}

void CustomLessonEditor::showLesson() {
    if (knowledge_ && openLessonIndex_ > 0)
        fillLesson();
}

bool CustomLessonEditor::addWord(const QString& mainIndexText, const QString& english,
                                 const QString& chinese) {
    if (openLessonIndex_ <= 0)
        return false;
    const QString number = mainIndexText.trimmed();
    const QString key = wordKey(number);
    if (openLessonWords_.contains(key))
        return false;
    openLessonWords_.insert(key);
    added_.push_back({number, english, chinese});
    rows_.push_back({number, false});
    // words() already counts the new word, so it is also the word's grid row. With 3 stored words,
    // the new word goes to row 4 and the grid grows to 6 rows, which keeps an empty row below it.
    const int row = words();
    grid_.setGridRows(row + 2);
    grid_.setCell(row, 1, number);
    grid_.setCell(row, 2, english);
    grid_.setCell(row, 3, chinese);
    return true;
}

int CustomLessonEditor::commit() {
    if (!knowledge_ || openLessonIndex_ <= 0)
        return 0;
    int handed = 0;
    for (Added& a : added_) {
        bool isNumber = false;
        const int32_t w = a.number.toInt(&isNumber);
        if (isNumber && w > 0) {
            // Only numbers that parse as positive are handed over, but every entry is marked
            // committed, so hasUncommitted turns false either way.
            knowledge_->AddKnowLedge(openLessonIndex_, 0, w);
            ++handed;
        }
        a.committed = true;
    }
    return handed;
}

bool CustomLessonEditor::hasUncommitted() const {
    return std::any_of(added_.begin(), added_.end(), [](const Added& a) { return !a.committed; });
}

bool CustomLessonEditor::isWordRow(int gridRow) const {
    return openLessonIndex_ > 0 && gridRow >= 1 && gridRow <= static_cast<int>(rows_.size());
}

CustomLessonEditor::Removed CustomLessonEditor::removeWord(int gridRow, QString* english) {
    if (!knowledge_ || !isWordRow(gridRow))
        return Removed::Nothing;
    // Copied, because the fillLesson below clears rows_.
    const RowWord row = rows_[gridRow - 1];
    if (english)
        *english = grid_.cell(gridRow, 2);
    // Off the words put on screen too: a committed word taken out must not come back as an
    // added one when the lesson is shown again.
    const auto before = added_.size();
    std::erase_if(added_, [&](const Added& a) { return a.number == row.number; });
    Removed removed = added_.size() != before ? Removed::Added : Removed::Nothing;
    // A stored word reports Stored only when the knowledge base removes it; otherwise the result
    // from added_ stands.
    if (row.stored)
        removed = knowledge_->RemoveKnowLedge(openLessonIndex_, 0, row.number.toInt())
                      ? Removed::Stored
                      : removed;
    // Nothing removed leaves the grid untouched.
    if (removed != Removed::Nothing)
        fillLesson();
    return removed;
}

void CustomLessonEditor::close() {
    drop();
    grid_.reset(grid_.headers(), 2);
}

void CustomLessonEditor::drop() {
    openLessonIndex_ = 0;
    openLessonWords_.clear();
    added_.clear();
    rows_.clear();
}

} // namespace lexi
