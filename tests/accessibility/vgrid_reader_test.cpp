// The Vgrid as a screen reader meets it: the zones in view named by their
// owner (code 5), toggles pressed by their default action, drag zones set
// through their accessible value as typed entry sets them, and the changes
// and the keyboard's zone heard.
#include "tests/accessibility/screen_reader_client.h"
#include "tests/controls/test_owner.h"
#include "toolkit/controls/vgrid.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Ids run from 1 to 6, so each one also indexes the name table in DeskCallback directly; kFar is
// placed far outside the window so that it is counted but never in view.
enum ZoneId { kLabel = 1, kLevel, kGain, kMute, kUnnamed, kFar };

HWND OwnerOf(const VgridContext* context) {
    return GetParent(context->window);
}

// Serves both the Vgrid record and every zone. A text request gets the name kNames[zoneId]; only
// Gain also gets its value, formatted "x%.2f", so 1.0 reads "x1.00". The other values in the dumps
// come from the Vgrid itself. A value change is logged to the owner as "value <id> <value>" with
// %g, so 75.0 logs "value 2 75" and 2.5 logs "value 2.5". It returns 1 in every case.
int DeskCallback(VgridContext* context, int code) {
    if (code == kVgridZoneText) {
        // Only ids 0 to 6 may index this table. kUnnamed gets an empty name, and the expected dump
        // lists it as "zone 5".
        static const char* const kNames[] = {"", "Strip 1", "Level", "Gain", "Mute", "", "Far"};
        VgridZoneText* text = VgridZoneTextOf(context);
        std::snprintf(text->name, sizeof(text->name), "%s", kNames[context->zoneId]);
        if (context->zoneId == kGain) {
            std::snprintf(text->value, sizeof(text->value), "x%.2f", *context->value);
        }
    } else if (code == kVgridValueChanged) {
        char entry[64];
        std::snprintf(entry, sizeof(entry), "value %d %g", static_cast<int>(context->zoneId),
                      *context->value);
        // The entry goes to the owner's log, which the tests read back and empty with
        // TakeCallbackLog.
        LogCallback(OwnerOf(context), entry);
    }
    return 1;
}

// Every zone gets the range 0 to 100, so a typed 500 clamps to 100. The one factor is copied to
// both leftFactor and rightFactor.
void AddZone(HWND vgrid, int32_t id, int32_t kind, RECT place, float value, float leftFactor) {
    VgridZone zone = {};
    zone.id = id;
    zone.kind = kind;
    zone.left = place.left;
    zone.top = place.top;
    zone.right = place.right;
    zone.bottom = place.bottom;
    zone.value = value;
    zone.minimum = 0.0f;
    zone.maximum = 100.0f;
    zone.leftFactor = leftFactor;
    zone.rightFactor = leftFactor;
    zone.callback = DeskCallback;
    VgridAddZone(vgrid, &zone);
}

class VgridReader : public ::testing::Test {
protected:
    // The zones are added in id order after the window exists. The final TakeCallbackLog drops
    // anything logged while setting up, so each test's log starts empty.
    void SetUp() override {
        owner = CreateTestOwner();
        VgridRecord record = {};
        record.owner = owner;
        record.controlId = 51;
        record.callback = DeskCallback;
        record.logicalWidth = 1000;
        record.logicalHeight = 1000;
        // The window is 300 by 200 and its logical area is 1000 by 1000, so at zoom 100 % kFar, at
        // 900 to 950, lies outside the view.
        vgrid = CreateWindowExA(0, kVgridClassName, "Desk", WS_CHILD | WS_VISIBLE, 10, 10, 300, 200,
                                owner, nullptr, ToolkitInstance(), &record);
        AddZone(vgrid, kLabel, kVgridInert, {0, 0, 100, 20}, 0.0f, 0.0f);
        AddZone(vgrid, kLevel, kVgridLinearDrag, {10, 30, 40, 130}, 50.0f, 0.5f);
        AddZone(vgrid, kGain, kVgridMultiplyDrag, {50, 30, 90, 60}, 1.0f, 1.02f);
        AddZone(vgrid, kMute, kVgridToggle, {50, 70, 90, 90}, 1.0f, 0.0f);
        AddZone(vgrid, kUnnamed, kVgridDialogDrag, {10, 140, 40, 190}, 2.5f, 0.1f);
        AddZone(vgrid, kFar, kVgridLinearDrag, {900, 900, 950, 950}, 0.0f, 1.0f);
        TakeCallbackLog(owner);
    }
    // The Vgrid is a WS_CHILD of the owner, so it is destroyed along with the owner.
    void TearDown() override { DestroyWindow(owner); }

    // Puts the window argument between the verb and the rest, for example "set <window> Level 75",
    // and returns only the exit code.
    int Reader(const std::string& verb, const std::string& rest) {
        return RunScreenReader(verb + " " + WindowArgument(vgrid) + " " + rest).exitCode;
    }

    HWND owner = nullptr;
    HWND vgrid = nullptr;
};

TEST_F(VgridReader, TheZonesInViewReadAsTheirOwnerNamesThem) {
    // The header counts all 6 zones, but only the 5 in view are listed, which leaves Far out.
    const ScreenReaderRun run = DumpWindow(vgrid);
    EXPECT_EQ(0, run.exitCode);
    EXPECT_EQ(
        "pane \"Desk\" {6 zones, zoom 100 %}\n"
        "  static text \"Strip 1\" [read-only]\n"
        "  slider \"Level\" = \"50\"\n"
        "  slider \"Gain\" = \"x1.00\"\n"
        "  check button \"Mute\" [checked] (Uncheck)\n"
        "  slider \"zone 5\" = \"2.5\"\n",
        run.output);
    // The owner removes one zone and moves another away: the reader follows.
    VgridRemoveZone(vgrid, 1);
    VgridZone level = {};
    VgridGetZone(vgrid, 1, &level);
    // Both edges move by 600 so the zone keeps its width while it leaves the view. The next dump
    // counts 5 zones but lists only three, since a zone out of view is still counted.
    level.left += 600;
    level.right += 600;
    // The zone is read, changed and written back so that all of its other fields are kept.
    VgridChangeZone(vgrid, 1, &level);
    EXPECT_EQ(
        "pane \"Desk\" {5 zones, zoom 100 %}\n"
        "  slider \"Gain\" = \"x1.00\"\n"
        "  check button \"Mute\" [checked] (Uncheck)\n"
        "  slider \"zone 5\" = \"2.5\"\n",
        DumpWindow(vgrid).output);
}

TEST_F(VgridReader, ValuesAreTypedAsTypedEntrySetsThemAndTogglesPressed) {
    const struct {
        const char* verb;
        const char* rest;
        int exitCode;
        std::vector<std::string> log;
    } cases[] = {
        {"set", "Level 75", 0, {"value 2 75"}},
        {"set", "Level 500", 0, {"value 2 100"}},  // clamped to the zone's range
        {"set", "Level loud", 1, {}},              // no number: nothing taken
        {"set", "Gain 2,5", 0, {"value 3 2.5"}},
        {"set", "\"zone 5\" 4", 0, {"value 5 4"}},
        {"set", "Mute 0", 1, {}},  // a toggle is pressed, not typed
        {"set", "\"Strip 1\" 3", 1, {}},
        {"press", "Mute", 0, {"value 4 0"}},
        {"press", "Level", 1, {}},
    };
    for (const auto& c : cases) {
        // The verb and rest are streamed into both messages so a failure names its case.
        EXPECT_EQ(c.exitCode, Reader(c.verb, c.rest)) << c.verb << " " << c.rest;
        // Runs queued work so the value-change callbacks have logged before the log is taken.
        PumpQueued();
        EXPECT_EQ(c.log, TakeCallbackLog(owner)) << c.verb << " " << c.rest;
    }
}

TEST_F(VgridReader, ChangesAndTheKeyboardsZoneAreHeard) {
    // Focus is given first so that KeyInput reaches the Vgrid and its keyboard zone is announced.
    SetFocus(vgrid);
    ScreenReaderProcess listener = {};
    ASSERT_TRUE(StartListening("pid:" + std::to_string(GetCurrentProcessId()), &listener));
    EXPECT_EQ(0, Reader("press", "Mute"));
    // The number in a heard line follows the zone's place among the zones in view, not its id.
    // Mute is fourth, and it is heard with an empty value once pressed.
    EXPECT_TRUE(HeardLine(listener, "state 4 \"Mute\" = \"\""));
    KeyInput(vgrid, WM_KEYDOWN, VK_RIGHT);
    EXPECT_TRUE(HeardLine(listener, "focus 2 \"Level\" = \"50\""));
    KeyInput(vgrid, WM_KEYDOWN, VK_UP);
    EXPECT_TRUE(HeardLine(listener, "value 2 \"Level\" = \"50.5\""));
    KeyInput(vgrid, WM_KEYDOWN, VK_END);  // scrolled in: the only zone in view
    // Far, whose id is 6, is heard as 1 because it is then the only zone in view.
    EXPECT_TRUE(HeardLine(listener, "focus 1 \"Far\" = \"0\""));
    FinishScreenReader(&listener, 0);
}

}  // namespace
