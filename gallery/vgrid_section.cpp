// The gallery's Vgrid: a mixing desk of channel strips on a large surface,
// each with a panel (inert), a level fader (linear drag), a time fader (drag
// with dialog entry), a gain box (multiplying drag) and mute and solo buttons
// (toggles), all painted by this owner with their values.
#include "gallery/gallery.h"

#include "toolkit/controls/vgrid.h"
#include "toolkit/draw.h"
#include "toolkit/toolkit.h"
#include "toolkit/window_classes.h"

#include <cstdio>

namespace {

// 28 columns by 16 rows of 110 by 130 strips give a logical surface of 3080 by 2080 and 448
// channels, numbered 1 to 448; each strip adds six zones, so 2688 zones in all.
constexpr int kColumns = 28;
constexpr int kRows = 16;
constexpr int kCellWidth = 110;
constexpr int kCellHeight = 130;
constexpr uint16_t kVgridId = 900;

// The role values 0 to 5 sit in the low four bits of a zone's user data and are added to channel *
// 8 for its id, so every role must stay below 8; kRoles relies on this same order.
enum Role { kPanel, kLevel, kTime, kGain, kMute, kSolo };

// Styles: ink, paper, font (see draw.h).
constexpr DrawStyle kPanelStyle = kStyleRelief | 11u << 4;
constexpr DrawStyle kTitleStyle = 0x0000020Fu;  // font 2, white
constexpr DrawStyle kValueStyle = 0x0000000Eu;  // font 0, light grey
constexpr DrawStyle kBoxStyle = kStyleRelief | 14u << 4;
constexpr DrawStyle kBoxTextStyle = 0x00000200u;  // font 2, black
constexpr uint16_t kBackground = 10;
constexpr uint16_t kTrack = 0;
constexpr uint16_t kLevelFill = 5;
constexpr uint16_t kTimeFill = 8;

// Puts the channel above four bits for the role: channel 3 with kTime (2) gives 3 << 4 | 2 = 50.
// PaintZone, NameZone and ZoneChanged take it apart again with >> 4 and & 0xF.
uintptr_t UserData(int channel, Role role) {
    return static_cast<uintptr_t>(channel) << 4 | role;
}

// A transparent background mode lets the text lie over whatever the zone has already painted, such
// as the label strip or a button face.
void Text(HDC dc, DrawStyle style, int x, int y, const char* text) {
    SetBkMode(dc, TRANSPARENT);
    DrawStyledText(dc, style, x, y, text);
}

// Draws a 6-pixel track centred in the zone, with its bottom 16 pixels kept for the value label. A
// fraction of 0 puts the thumb at the track's bottom and 1 puts it at the zone's top. Callers
// divide the value by the zone's maximum to get the fraction.
void PaintFader(const VgridContext* c, float fraction, uint16_t fill, const char* text) {
    const int trackLeft = (c->left + c->right) / 2 - 3;
    const int trackBottom = c->bottom - 16;
    RECT track = {trackLeft, c->top, trackLeft + 6, trackBottom};
    FillRect(c->dc, &track, ToolkitBrush(kTrack));
    // The fraction scales the track height, and the cast truncates. With top 22 and bottom 124,
    // trackBottom is 108; a fraction of 0.5 gives 108 - 43 = 65.
    const int level = trackBottom - static_cast<int>(fraction * (trackBottom - c->top));
    RECT filled = {trackLeft + 1, level, trackLeft + 5, trackBottom};
    FillRect(c->dc, &filled, ToolkitBrush(fill));
    // The thumb is 6 pixels tall, centred on the level, and spans the zone less 2 pixels on each
    // side. It is drawn after the fill, so it covers the fill's end.
    RECT thumb = {c->left + 2, level - 3, c->right - 2, level + 3};
    FillRect(c->dc, &thumb, ToolkitBrush(14));
    // The label strip is refilled on each paint, so the old value text does not show through the
    // transparent text.
    RECT label = {c->left, trackBottom, c->right, c->bottom};
    FillRect(c->dc, &label, ToolkitBrush(11));
    Text(c->dc, kValueStyle, c->left + 1, trackBottom + 3, text);
}

// When lit, the button's colour goes into the same shifted field that kPanelStyle and kBoxStyle
// use; when not lit, colour 13 goes there.
void PaintButton(const VgridContext* c, const char* name, bool lit, uint16_t litColour) {
    const DrawStyle style = kStyleRelief | static_cast<DrawStyle>(lit ? litColour : 13) << 4;
    FillStyledRect(c->dc, style, c->left, c->top, c->right - 1, c->bottom - 1);
    Text(c->dc, kBoxTextStyle, c->left + 6, c->top + 4, name);
}

// Each call paints one zone: the channel and role come from its user data, and the value is read
// through the zone's value pointer. Every format written here fits the 32-byte buffer.
void PaintZone(const VgridContext* c) {
    const int channel = static_cast<int>(c->userData >> 4);
    const float value = *c->value;
    char text[32];
    switch (static_cast<Role>(c->userData & 0xF)) {
        case kPanel:
            FillStyledRect(c->dc, kPanelStyle, c->left, c->top, c->right - 1, c->bottom - 1);
            std::snprintf(text, sizeof(text), "ch %d", channel);
            Text(c->dc, kTitleStyle, c->left + 4, c->top + 2, text);
            break;
        case kLevel:
            // The level runs from 0 to 100 and is shown as a whole number; the time runs from 0 to
            // 10, so it is divided by 10 for the fader.
            std::snprintf(text, sizeof(text), "%.0f", value);
            PaintFader(c, value / 100.0f, kLevelFill, text);
            break;
        case kTime:
            std::snprintf(text, sizeof(text), "%.1f", value);
            PaintFader(c, value / 10.0f, kTimeFill, text);
            break;
        case kGain:
            FillStyledRect(c->dc, kBoxStyle, c->left, c->top, c->right - 1, c->bottom - 1);
            std::snprintf(text, sizeof(text), "x%.2f", value);
            Text(c->dc, kBoxTextStyle, c->left + 3, c->top + 7, text);
            break;
        case kMute:
            // A toggle is lit only when its value is exactly 1. AddStrip seeds toggles with 0 or
            // 1, and their range is 0 to 1.
            PaintButton(c, "MUTE", value == 1.0f, 2);
            break;
        case kSolo:
            PaintButton(c, "SOLO", value == 1.0f, 3);
            break;
    }
}

// The grid-level callback fills the background with the rectangle it is given and paints zones. It
// answers 1 for every code, including ones it does not handle.
int DeskCallback(VgridContext* context, int code) {
    switch (code) {
        case kVgridBackground: {
            RECT client = {context->left, context->top, context->right, context->bottom};
            FillRect(context->dc, &client, ToolkitBrush(kBackground));
            return 1;
        }
        case kVgridPaintZone:
            PaintZone(context);
            return 1;
        default:
            return 1;
    }
}

// Indexed by Role, so its order must match the enum.
const char* const kRoles[] = {"panel", "level", "time", "gain", "mute", "solo"};

// What a screen reader says of a zone: its channel and role, and the value
// as the zone shows it.
void NameZone(VgridContext* context) {
    // A panel gets only a name. Mute and solo get a name but no value text, so their value field
    // is left as VgridZoneTextOf returned it.
    VgridZoneText* text = VgridZoneTextOf(context);
    const int channel = static_cast<int>(context->userData >> 4);
    const Role role = static_cast<Role>(context->userData & 0xF);
    if (role == kPanel) {
        std::snprintf(text->name, sizeof(text->name), "ch %d", channel);
        return;
    }
    // Channel 12's time fader is named "ch 12 time"; its value text uses the same format PaintZone
    // draws.
    std::snprintf(text->name, sizeof(text->name), "ch %d %s", channel, kRoles[role]);
    const float value = *context->value;
    if (role == kLevel) {
        std::snprintf(text->value, sizeof(text->value), "%.0f", value);
    } else if (role == kTime) {
        std::snprintf(text->value, sizeof(text->value), "%.1f", value);
    } else if (role == kGain) {
        std::snprintf(text->value, sizeof(text->value), "x%.2f", value);
    }
}

// Every zone uses this callback. Zone-text requests go to NameZone, every code other than a value
// change goes to DeskCallback so that zones paint the same way as the desk, and a value change is
// written to the gallery's line.
int ZoneChanged(VgridContext* context, int code) {
    if (code == kVgridZoneText) {
        NameZone(context);
        return 1;
    }
    if (code != kVgridValueChanged) {
        return DeskCallback(context, code);
    }
    char text[96];
    std::snprintf(text, sizeof(text), "Vgrid: channel %d %s = %.3f (zone %u)",
                  static_cast<int>(context->userData >> 4), kRoles[context->userData & 0xF],
                  *context->value, context->zoneIndex);
    // The grid is created as a child of the gallery, so its parent is the gallery window that
    // ShowGalleryLine needs.
    ShowGalleryLine(GetParent(context->window), text);
    return 1;
}

void AddZone(HWND vgrid, Role role, int channel, int kind, int left, int top, int right, int bottom,
             float value, float minimum, float maximum, float leftFactor, float rightFactor) {
    // Zeroing the zone first leaves every field not set below at zero.
    VgridZone zone = {};
    // The id channel * 8 + role is unique while role stays below 8: channel 2's gain is 2 * 8 + 3
    // = 19.
    zone.id = channel * 8 + role;
    zone.kind = kind;
    zone.left = left;
    zone.top = top;
    zone.right = right;
    zone.bottom = bottom;
    zone.value = value;
    zone.minimum = minimum;
    zone.maximum = maximum;
    zone.leftFactor = leftFactor;
    zone.rightFactor = rightFactor;
    zone.userData = UserData(channel, role);
    zone.callback = ZoneChanged;
    VgridAddZone(vgrid, &zone);
}

// The spread (channel * 37) % 100 gives each strip a different starting value from 0 to 99.
// Channel 3 gets 11, so its level starts at 11, its time at 1.1 and its gain at 0.5 + 0.22 = 0.72.
// Mute starts on for channels that are multiples of 5, and solo for channels 3, 10, 17 and so on.
// Zone rectangles are given in the strip's logical coordinates, and the panel spans the whole cell
// inside 2 pixels.
void AddStrip(HWND vgrid, int channel, int x, int y) {
    const float spread = static_cast<float>((channel * 37) % 100);
    AddZone(vgrid, kPanel, channel, kVgridInert, x + 2, y + 2, x + kCellWidth - 2,
            y + kCellHeight - 2, 0, 0, 0, 0, 0);
    AddZone(vgrid, kLevel, channel, kVgridLinearDrag, x + 6, y + 22, x + 30, y + 124, spread, 0,
            100, 0.5f, 0.1f);
    AddZone(vgrid, kTime, channel, kVgridDialogDrag, x + 34, y + 22, x + 58, y + 124,
            spread / 10.0f, 0, 10, 0.05f, 0.01f);
    AddZone(vgrid, kGain, channel, kVgridMultiplyDrag, x + 62, y + 22, x + 104, y + 50,
            0.5f + spread / 50.0f, 0.01f, 100, 1.02f, 1.005f);
    AddZone(vgrid, kMute, channel, kVgridToggle, x + 62, y + 58, x + 104, y + 84,
            channel % 5 == 0 ? 1.0f : 0.0f, 0, 1, 0, 0);
    AddZone(vgrid, kSolo, channel, kVgridToggle, x + 62, y + 92, x + 104, y + 118,
            channel % 7 == 3 ? 1.0f : 0.0f, 0, 1, 0, 0);
}

}  // namespace

// The record goes to the grid as its creation parameter and sets a logical surface of 3080 by
// 2080, scrolled through a window the size of the area. The window's height leaves 26 pixels below
// it, and the caption is drawn 4 pixels under the window.
void MakeVgridSection(HWND gallery, const RECT* area) {
    VgridRecord record = {};
    record.owner = gallery;
    record.controlId = kVgridId;
    record.callback = DeskCallback;
    record.logicalWidth = kColumns * kCellWidth;
    record.logicalHeight = kRows * kCellHeight;
    const int width = area->right - area->left;
    const int height = area->bottom - area->top - 26;
    HWND vgrid = CreateWindowExA(0, kVgridClassName, "Mixing desk",
                                 WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | WS_TABSTOP,
                                 area->left, area->top, width, height, gallery, nullptr,
                                 ToolkitInstance(), &record);
    // If the grid window is not created, no zones and no caption are added.
    if (vgrid == nullptr) {
        return;
    }
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Channels are numbered row by row from 1: row 1, column 0 is channel 1 * 28 + 0 + 1 =
            // 29.
            AddStrip(vgrid, row * kColumns + column + 1, column * kCellWidth, row * kCellHeight);
        }
    }
    // With every zone added, the caption reads "2688 zones on 3080 x 2080; Ctrl+click zooms or
    // types", which fits in 64 bytes.
    char caption[64];
    std::snprintf(caption, sizeof(caption), "%u zones on %d x %d; Ctrl+click zooms or types",
                  VgridZoneCount(vgrid), record.logicalWidth, record.logicalHeight);
    AddGalleryLabel(gallery, area->left, area->top + height + 4, caption);
}
