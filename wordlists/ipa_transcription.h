// The library's transcription code (the ASCII the glyph pictures are drawn from: "5" æ, "d6"
// dʒ, ...) back into IPA, for lists other programs read. The library builder's conversion from
// the dictionary's IPA gives this IPA back the same code; what the code does not tell apart
// comes back as one sound:
//   "7" ʃ (ʒ too), "3" ə (ɜ after e), "6" ɔ (ɒ too), "i" ɪ / "i:" iː, "u" ʊ / "u:" uː (the
//   code keeps no ɪ/i or ʊ/u distinction besides the length mark), "a" ɑː, or a in the
//   diphthongs "ai" aɪ and "au" aʊ, "e" e (ɛ too), "g" ɡ.
// The space the builder puts between "d" and an ɔ sound (so the pair does not draw dʒ) is
// dropped; other spaces stay. Characters without a glyph are left out.
#pragma once

#include <QString>

namespace lexi {

QString transcriptionIpa(const QString& code);

} // namespace lexi
