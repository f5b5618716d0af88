// Running the test screen reader; see screen_reader_client.h.
#include "tests/accessibility/screen_reader_client.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// A path beginning with '/' gets "Z:" in front, then every '/' becomes '\', so
// "/tmp/screen_reader.exe" turns into "Z:\tmp\screen_reader.exe"; other paths only have their
// slashes turned.
std::string WindowsPath(std::string path) {
    if (!path.empty() && path[0] == '/') {
        path = "Z:" + path;
    }
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace

// Gives the handle in the "0x" hexadecimal form that the reader's WINDOW argument takes, which it
// parses back with strtoul in base 16.
std::string WindowArgument(HWND window) {
    char text[32];
    std::snprintf(text, sizeof(text), "0x%lx",
                  static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)));
    return text;
}

// The reader's stdout and stderr both go to a new temporary file, whose name is kept in
// outputFile. The file handle is inheritable and the child is created with handle inheritance on.
// FILE_SHARE_READ lets OutputSoFar read the file while the reader is still writing to it.
bool StartScreenReader(const std::string& arguments, ScreenReaderProcess* started) {
    char folder[MAX_PATH];
    char file[MAX_PATH];
    GetTempPathA(sizeof(folder), folder);
    GetTempFileNameA(folder, "rdr", 0, file);
    started->outputFile = file;
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE output = CreateFileA(file, GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE) {
        return false;
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    std::string commandLine = "\"" + WindowsPath(ORL_SCREEN_READER) + "\" " + arguments;
    const BOOL ran = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                                    nullptr, &startup, &started->process);
    // Only this process's copy is closed; the child keeps writing through the copy it inherited.
    CloseHandle(output);
    return ran != 0;
}

// Waits in 20 ms slices and dispatches this thread's messages between them, so windows of this
// process can answer the reader's cross-process requests. Once the time is up the reader is
// terminated and exitCode stays -1. With 0 milliseconds, a reader that has not ended by the first
// slice is stopped at once, which is how listeners are ended.
ScreenReaderRun FinishScreenReader(ScreenReaderProcess* started, DWORD milliseconds) {
    ScreenReaderRun run = {-1, ""};
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD waited =
            MsgWaitForMultipleObjects(1, &started->process.hProcess, FALSE, 20, QS_ALLINPUT);
        if (waited == WAIT_OBJECT_0) {
            DWORD code = 0;
            GetExitCodeProcess(started->process.hProcess, &code);
            run.exitCode = static_cast<int>(code);
            break;
        }
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (GetTickCount() - start >= milliseconds) {
            TerminateProcess(started->process.hProcess, 1);
            break;
        }
    }
    CloseHandle(started->process.hProcess);
    CloseHandle(started->process.hThread);
    // The whole output is read only after the process handles are closed. Removing every '\r' lets
    // tests compare against text with plain "\n" line ends.
    std::ifstream in(started->outputFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    run.output.erase(std::remove(run.output.begin(), run.output.end(), '\r'), run.output.end());
    in.close();
    DeleteFileA(started->outputFile.c_str());
    return run;
}

ScreenReaderRun RunScreenReader(const std::string& arguments, DWORD milliseconds) {
    ScreenReaderProcess started = {};
    if (!StartScreenReader(arguments, &started)) {
        return {-1, ""};
    }
    return FinishScreenReader(&started, milliseconds);
}

ScreenReaderRun DumpWindow(HWND window) {
    return RunScreenReader("dump " + WindowArgument(window));
}

int PressInWindow(HWND window, const std::string& name) {
    return RunScreenReader("press " + WindowArgument(window) + " \"" + name + "\"").exitCode;
}

// The window's text, at most 63 characters, is passed as the reader's NAME argument, so the
// element typed into is the one named like the window.
int TypeIntoWindow(HWND window, const std::string& text) {
    char name[64] = "";
    GetWindowTextA(window, name, sizeof(name));
    return RunScreenReader("set " + WindowArgument(window) + " " + name + " \"" + text + "\"")
        .exitCode;
}

namespace {

// Gives whatever the reader has written so far, which may end partway through a line.
std::string OutputSoFar(const ScreenReaderProcess& listener) {
    std::ifstream in(listener.outputFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string output = text.str();
    output.erase(std::remove(output.begin(), output.end(), '\r'), output.end());
    return output;
}

}  // namespace

// Returns true only after the reader has printed "listening", which it does after both hooks are
// set. Events raised after this returns are therefore heard.
bool StartListening(const std::string& window, ScreenReaderProcess* listener, DWORD milliseconds) {
    return StartScreenReader("listen " + window + " " + std::to_string(milliseconds), listener) &&
           HeardLine(*listener, "listening");
}

// Polls about every 10 ms for up to ten seconds, dispatching messages in between. The text must be
// followed by a line break, so a line still being written does not match yet.
bool HeardLine(const ScreenReaderProcess& listener, const std::string& line) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 10000) {
        if (OutputSoFar(listener).find(line + "\n") != std::string::npos) {
            return true;
        }
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return false;
}
