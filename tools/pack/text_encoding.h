// Texts in the data file are single-byte Windows-1252 (the code page the
// installer's users have); the manifest and the tool's output are UTF-8.
#pragma once

#include <cstddef>
#include <string>

// 1 and the converted text when every character has a Windows-1252 byte, else 0.
// The input must be valid UTF-8 (the manifest parser guarantees it).
int Utf8ToWindows1252(const std::string& utf8, std::string* out);

// Every byte has a character (the five unassigned ones map to C1 controls, as
// Windows maps them), so any stored text can be shown.
std::string Windows1252ToUtf8(const char* text, size_t length);

// The text of a fixed field up to its terminator or its end, as UTF-8.
std::string FieldText(const char* field, size_t size);

// Control characters (C0, DEL, C1) as "\x1b" escapes, so that a hostile file's
// texts can neither break a table's lines nor steer the terminal.
std::string EscapeControls(const std::string& utf8);
