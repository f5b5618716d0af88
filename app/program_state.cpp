// The process-wide state record; see program_state.h.
#include "app/program_state.h"

#include "app/page_commands.h"

namespace {

// Zeroed at process start, but for the page flow's first command (the fatal
// error, for an exit request before any page) and the hidden progress bar.
ProgramState MakeInitialState() {
    ProgramState state = {};
    state.pageCommand = kCommandFatalError;
    state.progressPosition = -1;
    return state;
}

ProgramState g_program = MakeInitialState();

void DeleteBitmap(HBITMAP* bitmap) {
    if (*bitmap != nullptr) {
        DeleteObject(*bitmap);
        *bitmap = nullptr;
    }
}

}  // namespace

ProgramState* Program() {
    return &g_program;
}

void ReleaseProgramState() {
    ProgramState* p = &g_program;
    ReleaseSetupState(&p->setup);
    DeleteBitmap(&p->pageBackground);
    DeleteBitmap(&p->messageBackground);
    DeleteBitmap(&p->componentsPicture);
    DeleteBitmap(&p->windowBackground);
}
