// The components page: lists the products of the pack, once per run of
// entries with the same description.
#include <cstring>

#include "pages/page_state.h"
#include "pages/page_frame.h"
#include "pages/pages.h"

namespace {

// Walks the listed components from -1 until NextListedComponent returns a negative index, drawing
// one line per component a list step lower each time. The line buffer is 4 bytes longer than a
// description, enough for the 3-byte " - " prefix.
void PaintComponents(PageLaunch* page, HDC dc) {
    int top = kComponentListTop;
    for (int i = NextListedComponent(page, -1); i >= 0; i = NextListedComponent(page, i)) {
        char description[sizeof(InstallEntry::description)];
        ComponentDescription(page->entries[i], description);
        char line[sizeof(description) + 4] = " - ";
        std::strcat(line, description);
        DrawPageText(page, dc, top, kArial16, line, DT_WORDBREAK);
        top += kComponentListStep;
    }
}

// Only the paint hook is set, so the page has no layout, click or close handling of its own.
const PageHooks kComponentsHooks = {nullptr, nullptr, PaintComponents,
                                    nullptr, nullptr, kChildColoursTransparent};

}  // namespace

INT_PTR ShowComponentsPage(HINSTANCE instance, HWND owner, InstallEntry* entries, uint32_t count,
                           HBITMAP picture) {
    PageLaunch page;
    PreparePage(&page, instance, owner, entries, count, picture, kWizardPanel, &kComponentsHooks);
    // This flag makes the accessible model add a list part and one item for each listed component.
    page.listsComponents = true;
    AddPageLine(&page, 35, kArial16Bold, "You can install the following components :", DT_WORDBREAK,
                kComponentListTop);
    AddPageButton(&page, "EXIT", kPageLeave);
    AddPageButton(&page, "Next", kPageForward);
    AddPageButton(&page, "Back", kPageBack);
    return RunPage(&page);
}
