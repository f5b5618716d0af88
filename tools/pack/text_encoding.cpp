// Windows-1252 <-> UTF-8; see text_encoding.h.
#include "tools/pack/text_encoding.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Code points of the bytes 0x80 to 0x9F; 0xA0 to 0xFF equal their code points.
const uint16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Bytes below 0x80 and from 0xA0 up map to themselves. Bytes 0x80 to 0x9F index the table by byte
// minus 0x80; for example, 0x85 reads kHighControls[5].
uint32_t CodePointOfByte(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        return kHighControls[byte - 0x80];
    }
    return byte;
}

// This is the inverse of CodePointOfByte and gives 0 when no byte has the code point. Code points
// outside the two direct ranges are found by a linear search of the 32 table entries, and the
// index found plus 0x80 is the byte.
int ByteOfCodePoint(uint32_t codePoint, char* byte) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        *byte = static_cast<char>(codePoint);
        return 1;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == codePoint) {
            *byte = static_cast<char>(0x80 + i);
            return 1;
        }
    }
    return 0;
}

// One to three bytes are enough, since every code point reaching here comes from CodePointOfByte
// and is below 0x10000. For example, 0xE9 gives 0xC0|3 = C3, then 0x80|0x29 = A9.
void AppendUtf8(uint32_t codePoint, std::string* out) {
    if (codePoint < 0x80) {
        out->push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out->push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out->push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

}  // namespace

int Utf8ToWindows1252(const std::string& utf8, std::string* out) {
    // The result is built in a local string and copied out only at the end, so on any 0 return
    // `*out` keeps whatever it held before.
    std::string result;
    size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        int trailing = 0;
        uint32_t codePoint = lead;
        // The lead byte sets how many continuation bytes follow and keeps only its payload bits.
        if (lead >= 0xF0) {
            trailing = 3;
            codePoint = lead & 0x07;
        } else if (lead >= 0xE0) {
            trailing = 2;
            codePoint = lead & 0x0F;
        } else if (lead >= 0xC0) {
            trailing = 1;
            codePoint = lead & 0x1F;
        } else if (lead >= 0x80) {
            // A continuation byte standing where a lead byte should be is rejected.
            return 0;
        }
        // `utf8.size() - i` counts the lead byte too, so it must exceed `trailing`. A lone C3 at
        // the end gives 1 <= 1 and returns 0.
        if (utf8.size() - i <= static_cast<size_t>(trailing)) {
            return 0;
        }
        // Each continuation byte adds six bits. C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        for (int k = 1; k <= trailing; ++k) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        char byte;
        // Four-byte sequences decode above every table entry and fail here.
        if (!ByteOfCodePoint(codePoint, &byte)) {
            return 0;
        }
        result.push_back(byte);
        i += 1 + trailing;
    }
    *out = result;
    return 1;
}

std::string Windows1252ToUtf8(const char* text, size_t length) {
    std::string out;
    // The input length is a lower bound, because every input byte yields at least one output byte.
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        AppendUtf8(CodePointOfByte(static_cast<unsigned char>(text[i])), &out);
    }
    return out;
}

std::string FieldText(const char* field, size_t size) {
    // strnlen stops at the first zero byte or after `size` bytes, so a field filled to its end
    // without a terminator is still read within bounds.
    return Windows1252ToUtf8(field, strnlen(field, size));
}

// C1 controls arrive UTF-8 encoded, as C2 80 to C2 9F.
std::string EscapeControls(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // 0x100 marks a character to copy unchanged, since every real escape code is below 0x100.
        unsigned code = 0x100;
        if (c < 0x20 || c == 0x7F) {
            code = c;
        } else if (c == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            // This consumes the second byte as well. Its value equals the C1 code point, so C2 85
            // becomes "\x85".
            code = static_cast<unsigned char>(text[++i]);
        }
        if (code < 0x100) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", code);
            out += escape;
        } else {
            out += text[i];
        }
    }
    return out;
}
