// Collecting words into a custom lesson: the lesson open in the right-hand grid, the words put
// there by double-click (on screen only), committing them to the knowledge base in memory,
// taking a word out again, and closing the lesson, which drops what was not committed.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class cKnowledge;

namespace lexi {

class GridTextModel;
class LibraryBrowser;

class CustomLessonEditor {
public:
    CustomLessonEditor(LibraryBrowser& library, GridTextModel& grid);

    void setKnowledge(std::shared_ptr<cKnowledge> knowledge) { knowledge_ = std::move(knowledge); }
    const std::shared_ptr<cKnowledge>& knowledge() const { return knowledge_; }

    // "编号", "索引", "英文", "中文", "已存".
    static QStringList lessonHeaders();

    // Opens the custom lesson whose id is the tag (the lesson box's text must not be empty):
    // the grid shows its stored words, numbered and marked "yes". False, with nothing opened,
    // when the tag names no lesson of the knowledge base.
    bool open(const QString& lessonText, const QVariant& tag);
    // The table index of the open lesson, 0 when none (OpenLessonIndex).
    int32_t openLessonIndex() const { return openLessonIndex_; }
    // Words of the open lesson on screen, stored and added (the size of OpenLessonWords).
    int words() const { return static_cast<int>(openLessonWords_.size()); }
    // Puts a word (its main number as the grid shows it) below the lesson's words on screen.
    // False when no lesson is open or the word is there already.
    bool addWord(const QString& mainIndexText, const QString& english, const QString& chinese);
    // Adds the words put on screen to the open lesson in memory; the words already stored are
    // skipped there. Kept by the editor, not read back from the grid, so it holds while the
    // grid shows something else. The number of words handed over.
    int commit();
    // Words put on screen and not yet committed.
    bool hasUncommitted() const;

    enum class Removed { Nothing, Stored, Added };
    // Takes the word of a grid row out: a stored word out of the lesson in memory, a word only
    // put on screen off the screen; the grid shows the lesson again. english receives its word.
    Removed removeWord(int gridRow, QString* english = nullptr);
    // The grid row's word is one of the open lesson's (stored or put on screen).
    bool isWordRow(int gridRow) const;
    // Shows the open lesson again after the grid showed something else: its stored words, then
    // the words put on screen, as they were.
    void showLesson();
    // Closes the lesson; the grid keeps its headers and one empty row.
    void close();
    // Forgets the open lesson and the words on screen without touching the grid.
    void drop();

private:
    LibraryBrowser& library_;
    GridTextModel& grid_;
    std::shared_ptr<cKnowledge> knowledge_;
    struct Added {
        QString number;
        QString english;
        QString chinese;
        bool committed = false;
    };
    void fillLesson();
    struct RowWord {
        QString number;
        bool stored = false;
    };

    QSet<QString> openLessonWords_; // keyed "A" + main number
    std::vector<Added> added_;
    std::vector<RowWord> rows_; // grid row r is rows_[r - 1]
    int32_t openLessonIndex_ = 0;
};

} // namespace lexi
