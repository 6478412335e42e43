/*
 * Keeps at most one pending change. record snapshots each distinct word's count and the table's
 * record total before the change; undo writes those counts back, cuts the records made since, and
 * empties the snapshot.
 */
#include "manager/familiarity_undo.h"

#include "knowledge/knowledge.h"

#include <QSet>

namespace lexi {

void FamiliarityUndo::record(const cKnowledge& knowledge, const std::vector<int32_t>& words,
                             const QString& description) {
    Change change{description, knowledge.IKnowCount(), {}};
    change.before.reserve(words.size());
    QSet<int32_t> seen;
    for (int32_t word : words) {
        // A word listed twice is saved once, so undo restores it once: {5, 5, 7} keeps 5 and 7.
        if (seen.contains(word))
            continue;
        seen.insert(word);
        const bool had = knowledge.FindIKnow(word, 0) != -1;
        change.before.push_back(
            {word, had, had ? knowledge.FindIKnowReturnValue(word, 0).lCount : int16_t(0)});
    }
    change_ = std::move(change);
}

std::vector<int32_t> FamiliarityUndo::words() const {
    std::vector<int32_t> out;
    if (change_)
        for (const Before& b : change_->before)
            out.push_back(b.word);
    return out;
}

bool FamiliarityUndo::undo(cKnowledge& knowledge) {
    if (!change_)
        return false;
    for (const Before& b : change_->before) {
        if (!b.hadRecord)
            continue;
        // Clears the word, then adds its old count back; a count of 0 stays cleared.
        knowledge.ClearIKnow(b.word, 0, 1);
        if (b.count > 0)
            knowledge.AddIKnow(b.word, 0, b.count);
    }
    // The words without a record before had theirs appended by the change.
    knowledge.RemoveIKnowAfter(change_->lastRecord);
    change_.reset();
    return true;
}

} // namespace lexi
