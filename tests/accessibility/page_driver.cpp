// The page driver and fixtures; see page_driver.h.
#include "tests/accessibility/page_driver.h"

#include <algorithm>
#include <cstring>

#include "pages/page_state.h"
#include "toolkit/toolkit.h"

#include <gtest/gtest.h>

namespace {

std::vector<PageStep> g_steps;
size_t g_nextStep;
bool g_stepRunning;

BOOL CALLBACK FindPage(HWND window, LPARAM result) {
    char name[16];
    if (IsWindowVisible(window) && GetClassNameA(window, name, sizeof(name)) &&
        std::strcmp(name, "#32770") == 0) {
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
    }
    return TRUE;
}

HWND OpenPage() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindPage, reinterpret_cast<LPARAM>(&found));
    return found;
}

// A step that waits (for the screen reader) dispatches messages, timer ticks
// included: those must not start the next step.
void CALLBACK RunNextStep(HWND, UINT, UINT_PTR, DWORD) {
    HWND page = OpenPage();
    if (g_stepRunning || page == nullptr || g_nextStep >= g_steps.size()) {
        return;
    }
    g_stepRunning = true;
    g_steps[g_nextStep++](page);
    g_stepRunning = false;
}

class PageSession : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_EQ(1, ToolkitInit(GetModuleHandleA(nullptr), "page_access_tests", nullptr));
        PublishTestAssets();
    }
    void TearDown() override { ToolkitEnd(); }
};

const ::testing::Environment* const kSession =
    ::testing::AddGlobalTestEnvironment(new PageSession);

InstallEntry Entry(int32_t component, const char* componentName, const char* description,
                   int32_t installCode) {
    InstallEntry entry = {};
    std::strcpy(entry.name, "file.txt");
    entry.componentNumber = component;
    std::strcpy(entry.componentName, componentName);
    std::strcpy(entry.description, description);
    entry.installCode = installCode;
    return entry;
}

}  // namespace

INT_PTR DrivePage(const std::function<INT_PTR()>& show, std::vector<PageStep> steps) {
    g_steps = std::move(steps);
    g_steps.push_back([](HWND page) { EndDialog(page, kPageLeftOpen); });
    g_nextStep = 0;
    g_stepRunning = false;
    ResetPagePosition();
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, RunNextStep);
    const INT_PTR result = show();
    KillTimer(nullptr, timer);
    return result;
}

PageStep PressKey(WORD key, bool shift) {
    return [key, shift](HWND page) {
        SetForegroundWindow(page);
        INPUT input[4] = {};
        UINT count = 0;
        auto add = [&](WORD code, DWORD flags) {
            input[count].type = INPUT_KEYBOARD;
            input[count].ki.wVk = code;
            input[count].ki.dwFlags = flags;
            ++count;
        };
        if (shift) {
            add(VK_SHIFT, 0);
        }
        add(key, 0);
        add(key, KEYEVENTF_KEYUP);
        if (shift) {
            add(VK_SHIFT, KEYEVENTF_KEYUP);
        }
        SendInput(count, input, sizeof(INPUT));
    };
}

std::vector<PageStep> PressKeys(std::initializer_list<WORD> keys) {
    std::vector<PageStep> steps;
    for (WORD key : keys) {
        steps.push_back(PressKey(key));
    }
    return steps;
}

void PublishTestAssets() {
    PageAssets assets = {};
    assets.welcomeTitle = "Orlanda Brisa Pack";
    assets.welcomeSubtitle = "Version 1.06";
    assets.installFolder = "C:\\Program Files\\Orlanda\\Brisa Pack";
    PublishPageAssets(assets);
}

std::vector<InstallEntry> TestEntries() {
    return {Entry(0, "", "Brisa Reverb", 1), Entry(0, "", "Brisa Reverb", 1),
            Entry(1, "Presets", "", 0), Entry(2, "Documentation", "Brisa Manual", 1)};
}

bool Selected(const InstallEntry& entry) {
    return (entry.flags & kFlagNotSelected) == 0;
}

