#include "browse/word_list_panel.h"

#include "browse/library_browser.h"
#include "browse/status_helpers.h"
#include "browse/word_list_model.h"
#include "knowledge/account_rules.h"

#include <QLabel>
#include <QTableView>

namespace lexi {

namespace {

QString countTip(size_t words, int gridRows) {
    return QStringLiteral("单词总数=") + QString::number(words) + QStringLiteral(" 读入=") +
           QString::number(gridRows - 1);
}

} // namespace

WordListPanel::WordListPanel(LibraryBrowser& browser, Controls controls, bool timePrefixes)
    : browser_(browser), c_(controls), timePrefixes_(timePrefixes) {}

QString WordListPanel::startText() const {
    return (timePrefixes_ ? QStringLiteral("开始时间:") : QString()) + clockText();
}

QString WordListPanel::endText() const {
    return (timePrefixes_ ? QStringLiteral("结束时间:") : QString()) + clockText();
}

void WordListPanel::GetCurLessWordList(int32_t iLessID) {
    WaitCursor wait;
    c_.labStartTime->setText(startText());
    c_.labEndTime->setText(QStringLiteral("正在装载课程..."));
    std::vector<cAWord> words = browser_.lessonWords(iLessID);
    const size_t count = words.size();
    FillWordGrid(std::move(words));
    c_.labLoadData->setText(QStringLiteral("读入课程:") + QString::number(count) +
                            QStringLiteral(" 个词汇"));
    c_.labEndTime->setText(endText());
    c_.grid->setToolTip(countTip(count, c_.model->gridRows()));
}

void WordListPanel::FillWordGrid(std::vector<cAWord> words) {
    WaitCursor wait;
    c_.grid->setVisible(true);
    const size_t count = words.size();
    c_.model->setWords(std::move(words));
    c_.grid->setToolTip(countTip(count, c_.model->gridRows()));
}

void WordListPanel::search(const QString& text, bool english, int32_t mode) {
    const QString trimmed = trimSpaces(text);
    if (trimmed.isEmpty())
        return;
    WaitCursor wait;
    c_.labStartTime->setText(startText());
    c_.labEndTime->setText(QStringLiteral("正在查找..."));
    std::vector<cAWord> words =
        english ? browser_.findEnglish(trimmed, mode) : browser_.findChinese(trimmed, mode);
    const size_t count = words.size();
    FillWordGrid(std::move(words));
    c_.labEndTime->setText(endText());
    c_.labLoadData->setText((english ? QStringLiteral("查询英文:") : QStringLiteral("查询中文:")) +
                            QString::number(count) + QStringLiteral(" 个词汇"));
}

} // namespace lexi
