// The main window and the page flow; see main_window.h.
#include "app/main_window.h"

#include <mmsystem.h>

#include <cstdlib>
#include <cstring>

#include "app/page_commands.h"
#include "app/setup_state.h"
#include "archive/payload_reader.h"
#include "engine/install_run.h"
#include "engine/plugin_registry.h"
#include "engine/progress.h"
#include "engine/shell_folders.h"
#include "engine/uninstall_run.h"
#include "pages/pages.h"
#include "toolkit/draw.h"

const char kMainWindowTitle[] = "Software Installation";

namespace {

// "Morek©w_Main": the sixth byte is the sign © of the ANSI code page.
const char kMainWindowClass[] = "Morek\xA9w_Main";
constexpr int kMainWindowX = 32;
constexpr int kMainWindowY = 32;
constexpr int kMainWindowWidth = 640;
constexpr int kMainWindowHeight = 480;
constexpr int kIconResource = 100;
constexpr UINT_PTR kIntroductionTimer = 1;
constexpr UINT kIntroductionDelay = 1000;
constexpr int kStepBack = 5;  // welcome 100, components 105, licence 110

UINT_PTR g_introductionTimer;

void OnCreate(HWND window) {
    SetupState* setup = Setup();
    setup->mainWindow = window;
    setup->pageBackground = LoadBitmapA(setup->instance, MAKEINTRESOURCEA(500));
    setup->messageBackground = LoadBitmapA(setup->instance, MAKEINTRESOURCEA(501));
    setup->componentsPicture = LoadBitmapA(setup->instance, MAKEINTRESOURCEA(502));
    setup->windowBackground = LoadBitmapA(setup->instance, MAKEINTRESOURCEA(1000));
    InitSpecialFolders();
    ArrayCreate(&setup->installedFiles, sizeof(UninstallRecord));
    if (!OpenPayload()) {
        PostPageCommand(kCommandFatalError);
    } else if (setup->uninstallMode) {
        PostPageCommand(kCommandUninstallConfirm);
    } else if (!ComponentGroupsFit(setup->entries, setup->entryCount)) {
        // The folder page could not show these groups: refuse before any page.
        PostPageCommand(kCommandFatalError);
    } else {
        PostPageCommand(kCommandIntroduction, kCommandIntroduction);
    }
}

void StartIntroduction(HWND window) {
    PlaySoundA("intro.wav", nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
    g_introductionTimer = SetTimer(window, kIntroductionTimer, kIntroductionDelay, nullptr);
}

// Acts on a wizard page's result: forward, back or the close request.
void FollowPage(HWND window, INT_PTR result, int forward, int back) {
    switch (result) {
        case 0:
            PostPageCommand(forward);
            break;
        case 1:
            PostMessageA(window, WM_CLOSE, 0, 0);
            break;
        case 2:
            if (back != 0) {
                PostPageCommand(back);
            }
            break;
        default:
            break;  // a page that could not run: nothing
    }
}

void ShowWelcome(HWND window) {
    SetupState* setup = Setup();
    setup->pageCommand = kCommandWelcome;
    FollowPage(window, ShowWelcomePage(setup->instance, window, setup->entries, setup->entryCount),
               kCommandWelcome + kStepBack, 0);
}

void ShowComponents(HWND window) {
    SetupState* setup = Setup();
    setup->pageCommand = kCommandComponents;
    const INT_PTR result = ShowComponentsPage(setup->instance, window, setup->entries,
                                              setup->entryCount, setup->componentsPicture);
    FollowPage(window, result, kCommandComponents + kStepBack, kCommandComponents - kStepBack);
}

int HasLicenceEntry(const SetupState* setup) {
    return setup->entryCount > 0 &&
           std::memcmp(setup->entries[0].name, kLicenseEntryName, sizeof(kLicenseEntryName)) == 0;
}

void ShowLicence(HWND window) {
    SetupState* setup = Setup();
    setup->pageCommand = kCommandLicence;
    if (!HasLicenceEntry(setup)) {
        PostPageCommand(kCommandFolder);
        return;
    }
    unsigned char* data = ReadEntry(0);
    if (data == nullptr) {
        PostPageCommand(kCommandFatalError);
        return;
    }
    // The text is stored with two closing bytes; zeroing them terminates it
    // (a one-byte entry becomes the empty text).
    const uint32_t size = setup->entries[0].dataSize;
    data[size - 1] = 0;
    if (size >= 2) {
        data[size - 2] = 0;
    }
    const INT_PTR result = ShowLicencePage(setup->instance, window, setup->entries,
                                           setup->entryCount, reinterpret_cast<char*>(data));
    std::free(data);
    FollowPage(window, result, kCommandLicence + 2 * kStepBack, kCommandLicence - 2 * kStepBack);
}

void ShowFolder(HWND window) {
    SetupState* setup = Setup();
    setup->pageCommand = kCommandFolderAgain;
    const INT_PTR result = ShowFolderPage(setup->instance, window, setup->entries,
                                          setup->entryCount, setup->installFolder);
    FollowPage(window, result, kCommandInstall, kCommandFolderAgain - 4 * kStepBack);
}

void Install() {
    Setup()->pageCommand = kCommandInstall;
    RunInstall();
}

void ShowCompleteAndEnd(HWND window) {
    SetupState* setup = Setup();
    ShowCompletePage(setup->instance, window, setup->entries, setup->entryCount);
    DestroyWindow(window);
}

void ShowFatalErrorAndEnd(HWND window) {
    SetupState* setup = Setup();
    ShowWindow(window, SW_HIDE);
    ShowFatalErrorPage(setup->instance, window, setup->entries, setup->entryCount, nullptr);
    DestroyWindow(window);
}

void ConfirmUninstall(HWND window) {
    SetupState* setup = Setup();
    if (setup->pluginListReady == 1) {
        ScanPluginRegistry();
    }
    if (ShowUninstallConfirmPage(setup->instance, window) != 0) {
        DestroyWindow(window);
    } else {
        PostPageCommand(kCommandUninstall);
    }
}

void UninstallAndEnd(HWND window) {
    RunUninstall();
    ShowUninstallFinishedPage(Setup()->instance, window);
    DestroyWindow(window);
}

void OnCommand(HWND window, int command) {
    switch (command) {
        case kCommandIntroduction:
            StartIntroduction(window);
            break;
        case kCommandWelcome:
            ShowWelcome(window);
            break;
        case kCommandComponents:
            ShowComponents(window);
            break;
        case kCommandLicence:
            ShowLicence(window);
            break;
        case kCommandFolder:
        case kCommandFolderAgain:
            ShowFolder(window);
            break;
        case kCommandInstall:
            Install();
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
    KillTimer(window, g_introductionTimer);
    PostPageCommand(kCommandWelcome);
}

// Exit confirmation: leave, or show the page the user was on again.
void OnClose(HWND window) {
    SetupState* setup = Setup();
    const INT_PTR result = ShowExitPage(setup->instance, window, setup->entries, setup->entryCount);
    if (result == 1) {
        DestroyWindow(window);
    } else if (result == 0) {
        PostPageCommand(setup->pageCommand);
    }
}

void OnPaint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    SetBkMode(dc, TRANSPARENT);
    PaintProgress();
    EndPaint(window, &paint);
}

}  // namespace

void PostPageCommand(int command, LPARAM lParam) {
    PostMessageA(Setup()->mainWindow, WM_COMMAND, static_cast<WPARAM>(command), lParam);
}

int ComponentGroupsFit(const InstallEntry* entries, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        if (entries[i].componentNumber < 0 || entries[i].componentNumber > 9) {
            return 0;
        }
    }
    return 1;
}

LRESULT CALLBACK MainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate(window);
            return 0;
        case WM_COMMAND:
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
            BlitBitmap(reinterpret_cast<HDC>(wParam), 0, 0, Setup()->windowBackground);
            return 1;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

HWND CreateMainWindow(HINSTANCE instance, WNDPROC procedure, const char* title) {
    Setup()->instance = instance;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.cbWndExtra = 4;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kIconResource));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kMainWindowClass;
    if (!RegisterClassA(&windowClass)) {
        MessageBoxA(nullptr, "Failed to Record Class...", kMainWindowTitle, MB_ICONWARNING);
        return nullptr;
    }
    HWND window = CreateWindowExA(0, kMainWindowClass, title, WS_POPUP | WS_CLIPCHILDREN,
                                  kMainWindowX, kMainWindowY, kMainWindowWidth, kMainWindowHeight,
                                  nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        MessageBoxA(nullptr, "Failed to Create Window...", kMainWindowTitle, MB_ICONWARNING);
        return nullptr;
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return window;
}
