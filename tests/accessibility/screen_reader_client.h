// Runs the test screen reader (screen_reader.exe) as a process of its own,
// as assistive technology runs beside a program, while this thread keeps
// dispatching messages so that windows of this process can answer it.
#pragma once

#include <windows.h>

#include <string>

struct ScreenReaderRun {
    int exitCode;  // -1 when it could not run or did not end in time
    std::string output;
};

// The handle of a window as the reader's WINDOW argument.
std::string WindowArgument(HWND window);
// Starts the reader with the arguments; Finish waits (dispatching) for its end.
struct ScreenReaderProcess {
    PROCESS_INFORMATION process;
    std::string outputFile;
};
bool StartScreenReader(const std::string& arguments, ScreenReaderProcess* started);
ScreenReaderRun FinishScreenReader(ScreenReaderProcess* started, DWORD milliseconds = 20000);
ScreenReaderRun RunScreenReader(const std::string& arguments, DWORD milliseconds = 20000);

// The reader's dump of the window's tree.
ScreenReaderRun DumpWindow(HWND window);
// The reader types the text as the value of the window's element named by
// the window's own text; the reader's exit code (0 when taken).
int TypeIntoWindow(HWND window, const std::string& text);
// The reader presses the window's element of that name by its default action;
// its exit code (0 when done).
int PressInWindow(HWND window, const std::string& name);

// A listener on the reader's WINDOW argument (or "pid:N"), for up to the
// time given; true once its hook is set.
bool StartListening(const std::string& window, ScreenReaderProcess* listener,
                    DWORD milliseconds = 30000);
// Waits, dispatching, until the listener has printed the line (ten seconds
// at most).
bool HeardLine(const ScreenReaderProcess& listener, const std::string& line);
