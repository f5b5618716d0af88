// Writes one shortcut through CreateShortcut, for checks from outside Wine:
//   shortcut_probe TARGET FOLDER NAME
#include <objbase.h>

#include <cstdio>

#include "engine/shortcuts.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    CoInitialize(nullptr);
    const HRESULT result = CreateShortcut(argv[1], argv[2], argv[3]);
    CoUninitialize();
    std::printf("CreateShortcut: 0x%08lx\n", static_cast<unsigned long>(result));
    return result == S_OK ? 0 : 1;
}
