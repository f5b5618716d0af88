// What the pages share across pages: where the next page opens, the pictures
// and texts the program publishes to them, and the hit test of painted
// buttons.
#pragma once

#include <windows.h>

// The stored page position, or the default place on the work area when none
// is stored (or the stored one lies left of the screen).
void GetPagePosition(int* x, int* y);
// Takes a WM_MOVE-style packed position (signed 16-bit x and y).
void SetPagePosition(LPARAM packed);
// Forgets the stored position (a new run of pages starts at the default).
void ResetPagePosition();
// 1 when left < x < right and top < y < bottom (all strict).
int PointInRect(int x, int y, const RECT* rect);

// Published by the program once it has them; the pages keep the pointers, so
// the texts must live as long as the pages are shown. Null members read as no
// picture and the empty text.
struct PageAssets {
    HBITMAP pageBackground;     // wizard pages (bitmap 500)
    HBITMAP messageBackground;  // message pages (bitmap 501)
    const char* welcomeTitle;
    const char* welcomeSubtitle;
    const char* installFolder;  // named on the uninstall-finished page
};
void PublishPageAssets(const PageAssets& assets);

HBITMAP PageBackground();
HBITMAP MessageBackground();
const char* WelcomeTitle();
const char* WelcomeSubtitle();
const char* InstallFolderText();
