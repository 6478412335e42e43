// The transcription code back into IPA, checked against the library builder's conversion.
#include "library/word_files.h"
#include "tools/lexitool/ecdict_csv.h"
#include "tools/lexitool/transcription.h"
#include "wordlists/ipa_transcription.h"

#include "tests/wordlists/text_printing.h"
#include <QDir>

#include <gtest/gtest.h>

using namespace lexi;

namespace {

TEST(TranscriptionIpa, TheCodesSounds) {
    const std::pair<const char*, const char*> cases[] = {
        {"3'baut", "əˈbaʊt"},
        {"d 6g", "dɔɡ"},
        {"d62d6", "dʒʌdʒ"},
        {"'5pl", "ˈæpl"},
        {"t7i:z", "tʃiːz"},
        {"'8is", "ˈðɪs"},
        {"si9", "sɪŋ"},
        {"0i9k", "θɪŋk"},
        {"k4", "keə"},
        {"b3:d", "bəːd"},
        {"le3", "leɜ"},
        {"ka:", "kɑː"},
        {"fa:", "fɑː"},
        {"b6i", "bɔɪ"},
        {"g3u", "ɡəʊ"},
        {"gu:s", "ɡuːs"},
        {"'ri:,ju:z", "ˈriːˌjuːz"},
        {"luk 'a:ft3", "lʊk ˈɑːftə"},
        {"", ""},
        {"[x]", "x"},
        {"a;b", "ɑː;b"},
    };
    for (const auto& [code, ipa] : cases)
        EXPECT_EQ(transcriptionIpa(QString::fromUtf8(code)), QString::fromUtf8(ipa)) << code;
}

// Every transcription of the shipped library turned into IPA gives the builder the same code
// back: where the code is lossy (ʒ and ʃ are both "7", ɜ and ə both "3", ɒ and ɔ both "6", ɪ
// and i both "i"), the IPA names one sound that the builder codes alike.
TEST(TranscriptionIpa, TheBuildersConversionGivesTheSameCodeBackForTheWholeLibrary) {
    cDBEnglish english;
    english.setEnglishDBFile(QStringLiteral(LEXI_SHIPPED_LIBRARY "/wordEnglish.zorq"));
    ASSERT_TRUE(english.LoadIfPresent());
    ASSERT_GT(english.Count(), 26000);
    int checked = 0;
    QStringList differ;
    for (int32_t i = 1; i < english.Count(); ++i) {
        const QString code = english.Record(i).sABC;
        if (code.isEmpty())
            continue;
        ++checked;
        const QString back = lexitool::transcriptionCode(transcriptionIpa(code));
        if (back != code)
            differ << code + " → " + transcriptionIpa(code) + " → " + back;
    }
    EXPECT_GT(checked, 23000);
    EXPECT_TRUE(differ.isEmpty()) << differ.size() << " differ, first: "
                                  << differ.mid(0, 10).join(", ").toStdString();

    // From the dictionary's own IPA and back: what the code keeps comes back; the rest comes
    // back as the one sound the code stands for.
    std::vector<lexitool::SourceWord> rows;
    QString error;
    ASSERT_TRUE(lexitool::readEcdictCsv(QStringLiteral(LEXI_SHIPPED_CSV), rows, error));
    const std::pair<const char*, const char*> words[] = {
        {"judge", "dʒʌdʒ"},   // dʒʌdʒ
        {"cheese", "tʃiːz"},  // tʃi:z
        {"thing", "θɪŋ"},     // θiŋ: the code has no ɪ apart from i
        {"measure", "ˈmeʃə"}, // 'meʒә: ʒ is coded as ʃ
        {"hot", "hɔt"},       // hɒt: ɒ is coded as ɔ
        {"go", "ɡəʊ"},        // gou: ECDICT's əʊ
        {"bird", "bəːd"},     // bә:d
    };
    for (const auto& [word, ipa] : words) {
        // clang 14 cannot capture a structured binding.
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [w = word](const auto& r) { return r.word == w; });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(transcriptionIpa(lexitool::transcriptionCode(row->phonetic)),
                  QString::fromUtf8(ipa))
            << word;
    }
}

} // namespace
