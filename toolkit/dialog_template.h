// Modal dialogs from an empty in-memory template: the pages and the toolkit's
// dialogs draw and create everything themselves.
#pragma once

#include <windows.h>

constexpr SIZE_T kDialogTemplateSize = 1024;

// A zeroed 1024-byte template with only the style set: no controls, no
// font, no menu, no title and size 0 x 0 (the dialog sizes itself). Null when
// the allocation fails; free with GlobalFree.
HGLOBAL CreateDialogTemplate(DWORD style);
// Runs the dialog modally with the parameter for WM_INITDIALOG and frees the
// template. Returns what the dialog ended with, -1 when it could not run.
INT_PTR RunTemplateDialog(HINSTANCE instance, DWORD style, HWND parent, DLGPROC procedure,
                          LPARAM parameter);
