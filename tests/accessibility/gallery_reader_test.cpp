// The gallery program as a screen reader meets it, from a process of its
// own: its tree (every control the gallery shows) against the kept dump; a
// control pressed by its default action and a knob turned through its
// accessible value are heard on the notification line; Tab moves the focus
// from control to control.
#include "tests/accessibility/kept_dump.h"
#include "tests/accessibility/screen_reader_client.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kGalleryTitle[] = "Toolkit gallery";

// The gallery, started with a time limit, once its window shows; closed at the end.
class GalleryReader : public ::testing::Test {
protected:
    void SetUp() override {
        std::string commandLine = "\"" + std::string(ORL_GALLERY) + "\" 120";
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        ASSERT_TRUE(CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &process));
        const DWORD start = GetTickCount();
        while ((gallery = FindWindowA(nullptr, kGalleryTitle)) == nullptr ||
               !IsWindowVisible(gallery)) {
            ASSERT_LT(GetTickCount() - start, 30000u) << "the gallery did not show";
            Sleep(50);
        }
    }
    void TearDown() override {
        if (gallery != nullptr) {
            PostMessageA(gallery, WM_CLOSE, 0, 0);
        }
        if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) {
            TerminateProcess(process.hProcess, 1);
        }
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }

    std::string Window() const { return WindowArgument(gallery); }

    PROCESS_INFORMATION process = {};
    HWND gallery = nullptr;
};

TEST_F(GalleryReader, TheGalleryReadsAsItsKeptDump) {
    const ScreenReaderRun run = RunScreenReader("dump " + Window());
    EXPECT_EQ(0, run.exitCode);
    ExpectKeptDump("gallery", run.output);
}

TEST_F(GalleryReader, TabMovesTheFocusAndChangesAreHeardOnTheLine) {
    ScreenReaderProcess listener = {};
    ASSERT_TRUE(StartListening(Window(), &listener));
    // Tab as a control hands it to the gallery.
    for (const char* name : {"Push", "Repeat", "Switch"}) {
        PostMessageA(gallery, WM_KEYDOWN, VK_TAB, 0);
        EXPECT_TRUE(HeardLine(listener, "focus 0 \"" + std::string(name) + "\" = \"\"")) << name;
    }
    EXPECT_EQ(0, RunScreenReader("press " + Window() + " Switch").exitCode);
    EXPECT_TRUE(
        HeardLine(listener, "value 5 \"Last notification\" = \"control 103  value  1.000\""));
    // A knob turned through its accessible value: its owner hears it.
    EXPECT_EQ(0, RunScreenReader("set " + Window() + " Round 75").exitCode);
    EXPECT_TRUE(HeardLine(listener, "value 0 \"Round\" = \"75.0\""));
    EXPECT_TRUE(
        HeardLine(listener, "value 5 \"Last notification\" = \"control 301  value  75.000\""));
    FinishScreenReader(&listener, 0);
}

}  // namespace
