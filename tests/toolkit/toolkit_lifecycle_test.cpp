// Toolkit start-up and end in a fresh process: nesting, the shared tables and
// the artwork they load, window classes, failed registrations, and that the
// end frees every GDI object the start-up made.
#include "toolkit/toolkit.h"
#include "toolkit/notify.h"
#include "toolkit/registry.h"
#include "toolkit/system.h"
#include "toolkit/window_classes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

const char kAppName[] = "toolkit_lifecycle_test";
// The failed-start test reads this key back. TearDown removes its top-level key so each test
// starts with no saved settings.
const char kSettingsKey[] = "Morek_Audio\\QM2CTL\\toolkit_lifecycle_test";

HINSTANCE Instance() {
    return GetModuleHandleA(nullptr);
}

// The table order is the order in which the toolkit registers its classes, and the
// failed-registration test relies on it.
const char* const kClassNames[kToolkitClassCount] = {
    kRotaryClassName,   kI2pClassName,    kFreeClassName,  kFreeNoDoubleClickClassName,
    kSlideClassName,    k3DListClassName, kVgridClassName, k2DListClassName,
    kValueTipClassName,
};

bool ClassRegistered(const char* name) {
    WNDCLASSEXA info = {};
    info.cbSize = sizeof(info);
    return GetClassInfoExA(Instance(), name, &info) != 0;
}

// Every GDI object a start-up made and that the end must free.
std::vector<HGDIOBJ> StartUpObjects() {
    // The handles are collected while the toolkit runs and checked again after the end; they stay
    // comparable as values after being freed.
    std::vector<HGDIOBJ> objects;
    for (uint16_t i = 0; i < kColorCount; ++i) {
        objects.push_back(ToolkitBrush(i));
        objects.push_back(ToolkitPen(i));
    }
    for (uint16_t i = 0; i < kFontCount; ++i) {
        objects.push_back(ToolkitFont(i));
    }
    for (uint16_t i = 0; i < kBitmapCount; ++i) {
        objects.push_back(ToolkitBitmap(i));
    }
    objects.push_back(ToolkitDashDotPen());
    objects.push_back(ToolkitCheckerBrush());
    LOGBRUSH checker = {};
    GetObjectA(ToolkitCheckerBrush(), sizeof(checker), &checker);
    // A pattern brush stores its bitmap in lbHatch. That bitmap is a separate object, which the
    // end must also delete.
    objects.push_back(reinterpret_cast<HGDIOBJ>(checker.lbHatch));  // its pattern bitmap
    // The two memory DCs are checked the same way, because GetObjectType also reports DCs.
    objects.push_back(ToolkitMemoryDC(kBlitSource));
    objects.push_back(ToolkitMemoryDC(kBlitWork));
    return objects;
}

void ExpectAllAlive(const std::vector<HGDIOBJ>& objects) {
    for (size_t i = 0; i < objects.size(); ++i) {
        ASSERT_NE(nullptr, objects[i]) << "object " << i;
        // GetObjectType returns 0 for a handle that no longer names a GDI object, and
        // ExpectAllFreed tests for exactly that.
        EXPECT_NE(0u, GetObjectType(objects[i])) << "object " << i;
    }
}

void ExpectAllFreed(const std::vector<HGDIOBJ>& objects) {
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(0u, GetObjectType(objects[i])) << "object " << i << " leaked";
    }
}

// Taken before any test runs: static data is set before dynamic initialisation.
const unsigned kErrorBeforeAnyStart = ToolkitLastError();

class ToolkitLifecycle : public ::testing::Test {
protected:
    void TearDown() override { DeleteKeyTree(HKEY_CURRENT_USER, "Morek_Audio"); }
};

TEST_F(ToolkitLifecycle, AnEndWithoutStartChangesNothing) {
    EXPECT_EQ(kToolkitNotInitialized, kErrorBeforeAnyStart);
    EXPECT_EQ(0, ToolkitRunning());
    // The running count stays at zero, so the start below is a real first start, returning 1 with
    // a count of 1.
    ToolkitEnd();  // unmatched: must not count below zero
    ASSERT_EQ(1, ToolkitInit(Instance(), kAppName, nullptr));
    EXPECT_EQ(1, ToolkitRunning());
    EXPECT_NE(nullptr, ToolkitBrush(0));
    ToolkitEnd();
    EXPECT_EQ(0, ToolkitRunning());
    EXPECT_EQ(nullptr, ToolkitBrush(0));
}

TEST_F(ToolkitLifecycle, NestedStartsOnlyCountAndTheLastEndFreesEverything) {
    ASSERT_EQ(1, ToolkitInit(Instance(), kAppName, nullptr));
    EXPECT_EQ(kToolkitNoError, ToolkitLastError());
    const std::vector<HGDIOBJ> objects = StartUpObjects();
    ExpectAllAlive(objects);
    HWND tip = ToolkitValueTipWindow();
    ASSERT_TRUE(IsWindow(tip));
    EXPECT_FALSE(IsWindowVisible(tip));
    HBITMAP masks[3] = {ToolkitDiscMask(20), ToolkitDiscMask(33), ToolkitDiscMask(128)};
    HBITMAP scratch = ToolkitScratchBitmap();

    // Changing the live settings before a nested start shows that the nested start ignores its own
    // name and params: rotaryMode stays 9.
    ToolkitSettingsRecord()->params.rotaryMode = 9;
    ToolkitParams other = {};
    other.rotaryMode = 5;
    EXPECT_EQ(1, ToolkitInit(Instance(), "another_name", &other));
    EXPECT_EQ(9, ToolkitSettingsRecord()->params.rotaryMode);
    // No table is rebuilt either, so the handles are the same.
    EXPECT_EQ(objects, StartUpObjects());

    // The first of the two ends only lowers the count.
    ToolkitEnd();
    EXPECT_EQ(1, ToolkitRunning());
    ExpectAllAlive(objects);
    EXPECT_TRUE(IsWindow(tip));

    // The last end frees the tables and the on-demand disc masks and scratch bitmap, destroys the
    // tip window and unregisters every class.
    ToolkitEnd();
    EXPECT_EQ(0, ToolkitRunning());
    ExpectAllFreed(objects);
    ExpectAllFreed({masks[0], masks[1], masks[2], scratch});
    EXPECT_FALSE(IsWindow(tip));
    for (const char* name : kClassNames) {
        EXPECT_FALSE(ClassRegistered(name)) << name;
    }
    EXPECT_EQ(nullptr, ToolkitDiscMask(20)) << "nothing is cached while stopped";
}

TEST_F(ToolkitLifecycle, TablesHoldTheColoursFontsAndArtwork) {
    ASSERT_EQ(1, ToolkitInit(Instance(), kAppName, nullptr));
    // The display has true colour, so every colour stays exact.
    const COLORREF colours[kColorCount] = {
        RGB(0, 0, 0),       RGB(204, 40, 20),   RGB(252, 60, 30),   RGB(240, 235, 54),
        RGB(6, 28, 157),    RGB(15, 95, 226),   RGB(140, 147, 228), RGB(3, 107, 122),
        RGB(36, 167, 49),   RGB(64, 64, 64),    RGB(84, 84, 84),    RGB(110, 110, 110),
        RGB(130, 130, 130), RGB(180, 180, 180), RGB(230, 230, 230), RGB(255, 255, 255),
    };
    // Each pen and brush is made from its table colour, so all three read back the same COLORREF.
    for (uint16_t i = 0; i < kColorCount; ++i) {
        EXPECT_EQ(colours[i], ToolkitColor(i)) << i;
        LOGPEN pen = {};
        GetObjectA(ToolkitPen(i), sizeof(pen), &pen);
        EXPECT_EQ(colours[i], pen.lopnColor) << i;
        EXPECT_EQ(static_cast<UINT>(PS_SOLID), pen.lopnStyle);
        LOGBRUSH brush = {};
        GetObjectA(ToolkitBrush(i), sizeof(brush), &brush);
        EXPECT_EQ(colours[i], brush.lbColor) << i;
    }
    LOGPEN dashDot = {};
    GetObjectA(ToolkitDashDotPen(), sizeof(dashDot), &dashDot);
    EXPECT_EQ(static_cast<UINT>(PS_DASHDOT), dashDot.lopnStyle);

    // Heights come in normal and bold pairs until 26 and 38. Both 12 and 13 are 26 high and 800 in
    // weight.
    const LONG heights[kFontCount] = {10, 10, 12, 12, 14, 14, 16, 16,
                                      18, 18, 20, 20, 26, 26, 38, 38};
    const LONG weights[kFontCount] = {400, 700, 400, 700, 400, 700, 400, 700,
                                      400, 700, 400, 700, 800, 800, 400, 800};
    for (uint16_t i = 0; i < kFontCount; ++i) {
        LOGFONTA font = {};
        ASSERT_NE(0, GetObjectA(ToolkitFont(i), sizeof(font), &font)) << i;
        EXPECT_EQ(heights[i], font.lfHeight) << i;
        EXPECT_EQ(weights[i], font.lfWeight) << i;
        EXPECT_STREQ("Arial", font.lfFaceName);
    }
    // Although fonts 12 and 13 have the same height and weight, they are separate objects.
    EXPECT_NE(ToolkitFont(12), ToolkitFont(13)) << "two handles of the same font";
    // Slots past the filled fonts read null, and so does an index far past the table. Colour index
    // 16, one past the 16 colours, reads 0.
    for (uint16_t i = kFontCount; i < kFontSlotCount; ++i) {
        EXPECT_EQ(nullptr, ToolkitFont(i)) << i;
    }
    EXPECT_EQ(nullptr, ToolkitFont(1000)) << "an index past the table reads nothing";
    EXPECT_EQ(0u, ToolkitColor(16));

    // The sizes the controls blit them at.
    const SIZE bitmapSizes[kBitmapCount] = {
        {24, 16},  {24, 16},  {33, 23},  {33, 23},  {16, 16},  {16, 16}, {160, 96},
        {32, 32},  {17, 128}, {15, 20},  {128, 17}, {20, 15},  {80, 80}, {12, 12},
        {300, 50}, {50, 100}, {100, 50}, {50, 50},  {80, 100},
    };
    for (uint16_t i = 0; i < kBitmapCount; ++i) {
        int width = 0, height = 0;
        BitmapSize(ToolkitBitmap(i), &width, &height);
        EXPECT_EQ(bitmapSizes[i].cx, width) << "bitmap " << 1500 + i;
        EXPECT_EQ(bitmapSizes[i].cy, height) << "bitmap " << 1500 + i;
    }
    // GetIconInfo hands back copies of the icon's bitmaps, which the caller must delete.
    for (uint16_t i = 0; i < kIconCount; ++i) {
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(ToolkitIcon(i), &info)) << "icon " << 1600 + i;
        int width = 0, height = 0;
        BitmapSize(info.hbmColor, &width, &height);
        EXPECT_EQ(32, width) << "icon " << 1600 + i;
        EXPECT_EQ(32, height) << "icon " << 1600 + i;
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    ToolkitEnd();
}

TEST_F(ToolkitLifecycle, CheckerBrushAlternatesWhiteAndBlack) {
    ASSERT_EQ(1, ToolkitInit(Instance(), kAppName, nullptr));
    LOGBRUSH checker = {};
    GetObjectA(ToolkitCheckerBrush(), sizeof(checker), &checker);
    HBITMAP pattern = reinterpret_cast<HBITMAP>(checker.lbHatch);
    BITMAP info = {};
    ASSERT_NE(0, GetObjectA(pattern, sizeof(info), &info));
    EXPECT_EQ(8, info.bmWidth);
    EXPECT_EQ(1, info.bmBitsPixel) << "monochrome";
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(memory, pattern);
    // Pixels alternate on x + y: (0, 0) is white, (1, 0) and (0, 1) are black, and (1, 1) is
    // white.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ((x + y) % 2 == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0), GetPixel(memory, x, y))
                << x << "," << y;
        }
    }
    SelectObject(memory, previous);
    DeleteDC(memory);
    ToolkitEnd();
}

TEST_F(ToolkitLifecycle, ClassesAreRegisteredInTheirStyles) {
    ASSERT_EQ(1, ToolkitInit(Instance(), kAppName, nullptr));
    const UINT redraw = CS_HREDRAW | CS_VREDRAW;
    // Only the classes at index 0, 2 and 4 take double clicks, and all of them redraw on
    // horizontal or vertical resize.
    const UINT styles[kToolkitClassCount] = {redraw | CS_DBLCLKS,
                                             redraw,
                                             redraw | CS_DBLCLKS,
                                             redraw,
                                             redraw | CS_DBLCLKS,
                                             redraw,
                                             redraw,
                                             redraw,
                                             redraw};
    for (int i = 0; i < kToolkitClassCount; ++i) {
        const char* name = kClassNames[i];
        const size_t length = std::strlen(name);
        ASSERT_GT(length, 7u);
        // Every class name ends in the same seven-byte suffix, which is checked from the end of
        // the string.
        EXPECT_EQ('\xA9', name[length - 7]) << name;
        EXPECT_STREQ("QMorek", name + length - 6);
        WNDCLASSEXA info = {};
        info.cbSize = sizeof(info);
        ASSERT_TRUE(GetClassInfoExA(Instance(), name, &info)) << name;
        EXPECT_EQ(styles[i], info.style) << name;
        // Each class keeps four extra window bytes for its record slot, with no class bytes,
        // background brush or icon.
        EXPECT_EQ(4, info.cbWndExtra) << name;
        EXPECT_EQ(0, info.cbClsExtra) << name;
        EXPECT_EQ(nullptr, info.hbrBackground) << name;
        EXPECT_EQ(nullptr, info.hIcon) << name;
        EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), info.hCursor) << name;
    }
    EXPECT_STREQ("C_QM2CTL_Rotatif_00\xA9QMorek", kRotaryClassName);
    EXPECT_STREQ("C_QM2CTL_AutoValueView00\xA9QMorek", kValueTipClassName);
    // A control window of a class whose module has not replaced the default
    // procedure still works as a plain window.
    HWND control = CreateWindowExA(0, kSlideClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   Instance(), nullptr);
    EXPECT_NE(nullptr, control);
    DestroyWindow(control);
    ToolkitEnd();
}

LRESULT CALLBACK ForeignProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(w, m, wp, lp);
}

TEST_F(ToolkitLifecycle, FailedRegistrationGivesItsCodeAndTheEndStillReleasesAll) {
    struct Case {
        int taken;  // class name registered elsewhere first
        unsigned code;
    };
    // Each case gives the table index of the class that is taken and the error code the start must
    // report for it.
    for (const Case& c :
         {Case{0, 2u}, Case{1, 3u}, Case{3, 4u}, Case{4, 5u}, Case{7, 8u}, Case{8, 9u}}) {
        SCOPED_TRACE(kClassNames[c.taken]);
        WNDCLASSA foreign = {};
        foreign.lpfnWndProc = ForeignProc;
        foreign.hInstance = Instance();
        foreign.lpszClassName = kClassNames[c.taken];
        // Registering the name first, with another procedure, makes the toolkit's own registration
        // of it fail.
        ASSERT_NE(0, RegisterClassA(&foreign));

        // The failed start returns 0 but still counts as running and makes no tip window. Classes
        // up to the taken one are registered, the taken name included.
        EXPECT_EQ(0, ToolkitInit(Instance(), kAppName, nullptr));
        EXPECT_EQ(c.code, ToolkitLastError());
        EXPECT_EQ(1, ToolkitRunning());
        EXPECT_EQ(nullptr, ToolkitValueTipWindow());
        for (int i = 0; i < kToolkitClassCount; ++i) {
            EXPECT_EQ(i <= c.taken, ClassRegistered(kClassNames[i])) << kClassNames[i];
        }
        // A nested start after a failed one does not claim to be ready.
        EXPECT_EQ(0, ToolkitInit(Instance(), kAppName, nullptr));
        ToolkitEnd();

        const std::vector<HGDIOBJ> objects = StartUpObjects();
        ExpectAllAlive(objects);
        // The key is cleared before the last end, so the read after it shows that this end wrote
        // the settings.
        DeleteKeyTree(HKEY_CURRENT_USER, "Morek_Audio");
        ToolkitEnd();
        EXPECT_EQ(0, ToolkitRunning());
        ExpectAllFreed(objects);
        int rotaryMode = 0;
        EXPECT_EQ(1, ReadBinaryValue(kSettingsKey, "Rot_Mode", &rotaryMode, 4))
            << "settings are written after a failed start too";
        for (int i = 0; i < kToolkitClassCount; ++i) {
            // The end unregisters only the toolkit's own classes and leaves the foreign one. The
            // case then removes the foreign class so the next case starts clean.
            EXPECT_EQ(i == c.taken, ClassRegistered(kClassNames[i]))
                << "only the toolkit's own classes are unregistered: " << kClassNames[i];
        }
        UnregisterClassA(kClassNames[c.taken], Instance());
    }
}

TEST_F(ToolkitLifecycle, DiscMaskCacheHoldsThirtyOneDiameters) {
    ASSERT_EQ(1, ToolkitInit(Instance(), kAppName, nullptr));
    // Diameter 0 has no mask.
    EXPECT_EQ(nullptr, ToolkitDiscMask(0));
    std::vector<HGDIOBJ> masks;
    // Diameters 10 to 40 fill all 31 cache entries.
    for (int diameter = 10; diameter < 10 + 31; ++diameter) {
        HBITMAP mask = ToolkitDiscMask(diameter);
        ASSERT_NE(nullptr, mask) << diameter;
        masks.push_back(mask);
    }
    // Once the cache is full, a new diameter gets null, while each cached diameter keeps returning
    // its first handle.
    EXPECT_EQ(nullptr, ToolkitDiscMask(100)) << "a 32nd diameter";
    EXPECT_EQ(masks[0], ToolkitDiscMask(10)) << "cached ones are still returned";
    EXPECT_EQ(masks[30], ToolkitDiscMask(40));

    // Black disc on white: centre black, corners white.
    HDC memory = CreateCompatibleDC(nullptr);
    // In the 20-pixel mask, the centre at (10, 10) is black and the corners are white.
    HGDIOBJ previous = SelectObject(memory, masks[10]);  // diameter 20
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(memory, 10, 10));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(memory, 0, 0));
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(memory, 19, 19));
    SelectObject(memory, previous);
    DeleteDC(memory);

    // The end frees the 128-wide scratch bitmap along with the masks.
    masks.push_back(ToolkitScratchBitmap());
    int width = 0;
    BitmapSize(static_cast<HBITMAP>(masks.back()), &width, nullptr);
    EXPECT_EQ(128, width);
    ToolkitEnd();
    ExpectAllFreed(masks);
}

// Stores the code and value as floats and returns 77, so the test can see the callback's result
// come back through NotifyOwner.
LRESULT CountingCallback(void* userData, uint16_t code, float value) {
    auto* seen = static_cast<std::vector<float>*>(userData);
    seen->push_back(code);
    seen->push_back(value);
    return 77;
}

TEST_F(ToolkitLifecycle, OwnersAreNotifiedOnlyWhileTheToolkitRuns) {
    std::vector<float> seen;
    const NotifyTarget target = {nullptr, CountingCallback, kNotifyByCallback, &seen};
    // Before any start, NotifyOwner returns 0 without calling the callback.
    EXPECT_EQ(0, NotifyOwner(&target, 5, 1.5f));
    EXPECT_TRUE(seen.empty());
    ASSERT_EQ(1, ToolkitInit(Instance(), kAppName, nullptr));
    EXPECT_EQ(77, NotifyOwner(&target, 5, 1.5f));
    EXPECT_EQ((std::vector<float>{5, 1.5f}), seen);
    ToolkitEnd();
    // After the end, NotifyOwner returns 0 again and seen keeps its two entries.
    EXPECT_EQ(0, NotifyOwner(&target, 6, 2.0f));
    EXPECT_EQ(2u, seen.size());
}

}  // namespace
