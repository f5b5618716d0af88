// The page flow in its corners, as the main window's procedure runs it: a
// close request during the introduction, pages that cannot be opened, and
// component tables the folder page cannot show. Real pages, real timers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/main_window.h"
#include "app/page_commands.h"
#include "app/program_state.h"
#include "pages/page_state.h"
#include "toolkit/toolkit.h"

namespace {

constexpr char kTestWindowClass[] = "orl_page_flow_test";
// Client positions inside the message pages' buttons (first = rightmost).
constexpr POINT kFirstMessageButton = {348, 338};
constexpr POINT kSecondMessageButton = {248, 338};

BOOL CALLBACK CollectPage(HWND window, LPARAM pages) {
    char name[16];
    if (IsWindowVisible(window) && GetClassNameA(window, name, sizeof(name)) &&
        std::strcmp(name, "#32770") == 0) {
        reinterpret_cast<std::vector<HWND>*>(pages)->push_back(window);
    }
    return TRUE;
}

std::vector<HWND> OpenPages() {
    std::vector<HWND> pages;
    EnumThreadWindows(GetCurrentThreadId(), CollectPage, reinterpret_cast<LPARAM>(&pages));
    return pages;
}

void Click(HWND page, POINT at) {
    const LPARAM position = MAKELPARAM(at.x, at.y);
    SendMessageA(page, WM_LBUTTONDOWN, MK_LBUTTON, position);
    SendMessageA(page, WM_LBUTTONUP, 0, position);
}

// The main window's procedure, without the start-up its creation would do
// (no data file here).
LRESULT CALLBACK TestMainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        return 0;
    }
    return MainWindowProcedure(window, message, wParam, lParam);
}

// The page command the flow posted last, taken from the queue.
int PostedPageCommand(HWND window) {
    MSG message;
    int command = 0;
    while (PeekMessageA(&message, window, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
        command = LOWORD(message.wParam);
    }
    return command;
}

class PageFlow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ToolkitInit(GetModuleHandleA(nullptr), "page_flow_tests", nullptr);
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = TestMainProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kTestWindowClass;
        RegisterClassA(&windowClass);
    }
    static void TearDownTestSuite() { ToolkitEnd(); }

    void SetUp() override {
        ResetPagePosition();
        window_ = CreateWindowExA(0, kTestWindowClass, "", WS_POPUP, 32, 32, 640, 480, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
        ProgramState* program = Program();
        program->instance = GetModuleHandleA(nullptr);
        program->mainWindow = window_;
        program->pageCommand = kCommandFatalError;  // as at start-up
    }
    void TearDown() override {
        if (IsWindow(window_)) {
            DestroyWindow(window_);
        }
        Program()->mainWindow = nullptr;
        MSG message;  // the quit message the main window posts when it goes
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    HWND window_ = nullptr;
};

// A close request during the introduction, answered with Resume after a
// while: what the user saw until the page after it.
struct IntroductionSession {
    enum Step { kWaitingForExitPage, kExitPageOpen, kResumed, kLeaving };
    DWORD answerAfter;  // milliseconds the exit page stays open before Resume
    DWORD started;
    DWORD exitPageOpened;
    Step step;
    size_t mostPagesAtOnce;
    int pageCommandAfterResume;  // while the page that followed Resume was open
    int mainWindowShownAfterResume;
    int timedOut;
};

IntroductionSession* g_session;

constexpr DWORD kSessionLimit = 12000;

// Answers the exit page with Resume, notes the page that follows and leaves
// it, then leaves through the exit page that asks again.
void CALLBACK WatchIntroduction(HWND, UINT, UINT_PTR, DWORD now) {
    IntroductionSession* s = g_session;
    if (now - s->started > kSessionLimit && !s->timedOut) {
        s->timedOut = 1;
        PostQuitMessage(0);  // ends every page still open
        return;
    }
    const std::vector<HWND> pages = OpenPages();
    s->mostPagesAtOnce = std::max(s->mostPagesAtOnce, pages.size());
    if (pages.empty()) {
        return;
    }
    switch (s->step) {
        case IntroductionSession::kWaitingForExitPage:
            s->exitPageOpened = now;
            s->step = IntroductionSession::kExitPageOpen;
            break;
        case IntroductionSession::kExitPageOpen:
            if (now - s->exitPageOpened >= s->answerAfter) {
                Click(pages.back(), kSecondMessageButton);  // Resume
                s->step = IntroductionSession::kResumed;
            }
            break;
        case IntroductionSession::kResumed:
            s->pageCommandAfterResume = Program()->pageCommand;
            s->mainWindowShownAfterResume = IsWindowVisible(Program()->mainWindow) ? 1 : 0;
            EndDialog(pages.back(), 1);
            s->step = IntroductionSession::kLeaving;
            break;
        case IntroductionSession::kLeaving:
            Click(pages.back(), kFirstMessageButton);  // EXIT, or END
            break;
    }
}

TEST_F(PageFlow, ACloseRequestDuringTheIntroductionWaitsForItsAnswer) {
    // Answered after the introduction's second is over, and before it is.
    for (const DWORD answerAfter : {1600u, 300u}) {
        ShowWindow(window_, SW_SHOWNA);
        IntroductionSession session = {};
        session.answerAfter = answerAfter;
        session.started = GetTickCount();
        g_session = &session;
        MainWindowProcedure(window_, WM_COMMAND, kCommandIntroduction, kCommandIntroduction);
        PostMessageA(window_, WM_CLOSE, 0, 0);
        const UINT_PTR watch = SetTimer(nullptr, 0, 50, WatchIntroduction);
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            DispatchMessageA(&message);
        }
        KillTimer(nullptr, watch);
        EXPECT_EQ(0, session.timedOut) << answerAfter;
        EXPECT_EQ(1u, session.mostPagesAtOnce) << "no page opens over the exit page";
        EXPECT_EQ(kCommandWelcome, session.pageCommandAfterResume)
            << "Resume goes on with the introduction, answered after " << answerAfter;
        EXPECT_EQ(1, session.mainWindowShownAfterResume) << answerAfter;
        TearDown();
        SetUp();
    }
}

// Makes every dialog fail at creation, as a page that cannot be created.
LRESULT CALLBACK RefuseDialogs(int code, WPARAM wParam, LPARAM lParam) {
    char name[16];
    if (code == HCBT_CREATEWND &&
        GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof(name)) &&
        std::strcmp(name, "#32770") == 0) {
        return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(PageFlow, APageThatCannotOpenEndsTheProgramThroughTheFatalError) {
    HHOOK hook = SetWindowsHookExA(WH_CBT, RefuseDialogs, nullptr, GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    for (const int command : {kCommandWelcome, kCommandComponents, kCommandFolder}) {
        MainWindowProcedure(window_, WM_COMMAND, command, 0);
        EXPECT_EQ(kCommandFatalError, PostedPageCommand(window_)) << command;
    }
    // The exit page and the fatal-error page end the program.
    MainWindowProcedure(window_, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window_)) << "the exit page";
    window_ = CreateWindowExA(0, kTestWindowClass, "", WS_POPUP, 32, 32, 640, 480, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
    Program()->mainWindow = window_;
    MainWindowProcedure(window_, WM_COMMAND, kCommandFatalError, 0);
    EXPECT_FALSE(IsWindow(window_)) << "the fatal-error page";
    UnhookWindowsHookEx(hook);
}

InstallEntry Group(int32_t number) {
    InstallEntry entry = {};
    entry.componentNumber = number;
    return entry;
}

// The folder page maps rows to groups in table order, starting at group 0.
TEST(ComponentGroups, FitTheFolderPageOnlyInOrderFromGroupZero) {
    const struct {
        std::vector<int32_t> groups;
        int fit;
    } cases[] = {
        {{0, 0, 1, 2}, 1}, {{0, 3, 7, 7}, 1}, {{0, 9}, 1},  {{1, 0}, 0},   {{0, 2, 1}, 0},
        {{1, 2}, 0},       {{0, 10}, 0},      {{-1, 0}, 0}, {{0, 1, 1, 0}, 0},
    };
    for (const auto& c : cases) {
        std::vector<InstallEntry> entries;
        for (const int32_t number : c.groups) {
            entries.push_back(Group(number));
        }
        EXPECT_EQ(c.fit,
                  ComponentGroupsFit(entries.data(), static_cast<uint32_t>(entries.size())))
            << ::testing::PrintToString(c.groups);
    }
}

}  // namespace
