/*
 * Table-driven tests cover the in-place path helpers, JoinPath and the bounded text helpers. Apply
 * copies each path case into a 64-byte buffer, changes it in place and compares it as a string.
 * The join and text cases check both the 1 or 0 result and that a refused operation leaves the
 * buffer as it was.
 */
#include "toolkit/paths.h"
#include "toolkit/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using PathOperation = void (*)(char*);

// The case is copied into a writable buffer because every operation edits its argument in place.
std::string Apply(PathOperation operation, const char* path) {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%s", path);
    operation(buffer);
    return buffer;
}

TEST(Paths, CutAndKeepParts) {
    const struct {
        PathOperation operation;
        const char* path;
        const char* result;
    } cases[] = {
        {StripFileName, "C:\\A\\B\\x.dll", "C:\\A\\B"},
        {StripFileName, "C:\\A\\B", "C:\\A\\B"},
        {StripFileName, "C:\\x.dll", "C:"},
        {StripFileName, "C:\\A.dir\\B", "C:\\A.dir\\B"},
        {StripFileName, "x.dll", ""},
        {CutLastComponent, "C:\\A\\B", "C:\\A"},
        {CutLastComponent, "C:\\", "C:"},
        {CutLastComponent, "name", "name"},
        {KeepLastComponent, "C:\\A\\b.txt", "b.txt"},
        {KeepLastComponent, "b.txt", "b.txt"},
        {KeepLastComponent, "C:\\A\\", ""},
        {KeepDrive, "C:\\A\\b.txt", "C:"},
        {KeepDrive, "\\A\\b.txt", ""},
        {KeepDrive, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, Apply(c.operation, c.path)) << c.path;
    }
}

TEST(Paths, JoinsAFolderAndANameWithOneSeparator) {
    const struct {
        const char* folder;
        const char* name;
        size_t size;
        int result;
        const char* joined;
    } cases[] = {
        {"C:\\A", "b.txt", 16, 1, "C:\\A\\b.txt"},
        {"C:\\A\\", "b.txt", 16, 1, "C:\\A\\b.txt"},
        {"", "b.txt", 16, 1, "\\b.txt"},
        {"C:\\A", "", 16, 1, "C:\\A\\"},
        {"C:\\A", "b.txt", 11, 1, "C:\\A\\b.txt"},
        {"C:\\A", "b.txt", 10, 0, "unchanged"},
    };
    // The first case joins into 10 characters, so size 11 fits it with the terminator. Size 10 is
    // refused, returning 0 and leaving out holding unchanged.
    for (const auto& c : cases) {
        char out[16] = "unchanged";
        EXPECT_EQ(c.result, JoinPath(out, c.size, c.folder, c.name)) << c.folder << "|" << c.name;
        EXPECT_STREQ(c.joined, out) << c.folder << "|" << c.name;
    }
    // The folder and the output may be the same buffer.
    char inPlace[16] = "C:\\A";
    EXPECT_EQ(1, JoinPath(inPlace, sizeof(inPlace), inPlace, "b"));
    EXPECT_STREQ("C:\\A\\b", inPlace);
}

TEST(Text, CopiesAndAppendsWholeOrNotAtAll) {
    char buffer[8] = "abc";
    // Seven characters plus the terminator exactly fill the 8-byte buffer, and one more character
    // is refused whole.
    EXPECT_EQ(1, AppendText(buffer, sizeof(buffer), "defg"));
    EXPECT_STREQ("abcdefg", buffer);
    EXPECT_EQ(0, AppendText(buffer, sizeof(buffer), "h"));
    EXPECT_STREQ("abcdefg", buffer);
    EXPECT_EQ(0, CopyText(buffer, sizeof(buffer), "12345678"));
    EXPECT_STREQ("abcdefg", buffer);
    EXPECT_EQ(1, CopyText(buffer, sizeof(buffer), "C:"));
    // A second AppendSeparator adds nothing when the text already ends in a separator.
    EXPECT_EQ(1, AppendSeparator(buffer, sizeof(buffer)));
    EXPECT_EQ(1, AppendSeparator(buffer, sizeof(buffer)));
    EXPECT_STREQ("C:\\", buffer);
    char full[4] = "abc";
    EXPECT_EQ(0, AppendSeparator(full, sizeof(full)));
    EXPECT_STREQ("abc", full);
    char unterminated[4] = {'a', 'b', 'c', 'd'};
    // Without a terminator inside the given size, the buffer is refused, even for empty text.
    EXPECT_EQ(0, AppendText(unterminated, sizeof(unterminated), ""));
}

TEST(Text, FindsControlCharacters) {
    EXPECT_EQ(0, HasControlChar(nullptr));
    EXPECT_EQ(0, HasControlChar(""));
    EXPECT_EQ(0, HasControlChar("plain text ~"));
    EXPECT_EQ(1, HasControlChar("tab\there"));
    EXPECT_EQ(1, HasControlChar("line\n"));
    EXPECT_EQ(1, HasControlChar("caf\xE9"));  // bytes from 0x80 count as below 0x20
}

}  // namespace
