// What the value-entry dialog paints itself: titles, labels and dividing
// lines, the note picture with its pressed cell, and the strip of chosen notes
// joined by ties.
#include "toolkit/controls/value_entry_parts.h"
#include "toolkit/draw.h"
#include "toolkit/duration_units.h"
#include "toolkit/toolkit.h"

#include <cstdio>

namespace {

constexpr DrawStyle kTitleStyle = MakeDrawStyle(kPaletteBlack, kPaletteBlack, kArial18Bold, true);
constexpr DrawStyle kLabelStyle = MakeDrawStyle(kPaletteBlack, kPaletteBlack, kArial14, true);
// Black lines with relief; the strip, a sunken black field.
constexpr DrawStyle kLineStyle = MakeDrawStyle(kPaletteBlack, kPaletteBlack, kArial10, true);
constexpr uint16_t kNotePicture = 6;  // bitmap 1506
constexpr uint16_t kTiePen = kPaletteGrey180;
constexpr int kStripNoteSize = 30;  // a cell without its one-pixel border
// Strip note i starts at 181 + 30 * i, two pixels inside kStripRect; with its top at 162, each
// 30-pixel note ends at 192, two above the strip's bottom at 194.
constexpr int kStripNoteLeft = 181;
constexpr int kStripNoteTop = 162;
// The tie's bar lies at y 179 and its ends bend down to 182, across the lower part of the strip's
// notes, which run from 162 to 192.
constexpr int kTieY = 179;
constexpr int kTieEndY = 182;

struct PlacedText {
    int x;
    int y;
    const char* text;
};

constexpr PlacedText kTitles[] = {
    {5, 2, "Enter Time"},
    {180, 2, "Enter Musical Time"},
    {360, 2, "Enter Musical Position"},
    {360, 130, "Enter Video Frame"},
};

constexpr PlacedText kLabels[] = {
    {135, 30, "(s)"},
    {135, 50, "(ms)"},
    {135, 70, "(Hz)"},
    {135, 90, "(bpm)"},
    {135, 110, "(m)"},
    {135, 130, "(smp)"},
    {247, 127, "Tempo"},
    {245, 144, "Replace mode"},
    {362, 44, "tic"},
    {421, 44, "Time Signature"},
    {360, 187, "Frame per second"},
    {179, 196, "Musical duration."},
};

struct Segment {
    int x1;
    int y1;
    int x2;
    int y2;
};

constexpr Segment kLines[] = {
    {170, 2, 170, 212},    // time | musical time
    {352, 2, 352, 212},    // musical time | position and frames
    {360, 125, 523, 125},  // position | frames
    {327, 144, 327, 152},  // bracket from the switch to its label
    {327, 152, 315, 152},
};

void StrokeLine(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void PaintTexts(HDC dc) {
    for (const PlacedText& title : kTitles) {
        DrawStyledText(dc, kTitleStyle, title.x, title.y, title.text);
    }
    for (const PlacedText& label : kLabels) {
        DrawStyledText(dc, kLabelStyle, label.x, label.y, label.text);
    }
    // The rate is read from the edited context at each paint, so the label follows a changed rate;
    // the cast drops any fraction, so 44100.5 shows as 44100Hz.
    char sampleRate[48];
    std::snprintf(sampleRate, sizeof(sampleRate), "Freq. Sample : %iHz",
                  static_cast<int>(EditedContext()->sampleRate));
    DrawStyledText(dc, kLabelStyle, 8, 149, sampleRate);
    for (const auto& line : kLines) {
        DrawStyledLine(dc, kLineStyle, line.x1, line.y1, line.x2, line.y2);
    }
}

void PaintPicture(const ValueEntryRecord* record, HDC dc) {
    BlitBitmap(dc, kPictureLeft, kPictureTop, ToolkitBitmap(kNotePicture));
    // The blit above repaints the whole picture first, so the pressed cell is inverted once per
    // paint and is never flipped back by a second inversion.
    if (record->pressedCell >= 0) {
        const RECT cell = NoteCellRect(record->pressedCell);
        InvertRect(dc, &cell);
    }
}

// A tie before the note whose left edge is at x.
void PaintTie(HDC dc, int x) {
    // For the second strip note, at x = 211, the bar runs from 197 to 208 at y 179 and its ends
    // slant to 194 and 211 at y 182. The pen that was in place before is put back whenever
    // SelectObject returned one.
    HGDIOBJ previous = SelectObject(dc, ToolkitPen(kTiePen));
    StrokeLine(dc, x - 14, kTieY, x - 3, kTieY);
    StrokeLine(dc, x - 14, kTieY, x - 17, kTieEndY);
    StrokeLine(dc, x - 3, kTieY, x, kTieEndY);
    if (previous != nullptr) {
        SelectObject(dc, previous);
    }
}

void PaintStrip(HDC dc) {
    FillStyledRect(dc, kLineStyle, kStripRect.left, kStripRect.top, kStripRect.right,
                   kStripRect.bottom);
    const ValueEditorContext* context = EditedContext();
    for (int i = 0; i < NoteCount(context); ++i) {
        const RECT cell = NoteCellRect(context->notes[i]);
        const int x = kStripNoteLeft + kStripNoteSize * i;
        // The picture's cell is turned into bitmap coordinates and moved one pixel in: symbol
        // kNoteColumns + 1 has its cell at left 212 and top 57, so the source starts at 33, 33.
        DrawBitmapInverted(dc, ToolkitBitmap(kNotePicture), x, kStripNoteTop,
                           cell.left - kPictureLeft + 1, cell.top - kPictureTop + 1, kStripNoteSize,
                           kStripNoteSize);
        // Each note but the first gets a tie to the one before it.
        if (i > 0) {
            PaintTie(dc, x);
        }
    }
}

}  // namespace

int NoteCellAt(int x, int y) {
    const int right = kPictureLeft + kNoteColumns * kNoteCell;
    const int bottom = kPictureTop + kNoteRows * kNoteCell;
    // The strict comparisons leave out the picture's outer border lines.
    if (x <= kPictureLeft || x >= right || y <= kPictureTop || y >= bottom) {
        return -1;
    }
    // The minus one puts the first pixel past kPictureLeft in column 0. For x 213 and y 58 the row
    // is (58 - 25 - 1) / 32 = 1 and the column is (213 - 180 - 1) / 32 = 1, which gives cell
    // kNoteColumns + 1. The dividing line at x 212 still falls in column 0.
    return ((y - kPictureTop - 1) / kNoteCell) * kNoteColumns + (x - kPictureLeft - 1) / kNoteCell;
}

RECT NoteCellRect(int cell) {
    // There is no range check. Cell 0 gives {180, 25, 212, 57}; its right and bottom are the next
    // cell's left and top, as a RECT's outside edges are.
    const int left = kPictureLeft + (cell % kNoteColumns) * kNoteCell;
    const int top = kPictureTop + (cell / kNoteColumns) * kNoteCell;
    return RECT{left, top, left + kNoteCell, top + kNoteCell};
}

void PaintValueEntry(const ValueEntryRecord* record, HDC dc) {
    // The mode is transparent so the texts leave what lies behind them. The mark is painted after
    // the picture so that it shows over a pressed cell's inversion.
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    PaintTexts(dc);
    PaintPicture(record, dc);
    PaintNoteMark(record, dc);
    PaintStrip(dc);
    SetBkMode(dc, previousMode);
}
