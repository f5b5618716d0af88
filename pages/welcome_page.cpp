// The welcome page: names the product about to be installed and warns.
#include <cstdio>

#include "pages/page_state.h"
#include "pages/page_frame.h"
#include "pages/pages.h"

namespace {

// Every hook slot is null; only the last member is set, to kChildColoursTransparent.
const PageHooks kWelcomeHooks = {nullptr, nullptr, nullptr,
                                 nullptr, nullptr, kChildColoursTransparent};

}  // namespace

INT_PTR ShowWelcomePage(HINSTANCE instance, HWND owner, InstallEntry* entries, uint32_t count) {
    PageLaunch page;
    PreparePage(&page, instance, owner, entries, count, PageBackground(), kWizardPanel,
                &kWelcomeHooks);
    // Its first two lines say together what the page is.
    char title[sizeof("This Program will install") + kHeaderTextSize];
    // snprintf cuts a title that is too long at the end of the buffer instead of writing past it.
    std::snprintf(title, sizeof(title), "This Program will install %s", WelcomeTitle());
    // page.title points into the local buffer. It stays valid only because RunPage runs the page
    // modally and returns before this function does.
    page.title = title;
    AddPageLine(&page, 5, kArial18Bold, "This Program will install", DT_CENTER);
    AddPageLine(&page, 25, kArial18Bold, WelcomeTitle(), DT_CENTER);
    AddPageLine(&page, 45, kArial18, WelcomeSubtitle(), DT_CENTER);
    AddPageLine(&page, 85, kArial16,
                "It is strongly recommended that you exit all Windows programs before running "
                "this Setup program.",
                DT_WORDBREAK, 150);
    AddPageLine(&page, 150, kArial16Bold, "WARNING :", 0);
    AddPageLine(&page, 165, kArial16, "", DT_WORDBREAK);
    AddPageButton(&page, "EXIT", kPageLeave);
    AddPageButton(&page, "Next", kPageForward);
    // Passes on RunPage's result unchanged: 0 goes forward and 1 leaves, following the EXIT and
    // Next buttons.
    return RunPage(&page);
}
