// The study window as start-up sees it. The study window's own files define these; until they
// exist, study_window_placeholder.cpp stands in with an empty window of the right caption and size.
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
