// The gallery's sliders, beside and below the knobs in their shared area: a
// vertical fader, a vertical decibel slider with a round thumb, a fixed-thumb
// slider with its marker, a horizontal pan slider and a horizontal slider
// whose range runs from 10 down to 0. Each stands on a panel that paints its
// track and shows its value under it.
#include "gallery/gallery.h"
#include "gallery/knob_faces.h"

#include "toolkit/controls/control_record.h"
#include "toolkit/controls/slider.h"
#include "toolkit/draw.h"
#include "toolkit/numbers.h"
#include "toolkit/toolkit.h"
#include "toolkit/value_mapping.h"
#include "toolkit/window_classes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// PanelProc is registered under this class name in MakeSlidersSection. Both panels are windows of
// this class.
const char kPanelClass[] = "GallerySliderPanel";
// The knobs take the area's top-left (knobs_section.cpp); the sliders the rest.
constexpr int kKnobsWidth = 300;
// The column panel is as tall as the knobs. The row panel starts below them after kGap.
constexpr int kKnobsHeight = 232;
constexpr int kGap = 10;
constexpr int kColumnPanelWidth = 180;
constexpr int kRowPanelHeight = 100;
// Slider ids are kFirstId + kind, so they run from 401 to 405. OnNotification turns an id back
// into a kind by subtracting this value.
constexpr uint16_t kFirstId = 401;
constexpr COLORREF kPanelColor = RGB(50, 52, 58);
constexpr COLORREF kFrameColor = RGB(24, 25, 28);
constexpr COLORREF kTickColor = RGB(120, 124, 134);
constexpr COLORREF kGrooveColor = RGB(14, 15, 18);
constexpr COLORREF kGrooveEdge = RGB(82, 85, 94);
constexpr COLORREF kLitGroove = RGB(30, 110, 150);
constexpr DrawStyle kNameStyle = 0x0000020D;   // font 2, colour 13
constexpr DrawStyle kValueStyle = 0x00000303;  // font 3, yellow

// Vertical sliders stand in columns of the right panel; horizontal ones in
// the two halves of the bottom panel.
constexpr int kColumnWidth = 60;
constexpr int kVerticalTop = 14;
constexpr int kVerticalWidth = 28;
constexpr int kVerticalLength = 160;
constexpr int kNameY = 182;
constexpr int kValueY = 199;
// The two horizontal sliders start 245 pixels apart, so the two halves together span 490 pixels,
// which is the width of the row panel.
constexpr int kHalfWidth = 245;
constexpr int kHorizontalLeft = 18;
constexpr int kHorizontalTop = 34;
constexpr int kHorizontalLength = 210;
constexpr int kHorizontalHeight = 24;
constexpr int kRowTextY = 10;
constexpr int kLimitsY = 68;
// The same offset is given to each slider record and used by PaintTrack, so the groove and ticks
// run exactly between the thumb's two end positions.
constexpr int kEndOffset = 4;

enum Panel { kColumnPanel, kRowPanel, kPanelCount };

// The order matters: kinds up to kFixed are vertical and go in the column panel, while kPan and
// kInverted are horizontal and go in the row panel. kNames and every per-kind array are indexed by
// these values.
enum SliderKind { kLevel, kGain, kFixed, kPan, kInverted, kKindCount };

const char* const kNames[kKindCount] = {"Level", "Trim", "Fixed", "Pan", "Inverted"};

struct Place {
    Panel panel;
    RECT rect;  // in the panel
};

// For example, kGain (1) gets left = 60 + (60 − 28) / 2 = 76, giving the rect {76, 14, 104, 174}.
// kInverted (4) gets left = 245 + 18 = 263, giving {263, 34, 473, 58}.
Place PlaceOf(int kind) {
    if (kind <= kFixed) {
        const int left = kind * kColumnWidth + (kColumnWidth - kVerticalWidth) / 2;
        return {kColumnPanel,
                {left, kVerticalTop, left + kVerticalWidth, kVerticalTop + kVerticalLength}};
    }
    const int left = (kind - kPan) * kHalfWidth + kHorizontalLeft;
    return {kRowPanel,
            {left, kHorizontalTop, left + kHorizontalLength, kHorizontalTop + kHorizontalHeight}};
}

// This single instance holds all the state shared by the builders, the panel procedure and the
// notifications. PanelProc resets it once the last panel is gone.
struct Section {
    HWND gallery;
    HWND panels[kPanelCount];
    FacePicture backgrounds[kPanelCount];
    // The sixteen slots are used exactly: each of the five kinds keeps a thumb and two track
    // pictures (15 in all), plus the fixed slider's marker.
    FacePicture pictures[16];  // tracks, thumbs and the marker, freed with the panels
    int pictureCount;
    HWND sliders[kKindCount];
    SliderRecord records[kKindCount];
    // This is the value text drawn under or beside each slider. DescribeValue rewrites it.
    char values[kKindCount][40];
};

Section g_section;

// Keep records a picture so that its bitmap is deleted with the last panel. Once all sixteen slots
// are used, further pictures are not recorded.
HBITMAP Keep(FacePicture picture) {
    if (g_section.pictureCount <
        static_cast<int>(sizeof(g_section.pictures) / sizeof(g_section.pictures[0]))) {
        g_section.pictures[g_section.pictureCount++] = picture;
    }
    return picture.bitmap;
}

// Converts a COLORREF, whose layout is 0x00BBGGRR, into the 0x00RRGGBB pixel layout. For example,
// RGB(30, 110, 150) becomes 0x001E6E96.
uint32_t Pixel(COLORREF color) {
    return static_cast<uint32_t>(GetRValue(color)) << 16 |
           static_cast<uint32_t>(GetGValue(color)) << 8 | GetBValue(color);
}

// Each channel is multiplied and clamped to 0–255. For example, a factor of 1.15 turns 196 into
// 225 and 240 into 276, which is clamped to 255.
COLORREF Scaled(COLORREF color, double factor) {
    const auto part = [factor](int c) {
        return static_cast<BYTE>(std::clamp(static_cast<int>(c * factor), 0, 255));
    };
    return RGB(part(GetRValue(color)), part(GetGValue(color)), part(GetBValue(color)));
}

void Fill(FacePicture* picture, int left, int top, int right, int bottom, COLORREF color) {
    // The rectangle is clipped to the picture, with the right and bottom edges left out. A
    // rectangle lying wholly outside the picture draws nothing.
    for (int y = std::max(top, 0); y < std::min(bottom, picture->height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, picture->width); ++x) {
            picture->pixels[y * picture->width + x] = Pixel(color);
        }
    }
}

// A groove along the track between the thumb's middles at both ends, with
// ticks beside it.
void PaintTrack(FacePicture* picture, const SliderRecord& record, const RECT& at, COLORREF groove) {
    // first and last are the thumb centre's positions at the two ends of its travel. For Level
    // (160 long, thumb 12 tall), first = 4 + 6 = 10 and last = 150, so the 11 ticks fall every 14
    // pixels. The two end ticks and the middle one are 5 pixels long and the rest are 3. Vertical
    // tracks get ticks on both sides; horizontal ones only along the bottom edge.
    const bool horizontal = (record.style & kSliderHorizontal) != 0;
    const int thumbAlong = horizontal ? record.thumbWidth : record.thumbHeight;
    const int length = horizontal ? at.right - at.left : at.bottom - at.top;
    const int first = kEndOffset + thumbAlong / 2, last = length - kEndOffset - thumbAlong / 2;
    const int middle = horizontal ? (at.top + at.bottom) / 2 : (at.left + at.right) / 2;
    constexpr int kTicks = 11;
    for (int i = 0; i < kTicks; ++i) {
        const int along = first + (last - first) * i / (kTicks - 1);
        const int size = i == 0 || i == kTicks - 1 || i == kTicks / 2 ? 5 : 3;
        if (horizontal) {
            Fill(picture, at.left + along, at.bottom - size, at.left + along + 1, at.bottom,
                 kTickColor);
        } else {
            Fill(picture, at.left, at.top + along, at.left + size, at.top + along + 1, kTickColor);
            Fill(picture, at.right - size, at.top + along, at.right, at.top + along + 1,
                 kTickColor);
        }
    }
    if (horizontal) {
        // The edge colour fills a 4-pixel band from first − 1 to last + 1. The 3-pixel groove
        // inside it, from first to last, leaves one edge pixel at each end and along one side.
        Fill(picture, at.left + first - 1, middle - 2, at.left + last + 2, middle + 2, kGrooveEdge);
        Fill(picture, at.left + first, middle - 2, at.left + last + 1, middle + 1, groove);
    } else {
        Fill(picture, middle - 2, at.top + first - 1, middle + 2, at.top + last + 2, kGrooveEdge);
        Fill(picture, middle - 2, at.top + first, middle + 1, at.top + last + 1, groove);
    }
}

// The slider's own picture of its track: its part of the panel with the groove.
FacePicture TrackPicture(Panel panel, const SliderRecord& record, const RECT& at, COLORREF groove) {
    // Copies the panel's pixels under at, so the track matches the panel exactly, then paints the
    // groove on top. The picture is kept even when either picture has no pixels, in which case it
    // is returned unpainted. at must lie inside the panel's background.
    const FacePicture& background = g_section.backgrounds[panel];
    FacePicture track = NewFacePicture(at.right - at.left, at.bottom - at.top);
    Keep(track);
    if (track.pixels == nullptr || background.pixels == nullptr) {
        return track;
    }
    for (int y = 0; y < track.height; ++y) {
        std::memcpy(&track.pixels[y * track.width],
                    &background.pixels[(at.top + y) * background.width + at.left],
                    sizeof(uint32_t) * track.width);
    }
    PaintTrack(&track, record, {0, 0, track.width, track.height}, groove);
    GdiFlush();
    return track;
}

// A fader cap: shaded from light to dark along its short side, with a line across.
HBITMAP FaderCap(int width, int height, bool horizontal, COLORREF color, COLORREF line) {
    // For a vertical cap the shading runs down y, where the cap is 12 pixels tall. The factor
    // falls from 1.15 at the top to about 0.83 on the last row. There is a one-pixel frame. The
    // 2-pixel line across the middle stops 2 pixels from the ends: on a 24×12 cap it covers rows
    // 5–6 and columns 2–21.
    FacePicture cap = NewFacePicture(width, height);
    if (cap.pixels == nullptr) {
        return Keep(cap);
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            const double t =
                horizontal ? static_cast<double>(x) / width : static_cast<double>(y) / height;
            cap.pixels[y * width + x] = Pixel(edge ? kFrameColor : Scaled(color, 1.15 - 0.35 * t));
        }
    }
    if (horizontal) {
        Fill(&cap, width / 2 - 1, 2, width / 2 + 1, height - 2, line);
    } else {
        Fill(&cap, 2, height / 2 - 1, width - 2, height / 2 + 1, line);
    }
    GdiFlush();
    return Keep(cap);
}

// The fixed thumb's marker: the track where the marker stands, with two
// small arrows pointing at the groove.
HBITMAP MarkerArrows(const SliderRecord& record, const FacePicture& track, COLORREF color) {
    // The marker is cut from the plain track at the marker value's position, so it matches the
    // groove around it. The position is clamped so the copy stays inside the track: for a 160-tall
    // track and a 12-tall thumb, top stays within 0..148. crossOffset gives the first column
    // copied; for Fixed it is 2.
    const int width = record.thumbWidth, height = record.thumbHeight;
    FacePicture marker = NewFacePicture(width, height);
    if (marker.pixels == nullptr || track.pixels == nullptr) {
        return Keep(marker);
    }
    ValueRecord where = record.marker;
    SetUpTrackMapping(&where,
                      SliderTrackEnds(false, record.width, record.height, record.minimumEndOffset,
                                      record.maximumEndOffset, width, height));
    const int top = std::clamp(static_cast<int>(PositionOfValue(&where, where.current)), 0,
                               track.height - height);
    for (int y = 0; y < height; ++y) {
        std::memcpy(&marker.pixels[y * width],
                    &track.pixels[(top + y) * track.width + record.crossOffset],
                    sizeof(uint32_t) * width);
    }
    const int middle = height / 2;
    // Each pass adds a row band that narrows as d grows. Together the bands form a triangle on
    // each side, 6 pixels wide at the middle row and 2 pixels at ±4, with its point towards the
    // groove.
    for (int d = 0; d <= 4; ++d) {
        Fill(&marker, 0, middle - d, 6 - d, middle + d + 1, color);
        Fill(&marker, width - 6 + d, middle - d, width, middle + d + 1, color);
    }
    GdiFlush();
    return Keep(marker);
}

void DescribeValue(int kind, float value) {
    // In the default case the decimals are read from g_section.records[kind], so the record must
    // be stored before this is called; MakeSliders keeps that order. For Pan, −0.37 gives "L 37",
    // and 0.004 rounds to 0 and gives "centre".
    char* out = g_section.values[kind];
    const size_t size = sizeof(g_section.values[kind]);
    switch (kind) {
        case kGain:
            FormatGalleryDecibels(value, out, size);
            return;
        case kPan: {
            const int percent = static_cast<int>(std::lround(value * 100.0f));
            if (percent == 0) {
                std::snprintf(out, size, "centre");
            } else {
                std::snprintf(out, size, "%s %d", percent < 0 ? "L" : "R", std::abs(percent));
            }
            return;
        }
        default:
            FormatValue(value, out, size,
                        static_cast<int>(g_section.records[kind].value.decimals & 0xFF), 0, 0);
            return;
    }
}

SliderRecord BaseRecord(int kind) {
    // The owner comes from g_section.panels, so the panels must exist first. Every step is
    // reported to the owning panel. For a vertical slider, crossOffset = (28 − 24) / 2 = 2 and
    // entryY = 80. For a horizontal one, the 22-pixel thumb sits 1 pixel inside its 24-pixel
    // track.
    const Place place = PlaceOf(kind);
    SliderRecord r = {};
    r.owner = g_section.panels[place.panel];
    r.x = place.rect.left;
    r.y = place.rect.top;
    r.id = static_cast<uint16_t>(kFirstId + kind);
    r.width = place.rect.right - place.rect.left;
    r.height = place.rect.bottom - place.rect.top;
    r.minimumEndOffset = kEndOffset;
    r.maximumEndOffset = kEndOffset;
    r.style = kSliderEntryNumber;
    r.target.window = r.owner;
    r.target.flags = kNotifyEveryStep;
    r.thumbPen = kPaletteBlack;
    r.thumbBrush = kPaletteGrey180;
    if (kind <= kFixed) {
        r.thumbWidth = 24;
        r.thumbHeight = 12;
        r.crossOffset = (r.width - r.thumbWidth) / 2;
        r.entryY = r.height / 2;
    } else {
        r.style |= kSliderHorizontal;
        r.thumbWidth = 12;
        r.thumbHeight = 22;
        r.crossOffset = 1;
        r.entryY = 2;
    }
    return r;
}

// Resets the whole ValueRecord first, so any field not set here is zero.
void SetRange(ValueRecord* value, float minimum, float maximum, float defaultValue, float step,
              int decimals, uint32_t flags) {
    *value = ValueRecord{};
    value->minimum = minimum;
    value->maximum = maximum;
    value->defaultValue = defaultValue;
    value->step = step;
    value->decimals = static_cast<uint32_t>(decimals);
    value->flags = flags;
}

// Each case sets the range and the thumb first. The track pictures are made after the switch
// because PaintTrack needs the final thumb size: Trim's 16-pixel thumb gives first = 12 and last =
// 148.
SliderRecord RecordFor(int kind) {
    SliderRecord r = BaseRecord(kind);
    const Place place = PlaceOf(kind);
    switch (kind) {
        case kLevel:
            // Vertical: the record's step direction stays clear, so up raises.
            SetRange(&r.value, 0.0f, 100.0f, 70.0f, 0.5f, 1, 0);
            r.thumb =
                FaderCap(r.thumbWidth, r.thumbHeight, false, RGB(196, 198, 204), RGB(20, 20, 24));
            break;
        case kGain: {
            // This is a plain assignment; BaseRecord had set only kSliderEntryNumber, so nothing
            // else is lost. The 16×16 round thumb gives crossOffset = (28 − 16) / 2 = 6.
            r.style = kSliderDecibels | kSliderEntryNumber;
            r.thumbStyle = kSliderRoundThumb;
            r.thumbWidth = 16;
            r.thumbHeight = 16;
            r.crossOffset = (r.width - r.thumbWidth) / 2;
            SetRange(&r.value, 0.0f, 2.0f, 1.0f, 0.01f, 1, 0);
            r.thumb = Keep(RoundKnobFace(r.thumbWidth, RGB(214, 170, 40), kFaceNormal));
            break;
        }
        case kFixed:
            r.style |= kSliderFixedThumb;
            SetRange(&r.value, 0.0f, 1.0f, 0.5f, 0.005f, 2, 0);
            // The marker stands at 0.85 of the 0..1 range. MarkerArrows places its picture there.
            SetRange(&r.marker, 0.0f, 1.0f, 0.85f, 0.0f, 0, 0);
            r.thumb =
                FaderCap(r.thumbWidth, r.thumbHeight, false, RGB(168, 64, 44), RGB(240, 235, 54));
            break;
        case kPan:
            SetRange(&r.value, -1.0f, 1.0f, 0.0f, 0.01f, 2, kValuePositiveStep);
            r.thumb =
                FaderCap(r.thumbWidth, r.thumbHeight, true, RGB(196, 198, 204), RGB(20, 20, 24));
            break;
        default:
            // 10 at the left, 0 at the right: with the step direction clear the
            // thumb follows the mouse.
            SetRange(&r.value, 10.0f, 0.0f, 2.5f, 0.05f, 1, 0);
            r.thumb =
                FaderCap(r.thumbWidth, r.thumbHeight, true, RGB(42, 96, 116), RGB(230, 230, 230));
            break;
    }
    // Two track pictures are made: the plain groove as the background and the lit groove as the
    // pressed background. The fixed slider's marker is cut from the plain one.
    const FacePicture track = TrackPicture(place.panel, r, place.rect, kGrooveColor);
    r.background = track.bitmap;
    r.pressedBackground = TrackPicture(place.panel, r, place.rect, kLitGroove).bitmap;
    if (r.style & kSliderFixedThumb) {
        r.markerBitmap = MarkerArrows(r, track, RGB(240, 235, 54));
    }
    return r;
}

void PaintPanelWindow(HWND panel) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(panel, &paint);
    // Any window other than the column panel is treated as the row panel. The whole background is
    // blitted, which is why PanelProc skips WM_ERASEBKGND.
    const Panel which = panel == g_section.panels[kColumnPanel] ? kColumnPanel : kRowPanel;
    BlitBitmap(dc, 0, 0, g_section.backgrounds[which].bitmap);
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    const UINT previousAlign = GetTextAlign(dc);
    for (int kind = 0; kind < kKindCount; ++kind) {
        const Place place = PlaceOf(kind);
        if (place.panel != which) {
            continue;
        }
        // Column sliders get their name and value centred under them. Row sliders get their name
        // at the left and value at the right above the track, with the minimum and maximum below
        // the two ends. For Inverted the minimum, 10, stands at the left.
        if (which == kColumnPanel) {
            const int x = (place.rect.left + place.rect.right) / 2;
            SetTextAlign(dc, TA_CENTER | TA_TOP);
            DrawStyledText(dc, kNameStyle, x, kNameY, kNames[kind]);
            DrawStyledText(dc, kValueStyle, x, kValueY, g_section.values[kind]);
            continue;
        }
        const ValueRecord& value = g_section.records[kind].value;
        char limit[16];
        SetTextAlign(dc, TA_LEFT | TA_TOP);
        DrawStyledText(dc, kNameStyle, place.rect.left, kRowTextY, kNames[kind]);
        FormatValue(value.minimum, limit, sizeof(limit), 0, 0, 0);
        DrawStyledText(dc, kNameStyle, place.rect.left, kLimitsY, limit);
        SetTextAlign(dc, TA_RIGHT | TA_TOP);
        DrawStyledText(dc, kValueStyle, place.rect.right, kRowTextY, g_section.values[kind]);
        FormatValue(value.maximum, limit, sizeof(limit), 0, 0, 0);
        DrawStyledText(dc, kNameStyle, place.rect.right, kLimitsY, limit);
    }
    // The alignment and background mode are restored before EndPaint, so the DC is left as
    // BeginPaint gave it.
    SetTextAlign(dc, previousAlign);
    SetBkMode(dc, previousMode);
    EndPaint(panel, &paint);
}

// A slider's notification: its value in its place, and the gallery's line.
void OnNotification(WPARAM wParam, LPARAM lParam) {
    // The low word of wParam is the code: its low 14 bits are the slider id and its upper bits are
    // gesture flags. For example, code 403 gives kind 2 (Fixed). Ids below 401 wrap to a negative
    // kind after the cast and are rejected. Gesture begin and end leave the value text alone, but
    // every notification is still passed on to the gallery.
    const unsigned code = LOWORD(wParam);
    const int kind = static_cast<int>((code & 0x3FFF) - kFirstId);
    if ((code & (kGestureBegins | kGestureEnds)) == 0 && kind >= 0 && kind < kKindCount) {
        DescribeValue(kind, FloatFromParam(lParam));
        const Place place = PlaceOf(kind);
        // Only the value label is repainted. A column label reaches 16 pixels past the slider on
        // each side to fit wider text; for Trim it is {60, 199, 120, 217}. A row label is the 110
        // pixels left of the slider's right end.
        RECT label =
            place.panel == kColumnPanel
                ? RECT{place.rect.left - 16, kValueY, place.rect.right + 16, kValueY + 18}
                : RECT{place.rect.right - 110, kRowTextY, place.rect.right, kRowTextY + 18};
        InvalidateRect(g_section.panels[place.panel], &label, FALSE);
    }
    PostMessageA(g_section.gallery, WM_COMMAND, wParam, lParam);
}

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            // Returning 1 without erasing lets WM_PAINT cover the whole panel with its background,
            // with no separate erase first.
            return 1;
        case WM_PAINT:
            PaintPanelWindow(panel);
            return 0;
        case WM_COMMAND:
            OnNotification(wParam, lParam);
            return 0;
        case WM_KEYDOWN:
            // Keys the sliders hand on (Tab, Escape) belong to the gallery.
            PostMessageA(g_section.gallery, message, wParam, lParam);
            return 0;
        case WM_NCDESTROY: {
            // The pictures go with the last panel, after every slider that shows them.
            const bool last = g_section.panels[kColumnPanel] == panel
                                  ? g_section.panels[kRowPanel] == nullptr
                                  : g_section.panels[kColumnPanel] == nullptr;
            for (HWND& own : g_section.panels) {
                if (own == panel) {
                    own = nullptr;
                }
            }
            if (last) {
                for (int i = 0; i < g_section.pictureCount; ++i) {
                    DeleteObject(g_section.pictures[i].bitmap);
                }
                for (const FacePicture& background : g_section.backgrounds) {
                    DeleteObject(background.bitmap);
                }
                // The reset clears pictureCount and the handles, so a later MakeSlidersSection
                // starts from empty state.
                g_section = Section{};
            }
            return DefWindowProcA(panel, message, wParam, lParam);
        }
        default:
            return DefWindowProcA(panel, message, wParam, lParam);
    }
}

HWND MakePanel(Panel which, const RECT& at) {
    // The background picture is sized to the panel and painted once. TrackPicture and MarkerArrows
    // later copy from it, and PaintPanelWindow blits it.
    FacePicture& background = g_section.backgrounds[which];
    background = NewFacePicture(at.right - at.left, at.bottom - at.top);
    if (background.pixels != nullptr) {
        PaintPanel(&background, kPanelColor, kFrameColor);
    }
    // No WS_CLIPCHILDREN: the panel paints under its sliders.
    // Tab goes through its sliders as through the gallery's own controls.
    return CreateWindowExA(WS_EX_CONTROLPARENT, kPanelClass, "", WS_CHILD | WS_VISIBLE, at.left,
                           at.top, at.right - at.left, at.bottom - at.top, g_section.gallery,
                           nullptr, ToolkitInstance(), nullptr);
}

void MakeSliders() {
    // Each record is stored in g_section before its window is created, and a pointer to that
    // stored copy is passed as the creation parameter. The value text starts from the default
    // value.
    for (int kind = 0; kind < kKindCount; ++kind) {
        g_section.records[kind] = RecordFor(kind);
        const SliderRecord& record = g_section.records[kind];
        g_section.sliders[kind] =
            CreateWindowExA(0, kSlideClassName, kNames[kind], WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                            record.x, record.y, record.width, record.height, record.owner,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(record.id)),
                            ToolkitInstance(), const_cast<SliderRecord*>(&record));
        DescribeValue(kind, record.value.defaultValue);
    }
}

}  // namespace

void MakeSlidersSection(HWND gallery, const RECT* area) {
    // If the class cannot be registered, the section is left empty.
    if (!RegisterGalleryClass(ToolkitInstance(), kPanelClass, PanelProc, 0)) {
        return;
    }
    g_section = Section{};
    g_section.gallery = gallery;
    // right is limited to the area. For an area starting at (0, 0) and wide enough, the column
    // panel is {310, 0, 490, 232}, holding three 60-pixel columns, and the row panel is {0, 242,
    // 490, 342}.
    const int right =
        std::min<int>(area->right, area->left + kKnobsWidth + kGap + kColumnPanelWidth);
    const RECT column = {area->left + kKnobsWidth + kGap, area->top, right,
                         area->top + kKnobsHeight};
    const RECT row = {area->left, area->top + kKnobsHeight + kGap, right,
                      area->top + kKnobsHeight + kGap + kRowPanelHeight};
    g_section.panels[kColumnPanel] = MakePanel(kColumnPanel, column);
    g_section.panels[kRowPanel] = MakePanel(kRowPanel, row);
    // If either panel is missing, no sliders are made.
    if (g_section.panels[kColumnPanel] == nullptr || g_section.panels[kRowPanel] == nullptr) {
        return;
    }
    MakeSliders();
}
