// Command-line argument extraction; see command_argument.h.
#include "archive/command_argument.h"

#include <cstring>

void ExtractCommandArgument(char* text) {
    int quotes = 0;
    char* p = text;
    while (*p != '\0' && quotes < 2) {
        if (*p == '"') {
            ++quotes;
        }
        ++p;
    }
    if (quotes < 2 || p[0] == '\0' || p[1] == '\0') {
        return;
    }
    std::memmove(text, p + 1, std::strlen(p + 1) + 1);
    // A folder given in double quotes, as a command prompt user would type
    // one with spaces, is the folder without them.
    const size_t length = std::strlen(text);
    if (length >= 2 && text[0] == '"' && text[length - 1] == '"') {
        std::memmove(text, text + 1, length - 2);
        text[length - 2] = '\0';
    }
}
