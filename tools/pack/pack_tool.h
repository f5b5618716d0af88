// The pack tool's command line: pack, list, verify and extract. The whole
// program but for main, so that tests can run it in-process.
#pragma once

#include <ostream>

// Gives the exit status: 0 success, 1 a failed command or an unsound file,
// 2 a command line that could not be understood.
int RunPackTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
