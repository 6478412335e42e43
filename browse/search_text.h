// What a search text is and how a meaning is matched at its end. The library's meanings carry
// their part-of-speech label last ("放弃, 抛弃 (vt.); 放任 (n.)"), so "右边相等" compares the
// meaning without that trailing label as well as whole.
#pragma once

#include <QString>

namespace lexi {

enum class TextKind {
    Chinese, // holds a Chinese character
    English, // holds Latin letters and no Chinese character
    Other,   // digits, signs or spaces only
};
TextKind textKindOf(const QString& text);

// The meaning without its trailing part-of-speech label: "放弃 (vt.)" → "放弃",
// "发誓 (vt. & vi.)" → "发誓"; a meaning without one comes back as it is. Only a label of the
// library's shape counts, so "克制(欲望)" keeps its brackets.
QString withoutPartOfSpeech(const QString& meaning);

// "右边相等" on a meaning: it ends with the query, whole or without its trailing label.
bool meaningEndsWith(const QString& meaning, const QString& query);

} // namespace lexi
