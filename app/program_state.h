// The one process-wide state record of the setup program (the design's
// SetupState): the part the runs work on, kept in the engine's SetupState, and
// what the main window and its pages keep.
#pragma once

#include <windows.h>

#include <cstdint>

#include "engine/setup_state.h"

struct ProgramState {
    HINSTANCE instance;
    HWND mainWindow;
    // The start directory is kept by CaptureStartDirectory (toolkit/system.h).
    SetupState setup;  // data file, installation folder, installed files
    int pluginListReady;
    HBITMAP pageBackground;     // bitmap 500
    HBITMAP messageBackground;  // bitmap 501
    HBITMAP componentsPicture;  // bitmap 502
    HBITMAP windowBackground;   // bitmap 1000
    int32_t pageCommand;        // re-posted when the user takes an exit request back
    int32_t progressPosition;   // negative: no bar
};

ProgramState* Program();

// Releases the runs' state (SetupState) and deletes the bitmaps; each member
// is left empty so a second call does nothing.
void ReleaseProgramState();
