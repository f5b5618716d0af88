// The page driver and fixtures; see page_driver.h.
#include "tests/accessibility/page_driver.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "pages/page_state.h"
#include "toolkit/toolkit.h"

#include <gtest/gtest.h>

namespace {

// Runs once around all tests: it initialises the toolkit and publishes the fixture texts first,
// and ends the toolkit after the last test.
class PageSession : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_EQ(1, ToolkitInit(GetModuleHandleA(nullptr), "page_access_tests", nullptr));
        PublishTestAssets();
    }
    void TearDown() override { ToolkitEnd(); }
};

// Registered during static initialisation so gtest runs it; gtest takes ownership of the object.
const ::testing::Environment* const kSession = ::testing::AddGlobalTestEnvironment(new PageSession);

InstallEntry Entry(int32_t component, const char* componentName, const char* description,
                   int32_t installCode) {
    InstallEntry entry = {};
    // Every entry gets the same file name; only the component, its name, the description and the
    // install code differ.
    std::strcpy(entry.name, "file.txt");
    entry.componentNumber = component;
    std::strcpy(entry.componentName, componentName);
    std::strcpy(entry.description, description);
    entry.installCode = installCode;
    return entry;
}

}  // namespace

INT_PTR DrivePage(const std::function<INT_PTR()>& show, std::vector<PageStep> steps) {
    // Resetting the position first makes every drive start at the page's first position, whatever
    // an earlier drive left.
    ResetPagePosition();
    return RunPageSteps(show, std::move(steps));
}

std::vector<PageStep> PressKeys(std::initializer_list<WORD> keys) {
    std::vector<PageStep> steps;
    for (WORD key : keys) {
        steps.push_back(PressKey(key));
    }
    return steps;
}

void PublishTestAssets() {
    PageAssets assets = {};
    assets.welcomeTitle = "Orlanda Brisa Pack";
    assets.welcomeSubtitle = "Version 1.06";
    assets.installFolder = "C:\\Program Files\\Orlanda\\Brisa Pack";
    PublishPageAssets(assets);
}

std::vector<InstallEntry> TestEntries() {
    // The first two entries are the same file of component 0, the product made of two files;
    // Presets has no description, so only two products are listed.
    return {Entry(0, "", "Brisa Reverb", 1), Entry(0, "", "Brisa Reverb", 1),
            Entry(1, "Presets", "", 0), Entry(2, "Documentation", "Brisa Manual", 1)};
}

bool Selected(const InstallEntry& entry) {
    // An entry counts as selected while kFlagNotSelected is clear, so zeroed flags mean selected.
    return (entry.flags & kFlagNotSelected) == 0;
}
