// The gallery's knobs: round and square faces, a decibel knob, a logarithmic
// frequency knob, a spring-back knob, one with predefined values, a disabled
// one and one cut from its panel's picture, on a panel of their own that
// paints beneath them (so round faces show it around the disc) and shows each
// value under its knob. The right and bottom of the area stay free for sliders.
#include "gallery/gallery.h"
#include "gallery/knob_faces.h"

#include "toolkit/controls/control_record.h"
#include "toolkit/controls/knob.h"
#include "toolkit/draw.h"
#include "toolkit/numbers.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const char kPanelClass[] = "GalleryKnobPanel";
// Eight kinds in four columns make two full rows, so the panel is 300 × 232 pixels.
constexpr int kColumns = 4;
constexpr int kCellWidth = 75;
constexpr int kCellHeight = 116;
constexpr int kPanelWidth = kColumns * kCellWidth;
constexpr int kPanelHeight = 2 * kCellHeight;
constexpr int kKnobCentreY = 42;  // in the cell
// The name and value lines sit below the knob in each cell; OnNotification repaints the value as
// an 18-pixel band starting at kValueY.
constexpr int kNameY = 76;
constexpr int kValueY = 93;
constexpr int kFace = 44;
// Added to the skin knob's window on each side: 44 + 2 × 3 = 50 pixels square.
constexpr int kSkinMargin = 3;
// Ids run from 301 to 308 in kind order; OnNotification gets the kind back by subtracting this.
constexpr uint16_t kFirstId = 301;
constexpr COLORREF kPanelColor = RGB(50, 52, 58);
constexpr COLORREF kFrameColor = RGB(22, 23, 26);
constexpr COLORREF kDotColor = RGB(196, 198, 204);
constexpr DrawStyle kNameStyle = 0x0000020D;   // font 2, colour 13
constexpr DrawStyle kValueStyle = 0x00000303;  // font 3, yellow

// The order is the grid order (column kind % 4, row kind / 4) and indexes every per-kind array.
// kRound must stay before kSpring and kDisabled, which reuse its faces.
enum KnobKind {
    kRound,
    kSquare,
    kGain,
    kFrequency,
    kSpring,
    kPresets,
    kDisabled,
    kSkin,
    kKindCount
};

const char* const kNames[kKindCount] = {"Round",       "Square",  "Gain",     "Frequency",
                                        "Spring-back", "Presets", "Disabled", "Skin"};

// All of the section's state, shared by the makers and the panel's procedure; it is reset when the
// section is made and again when the panel is destroyed.
struct Section {
    HWND gallery;
    HWND panel;
    FacePicture background;
    FacePicture skin;
    FacePicture faces[6];
    int faceCount;
    HWND knobs[kKindCount];
    // The address of each entry is given to its knob as the create parameter, and the entry's
    // decimals and predefined labels are read again on every notification.
    KnobRecord records[kKindCount];  // what each value is shown with
    char values[kKindCount][40];
};

// Every call shares this one instance, so only one knobs section can exist at a time.
Section g_section;

// For kind 5 (Presets) this is column 1, row 1, giving (75 + 37, 116 + 42) = (112, 158).
POINT KnobCentre(int kind) {
    return {(kind % kColumns) * kCellWidth + kCellWidth / 2,
            (kind / kColumns) * kCellHeight + kKnobCentreY};
}

// Records the picture while faces has room, so the panel can delete it, and returns its bitmap
// either way.
HBITMAP Keep(FacePicture picture) {
    if (g_section.faceCount <
        static_cast<int>(sizeof(g_section.faces) / sizeof(g_section.faces[0]))) {
        g_section.faces[g_section.faceCount++] = picture;
    }
    return picture.bitmap;
}

void DescribeValue(int kind, float value, const KnobRecord* record) {
    char* out = g_section.values[kind];
    const size_t size = sizeof(g_section.values[kind]);
    switch (kind) {
        case kGain:
            FormatGalleryDecibels(value, out, size);
            return;
        case kFrequency:
            if (value < 1000.0f) {
                std::snprintf(out, size, "%.0f Hz", value);
            } else {
                std::snprintf(out, size, "%.2f kHz", value / 1000.0f);
            }
            return;
        case kPresets:
            for (int i = 0; i < record->predefinedCount; ++i) {
                if (record->predefined[i].value == value) {
                    std::snprintf(out, size, "%s", record->predefined[i].label);
                    return;
                }
            }
            break;
        case kDisabled:
            std::snprintf(out, size, "off");
            return;
        default:
            break;
    }
    FormatValue(value, out, size, static_cast<int>(record->value.decimals & 0xFF), 0, 0);
}

// Settings shared by all kinds, some of which each case of RecordFor overrides. The owner and
// target are the panel, so notifications arrive at PanelProc as WM_COMMAND.
KnobRecord BaseRecord(int kind, HBITMAP face) {
    KnobRecord record = {};
    record.owner = g_section.panel;
    record.id = static_cast<uint16_t>(kFirstId + kind);
    record.faceWidth = kFace;
    record.faceHeight = kFace;
    record.face = face;
    // This is the same arc MakePictures paints the scale dots on; change both together.
    record.startDegrees = 225;
    record.endDegrees = 315;
    record.faceStyle = kKnobRoundFace;
    // Cases that assign style outright drop the inner-radius pointer flag added below unless they
    // set it again, as Gain does.
    record.style = kKnobEntryNumber;
    record.centreX = kFace / 2;
    record.centreY = kFace / 2;
    record.target.window = g_section.panel;
    record.target.flags = kNotifyEveryStep;
    record.pointerLength = 13;
    record.pointerWidth = 3;
    record.pointerInnerRadius = 6;
    record.style |= kKnobPointerFromInnerRadius;
    record.pointerPen = kPaletteWhite;
    record.pointerBrush = kPaletteWhite;
    return record;
}

void SetRange(KnobRecord* record, float minimum, float maximum, float defaultValue, float step,
              int decimals, uint32_t flags = 0) {
    record->value = ValueRecord{};
    record->value.minimum = minimum;
    record->value.maximum = maximum;
    record->value.defaultValue = defaultValue;
    record->value.step = step;
    record->value.decimals = static_cast<uint32_t>(decimals);
    record->value.flags = flags;
}

KnobRecord RecordFor(int kind) {
    const FaceLook normal = kFaceNormal;
    switch (kind) {
        case kRound: {
            KnobRecord r = BaseRecord(kind, Keep(RoundKnobFace(kFace, RGB(96, 104, 122), normal)));
            r.pressed = Keep(RoundKnobFace(kFace, RGB(96, 104, 122), kFacePressed));
            SetRange(&r, 0.0f, 100.0f, 50.0f, 0.5f, 1);
            return r;
        }
        case kSquare: {
            KnobRecord r = BaseRecord(
                kind, Keep(SquareKnobFace(kFace, RGB(168, 64, 44), kPanelColor, normal)));
            r.faceStyle = 0;
            r.style = kKnobEntryNumber;
            r.pointerLength = 18;
            r.pointerWidth = 4;
            SetRange(&r, 0.0f, 10.0f, 5.0f, 0.05f, 2);
            return r;
        }
        case kGain: {
            KnobRecord r = BaseRecord(kind, Keep(RoundKnobFace(kFace, RGB(70, 72, 80), normal)));
            r.style = kKnobDecibels | kKnobPointerFromInnerRadius;
            r.pointerPen = kPaletteYellow;
            r.pointerBrush = kPaletteYellow;
            SetRange(&r, 0.0f, 2.0f, 1.0f, 0.01f, 1);  // silence to +6 dB, 0 dB straight up
            return r;
        }
        case kFrequency: {
            KnobRecord r = BaseRecord(kind, Keep(RoundKnobFace(kFace, RGB(42, 96, 116), normal)));
            SetRange(&r, 20.0f, 20000.0f, 1000.0f, 1.01f, 0, kValueLogarithmic);
            return r;
        }
        case kSpring: {
            // Reuses the Round knob's normal and pressed faces, which exist only because kRound is
            // made earlier in MakeKnobs.
            KnobRecord r = BaseRecord(kind, g_section.faces[0].bitmap);
            r.pressed = g_section.faces[1].bitmap;
            r.style |= kKnobSpringBack;
            SetRange(&r, -1.0f, 1.0f, 0.0f, 0.02f, 2);
            return r;
        }
        case kPresets: {
            KnobRecord r = BaseRecord(kind, Keep(RoundKnobFace(kFace, RGB(110, 84, 52), normal)));
            r.style |= kKnobEntryDialog;
            SetRange(&r, 0.0f, 100.0f, 25.0f, 1.0f, 0);
            // Labels sit at 0, 25, 50, 75 and 100, so the default of 25 starts out as "Low".
            const char* labels[] = {"Off", "Low", "Mid", "High", "Full"};
            r.predefinedCount = 5;
            for (int i = 0; i < 5; ++i) {
                std::snprintf(r.predefined[i].label, sizeof(r.predefined[i].label), "%s",
                              labels[i]);
                r.predefined[i].value = 25.0f * i;
            }
            return r;
        }
        case kDisabled: {
            KnobRecord r = BaseRecord(kind, g_section.faces[0].bitmap);
            r.disabled = Keep(RoundKnobFace(kFace, RGB(96, 104, 122), kFaceDisabled));
            SetRange(&r, 0.0f, 100.0f, 30.0f, 1.0f, 0);
            return r;
        }
        default: {
            // The face bitmap is the whole skin picture, panel-sized, holding the cap that
            // MakePictures painted at this knob's centre (262, 158).
            KnobRecord r = BaseRecord(kind, g_section.skin.bitmap);
            r.faceStyle = 0;
            r.style = kKnobFaceFromBackground | kKnobEntryNumber;
            r.margin = kSkinMargin;
            r.pointerPen = kPaletteBlack;
            r.pointerBrush = kPaletteGrey230;
            SetRange(&r, 0.0f, 1.0f, 0.5f, 0.005f, 3);
            return r;
        }
    }
}

void MakePictures() {
    // Both pictures match the panel's size; if either cannot be made, nothing is painted.
    g_section.background = NewFacePicture(kPanelWidth, kPanelHeight);
    g_section.skin = NewFacePicture(kPanelWidth, kPanelHeight);
    if (g_section.background.pixels == nullptr || g_section.skin.pixels == nullptr) {
        return;
    }
    PaintPanel(&g_section.background, kPanelColor, kFrameColor);
    for (int kind = 0; kind < kKindCount; ++kind) {
        const POINT centre = KnobCentre(kind);
        // The dots sit 29 pixels from each knob centre, 7 pixels beyond the face's 22-pixel
        // radius.
        PaintScaleDots(&g_section.background, centre.x, centre.y, kFace / 2 + 7, 225, 315, 11,
                       kDotColor);
    }
    // The skin is copied after the dots are painted, so it carries them too; it then gets a
    // 40-pixel cap at the skin knob's centre.
    std::memcpy(g_section.skin.pixels, g_section.background.pixels,
                sizeof(uint32_t) * kPanelWidth * kPanelHeight);
    const POINT skin = KnobCentre(kSkin);
    PaintRoundCap(&g_section.skin, skin.x, skin.y, kFace - 4, RGB(150, 152, 160));
}

void MakeKnobs() {
    for (int kind = 0; kind < kKindCount; ++kind) {
        // The record is stored before the window is made, since its address is the create
        // parameter. Kinds run in order, so the Round faces exist before Spring and Disabled reuse
        // them.
        g_section.records[kind] = RecordFor(kind);
        const KnobRecord& record = g_section.records[kind];
        const POINT centre = KnobCentre(kind);
        // The window's top-left is the face's top-left, so the skin's margin widens the window to
        // the right and below without moving it.
        const int left = centre.x - kFace / 2, top = centre.y - kFace / 2;
        HWND knob = CreateWindowExA(
            0, kRotaryClassName, kNames[kind], WS_CHILD | WS_VISIBLE | WS_TABSTOP, left, top,
            kFace + 2 * record.margin, kFace + 2 * record.margin, g_section.panel,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(record.id)), ToolkitInstance(),
            const_cast<KnobRecord*>(&record));
        g_section.knobs[kind] = knob;
        DescribeValue(kind, record.value.defaultValue, &record);
    }
    SendMessageA(g_section.knobs[kDisabled], WM_COMMAND, 2, 0);
}

// Blits the background over the whole client area first, then draws each cell's name and value
// centred and transparent; the text mode and alignment are put back before EndPaint.
void PaintPanelWindow(HWND panel) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(panel, &paint);
    BlitBitmap(dc, 0, 0, g_section.background.bitmap);
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    const UINT previousAlign = SetTextAlign(dc, TA_CENTER | TA_TOP);
    for (int kind = 0; kind < kKindCount; ++kind) {
        const int x = (kind % kColumns) * kCellWidth + kCellWidth / 2;
        const int y = (kind / kColumns) * kCellHeight;
        DrawStyledText(dc, kNameStyle, x, y + kNameY, kNames[kind]);
        DrawStyledText(dc, kValueStyle, x, y + kValueY, g_section.values[kind]);
    }
    SetTextAlign(dc, previousAlign);
    SetBkMode(dc, previousMode);
    EndPaint(panel, &paint);
}

// A knob's notification: its value under it, and the gallery's line.
void OnNotification(HWND panel, WPARAM wParam, LPARAM lParam) {
    const unsigned code = LOWORD(wParam);
    // The id is in the code's low 14 bits, so 304 gives kind 3 (Frequency). A code outside 301–308
    // leaves the labels alone, and gesture begin or end notifications don't change the shown
    // value.
    const int kind = static_cast<int>((code & 0x3FFF) - kFirstId);
    if ((code & (kGestureBegins | kGestureEnds)) == 0 && kind >= 0 && kind < kKindCount) {
        DescribeValue(kind, FloatFromParam(lParam), &g_section.records[kind]);
        // Only the value's band in that cell is repainted: for kind 1, that is x 75–150 and y
        // 93–111.
        RECT label = {(kind % kColumns) * kCellWidth, (kind / kColumns) * kCellHeight + kValueY,
                      (kind % kColumns + 1) * kCellWidth,
                      (kind / kColumns) * kCellHeight + kValueY + 18};
        InvalidateRect(panel, &label, FALSE);
    }
    // Every notification, gesture ones included, is passed on to the gallery unchanged for its
    // notification line.
    PostMessageA(g_section.gallery, WM_COMMAND, wParam, lParam);
}

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // WM_PAINT covers the whole client area with the background bitmap, so there is nothing to
        // erase.
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            PaintPanelWindow(panel);
            return 0;
        case WM_COMMAND:
            OnNotification(panel, wParam, lParam);
            return 0;
        case WM_KEYDOWN:
            // Keys the knobs hand on (Tab, Escape) belong to the gallery.
            PostMessageA(g_section.gallery, message, wParam, lParam);
            return 0;
        // Deletes the recorded faces and both panel pictures, then resets the state so that a
        // later MakeKnobsSection starts empty.
        case WM_NCDESTROY:
            for (int i = 0; i < g_section.faceCount; ++i) {
                DeleteObject(g_section.faces[i].bitmap);
            }
            DeleteObject(g_section.background.bitmap);
            DeleteObject(g_section.skin.bitmap);
            g_section = Section{};
            return DefWindowProcA(panel, message, wParam, lParam);
        default:
            return DefWindowProcA(panel, message, wParam, lParam);
    }
}

}  // namespace

void MakeKnobsSection(HWND gallery, const RECT* area) {
    // The panel class is registered each time a section is made, and nothing is created if that
    // fails.
    if (!RegisterGalleryClass(ToolkitInstance(), kPanelClass, PanelProc, 0)) {
        return;
    }
    // The pictures must exist before the records that use them, and the panel before the knobs
    // whose owner and target it is.
    g_section = Section{};
    g_section.gallery = gallery;
    MakePictures();
    // No WS_CLIPCHILDREN: the panel paints under its knobs. Tab goes through
    // its knobs as through the gallery's own controls.
    g_section.panel = CreateWindowExA(WS_EX_CONTROLPARENT, kPanelClass, "", WS_CHILD | WS_VISIBLE,
                                      area->left, area->top, kPanelWidth, kPanelHeight, gallery,
                                      nullptr, ToolkitInstance(), nullptr);
    if (g_section.panel == nullptr) {
        return;
    }
    MakeKnobs();
}
