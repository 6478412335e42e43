// The study window as start-up sees it; study/word_study.cpp defines these.
#pragma once

class QWidget;

namespace lexi {

// Loads the study window without showing it. Its loading writes its progress texts on the
// splash and closes the splash.
QWidget* loadStudyWindow();
// The loaded study window, or null.
QWidget* loadedStudyWindow();
void unloadStudyWindow();

} // namespace lexi
