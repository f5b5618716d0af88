// The process-wide state record; see setup_state.h.
#include "app/setup_state.h"

#include <cstdlib>

namespace {

SetupState g_setup;  // zeroed at process start

void DeleteBitmap(HBITMAP* bitmap) {
    if (*bitmap != nullptr) {
        DeleteObject(*bitmap);
        *bitmap = nullptr;
    }
}

}  // namespace

SetupState* Setup() {
    return &g_setup;
}

void ReleaseSetupState() {
    SetupState* s = &g_setup;
    // Each pointer and handle is reset after release and entryCount set to 0, so the freed tables
    // are not reachable through the record afterwards; std::free of a null pointer does nothing.
    std::free(s->entries);
    s->entries = nullptr;
    if (s->payloadFile != nullptr) {
        CloseHandle(s->payloadFile);
        s->payloadFile = nullptr;
    }
    DeleteBitmap(&s->pageBackground);
    DeleteBitmap(&s->messageBackground);
    DeleteBitmap(&s->componentsPicture);
    DeleteBitmap(&s->windowBackground);
    std::free(s->records);
    s->records = nullptr;
    s->entryCount = 0;
    ArrayDestroy(&s->installedFiles);
}
