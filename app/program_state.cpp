// The process-wide state record; see setup_state.h.
#include "app/setup_state.h"

#include <cstdlib>

namespace {

// Zeroed at process start, but for the page flow's first command (the fatal
// error, for an exit request before any page) and the hidden progress bar.
SetupState MakeInitialState() {
    SetupState state = {};
    state.pageCommand = 99;
    state.progressPosition = -1;
    return state;
}

SetupState g_setup = MakeInitialState();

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
