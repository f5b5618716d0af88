// The one process-wide state record of the setup program: what the data file
// gave, where the pack goes, the shared bitmaps and lists, and the page flow.
#pragma once

#include <windows.h>

#include <cstdint>

#include "toolkit/dynamic_array.h"
#include "archive/payload_format.h"

struct SetupState {
    HINSTANCE instance;
    HWND mainWindow;
    // The start directory is kept by CaptureStartDirectory (toolkit/system.h).
    HANDLE payloadFile;        // null when no data file is open
    InstallEntry* entries;     // payload mode: the entry table
    UninstallRecord* records;  // uninstall mode: the record table
    uint32_t entryCount;       // records in whichever table is loaded
    int uninstallMode;
    int pluginListReady;
    char installFolder[kPathSize];
    char headerTexts[kHeaderTextCount][kHeaderTextSize];
    HBITMAP pageBackground;       // bitmap 500
    HBITMAP messageBackground;    // bitmap 501
    HBITMAP componentsPicture;    // bitmap 502
    HBITMAP windowBackground;     // bitmap 1000
    DynamicArray installedFiles;  // of UninstallRecord: what the install run created
    int32_t pageCommand;
    int32_t progressPosition;
};

SetupState* Setup();

// Frees the tables, closes the data file, deletes the bitmaps and destroys the
// installed-file list; each member is left empty so a second call does nothing.
void ReleaseSetupState();
