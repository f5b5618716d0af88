// The process entry of the setup program: keeps a second copy out, prepares
// the toolkit, COM and the plug-in registry list, runs the main window's
// message loop and releases everything in a fixed order.
#include <windows.h>

#include "app/main_window.h"
#include "app/program_state.h"
#include "engine/plugin_registry.h"
#include "toolkit/system.h"
#include "toolkit/toolkit.h"

namespace {

const char kSingleInstanceMutex[] = "Orlanda-Installer-0x23ehjf654s45d654sd-AADDEEFFxMorekC";
const char kUserKey[] = "Morek_Audio";
const char kApplicationName[] = "instalsys";

// The toolkit keeps its settings below this key.
void MakeUserKeyExist() {
    HKEY key;
    if (RegOpenKeyA(HKEY_CURRENT_USER, kUserKey, &key) == ERROR_SUCCESS ||
        RegCreateKeyA(HKEY_CURRENT_USER, kUserKey, &key) == ERROR_SUCCESS) {
        RegCloseKey(key);
    }
}

int RunMessageLoop() {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    HANDLE mutex = CreateMutexA(nullptr, TRUE, kSingleInstanceMutex);
    if (mutex == nullptr) {
        return -1;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        ReleaseMutex(mutex);
        return -1;
    }
    WaitForSingleObject(mutex, INFINITE);
    MakeUserKeyExist();
    CaptureStartDirectory();
    ToolkitInit(instance, kApplicationName, nullptr);
    const HRESULT com = CoInitialize(nullptr);
    Program()->pluginListReady = CreatePluginRegistryList(instance);

    if (CreateMainWindow(instance, MainWindowProcedure, kMainWindowTitle) == nullptr) {
        return 0;
    }
    const int exitCode = RunMessageLoop();

    DestroyPluginRegistryList();
    CoFreeUnusedLibraries();
    if (com == S_OK) {
        CoUninitialize();
    }
    ToolkitEnd();
    ReleaseProgramState();
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    return exitCode;
}
