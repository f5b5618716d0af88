// The gallery's value-entry section: a button that opens the value-entry
// dialog on the last value entered and shows what it returned.
#include "gallery/gallery.h"
#include "toolkit/controls/value_entry_dialog.h"
#include "toolkit/toolkit.h"

#include <cstdio>

namespace {

const char kLauncherClass[] = "GalleryValueEntryLauncher";
constexpr int kButtonId = 1;
constexpr int kButtonWidth = 150;
constexpr int kButtonHeight = 22;
constexpr uint32_t kFieldStyle = 2016;  // black on light grey, font 7, as the knob asks

float g_seconds = 0.5f;

void OpenDialog(HWND launcher) {
    RECT below;
    GetWindowRect(launcher, &below);
    HWND gallery = GetParent(launcher);
    const float seconds = EnterValue(gallery, kFieldStyle, below.left, below.bottom + 4, g_seconds);
    char line[96];
    if (seconds == kValueEntryCancelled) {
        std::snprintf(line, sizeof(line), "value entry cancelled");
    } else {
        g_seconds = seconds;
        std::snprintf(line, sizeof(line), "value entry  %.6f s", static_cast<double>(seconds));
    }
    ShowGalleryLine(gallery, line);
}

// The launcher holds the button, so that its click does not reach the
// gallery as a notification.
LRESULT CALLBACK LauncherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            CreateWindowExA(0, "button", "Enter a value...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                            0, 0, kButtonWidth, kButtonHeight, window,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId)),
                            GetModuleHandleA(nullptr), nullptr);
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == kButtonId && HIWORD(wParam) == BN_CLICKED) {
                OpenDialog(window);
            }
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

void MakeValueEntrySection(HWND gallery, const RECT* area) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = LauncherProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kLauncherClass;
    RegisterClassA(&windowClass);
    CreateWindowExA(0, kLauncherClass, "", WS_CHILD | WS_VISIBLE, area->left, area->top,
                    kButtonWidth, kButtonHeight, gallery, nullptr, GetModuleHandleA(nullptr),
                    nullptr);
    AddGalleryLabel(gallery, area->left + kButtonWidth + 10, area->top + 3,
                    "opens the dialog on the last value; the line shows its answer");
}
