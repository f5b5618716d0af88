// In-memory dialog templates; see dialog_template.h.
#include "toolkit/dialog_template.h"

HGLOBAL CreateDialogTemplate(DWORD style) {
    // GMEM_ZEROINIT leaves every field but the style at zero, so the template has no controls,
    // menu, class, title or font, and a 0 x 0 size.
    HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, kDialogTemplateSize);
    if (block == nullptr) {
        return nullptr;
    }
    auto* header = static_cast<DLGTEMPLATE*>(GlobalLock(block));
    header->style = style;
    GlobalUnlock(block);
    return block;
}

INT_PTR RunTemplateDialog(HINSTANCE instance, DWORD style, HWND parent, DLGPROC procedure,
                          LPARAM parameter) {
    HGLOBAL block = CreateDialogTemplate(style);
    if (block == nullptr) {
        // -1 is the same value DialogBoxIndirectParamA returns when it cannot create the dialog,
        // so callers test one value for both failures.
        return -1;
    }
    const auto* dialogTemplate = static_cast<const DLGTEMPLATE*>(GlobalLock(block));
    const INT_PTR result =
        DialogBoxIndirectParamA(instance, dialogTemplate, parent, procedure, parameter);
    // The template is unlocked and freed only after the modal loop has ended, whatever result the
    // dialog gave.
    GlobalUnlock(block);
    GlobalFree(block);
    return result;
}
