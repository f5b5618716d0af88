// A minimal screen reader for the tests: from its own process, as assistive
// technology does, it finds a window, reads its accessible tree through
// Active Accessibility and prints it, presses a part by its default action,
// types a value, or listens for the accessibility events a window raises.
//   screen_reader dump WINDOW
//   screen_reader press WINDOW NAME        (the first part of that name)
//   screen_reader set WINDOW NAME VALUE
//   screen_reader listen WINDOW MILLISECONDS [COUNT [KIND]]
//       (ends after COUNT events; with KIND only events of that kind, as
//       printed: focus, name, state, value, selection, menu-open, menu-close)
// WINDOW is a handle in hexadecimal ("0x1234"), "class:NAME", "title:TEXT" or
// "dialog:NAME" (a shown window whose accessible object is a dialog of that
// name, as a screen reader finds a page); a named window is waited for up to
// ten seconds. listen also takes "pid:NUMBER": every window of that process,
// those that do not exist yet included. Exit code 0 on success.
#define CINTERFACE
#define COBJMACROS
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr DWORD kFindTimeout = 10000;

std::string Narrow(BSTR text) {
    if (text == nullptr) {
        return "";
    }
    std::string narrow;
    const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size > 1) {
        narrow.resize(static_cast<size_t>(size));
        WideCharToMultiByte(CP_ACP, 0, text, -1, &narrow[0], size, nullptr, nullptr);
        narrow.resize(static_cast<size_t>(size) - 1);
    }
    SysFreeString(text);
    return narrow;
}

VARIANT Child(LONG id) {
    VARIANT child;
    VariantInit(&child);
    V_VT(&child) = VT_I4;
    V_I4(&child) = id;
    return child;
}

IAccessible* ClientObject(HWND window) {
    IAccessible* object = nullptr;
    if (window == nullptr ||
        FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object)))) {
        return nullptr;
    }
    return object;
}

// A shown top-level window of that text whose client object is a dialog of
// that name.
struct DialogSearch {
    const char* name;
    HWND found;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<DialogSearch*>(lParam);
    // The window text is read without a message: asking every shown window
    // for its object would wait on any busy window of another process.
    WCHAR text[512] = L"";
    InternalGetWindowText(window, text, 512);
    if (!IsWindowVisible(window) || Narrow(text) != search->name) {
        return TRUE;
    }
    IAccessible* object = ClientObject(window);
    if (object == nullptr) {
        return TRUE;
    }
    VARIANT role;
    VariantInit(&role);
    BSTR name = nullptr;
    const bool isDialog = SUCCEEDED(IAccessible_get_accRole(object, Child(CHILDID_SELF), &role)) &&
                          V_VT(&role) == VT_I4 && V_I4(&role) == ROLE_SYSTEM_DIALOG;
    IAccessible_get_accName(object, Child(CHILDID_SELF), &name);
    if (Narrow(name) == search->name && isDialog) {
        search->found = window;
    }
    IAccessible_Release(object);
    return search->found == nullptr;
}

HWND FindTarget(const char* target) {
    if (std::strncmp(target, "0x", 2) == 0) {
        return reinterpret_cast<HWND>(std::strtoul(target, nullptr, 16));
    }
    const DWORD start = GetTickCount();
    do {
        HWND window = nullptr;
        if (std::strncmp(target, "class:", 6) == 0) {
            window = FindWindowA(target + 6, nullptr);
        } else if (std::strncmp(target, "title:", 6) == 0) {
            window = FindWindowA(nullptr, target + 6);
        } else if (std::strncmp(target, "dialog:", 7) == 0) {
            DialogSearch search = {target + 7, nullptr};
            EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
            window = search.found;
        }
        if (window != nullptr) {
            return window;
        }
        Sleep(50);
    } while (GetTickCount() - start < kFindTimeout);
    return nullptr;
}

// Texts are printed on one line: line breaks and tabs as escapes.
std::string OneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        switch (c) {
            case '\r':
                line += "\\r";
                break;
            case '\n':
                line += "\\n";
                break;
            case '\t':
                line += "\\t";
                break;
            default:
                line += c;
                break;
        }
    }
    return line;
}

std::string RoleText(IAccessible* object, LONG id) {
    VARIANT role;
    VariantInit(&role);
    if (FAILED(IAccessible_get_accRole(object, Child(id), &role)) || V_VT(&role) != VT_I4) {
        return "?";
    }
    char text[128] = {};
    GetRoleTextA(static_cast<DWORD>(V_I4(&role)), text, sizeof(text));
    return text;
}

std::string StateText(IAccessible* object, LONG id) {
    VARIANT state;
    VariantInit(&state);
    if (FAILED(IAccessible_get_accState(object, Child(id), &state)) || V_VT(&state) != VT_I4) {
        return "";
    }
    static const struct {
        DWORD flag;
        const char* text;
    } kStates[] = {
        {STATE_SYSTEM_UNAVAILABLE, "unavailable"}, {STATE_SYSTEM_CHECKED, "checked"},
        {STATE_SYSTEM_PRESSED, "pressed"},         {STATE_SYSTEM_SELECTED, "selected"},
        {STATE_SYSTEM_FOCUSED, "focused"},         {STATE_SYSTEM_READONLY, "read-only"},
        {STATE_SYSTEM_INVISIBLE, "invisible"},     {STATE_SYSTEM_MIXED, "mixed"},
    };
    std::string text;
    for (const auto& s : kStates) {
        if (static_cast<DWORD>(V_I4(&state)) & s.flag) {
            text += text.empty() ? "" : ",";
            text += s.text;
        }
    }
    return text;
}

// One line per element: role "name" = "value" [states] (action) {description}.
void PrintElement(IAccessible* object, LONG id, int depth) {
    BSTR name = nullptr;
    BSTR value = nullptr;
    BSTR action = nullptr;
    BSTR description = nullptr;
    IAccessible_get_accName(object, Child(id), &name);
    IAccessible_get_accValue(object, Child(id), &value);
    IAccessible_get_accDefaultAction(object, Child(id), &action);
    IAccessible_get_accDescription(object, Child(id), &description);
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    line += RoleText(object, id);
    line += " \"" + OneLine(Narrow(name)) + "\"";
    const std::string valueText = OneLine(Narrow(value));
    if (!valueText.empty()) {
        line += " = \"" + valueText + "\"";
    }
    const std::string states = StateText(object, id);
    if (!states.empty()) {
        line += " [" + states + "]";
    }
    const std::string actionText = Narrow(action);
    if (!actionText.empty()) {
        line += " (" + actionText + ")";
    }
    const std::string descriptionText = OneLine(Narrow(description));
    if (!descriptionText.empty()) {
        line += " {" + descriptionText + "}";
    }
    std::printf("%s\n", line.c_str());
}

// Visits every element below the object, depth first, in child order. The
// visitor returns true to stop.
template <typename Visit>
bool Walk(IAccessible* object, int depth, const Visit& visit) {
    LONG count = 0;
    if (FAILED(IAccessible_get_accChildCount(object, &count)) || count <= 0) {
        return false;
    }
    VARIANT* children =
        static_cast<VARIANT*>(std::calloc(static_cast<size_t>(count), sizeof(VARIANT)));
    LONG got = 0;
    AccessibleChildren(object, 0, count, children, &got);
    bool stop = false;
    for (LONG i = 0; i < got; ++i) {
        if (!stop && V_VT(&children[i]) == VT_I4) {
            stop = visit(object, V_I4(&children[i]), depth);
        } else if (!stop && V_VT(&children[i]) == VT_DISPATCH && V_DISPATCH(&children[i])) {
            IAccessible* child = nullptr;
            if (SUCCEEDED(IDispatch_QueryInterface(V_DISPATCH(&children[i]), IID_IAccessible,
                                                   reinterpret_cast<void**>(&child)))) {
                stop = visit(child, CHILDID_SELF, depth) || Walk(child, depth + 1, visit);
                IAccessible_Release(child);
            }
        }
        VariantClear(&children[i]);
    }
    std::free(children);
    return stop;
}

// Finds the first element of that name (the window's own client included).
bool FindByName(IAccessible* root, const char* wanted, IAccessible** found, LONG* id) {
    BSTR own = nullptr;
    IAccessible_get_accName(root, Child(CHILDID_SELF), &own);
    if (Narrow(own) == wanted) {
        IAccessible_AddRef(root);
        *found = root;
        *id = CHILDID_SELF;
        return true;
    }
    return Walk(root, 0, [&](IAccessible* object, LONG child, int) {
        BSTR name = nullptr;
        IAccessible_get_accName(object, Child(child), &name);
        if (Narrow(name) != wanted) {
            return false;
        }
        IAccessible_AddRef(object);
        *found = object;
        *id = child;
        return true;
    });
}

HWND g_listened;     // null: every window of the process listened to
std::string g_kind;  // empty: every kind
int g_heard;
void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                      DWORD) {
    if (g_listened != nullptr && window != g_listened && !IsChild(g_listened, window)) {
        return;
    }
    const char* kind = event == EVENT_OBJECT_VALUECHANGE      ? "value"
                       : event == EVENT_OBJECT_NAMECHANGE     ? "name"
                       : event == EVENT_OBJECT_STATECHANGE    ? "state"
                       : event == EVENT_OBJECT_FOCUS          ? "focus"
                       : event == EVENT_OBJECT_SELECTION      ? "selection"
                       : event == EVENT_SYSTEM_MENUPOPUPSTART ? "menu-open"
                       : event == EVENT_SYSTEM_MENUPOPUPEND   ? "menu-close"
                                                              : nullptr;
    if (kind == nullptr || object != OBJID_CLIENT || (!g_kind.empty() && g_kind != kind)) {
        return;
    }
    std::string text;
    IAccessible* source = nullptr;
    VARIANT part;
    VariantInit(&part);
    if (SUCCEEDED(AccessibleObjectFromEvent(window, object, child, &source, &part))) {
        BSTR name = nullptr;
        BSTR value = nullptr;
        IAccessible_get_accName(source, part, &name);
        IAccessible_get_accValue(source, part, &value);
        text = "\"" + OneLine(Narrow(name)) + "\" = \"" + OneLine(Narrow(value)) + "\"";
        IAccessible_Release(source);
    }
    std::printf("%s %ld %s\n", kind, static_cast<long>(child), text.c_str());
    std::fflush(stdout);
    ++g_heard;
}

int Listen(HWND window, DWORD process, DWORD milliseconds, int count) {
    g_listened = window;
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr,
                                         OnEvent, process, 0, WINEVENT_OUTOFCONTEXT);
    HWINEVENTHOOK menus = SetWinEventHook(EVENT_SYSTEM_MENUPOPUPSTART, EVENT_SYSTEM_MENUPOPUPEND,
                                          nullptr, OnEvent, process, 0, WINEVENT_OUTOFCONTEXT);
    if (hook == nullptr || menus == nullptr) {
        return 1;
    }
    std::printf("listening\n");
    std::fflush(stdout);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds && (count <= 0 || g_heard < count)) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    UnhookWinEvent(hook);
    UnhookWinEvent(menus);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: screen_reader dump|press|set|listen WINDOW ...\n");
        return 2;
    }
    CoInitialize(nullptr);
    const std::string command = argv[1];
    if (command == "listen" && argc >= 4) {
        const bool wholeProcess = std::strncmp(argv[2], "pid:", 4) == 0;
        const DWORD process = wholeProcess ? std::strtoul(argv[2] + 4, nullptr, 10) : 0;
        HWND window = wholeProcess ? nullptr : FindTarget(argv[2]);
        if (!wholeProcess && window == nullptr) {
            return 1;
        }
        g_kind = argc >= 6 ? argv[5] : "";
        return Listen(window, process, static_cast<DWORD>(std::atoi(argv[3])),
                      argc >= 5 ? std::atoi(argv[4]) : 0);
    }
    HWND window = FindTarget(argv[2]);
    IAccessible* root = ClientObject(window);
    if (root == nullptr) {
        std::fprintf(stderr, "no accessible object for %s\n", argv[2]);
        return 1;
    }
    int result = 0;
    if (command == "dump") {
        PrintElement(root, CHILDID_SELF, 0);
        Walk(root, 1, [](IAccessible* object, LONG child, int depth) {
            PrintElement(object, child, depth);
            return false;
        });
    } else if ((command == "press" && argc >= 4) || (command == "set" && argc >= 5)) {
        IAccessible* object = nullptr;
        LONG id = 0;
        if (!FindByName(root, argv[3], &object, &id)) {
            std::fprintf(stderr, "nothing named \"%s\"\n", argv[3]);
            result = 1;
        } else {
            HRESULT done;
            if (command == "press") {
                done = IAccessible_accDoDefaultAction(object, Child(id));
            } else {
                WCHAR wide[256];
                MultiByteToWideChar(CP_ACP, 0, argv[4], -1, wide, 256);
                BSTR value = SysAllocString(wide);
                done = IAccessible_put_accValue(object, Child(id), value);
                SysFreeString(value);
            }
            result = SUCCEEDED(done) ? 0 : 1;
            IAccessible_Release(object);
        }
    } else {
        result = 2;
    }
    IAccessible_Release(root);
    CoUninitialize();
    return result;
}
