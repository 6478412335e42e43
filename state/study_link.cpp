/*
 * Keeps the registered study window in a plain pointer, null until set.
 */
#include "state/study_link.h"

namespace lexi {

namespace {
StudyLink* registered = nullptr;
} // namespace

StudyLink* studyLink() {
    return registered;
}

void setStudyLink(StudyLink* link) {
    registered = link;
}

} // namespace lexi
