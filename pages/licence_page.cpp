// The licence page: shows the licence text the payload carries in a read-only
// grey text box and accepts only Agree.
#include "pages/page_accessibility.h"
#include "pages/page_state.h"
#include "pages/page_frame.h"
#include "pages/pages.h"
#include "toolkit/toolkit.h"

namespace {

// The box's id lets it be told apart from the dialog's other children.
constexpr int kTextBoxId = 100;
constexpr DWORD kTextBoxStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY;
constexpr uint16_t kTextBoxFont = kArial14;
constexpr int kTextBoxTop = 40;
// A negative value, like the folder page's kFolderBoxTop, sits in the bottom part of the page.
constexpr int kButtonRowTop = -30;

// Runs in the same hook slot as the folder page's PlaceFolderBox. The box is 50 pixels in from
// each side, starts 40 below the client top and is 110 pixels shorter than the client's bottom.
// The hidden label is created first so that it comes before the box. Focus goes to the box, so
// FocusedPagePart reports the text box while it keeps focus.
void CreateTextBox(PageLaunch* page, HWND dialog) {
    const RECT& c = page->client;
    const int left = c.left + 50;
    const int top = c.top + kTextBoxTop;
    // Never shown: a screen reader names a text box by the label before it.
    CreateWindowExA(0, "static", kLicenceBoxLabel, WS_CHILD, left, top, 0, 0, dialog, nullptr,
                    page->instance, nullptr);
    // Kept in the launch record so that the accessible model lists the box and reads its text.
    page->textBox = CreateWindowExA(WS_EX_CLIENTEDGE, "edit", page->text, kTextBoxStyle, left, top,
                                    (c.right - 50) - left, c.bottom - 110, dialog,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextBoxId)),
                                    page->instance, nullptr);
    // The TRUE in lParam asks the box to redraw with the new font at once.
    SendMessageA(page->textBox, WM_SETFONT, reinterpret_cast<WPARAM>(ToolkitFont(kTextBoxFont)),
                 TRUE);
    SetFocus(page->textBox);
}

const PageHooks kLicenceHooks = {nullptr, CreateTextBox, nullptr,
                                 nullptr, nullptr,       kChildColoursGrey};

}  // namespace

INT_PTR ShowLicencePage(HINSTANCE instance, HWND owner, InstallEntry* entries, uint32_t count,
                        const char* text) {
    PageLaunch page;
    PreparePage(&page, instance, owner, entries, count, PageBackground(), kWizardPanel,
                &kLicenceHooks);
    page.text = text;
    AddPageLine(&page, 5, kArial16Bold, "Please, read the following License Agreement.", DT_WORDBREAK,
                kTextBoxTop);
    AddPageLine(&page, -70, kArial16,
                "To install this program, you must accept all the terms of the preceding "
                "License Agreement",
                DT_WORDBREAK, kButtonRowTop);
    AddPageButton(&page, "EXIT", kPageLeave);
    AddPageButton(&page, "Agree", kPageForward);
    AddPageButton(&page, "Back", kPageBack);
    return RunPage(&page);
}
