/*
 * Checks how defaultVoices picks an English and a Chinese voice index from a voice list, and that
 * the speech switch and the engine start off and unset.
 */
#include "speech/speech_engine.h"
#include "tests/support/fake_speech_engine.h"

#include <gtest/gtest.h>

TEST(DefaultVoices, AmericanEnglishAndMandarinWhenThereElseTheFirstOfTheirKind) {
    using V = QList<lexi::SpeechVoice>;
    struct Case {
        V voices;
        int english, chinese;
    };
    const Case cases[] = {
        {lexitest::FakeSpeechEngine::englishAndChinese(), 1, 3},
        {V{{"English (Scotland)", false}, {"Chinese (Cantonese)", true}}, 0, 1},
        {V{{"Chinese (Cantonese)", true}, {"English (Caribbean)", false}}, 1, 0},
        {V{{"English (Scotland)", false}}, 0, -1},
        {V{{"Chinese (Mandarin, latin as Pinyin)", true}, {"Hakka Chinese", true}}, -1, 0},
        {V{}, -1, -1},
    };
    // Without an American English or Mandarin voice, the first English-named and the first Chinese
    // voice are taken, whatever their order; -1 means none was found, as with the empty list.
    for (const Case& c : cases) {
        const lexi::DefaultVoices chosen = lexi::defaultVoices(c.voices);
        EXPECT_EQ(chosen.english, c.english) << c.voices.size();
        EXPECT_EQ(chosen.chinese, c.chinese) << c.voices.size();
    }
}

TEST(SpeechSetup, OffWithNoEngineUntilSwitchedOnAndGiven) {
    EXPECT_FALSE(lexi::speechSwitchedOn());
    EXPECT_EQ(lexi::speechEngine(), nullptr);
    auto engine = std::make_unique<lexitest::FakeSpeechEngine>();
    lexi::SpeechEngine* given = engine.get();
    lexi::setSpeechEngine(std::move(engine));
    lexi::setSpeechSwitchedOn(true);
    EXPECT_TRUE(lexi::speechSwitchedOn());
    EXPECT_EQ(lexi::speechEngine(), given);
    // Both globals go back to off and no engine, so later tests start from the state checked first
    // here.
    lexi::setSpeechEngine(nullptr);
    lexi::setSpeechSwitchedOn(false);
    EXPECT_EQ(lexi::speechEngine(), nullptr);
}
