// The precision adjust panel; see adjust_panel.h. A modeless dialog from an
// in-memory template whose three scales are drawn into one off-screen bitmap
// and copied to the window; a drag in a column moves the value by that
// column's resolution per pixel and sets it through the control's command 4.
#include "toolkit/controls/adjust_panel.h"

#include "toolkit/accessible.h"
#include "toolkit/controls/adjust_panel_internal.h"

#include "toolkit/controls/control_record.h"
#include "toolkit/controls/i2p_control.h"
#include "toolkit/dialog_template.h"
#include "toolkit/draw.h"
#include "toolkit/numbers.h"
#include "toolkit/system.h"
#include "toolkit/toolkit.h"
#include "toolkit/value_mapping.h"
#include "toolkit/window_drag.h"
#include "toolkit/window_geometry.h"

#include <windowsx.h>

#include <cmath>
#include <cstdlib>

namespace {

// Set as the dialog's window text in OnInitDialog, so it is also the name a screen reader reads
// for the dialog.
const char kTitle[] = "Precision Tri Slider";
// Both painted beside the switch in OnPaint and given to the switch window as its text, so what is
// shown and what a screen reader says agree.
const char kSwitchName[] = "Inverse mousemove mode";
constexpr DWORD kPanelStyle = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU |
                              DS_MODALFRAME | DS_NOIDLEMSG;
// The scale bitmap is copied to y = 20, and OnLeftDown tests presses against the band from
// kScaleTop to scaleHeight + kScaleTop.
constexpr int kScaleTop = 20;      // the scales start below the title line
// Layout takes this off the client height: a client 320 high gives scales 280 rows high, centred
// on row 140.
constexpr int kFooterHeight = 40;  // title line and switch line
// In DrawColumn a row whose step index n is a multiple of the column's entry gets a label, and a
// multiple of kTickSteps gets a short right-hand tick: the coarse column labels every 50th step
// and ticks every 10th.
constexpr int kLabelSteps[kColumnCount] = {50, 25, 20};
constexpr int kTickSteps[kColumnCount] = {10, 5, 4};
// With the 231 wide, 320 high client asked for, the switch sits at x 201, y 302, and its label at
// x 231 - 186 = 45.
constexpr int kSwitchLeftInset = 30;  // the switch stands this far from the right edge
constexpr int kSwitchTopInset = 18;
constexpr int kTextLeftInset = 186;
// The area around the switch whose presses go to it.
constexpr int kSwitchAreaLeft = 30, kSwitchAreaTop = 30, kSwitchAreaRight = 6,
              kSwitchAreaBottom = 5;

// Styles of the scales (DrawStyle words).
constexpr DrawStyle kScalePaper = 238;
constexpr DrawStyle kLabelTick = 10;
constexpr DrawStyle kMinorTick = 11;
constexpr DrawStyle kOutsideLine = 13;
constexpr DrawStyle kPositiveLabel = 1024;
constexpr DrawStyle kOtherLabel = 1036;
constexpr DrawStyle kValueBox = 0x800000D0;
constexpr DrawStyle kValueText = 1536;
constexpr DrawStyle kColumnFrame = 0x80000000;
constexpr DrawStyle kTitleText = 0x80000700;
constexpr DrawStyle kSwitchText = 0x80000600;


// Null both when no panel window is registered in the toolkit's popup slot and when that window
// has no record.
PanelRecord* OpenPanel() {
    HWND panel = ToolkitPopupWindow(kAdjustPanel);
    return panel != nullptr ? PanelOf(panel) : nullptr;
}

bool Decibels(const PanelRecord* panel) {
    return (panel->style & kAdjustPanelDecibels) != 0;
}

// Decibel limits are whole decibels; silence counts as the floor.
float DecibelLimit(float linear) {
    const float level = DecibelsOf(linear);
    return level >= kDecibelFloor ? std::trunc(level) : kDecibelFloor;
}

// Copies all the panel needs from the client, including the notify target by value, so nothing
// later reads the client's memory. In decibel mode the value and limits are converted first, and
// the span then chooses the three resolutions and the decimals shown.
void Attach(PanelRecord* panel, const AdjustPanelClient* client) {
    panel->control = client->control;
    panel->style = client->style;
    panel->target = *client->target;
    panel->id = client->id;
    const ValueRecord* value = client->value;
    panel->value = value->current;
    panel->low = ValueLow(value);
    panel->high = ValueHigh(value);
    if (Decibels(panel)) {
        const float level = DecibelsOf(panel->value);
        panel->value = level >= kDecibelFloor ? level : kDecibelFloor;
        panel->low = DecibelLimit(panel->low);
        panel->high = DecibelLimit(panel->high);
    }
    panel->span = panel->high - panel->low;
    const PanelResolution resolution = PanelResolutionForSpan(panel->span);
    panel->resolution[0] = resolution.coarse;
    panel->resolution[1] = resolution.medium;
    panel->resolution[2] = resolution.fine;
    panel->decimals = resolution.decimals;
}

// Columns 0, 1 and 2 start at x 0, width/3 and 2*width/3: 0, 77 and 154 for a width of 231.
int ColumnLeft(const PanelRecord* panel, int column) {
    return column == 0 ? 0 : (column == 1 ? panel->column2X : panel->column3X);
}

void DrawColumn(const PanelRecord* panel, HDC dc, int column) {
    const int left = ColumnLeft(panel, column);
    const int length = panel->columnWidth;
    const double resolution = panel->resolution[column];
    char text[64];
    // n is the step index of row 1: centreRow plus the value's whole steps above low. It falls by
    // one per row going down, so larger values stand higher. Example: low 0, step 0.5, value 3,
    // centreRow 140 gives n = 146 and a top row value of 73.
    long long n =
        panel->centreRow +
        static_cast<long long>((static_cast<double>(panel->value) - panel->low) / resolution);
    // Rows 0 and scaleHeight - 1 are left to the frame drawn last.
    for (int row = 1; row <= panel->scaleHeight - 2; ++row, --n) {
        const double rowValue = panel->low + static_cast<double>(n) * resolution;
        // Half a row of slack keeps the top graduation despite the rounding of the resolution.
        const bool inside = n >= 0 && rowValue <= panel->high + resolution * 0.5;
        // Below low or above high, every even index gets a full-width line, so the area outside
        // the range is hatched. In C++ -2 % 2 is 0, so negative indices hatch too.
        if (!inside) {
            if (n % 2 == 0) {
                DrawStyledLine(dc, kOutsideLine, left + 2, row, left + length, row);
            }
            continue;
        }
        if (n % kLabelSteps[column] == 0) {
            DrawStyledLine(dc, kLabelTick, left + 2, row, left + 6, row);
            FormatValue(static_cast<float>(rowValue), text, sizeof(text), panel->decimals, 0, 0);
            // Positive values are labelled in one style, and zero and negative values in another.
            DrawStyledText(dc, rowValue > 0.0 ? kPositiveLabel : kOtherLabel, left + 9, row - 8,
                           text);
        }
        if (n % kTickSteps[column] == 0) {
            DrawStyledLine(dc, kMinorTick, left + length - 4, row, left + length, row);
        }
    }
    const int centre = panel->centreRow;
    // The 20-row box over the centre row covers the graduations already drawn there, so the value
    // reads over a plain background.
    FillStyledRect(dc, kValueBox, left + 1, centre - 10, left + length - 1, centre + 10);
    FormatValue(panel->value, text, sizeof(text), panel->decimals, 0, 1);
    DrawStyledText(dc, kValueText, left + 5, centre - 8, text);
    DrawStyledFrame(dc, kColumnFrame, left, 0, left + length, panel->scaleHeight - 1);
}

// Does nothing when OnInitDialog made no bitmap (scales height 0 or less). The previous object is
// selected back before DeleteDC, so the bitmap is free to be deleted in OnDestroy.
void DrawScales(const PanelRecord* panel) {
    if (panel->scales == nullptr) {
        return;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, panel->scales);
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    FillStyledRect(dc, kScalePaper, 1, 1, panel->width, panel->scaleHeight);
    for (int column = 0; column < kColumnCount; ++column) {
        DrawColumn(panel, dc, column);
    }
    SetBkMode(dc, previousMode);
    SelectObject(dc, previous);
    DeleteDC(dc);
}

// Draws straight onto the window through GetDC instead of invalidating, so the scales follow a
// drag without waiting for WM_PAINT.
void ShowScales(HWND dialog, const PanelRecord* panel) {
    DrawScales(panel);
    HDC dc = GetDC(dialog);
    BlitBitmap(dc, 0, kScaleTop, panel->scales);
    ReleaseDC(dialog, dc);
}

// Uses integer division: a width of 231 gives column2X 77, column3X 154 and columnWidth 76.
void Layout(HWND dialog, PanelRecord* panel) {
    RECT client;
    GetClientRect(dialog, &client);
    panel->width = client.right - client.left;
    panel->height = client.bottom - client.top;
    panel->column2X = panel->width / 3;
    panel->column3X = panel->width / 3 * 2;
    panel->columnWidth = panel->width / 3 - 1;
    panel->scaleHeight = panel->height - kFooterHeight;
    panel->centreRow = (panel->height - kFooterHeight) / 2;
}

BOOL OnInitDialog(HWND dialog, const PanelRecord* request) {
    // request is the stack record of OpenAdjustPanel and ends when CreateDialogIndirectParamA
    // returns, so it is copied to the heap. On failure no record is set, the slot stays empty and
    // OpenAdjustPanel frees the template.
    auto* panel = static_cast<PanelRecord*>(std::calloc(1, sizeof(PanelRecord)));
    if (panel == nullptr) {
        DestroyWindow(dialog);
        return FALSE;
    }
    *panel = *request;
    SetPageRecord(dialog, panel);
    SetToolkitPopupWindow(kAdjustPanel, dialog);
    SetWindowTextA(dialog, kTitle);
    int border = 0;
    ToolkitFrameMetrics(&border, nullptr, nullptr);
    // The stored width and height are client sizes, so twice the frame border is added. Layout
    // then reads the client size the window really got after KeepOnScreen.
    SetWindowPos(dialog, nullptr, panel->x, panel->y, panel->width + 2 * border,
                 panel->height + 2 * border, SWP_NOZORDER | SWP_NOACTIVATE);
    KeepOnScreen(dialog);
    Layout(dialog, panel);
    HDC screen = GetDC(dialog);
    if (panel->scaleHeight > 0) {
        panel->scales = CreateCompatibleBitmap(screen, panel->width, panel->scaleHeight);
    }
    ReleaseDC(dialog, screen);
    DrawScales(panel);
    DragInit(&panel->drag, dialog);
    panel->switchWindow =
        CreateSwitch(dialog, kAdjustPanelSwitchId, panel->width - kSwitchLeftInset,
                     panel->height - kSwitchTopInset, 0);
    if (panel->switchWindow != nullptr) {
        SetWindowTextA(panel->switchWindow, kSwitchName);  // what screen readers call it
    }
    // The switch starts on when the shared setting already asks for the inverse mode.
    if (panel->switchWindow != nullptr && ToolkitSettingsRecord()->params.aInputMode == 1) {
        SendMessageA(panel->switchWindow, WM_COMMAND, kCommandSetValue, FloatParam(1.0f));
    }
    SetFocus(dialog);
    return FALSE;  // the focus is set
}

// The title and switch label are drawn each time. The scales are only copied from the bitmap that
// DrawScales keeps up to date.
void OnPaint(HWND dialog, const PanelRecord* panel) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    DrawStyledText(dc, kTitleText, 5, 2, "Adjust Value");
    DrawStyledText(dc, kSwitchText, panel->width - kTextLeftInset, panel->height - kSwitchTopInset,
                   kSwitchName);
    BlitBitmap(dc, 0, kScaleTop, panel->scales);
    SetBkMode(dc, previousMode);
    EndPaint(dialog, &paint);
}

bool InSwitchArea(const PanelRecord* panel, int x, int y) {
    // A 231 by 320 client gives x in 202 to 224 and y in 291 to 314.
    return x > panel->width - kSwitchAreaLeft && y > panel->height - kSwitchAreaTop &&
           x < panel->width - kSwitchAreaRight && y < panel->height - kSwitchAreaBottom;
}

// A press near the switch is posted to it as a click at its point (1, 1). A press above or below
// the scale band starts a window drag. A press in the band starts a column drag with the mouse
// captured.
void OnLeftDown(HWND dialog, PanelRecord* panel, int x, int y) {
    if (InSwitchArea(panel, x, y)) {
        if (panel->switchWindow != nullptr) {
            PostMessageA(panel->switchWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
        }
        return;
    }
    panel->lastX = x;
    panel->lastY = y;
    if (y < kScaleTop || y > panel->scaleHeight + kScaleTop) {
        panel->activeColumn = 0;
        DragBegin(&panel->drag, x, y);
        return;
    }
    // The column is stored as 1 to 3, because 0 means no column drag. OnMouseMove subtracts one.
    panel->activeColumn = x < panel->column2X ? 1 : (x < panel->column3X ? 2 : 3);
    panel->previousCapture = SetCapture(dialog);
    if (IsWindow(panel->control)) {
        NotifyBegin(&panel->target, panel->id);
    }
}

// Each move changes the value by one step of the active column per pixel along the axis that moved
// more. Equal movement uses dx, so dx 3, dy -5 gives n = -5. Moving down or right raises the value
// unless inverse mode flips the sign.
void OnMouseMove(HWND dialog, PanelRecord* panel, int x, int y) {
    if (panel->drag.dragging) {
        DragMove(&panel->drag, x, y);
        return;
    }
    if (panel->activeColumn == 0) {
        return;
    }
    const int dx = x - panel->lastX;
    const int dy = y - panel->lastY;
    panel->lastX = x;
    panel->lastY = y;
    int n = std::abs(dx) < std::abs(dy) ? dy : dx;
    if (ToolkitSettingsRecord()->params.aInputMode == 1) {
        n = -n;
    }
    if (n != 0) {
        MovePanelValue(dialog, panel, panel->activeColumn - 1, n);
    }
}

// The keyboard's columns: Page Up and Down the coarse one, Up and Down the
// medium one, Right and Left the fine one; each press is a gesture of its own.
void OnKeyDown(HWND dialog, PanelRecord* panel, WPARAM key) {
    // Keys do nothing while a column drag holds the value or once the control has gone.
    int column = 0;
    int n = 0;
    switch (key) {
        case VK_ESCAPE:
            DestroyWindow(dialog);
            return;
        case VK_PRIOR:
        case VK_NEXT:
            column = 0;
            n = key == VK_PRIOR ? 1 : -1;
            break;
        case VK_UP:
        case VK_DOWN:
            column = 1;
            n = key == VK_UP ? 1 : -1;
            break;
        case VK_RIGHT:
        case VK_LEFT:
            column = 2;
            n = key == VK_RIGHT ? 1 : -1;
            break;
        default:
            return;
    }
    if (panel->activeColumn != 0 || !IsWindow(panel->control)) {
        return;  // a drag holds the value
    }
    NotifyBegin(&panel->target, panel->id);
    MovePanelValue(dialog, panel, column, n);
    // Setting the value sends commands to the control, which may close the panel, so the record is
    // compared with the dialog's before it is used again.
    if (PanelOf(dialog) == panel && IsWindow(panel->control)) {
        NotifyEnd(&panel->target, panel->id);
    }
}

// Serves both WM_LBUTTONUP and WM_CANCELMODE. A window drag ends in DragEnd. A column drag gives
// the capture back and closes the gesture that OnLeftDown opened with NotifyBegin.
void OnRelease(HWND dialog, PanelRecord* panel, int x, int y) {
    if (panel->drag.dragging) {
        DragEnd(&panel->drag, x, y);
        return;
    }
    if (panel->activeColumn == 0) {
        return;
    }
    panel->activeColumn = 0;
    ReturnCapture(dialog, panel->previousCapture);
    panel->previousCapture = nullptr;
    if (IsWindow(panel->control)) {
        NotifyEnd(&panel->target, panel->id);
    }
}

// The record is detached before it is freed, so later messages find none and PanelProc returns
// FALSE. The popup slot is cleared only while it still names this dialog. The control hears
// closeCommand only while the toolkit runs and the control still exists.
void OnDestroy(HWND dialog, PanelRecord* panel) {
    if (panel->scales != nullptr) {
        DeleteObject(panel->scales);
    }
    if (panel->dialogTemplate != nullptr) {
        GlobalFree(panel->dialogTemplate);
    }
    if (ToolkitRunning() && IsWindow(panel->control)) {
        SendMessageA(panel->control, WM_COMMAND, panel->closeCommand, 0);
    }
    SetPageRecord(dialog, nullptr);
    std::free(panel);
    if (ToolkitPopupWindow(kAdjustPanel) == dialog) {
        SetToolkitPopupWindow(kAdjustPanel, nullptr);
    }
}

// WM_INITDIALOG comes before any record exists. Before it and after WM_DESTROY every message is
// left to the default handling. x and y mean something only for the mouse messages.
INT_PTR CALLBACK PanelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        return OnInitDialog(dialog, reinterpret_cast<const PanelRecord*>(lParam));
    }
    PanelRecord* panel = PanelOf(dialog);
    if (panel == nullptr) {
        return FALSE;
    }
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (message) {
        case WM_ERASEBKGND:
            TileBitmap(dialog, reinterpret_cast<HDC>(wParam), 0, 0, nullptr);
            // A dialog procedure returns a message's result through DWLP_MSGRESULT; 1 says the
            // background was erased.
            SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 1);
            return TRUE;
        case WM_PAINT:
            OnPaint(dialog, panel);
            return TRUE;
        case WM_LBUTTONDOWN:
            OnLeftDown(dialog, panel, x, y);
            return TRUE;
        case WM_MOUSEMOVE:
            OnMouseMove(dialog, panel, x, y);
            return TRUE;
        case WM_LBUTTONUP:
        case WM_CANCELMODE:
            OnRelease(dialog, panel, x, y);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == kAdjustPanelSwitchId) {
                // Toggles the shared inverse setting, which OnMouseMove reads on every move, so
                // the switch takes effect during a drag.
                int32_t* mode = &ToolkitSettingsRecord()->params.aInputMode;
                *mode = *mode == 1 ? 0 : 1;
            } else if (LOWORD(wParam) == IDCANCEL) {
                DestroyWindow(dialog);
            }
            return TRUE;
        case WM_KEYDOWN:
            OnKeyDown(dialog, panel, wParam);
            return TRUE;
        case WM_GETOBJECT:
            // Zero leaves WM_GETOBJECT to the system, for example for objects other than
            // OBJID_CLIENT.
            if (const LRESULT object = AnswerPanelAccessible(dialog, wParam, lParam)) {
                SetWindowLongPtrA(dialog, DWLP_MSGRESULT, object);
                return TRUE;
            }
            return FALSE;
        case WM_CLOSE:
            DestroyWindow(dialog);
            return TRUE;
        case WM_DESTROY:
            OnDestroy(dialog, panel);
            return TRUE;
        default:
            return FALSE;
    }
}

// While MovePanelValue is sending the value, the control calls back here. Attach still reloads the
// record, but drawing is skipped because MovePanelValue draws afterwards.
void Redraw(HWND dialog, PanelRecord* panel, const AdjustPanelClient* client) {
    Attach(panel, client);
    if (!panel->settingControl) {
        ShowScales(dialog, panel);
    }
}

}  // namespace

PanelRecord* PanelOf(HWND dialog) {
    return static_cast<PanelRecord*>(PageRecord(dialog));
}

void MovePanelValue(HWND dialog, PanelRecord* panel, int column, int n) {
    // Clamped to the range: value 0.5, step 0.1, n = -7 gives -0.2, which becomes low 0.
    float value = panel->value + panel->resolution[column] * static_cast<float>(n);
    value = value < panel->low ? panel->low : (value > panel->high ? panel->high : value);
    panel->value = value;
    // A control that went away without closing the panel gets nothing, nor does its owner.
    if (IsWindow(panel->control)) {
        // In decibel mode the control gets the linear value back.
        const float controlValue = Decibels(panel) ? LinearOfDecibels(value) : value;
        panel->settingControl = 1;
        SendMessageA(panel->control, WM_COMMAND, kCommandSetValue, FloatParam(controlValue));
        panel->settingControl = 0;
        // What the control took: a value it refused leaves its own.
        const float taken =
            FloatFromParam(SendMessageA(panel->control, WM_COMMAND, kCommandGetValue, 0));
        NotifyValue(&panel->target, panel->id, taken);
    }
    // The control's reaction may have closed the panel, so drawing and announcing happen only
    // while this record is still the dialog's.
    if (PanelOf(dialog) == panel) {
        ShowScales(dialog, panel);
        AnnouncePanelValue(dialog);
    }
}

void OpenAdjustPanel(const AdjustPanelClient* client, int screenX, int screenY) {
    // There is only one panel: an open one is moved over to this control instead of opening a
    // second.
    HWND open = ToolkitPopupWindow(kAdjustPanel);
    if (open != nullptr) {
        Redraw(open, PanelOf(open), client);
        return;
    }
    PanelRecord request = {};
    request.x = screenX;
    request.y = screenY;
    request.width = kAdjustPanelWidth;
    request.height = kAdjustPanelHeight;
    request.closeCommand = kCommandPanelClosed;
    // Each panel gets its own template, which OnDestroy frees.
    request.dialogTemplate = CreateDialogTemplate(kPanelStyle);
    if (request.dialogTemplate == nullptr) {
        return;
    }
    // The request is complete before creation, because WM_INITDIALOG copies it as it stands.
    Attach(&request, client);
    const auto* dialogTemplate =
        static_cast<const DLGTEMPLATE*>(GlobalLock(request.dialogTemplate));
    HWND panel = CreateDialogIndirectParamA(ToolkitInstance(), dialogTemplate, client->owner,
                                            PanelProc, reinterpret_cast<LPARAM>(&request));
    GlobalUnlock(request.dialogTemplate);
    if (panel == nullptr) {
        // Not made, or refused at WM_INITDIALOG: nobody else frees the template then.
        if (ToolkitPopupWindow(kAdjustPanel) == nullptr) {
            GlobalFree(request.dialogTemplate);
        }
    }
}

// Unlike UpdateAdjustPanelIfAttached, this attaches the open panel to whichever control calls.
void ShowInAdjustPanel(const AdjustPanelClient* client) {
    HWND open = ToolkitPopupWindow(kAdjustPanel);
    if (open != nullptr && PanelOf(open) != nullptr) {
        Redraw(open, PanelOf(open), client);
    }
}

void UpdateAdjustPanelIfAttached(const AdjustPanelClient* client) {
    HWND open = ToolkitPopupWindow(kAdjustPanel);
    PanelRecord* panel = open != nullptr ? PanelOf(open) : nullptr;
    if (panel != nullptr && panel->control == client->control) {
        Redraw(open, panel, client);
    }
}

// WM_CLOSE leads to DestroyWindow and OnDestroy, which sends closeCommand back to the control.
void CloseAdjustPanelIfAttached(HWND control) {
    HWND open = ToolkitPopupWindow(kAdjustPanel);
    PanelRecord* panel = open != nullptr ? PanelOf(open) : nullptr;
    if (panel != nullptr && panel->control == control) {
        SendMessageA(open, WM_CLOSE, 0, 0);
    }
}

HWND AdjustPanelWindow() {
    return ToolkitPopupWindow(kAdjustPanel);
}

// Null when the panel is closed. Once attached, the stored handle remains even if that control has
// since been destroyed.
HWND AdjustPanelControl() {
    const PanelRecord* panel = OpenPanel();
    return panel != nullptr ? panel->control : nullptr;
}
