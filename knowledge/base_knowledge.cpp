/*
 * Keeps the six word lists of one lesson as vectors whose element 0 is a sentinel, so each count
 * is the size minus one and valid item indexes run 0..count. Lookups by word number scan a short
 * list directly; a long list goes through a hash of each word's first index, built on first use.
 * AddItem keeps a built hash in step, while RemoveItem and Load drop it because indexes shift, and
 * the next lookup rebuilds it. Load and Save move one byte cursor through the lists in order, Sys1
 * to User3.
 */
#include "knowledge/base_knowledge.h"

#include <algorithm>

using namespace lexi;

namespace {

// The sentinels of User1 and User2 carry 4 and 3, the reverse of their appended elements.
constexpr std::array<int16_t, kListCount> kSentinelKind = {0, 1, 2, 4, 3, 5};
// Shorter lists are searched directly; a hash would cost more than it saves.
constexpr std::size_t kIndexedFrom = 16;

} // namespace

// Each list restarts as its sentinel alone, with its kind from kSentinelKind and word number 0,
// and its hash is dropped.
void cBaseKnowLedge::Init() {
    for (int t = 0; t < kListCount; ++t) {
        lists_[t].assign(1, KnowledgeItem{kSentinelKind[t], 0});
        firstIndex_[t] = {};
        indexed_[t] = false;
    }
}

const QHash<int32_t, int32_t>& cBaseKnowLedge::firstIndex(int32_t lType) const {
    QHash<int32_t, int32_t>& index = firstIndex_[lType];
    if (!indexed_[lType]) {
        const auto& items = lists_[lType];
        index.reserve(items.size());
        // Walked backwards so that a repeated word keeps its first index.
        for (auto i = static_cast<int32_t>(items.size()) - 1; i >= 0; --i)
            index.insert(items[i].lWordID, i);
        indexed_[lType] = true;
    }
    return index;
}

int32_t cBaseKnowLedge::FindWordID(int32_t lType, int32_t lpWordId) const {
    if (!typeValid(lType))
        return -1;
    const auto& items = lists_[lType];
    // A hash that is already built is used even for a short list. Otherwise a list of 16 elements
    // (15 words plus the sentinel) is the first size to use the hash. The scan includes the
    // sentinel, so word 0 is found at index 0.
    if (items.size() < kIndexedFrom && !indexed_[lType]) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].lWordID == lpWordId)
                return static_cast<int32_t>(i);
        return -1;
    }
    return firstIndex(lType).value(lpWordId, -1);
}

int32_t cBaseKnowLedge::AddItem(int32_t lType, int32_t lpWordId) {
    // A word already in the list is refused, so through this path each word appears once. 0
    // signals the refusal, since a new element's index is at least 1.
    if (!typeValid(lType) || FindWordID(lType, lpWordId) != -1)
        return 0;
    auto& items = lists_[lType];
    items.push_back(KnowledgeItem{static_cast<int16_t>(lType), lpWordId});
    const auto index = static_cast<int32_t>(items.size() - 1);
    if (indexed_[lType])
        firstIndex_[lType].insert(lpWordId, index);
    return index;
}

int32_t cBaseKnowLedge::RemoveItem(int32_t lType, int32_t lpWordId) {
    if (!typeValid(lType))
        return 0;
    auto& items = lists_[lType];
    // The sentinel at index 0 stays, whatever it carries.
    const auto kept =
        std::remove_if(items.begin() + 1, items.end(),
                       [lpWordId](const KnowledgeItem& item) { return item.lWordID == lpWordId; });
    const auto removed = static_cast<int32_t>(items.end() - kept);
    if (removed > 0) {
        items.erase(kept, items.end());
        // Indexes after the gap moved: the map is built again on the next lookup.
        firstIndex_[lType] = {};
        indexed_[lType] = false;
    }
    return removed;
}

int32_t cBaseKnowLedge::Item(int32_t lType, int32_t lpIndex) const {
    // Index 0 is accepted and yields the sentinel's word number 0; ItemCount is the last valid
    // index.
    if (!typeValid(lType) || lpIndex < 0 || lpIndex > ItemCount(lType))
        return -1;
    return lists_[lType][lpIndex].lWordID;
}

int32_t cBaseKnowLedge::ItemCount(int32_t lType) const {
    return typeValid(lType) ? static_cast<int32_t>(lists_[lType].size()) - 1 : 0;
}

void cBaseKnowLedge::Load(const char*& cursor, const std::array<int32_t, kListCount>& lasts) {
    for (int t = 0; t < kListCount; ++t) {
        auto& items = lists_[t];
        // lasts[t] is a last index, so the list gets lasts[t]+1 elements, sentinel included, each
        // overwritten from the file.
        items.resize(static_cast<std::size_t>(lasts[t]) + 1);
        for (auto& item : items) {
            item = readItem(cursor);
            cursor += KnowledgeItem::kSize;
        }
        firstIndex_[t] = {};
        indexed_[t] = false;
    }
}

void cBaseKnowLedge::Save(char*& cursor) const {
    for (const auto& items : lists_)
        for (const auto& item : items) {
            writeItem(cursor, item);
            cursor += KnowledgeItem::kSize;
        }
}

// Sentinels are counted too, matching Save: six lists holding only their sentinels give 6 ×
// KnowledgeItem::kSize.
qint64 cBaseKnowLedge::byteSize() const {
    qint64 n = 0;
    for (const auto& items : lists_)
        n += static_cast<qint64>(items.size()) * KnowledgeItem::kSize;
    return n;
}
