// The reader against thousands of damaged data files: each one is rejected
// with 0 or gives a table that is safe to use, and nothing crashes.
#include "archive/payload_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "engine/setup_state.h"
#include "tests/archive/data_file_writer.h"
#include "tests/engine/test_support.h"
#include "toolkit/system.h"

namespace {

// The four entries cover plain data, a library flagged as both COM server and VST plug-in, a
// folder record and a shortcut entry, so more of the reader's paths meet damaged input.
std::vector<unsigned char> Payload() {
    std::vector<TestEntry> entries = {
        MakeEntry("license.txt", "", 0, TextBytes("licence\r\n")),
        MakeEntry("brisa.dll", "Plug-Ins", kFlagComServer | kFlagVstPlugin,
                  std::vector<unsigned char>(1500, 0x5A)),
        MakeEntry("USER_APPDATA", "Brisa", kFlagFolderRecord),
        MakeEntry("readme.txt", "", kFlagShortcuts, TextBytes("read me")),
    };
    return BuildPayload(TestHeaderTexts(), entries);
}

std::vector<unsigned char> UninstallData() {
    return BuildUninstallData(TestHeaderTexts(), {{kFlagComServer, "C:\\Brisa\\brisa.dll"},
                                                  {kFlagFolderRecord, "C:\\Brisa\\Presets"},
                                                  {0, "C:\\Brisa\\uninst.exe"}});
}

// What a caller may rely on after a successful open.
void ExpectSoundState(SetupState* setup) {
    // These are the rules for a data file that opened: a count from 1 to kMaxRecordCount, every
    // header text and the install folder terminated inside their fields, and every table text
    // terminated inside its field.
    const LoadedDataFile* s = &setup->data;
    ASSERT_GE(s->count, 1u);
    ASSERT_LE(s->count, kMaxRecordCount);
    for (int t = 0; t < kHeaderTextCount; ++t) {
        ASSERT_LT(strnlen(s->headerTexts[t], kHeaderTextSize), kHeaderTextSize);
    }
    ASSERT_LT(strnlen(setup->installFolder, kPathSize), kPathSize);
    if (s->uninstallMode) {
        ASSERT_NE(nullptr, s->records);
        for (uint32_t i = 0; i < s->count; ++i) {
            ASSERT_LT(strnlen(s->records[i].path, kPathSize), kPathSize);
        }
        return;
    }
    ASSERT_NE(nullptr, s->entries);
    for (uint32_t i = 0; i < s->count; ++i) {
        const InstallEntry& e = s->entries[i];
        ASSERT_LT(strnlen(e.name, sizeof(e.name)), sizeof(e.name));
        ASSERT_LT(strnlen(e.subFolder, sizeof(e.subFolder)), sizeof(e.subFolder));
        ASSERT_LT(strnlen(e.description, sizeof(e.description)), sizeof(e.description));
        ASSERT_LT(strnlen(e.componentName, sizeof(e.componentName)), sizeof(e.componentName));
        // ReadEntry is called for each index, and its result, either none or a buffer, is freed.
        std::free(ReadEntry(s, i));  // none or a verified buffer
    }
}

TEST(PayloadReaderRobustness, RejectsOrSafelyLoadsEveryMutatedFile) {
    char original[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, original);
    // The data file is written into a scratch folder made the current directory and captured as
    // the start directory, where OpenSetupData is given an empty argument. Both are restored at
    // the end.
    ScratchFolder start;
    SetCurrentDirectoryA(start.path().c_str());
    CaptureStartDirectory();
    const std::string file = start / kDataFileName;
    const std::vector<unsigned char> originals[] = {Payload(), UninstallData()};

    // One state serves every round and is released after each round, whether or not the file
    // opened.
    SetupState setup = {};
    std::mt19937 random(3);
    int opened[2] = {0, 0};
    const int kRounds = 3000;
    for (int round = 0; round < kRounds; ++round) {
        const int kind = round % 2;
        std::vector<unsigned char> bytes = originals[kind];
        // Each round picks one of four kinds of damage at random.
        switch (random() % 4) {
            case 0:  // a few random bytes anywhere
                for (int k = 1 + random() % 6; k > 0; --k) {
                    bytes[random() % bytes.size()] = static_cast<unsigned char>(random());
                }
                break;
            case 1:  // the record count
                bytes[804 + random() % 4] = static_cast<unsigned char>(random());
                break;
            case 2:  // a stretch of the table filled with one byte
            {
                // The start falls inside the table or after it, never in the header. The length is
                // cut where the file ends.
                const size_t at =
                    kRecordTableOffset + random() % (bytes.size() - kRecordTableOffset);
                const size_t length = 1 + random() % 2100;
                std::memset(&bytes[at], static_cast<int>(random() % 256),
                            std::min(length, bytes.size() - at));
                break;
            }
            default:  // cut anywhere
                // The cut leaves from 0 up to one byte fewer than the whole file.
                bytes.resize(random() % bytes.size());
                break;
        }
        ASSERT_EQ(1, WriteBytes(file, bytes));
        if (OpenSetupData(&setup, "") == 1) {
            ++opened[kind];
            ExpectSoundState(&setup);
        }
        ReleaseSetupState(&setup);
        // A failed ASSERT in ExpectSoundState returns only from that helper. This check stops the
        // loop and names the round.
        if (HasFatalFailure()) {
            ADD_FAILURE() << "round " << round;
            break;
        }
    }
    std::printf("%d damaged files: %d payloads and %d uninstall files still opened\n", kRounds,
                opened[0], opened[1]);
    // Mutations outside the checked fields leave files that still open.
    EXPECT_GT(opened[0], 0);
    EXPECT_GT(opened[1], 0);
    // At least one damaged file must have been refused.
    EXPECT_LT(opened[0] + opened[1], kRounds);
    SetCurrentDirectoryA(original);
    CaptureStartDirectory();
}

}  // namespace
