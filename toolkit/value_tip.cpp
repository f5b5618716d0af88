// The value tip window; see value_tip.h.
#include "toolkit/value_tip.h"

#include "toolkit/system.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_errors.h"
#include "toolkit/window_classes.h"

#include <cstdlib>

namespace {

constexpr UINT kTickMilliseconds = 100;
constexpr int kMinimumTicks = 20;  // hidden only after more: 2.1 s
constexpr int kWidth = 80;
constexpr int kHeight = 20;
constexpr uint16_t kPaperIndex = kPaletteGrey230;
constexpr uint16_t kInkIndex = kPaletteBlack;
constexpr uint16_t kFontIndex = kArial16Bold;

// lastX and lastY hold the screen point of the last show, starting at -1 so the first show always
// positions the window. ticks counts timer ticks since the last show; hideRequested holds a hide
// until enough ticks have passed.
struct ValueTipRecord {
    HWND shownFor;
    HWND tip;
    char text[kValueTipTextSize];
    int hidden;
    int lastX;
    int lastY;
    UINT_PTR timer;
    int hideRequested;
    int ticks;
};

// Null while no tip window exists, or before its WM_CREATE has stored the record, so every public
// call then does nothing.
ValueTipRecord* TipRecord() {
    HWND tip = ToolkitValueTipWindow();
    return tip != nullptr ? static_cast<ValueTipRecord*>(ControlRecord(tip)) : nullptr;
}

void SetText(ValueTipRecord* record, const char* text) {
    // A null text becomes empty; a longer text is cut to 255 characters plus the terminator.
    lstrcpynA(record->text, text != nullptr ? text : "", kValueTipTextSize);
    SetWindowTextA(record->tip, record->text);
}

// The pen uses the paper index too, so the rectangle's border takes the fill colour. Every change
// is undone in reverse order, leaving a DC from GetDC or BeginPaint as it was.
void PaintTip(ValueTipRecord* record, HDC dc) {
    RECT client;
    GetClientRect(record->tip, &client);
    HGDIOBJ previousBrush = SelectObject(dc, ToolkitBrush(kPaperIndex));
    HGDIOBJ previousPen = SelectObject(dc, ToolkitPen(kPaperIndex));
    HGDIOBJ previousFont = SelectObject(dc, ToolkitFont(kFontIndex));
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF previousColor = SetTextColor(dc, ToolkitColor(kInkIndex));
    TextOutA(dc, 3, 1, record->text, lstrlenA(record->text));
    SetTextColor(dc, previousColor);
    SetBkMode(dc, previousMode);
    SelectObject(dc, previousFont);
    SelectObject(dc, previousPen);
    SelectObject(dc, previousBrush);
}

LRESULT OnCreate(HWND tip) {
    // calloc zeroes the fields not set below: shownFor, ticks and hideRequested start at null or
    // 0. Returning -1 from WM_CREATE makes the window creation fail.
    auto* record = static_cast<ValueTipRecord*>(std::calloc(1, sizeof(ValueTipRecord)));
    if (record == nullptr) {
        return -1;
    }
    record->tip = tip;
    record->hidden = 1;
    record->lastX = -1;
    record->lastY = -1;
    // The timer runs for the whole life of the window, hidden or not; OnDestroy kills it.
    record->timer = SetTimer(tip, kValueTipTimer, kTickMilliseconds, nullptr);
    SetControlRecord(tip, record);
    return 0;
}

void OnTimer(ValueTipRecord* record) {
    ++record->ticks;
    // ShowValueTip resets ticks, so the earliest hide is the 21st tick (2.1 s) after the last
    // show. A request made later than that is carried out on the next tick, within 100 ms.
    if (record->hideRequested && record->ticks > kMinimumTicks && !record->hidden) {
        ShowWindow(record->tip, SW_HIDE);
        record->hidden = 1;
        record->hideRequested = 0;
    }
}

void OnDestroy(HWND tip, ValueTipRecord* record) {
    KillTimer(tip, kValueTipTimer);
    // The record is detached before it is freed, so messages after this see null instead of freed
    // memory.
    SetControlRecord(tip, nullptr);
    std::free(record);
}

// The tip takes activation when it appears; the control being dragged keeps
// the keyboard.
void GiveFocusBack(HWND focus) {
    if (focus != nullptr) {
        SetFocus(focus);
    }
}

}  // namespace

namespace {

LRESULT CALLBACK ValueTipProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until OnCreate stores the record, which explains the checks in each case below.
    auto* record = static_cast<ValueTipRecord*>(ControlRecord(tip));
    switch (message) {
        case WM_CREATE:
            return OnCreate(tip);
        case WM_TIMER:
            if (record != nullptr && wParam == kValueTipTimer) {
                OnTimer(record);
            }
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(tip, &paint);
            if (record != nullptr) {
                PaintTip(record, dc);
            }
            EndPaint(tip, &paint);
            return 0;
        }
        case WM_CLOSE:
            DestroyWindow(tip);
            return 0;
        case WM_DESTROY:
            if (record != nullptr) {
                OnDestroy(tip, record);
            }
            return 0;
        default:
            return DefWindowProcA(tip, message, wParam, lParam);
    }
}

}  // namespace

// Registered through the extended call, as the controls' are not.
const ControlClass kValueTipClass = {kValueTipClassName, kControlRedraw, ValueTipProc,
                                     kValueTipClassFailed, 1};

HWND CreateValueTip(HINSTANCE instance) {
    HWND tip = CreateWindowExA(WS_EX_TOPMOST, kValueTipClassName, "", WS_POPUP | WS_BORDER, 0, 0,
                               kWidth, kHeight, nullptr, nullptr, instance, nullptr);
    if (tip != nullptr) {
        ShowWindow(tip, SW_HIDE);
    }
    return tip;
}

// Any pending hide is cancelled. Three cases follow: a new point or window moves and shows the
// tip; the same place while hidden only shows it; a visible tip at the same place is only
// repainted.
void ShowValueTip(HWND window, int x, int y, const char* text) {
    ValueTipRecord* record = TipRecord();
    if (record == nullptr) {
        return;
    }
    record->hideRequested = 0;
    record->ticks = 0;
    SetText(record, text);
    // Taken before showing, because the tip takes activation when it appears.
    HWND focus = GetFocus();
    POINT point = {x, y};
    ClientToScreen(window, &point);
    if (point.x != record->lastX || point.y != record->lastY || window != record->shownFor) {
        record->lastX = point.x;
        record->lastY = point.y;
        SetWindowPos(record->tip, HWND_TOPMOST, point.x, point.y, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOSIZE);
        InvalidateRect(record->tip, nullptr, TRUE);
        record->hidden = 0;
        GiveFocusBack(focus);
    } else if (record->hidden) {
        ShowWindow(record->tip, SW_SHOW);
        InvalidateRect(record->tip, nullptr, TRUE);
        record->hidden = 0;
        GiveFocusBack(focus);
    } else {
        InvalidateRect(record->tip, nullptr, TRUE);
    }
    // Updated only after the comparison above, which needs the previous window.
    record->shownFor = window;
}

// A hidden tip keeps its old text, since ShowValueTip always brings its own. The repaint goes
// straight through a window DC instead of waiting for WM_PAINT.
void SetValueTipText(const char* text) {
    ValueTipRecord* record = TipRecord();
    if (record == nullptr || record->hidden) {
        return;
    }
    SetText(record, text);
    HDC dc = GetDC(record->tip);
    PaintTip(record, dc);
    ReleaseDC(record->tip, dc);
}

void HideValueTip() {
    ValueTipRecord* record = TipRecord();
    if (record != nullptr && !record->hidden) {
        // Only a flag: OnTimer does the hiding, and a later ShowValueTip clears the request.
        record->hideRequested = 1;
    }
}
