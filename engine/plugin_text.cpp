// Plug-in registry text rules; see plugin_text.h.
#include "engine/plugin_text.h"

#include <cstring>

namespace {

// Value of one hexadecimal digit in either case; -1 marks any other byte, which ParseClsidText
// skips.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Swaps the bytes end for end in place; an odd middle byte stays, and a count of 0 or 1 changes
// nothing.
void Reverse(unsigned char* bytes, size_t count) {
    for (size_t i = 0; i < count / 2; ++i) {
        const unsigned char b = bytes[i];
        bytes[i] = bytes[count - 1 - i];
        bytes[count - 1 - i] = b;
    }
}

// Overwrites the first occurrence of word with spaces; 0 when absent.
int Blank(char* text, const char* word) {
    char* found = std::strstr(text, word);
    if (found == nullptr) {
        return 0;
    }
    std::memset(found, ' ', std::strlen(word));
    return 1;
}

}  // namespace

void ParseClsidText(const char* text, unsigned char clsid[kClsidSize]) {
    std::memset(clsid, 0, kClsidSize);
    size_t digits = 0;
    // Digits are packed two to a byte, high nibble first: for text starting "{01234567-" bytes 0
    // to 3 become 01 23 45 67, which the reversal below turns into 67 45 23 01. Dashes and braces
    // are skipped, and reading stops after 32 digits.
    for (const char* p = text; *p != '\0' && digits < 2 * kClsidSize; ++p) {
        const int value = HexValue(*p);
        if (value < 0) {
            continue;
        }
        clsid[digits / 2] |= static_cast<unsigned char>(digits % 2 == 0 ? value << 4 : value);
        ++digits;
    }
    // Data1 (4 bytes), Data2 and Data3 (2 bytes each) are little-endian in memory.
    Reverse(clsid, 4);
    Reverse(clsid + 4, 2);
    Reverse(clsid + 6, 2);
}

int SameServerPath(const char* a, const char* b) {
    // Equal lengths are checked first, so the loop can walk a alone and stop at its terminator.
    if (a[0] == '\0' || b[0] == '\0' || std::strlen(a) != std::strlen(b)) {
        return 0;
    }
    for (; *a != '\0'; ++a, ++b) {
        if (AsciiUpper(*a) != AsciiUpper(*b)) {
            return 0;
        }
    }
    return 1;
}

int DeriveVs3EffectName(char* text) {
    // CVS3 is tried before VS3, so that its leading C is blanked too.
    if (!Blank(text, "CVS3") && !Blank(text, "VS3")) {
        return 0;
    }
    if (!Blank(text, "Factory") || !Blank(text, "Class")) {
        return 0;
    }
    // For "CVS3Name Factory Class" the blanking leaves spaces around Name, and the trims below
    // leave "Name"; spaces inside a longer name stay.
    size_t start = 0;
    while (text[start] == ' ') {
        ++start;
    }
    size_t end = std::strlen(text);
    while (end > start && text[end - 1] == ' ') {
        --end;
    }
    std::memmove(text, text + start, end - start);
    text[end - start] = '\0';
    return end > start ? 1 : 0;
}
