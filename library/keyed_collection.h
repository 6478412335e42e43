// An ordered collection whose items carry a numeric key; an item whose key is already present
// is skipped. The texts that name keys ("qx57", "A57") differ only by a fixed prefix per
// collection, so the number alone is the key.
#pragma once

#include <QSet>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace lexi {

// A set of numbers: one bit each for the small ones (main and record numbers, which run up to
// the size of a library), a hash for the rest, so a result of half a million words does not
// cost half a million hash nodes.
class NumberSet {
public:
    // False when the number was in the set already.
    bool insert(int32_t n) {
        if (n >= 0 && n < kBitLimit) {
            if (size_t(n) >= bits_.size())
                bits_.resize(std::max<size_t>(size_t(n) + 1, 2 * bits_.size()));
            if (bits_[size_t(n)])
                return false;
            bits_[size_t(n)] = true;
            return true;
        }
        const qsizetype before = others_.size();
        others_.insert(n);
        return others_.size() != before;
    }
    bool contains(int32_t n) const {
        if (n >= 0 && n < kBitLimit)
            return size_t(n) < bits_.size() && bits_[size_t(n)];
        return others_.contains(n);
    }

private:
    static constexpr int32_t kBitLimit = 1 << 24; // at most 2 MiB of bits
    std::vector<bool> bits_;
    QSet<int32_t> others_;
};

template <typename T> class KeyedCollection {
public:
    // False (and nothing added) when the key is present.
    bool add(int32_t key, T item) {
        if (!keys_.insert(key))
            return false;
        items_.push_back(std::move(item));
        return true;
    }

    // As add, with the item made only when the key is new.
    template <typename Make> bool addMade(int32_t key, Make make) {
        if (!keys_.insert(key))
            return false;
        items_.push_back(make());
        return true;
    }

    bool contains(int32_t key) const { return keys_.contains(key); }
    void reserve(std::size_t n) { items_.reserve(n); }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    const T& operator[](std::size_t i) const { return items_[i]; }
    T& operator[](std::size_t i) { return items_[i]; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<T>& items() const& { return items_; }
    std::vector<T> items() && { return std::move(items_); }

private:
    std::vector<T> items_;
    NumberSet keys_;
};

} // namespace lexi
