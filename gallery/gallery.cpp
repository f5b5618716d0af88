// The gallery program: starts the toolkit, opens its window with every
// section's controls and shows each notification as it arrives. With a number
// of seconds on its command line it closes itself after that time (for
// screenshots on a virtual display); Escape closes it too.
#include "gallery/gallery.h"

#include "toolkit/controls/control_record.h"
#include "toolkit/draw.h"
#include "toolkit/numbers.h"
#include "toolkit/text.h"
#include "toolkit/toolkit.h"
#include "toolkit/value_mapping.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char kGalleryClass[] = "OrlandaToolkitGallery";
const char kGalleryTitle[] = "Toolkit gallery";
constexpr int kWidth = 1020;
constexpr int kHeight = 740;
// The notification strip starts at y 712 and is about 20 pixels tall, inside the 740-pixel client
// area.
constexpr int kLineTop = 712;
constexpr int kLineSize = 160;
// AddGalleryLabel drops any label after the 128th.
constexpr int kMaxLabels = 128;
constexpr int kLabelSize = 64;
constexpr UINT_PTR kCloseTimer = 1;
constexpr DrawStyle kTitleStyle = 0x0000090F;  // font 9, white ink
constexpr DrawStyle kLabelStyle = 0x0000040E;  // font 4, light grey ink
constexpr DrawStyle kLineStyle = 0x800007E0;   // font 7, black on colour 14, relief

struct Label {
    int x;
    int y;
    char text[kLabelSize];
};

// line holds the notification text; labels collects the captions added by every section.
struct GalleryState {
    char line[kLineSize];
    Label labels[kMaxLabels];
    int labelCount;
};

GalleryState g_gallery;

// Draws each section title 22 pixels above its area, then the labels, then the line: a relief box,
// with the text drawn in the same style minus the relief flag.
void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < kGallerySectionCount; ++i) {
        const GallerySection& section = kGallerySections[i];
        DrawStyledText(dc, kTitleStyle, section.area.left, section.area.top - 22, section.title);
    }
    for (int i = 0; i < g_gallery.labelCount; ++i) {
        const Label& label = g_gallery.labels[i];
        DrawStyledText(dc, kLabelStyle, label.x, label.y, label.text);
    }
    FillStyledRect(dc, kLineStyle, 10, kLineTop, kWidth - 20, kLineTop + 20);
    DrawStyledText(dc, kLineStyle & ~kStyleRelief, 16, kLineTop + 2, g_gallery.line);
    EndPaint(window, &paint);
}

// Invalidates only the 22-pixel strip, so a new notification does not repaint the whole window.
void InvalidateLine(HWND window) {
    RECT line = {10, kLineTop, kWidth - 10, kLineTop + 22};
    InvalidateRect(window, &line, TRUE);
}

// A set begin bit wins over the end bit. The low 14 bits give the id shown, so kPushId 101 reads
// "control 101 value ...".
void ShowNotification(HWND window, WPARAM wParam, LPARAM lParam) {
    const unsigned code = LOWORD(wParam);
    const char* kind = (code & kGestureBegins) ? "begin" : (code & kGestureEnds) ? "end" : "value";
    char value[64];
    FormatValue(FloatFromParam(lParam), value, sizeof(value), 3, 0, 0);
    char text[kLineSize];
    std::snprintf(text, sizeof(text), "control %u  %s  %s", code & 0x3FFF, kind, value);
    ShowGalleryLine(window, text);
}

LRESULT CALLBACK GalleryProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            ShowNotification(window, wParam, lParam);
            return 0;
        case WM_ERASEBKGND:
            // Tiles the background itself and returns 1, so no default erase follows.
            TileBitmap(window, reinterpret_cast<HDC>(wParam), 0, 0, nullptr);
            return 1;
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) {
                DestroyWindow(window);
            } else if (wParam == VK_TAB) {
                // A negative GetKeyState means Shift is held, which moves focus backwards.
                MoveGalleryFocus(window, GetKeyState(VK_SHIFT) < 0);
            }
            return 0;
        case WM_GETOBJECT:
            return AnswerGalleryAccessible(window, wParam, lParam);
        case WM_TIMER:
            if (wParam == kCloseTimer) {
                DestroyWindow(window);
            }
            return 0;
        case WM_DESTROY:
            // Ends the message loop in WinMain, after Escape or the close timer.
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

// AdjustWindowRect enlarges the frame so that the client area is exactly 1020 by 740, with no
// menu.
HWND CreateGallery(HINSTANCE instance) {
    if (!RegisterGalleryClass(instance, kGalleryClass, GalleryProc, CS_DBLCLKS)) {
        return nullptr;
    }
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    RECT frame = {0, 0, kWidth, kHeight};
    AdjustWindowRect(&frame, style, FALSE);
    return CreateWindowExA(0, kGalleryClass, kGalleryTitle, style, 0, 0, frame.right - frame.left,
                           frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
}

}  // namespace

// Gives the class an arrow cursor and no background brush. Returns false when RegisterClassA
// fails.
bool RegisterGalleryClass(HINSTANCE instance, const char* name, WNDPROC proc, UINT style) {
    WNDCLASSA windowClass = {};
    windowClass.style = style;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    return RegisterClassA(&windowClass) != 0;
}

void FormatGalleryDecibels(float linear, char* out, size_t size) {
    const float level = DecibelsOf(linear);
    // The negated comparison also sends NaN to "- inf dB". A level of 0 prints "+0.0 dB".
    if (!(level >= kDecibelFloor)) {
        std::snprintf(out, size, "- inf dB");
    } else {
        std::snprintf(out, size, "%+.1f dB", static_cast<double>(level));
    }
}

NotifyTarget GalleryNotifyTarget(HWND gallery, uint32_t flags) {
    NotifyTarget target = {};
    target.window = gallery;
    // The callback flag is cleared, so the target is always the window itself.
    target.flags = flags & ~kNotifyByCallback;
    return target;
}

// Copies the text, repaints only the strip and announces the new line.
void ShowGalleryLine(HWND gallery, const char* text) {
    CopyText(g_gallery.line, sizeof(g_gallery.line), text);
    InvalidateLine(gallery);
    AnnounceGalleryLine(gallery);
}

const char* GalleryLine() {
    return g_gallery.line;
}

void AddGalleryLabel(HWND gallery, int x, int y, const char* text) {
    if (g_gallery.labelCount >= kMaxLabels) {
        return;
    }
    Label& label = g_gallery.labels[g_gallery.labelCount++];
    label.x = x;
    label.y = y;
    CopyText(label.text, sizeof(label.text), text);
    // Every new label invalidates the whole window.
    InvalidateRect(gallery, nullptr, TRUE);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    if (!ToolkitInit(instance, "gallery", nullptr)) {
        ToolkitEnd();
        return 1;
    }
    HWND gallery = CreateGallery(instance);
    if (gallery == nullptr) {
        ToolkitEnd();
        return 1;
    }
    CopyText(g_gallery.line, sizeof(g_gallery.line), "Notifications appear here.");
    for (int i = 0; i < kGallerySectionCount; ++i) {
        kGallerySections[i].make(gallery, &kGallerySections[i].area);
    }
    // atoi of text that is not a number gives 0, so no timer is set; "5" closes the window after
    // 5000 ms.
    const int seconds = std::atoi(commandLine);
    if (seconds > 0) {
        SetTimer(gallery, kCloseTimer, static_cast<UINT>(seconds) * 1000, nullptr);
    }
    ShowWindow(gallery, SW_SHOW);
    UpdateWindow(gallery);

    MSG message;
    // Stops on WM_QUIT (0) and also on a GetMessageA error (-1).
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    ToolkitEnd();
    return 0;
}
