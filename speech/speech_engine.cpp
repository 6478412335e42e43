/*
 * Keeps the run's speech switch and engine in one function-local static record, so any caller
 * reaches the same pair without passing an object. It also picks the starting English and Chinese
 * voices from an engine's list.
 */
#include "speech/speech_engine.h"

namespace lexi {

namespace {

struct SpeechSetup {
    bool on = false;
    std::unique_ptr<SpeechEngine> engine;
};

SpeechSetup& setup() {
    static SpeechSetup instance;
    return instance;
}

} // namespace

bool speechSwitchedOn() {
    return setup().on;
}

void setSpeechSwitchedOn(bool on) {
    setup().on = on;
}

SpeechEngine* speechEngine() {
    return setup().engine.get();
}

// Assigning the new pointer destroys any engine installed before.
void setSpeechEngine(std::unique_ptr<SpeechEngine> engine) {
    setup().engine = std::move(engine);
}

// One pass keeps the first voice of each kind, and replaces it once by an exact "English
// (America)" or a name containing "Mandarin". For example, [English (Great Britain), English
// (America), Chinese (Cantonese), Chinese (Mandarin)] gives english 1 and chinese 3. An empty list
// leaves both at -1.
DefaultVoices defaultVoices(const QList<SpeechVoice>& voices) {
    const auto preferred = [&voices](int chosen, const char* word) {
        return chosen >= 0 && voices[chosen].name.contains(QLatin1String(word));
    };
    DefaultVoices chosen;
    for (int i = 0; i < voices.size(); ++i) {
        const SpeechVoice& v = voices[i];
        if (!v.chinese && (chosen.english < 0 || (v.name == QLatin1String("English (America)") &&
                                                  !preferred(chosen.english, "(America)"))))
            chosen.english = i;
        if (v.chinese && (chosen.chinese < 0 || (v.name.contains(QLatin1String("Mandarin")) &&
                                                 !preferred(chosen.chinese, "Mandarin"))))
            chosen.chinese = i;
    }
    return chosen;
}

} // namespace lexi
