// The study window as start-up sees it; study/word_study.cpp defines these.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace lexi {

// What the study window tells the program around it; start-up connects these to its splash and
// to ending the program.
class StudyWindowSignals : public QObject {
    Q_OBJECT
signals:
    // A load step's progress text.
    void loadProgress(const QString& text);
    // Loading is done: the splash can go.
    void loadFinished();
    // The learner chose to quit.
    void programEnding();
};
StudyWindowSignals& studyWindowSignals();

// Loads the study window without showing it. Its loading reports its progress texts and its end
// through studyWindowSignals().
QWidget* loadStudyWindow();
// The loaded study window, or null.
QWidget* loadedStudyWindow();
void unloadStudyWindow();

} // namespace lexi
