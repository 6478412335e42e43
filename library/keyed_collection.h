// An ordered collection whose items carry a numeric key; an item whose key is already present
// is skipped. The texts that name keys ("qx57", "A57") differ only by a fixed prefix per
// collection, so the number alone is the key.
#pragma once

#include <QSet>
#include <cstdint>
#include <vector>

namespace lexi {

template <typename T> class KeyedCollection {
public:
    // False (and nothing added) when the key is present.
    bool add(int32_t key, T item) {
        if (keys_.contains(key))
            return false;
        keys_.insert(key);
        items_.push_back(std::move(item));
        return true;
    }

    // As add, with the item made only when the key is new.
    template <typename Make> bool addMade(int32_t key, Make make) {
        const qsizetype before = keys_.size();
        keys_.insert(key);
        if (keys_.size() == before)
            return false;
        items_.push_back(make());
        return true;
    }

    bool contains(int32_t key) const { return keys_.contains(key); }
    void reserve(std::size_t n) {
        items_.reserve(n);
        keys_.reserve(qsizetype(n));
    }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    const T& operator[](std::size_t i) const { return items_[i]; }
    T& operator[](std::size_t i) { return items_[i]; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<T>& items() const { return items_; }

private:
    std::vector<T> items_;
    QSet<int32_t> keys_;
};

} // namespace lexi
