// The knowledge manager's undo of its last familiarity change: what the changed words' counts
// were, and how many records the table had, so the change can be taken back whole (counts as
// they were, records it made gone). One change deep; a save ends it.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class cKnowledge;

namespace lexi {

class FamiliarityUndo {
public:
    // Called before a change to these English word numbers; description names the change
    // for the menu and the status line ("word3 加 50", "11 个单词 设为 0").
    void record(const cKnowledge& knowledge, const std::vector<int32_t>& words,
                const QString& description);
    bool available() const { return change_.has_value(); }
    QString description() const { return change_ ? change_->description : QString(); }
    // The words of the change, in the order given.
    std::vector<int32_t> words() const;
    // Puts the counts back and removes the records the change made; false with nothing to undo.
    bool undo(cKnowledge& knowledge);
    void forget() { change_.reset(); }

private:
    struct Before {
        int32_t word;
        bool hadRecord;
        int16_t count;
    };
    struct Change {
        QString description;
        int32_t lastRecord; // IKnowCount before the change
        std::vector<Before> before;
    };
    std::optional<Change> change_;
};

} // namespace lexi
