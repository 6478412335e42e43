// cWordIKnow: a copy of one familiarity record, handed out by cKnowledge.
#pragma once

#include <cstdint>

struct cWordIKnow {
    int32_t eLId = 0;    // record kind; the system uses 0 only
    int32_t lWordID = 0; // English word number
    int16_t lCount = 0;

    bool operator==(const cWordIKnow&) const = default;
};
