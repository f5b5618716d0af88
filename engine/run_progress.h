// How a run tells its caller how far it is while it blocks the message loop:
// the caller decides what the user sees of it.
#pragma once

#include <cstdint>

struct RunProgress {
    void* context;
    // Before each entry or record: its 0-based position in the table.
    void (*step)(void* context, uint32_t position);
    // After the last one.
    void (*end)(void* context);
};

inline void ReportStep(const RunProgress* progress, uint32_t position) {
    if (progress != nullptr && progress->step != nullptr) {
        progress->step(progress->context, position);
    }
}

inline void ReportEnd(const RunProgress* progress) {
    if (progress != nullptr && progress->end != nullptr) {
        progress->end(progress->context);
    }
}
