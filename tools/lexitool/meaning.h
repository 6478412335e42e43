// ECDICT's translation text turned into the one-line meaning the Chinese word file holds.
#pragma once

#include <QString>

namespace lexitool {

constexpr int kMeaningWidth = 70; // bytes of GBK

// The part-of-speech lines joined by "; ", each as its senses followed by its label in brackets
// ("我 (pron.)"), so the meaning begins with Chinese text and starts-with searches find it. A
// line whose senses have no Chinese goes behind the first that has some; a leading qualifier
// ("(贬)", "<美>") moves behind the first sense and a leading domain tag ("[医]") is dropped.
// Domain and web lines ("[网络] …", "[医] …") are left out, characters GBK cannot hold dropped.
// When the text does not fit the field the labels are dropped, and then it is cut: at the last
// sense boundary that fits when that keeps at least half the field, else at the last whole
// character. A text of domain lines only keeps its first line without the tag, so no word goes
// without a meaning.
QString libraryMeaning(const QString& translation);

} // namespace lexitool
