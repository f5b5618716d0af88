// The wizard's page flow; see page_flow.h.
#include "app/page_flow.h"

#include <cstdlib>
#include <cstring>

#include "app/program_state.h"
#include "archive/payload_reader.h"
#include "pages/page_frame.h"
#include "pages/pages.h"

namespace {

INT_PTR ShowWelcome(HWND window) {
    ProgramState* program = Program();
    const LoadedDataFile& data = program->setup.data;
    return ShowWelcomePage(program->instance, window, data.entries, data.count);
}

INT_PTR ShowComponents(HWND window) {
    ProgramState* program = Program();
    const LoadedDataFile& data = program->setup.data;
    return ShowComponentsPage(program->instance, window, data.entries, data.count,
                              program->componentsPicture);
}

bool HasLicenceEntry(const LoadedDataFile& data) {
    return data.count > 0 &&
           std::memcmp(data.entries[0].name, kLicenseEntryName, sizeof(kLicenseEntryName)) == 0;
}

// A pack without a licence goes on as if it had been agreed to.
INT_PTR ShowLicence(HWND window) {
    ProgramState* program = Program();
    const LoadedDataFile& data = program->setup.data;
    if (!HasLicenceEntry(data)) {
        return kPageForward;
    }
    unsigned char* text = ReadEntry(&data, 0);
    if (text == nullptr) {
        return kPageUnreadable;
    }
    // The text is stored with two closing bytes; zeroing them terminates it
    // (a one-byte entry becomes the empty text).
    const uint32_t size = data.entries[0].dataSize;
    text[size - 1] = 0;
    if (size >= 2) {
        text[size - 2] = 0;
    }
    const INT_PTR result = ShowLicencePage(program->instance, window, data.entries, data.count,
                                           reinterpret_cast<char*>(text));
    std::free(text);
    return result;
}

INT_PTR ShowFolder(HWND window) {
    ProgramState* program = Program();
    const LoadedDataFile& data = program->setup.data;
    return ShowFolderPage(program->instance, window, data.entries, data.count,
                          program->setup.installFolder);
}

// Back from the licence goes to the welcome page, not the components page.
// clang-format off
const PageFlowStep kPageFlow[] = {
    // command            page            forward             back             resume
    {kCommandWelcome,     ShowWelcome,    kCommandComponents, kNoCommand,      kCommandWelcome},
    {kCommandComponents,  ShowComponents, kCommandLicence,    kCommandWelcome, kCommandComponents},
    {kCommandLicence,     ShowLicence,    kCommandFolder,     kCommandWelcome, kCommandLicence},
    {kCommandFolder,      ShowFolder,     kCommandInstall,    kCommandLicence, kCommandFolderAgain},
    {kCommandFolderAgain, ShowFolder,     kCommandInstall,    kCommandLicence, kCommandFolderAgain},
};
// clang-format on

}  // namespace

const PageFlowStep* FindPageFlowStep(int command) {
    for (const PageFlowStep& step : kPageFlow) {
        if (step.command == command) {
            return &step;
        }
    }
    return nullptr;
}

void RunPageFlowStep(HWND window, const PageFlowStep* step) {
    Program()->pageCommand = step->resume;
    FollowPage(window, step, step->show(window));
}

void FollowPage(HWND window, const PageFlowStep* step, INT_PTR result) {
    switch (result) {
        case kPageForward:
            PostPageCommand(step->forward);
            break;
        case kPageLeave:
            PostMessageA(window, WM_CLOSE, 0, 0);
            break;
        case kPageBack:
            if (step->back != kNoCommand) {
                PostPageCommand(step->back);
            }
            break;
        case kPageUnreadable:
        case kPageNotShown:
            // Nothing else would follow: the user would be left with the
            // background and no way to close it.
            PostPageCommand(kCommandFatalError);
            break;
        default:
            break;
    }
}
