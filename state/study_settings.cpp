/*
 * Defines the run's settings record and two presets. Start-up zeroes the whole record, then sets
 * auto-advance off, every 10 seconds, forward. The other preset touches only the speech fields.
 */
#include "state/study_settings.h"

namespace lexi {

StudySettingsRecord StudySettings;

void setStartDefaults(StudySettingsRecord& settings) {
    settings = StudySettingsRecord();
    settings.bAutoOn = 0;
    settings.iAutoSeconds = 10;
    settings.lAutoDirection = 0;
    settings.iTipSeconds = 5;
    settings.iCloseTipSeconds = 3;
}

void setVoiceLoadValues(StudySettingsRecord& settings) {
    settings.bVoiceOn = 0;
    settings.iSpeakSeconds = 5;
    settings.iSpeakLeft = 5;
    // -1 means on in these 16-bit flags.
    settings.bReadNewWord = -1;
    settings.bReadChinese = 0;
    settings.bReadLetters = -1;
}

} // namespace lexi
