// The five message pages: exit confirmation, uninstall confirmation, error,
// setup complete and uninstall finished. One layout, different texts.
#include <cstdio>

#include "pages/page_state.h"
#include "pages/page_frame.h"
#include "pages/pages.h"

namespace {

// The title top, title font and bottom button row are shared by all five message pages.
constexpr int kTitleTop = 45;
constexpr uint16_t kTitleFont = kArial26HeavySecond;
constexpr int kButtonRowTop = -70;

// The pages are prepared with no hooks, so a message page has only lines and buttons. The title
// becomes the first line, which PageTitle uses when the page has no separate title.
void PrepareMessagePage(PageLaunch* page, HINSTANCE instance, HWND owner, InstallEntry* entries,
                        uint32_t count, const char* title) {
    PreparePage(page, instance, owner, entries, count, MessageBackground(), kMessagePanel, nullptr);
    AddPageLine(page, kTitleTop, kTitleFont, title, 0);
}

}  // namespace

// Each line's last argument equals the next line's top (85 to 125, 125 to 165), and the last line
// ends at the button row. Exit leaves the page and Resume goes forward.
INT_PTR ShowExitPage(HINSTANCE instance, HWND owner, InstallEntry* entries, uint32_t count) {
    PageLaunch page;
    PrepareMessagePage(&page, instance, owner, entries, count, "EXIT SETUP");
    AddPageLine(&page, 85, kArial16,
                "Setup is not complete. If you quit the Setup program now, the program will not "
                "be installed.",
                DT_WORDBREAK, 125);
    AddPageLine(&page, 125, kArial16,
                "You may run the Setup program at a later time to complete the installation.",
                DT_WORDBREAK, 165);
    AddPageLine(&page, 165, kArial16,
                "To continue installing the program, click Resume. To quit the Setup program, "
                "click Exit.",
                DT_WORDBREAK, kButtonRowTop);
    AddPageButton(&page, "EXIT", kPageLeave);
    AddPageButton(&page, "Resume", kPageForward);
    return RunPage(&page);
}

// The buffer holds both header texts plus " (", ")" and the terminator; snprintf cuts anything
// longer. This page needs no entries, so it passes nullptr and 0.
INT_PTR ShowUninstallConfirmPage(HINSTANCE instance, HWND owner) {
    char product[2 * kHeaderTextSize + 8];
    std::snprintf(product, sizeof(product), "%s (%s)", WelcomeTitle(), WelcomeSubtitle());
    PageLaunch page;
    PrepareMessagePage(&page, instance, owner, nullptr, 0, "Uninstall program.");
    AddPageLine(&page, 85, kArial18, "This software will remove the application :", DT_WORDBREAK, 102);
    AddPageLine(&page, 102, kArial18Bold, product, DT_WORDBREAK, 119);
    AddPageLine(&page, 119, kArial18, "from your computer...", DT_WORDBREAK, 139);
    AddPageLine(&page, 139, kArial18Bold, "Do you want to continue ?", DT_WORDBREAK, kButtonRowTop);
    AddPageButton(&page, "Cancel", kPageLeave);
    AddPageButton(&page, "Ok", kPageForward);
    return RunPage(&page);
}

// With a message, the page titled "Installation Error..." shows that text with Ok. Without one, a
// fixed FATAL ERROR text and END are shown. Both leave with kPageLeave.
INT_PTR ShowFatalErrorPage(HINSTANCE instance, HWND owner, InstallEntry* entries, uint32_t count,
                           const char* message) {
    PageLaunch page;
    if (message != nullptr) {
        PrepareMessagePage(&page, instance, owner, entries, count, "Installation Error...");
        AddPageLine(&page, 85, kArial16, message, DT_WORDBREAK);
        AddPageButton(&page, "Ok", kPageLeave);
    } else {
        PrepareMessagePage(&page, instance, owner, entries, count, "FATAL ERROR");
        AddPageLine(&page, 85, kArial16, "Failed to install/uninstall program...", DT_WORDBREAK,
                    kButtonRowTop);
        AddPageButton(&page, "END", kPageLeave);
    }
    return RunPage(&page);
}

INT_PTR ShowCompletePage(HINSTANCE instance, HWND owner, InstallEntry* entries, uint32_t count) {
    PageLaunch page;
    PrepareMessagePage(&page, instance, owner, entries, count, "SETUP COMPLETE");
    AddPageLine(&page, 85, kArial16, "Installation is finished, click on END...", DT_WORDBREAK,
                kButtonRowTop);
    AddPageButton(&page, "END", kPageLeave);
    return RunPage(&page);
}

INT_PTR ShowUninstallFinishedPage(HINSTANCE instance, HWND owner) {
    PageLaunch page;
    PrepareMessagePage(&page, instance, owner, nullptr, 0, "Uninstallation Finished");
    // The lines step down 85, 130, 145 and 185, each ending where the next begins, with the folder
    // text last above the buttons.
    AddPageLine(&page, 85, kArial16,
                "You should Re-Boot your computer in order to let the System delete last files.",
                DT_WORDBREAK, 130);
    AddPageLine(&page, 130, kArial16, "WARNING :", DT_WORDBREAK, 145);
    // The trailing line break is drawn, but CopyName strips it from the name a screen reader
    // hears.
    AddPageLine(&page, 145, kArial16,
                "If you want to remove all file or directory, check the following directory :\n",
                DT_WORDBREAK, 185);
    // The folder the user may clear by hand is shown in bold.
    AddPageLine(&page, 185, kArial16Bold, InstallFolderText(), DT_WORDBREAK, kButtonRowTop);
    AddPageButton(&page, "END", kPageLeave);
    return RunPage(&page);
}
