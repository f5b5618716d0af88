// COM self-registration and shared-DLL values; see com_server.h.
#include "engine/com_server.h"

#include <windows.h>
#include <objbase.h>

namespace {

constexpr char kSharedDllsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
// Gives a server's own registry writes time to settle before the next step.
constexpr DWORD kSettleMilliseconds = 50;

using EntryPoint = HRESULT(STDAPICALLTYPE*)();

// Calls the export; its result in *result. 0 when the file does not load or
// lacks the export.
int CallEntryPoint(const char* path, const char* name, HRESULT* result) {
    HMODULE module = LoadLibraryA(path);
    if (module == nullptr) {
        return 0;
    }
    auto entryPoint =
        reinterpret_cast<EntryPoint>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    if (entryPoint == nullptr) {
        FreeLibrary(module);
        return 0;
    }
    *result = entryPoint();
    CoFreeLibrary(module);
    return 1;
}

}  // namespace

int RegisterComServer(const char* path) {
    HRESULT result = E_FAIL;
    if (!CallEntryPoint(path, "DllRegisterServer", &result) || result != S_OK) {
        return 0;
    }
    Sleep(kSettleMilliseconds);
    return 1;
}

int UnregisterComServer(const char* path) {
    HRESULT result = E_FAIL;
    if (!CallEntryPoint(path, "DllUnregisterServer", &result)) {
        return 0;
    }
    Sleep(kSettleMilliseconds);
    return 1;
}

void SetSharedDllCount(const char* path, int remove) {
    HKEY key;
    if (RegOpenKeyA(HKEY_LOCAL_MACHINE, kSharedDllsKey, &key) != ERROR_SUCCESS) {
        return;
    }
    if (remove) {
        RegDeleteValueA(key, path);
    } else {
        const DWORD count = 1;
        RegSetValueExA(key, path, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count),
                       sizeof(count));
    }
    RegCloseKey(key);
}
