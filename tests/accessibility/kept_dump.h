// Accessible trees kept as text in tests/accessibility/expected/: what the
// reader prints is compared with them, and ORL_UPDATE_EXPECTED=1 rewrites
// them from what it printed.
#pragma once

#include <windows.h>

#include <string>

// A file of the source tree (ORL_SOURCE_DIR), as this Windows process names it.
std::string SourceFile(const std::string& relative);
// The dump against expected/NAME.txt.
void ExpectKeptDump(const std::string& name, const std::string& dump);
// The reader's dump of the window's tree; a failed run fails the test.
std::string DumpedTree(HWND window);
