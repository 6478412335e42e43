// The four ways a search text can match a stored text.
#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

namespace lexi {

enum MatchMode : int32_t {
    ExactMatch = 0, // "确精匹配"
    StartsWith = 1, // "左边相等"
    Contains = 2,   // "包括"
    EndsWith = 3,   // "右边相等"
};

// w: the stored text (cleaned, and lowered for English); s: the search text as given.
inline bool textMatches(const QString& w, const QString& s, int32_t mode) {
    switch (mode) {
    case ExactMatch:
        return w == s;
    case StartsWith:
        return w.startsWith(s);
    case Contains:
        // The empty text occurs in every text that is not empty itself.
        return s.isEmpty() ? !w.isEmpty() : w.contains(s);
    case EndsWith:
        return w.endsWith(s);
    default:
        return false;
    }
}

// The same rules on plain ASCII texts, byte by byte.
inline bool textMatches(std::string_view w, std::string_view s, int32_t mode) {
    switch (mode) {
    case ExactMatch:
        return w == s;
    case StartsWith:
        return w.starts_with(s);
    case Contains:
        return s.empty() ? !w.empty() : w.find(s) != std::string_view::npos;
    case EndsWith:
        return w.ends_with(s);
    default:
        return false;
    }
}

} // namespace lexi
