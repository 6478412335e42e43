// StudySettings: the study options and running countdowns, in memory only and shared by all
// windows. Flags are 16-bit, -1 on and 0 off; counts are whole seconds.
#pragma once

#include <QString>
#include <cstdint>

namespace lexi {

struct StudySettingsRecord {
    int16_t bAutoOn = 0;
    int16_t iAutoSeconds = 0;
    int32_t lAutoDirection = 0; // 0 forward ("AutoNext"), 1 backward ("AutoPrevious")
    int16_t iAutoLeft = 0;
    int16_t bFloatBar = 0;
    int16_t bTipOn = 0;
    int16_t iTipLeft = 0;
    int16_t iTipSeconds = 0;
    int16_t iCloseTipSeconds = 0;
    QString sCurLesson;
    int16_t bVoiceOn = 0;
    int16_t iSpeakSeconds = 0;
    int16_t iSpeakLeft = 0;
    int16_t bReadNewWord = 0;
    int16_t iWordVoice = 0;
    int16_t bReadLetters = 0;
    int16_t iLetterVoice = 0;
    int16_t bReadChinese = 0;
    int16_t iChineseVoice = 0;
    int16_t bRememberMode = 0;
    int16_t bReadOnTip = 0;
    int16_t bReadOnDblClick = 0;
};

// The one record of the run.
extern StudySettingsRecord StudySettings;

// Zeroes the record and sets the values start-up gives it before the study window loads.
void setStartDefaults(StudySettingsRecord& settings);
// The speech values the study window's loading leaves (spoken repetition off, every 5 seconds,
// English words and letters read, Chinese not).
void setVoiceLoadValues(StudySettingsRecord& settings);

} // namespace lexi
