// Helpers shared by the knowledge tests.
#pragma once

#include "knowledge/knowledge.h"

#include <QStringList>

namespace lexitest {

// Collects what cKnowledge reports while alive.
class CapturedMessages {
public:
    CapturedMessages() {
        cKnowledge::setMessageHandler([this](const QString& m) { messages << m; });
    }
    ~CapturedMessages() { cKnowledge::setMessageHandler(nullptr); }
    CapturedMessages(const CapturedMessages&) = delete;
    CapturedMessages& operator=(const CapturedMessages&) = delete;

    QStringList messages;
};

} // namespace lexitest
