// Helpers of the knob and adjust panel tests; see knob_support.h.
#include "tests/controls/knob_support.h"

#include "tests/controls/keyboard_state.h"

#include "tests/controls/menu_driver.h"
#include "tests/controls/test_owner.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/popup_menu_items.h"
#include "toolkit/numbers.h"
#include "toolkit/system.h"
#include "toolkit/text_popup.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

namespace {

// The state shared by TextPopupAnswers and the AnswerPopup timer callback: the answers in order,
// the text each answered pop-up opened with, the index of the next answer, and the last pop-up
// answered. The timer fires every 15 ms while a pop-up stays open, so that last field keeps one
// pop-up from taking two answers.
struct PopupScript {
    std::vector<std::string> answers;
    std::vector<std::string> shown;
    size_t next = 0;
    HWND answered = nullptr;
};

// Non-null only while a TextPopupAnswers lives. It is global because a timer procedure receives no
// user pointer.
PopupScript* g_script = nullptr;
UINT_PTR g_timer = 0;

// The dialog's seconds field (an id its callers never need).
constexpr int kSecondsField = 10;

// The same bookkeeping as PopupScript, for the value-entry dialog; what it records is the seconds
// field parsed as a number.
struct DialogScript {
    std::vector<std::string> answers;
    std::vector<float> shown;
    size_t next = 0;
    HWND answered = nullptr;
};

DialogScript* g_dialogScript = nullptr;
UINT_PTR g_dialogTimer = 0;

// Runs on each tick of the thread timer started by ValueDialogAnswers, from whatever message loop
// is pumping at the time, including the dialog's own modal loop. It answers each visible dialog
// once. It reads the seconds field before writing to it, so Shown holds the value the dialog
// opened with. An empty answer posts WM_CLOSE. Any other answer is written into the field and OK
// is clicked with BM_CLICK, which is sent and so is handled before the callback returns.
void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = ToolkitPopupWindow(kValueEntryDialog);
    // Returns at once when there is no script, no dialog, a hidden dialog, a dialog already
    // answered (its handle is remembered) or no answers left. With answers {"", "0.01"}, later
    // ticks on the first dialog wait until a dialog with another handle shows.
    if (g_dialogScript == nullptr || dialog == nullptr || !IsWindowVisible(dialog) ||
        dialog == g_dialogScript->answered ||
        g_dialogScript->next >= g_dialogScript->answers.size()) {
        return;
    }
    g_dialogScript->answered = dialog;
    char text[256] = {};
    GetDlgItemTextA(dialog, kSecondsField, text, sizeof(text));
    g_dialogScript->shown.push_back(ParseNumber(text));
    // Advancing next as the answer is taken keeps answers[i] and shown[i] about the same dialog.
    const std::string& answer = g_dialogScript->answers[g_dialogScript->next++];
    if (answer.empty()) {
        PostMessageA(dialog, WM_CLOSE, 0, 0);
    } else {
        SetDlgItemTextA(dialog, kSecondsField, answer.c_str());
        SendDlgItemMessageA(dialog, IDOK, BM_CLICK, 0, 0);
    }
}

// Follows the same pattern as AnswerDialog for the text-entry pop-up, but does not check
// visibility. It also waits for the pop-up's edit child. Because answered is set only after the
// edit is found, a pop-up that has no edit yet is tried again on the next tick.
void CALLBACK AnswerPopup(HWND, UINT, UINT_PTR, DWORD) {
    HWND popup = ToolkitPopupWindow(kTextEntryPopup);
    if (g_script == nullptr || popup == nullptr || popup == g_script->answered ||
        g_script->next >= g_script->answers.size()) {
        return;
    }
    HWND edit = GetDlgItem(popup, kTextPopupEditId);
    if (edit == nullptr) {
        return;
    }
    g_script->answered = popup;
    char text[256] = {};
    GetWindowTextA(edit, text, sizeof(text));
    g_script->shown.push_back(text);
    const std::string& answer = g_script->answers[g_script->next++];
    // The Escape answer is a full press. The key-up lParam 0xC0000001 is the standard release
    // form: repeat count 1, with bits 30 and 31 set for "was down" and "being released".
    if (answer == "\x1b") {
        // A whole key press: the dialog's own handling of the key going down
        // leaves the pop-up open, its release closes it.
        PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 1);
        PostMessageA(edit, WM_KEYUP, VK_ESCAPE, 0xC0000001);
    } else {
        // Every other answer, the empty one included, replaces the edit text and is followed by an
        // Enter key-down only.
        SetWindowTextA(edit, answer.c_str());
        PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
    }
}

}  // namespace

// Starts from a zeroed record, so anything not set here (margin, style, pressed and disabled
// faces, predefined values) is zero until a test's tweak changes it. The default of 135 is halfway
// through 0 .. 270, which is why the tests expect the pointer straight up at 90 degrees.
KnobRecord PlainKnobRecord(HWND owner, uint32_t notifyFlags, HBITMAP face) {
    KnobRecord record = {};
    record.owner = owner;
    record.id = kKnobId;
    record.faceWidth = kFaceSize;
    record.faceHeight = kFaceSize;
    record.face = face;
    record.startDegrees = 225;
    record.endDegrees = 315;
    record.faceStyle = kKnobRoundFace;
    record.centreX = kCentre;
    record.centreY = kCentre;
    record.target = OwnerTarget(owner, notifyFlags);
    record.value.minimum = 0.0f;
    record.value.maximum = 270.0f;
    record.value.defaultValue = 135.0f;
    record.value.step = 1.0f;
    record.value.decimals = 1;
    record.pointerLength = 24;
    record.pointerWidth = 4;
    record.pointerPen = kPointerColor;
    record.pointerBrush = kPointerColor;
    return record;
}

// Fills only the value fields; all others stay zero. decimals is converted to the record's
// unsigned field.
ValueRecord Range(float minimum, float maximum, float defaultValue, float step, int decimals,
                  uint32_t flags) {
    ValueRecord value = {};
    value.minimum = minimum;
    value.maximum = maximum;
    value.defaultValue = defaultValue;
    value.step = step;
    value.decimals = static_cast<uint32_t>(decimals);
    value.flags = flags;
    return value;
}

// The window is the face plus the margin on each side, with a negative margin counting as 0; a 64
// face with margin 6 gives 76 x 76. The id travels as the child identifier, and the record's
// address goes as the creation parameter, so the record must stay alive until the call returns.
HWND CreateKnob(const KnobRecord& record, int x, int y) {
    const int margin = record.margin > 0 ? record.margin : 0;
    return CreateWindowExA(0, kRotaryClassName, "", WS_CHILD | WS_VISIBLE, x, y,
                           record.faceWidth + 2 * margin, record.faceHeight + 2 * margin,
                           record.owner, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(record.id)),
                           GetModuleHandleA(nullptr), const_cast<KnobRecord*>(&record));
}

// The bitmap is compatible with the screen, so it has the display's colour format. It is
// deselected from the memory DC before the DC is deleted, so it is returned unselected and owned
// by the caller. The brush is deleted as soon as the fill is done.
HBITMAP SolidBitmap(int width, int height, COLORREF color) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(color);
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, previous);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// Starts as a black square. The ellipse is both filled and outlined in the colour, so the disc has
// no black rim. The bitmap, brush and pen are each deselected before being deleted.
HBITMAP DiscBitmap(int size, COLORREF color) {
    HBITMAP bitmap = SolidBitmap(size, size, RGB(0, 0, 0));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(color);
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ previousBrush = SelectObject(dc, brush);
    HGDIOBJ previousPen = SelectObject(dc, pen);
    Ellipse(dc, 0, 0, size, size);
    SelectObject(dc, previousPen);
    SelectObject(dc, previousBrush);
    SelectObject(dc, previousBitmap);
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteDC(dc);
    return bitmap;
}

void ResetKnobSettings() {
    // The bottom-right pixel of the primary screen.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    // These are written straight into the shared settings record, so every knob reads them. Tests
    // call this both before and after they run.
    ToolkitParams* settings = &ToolkitSettingsRecord()->params;
    settings->rotaryMode = 1;
    settings->rotaryMove = 0;
    settings->rotaryLatency = 0;
    settings->infoFlags = 3;
    settings->vedoverorMode = 0;
    settings->aInputMode = 0;
    settings->mouseCapture = 1;
    settings->setToPosition = 0;
}

// Starts a thread timer (no window, id 0) every 15 ms. It fires only while a message loop on this
// thread dispatches, which is exactly the modal loop of the pop-up. At most one instance may live
// at a time, because a second would replace g_script and g_timer.
TextPopupAnswers::TextPopupAnswers(std::vector<std::string> answers) {
    g_script = new PopupScript;
    g_script->answers = std::move(answers);
    g_timer = SetTimer(nullptr, 0, 15, AnswerPopup);
}

// KillTimer leaves a WM_TIMER that is already queued in place, so the pointer is also cleared, and
// a late tick finds null and returns.
TextPopupAnswers::~TextPopupAnswers() {
    KillTimer(nullptr, g_timer);
    delete g_script;
    g_script = nullptr;
}

// The reference points into the script, so it is valid only while this object lives.
const std::vector<std::string>& TextPopupAnswers::Shown() const {
    return g_script->shown;
}

ValueDialogAnswers::ValueDialogAnswers(std::vector<std::string> answers) {
    g_dialogScript = new DialogScript;
    g_dialogScript->answers = std::move(answers);
    g_dialogTimer = SetTimer(nullptr, 0, 15, AnswerDialog);
}

ValueDialogAnswers::~ValueDialogAnswers() {
    KillTimer(nullptr, g_dialogTimer);
    delete g_dialogScript;
    g_dialogScript = nullptr;
}

const std::vector<float>& ValueDialogAnswers::Shown() const {
    return g_dialogScript->shown;
}

// Compares all six fields. This is what lets EXPECT_EQ compare whole vectors of rows.
bool operator==(const MenuRow& a, const MenuRow& b) {
    return a.column == b.column && a.kind == b.kind && a.id == b.id && a.text == b.text &&
           a.icon == b.icon && a.checked == b.checked;
}

// Prints in the tests' initializer form, with kind as a number, so a failing row reads like the
// expected table.
std::ostream& operator<<(std::ostream& out, const MenuRow& r) {
    return out << "{" << r.column << ", " << r.kind << ", " << r.id << ", \"" << r.text << "\", "
               << r.icon << (r.checked ? ", checked}" : "}");
}

// WithOpenMenu right-clicks the control, then hands over the menu window once it shows. Rows are
// read from the pop-up's record before act runs, so a choice cannot change what is reported.
// PumpQueued then delivers the posted choice or Escape before the rows return. If the menu never
// shows, rows stay empty.
std::vector<MenuRow> OpenContextMenu(HWND control, int x, int y, const MenuAction& act) {
    std::vector<MenuRow> rows;
    WithOpenMenu([&] { MouseInput(control, WM_RBUTTONDOWN, x, y, MK_RBUTTON); },
                 [&](HWND menu) {
                     auto* popup = static_cast<MenuPopup*>(PageRecord(menu));
                     for (uint32_t i = 0; i < popup->count; ++i) {
                         const MenuItemRecord& item = popup->items[i];
                         int icon = -1;
                         // Compares the item's icon handle with the first 22 toolkit icons. The
                         // value stays -1 when the item has no icon or nothing matches, and if two
                         // icons match, the later index wins.
                         for (int index = 0; index < 22 && item.icon != nullptr; ++index) {
                             if (ToolkitIcon(static_cast<uint16_t>(index)) == item.icon) {
                                 icon = index;
                             }
                         }
                         rows.push_back({item.column, item.kind, item.id, item.text, icon,
                                         (item.state & kMenuChecked) != 0});
                     }
                     if (act) {
                         act(menu, popup);
                     } else {
                         PostToMenu(menu, WM_KEYDOWN, 0, 0, VK_ESCAPE);
                     }
                 });
    PumpQueued();
    return rows;
}

// Clicks the first item with the id at the centre of its box; an item at left 10 and width 100 is
// clicked at x 60. If no item has the id, nothing is posted.
MenuAction ChooseMenuItem(int32_t id) {
    return [id](HWND menu, MenuPopup* popup) {
        for (uint32_t i = 0; i < popup->count; ++i) {
            const MenuItemRecord& item = popup->items[i];
            if (item.id == id) {
                PostToMenu(menu, WM_LBUTTONDOWN, item.left + item.width / 2,
                           item.top + item.height / 2, MK_LBUTTON);
                return;
            }
        }
    };
}

namespace {

// State for DestroyUnderPopup: the control still to be destroyed, the last pop-up handled, and how
// many pop-ups showed after the destruction.
HWND g_doomed = nullptr;
HWND g_lastPopup = nullptr;
int g_popupsAfterDestruction = 0;

// At the first visible pop-up it destroys the control, then completes the entry with "1" and
// Enter, so the entry finishes on a window that is gone. g_doomed is cleared, so every later
// pop-up is counted and sent away with a full Escape press.
void CALLBACK DestroyUnderPopup(HWND, UINT, UINT_PTR, DWORD) {
    HWND popup = ToolkitPopupWindow(kTextEntryPopup);
    if (popup == nullptr || !IsWindowVisible(popup) || popup == g_lastPopup) {
        return;
    }
    g_lastPopup = popup;
    HWND edit = GetDlgItem(popup, kTextPopupEditId);
    if (g_doomed != nullptr) {
        DestroyWindow(g_doomed);
        g_doomed = nullptr;
        SetWindowTextA(edit, "1");
        PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
    } else {
        ++g_popupsAfterDestruction;
        PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 1);
        PostMessageA(edit, WM_KEYUP, VK_ESCAPE, 0xC0000001);
    }
}

}  // namespace

// The command is sent, so it returns only once the modal entry ends. The timer therefore ticks
// inside that loop and is killed afterwards.
int PopupsAfterDestroyingUnderTypedEntry(HWND control) {
    g_doomed = control;
    g_lastPopup = nullptr;
    g_popupsAfterDestruction = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 15, DestroyUnderPopup);
    SendControlCommand(control, kCommandTypedEntry);
    KillTimer(nullptr, timer);
    g_doomed = nullptr;
    return g_popupsAfterDestruction;
}

// The menu key is delivered as a key-up. Shift+F10 is delivered as WM_SYSKEYDOWN with Shift held
// in the thread's key state for the lambda's scope. Each round first sets the value to start, so
// choosing the maximum is a real change. Returns how many of the two presses opened a menu.
int MaximumChosenByEachMenuKey(HWND control, float start) {
    const std::function<void()> presses[] = {
        [&] { KeyInput(control, WM_KEYUP, VK_APPS); },
        [&] {
            HeldKey shift(VK_SHIFT);
            KeyInput(control, WM_SYSKEYDOWN, VK_F10);
        },
    };
    int opened = 0;
    for (const auto& press : presses) {
        SendControlCommand(control, kCommandSetValue, start);
        WithOpenMenu(press, [&](HWND menu) {
            ++opened;
            ChooseMenuItem(kCommandSetMaximum)(menu, static_cast<MenuPopup*>(PageRecord(menu)));
        });
        PumpQueued();
    }
    return opened;
}

bool MenuKeyOpensAMenu(HWND control) {
    // Closes the menu with WM_CLOSE rather than a choice. The result is whatever WithOpenMenu
    // reports.
    return WithOpenMenu([&] { KeyInput(control, WM_KEYUP, VK_APPS); },
                        [](HWND menu) { PostToMenu(menu, WM_CLOSE); }, 300);
}

// Settings are reset before any window exists. The face is a disc, as a round face needs.
void KnobTestBase::SetUp() {
    ResetKnobSettings();
    owner = CreateTestOwner();
    face = DiscBitmap(kFaceSize, kFaceColor);
}

// Destroying the owner also destroys its child knobs, before the face bitmap they draw from is
// deleted.
void KnobTestBase::TearDown() {
    DestroyWindow(owner);
    DeleteObject(face);
    ResetKnobSettings();
}
