// Bounded operations on zero-terminated single-byte texts in fixed buffers.
// Every copy and append either fits whole (result 1) or leaves the
// destination as it was (result 0): a text is never cut into a different one.
#pragma once

#include <cstddef>

int CopyText(char* destination, size_t size, const char* source);
int AppendText(char* destination, size_t size, const char* source);
// Appends a backslash unless the text already ends with one.
int AppendSeparator(char* path, size_t size);
// 1 when the text holds a byte below 0x20 (bytes compared signed, so 0x80 to
// 0xFF count too) before its end; 0 for a null or empty text.
int HasControlChar(const char* text);
