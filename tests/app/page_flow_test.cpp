// The page flow in its corners, as the main window's procedure runs it:
// component tables the folder page cannot show.
#include <gtest/gtest.h>

#include <vector>

#include "app/main_window.h"

namespace {

InstallEntry Group(int32_t number) {
    InstallEntry entry = {};
    entry.componentNumber = number;
    return entry;
}

// The folder page maps rows to groups in table order, starting at group 0.
TEST(ComponentGroups, FitTheFolderPageOnlyInOrderFromGroupZero) {
    const struct {
        std::vector<int32_t> groups;
        int fit;
    } cases[] = {
        {{0, 0, 1, 2}, 1}, {{0, 3, 7, 7}, 1}, {{0, 9}, 1},  {{1, 0}, 0},   {{0, 2, 1}, 0},
        {{1, 2}, 0},       {{0, 10}, 0},      {{-1, 0}, 0}, {{0, 1, 1, 0}, 0},
    };
    for (const auto& c : cases) {
        std::vector<InstallEntry> entries;
        for (const int32_t number : c.groups) {
            entries.push_back(Group(number));
        }
        EXPECT_EQ(c.fit,
                  ComponentGroupsFit(entries.data(), static_cast<uint32_t>(entries.size())))
            << ::testing::PrintToString(c.groups);
    }
}

}  // namespace
