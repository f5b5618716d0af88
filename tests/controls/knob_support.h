// What the knob, slider and adjust panel tests share: a knob made from a
// record with a plain face, the toolkit settings put back between tests,
// answering the text-entry pop-up and the value-entry dialog from a timer
// while they run modally, and reading a control's context menu.
#pragma once

#include "toolkit/controls/knob.h"
#include "toolkit/gdi_tables.h"

#include <gtest/gtest.h>
#include <windows.h>

struct MenuPopup;

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

constexpr uint16_t kKnobId = 7;
constexpr int kFaceSize = 64;
constexpr int kCentre = 32;
constexpr uint16_t kPointerColor = kPaletteYellow;
constexpr COLORREF kFaceColor = RGB(60, 60, 60);

// A round 64 x 64 face of one colour, pointer 24 long and 4 wide in yellow,
// from 225 to 315 degrees over 0 .. 270 (the value is the clockwise angle
// from the start in degrees), default 135 (straight up), step 1.
KnobRecord PlainKnobRecord(HWND owner, uint32_t notifyFlags, HBITMAP face);
// A value record: range, default, step, decimals and flags.
ValueRecord Range(float minimum, float maximum, float defaultValue, float step, int decimals,
                  uint32_t flags = 0);
// Created at the face position (x, y) of the owner, sized for its margin.
HWND CreateKnob(const KnobRecord& record, int x = 20, int y = 20);
// A bitmap of one colour; delete it with DeleteObject.
HBITMAP SolidBitmap(int width, int height, COLORREF color);
// A disc of one colour on black, as a round face must be; delete it with DeleteObject.
HBITMAP DiscBitmap(int size, COLORREF color);

// The settings every test starts from: mode 1, no latency, no knob moves, no
// value tip, normal mouse, panel not inverted, slider drags kept outside
// their window and stepping with the mouse. The real pointer is parked in a
// screen corner, away from the windows the tests make, whose drags would
// otherwise see it.
void ResetKnobSettings();

// Answers each text-entry pop-up that opens, in order: its text is replaced by
// the answer and Enter pressed; the answer "\x1b" presses Escape instead.
// Records the text each pop-up opened with.
class TextPopupAnswers {
public:
    explicit TextPopupAnswers(std::vector<std::string> answers);
    ~TextPopupAnswers();
    const std::vector<std::string>& Shown() const;
};

// Answers each value-entry dialog that opens, in order: its seconds field gets
// the answer and OK is pressed; an empty answer closes the dialog instead.
// Records the seconds each dialog opened with.
class ValueDialogAnswers {
public:
    explicit ValueDialogAnswers(std::vector<std::string> answers);
    ~ValueDialogAnswers();
    const std::vector<float>& Shown() const;
};

// One entry of a showing context menu; its icon as an index of the icon table.
struct MenuRow {
    int32_t column;
    int32_t kind;
    int32_t id;
    std::string text;
    int icon;  // -1 for none
    bool checked;
};
bool operator==(const MenuRow& a, const MenuRow& b);
std::ostream& operator<<(std::ostream& out, const MenuRow& r);

using MenuAction = std::function<void(HWND menu, MenuPopup* popup)>;
// A right click at the control's client point; what its context menu shows,
// read from the showing pop-up; then `act` on it (Escape when none is given).
// Empty when no menu showed.
std::vector<MenuRow> OpenContextMenu(HWND control, int x, int y, const MenuAction& act = {});
// Chooses the item with the id, by a click on its middle.
MenuAction ChooseMenuItem(int32_t id);

// Starts the control's typed entry and destroys the control as soon as the
// text-entry pop-up shows, then answers the pop-up; gives how many pop-ups
// showed after that (each sent away with Escape).
int PopupsAfterDestroyingUnderTypedEntry(HWND control);

// The menu key, then Shift+F10, each pressed on the control at value `start`;
// the context menu each opens chooses the maximum. Gives how many menus opened.
int MaximumChosenByEachMenuKey(HWND control, float start);
// Whether the menu key on the control opens a menu (closed again at once).
bool MenuKeyOpensAMenu(HWND control);

// A test owner and a plain knob face for each test, the knob settings reset
// before and after.
class KnobTestBase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND owner = nullptr;
    HBITMAP face = nullptr;
};
