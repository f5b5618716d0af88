// The main window and the page flow; see main_window.h.
#include "app/main_window.h"

#include <mmsystem.h>

#include "app/main_window_accessibility.h"
#include "app/page_commands.h"
#include "app/page_flow.h"
#include "app/program_state.h"
#include "app/progress_bar.h"
#include "archive/payload_reader.h"
#include "engine/install_run.h"
#include "engine/plugin_registry.h"
#include "engine/shell_folders.h"
#include "engine/uninstall_run.h"
#include "pages/page_frame.h"
#include "pages/page_state.h"
#include "pages/pages.h"
#include "toolkit/draw.h"

// Posted title of the main window and of the warning boxes CreateMainWindow shows when it fails.
const char kMainWindowTitle[] = "Software Installation";

namespace {

// "Morek©w_Main": the sixth byte is the sign © of the ANSI code page.
const char kMainWindowClass[] = "Morek\xA9w_Main";
// The window sits 32 pixels from the screen's top left corner and is 640 by 480; WS_POPUP gives it
// no caption or border to drag or close it by.
constexpr int kMainWindowX = 32;
constexpr int kMainWindowY = 32;
constexpr int kMainWindowWidth = 640;
constexpr int kMainWindowHeight = 480;
constexpr DWORD kMainWindowStyle = WS_POPUP | WS_CLIPCHILDREN;
constexpr int kIconResource = 100;
constexpr int kPageBackgroundResource = 500;
constexpr int kMessageBackgroundResource = 501;
constexpr int kComponentsPictureResource = 502;
constexpr int kWindowBackgroundResource = 1000;
// One timer, which fires 1000 ms after the introduction starts; OnTimer stops it and moves on to
// the welcome page.
constexpr UINT_PTR kIntroductionTimer = 1;
constexpr UINT kIntroductionDelay = 1000;

// Zero while no introduction timer runs; StopIntroduction relies on this to kill a running timer
// only once.
UINT_PTR g_introductionTimer;

HBITMAP LoadPicture(HINSTANCE instance, int resource) {
    return LoadBitmapA(instance, MAKEINTRESOURCEA(resource));
}

// The data file, then the installation folder the runs work in.
int LoadDataFile(SetupState* setup) {
    // The && stops at the first failure, so the installation folder is chosen only once the
    // payload has opened; either failure makes the result 0.
    return OpenPayload(&setup->data) && ChooseSetupFolder(setup);
}

void PublishToPages(const ProgramState* program) {
    PageAssets assets = {};
    assets.pageBackground = program->pageBackground;
    assets.messageBackground = program->messageBackground;
    assets.welcomeTitle = program->setup.data.headerTexts[kTextProductTitle];
    assets.welcomeSubtitle = program->setup.data.headerTexts[kTextSubtitle];
    assets.installFolder = program->setup.installFolder;
    PublishPageAssets(assets);
}

// Runs inside CreateWindowExA, before the message loop, so the command it posts waits in the queue
// until RunMessageLoop starts. The bitmaps are loaded before PublishToPages so the pages receive
// them, and the installed-files array exists before any run is posted.
void OnCreate(HWND window) {
    ProgramState* program = Program();
    program->mainWindow = window;
    program->pageBackground = LoadPicture(program->instance, kPageBackgroundResource);
    program->messageBackground = LoadPicture(program->instance, kMessageBackgroundResource);
    program->componentsPicture = LoadPicture(program->instance, kComponentsPictureResource);
    program->windowBackground = LoadPicture(program->instance, kWindowBackgroundResource);
    PublishToPages(program);
    InitSpecialFolders();
    SetupState* setup = &program->setup;
    ArrayCreate(&setup->installedFiles, sizeof(UninstallRecord));
    // Checked in order: a data file that cannot be opened, an uninstall data file, then a payload
    // whose component groups do not fit; only a payload that passes all three starts with the
    // introduction.
    if (!LoadDataFile(setup)) {
        PostPageCommand(kCommandFatalError);
    } else if (setup->data.uninstallMode) {
        PostPageCommand(kCommandUninstallConfirm);
    } else if (!ComponentGroupsFit(setup->data.entries, setup->data.count)) {
        // The folder page could not show these groups: refuse before any page.
        PostPageCommand(kCommandFatalError);
    } else {
        PostPageCommand(kCommandIntroduction, kCommandIntroduction);
    }
}

// An exit request taken back during the introduction starts it again.
void StartIntroduction(HWND window) {
    // Recording the introduction as the page command means an exit request taken back re-posts it,
    // which plays the sound again and starts a new timer.
    Program()->pageCommand = kCommandIntroduction;
    // SND_ASYNC returns at once, so the timer starts together with the sound; SND_NODEFAULT keeps
    // silent when the file is missing.
    PlaySoundA("intro.wav", nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
    g_introductionTimer = SetTimer(window, kIntroductionTimer, kIntroductionDelay, nullptr);
}

void StopIntroduction(HWND window) {
    if (g_introductionTimer != 0) {
        KillTimer(window, g_introductionTimer);
        g_introductionTimer = 0;
    }
}

// The run reports how it ended; a failure with a text for the user shows it
// before the fatal error.
void Install(HWND window) {
    ProgramState* program = Program();
    program->pageCommand = kCommandInstall;
    const RunProgress progress = MainWindowProgress();
    const InstallOutcome outcome = RunInstall(&program->setup, &progress);
    if (outcome.completed) {
        PostPageCommand(kCommandComplete);
        return;
    }
    // A failure with a message shows two pages: first the fatal error page for the one failed
    // entry with that message, then, through the posted command, the general fatal error page for
    // all entries.
    if (outcome.message != nullptr) {
        ShowFatalErrorPage(program->instance, window, outcome.failedEntry, 1, outcome.message);
    }
    PostPageCommand(kCommandFatalError);
}

void ShowCompleteAndEnd(HWND window) {
    ProgramState* program = Program();
    ShowCompletePage(program->instance, window, program->setup.data.entries,
                     program->setup.data.count);
    // DestroyWindow leads to WM_DESTROY, whose PostQuitMessage ends RunMessageLoop and with it
    // starts WinMain's release steps.
    DestroyWindow(window);
}

void ShowFatalErrorAndEnd(HWND window) {
    ProgramState* program = Program();
    // Hidden first so that only the error page is seen while it runs modally.
    ShowWindow(window, SW_HIDE);
    ShowFatalErrorPage(program->instance, window, program->setup.data.entries,
                       program->setup.data.count, nullptr);
    DestroyWindow(window);
}

void ConfirmUninstall(HWND window) {
    ProgramState* program = Program();
    // The registry is scanned only when CreatePluginRegistryList returned 1 at start.
    if (program->pluginListReady == 1) {
        ScanPluginRegistry();
    }
    // Any answer other than Next, including a page that could not be shown, ends the program
    // without uninstalling.
    if (ShowUninstallConfirmPage(program->instance, window) != kPageForward) {
        DestroyWindow(window);
    } else {
        PostPageCommand(kCommandUninstall);
    }
}

void UninstallAndEnd(HWND window) {
    ProgramState* program = Program();
    const RunProgress progress = MainWindowProgress();
    RunUninstall(&program->setup, &progress);
    ShowUninstallFinishedPage(program->instance, window);
    DestroyWindow(window);
}

void OnCommand(HWND window, int command) {
    const PageFlowStep* step = FindPageFlowStep(command);
    // Wizard pages come from the table first; the switch handles only commands outside it, and
    // kCommandFatalError shares the default, so an unknown command also ends on the fatal error
    // page.
    if (step != nullptr) {
        RunPageFlowStep(window, step);
        return;
    }
    switch (command) {
        case kCommandIntroduction:
            StartIntroduction(window);
            break;
        case kCommandInstall:
            Install(window);
            break;
        case kCommandComplete:
            ShowCompleteAndEnd(window);
            break;
        case kCommandUninstallConfirm:
            ConfirmUninstall(window);
            break;
        case kCommandUninstall:
            UninstallAndEnd(window);
            break;
        case kCommandFatalError:
        default:
            ShowFatalErrorAndEnd(window);
            break;
    }
}

void OnTimer(HWND window) {
    // The timer is stopped before posting, so the welcome command is posted once rather than every
    // second.
    StopIntroduction(window);
    PostPageCommand(kCommandWelcome);
}

// Exit confirmation: leave, or show the page the user was on again. The
// introduction waits for the answer, so that no page opens over this one.
void OnClose(HWND window) {
    // Stopping the timer first keeps the welcome page from being posted while the modal exit page
    // is open. Forward re-posts the remembered command (the introduction starts again), any other
    // answer posts nothing; before any page has set pageCommand, the initial fatal error command
    // is the one re-posted.
    StopIntroduction(window);
    ProgramState* program = Program();
    const INT_PTR result = ShowExitPage(program->instance, window, program->setup.data.entries,
                                        program->setup.data.count);
    if (result == kPageLeave || result == kPageNotShown) {
        DestroyWindow(window);  // an exit page that cannot be shown cannot be answered either
    } else if (result == kPageForward) {
        PostPageCommand(program->pageCommand);
    }
}

void OnPaint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    SetBkMode(dc, TRANSPARENT);
    // PaintProgress draws through its own window DC; BeginPaint and EndPaint still validate the
    // update region so WM_PAINT is not sent again.
    PaintProgress();
    EndPaint(window, &paint);
}

}  // namespace

void PostPageCommand(int command, LPARAM lParam) {
    // Posting rather than sending lets the current handler and its modal page return before the
    // next step runs.
    PostMessageA(Program()->mainWindow, WM_COMMAND, static_cast<WPARAM>(command), lParam);
}

int ComponentGroupsFit(const InstallEntry* entries, uint32_t count) {
    // The folder page opens its rows in table order from group 0; a group out
    // of that order would get no row of its own, and its entries would never
    // be installed.
    int32_t previous = 0;
    // Example: numbers 0, 0, 1, 3 pass; a first entry of 1, a drop such as 2 then 1, or any number
    // above kMaxComponentRows - 1 returns 0. An empty table returns 1.
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t number = entries[i].componentNumber;
        if (number < previous || number > kMaxComponentRows - 1 || (i == 0 && number != 0)) {
            return 0;
        }
        previous = number;
    }
    return 1;
}

LRESULT CALLBACK MainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate(window);
            return 0;
        case WM_COMMAND:
            // LOWORD keeps the low 16 bits, which hold every PageCommand value (the largest is
            // 32000).
            OnCommand(window, LOWORD(wParam));
            return 0;
        case WM_TIMER:
            OnTimer(window);
            return 0;
        case WM_CLOSE:
            OnClose(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_PAINT:
            OnPaint(window);
            return 0;
        case WM_ERASEBKGND:
            // Returning 1 reports the background as erased, so the class's black brush is not
            // painted over the bitmap.
            BlitBitmap(reinterpret_cast<HDC>(wParam), 0, 0, Program()->windowBackground);
            return 1;
        case WM_GETOBJECT:
            // A nonzero answer is the accessible object; zero leaves the request to
            // DefWindowProcA.
            if (LRESULT object = AnswerMainWindowObject(window, wParam, lParam)) {
                return object;
            }
            return DefWindowProcA(window, message, wParam, lParam);
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

HWND CreateMainWindow(HINSTANCE instance, WNDPROC procedure, const char* title) {
    // Stored before CreateWindowExA because WM_CREATE, sent during that call, loads the bitmaps
    // from Program()->instance.
    Program()->instance = instance;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.cbWndExtra = 4;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kIconResource));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kMainWindowClass;
    if (!RegisterClassA(&windowClass)) {
        // Either failure returns null after its warning box, and WinMain then returns 0 without
        // running the loop.
        MessageBoxA(nullptr, "Failed to Record Class...", kMainWindowTitle, MB_ICONWARNING);
        return nullptr;
    }
    HWND window = CreateWindowExA(0, kMainWindowClass, title, kMainWindowStyle, kMainWindowX,
                                  kMainWindowY, kMainWindowWidth, kMainWindowHeight, nullptr,
                                  nullptr, instance, nullptr);
    if (window == nullptr) {
        MessageBoxA(nullptr, "Failed to Create Window...", kMainWindowTitle, MB_ICONWARNING);
        return nullptr;
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return window;
}
