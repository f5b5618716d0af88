// Bounded text operations; see text.h.
#include "toolkit/text.h"

#include <cstring>

int CopyText(char* destination, size_t size, const char* source) {
    const size_t length = std::strlen(source);
    // The source needs room for its terminator: a size of 5 takes at most 4 characters.
    if (length >= size) {
        return 0;
    }
    // memmove handles a source that overlaps the destination.
    std::memmove(destination, source, length + 1);
    return 1;
}

int AppendText(char* destination, size_t size, const char* source) {
    // strnlen is bounded by size, so an unterminated destination gives used == size and is
    // rejected.
    const size_t used = strnlen(destination, size);
    const size_t length = std::strlen(source);
    if (used >= size || length >= size - used) {
        return 0;
    }
    std::memmove(destination + used, source, length + 1);
    return 1;
}

int AppendSeparator(char* path, size_t size) {
    const size_t used = strnlen(path, size);
    // A path already ending in a backslash is left alone. An empty path gets one.
    if (used > 0 && used < size && path[used - 1] == '\\') {
        return 1;
    }
    return AppendText(path, size, "\\");
}

int HasControlChar(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    for (const char* p = text; *p != '\0'; ++p) {
        if (static_cast<signed char>(*p) < 0x20) {
            return 1;
        }
    }
    return 0;
}
