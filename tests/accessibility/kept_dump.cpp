// Kept accessible trees; see kept_dump.h.
#include "tests/accessibility/kept_dump.h"

#include "tests/accessibility/screen_reader_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Reads the bytes as they are. A missing file gives an empty string, so the comparison fails and
// shows the whole dump.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string SourceFile(const std::string& relative) {
    // Builds a drive-Z Windows path and turns every slash into a backslash. With ORL_SOURCE_DIR
    // "/src", "a/b.txt" becomes "Z:\src\a\b.txt".
    std::string path = std::string("Z:") + ORL_SOURCE_DIR + "/" + relative;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

void ExpectKeptDump(const std::string& name, const std::string& dump) {
    const std::string path = SourceFile("tests/accessibility/expected/" + name + ".txt");
    // Any value of the variable, even an empty one, rewrites the kept file and skips the
    // comparison.
    if (std::getenv("ORL_UPDATE_EXPECTED") != nullptr) {
        std::ofstream(path, std::ios::binary) << dump;
        return;
    }
    // The failure message names the file to rewrite.
    EXPECT_EQ(ReadWhole(path), dump) << name << ": ORL_UPDATE_EXPECTED=1 rewrites " << path;
}

std::string DumpedTree(HWND window) {
    const ScreenReaderRun run = DumpWindow(window);
    EXPECT_EQ(0, run.exitCode);
    return run.output;
}
