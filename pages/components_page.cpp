// The components page: lists the products of the pack, once per run of
// entries with the same description.
#include <cstring>

#include "pages/page_state.h"
#include "pages/page_frame.h"
#include "pages/pages.h"

namespace {

constexpr int kListTop = 55;
constexpr int kListStep = 14;

// The entry's description as a terminated text, whatever the file held.
void EntryDescription(const InstallEntry& entry, char (&out)[sizeof(InstallEntry::description)]) {
    std::memcpy(out, entry.description, sizeof(out));
    out[sizeof(out) - 1] = '\0';
}

void PaintComponents(PageLaunch* page, HDC dc) {
    char last[sizeof(InstallEntry::description)] = "";
    int top = kListTop;
    for (uint32_t i = 0; i < page->count; ++i) {
        const InstallEntry& entry = page->entries[i];
        char description[sizeof(InstallEntry::description)];
        EntryDescription(entry, description);
        if (entry.installCode <= 0 || description[0] == '\0' ||
            std::strcmp(description, last) == 0) {
            continue;
        }
        char line[sizeof(description) + 4] = " - ";
        std::strcat(line, description);
        DrawPageText(page, dc, top, kArial16, line, DT_WORDBREAK);
        top += kListStep;
        std::memcpy(last, description, sizeof(last));
    }
}

const PageHooks kComponentsHooks = {nullptr, nullptr, PaintComponents,
                                    nullptr, nullptr, kChildColoursTransparent};

}  // namespace

INT_PTR ShowComponentsPage(HINSTANCE instance, HWND owner, InstallEntry* entries, uint32_t count,
                           HBITMAP picture) {
    PageLaunch page;
    PreparePage(&page, instance, owner, entries, count, picture, kWizardPanel, &kComponentsHooks);
    AddPageLine(&page, 35, kArial16Bold, "You can install the following components :", DT_WORDBREAK, kListTop);
    AddPageButton(&page, "EXIT", kPageLeave);
    AddPageButton(&page, "Next", kPageForward);
    AddPageButton(&page, "Back", kPageBack);
    return RunPage(&page);
}
