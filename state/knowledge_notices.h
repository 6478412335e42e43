// What the windows of the main program tell each other about the shared knowledge base: its
// custom lessons were added, renamed or removed, or words came into them or went out. The
// knowledge manager and a word caught from another program say so here; the study window and
// the manager listen and show the lessons again. None of them includes the others' headers.
#pragma once

#include <QObject>

namespace lexi {

class KnowledgeNotices : public QObject {
    Q_OBJECT
signals:
    void lessonsChanged();
};

KnowledgeNotices& knowledgeNotices();

} // namespace lexi
