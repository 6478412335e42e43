// A study window as the desktop windows see it, for tests: it records what they ask of it.
#pragma once

#include "state/study_link.h"

#include <QWidget>

// Registers itself as the study link on construction and clears it on destruction, so each test
// needs one instance that lives as long as the code it drives.
class FakeStudyLink : public lexi::StudyLink {
public:
    FakeStudyLink() { lexi::setStudyLink(this); }
    ~FakeStudyLink() override { lexi::setStudyLink(nullptr); }

    QWidget* studyWindow() override { return &window; }
    QString currentEnglish() const override { return english; }
    QString currentPron() const override { return pron; }
    QString currentChinese() const override { return chinese; }
    int32_t currentRow() const override { return row; }
    int32_t rowCount() const override { return rows; }
    bool voiceReady() const override { return voice; }
    void skipWord() override { ++skips; }
    void showWord() override { ++shows; }
    void closeStudyWindow() override { ++closes; }
    // It shows the window as well as counting, so tests can check isVisible after a bring-back.
    void showStudyWindow() override {
        ++bringBacks;
        window.show();
    }

    QWidget window;
    QString english = "apple", pron = "[5pl]", chinese = "苹果";
    int32_t row = 3, rows = 40;
    // Off by default, so speech entries start disabled.
    bool voice = false;
    int skips = 0, shows = 0, closes = 0, bringBacks = 0;
};
