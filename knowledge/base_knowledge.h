// cBaseKnowLedge: the six word lists of one custom lesson (Sys1, Sys2, Sys3, User1, User2,
// User3). Element 0 of every list is a sentinel with word number 0.
#pragma once

#include "knowledge/knowledge_records.h"

#include <QHash>
#include <array>
#include <cstdint>
#include <vector>

class cBaseKnowLedge {
public:
    cBaseKnowLedge() { Init(); }

    void Init();
    int32_t AddItem(int32_t lType, int32_t lpWordId);
    // Takes every element carrying the word out of list lType (never the sentinel); the later
    // elements move up. How many were taken out.
    int32_t RemoveItem(int32_t lType, int32_t lpWordId);
    int32_t FindWordID(int32_t lType, int32_t lpWordId) const;
    int32_t Item(int32_t lType, int32_t lpIndex) const;
    int32_t ItemCount(int32_t lType) const;

    int32_t Sys1Count() const { return ItemCount(0); }
    int32_t Sys2Count() const { return ItemCount(1); }
    int32_t Sys3Count() const { return ItemCount(2); }
    int32_t User1Count() const { return ItemCount(3); }
    int32_t User2Count() const { return ItemCount(4); }
    int32_t User3Count() const { return ItemCount(5); }

    // Reads the six lists from cursor, each sized to 0..its last index, and moves the cursor
    // past them. The caller has checked that the bytes are there.
    void Load(const char*& cursor, const std::array<int32_t, lexi::kListCount>& lasts);
    // Writes the six lists whole, sentinels included, and moves the cursor past them.
    void Save(char*& cursor) const;
    // Bytes that Save writes.
    qint64 byteSize() const;

    const std::vector<lexi::KnowledgeItem>& list(int32_t lType) const { return lists_.at(lType); }

private:
    static bool typeValid(int32_t lType) { return lType >= 0 && lType < lexi::kListCount; }
    const QHash<int32_t, int32_t>& firstIndex(int32_t lType) const;

    std::array<std::vector<lexi::KnowledgeItem>, lexi::kListCount> lists_;
    // First index of each word number per list: lookups are asked once per grid row. Built on
    // the first lookup of a long list only, so a file of many short lessons stays small.
    mutable std::array<QHash<int32_t, int32_t>, lexi::kListCount> firstIndex_;
    mutable std::array<bool, lexi::kListCount> indexed_{};
};
