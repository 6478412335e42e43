/*
 * Gives the one program-wide notices object, created at first use.
 */
#include "state/knowledge_notices.h"

namespace lexi {

KnowledgeNotices& knowledgeNotices() {
    static KnowledgeNotices notices;
    return notices;
}

} // namespace lexi
