// The setup pages as a screen reader meets them, from a process of its own:
// every page's accessible tree against its kept dump, the painted buttons and
// check boxes pressed by their default action, and the events that tell the
// reader a page opened or a check box changed.
// ORL_UPDATE_EXPECTED=1 rewrites the kept dumps from what the reader prints.
#include "tests/accessibility/page_driver.h"
#include "tests/accessibility/screen_reader_client.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "pages/pages.h"

namespace {

HINSTANCE Instance() {
    return GetModuleHandleA(nullptr);
}

// Reads the whole file as bytes; if the file cannot be opened the result is empty.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ProcessArgument() {
    return "pid:" + std::to_string(GetCurrentProcessId());
}

// Waits, dispatching, until the listener has printed the line.
bool Heard(const ScreenReaderProcess& listener, const std::string& line) {
    const DWORD start = GetTickCount();
    // The unsigned subtraction keeps the elapsed time right across the tick counter's wraparound;
    // the wait gives up after 10 seconds.
    while (GetTickCount() - start < 10000) {
        // The output is read again on each try and matched with either line ending, which also
        // stops a longer line that only starts with the text from matching.
        if (ReadFile(listener.outputFile).find(line + "\n") != std::string::npos ||
            ReadFile(listener.outputFile).find(line + "\r\n") != std::string::npos) {
            return true;
        }
        MSG message;
        // Messages are dispatched between tries so the page on this thread keeps answering the
        // reader while the test waits.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&message);
        }
        Sleep(10);
    }
    return false;
}

ScreenReaderProcess StartListening() {
    ScreenReaderProcess listener = {};
    // Starting only counts once the listener has printed "listening", so no event that follows is
    // missed.
    EXPECT_TRUE(StartScreenReader("listen " + ProcessArgument() + " 30000", &listener));
    EXPECT_TRUE(Heard(listener, "listening"));
    return listener;
}

struct PageCase {
    const char* name;
    std::function<INT_PTR()> show;
};

// The page lambdas pass pointers into this vector, and SetUp refills it before each test.
std::vector<InstallEntry> g_entries;

// Tests choose pages by index, so the order matters: 0 welcome, 2 licence, 3 folder, 4 exit, 5
// uninstall-confirm, 8 complete.
std::vector<PageCase> EveryPage() {
    return {
        {"welcome", [] { return ShowWelcomePage(Instance(), nullptr, nullptr, 0); }},
        {"components",
         [] { return ShowComponentsPage(Instance(), nullptr, g_entries.data(), 4, nullptr); }},
        {"licence",
         [] {
             return ShowLicencePage(Instance(), nullptr, nullptr, 0,
                                    "Licence text.\r\nSecond line.");
         }},
        {"folder",
         [] {
             return ShowFolderPage(Instance(), nullptr, g_entries.data(), 4,
                                   "C:\\Program Files\\Orlanda\\Brisa Pack");
         }},
        {"exit", [] { return ShowExitPage(Instance(), nullptr, nullptr, 0); }},
        {"uninstall-confirm", [] { return ShowUninstallConfirmPage(Instance(), nullptr); }},
        {"error",
         [] {
             return ShowFatalErrorPage(Instance(), nullptr, nullptr, 0, "Failed to write a file.");
         }},
        {"fatal-error",
         [] { return ShowFatalErrorPage(Instance(), nullptr, nullptr, 0, nullptr); }},
        {"complete", [] { return ShowCompletePage(Instance(), nullptr, nullptr, 0); }},
        {"uninstall-finished", [] { return ShowUninstallFinishedPage(Instance(), nullptr); }},
    };
}

class PageReader : public ::testing::Test {
protected:
    void SetUp() override {
        g_entries = TestEntries();
        g_entries[2].flags = kFlagNotSelected;  // Presets left out on an earlier visit
    }
};

TEST_F(PageReader, EveryPageReadsAsItsKeptDump) {
    for (const PageCase& page : EveryPage()) {
        // An exit code of -1 remains if the step never ran, which fails the check below.
        ScreenReaderRun run = {-1, ""};
        EXPECT_EQ(kPageLeftOpen,
                  DrivePage(page.show, {[&](HWND window) { run = DumpWindow(window); }}));
        EXPECT_EQ(0, run.exitCode) << page.name;
        ExpectKeptDump(page.name, run.output);
    }
}

TEST_F(PageReader, PressingAButtonDoesWhatItsClickDoes) {
    const std::vector<PageCase> pages = EveryPage();
    const struct {
        size_t page;
        const char* button;
        INT_PTR result;
    } presses[] = {
        {0, "Next", 0},   {0, "EXIT", 1},   {2, "Back", 2},
        {4, "Resume", 0}, {5, "Cancel", 1}, {8, "END", 1},
    };
    for (const auto& press : presses) {
        const PageCase& page = pages[press.page];
        int exitCode = -1;
        EXPECT_EQ(press.result, DrivePage(page.show, {[&](HWND window) {
                                              // The reader runs to the end inside the step while
                                              // the page keeps answering; exit code 0 means the
                                              // press was made.
                                              exitCode = RunScreenReader("press " +
                                                                         WindowArgument(window) +
                                                                         " " + press.button)
                                                             .exitCode;
                                          }}))
            << page.name << " " << press.button;
        EXPECT_EQ(0, exitCode) << page.name << " " << press.button;
    }
}

// The reader finds the page as it finds a dialog, unchecks a group and is told
// so; the required group refuses; the page writes the choice back.
TEST_F(PageReader, CheckBoxesArePressedAndTheirChangeIsHeard) {
    // Presets starts checked here so that the reader's press can uncheck it.
    g_entries[2].flags = 0;
    ScreenReaderProcess listener = StartListening();
    int requiredPress = -1;
    int presetsPress = -1;
    bool heardChange = false;
    std::string dump;
    const INT_PTR result =
        DrivePage(EveryPage()[3].show,
                  {[&](HWND) {
                       const std::string page =
                           "\"dialog:This Setup progam will install the following components :\"";
                       requiredPress =
                           RunScreenReader("press " + page + " \"Required Components.\"").exitCode;
                       presetsPress = RunScreenReader("press " + page + " Presets").exitCode;
                   },
                   [&](HWND window) {
                       // This second step runs after both presses: the uncheck is heard as a state
                       // change on part 3, and the dump must show Presets without [checked].
                       heardChange = Heard(listener, "state 3 \"Presets\" = \"\"");
                       dump = DumpWindow(window).output;
                   },
                   PressKey(VK_ESCAPE)});
    FinishScreenReader(&listener, 0);
    EXPECT_EQ(1, result);
    EXPECT_NE(0, requiredPress) << "the required group cannot be unchecked";
    EXPECT_EQ(0, presetsPress);
    EXPECT_TRUE(heardChange);
    EXPECT_NE(std::string::npos, dump.find("  check button \"Presets\" (Check)\n")) << dump;
    EXPECT_TRUE(Selected(g_entries[0]));
    EXPECT_FALSE(Selected(g_entries[2]));
    EXPECT_TRUE(Selected(g_entries[3]));
}

// A page that opens says so: its name, then where the focus is; Tab's focus
// mark is heard as the focus of the part it marks.
TEST_F(PageReader, APageAnnouncesItselfAndTheFocusMark) {
    ScreenReaderProcess listener = StartListening();
    bool heardName = false;
    bool heardFocus = false;
    bool heardMark = false;
    EXPECT_EQ(kPageLeftOpen,
              DrivePage(EveryPage()[0].show,
                        {[&](HWND) {
                             const std::string page =
                                 "\"This Program will install Orlanda Brisa Pack\"";
                             // The opening events are awaited before Tab is pressed, so the mark's
                             // focus on part 6 is heard separately from the page's own focus.
                             heardName = Heard(listener, "name 0 " + page + " = \"\"");
                             heardFocus = Heard(listener, "focus 0 " + page + " = \"\"");
                         },
                         PressKey(VK_TAB),
                         [&](HWND) { heardMark = Heard(listener, "focus 6 \"Next\" = \"\""); }}));
    const ScreenReaderRun heard = FinishScreenReader(&listener, 0);
    EXPECT_TRUE(heardName) << heard.output;
    EXPECT_TRUE(heardFocus) << heard.output;
    EXPECT_TRUE(heardMark) << heard.output;
}

}  // namespace
