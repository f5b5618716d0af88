// The accessible object of a painted window; see accessible.h. It is a COM
// object written as a record and a table of plain functions (the C form of
// the interface), which keeps it a plain module like the rest.
#define CINTERFACE
#define COBJMACROS
#include <windows.h>
#include <oleacc.h>

#include "toolkit/accessible.h"

#include "toolkit/numbers.h"

#include <cstdlib>

namespace {

// One object answers for the window (holder 0) or for a part that holds
// others (holder = that part), whose children are then the parts it holds.
struct AccessibleObject {
    IAccessible face;  // first: the interface pointer is the record's address
    // Changed only by AddRef and Release; Release frees the record when the count drops to zero.
    LONG references;
    HWND window;
    // Only the pointer is kept, so the model must stay valid while any object made from it exists.
    const AccessibleModel* model;
    // Holder 0 is the whole window. A nonzero holder names the part whose held parts become this
    // object's children.
    int holder;
    int parentHolder;  // the holder of the holder; -1 for the window's object
};

// A new object (one reference) that answers from the model.
IAccessible* NewObject(HWND window, const AccessibleModel* model, int holder, int parentHolder);

// Valid only because face is the record's first member, so the interface pointer and the record
// share one address.
AccessibleObject* ObjectOf(IAccessible* face) {
    return reinterpret_cast<AccessibleObject*>(face);
}

// Clears out first, so callers see a zeroed part on failure. A negative part (PartOf's -1) or a
// destroyed window is rejected before the model is asked.
bool Describe(const AccessibleObject* object, int part, AccessiblePart* out) {
    *out = AccessiblePart{};
    return part >= 0 && IsWindow(object->window) &&
           object->model->describe(object->window, part, out) != 0;
}

// The window's object counts every part, taking 0 when the model has no partCount. A holding
// part's object counts that part's heldCount.
int ChildCount(const AccessibleObject* object) {
    if (object->holder == 0) {
        return object->model->partCount ? object->model->partCount(object->window) : 0;
    }
    AccessiblePart holder;
    return Describe(object, object->holder, &holder) ? holder.heldCount : 0;
}

// The part a child id names: CHILDID_SELF is the object's own part. The
// window's object takes every part number (events name parts by number); the
// object of a holding part numbers the parts it holds from 1. -1: invalid.
int PartOf(const AccessibleObject* object, VARIANT child) {
    if (V_VT(&child) != VT_I4) {
        return -1;
    }
    const LONG id = V_I4(&child);
    if (id == CHILDID_SELF) {
        return object->holder;
    }
    if (id < 0) {
        return -1;
    }
    // The window's object passes the id through with no upper bound; Describe later rejects
    // numbers the model does not know.
    if (object->holder == 0) {
        return static_cast<int>(id);
    }
    AccessiblePart holder;
    if (!Describe(object, object->holder, &holder) || id > holder.heldCount) {
        return -1;
    }
    // With heldFirst 5 and heldCount 3, ids 1..3 map to parts 5..7, and id 4 was rejected above.
    return holder.heldFirst + static_cast<int>(id) - 1;
}

// The reverse of PartOf; -1 when the part is none of this object's.
LONG ChildIdOf(const AccessibleObject* object, int part) {
    if (part == object->holder) {
        return CHILDID_SELF;
    }
    if (object->holder == 0) {
        // For the window's object, a part number and a child id are the same number, so -1 stays
        // -1.
        return part;
    }
    AccessiblePart holder;
    if (!Describe(object, object->holder, &holder) || part < holder.heldFirst ||
        part >= holder.heldFirst + holder.heldCount) {
        return -1;
    }
    // With heldFirst 5, part 6 becomes child id 2, mirroring PartOf.
    return part - holder.heldFirst + 1;
}

// The object that stands for a part: the child window's own, or one for a
// part that holds others; null for a simple part.
IDispatch* ChildObject(const AccessibleObject* object, int part, const AccessiblePart& described) {
    // A part backed by a child window answers with the system's client object for that window.
    if (described.window != nullptr) {
        IDispatch* child = nullptr;
        if (FAILED(AccessibleObjectFromWindow(described.window, static_cast<DWORD>(OBJID_CLIENT),
                                              IID_IDispatch, reinterpret_cast<void**>(&child)))) {
            return nullptr;
        }
        return child;
    }
    if (described.heldCount > 0) {
        // The new object holds one reference, which passes to the caller. Its parentHolder records
        // this object's holder, so GetParent can climb back.
        return reinterpret_cast<IDispatch*>(
            NewObject(object->window, object->model, part, object->holder));
    }
    return nullptr;
}

// Wraps a child id as a VT_I4 VARIANT so it can go through PartOf.
VARIANT ChildVariant(LONG id) {
    VARIANT child;
    V_VT(&child) = VT_I4;
    V_I4(&child) = id;
    return child;
}

// A child as a VARIANT: its object where it has one, else its id.
void AnswerChild(const AccessibleObject* object, LONG id, VARIANT* out) {
    const int part = PartOf(object, ChildVariant(id));
    AccessiblePart described;
    IDispatch* dispatch = nullptr;
    // CHILDID_SELF is always answered as a plain id, never as an object.
    if (id != CHILDID_SELF && Describe(object, part, &described)) {
        dispatch = ChildObject(object, part, described);
    }
    if (dispatch != nullptr) {
        V_VT(out) = VT_DISPATCH;
        V_DISPATCH(out) = dispatch;
    } else {
        V_VT(out) = VT_I4;
        V_I4(out) = id;
    }
}

// Converts with the ANSI code page into a fixed buffer of kAccessibleTextSize wide characters. If
// conversion fails, including when the text does not fit, the result is an empty string.
BSTR TextToBstr(const char* text) {
    WCHAR wide[kAccessibleTextSize];
    if (MultiByteToWideChar(CP_ACP, 0, text, -1, wide, kAccessibleTextSize) == 0) {
        wide[0] = 0;
    }
    return SysAllocString(wide);
}

// An empty text is no text: S_FALSE with a null string, as the system's own
// objects answer.
HRESULT AnswerText(const char* text, BSTR* out) {
    *out = nullptr;
    if (text[0] == '\0') {
        return S_FALSE;
    }
    *out = TextToBstr(text);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Returns -1 when the focus is outside the window. Otherwise it uses the model's focusedPart
// callback if there is one, then 0 when the window itself has focus, then the first part whose
// child window has or contains the focus.
int FocusedPart(const AccessibleObject* object) {
    HWND focus = GetFocus();
    if (focus == nullptr || (focus != object->window && !IsChild(object->window, focus))) {
        return -1;
    }
    if (object->model->focusedPart != nullptr) {
        return object->model->focusedPart(object->window);
    }
    if (focus == object->window) {
        return 0;
    }
    const int count = object->model->partCount ? object->model->partCount(object->window) : 0;
    for (int i = 1; i <= count; ++i) {
        AccessiblePart part;
        if (Describe(object, i, &part) && part.window != nullptr &&
            (part.window == focus || IsChild(part.window, focus))) {
            return i;
        }
    }
    return -1;
}

// The part's rectangle in screen coordinates.
RECT ScreenRect(const AccessibleObject* object, const AccessiblePart& part) {
    // A rectangle of zero width stands for the whole client area. The two corners are then mapped
    // from client to screen coordinates.
    RECT rect = part.rect;
    if (rect.left == rect.right) {
        GetClientRect(object->window, &rect);
    }
    MapWindowPoints(object->window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

HRESULT STDMETHODCALLTYPE QueryInterface(IAccessible* face, REFIID id, void** out) {
    // One vtable serves all three interfaces, so the same pointer answers each of them.
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
        IsEqualIID(id, IID_IAccessible)) {
        *out = face;
        IAccessible_AddRef(face);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE AddRef(IAccessible* face) {
    return static_cast<ULONG>(InterlockedIncrement(&ObjectOf(face)->references));
}

// The record came from calloc in NewObject, so std::free releases it once the last reference goes.
ULONG STDMETHODCALLTYPE Release(IAccessible* face) {
    AccessibleObject* object = ObjectOf(face);
    const LONG left = InterlockedDecrement(&object->references);
    if (left == 0) {
        std::free(object);
    }
    return static_cast<ULONG>(left);
}

// No type information or late binding is offered; clients call the vtable directly.
HRESULT STDMETHODCALLTYPE GetTypeInfoCount(IAccessible*, UINT* count) {
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE GetTypeInfo(IAccessible*, UINT, LCID, ITypeInfo** info) {
    *info = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE GetIDsOfNames(IAccessible*, REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE Invoke(IAccessible*, DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                 EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}

// The window object the system makes for the whole window is the parent of
// its client area; the object of a held part has its holder's as parent.
HRESULT STDMETHODCALLTYPE GetParent(IAccessible* face, IDispatch** parent) {
    const AccessibleObject* object = ObjectOf(face);
    *parent = nullptr;
    // A held part's object gets a fresh object for its holder. That object's own parent is the
    // window's object (0), or -1 when the holder is the window itself. For example, part 7 held by
    // part 3 has as parent the object for 3, whose parentHolder is 0.
    if (object->parentHolder >= 0) {
        const int above = object->parentHolder;
        *parent = reinterpret_cast<IDispatch*>(
            NewObject(object->window, object->model, above, above == 0 ? -1 : 0));
        return *parent != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    return AccessibleObjectFromWindow(object->window, static_cast<DWORD>(OBJID_WINDOW),
                                      IID_IDispatch, reinterpret_cast<void**>(parent));
}

HRESULT STDMETHODCALLTYPE GetChildCount(IAccessible* face, LONG* count) {
    const AccessibleObject* object = ObjectOf(face);
    // Once the window is destroyed, the count is a failure rather than 0.
    if (!IsWindow(object->window)) {
        return E_FAIL;
    }
    *count = ChildCount(object);
    return S_OK;
}

// Simple parts have no object of their own (S_FALSE); holding parts and
// child windows do.
HRESULT STDMETHODCALLTYPE GetChild(IAccessible* face, VARIANT child, IDispatch** out) {
    *out = nullptr;
    const AccessibleObject* object = ObjectOf(face);
    const int part = PartOf(object, child);
    AccessiblePart described;
    if (!Describe(object, part, &described)) {
        return E_INVALIDARG;
    }
    // Asking for itself yields S_FALSE: an object does not hand itself out as its own child.
    if (part == object->holder) {
        return S_FALSE;
    }
    *out = ChildObject(object, part, described);
    return *out != nullptr ? S_OK : S_FALSE;
}

// The texts of a part, one accessor each.
enum TextField { kName, kValue, kDescription, kDefaultAction };

// Every accessor resolves the child the same way. An unknown child gives E_INVALIDARG, and an
// empty text gives S_FALSE.
HRESULT AnswerField(IAccessible* face, VARIANT child, TextField field, BSTR* out) {
    *out = nullptr;
    const AccessibleObject* object = ObjectOf(face);
    AccessiblePart part;
    if (!Describe(object, PartOf(object, child), &part)) {
        return E_INVALIDARG;
    }
    switch (field) {
        case kName:
            return AnswerText(part.name, out);
        case kValue:
            return AnswerText(part.value, out);
        case kDescription:
            return AnswerText(part.description, out);
        case kDefaultAction:
            return AnswerText(part.defaultAction, out);
    }
    // Reached only for a value outside the enumeration.
    return E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE GetName(IAccessible* face, VARIANT child, BSTR* out) {
    return AnswerField(face, child, kName, out);
}
HRESULT STDMETHODCALLTYPE GetValue(IAccessible* face, VARIANT child, BSTR* out) {
    return AnswerField(face, child, kValue, out);
}
HRESULT STDMETHODCALLTYPE GetDescription(IAccessible* face, VARIANT child, BSTR* out) {
    return AnswerField(face, child, kDescription, out);
}
HRESULT STDMETHODCALLTYPE GetDefaultAction(IAccessible* face, VARIANT child, BSTR* out) {
    return AnswerField(face, child, kDefaultAction, out);
}

HRESULT STDMETHODCALLTYPE GetRole(IAccessible* face, VARIANT child, VARIANT* out) {
    const AccessibleObject* object = ObjectOf(face);
    AccessiblePart part;
    if (!Describe(object, PartOf(object, child), &part)) {
        return E_INVALIDARG;
    }
    V_VT(out) = VT_I4;
    // The role is passed on from the model unchanged.
    V_I4(out) = part.role;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE GetState(IAccessible* face, VARIANT child, VARIANT* out) {
    const AccessibleObject* object = ObjectOf(face);
    const int number = PartOf(object, child);
    AccessiblePart part;
    if (!Describe(object, number, &part)) {
        return E_INVALIDARG;
    }
    // The invisible and focused flags are worked out live on each call and added to the model's
    // state. For example, with no focusedPart callback and focus on the window itself, part 0 is
    // reported focused.
    uint32_t state = part.state;
    if (!IsWindowVisible(object->window)) {
        state |= STATE_SYSTEM_INVISIBLE;
    }
    if (number == FocusedPart(object)) {
        state |= STATE_SYSTEM_FOCUSED;
    }
    V_VT(out) = VT_I4;
    V_I4(out) = static_cast<LONG>(state);
    return S_OK;
}

// Help, help topics and keyboard shortcuts are never offered.
HRESULT STDMETHODCALLTYPE GetHelp(IAccessible*, VARIANT, BSTR* out) {
    *out = nullptr;
    return S_FALSE;
}

HRESULT STDMETHODCALLTYPE GetHelpTopic(IAccessible*, BSTR* file, VARIANT, LONG* topic) {
    *file = nullptr;
    *topic = 0;
    return S_FALSE;
}

HRESULT STDMETHODCALLTYPE GetKeyboardShortcut(IAccessible*, VARIANT, BSTR* out) {
    *out = nullptr;
    return S_FALSE;
}

HRESULT STDMETHODCALLTYPE GetFocus(IAccessible* face, VARIANT* out) {
    const AccessibleObject* object = ObjectOf(face);
    // A focused part outside this object's range, or no focus at all (-1), maps to -1 and gives
    // VT_EMPTY with S_FALSE.
    const LONG id = ChildIdOf(object, FocusedPart(object));
    if (id < 0) {
        V_VT(out) = VT_EMPTY;
        return S_FALSE;
    }
    AnswerChild(object, id, out);
    return S_OK;
}

// No selection is ever reported.
HRESULT STDMETHODCALLTYPE GetSelection(IAccessible*, VARIANT* out) {
    V_VT(out) = VT_EMPTY;
    return S_FALSE;
}

HRESULT STDMETHODCALLTYPE Select(IAccessible* face, LONG flags, VARIANT child) {
    const AccessibleObject* object = ObjectOf(face);
    AccessiblePart part;
    if (!Describe(object, PartOf(object, child), &part)) {
        return E_INVALIDARG;
    }
    // Only SELFLAG_TAKEFOCUS is acted on, and it focuses the whole window. Other flags are
    // accepted and ignored.
    if (flags & SELFLAG_TAKEFOCUS) {
        SetFocus(object->window);
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Location(IAccessible* face, LONG* left, LONG* top, LONG* width,
                                   LONG* height, VARIANT child) {
    const AccessibleObject* object = ObjectOf(face);
    AccessiblePart part;
    if (!Describe(object, PartOf(object, child), &part)) {
        return E_INVALIDARG;
    }
    const RECT rect = ScreenRect(object, part);
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

// Moves among the children of this object, in reading order.
HRESULT STDMETHODCALLTYPE Navigate(IAccessible* face, LONG direction, VARIANT start,
                                   VARIANT* out) {
    const AccessibleObject* object = ObjectOf(face);
    V_VT(out) = VT_EMPTY;
    // PartOf only checks that start is valid. Navigation itself works on the raw child id,
    // numbered 1..count within this object.
    if (V_VT(&start) != VT_I4 || PartOf(object, start) < 0) {
        return E_INVALIDARG;
    }
    const LONG from = V_I4(&start);
    const LONG count = ChildCount(object);
    LONG to = -1;
    switch (direction) {
        case NAVDIR_FIRSTCHILD:
            to = from == CHILDID_SELF && count > 0 ? 1 : -1;
            break;
        case NAVDIR_LASTCHILD:
            to = from == CHILDID_SELF && count > 0 ? count : -1;
            break;
        case NAVDIR_NEXT:
        case NAVDIR_DOWN:
        case NAVDIR_RIGHT:
            // With 3 children, NEXT from 3 and PREVIOUS from 1 both give -1, which means S_FALSE.
            to = from > 0 && from < count ? from + 1 : -1;
            break;
        case NAVDIR_PREVIOUS:
        case NAVDIR_UP:
        case NAVDIR_LEFT:
            to = from > 1 && from <= count ? from - 1 : -1;
            break;
        default:
            return E_INVALIDARG;
    }
    if (to < 0) {
        return S_FALSE;
    }
    AnswerChild(object, to, out);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HitTest(IAccessible* face, LONG x, LONG y, VARIANT* out) {
    const AccessibleObject* object = ObjectOf(face);
    V_VT(out) = VT_EMPTY;
    AccessiblePart self;
    // The point is first tested against this object's own rectangle; outside it, nothing is hit.
    if (!Describe(object, object->holder, &self)) {
        return E_FAIL;
    }
    const POINT point = {x, y};
    RECT whole = ScreenRect(object, self);
    if (!PtInRect(&whole, point)) {
        return S_FALSE;
    }
    // Later parts are painted over earlier ones.
    const LONG count = ChildCount(object);
    LONG hit = CHILDID_SELF;
    for (LONG id = 1; id <= count; ++id) {
        AccessiblePart part;
        if (Describe(object, PartOf(object, ChildVariant(id)), &part) &&
            part.rect.left != part.rect.right) {
            RECT rect = ScreenRect(object, part);
            if (PtInRect(&rect, point)) {
                // The loop keeps the last hit rather than stopping, so the part painted on top
                // wins.
                hit = id;
            }
        }
    }
    AnswerChild(object, hit, out);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DoDefaultAction(IAccessible* face, VARIANT child) {
    const AccessibleObject* object = ObjectOf(face);
    const int number = PartOf(object, child);
    AccessiblePart part;
    if (!Describe(object, number, &part)) {
        return E_INVALIDARG;
    }
    // A part with no default-action text, or one marked unavailable, reports the action as absent.
    if (part.defaultAction[0] == '\0' || (part.state & STATE_SYSTEM_UNAVAILABLE)) {
        return DISP_E_MEMBERNOTFOUND;
    }
    // The model's own action callback is preferred; without one, a mouse click at the part's
    // centre is simulated.
    const int done = object->model->doDefaultAction
                         ? object->model->doDefaultAction(object->window, number)
                         : ClickAccessiblePart(object->window, &part);
    return done ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE PutName(IAccessible*, VARIANT, BSTR) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE PutValue(IAccessible* face, VARIANT child, BSTR value) {
    const AccessibleObject* object = ObjectOf(face);
    const int number = PartOf(object, child);
    AccessiblePart part;
    if (!Describe(object, number, &part)) {
        return E_INVALIDARG;
    }
    if (object->model->setValue == nullptr) {
        return E_NOTIMPL;
    }
    char text[kAccessibleTextSize];
    // A null BSTR counts as empty text. A value too long for the ANSI buffer fails conversion and
    // is rejected.
    if (WideCharToMultiByte(CP_ACP, 0, value != nullptr ? value : L"", -1, text, sizeof(text),
                            nullptr, nullptr) == 0) {
        return E_INVALIDARG;
    }
    return object->model->setValue(object->window, number, text) ? S_OK : E_INVALIDARG;
}

// The initializer is positional, so the order must match the IAccessibleVtbl declaration exactly.
const IAccessibleVtbl kAccessibleFunctions = {
    QueryInterface,  AddRef,       Release,       GetTypeInfoCount, GetTypeInfo,
    GetIDsOfNames,   Invoke,       GetParent,     GetChildCount,    GetChild,
    GetName,         GetValue,     GetDescription, GetRole,         GetState,
    GetHelp,         GetHelpTopic, GetKeyboardShortcut, GetFocus,   GetSelection,
    GetDefaultAction, Select,      Location,      Navigate,         HitTest,
    DoDefaultAction, PutName,      PutValue,
};

IAccessible* NewObject(HWND window, const AccessibleModel* model, int holder, int parentHolder) {
    // calloc zeroes the record, and the single reference belongs to the caller.
    auto* object = static_cast<AccessibleObject*>(std::calloc(1, sizeof(AccessibleObject)));
    if (object == nullptr) {
        return nullptr;
    }
    object->face.lpVtbl = const_cast<IAccessibleVtbl*>(&kAccessibleFunctions);
    object->references = 1;
    object->window = window;
    object->model = model;
    object->holder = holder;
    object->parentHolder = parentHolder;
    return &object->face;
}

}  // namespace

LRESULT AnswerAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam,
                               const AccessibleModel* model) {
    // Only requests whose lParam is OBJID_CLIENT are answered, and only when the model can
    // describe parts. Anything else returns 0, so the request falls to other handlers.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT || model == nullptr || model->describe == nullptr) {
        return 0;
    }
    IAccessible* object = NewObject(window, model, 0, -1);
    if (object == nullptr) {
        return 0;
    }
    const LRESULT result =
        LresultFromObject(IID_IAccessible, wParam, reinterpret_cast<IUnknown*>(object));
    // LresultFromObject takes its own reference to the object, so the creation reference is
    // dropped here.
    IAccessible_Release(object);
    return result;
}

void AnnounceAccessibleEvent(HWND window, DWORD event, int part) {
    // Part 0 is announced as the client object itself. Other parts go out under their own number,
    // matching how the window's object numbers children.
    NotifyWinEvent(event, window, OBJID_CLIENT, part == 0 ? CHILDID_SELF : part);
}

int ClickAccessiblePart(HWND window, const AccessiblePart* part) {
    RECT rect = part->rect;
    if (rect.left == rect.right) {
        GetClientRect(window, &rect);
    }
    // The click lands at the centre of the rectangle; for example, {10, 20, 50, 40} gives the
    // point (30, 30).
    const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    // The result is nonzero only when both messages are posted; the button-up is not posted if the
    // button-down fails.
    return PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point) &&
           PostMessageA(window, WM_LBUTTONUP, 0, point);
}

int PostAccessibleAction(HWND window, int part) {
    // The part number travels in wParam, and the result is 1 or 0.
    return PostMessageA(window, kAccessibleActionMessage, static_cast<WPARAM>(part), 0) ? 1 : 0;
}

int ReadAccessibleNumber(const char* text, float* number) {
    // Any digit anywhere in the text is enough to parse the whole text with ParseNumber. Text with
    // no digit returns 0 and leaves *number untouched.
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c >= '0' && *c <= '9') {
            *number = ParseNumber(text);
            return 1;
        }
    }
    return 0;
}
