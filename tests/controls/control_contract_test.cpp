// The contract every control follows, shown on a minimal control built from
// the shared helpers: its record lives from WM_CREATE to WM_DESTROY, owners
// drive it with the numbered commands, and the notifications around a
// gesture depend on the owner's flags. Also checks that the test owner reads
// back what a window painted.
#include "tests/controls/test_owner.h"
#include "toolkit/controls/control_record.h"
#include "toolkit/toolkit.h"

#include <gtest/gtest.h>

namespace {

// Probe builds one on its stack and passes its address at creation. The tests then read every
// field through RecordOf on the window, after that local record has gone out of scope.
struct ProbeRecord {
    HWND owner;
    uint16_t id;
    int32_t enabled;
    int32_t focused;
    NotifyTarget target;
    float value;
    // Counted once per WM_PAINT, so a test can tell whether a command caused a repaint.
    int paints;
};

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Looked up before dispatch; at WM_CREATE it is replaced by what AttachRecord returns for the
    // creation parameter.
    auto* probe = RecordOf<ProbeRecord>(window);
    switch (message) {
        case WM_CREATE:
            probe = AttachRecord<ProbeRecord>(window, lParam);
            if (probe == nullptr) {
                // Returning -1 from WM_CREATE makes CreateWindowExA fail and return null, which
                // the tests catch with ASSERT_NE.
                return -1;
            }
            // Probe zero-fills the record, so this sets the starting state: enabled, and painted
            // with brush 8.
            probe->enabled = 1;
            return 0;
        case WM_DESTROY:
            DetachControlRecord(window);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            // Brush 8 when enabled and 1 when disabled; EnableAndDisableRepaintOnlyOnAChange
            // compares the pixel at (5, 5) with ToolkitColor of the same numbers.
            FillRect(dc, &paint.rcPaint, ToolkitBrush(probe->enabled ? 8 : 1));
            EndPaint(window, &paint);
            ++probe->paints;
            return 0;
        }
        case WM_KEYDOWN:
        case WM_KEYUP:
            // Keys the owner did not take get default processing. KeysGoToTheOwnerAsItAsked shows
            // Tab and Escape presses taken with no flags, and every key down and up taken with
            // kNotifyForwardKeys.
            if (!ForwardKeyToOwner(&probe->target, probe->owner, message, wParam, lParam)) {
                return DefWindowProcA(window, message, wParam, lParam);
            }
            return 0;
        case WM_LBUTTONDOWN:
            // A press is the whole gesture here: the current value goes out, bracketed by begin
            // and end codes only when the owner asked for gestures.
            NotifyAsGesture(&probe->target, probe->id, probe->value);
            return 0;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kCommandEnable:
                case kCommandDisable:
                    // Both commands go through one call; the tests show that enabling an already
                    // enabled probe causes no repaint.
                    SetControlEnabled(window, &probe->enabled, LOWORD(wParam) == kCommandEnable);
                    return 0;
                case kCommandGetValue:
                    // The float is packed into the LRESULT, which GetControlValue reads back.
                    return FloatResult(probe->value);
                case kCommandSetValue:
                    probe->value = FloatFromParam(lParam);
                    return 0;
                default:
                    return 0;
            }
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

HWND CreateProbe(HWND owner, ProbeRecord* record) {
    // Registered once, on the first call, by a static local initialiser; later calls reuse the
    // atom.
    static const ATOM atom = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = ProbeProc;
        windowClass.cbWndExtra = 4;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "ControlContractProbe";
        return RegisterClassA(&windowClass);
    }();
    // EXPECT rather than ASSERT: a failed registration is reported, and creation is still tried,
    // which then gives a null window.
    EXPECT_NE(0, atom);
    // The control id 7 passed as the menu handle matches the record id that Probe sets.
    return CreateWindowExA(0, "ControlContractProbe", "", WS_CHILD | WS_VISIBLE, 10, 10, 40, 30,
                           owner, reinterpret_cast<HMENU>(7), GetModuleHandleA(nullptr), record);
}

class ControlContract : public ::testing::Test {
protected:
    void SetUp() override { owner = CreateTestOwner(); }
    void TearDown() override { DestroyWindow(owner); }
    HWND Probe(uint32_t flags) {
        ProbeRecord record = {};
        record.owner = owner;
        record.id = 7;
        record.target = OwnerTarget(owner, flags);
        record.value = 0.25f;
        return CreateProbe(owner, &record);
    }
    HWND owner = nullptr;
};

TEST_F(ControlContract, TheRecordIsACopyThatLivesWithTheWindow) {
    HWND probe = Probe(0);
    ASSERT_NE(nullptr, probe);
    auto* record = RecordOf<ProbeRecord>(probe);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(owner, record->owner);
    EXPECT_EQ(1, record->enabled);
    EXPECT_EQ(0.25f, GetControlValue(probe));
    SendControlCommand(probe, kCommandSetValue, -3.5f);
    EXPECT_EQ(-3.5f, GetControlValue(probe));
    DestroyWindow(probe);
    EXPECT_FALSE(IsWindow(probe));
}

TEST_F(ControlContract, EnableAndDisableRepaintOnlyOnAChange) {
    HWND probe = Probe(0);
    // UpdateWindow paints at once, so the paint counter and the pixel reflect the current state
    // before the baseline is taken.
    UpdateWindow(probe);
    auto* record = RecordOf<ProbeRecord>(probe);
    EXPECT_EQ(ToolkitColor(8), PixelAt(probe, 5, 5));
    const int paints = record->paints;
    SendControlCommand(probe, kCommandEnable);
    UpdateWindow(probe);
    EXPECT_EQ(paints, record->paints) << "enabling an enabled control repaints nothing";
    SendControlCommand(probe, kCommandDisable);
    UpdateWindow(probe);
    EXPECT_EQ(paints + 1, record->paints);
    EXPECT_EQ(ToolkitColor(1), PixelAt(probe, 5, 5));
    DestroyWindow(probe);
}

TEST_F(ControlContract, AGestureIsNotifiedAsTheOwnerAsked) {
    // Codes 0x8007 and 0x4007 are id 7 with the begin and end marks, each carrying 0, around the
    // value 0.25 set in Probe. kNotifyByCallback changes the route but not the sequence.
    const struct {
        uint32_t flags;
        std::vector<Notification> expected;
    } cases[] = {
        {0, {{7, 0.25f}}},
        {kNotifyGestures, {{0x8007, 0}, {7, 0.25f}, {0x4007, 0}}},
        {kNotifyGestures | kNotifyByCallback, {{0x8007, 0}, {7, 0.25f}, {0x4007, 0}}},
    };
    for (const auto& c : cases) {
        HWND probe = Probe(c.flags);
        Click(probe, 5, 5);
        EXPECT_EQ(c.expected, TakeNotifications(owner)) << "flags 0x" << std::hex << c.flags;
        DestroyWindow(probe);
    }
}

TEST_F(ControlContract, KeysGoToTheOwnerAsItAsked) {
    HWND probe = Probe(0);
    KeyInput(probe, WM_KEYDOWN, VK_TAB);
    KeyInput(probe, WM_KEYDOWN, VK_ESCAPE);
    KeyInput(probe, WM_KEYDOWN, 'A');
    KeyInput(probe, WM_KEYUP, VK_TAB);
    EXPECT_EQ((std::vector<ForwardedKey>{{WM_KEYDOWN, VK_TAB}, {WM_KEYDOWN, VK_ESCAPE}}),
              TakeForwardedKeys(owner));
    DestroyWindow(probe);

    probe = Probe(kNotifyForwardKeys);
    KeyInput(probe, WM_KEYDOWN, 'A');
    KeyInput(probe, WM_KEYUP, 'A');
    EXPECT_EQ((std::vector<ForwardedKey>{{WM_KEYDOWN, 'A'}, {WM_KEYUP, 'A'}}),
              TakeForwardedKeys(owner));
    DestroyWindow(probe);
}

TEST_F(ControlContract, CaptureGoesBackToItsPreviousHolder) {
    HWND probe = Probe(0);
    SetCapture(owner);
    // TakeCapture hands back the window that held the capture, and ReturnCapture restores it.
    HWND previous = TakeCapture(probe);
    EXPECT_EQ(owner, previous);
    EXPECT_EQ(probe, GetCapture());
    ReturnCapture(probe, previous);
    EXPECT_EQ(owner, GetCapture());
    // Releases the owner's capture so that it is not still held going into TearDown.
    ReleaseCapture();
    DestroyWindow(probe);
}

}  // namespace
