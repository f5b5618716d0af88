// Class identifier text, server path comparison and VS3 effect names.
#include "engine/plugin_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The buffer starts zero-filled, so any byte the parser does not write stays zero.
std::vector<unsigned char> Clsid(const char* text) {
    std::vector<unsigned char> bytes(kClsidSize);
    ParseClsidText(text, bytes.data());
    return bytes;
}

TEST(ParseClsidText, GivesTheMemoryLayoutOfAGuidWhateverTheSpelling) {
    // The first three groups are stored byte-reversed and the last two in text order. "6A08CF80"
    // gives 80 CF 08 6A.
    const std::vector<unsigned char> expected = {0x80, 0xCF, 0x08, 0x6A, 0x18, 0x0E, 0xCF, 0x11,
                                                 0xA2, 0x4D, 0x00, 0x20, 0xAF, 0xD7, 0x97, 0x67};
    EXPECT_EQ(expected, Clsid("{6A08CF80-0E18-11CF-A24D-0020AFD79767}"));
    EXPECT_EQ(expected, Clsid("6A08CF800E1811CFA24D0020AFD79767"));
    EXPECT_EQ(expected, Clsid("{6a08cf80-0e18-11cf-a24d-0020afd79767}"));
    EXPECT_EQ(expected, Clsid("{6A08CF80-0E18-11CF-A24D-0020AFD79767}FFFF")) << "digits past 32";
    // Missing digits stay zero; a text without digits gives all zeros.
    EXPECT_EQ(std::vector<unsigned char>(kClsidSize, 0), Clsid("{xyz-ghij-klmn}"));
    // The two digits "12" fill the first text byte. That byte is the high byte of the first 4-byte
    // group, which is stored at index 3.
    const std::vector<unsigned char> half = {0, 0, 0, 0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(half, Clsid("12"));
}

TEST(SameServerPath, IgnoresTheCaseOfAsciiLettersOnly) {
    const struct {
        const char* a;
        const char* b;
        int same;
    } cases[] = {
        {"C:\\PROGRAM FILES\\X.DLL", "c:\\program files\\x.dll", 1},
        {"C:\\Caf\xE9\\x.dll", "C:\\caf\xE9\\X.DLL", 1},
        {"C:\\Caf\xE9\\x.dll", "C:\\Caf\xC9\\x.dll", 0},  // accented letters keep their case
        {"C:\\a.dll", "C:\\a.dl", 0},
        {"C:\\a.dll", "C:\\b.dll", 0},
        {"", "", 0},
        {"C:\\a.dll", "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.same, SameServerPath(c.a, c.b)) << c.a << " / " << c.b;
    }
}

// The name is cut out in place in the given buffer. The function returns 1 only when text remains
// once "VS3", "Factory" and "Class" are found (case-sensitive) and surrounding spaces are trimmed.
// The leading "C" is optional, as the "VS3 Reverb" case shows.
TEST(DeriveVs3EffectName, KeepsWhatIsLeftOfTheClassDescription) {
    const struct {
        const char* description;
        int listed;
        const char* name;
    } cases[] = {
        {"CVS3Brisa Factory Class", 1, "Brisa"},
        {"VS3 Reverb Factory Class", 1, "Reverb"},
        {"  CVS3 Deep Echo Factory Class  ", 1, "Deep Echo"},
        {"CVS3Brisa Class", 0, ""},          // no "Factory"
        {"CVS3Brisa Factory", 0, ""},        // no "Class"
        {"Brisa Factory Class", 0, ""},      // no "VS3"
        {"CVS3 Factory Class", 0, ""},       // nothing left
        {"cvs3Brisa factory class", 0, ""},  // case matters
    };
    for (const auto& c : cases) {
        std::string text = c.description;
        EXPECT_EQ(c.listed, DeriveVs3EffectName(&text[0])) << c.description;
        if (c.listed) {
            EXPECT_STREQ(c.name, text.c_str()) << c.description;
        }
    }
}

}  // namespace
