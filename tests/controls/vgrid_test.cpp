// The Vgrid on real windows: zoom by Ctrl+clicks, scrolling and panning, the
// drags of each zone kind, toggles, typed and dialog entry, the repaint of one
// zone, printing, the owner's zone operations, the rubber band, and that
// create/destroy cycles leak nothing. The test owner paints and logs every
// callback.
#include "tests/controls/leak_check.h"
#include "tests/controls/test_owner.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/controls/vgrid.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Control id placed in every record; the owner callback echoes it, which is why creation logs
// "created 21".
constexpr uint16_t kVgridId = 21;
// Colour index the owner fills the background with; pixel checks compare against ToolkitColor of
// this index to tell empty surface from zones.
constexpr uint16_t kBackgroundColour = 13;
// Zone colour for the band test. With the default value 10 the zone paints in (15 + 10) & 15 = 9,
// and with value 20 in (15 + 20) & 15 = 3.
constexpr uint16_t kBandTestColour = 15;

// What the owner answers to kVgridCreated. The creation test sets it to 0 to have creation
// refused, and SetUp puts it back to 1 for every test.
int g_createResult = 1;
// Filled by ZoneCallback and checked by the leak test, which expects only a handful of distinct
// handles over a thousand lives.
std::set<HDC> g_zoneDcs;  // every DC a zone was painted on

// Each Vgrid here is created as a child of the test owner, so its parent is the window whose
// callback log and forwarded keys the tests read.
HWND OwnerOf(const VgridContext* context) {
    return GetParent(context->window);
}

// Both numbers are passed as double, so the pattern must use a double conversion such as %g. For
// example, ("value %g %g", 7, 15) gives "value 7 15", and %g keeps six significant digits, so
// 0.01953125 prints as "0.0195312". Output longer than 95 characters is cut off by snprintf.
std::string Format(const char* pattern, double a, double b = 0) {
    char text[96];
    std::snprintf(text, sizeof(text), pattern, a, b);
    return text;
}

// A zone is painted in colour (user data + value) so that a value shows.
void PaintZone(const VgridContext* context) {
    // Both parts are truncated to int before adding, and the mask keeps one of 16 colours. With
    // userData 1 and value 0 the colour is 1, with value 7 it is 8, and with value 42.5 it is (1 +
    // 42) & 15 = 11.
    const int colour =
        (static_cast<int>(context->userData) + static_cast<int>(*context->value)) & 15;
    RECT rect = {context->left, context->top, context->right, context->bottom};
    FillRect(context->dc, &rect, ToolkitBrush(static_cast<uint16_t>(colour)));
}

// The record's callback. It decides creation through g_createResult, paints and logs the
// background and each zone, and answers 1 to every other code.
int OwnerCallback(VgridContext* context, int code) {
    HWND owner = OwnerOf(context);
    switch (code) {
        case kVgridCreated:
            LogCallback(owner, Format("created %g", context->controlId));
            return g_createResult;
        case kVgridBackground: {
            // Fills the rectangle the context gives for the background. The repaint tests expect
            // "background" to be logged before any zone paint.
            RECT client = {context->left, context->top, context->right, context->bottom};
            FillRect(context->dc, &client, ToolkitBrush(kBackgroundColour));
            LogCallback(owner, "background");
            return 1;
        }
        case kVgridPaintZone:
            PaintZone(context);
            LogCallback(owner, Format("paint %g", context->zoneId));
            return 1;
        default:
            return 1;
    }
}

// The callback of every zone built by Zone(). Value changes are logged as "value id value", and no
// paint is logged for them here. A paint request first records its DC, then falls through to
// OwnerCallback like every other code, so zone paints are still logged as "paint id".
int ZoneCallback(VgridContext* context, int code) {
    if (code == kVgridValueChanged) {
        LogCallback(OwnerOf(context), Format("value %g %g", context->zoneId, *context->value));
        return 1;
    }
    if (code == kVgridPaintZone) {
        g_zoneDcs.insert(context->dc);
    }
    return OwnerCallback(context, code);
}

// All other fields stay zeroed. The defaults are a value of 10 in 0..100, a left factor of 0.5 and
// a right factor of 2. In the drag tests the left factor applies to the left button and the right
// factor to the right button, per pixel moved.
VgridZone Zone(int32_t id, int32_t kind, RECT place, float value = 10.0f, float minimum = 0.0f,
               float maximum = 100.0f, float leftFactor = 0.5f, float rightFactor = 2.0f) {
    VgridZone zone = {};
    zone.id = id;
    zone.kind = kind;
    zone.left = place.left;
    zone.top = place.top;
    zone.right = place.right;
    zone.bottom = place.bottom;
    zone.value = value;
    zone.minimum = minimum;
    zone.maximum = maximum;
    zone.leftFactor = leftFactor;
    zone.rightFactor = rightFactor;
    // Colour offset for PaintZone. With the default value 10 a zone paints in (1 + 10) & 15 = 11;
    // tests override this to pick a colour they can look for.
    zone.userData = 1;
    zone.callback = ZoneCallback;
    return zone;
}

// Returns the zone's 1-based position in the list (the owner test expects 1, 2, 3 in turn), or 0
// when the window is not a Vgrid.
uint32_t AddZone(HWND vgrid, const VgridZone& zone) {
    return VgridAddZone(vgrid, &zone);
}

// The index is a list position, not a zone id; tests use VgridFindZone to turn an id into one. If
// the lookup fails, the check is recorded and the zeroed zone gives 0.
float ValueOf(HWND vgrid, uint32_t index) {
    VgridZone zone = {};
    EXPECT_EQ(1, VgridGetZone(vgrid, index, &zone));
    return zone.value;
}

// What the window shows now, without repainting it first.
COLORREF ShownPixel(HWND window, int x, int y) {
    // Reads straight from the window DC, so the focus frames and the inverted band pixels drawn
    // outside WM_PAINT can be seen before any repaint covers them.
    HDC dc = GetDC(window);
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return pixel;
}

// The system's cursor follows the posted input, so that a mouse move the
// system makes up (windows appearing under the cursor) lands at the same point.
void Mouse(HWND window, UINT message, int x, int y, WPARAM keys = 0) {
    // The screen point is only used to move the real cursor; MouseInput still receives client
    // coordinates, which may lie outside the client area (the toggle test releases at x = -40).
    POINT point = {x, y};
    ClientToScreen(window, &point);
    SetCursorPos(point.x, point.y);
    MouseInput(window, message, x, y, keys);
}

// Button 1 is the left button, and any other value means the right one. The button is pressed at
// (x, y), moved to (x, y + dy) and released there, so a negative dy drags upward. The release
// carries no key flags.
void Drag(HWND window, int button, int x, int y, int dy) {
    const UINT down = button == 1 ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
    const UINT up = button == 1 ? WM_LBUTTONUP : WM_RBUTTONUP;
    const WPARAM held = button == 1 ? MK_LBUTTON : MK_RBUTTON;
    Mouse(window, down, x, y, held);
    Mouse(window, WM_MOUSEMOVE, x, y + dy, held);
    Mouse(window, up, x, y + dy);
}

// The value notifications of the callback log, without the paints.
Log ValueLog(HWND owner) {
    // Taking the log drains it completely, paints included. The filter then keeps only entries
    // that begin with "value", because rfind(..., 0) == 0 is a prefix test.
    Log log = TakeCallbackLog(owner);
    log.erase(std::remove_if(log.begin(), log.end(),
                             [](const std::string& entry) { return entry.rfind("value", 0) != 0; }),
              log.end());
    return log;
}

// Each test gets a fresh 560 x 440 owner window. Destroying the owner in TearDown also destroys
// any child Vgrid a failed assertion left behind.
class Vgrid : public ::testing::Test {
protected:
    void SetUp() override {
        owner = CreateTestOwner(40, 40, 560, 440);
        g_createResult = 1;
    }
    void TearDown() override { DestroyWindow(owner); }

    // A Vgrid whose client area is width x height pixels.
    HWND Create(int width, int height, int logicalWidth, int logicalHeight,
                DWORD bars = WS_HSCROLL | WS_VSCROLL) {
        VgridRecord record = {};
        record.owner = owner;
        record.controlId = kVgridId;
        record.callback = OwnerCallback;
        record.logicalWidth = logicalWidth;
        record.logicalHeight = logicalHeight;
        if (bars & WS_VSCROLL) {
            width += GetSystemMetrics(SM_CXVSCROLL);
        }
        if (bars & WS_HSCROLL) {
            height += GetSystemMetrics(SM_CYHSCROLL);
        }
        // The zero-initialised record goes in as the creation parameter; the creation test shows a
        // Vgrid refuses to exist without one.
        HWND vgrid =
            CreateWindowExA(0, kVgridClassName, "", WS_CHILD | WS_VISIBLE | bars, 10, 10, width,
                            height, owner, nullptr, GetModuleHandleA(nullptr), &record);
        if (vgrid != nullptr) {
            // Paints synchronously, then discards "created" and the first paint from the log, so
            // every test starts from an empty log.
            UpdateWindow(vgrid);
            TakeCallbackLog(owner);
        }
        return vgrid;
    }

    // Discards any pending entries, then invalidates the whole window and paints it at once. The
    // result is exactly the callbacks of one full repaint: background first, then zones.
    Log RepaintLog(HWND vgrid) {
        TakeCallbackLog(owner);
        RedrawWindow(vgrid, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return TakeCallbackLog(owner);
    }

    HWND owner = nullptr;
};

TEST_F(Vgrid, CreationAsksTheOwnerAndNeedsARecordAndASurface) {
    VgridRecord record = {};
    record.owner = owner;
    record.controlId = kVgridId;
    record.callback = OwnerCallback;
    record.logicalWidth = 100;
    record.logicalHeight = 50;
    // Each case sets the owner's answer and the logical width, and says whether a record is
    // passed. Owner answer 0 is still asked but refuses creation. Width 0, or no record at all,
    // fails before the owner is asked, so nothing is logged.
    const struct {
        int ownerAnswer;
        int width;
        bool withRecord;
        bool created;
        Log log;
    } cases[] = {
        {1, 100, true, true, {"created 21"}},
        {0, 100, true, false, {"created 21"}},
        {1, 0, true, false, {}},
        {1, 100, false, false, {}},
    };
    for (const auto& c : cases) {
        g_createResult = c.ownerAnswer;
        // The same record is reused across cases, so each case must set the width it needs.
        record.logicalWidth = c.width;
        HWND vgrid = CreateWindowExA(0, kVgridClassName, "", WS_CHILD, 0, 0, 50, 50, owner, nullptr,
                                     GetModuleHandleA(nullptr), c.withRecord ? &record : nullptr);
        EXPECT_EQ(c.created, vgrid != nullptr)
            << "answer " << c.ownerAnswer << " width " << c.width;
        EXPECT_EQ(c.log, TakeCallbackLog(owner));
        // When creation failed, vgrid is null and DestroyWindow just fails.
        DestroyWindow(vgrid);
    }
    // The owner window is not a Vgrid, so adding a zone to it returns 0 even with no zone given.
    EXPECT_EQ(0u, VgridAddZone(owner, nullptr)) << "not a Vgrid";
}

TEST_F(Vgrid, CtrlClicksZoomInStepsOfTenBetween50And200) {
    HWND vgrid = Create(200, 100, 1000, 500);
    ASSERT_NE(nullptr, vgrid);
    // A zone at logical 0..40 keeps the clicks at client (150, 80) on empty surface at every zoom
    // tried. At 200 % it covers client 0..80, so (5, 5) lands on it.
    AddZone(vgrid, Zone(1, kVgridLinearDrag, {0, 0, 40, 40}));
    std::vector<int> zooms;
    // Ctrl+left clicks zoom out from 100 % in steps of 10, giving 90, 80, 70, 60 and 50, and the
    // sixth click stays at 50.
    for (int i = 0; i < 6; ++i) {
        Mouse(vgrid, WM_LBUTTONDOWN, 150, 80, MK_CONTROL | MK_LBUTTON);
        Mouse(vgrid, WM_LBUTTONUP, 150, 80, MK_CONTROL);
        zooms.push_back(VgridZoom(vgrid));
    }
    EXPECT_EQ((std::vector<int>{90, 80, 70, 60, 50, 50}), zooms);
    zooms.clear();
    // Ctrl+right clicks zoom in from 50 %. After click n the zoom is 50 + 10n, so the first reads
    // 60 and the fifteenth (index 14) reaches 200, which the last two clicks keep.
    for (int i = 0; i < 17; ++i) {
        Mouse(vgrid, WM_RBUTTONDOWN, 150, 80, MK_CONTROL | MK_RBUTTON);
        Mouse(vgrid, WM_RBUTTONUP, 150, 80, MK_CONTROL);
        zooms.push_back(VgridZoom(vgrid));
    }
    EXPECT_EQ(60, zooms.front());
    EXPECT_EQ(200, zooms[14]);
    EXPECT_EQ(200, zooms.back());

    // Over a zone a Ctrl+right click does not zoom; without permission nothing does.
    Mouse(vgrid, WM_RBUTTONDOWN, 5, 5, MK_CONTROL | MK_RBUTTON);
    EXPECT_EQ(200, VgridZoom(vgrid));
    // After this call the Ctrl+left click on empty surface leaves the zoom at 200.
    VgridAllow(vgrid, 0, 1);
    Mouse(vgrid, WM_LBUTTONDOWN, 150, 80, MK_CONTROL | MK_LBUTTON);
    EXPECT_EQ(200, VgridZoom(vgrid));
    DestroyWindow(vgrid);
}

// A 1000 x 500 surface with a blue strip along its lower edge, seen at 200 %
// through 300 x 200 pixels: each way of going to the bottom shows the strip in
// the last client row.
TEST_F(Vgrid, At200PercentTheBottomShowsTheLowerEdge) {
    const COLORREF background = ToolkitColor(kBackgroundColour);
    const COLORREF strip = ToolkitColor(5);
    const struct {
        const char* way;
        WPARAM request;
        int repeat;
    } ways[] = {
        {"bottom", SB_BOTTOM, 1},
        {"thumb at the end", MAKEWPARAM(SB_THUMBPOSITION, 500), 1},
        {"pages down", SB_PAGEDOWN, 10},
        {"lines down", SB_LINEDOWN, 300},
    };
    for (const auto& way : ways) {
        // A fresh Vgrid for each way, since each one ends scrolled to the bottom.
        HWND vgrid = Create(300, 200, 1000, 500);
        ASSERT_NE(nullptr, vgrid);
        RECT client;
        GetClientRect(vgrid, &client);
        ASSERT_EQ(200, client.bottom);
        // The strip covers logical rows 490..500, the bottom ten rows of the surface. It paints in
        // (5 + 0) & 15 = 5, matching the expected strip colour.
        VgridZone zone = Zone(1, kVgridInert, {0, 490, 1000, 500}, 0.0f);
        zone.userData = 5;
        VgridAddZone(vgrid, &zone);
        // Ten Ctrl+right clicks on empty surface take the zoom from 100 to 100 + 10 × 10 = 200.
        for (int i = 0; i < 10; ++i) {
            Mouse(vgrid, WM_RBUTTONDOWN, 100, 50, MK_CONTROL | MK_RBUTTON);
        }
        ASSERT_EQ(200, VgridZoom(vgrid));
        // At the top, client row 199 shows logical row 99 at 200 %, far above the strip.
        EXPECT_EQ(background, PixelAt(vgrid, 10, 199)) << "the top of the view";
        // The repeat counts are chosen to reach or pass the end; the thumb position of 500 also
        // lies past it. In every case the result is clamped to the same bottom.
        for (int i = 0; i < way.repeat; ++i) {
            SendMessageA(vgrid, WM_VSCROLL, way.request, 0);
        }
        EXPECT_EQ(strip, PixelAt(vgrid, 10, 199)) << way.way;
        EXPECT_EQ(strip, PixelAt(vgrid, 10, 180)) << way.way << ": 10 logical units are 20 pixels";
        // Client row 178 maps to logical 400 + 178 / 2 = 489, one row above the strip.
        EXPECT_EQ(background, PixelAt(vgrid, 10, 178)) << way.way;
        // At 200 %, 200 client rows show 100 logical rows, so the bottom scroll position is 500 -
        // 100 = 400.
        EXPECT_EQ(400, GetScrollPos(vgrid, SB_VERT)) << way.way << ": logical units";
        SendMessageA(vgrid, WM_VSCROLL, SB_LINEDOWN, 0);
        EXPECT_EQ(strip, PixelAt(vgrid, 10, 199)) << way.way << ": no further";
        DestroyWindow(vgrid);
    }
}

TEST_F(Vgrid, ZoomKeepsTheTopLeftLogicalPointAndScalesTheZones) {
    HWND vgrid = Create(300, 200, 1000, 500);
    ASSERT_NE(nullptr, vgrid);
    // At scroll position (200, 100) and 100 % this zone covers client 0..10 on both axes, so (9,
    // 9) is green and (11, 11) is background.
    VgridZone zone = Zone(1, kVgridInert, {200, 100, 210, 110}, 0.0f);
    zone.userData = 8;
    VgridAddZone(vgrid, &zone);
    SendMessageA(vgrid, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 200), 0);
    SendMessageA(vgrid, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100), 0);
    const COLORREF green = ToolkitColor(8);
    const COLORREF background = ToolkitColor(kBackgroundColour);
    EXPECT_EQ(green, PixelAt(vgrid, 9, 9));
    EXPECT_EQ(background, PixelAt(vgrid, 11, 11));
    // The scroll positions stay the same through the zoom, so the top-left logical point is kept.
    // The zone doubles to client 0..20, so (19, 19) is green and (21, 21) is background.
    VgridSetZoom(vgrid, 200);
    EXPECT_EQ(200, GetScrollPos(vgrid, SB_HORZ));
    EXPECT_EQ(100, GetScrollPos(vgrid, SB_VERT));
    EXPECT_EQ(green, PixelAt(vgrid, 19, 19));
    EXPECT_EQ(background, PixelAt(vgrid, 21, 21));
    float x = 0, y = 0;
    // The client point (20, 40) maps to (200 + 20 / 2, 100 + 40 / 2) = (210, 120).
    VgridClientToLogical(vgrid, 20, 40, &x, &y);
    EXPECT_EQ(210.0f, x);
    EXPECT_EQ(120.0f, y);
    VgridSetZoom(vgrid, 1000);
    EXPECT_EQ(200, VgridZoom(vgrid)) << "kept within 50..200";
    DestroyWindow(vgrid);
}

// Far along a wide surface a zone is still painted exactly where a click
// finds it: the mapping scales both axes by the zoom, whatever the screen's
// physical size says.
TEST_F(Vgrid, ZonesArePaintedWhereClicksFindThem) {
    // Each case gives the zone's left client x and its width once scrolled to the right end, with
    // no bars. At 100 % the view starts at 2700, so the zone sits at 200 and is 10 wide. At 200 %
    // it starts at 2850, giving (2900 - 2850) × 2 = 100 and a width of 20. At 50 % it starts at
    // 2400, giving 250 and a width of 5.
    const struct {
        int zoom;
        int left;  // client x of the zone's left edge at the right end
        int width;
    } cases[] = {{100, 200, 10}, {200, 100, 20}, {50, 250, 5}};
    for (const auto& c : cases) {
        HWND vgrid = Create(300, 100, 3000, 100, 0);
        ASSERT_NE(nullptr, vgrid);
        VgridZone zone = Zone(1, kVgridLinearDrag, {2900, 10, 2910, 60}, 0.0f);
        zone.userData = 8;
        AddZone(vgrid, zone);
        VgridSetZoom(vgrid, c.zoom);
        SendMessageA(vgrid, WM_HSCROLL, SB_BOTTOM, 0);
        const COLORREF green = ToolkitColor(8);
        const COLORREF background = ToolkitColor(kBackgroundColour);
        EXPECT_EQ(background, PixelAt(vgrid, c.left - 1, 20)) << c.zoom << " %";
        EXPECT_EQ(green, PixelAt(vgrid, c.left, 20)) << c.zoom << " %";
        EXPECT_EQ(green, PixelAt(vgrid, c.left + c.width - 1, 20)) << c.zoom << " %";
        EXPECT_EQ(background, PixelAt(vgrid, c.left + c.width, 20)) << c.zoom << " %";
        // Two pixels up with the left button at factor 0.5 gives 0 + 1 = 1 at every zoom. A drag
        // therefore counts client pixels, not logical units.
        Drag(vgrid, 1, c.left + c.width - 1, 25, -2);
        EXPECT_EQ(1.0f, ValueOf(vgrid, 1)) << c.zoom << " %: the last painted column hits";
        DestroyWindow(vgrid);
    }
}

// Printing draws the view as shown into any DC, without the drag's frames,
// and hands the DC back as it came.
TEST_F(Vgrid, PrintingDrawsTheViewIntoTheGivenDc) {
    HWND vgrid = Create(300, 200, 1000, 500, 0);
    ASSERT_NE(nullptr, vgrid);
    // At 200 % the zone covers client 200..300 x 100..200. The button press on it starts a drag,
    // which draws the frames on the window.
    VgridZone zone = Zone(1, kVgridLinearDrag, {100, 50, 150, 100}, 0.0f);
    zone.userData = 8;
    AddZone(vgrid, zone);
    VgridSetZoom(vgrid, 200);
    Mouse(vgrid, WM_LBUTTONDOWN, 250, 150, MK_LBUTTON);  // frames around the zone
    HDC screen = GetDC(vgrid);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP picture = CreateCompatibleBitmap(screen, 300, 200);
    // The previous bitmap is kept so it can be selected back before the picture is deleted.
    HGDIOBJ previous = SelectObject(memory, picture);
    SendMessageA(vgrid, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    EXPECT_EQ(ToolkitColor(8), GetPixel(memory, 200, 100));
    EXPECT_EQ(ToolkitColor(8), GetPixel(memory, 299, 199));
    EXPECT_EQ(ToolkitColor(kBackgroundColour), GetPixel(memory, 199, 100));
    // In the frame test the frames lie 4 to 6 pixels outside the zone edge, so x = 196 would be
    // covered if they were drawn into the print.
    EXPECT_EQ(ToolkitColor(kBackgroundColour), GetPixel(memory, 196, 100)) << "no frame";
    EXPECT_EQ(MM_TEXT, GetMapMode(memory));
    SelectObject(memory, previous);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(vgrid, screen);
    // Ends the drag that was started only to show frames.
    Mouse(vgrid, WM_LBUTTONUP, 250, 150);
    DestroyWindow(vgrid);
}

TEST_F(Vgrid, DraggingTheBackgroundPansWithinTheSurface) {
    HWND vgrid = Create(300, 200, 1000, 500);
    ASSERT_NE(nullptr, vgrid);
    // The press on empty surface takes the capture; panning follows the mouse from there.
    Mouse(vgrid, WM_LBUTTONDOWN, 150, 100, MK_LBUTTON);
    EXPECT_EQ(vgrid, GetCapture());
    Mouse(vgrid, WM_MOUSEMOVE, 120, 80, MK_LBUTTON);
    Mouse(vgrid, WM_MOUSEMOVE, 100, 60, MK_LBUTTON);
    // The mouse moved (-50, -40) from the press, and at 100 % the view scrolls by (+50, +40)
    // logical units the other way.
    EXPECT_EQ(50, GetScrollPos(vgrid, SB_HORZ));
    EXPECT_EQ(40, GetScrollPos(vgrid, SB_VERT));
    // This point is (+100, +99) from the press, which would mean negative positions, so both are
    // clamped to 0.
    Mouse(vgrid, WM_MOUSEMOVE, 250, 199, MK_LBUTTON);
    EXPECT_EQ(0, GetScrollPos(vgrid, SB_HORZ)) << "not before the surface";
    Mouse(vgrid, WM_LBUTTONUP, 250, 199);
    EXPECT_EQ(nullptr, GetCapture());
    Mouse(vgrid, WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(0, GetScrollPos(vgrid, SB_HORZ)) << "the pan ended with the button";

    // After this call a 50-pixel upward drag on empty surface leaves the vertical position at 0.
    VgridAllow(vgrid, 1, 0);
    Drag(vgrid, 1, 150, 100, -50);
    EXPECT_EQ(0, GetScrollPos(vgrid, SB_VERT));
    DestroyWindow(vgrid);
}

// 10 pixels up (or 3 for the multiplying kind) from the zone's centre.
TEST_F(Vgrid, EachKindOfZoneDragsItsOwnWay) {
    // The expected values at factor 0.5 (left) or 2 (right) per pixel. Linear gives 10 + 10 × 0.5
    // = 15, or 10 + 10 × 2 = 30 with the right button, and downward 10 - 5 = 5. From 98 the result
    // is clamped to the maximum of 100. The multiplying kind gives 10 × 2³ = 80. The inert case
    // has surface and client the same size, so its pan changes no value.
    const struct {
        const char* what;
        int32_t kind;
        int button;
        int dy;
        float start;
        float expected;
        Log log;
    } cases[] = {
        {"linear, left factor 0.5", kVgridLinearDrag, 1, -10, 10.0f, 15.0f, {"value 7 15"}},
        {"linear, right factor 2", kVgridLinearDrag, 0, -10, 10.0f, 30.0f, {"value 7 30"}},
        {"linear, downward", kVgridLinearDrag, 1, 10, 10.0f, 5.0f, {"value 7 5"}},
        {"linear, clamped", kVgridLinearDrag, 1, -10, 98.0f, 100.0f, {"value 7 100"}},
        {"dialog kind drags alike", kVgridDialogDrag, 1, -10, 10.0f, 15.0f, {"value 7 15"}},
        {"multiplying, 2^3 with the right factor",
         kVgridMultiplyDrag,
         0,
         -3,
         10.0f,
         80.0f,
         {"value 7 80"}},
        {"toggle: released over it", kVgridToggle, 1, -10, 0.0f, 1.0f, {"value 7 1"}},
        {"inert: the surface pans instead", kVgridInert, 1, -10, 10.0f, 10.0f, {}},
    };
    for (const auto& c : cases) {
        HWND vgrid = Create(300, 200, 300, 200, 0);
        ASSERT_NE(nullptr, vgrid);
        // The zone is centred on (100, 100), where Drag presses, and its 100-pixel height keeps
        // the release point inside it.
        VgridZone zone = Zone(7, c.kind, {50, 50, 150, 150}, c.start);
        VgridAddZone(vgrid, &zone);
        TakeCallbackLog(owner);
        Drag(vgrid, c.button, 100, 100, c.dy);
        EXPECT_EQ(c.log, ValueLog(owner)) << c.what;
        EXPECT_EQ(c.expected, ValueOf(vgrid, 1)) << c.what;
        // Every kind of drag must give up the capture on release.
        EXPECT_NE(vgrid, GetCapture()) << c.what;
        DestroyWindow(vgrid);
    }
}

TEST_F(Vgrid, AToggleChangesOnlyWhenReleasedOverItself) {
    const struct {
        const char* what;
        float start;
        int releaseX;
        float expected;
    } cases[] = {
        {"inside, 0 to 1", 0.0f, 60, 1.0f},
        {"inside, 1 to 0", 1.0f, 60, 0.0f},
        {"inside, other values to 1", 0.5f, 60, 1.0f},
        {"outside every zone", 0.0f, 250, 0.0f},
        {"over another toggle", 0.0f, 130, 0.0f},
        {"outside the window", 0.0f, -40, 0.0f},
    };
    for (const auto& c : cases) {
        HWND vgrid = Create(300, 200, 300, 200, 0);
        ASSERT_NE(nullptr, vgrid);
        AddZone(vgrid, Zone(1, kVgridToggle, {40, 40, 100, 100}, c.start));
        AddZone(vgrid, Zone(2, kVgridToggle, {110, 40, 170, 100}, 0.0f));
        Mouse(vgrid, WM_LBUTTONDOWN, 50, 50, MK_LBUTTON);
        Mouse(vgrid, WM_MOUSEMOVE, c.releaseX, 50, MK_LBUTTON);
        Mouse(vgrid, WM_LBUTTONUP, c.releaseX, 50);
        EXPECT_EQ(c.expected, ValueOf(vgrid, 1)) << c.what;
        EXPECT_EQ(0.0f, ValueOf(vgrid, 2)) << c.what;
        DestroyWindow(vgrid);
    }
}

// The double frame is drawn around the zone while it is dragged and leaves
// nothing behind.
TEST_F(Vgrid, TheFocusFramesShowDuringTheDragOnly) {
    HWND vgrid = Create(300, 200, 300, 200, 0);
    ASSERT_NE(nullptr, vgrid);
    AddZone(vgrid, Zone(1, kVgridLinearDrag, {50, 50, 150, 150}));
    UpdateWindow(vgrid);
    // Counts non-background pixels on rows 44 and 46 above the zone and rows 152 and 154 below it.
    // These are the two lines of the double frame around the 50..150 zone.
    auto changedAlongFrames = [&] {
        int changed = 0;
        for (int x = 44; x <= 156; ++x) {
            for (int y : {44, 46, 152, 154}) {
                changed += ShownPixel(vgrid, x, y) != ToolkitColor(kBackgroundColour);
            }
        }
        return changed;
    };
    EXPECT_EQ(0, changedAlongFrames());
    Mouse(vgrid, WM_LBUTTONDOWN, 100, 100, MK_LBUTTON);
    EXPECT_GT(changedAlongFrames(), 100);
    // Moving 10 pixels up changes the value, and the zone repaints; the frames must still show
    // afterwards.
    Mouse(vgrid, WM_MOUSEMOVE, 100, 90, MK_LBUTTON);  // the zone repaints under the frames
    EXPECT_GT(changedAlongFrames(), 100);
    Mouse(vgrid, WM_LBUTTONUP, 100, 90);
    EXPECT_EQ(0, changedAlongFrames());
    // 10 pixels up at factor 0.5 gives 10 + 5 = 15.
    EXPECT_EQ(15.0f, ValueOf(vgrid, 1));
    DestroyWindow(vgrid);
}

// A Ctrl+left click on a drag zone opens the text entry with "%.5f"; Enter
// sets the parsed text, Escape leaves the value. The dialog zone's entry
// cancelled leaves it too, as does a toggle, which has no entry.
std::string g_shownText;  // what the text entry opened with
const char* g_typedText;  // what it is given; null: Escape

// Answers whichever pop-up is open, from inside its modal loop.
void CALLBACK AnswerPopups(HWND, UINT, UINT_PTR, DWORD) {
    // Runs from a thread timer, which the popup's own modal loop dispatches. It copies the edit
    // control's text, then either types the answer and confirms with IDOK, or closes the entry. A
    // value-entry dialog is always closed, which counts as cancelled.
    if (HWND popup = ToolkitPopupWindow(kTextEntryPopup)) {
        char text[64] = {};
        GetWindowTextA(GetDlgItem(popup, 10), text, sizeof(text));
        g_shownText = text;
        if (g_typedText != nullptr) {
            SetWindowTextA(GetDlgItem(popup, 10), g_typedText);
            PostMessageA(popup, WM_COMMAND, IDOK, 0);
        } else {
            PostMessageA(popup, WM_CLOSE, 0, 0);
        }
    }
    if (HWND dialog = ToolkitPopupWindow(kValueEntryDialog)) {
        PostMessageA(dialog, WM_CLOSE, 0, 0);
    }
}

TEST_F(Vgrid, TypedAndDialogEntries) {
    // Cases: "42,5" is read as 42.5. Typed 250 is clamped to the maximum of 100. Escape or empty
    // text leaves 12.25 with no callback. The dialog kind and the toggle show no text entry, so
    // the shown text stays empty.
    const struct {
        const char* what;
        int32_t kind;
        const char* answer;  // null: Escape
        float expected;
        Log log;
    } cases[] = {
        {"typed, Enter", kVgridLinearDrag, "42,5", 42.5f, {"value 3 42.5"}},
        {"typed, clamped", kVgridMultiplyDrag, "250", 100.0f, {"value 3 100"}},
        {"typed, Escape", kVgridLinearDrag, nullptr, 12.25f, {}},
        {"typed, empty", kVgridLinearDrag, "", 12.25f, {}},
        {"dialog cancelled", kVgridDialogDrag, nullptr, 12.25f, {}},
        {"toggle: no entry", kVgridToggle, nullptr, 12.25f, {}},
    };
    for (const auto& c : cases) {
        HWND vgrid = Create(300, 200, 300, 200, 0);
        ASSERT_NE(nullptr, vgrid);
        AddZone(vgrid, Zone(3, c.kind, {50, 50, 150, 150}, 12.25f));
        TakeCallbackLog(owner);
        g_shownText.clear();
        g_typedText = c.answer;
        // The timer has no window and fires every 20 ms until killed, so it also answers an entry
        // that opens inside the mouse calls below.
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, AnswerPopups);
        Mouse(vgrid, WM_LBUTTONDOWN, 100, 100, MK_CONTROL | MK_LBUTTON);
        Mouse(vgrid, WM_LBUTTONUP, 100, 100, MK_CONTROL);
        KillTimer(nullptr, timer);
        EXPECT_EQ(c.expected, ValueOf(vgrid, 1)) << c.what;
        EXPECT_EQ(c.log, ValueLog(owner)) << c.what;
        const bool typedKind = c.kind == kVgridLinearDrag || c.kind == kVgridMultiplyDrag;
        // The entry opens with "%.5f" of 12.25, which is "12.25000".
        EXPECT_EQ(typedKind ? "12.25000" : "", g_shownText) << c.what;
        EXPECT_EQ(100, VgridZoom(vgrid)) << c.what << ": a click on a zone never zooms";
        DestroyWindow(vgrid);
    }
}

// The keyboard reaches every zone: nothing shows until a key chooses one;
// Left, Right, Home and End go from zone to zone (inert ones skipped, one out
// of view scrolled in), Up, Down and the page keys change a value as a drag
// with the left button does, Space and Enter toggle, Enter opens the typed
// entry; Tab and Escape go to the owner.
TEST_F(Vgrid, TheKeysChooseZonesAndChangeTheirValues) {
    HWND vgrid = Create(300, 200, 1000, 1000);
    ASSERT_NE(nullptr, vgrid);
    // Zone 1 is inert and first in the list. Zone 2 gets 0.5 per pixel. Zone 3 passes 2 as its
    // left factor. Zone 4 is a toggle at 1. Zone 5 lies far outside the first view.
    AddZone(vgrid, Zone(1, kVgridInert, {0, 0, 300, 20}));
    AddZone(vgrid, Zone(2, kVgridLinearDrag, {10, 30, 40, 130}, 50.0f));  // 0.5 per pixel
    AddZone(vgrid, Zone(3, kVgridMultiplyDrag, {50, 30, 90, 60}, 10.0f, 0.0f, 100.0f, 2.0f));
    AddZone(vgrid, Zone(4, kVgridToggle, {50, 70, 90, 90}, 1.0f));
    AddZone(vgrid, Zone(5, kVgridLinearDrag, {900, 900, 950, 950}, 0.0f));
    SetFocus(vgrid);
    // Samples eight pixels just inside zone 2's top-left corner, where the dotted mark of the
    // chosen zone is drawn.
    auto markRow = [&] {
        std::vector<COLORREF> row;
        for (int x = 11; x < 19; ++x) {
            row.push_back(PixelAt(vgrid, x, 31));
        }
        return row;
    };
    const std::vector<COLORREF> unmarked = markRow();
    // Zone 1 is inert, so zone 2 is chosen and its value stays 50.
    KeyInput(vgrid, WM_KEYDOWN, VK_UP);  // the first key only chooses the first zone in view
    EXPECT_NE(unmarked, markRow()) << "the dotted mark shows";
    SetFocus(owner);
    EXPECT_EQ(unmarked, markRow()) << "and goes with the focus";
    SetFocus(vgrid);
    TakeCallbackLog(owner);

    const struct {
        WPARAM key;
        Log log;
    } steps[] = {
        {VK_UP, {"value 2 50.5"}},   {VK_PRIOR, {"value 2 55.5"}}, {VK_DOWN, {"value 2 55"}},
        {VK_RIGHT, {}},              {VK_UP, {"value 3 20"}},      {VK_NEXT, {"value 3 0.0195312"}},
        {VK_RIGHT, {}},              {VK_UP, {}},                  {VK_SPACE, {"value 4 0"}},
        {VK_RETURN, {"value 4 1"}},  {VK_LEFT, {}},                {VK_LEFT, {}},
        {VK_LEFT, {}},               {VK_DOWN, {"value 2 54.5"}},
    };
    for (const auto& step : steps) {
        KeyInput(vgrid, WM_KEYDOWN, step.key);
        EXPECT_EQ(step.log, ValueLog(owner)) << "key " << step.key;
    }
    KeyInput(vgrid, WM_KEYDOWN, VK_END);  // out of view: scrolled in
    float left = 0, top = 0;
    VgridClientToLogical(vgrid, 0, 0, &left, &top);
    // Zone 5 at 900..950 must be inside the view after scrolling, so the view's top-left lies
    // within these bounds.
    EXPECT_TRUE(left >= 650 && left <= 900 && top >= 750 && top <= 900) << left << ", " << top;
    // The new zone 5 starts at 0, and one pixel up gives 0.5. Home then returns to zone 2, the
    // first zone that can be chosen.
    KeyInput(vgrid, WM_KEYDOWN, VK_UP);
    KeyInput(vgrid, WM_KEYDOWN, VK_HOME);
    g_shownText.clear();
    g_typedText = "42";
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, AnswerPopups);
    KeyInput(vgrid, WM_KEYDOWN, VK_RETURN);
    KillTimer(nullptr, timer);
    EXPECT_EQ((Log{"value 5 0.5", "value 2 42"}), ValueLog(owner));
    // Zone 2 was last 54.5, shown as "%.5f" in the entry, and the typed 42 replaces it.
    EXPECT_EQ("54.50000", g_shownText);
    // The Vgrid does not use Tab and Escape; the test owner records them as forwarded keys.
    KeyInput(vgrid, WM_KEYDOWN, VK_TAB);
    KeyInput(vgrid, WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ((std::vector<ForwardedKey>{{WM_KEYDOWN, VK_TAB}, {WM_KEYDOWN, VK_ESCAPE}}),
              TakeForwardedKeys(owner));
    DestroyWindow(vgrid);
}

// Setting a value calls the zone back and repaints that zone alone, on the
// spot: no background, no other zone, no paint message.
TEST_F(Vgrid, SettingOneValueRepaintsJustThatZone) {
    HWND vgrid = Create(300, 200, 600, 200, 0);
    ASSERT_NE(nullptr, vgrid);
    // Zones 1..3 sit at x 10..60, 70..120 and 130..180, so their list indices equal their ids.
    // Value 0 paints them in colour 1.
    for (int i = 0; i < 3; ++i) {
        AddZone(vgrid, Zone(i + 1, kVgridLinearDrag, {10 + 60 * i, 10, 60 + 60 * i, 60}, 0.0f));
    }
    AddZone(vgrid, Zone(4, kVgridLinearDrag, {400, 10, 450, 60}, 0.0f));  // out of view
    UpdateWindow(vgrid);
    TakeCallbackLog(owner);
    EXPECT_EQ(ToolkitColor(1), ShownPixel(vgrid, 100, 30));
    // Zone 2 at value 7 paints in (1 + 7) & 15 = 8. Its value callback comes before the paint, and
    // no background entry appears.
    EXPECT_EQ(1, VgridSetZoneValue(vgrid, 2, 7.0f));
    EXPECT_EQ((Log{"value 2 7", "paint 2"}), TakeCallbackLog(owner));
    EXPECT_EQ(ToolkitColor(8), ShownPixel(vgrid, 100, 30)) << "painted at once";
    EXPECT_EQ(ToolkitColor(1), ShownPixel(vgrid, 40, 30));
    // The zone was drawn directly rather than invalidated, so no update region is left.
    EXPECT_FALSE(GetUpdateRect(vgrid, nullptr, FALSE)) << "nothing left to paint";

    // Zone 4 at x 400..450 lies past the 300-pixel view. The value is clamped to 100 and logged,
    // with no paint.
    EXPECT_EQ(1, VgridSetZoneValue(vgrid, 4, 500.0f));
    EXPECT_EQ((Log{"value 4 100"}), TakeCallbackLog(owner)) << "clamped, and not in view";
    // Only four zones exist, so index 5 is refused with 0.
    EXPECT_EQ(0, VgridSetZoneValue(vgrid, 5, 1.0f));
    DestroyWindow(vgrid);
}

// Ten thousand zones listed out of place order and one covering everything:
// a paint calls exactly the zones in view, in list order, and a click finds
// the first zone of the list under it, also after the list changed.
TEST_F(Vgrid, ManyZonesPaintAndHitAsTheListSays) {
    HWND vgrid = Create(300, 200, 1000, 1000);
    ASSERT_NE(nullptr, vgrid);
    std::vector<int32_t> ids;
    for (int k = 0; k < 10000; ++k) {
        // 7919 shares no factor with 10000, so k × 7919 mod 10000 visits every id from 0 to 9999
        // exactly once.
        ids.push_back((k * 7919) % 10000);  // every id once, scattered
    }
    for (size_t k = 0; k < ids.size(); ++k) {
        // The inert zone covering the whole surface goes in the middle of the list, at position
        // 5001.
        if (k == 5000) {
            AddZone(vgrid, Zone(-1, kVgridInert, {0, 0, 1000, 1000}));
        }
        // The id gives the column (id % 100) and the row (id / 100) of an 8 x 8 square on a
        // 10-unit grid. For example, 4060 is at column 60, row 40, covering 600..608 x 400..408.
        const int32_t i = ids[k] % 100;
        const int32_t j = ids[k] / 100;
        AddZone(vgrid, Zone(ids[k], kVgridLinearDrag, {10 * i, 10 * j, 10 * i + 8, 10 * j + 8}));
    }
    // A later zone over zone 4060 (column 60, row 40) loses the click to it.
    AddZone(vgrid, Zone(20000, kVgridLinearDrag, {595, 395, 615, 415}));
    ASSERT_EQ(10002u, VgridZoneCount(vgrid));
    // The view starts at logical (505, 305); at 100 % the client point (x, y) maps to (505 + x,
    // 305 + y).
    SendMessageA(vgrid, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 505), 0);
    SendMessageA(vgrid, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 305), 0);

    // In view: logical 505..806 x 305..506, columns 50..80 and rows 30..50.
    auto expectedLog = [&] {
        // Rebuilt from the current list on each call, so it follows later moves and removals. It
        // keeps list order and includes the two zones that always cross the view, -1 and 20000.
        Log log = {"background"};
        for (uint32_t index = 1; index <= VgridZoneCount(vgrid); ++index) {
            VgridZone zone = {};
            VgridGetZone(vgrid, index, &zone);
            if (zone.id == -1 || zone.id == 20000 ||
                (zone.left / 10 >= 50 && zone.left / 10 <= 80 && zone.top / 10 >= 30 &&
                 zone.top / 10 <= 50)) {
                log.push_back(Format("paint %g", zone.id));
            }
        }
        return log;
    };
    EXPECT_EQ(expectedLog(), RepaintLog(vgrid));

    // The client point (97, 97) is logical (602, 402), inside both zone 4060 and zone 20000. Two
    // pixels up at factor 0.5 gives 10 + 1 = 11 to zone 4060 only.
    Drag(vgrid, 1, 602 - 505, 402 - 305, -2);
    EXPECT_EQ(11.0f, ValueOf(vgrid, VgridFindZone(vgrid, 4060)));
    EXPECT_EQ(10.0f, ValueOf(vgrid, VgridFindZone(vgrid, 20000)));

    // Zone 4060 moves out of view and zone 0 into it; zone 3050 goes.
    VgridZone moved = {};
    VgridGetZone(vgrid, VgridFindZone(vgrid, 4060), &moved);
    // Zone 4060 goes to the top-left corner, out of view. Zone 0 then moves to (700, 450), which
    // is in view, and zone 3050, at column 50, row 30, is removed.
    moved.left = 0, moved.top = 0, moved.right = 8, moved.bottom = 8;
    EXPECT_EQ(1, VgridChangeZone(vgrid, VgridFindZone(vgrid, 4060), &moved));
    VgridGetZone(vgrid, VgridFindZone(vgrid, 0), &moved);
    moved.left = 700, moved.top = 450, moved.right = 708, moved.bottom = 458;
    EXPECT_EQ(1, VgridChangeZone(vgrid, VgridFindZone(vgrid, 0), &moved));
    EXPECT_EQ(1, VgridRemoveZone(vgrid, VgridFindZone(vgrid, 3050)));
    EXPECT_EQ(0u, VgridFindZone(vgrid, 3050));
    EXPECT_EQ(10001u, VgridZoneCount(vgrid));
    EXPECT_EQ(expectedLog(), RepaintLog(vgrid));

    TakeCallbackLog(owner);
    // Zone 4060 is gone from (602, 402), so the same drag now reaches zone 20000.
    Drag(vgrid, 1, 602 - 505, 402 - 305, -2);
    EXPECT_EQ((Log{"value 20000 11"}), ValueLog(owner));
    // Logical (704, 454) is inside zone 0's new place.
    Drag(vgrid, 1, 704 - 505, 454 - 305, -2);
    EXPECT_EQ(11.0f, ValueOf(vgrid, VgridFindZone(vgrid, 0)));
    DestroyWindow(vgrid);
}

TEST_F(Vgrid, TheOwnerAddsRemovesAndChangesZones) {
    HWND vgrid = Create(300, 200, 300, 200, 0);
    ASSERT_NE(nullptr, vgrid);
    EXPECT_EQ(1u, AddZone(vgrid, Zone(10, kVgridLinearDrag, {10, 10, 50, 50})));
    EXPECT_EQ(2u, AddZone(vgrid, Zone(20, kVgridLinearDrag, {60, 10, 100, 50})));
    EXPECT_EQ(3u, AddZone(vgrid, Zone(30, kVgridLinearDrag, {110, 10, 150, 50})));
    EXPECT_EQ((Log{"background", "paint 10", "paint 20", "paint 30"}), RepaintLog(vgrid));

    // Indices are 1-based, so 0 is refused, and with three zones 4 is past the end.
    EXPECT_EQ(0, VgridRemoveZone(vgrid, 0));
    EXPECT_EQ(0, VgridRemoveZone(vgrid, 4));
    EXPECT_EQ(1, VgridRemoveZone(vgrid, 2));
    EXPECT_EQ(2u, VgridFindZone(vgrid, 30)) << "later zones move down";
    // Zone 20 was at x 60..100. Removing it leaves background there.
    EXPECT_EQ(ToolkitColor(kBackgroundColour), PixelAt(vgrid, 80, 30)) << "its place repainted";
    TakeCallbackLog(owner);
    Drag(vgrid, 1, 80, 30, -10);
    EXPECT_EQ(Log{}, ValueLog(owner)) << "nothing left to drag there";

    VgridZone zone = Zone(31, kVgridToggle, {200, 100, 250, 150}, 0.0f);
    zone.userData = 8;
    // Replaces the zone at index 2, formerly zone 30 at x 110..150, with toggle 31 at 200..250 x
    // 100..150. Its value 0 paints in colour 8. Only two zones remain, so index 3 is refused.
    EXPECT_EQ(1, VgridChangeZone(vgrid, 2, &zone));
    EXPECT_EQ(0, VgridChangeZone(vgrid, 3, &zone));
    EXPECT_EQ(ToolkitColor(kBackgroundColour), PixelAt(vgrid, 130, 30));
    EXPECT_EQ(ToolkitColor(8), PixelAt(vgrid, 225, 125));
    Click(vgrid, 225, 125);
    EXPECT_EQ(1.0f, ValueOf(vgrid, 2));

    // A zone removed while it is dragged ends the drag.
    Mouse(vgrid, WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    EXPECT_EQ(vgrid, GetCapture());
    EXPECT_EQ(1, VgridRemoveZone(vgrid, 1));
    EXPECT_NE(vgrid, GetCapture());
    TakeCallbackLog(owner);
    // These would continue the ended drag; nothing may reach the toggle, which now sits at index
    // 1.
    Mouse(vgrid, WM_MOUSEMOVE, 30, 10, MK_LBUTTON);
    Mouse(vgrid, WM_LBUTTONUP, 30, 10);
    EXPECT_EQ(Log{}, ValueLog(owner));
    EXPECT_EQ(1.0f, ValueOf(vgrid, 1)) << "the other zone, now first, untouched";

    VgridRemoveAllZones(vgrid);
    EXPECT_EQ(0u, VgridZoneCount(vgrid));
    EXPECT_EQ((Log{"background"}), RepaintLog(vgrid));
    DestroyWindow(vgrid);
}

struct BandTest {
    // The band callbacks get this back as their data. owner receives the log entry, and shapes
    // counts the shape calls.
    HWND owner;
    int shapes;
};

// Logs the key flags, the start corner and the band rectangle, with all coordinates as passed to
// the callback.
void LogBandEnd(WPARAM keys, POINT corner, const RECT* band, void* data) {
    char text[96];
    std::snprintf(text, sizeof(text), "band end keys %u from %ld,%ld to %ld,%ld,%ld,%ld",
                  static_cast<unsigned>(keys), corner.x, corner.y, band->left, band->top,
                  band->right, band->bottom);
    LogCallback(static_cast<BandTest*>(data)->owner, text);
}

// Draws the band as an ellipse. The test expects two calls for one band, one to draw it and one to
// erase it.
void EllipseBand(HDC dc, const RECT* band, void* data) {
    ++static_cast<BandTest*>(data)->shapes;
    Ellipse(dc, band->left, band->top, band->right, band->bottom);
}

// The band follows the mouse in inverted pixels, survives a zone repainted
// under it, leaves nothing behind and reports in logical units; clicks
// meanwhile start no drag.
TEST_F(Vgrid, TheRubberBandFollowsTheMouseAndReportsItsEnd) {
    HWND vgrid = Create(300, 200, 600, 400, 0);
    ASSERT_NE(nullptr, vgrid);
    // At 50 % the zone covers client 100..150 x 50..100.
    VgridZone zone = Zone(1, kVgridLinearDrag, {200, 100, 300, 200});  // client 100..150 x 50..100
    zone.userData = kBandTestColour;
    AddZone(vgrid, zone);
    VgridSetZoom(vgrid, 50);
    UpdateWindow(vgrid);
    TakeCallbackLog(owner);
    const COLORREF background = ToolkitColor(kBackgroundColour);
    // Counts the pixels in [left, right) x [top, bottom) that differ from the expected colour.
    auto changedIn = [&](int left, int top, int right, int bottom, COLORREF expected) {
        int changed = 0;
        for (int x = left; x < right; ++x) {
            for (int y = top; y < bottom; ++y) {
                changed += ShownPixel(vgrid, x, y) != expected;
            }
        }
        return changed;
    };
    BandTest test = {owner, 0};

    // The band starts at client (20, 20), which is logical (40, 40) at 50 %.
    ASSERT_EQ(1, VgridStartBand(vgrid, 20, 20, nullptr, LogBandEnd, &test));
    EXPECT_EQ(0, VgridStartBand(vgrid, 20, 20, nullptr, LogBandEnd, &test)) << "one at a time";
    Mouse(vgrid, WM_LBUTTONDOWN, 125, 75, MK_LBUTTON);  // on the zone, but the band has the mouse
    Mouse(vgrid, WM_MOUSEMOVE, 50, 30, MK_LBUTTON);
    // The band now runs from (20, 20) to (50, 30); its lower edge lies on row 30.
    EXPECT_GT(changedIn(30, 28, 45, 32, background), 0) << "the first band's lower edge";
    Mouse(vgrid, WM_MOUSEMOVE, 120, 80, MK_LBUTTON);
    // The old edge on row 30 is gone. The area inside the new band, from (20, 20) to (120, 80), is
    // left untouched.
    EXPECT_EQ(0, changedIn(30, 28, 45, 32, background)) << "the first band erased";
    EXPECT_EQ(0, changedIn(30, 30, 90, 70, background)) << "inside";
    EXPECT_GT(changedIn(19, 40, 22, 41, background), 0) << "left edge";
    // The right edge at x 120 crosses the zone, which paints in (15 + 10) & 15 = 9.
    EXPECT_GT(changedIn(118, 60, 122, 61, ToolkitColor((kBandTestColour + 10) & 15)), 0)
        << "right edge, over the zone";
    VgridSetZoneValue(vgrid, 1, 20.0f);
    const COLORREF zoneColour = ToolkitColor((kBandTestColour + 20) & 15);
    // The lower edge on row 80 crosses the zone, which was repainted in colour 3; the band must
    // still be drawn over it.
    EXPECT_GT(changedIn(110, 78, 111, 82, zoneColour), 0)
        << "the band kept over the repainted zone";
    // MK_SHIFT is 4 in the reported keys. The band from client (20, 20) to (120, 80) is reported
    // at 50 % as logical (40, 40) to (240, 160).
    Mouse(vgrid, WM_LBUTTONUP, 120, 80, MK_SHIFT);
    EXPECT_EQ(0, changedIn(15, 15, 25, 90, background));
    EXPECT_EQ(0, changedIn(105, 60, 149, 99, zoneColour)) << "no trace over the zone";
    EXPECT_EQ((Log{"value 1 20", "paint 1", "band end keys 4 from 40,40 to 40,40,240,160"}),
              TakeCallbackLog(owner));
    EXPECT_EQ(20.0f, ValueOf(vgrid, 1)) << "no drag began under the band";
    EXPECT_NE(vgrid, GetCapture());

    // With a shape callback, moving the mouse to (60, 60) draws one ellipse. A right-button
    // release ends the band, reporting logical (20, 20) to (120, 120) with no key flags.
    ASSERT_EQ(1, VgridStartBand(vgrid, 10, 10, EllipseBand, LogBandEnd, &test));
    Mouse(vgrid, WM_MOUSEMOVE, 60, 60);
    Mouse(vgrid, WM_RBUTTONUP, 60, 60);
    EXPECT_EQ(2, test.shapes) << "drawn, then erased";
    EXPECT_EQ((Log{"band end keys 0 from 20,20 to 20,20,120,120"}), TakeCallbackLog(owner));
    DestroyWindow(vgrid);
}

TEST_F(Vgrid, ScrollRequestsMoveByTheirSteps) {
    HWND vgrid = Create(300, 200, 1000, 500);
    ASSERT_NE(nullptr, vgrid);
    const struct {
        WPARAM request;
        int expected;
    } steps[] = {
        {SB_LINEDOWN, 4},    {SB_LINEDOWN, 8}, {SB_PAGEDOWN, 208},
        {SB_LINEUP, 204},    {SB_PAGEUP, 4},   {SB_PAGEUP, 0},
        {SB_BOTTOM, 300},    {SB_TOP, 0},      {MAKEWPARAM(SB_THUMBTRACK, 123), 123},
        {SB_ENDSCROLL, 123},
    };
    for (const auto& step : steps) {
        SendMessageA(vgrid, WM_VSCROLL, step.request, 0);
        EXPECT_EQ(step.expected, GetScrollPos(vgrid, SB_VERT))
            << "request " << LOWORD(step.request);
        float x = 0, y = 0;
        VgridClientToLogical(vgrid, 0, 0, &x, &y);
        // At 100 % the client origin maps to a logical y equal to the scroll position.
        EXPECT_EQ(static_cast<float>(step.expected), y);
    }
    DestroyWindow(vgrid);
}

// Creates, fills, paints, drags, sets values and draws a band a thousand
// times: no GDI object, heap block or page stays behind, and every DC taken to
// paint a zone went back to the system's cache (a DC kept would make the next
// one a new handle).
TEST_F(Vgrid, AThousandLivesLeakNothing) {
    g_zoneDcs.clear();
    // Runs the lambda a thousand times and reports the GDI count before and after, with the growth
    // of the heap and of private memory.
    const LeakFigures figures = MeasureLeaks("Vgrid create and destroy", 1000, [&] {
        HWND vgrid = Create(200, 100, 1000, 500, 0);
        for (int i = 0; i < 50; ++i) {
            // Fifty zones 20 units apart. The value set to 30 is index 2 (id 1, at x 20..35), and
            // the drag at x 25 presses on that same zone.
            AddZone(vgrid, Zone(i, kVgridLinearDrag, {20 * i, 10, 20 * i + 15, 40}));
        }
        UpdateWindow(vgrid);
        VgridSetZoneValue(vgrid, 2, 30.0f);
        MouseInput(vgrid, WM_LBUTTONDOWN, 25, 20, MK_LBUTTON);
        MouseInput(vgrid, WM_MOUSEMOVE, 25, 16, MK_LBUTTON);
        MouseInput(vgrid, WM_LBUTTONUP, 25, 16);
        // A band with no callbacks, started at (10, 50) and ended by the left-button release.
        VgridStartBand(vgrid, 10, 50, nullptr, nullptr, nullptr);
        MouseInput(vgrid, WM_MOUSEMOVE, 60, 80);
        MouseInput(vgrid, WM_LBUTTONUP, 60, 80);
        DestroyWindow(vgrid);
        TakeCallbackLog(owner);
    });
    EXPECT_EQ(figures.gdiBefore, figures.gdiAfter);
    EXPECT_LT(figures.heapGrowth, 4096);
    EXPECT_LT(figures.privateGrowth, 64 * 1024);
    // Zones were painted at least once, so DCs were recorded, yet at most four distinct handles
    // appeared over a thousand lives.
    EXPECT_FALSE(g_zoneDcs.empty());
    EXPECT_LE(g_zoneDcs.size(), 4u);
}

}  // namespace
