// The wizard's page flow as a table: for each page command, the page it shows
// and where the page's Next and Back lead. Exit (and closing the page) is the
// close request everywhere, which asks before it ends.
#pragma once

#include <windows.h>

#include "app/page_commands.h"

// A step's page could not be shown because what it shows could not be read:
// the fatal error follows.
constexpr INT_PTR kPageUnreadable = -2;

struct PageFlowStep {
    PageCommand command;
    // Runs the page modally under the main window; its PageResult.
    INT_PTR (*show)(HWND window);
    PageCommand forward;
    PageCommand back;    // kNoCommand: the page has no way back
    PageCommand resume;  // what an exit request the user takes back shows again
};

// The step of a page command, or null for a command that is no wizard page.
const PageFlowStep* FindPageFlowStep(int command);
// Remembers the step's resume command, shows its page and follows the result.
void RunPageFlowStep(HWND window, const PageFlowStep* step);
// Forward and Back post the step's command for them, leave posts the close
// request, a page that could not be read or shown the fatal error; anything
// else posts nothing.
void FollowPage(HWND window, const PageFlowStep* step, INT_PTR result);
