// Every transcription of the shipped word library draws the same glyphs in the floating bar,
// which cleans it first, as everywhere else.
#include "desktop/strip_text.h"
#include "drawing/pron_render.h"
#include "library/word_files.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(ShippedLibrary, CleaningATranscriptionKeepsItsGlyphs) {
    const QString file = QStringLiteral(LEXI_SHIPPED_LIBRARY) + "/wordEnglish.zorq";
    ASSERT_TRUE(QFileInfo::exists(file)) << "build the word_library target first";
    cDBEnglish english;
    english.setEnglishDBFile(file);
    english.LoadAllWord();
    ASSERT_GT(english.Count(), 1000);
    int differing = 0;
    int dBeforeO = 0;
    for (int32_t i = 1; i <= english.Count(); ++i) {
        const QString abc = english.Record(i).sABC;
        dBeforeO += abc.contains("d 6");
        if (lexi::pron::layoutPron(lexi::DeleUnUseChar(abc)) != lexi::pron::layoutPron(abc)) {
            if (++differing <= 5)
                ADD_FAILURE() << english.Record(i).sEnglish.toStdString() << " ["
                              << abc.toStdString() << "]";
        }
    }
    EXPECT_EQ(differing, 0);
    // The words that needed the separator are there and keep their ɔ.
    EXPECT_GT(dBeforeO, 100);
}
