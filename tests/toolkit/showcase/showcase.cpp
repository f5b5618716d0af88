// Paints every shared object of the toolkit onto one screen-sized window, so
// that the artwork, colours, fonts and drawing helpers can be checked by eye
// in a screenshot. Views: "toolkit" (default), "window" (the setup program's
// background with a page over it, as the user meets them) and "pages".
//   toolkit_showcase.exe [toolkit|window|pages] [seconds before it closes]
#include "toolkit/draw.h"
#include "toolkit/system.h"
#include "toolkit/toolkit.h"
#include "toolkit/value_tip.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The window covers exactly this area from the screen's top-left corner. PaintBitmaps wraps
// against its width, and PaintSetupViews fills all of it.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// WinMain sets this timer id when a close delay is given, and ShowcaseProc closes the window only
// on a WM_TIMER carrying it.
constexpr UINT_PTR kCloseTimer = 1;
// These text styles are shared by the sections: kHeading for section titles, kLabel for the
// numbers under each item and kWhiteText for the captions of the setup views.
constexpr DrawStyle kHeading = MakeDrawStyle(kPaletteWhite, kPaletteBlack, kArial20Bold, true);
constexpr DrawStyle kLabel = MakeDrawStyle(kPaletteGrey180, kPaletteBlack);
constexpr DrawStyle kWhiteText = MakeDrawStyle(kPaletteWhite, kPaletteBlack, kArial16);

// WinMain picks the view once from the command line, and every paint reads it. kWindowView and
// kPagesView both paint through PaintSetupViews.
enum View { kToolkitView, kWindowView, kPagesView };
View g_view = kToolkitView;

void Text(HDC dc, DrawStyle style, int x, int y, const char* text) {
    DrawStyledText(dc, style, x, y, text);
}

// Formats one integer into a 32-byte buffer and draws it in the label style. snprintf truncates
// rather than overruns, and a single int with a short format fits easily.
void Labelf(HDC dc, int x, int y, const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof(text), format, value);
    Text(dc, kLabel, x, y, text);
}

// Bitmaps 1500 to 1518 in rows, each with its id below.
int PaintBitmaps(HDC dc, int top) {
    Text(dc, kHeading, 10, top, "Bitmaps 1500 - 1518");
    // x and y mark where the next bitmap goes. rowHeight tracks the tallest bitmap in the current
    // row, so the next row starts below all of it.
    int x = 10, y = top + 26, rowHeight = 0;
    for (uint16_t i = 0; i < kBitmapCount; ++i) {
        int width = 0, height = 0;
        BitmapSize(ToolkitBitmap(i), &width, &height);
        // Wraps when the bitmap would pass the 10-pixel right margin. At x = 990, a 33-wide bitmap
        // would end at 1023, past 1014, so it moves to x = 10 on a new row 18 pixels below the
        // tallest bitmap, leaving room for the labels.
        if (x + width > kScreenWidth - 10) {
            x = 10;
            y += rowHeight + 18;
            rowHeight = 0;
        }
        BlitBitmap(dc, x, y, ToolkitBitmap(i));
        Labelf(dc, x, y + height + 2, "%d", 1500 + i);
        // Steps by at least 30 pixels plus a 10-pixel gap, so the labels of narrow bitmaps stay
        // apart.
        x += (width > 30 ? width : 30) + 10;
        rowHeight = height > rowHeight ? height : rowHeight;
    }
    // Returns the top of the next section, which is below the last row, its labels and a gap.
    return y + rowHeight + 20;
}

// Icons 1600 to 1621 on the tile colours of the pop-up menu.
int PaintIcons(HDC dc, int top) {
    Text(dc, kHeading, 10, top, "Icons 1600 - 1621 (on menu tiles: normal, checked, exit)");
    // Each row uses one tile style, so the same icons appear on all three backgrounds.
    const DrawStyle tiles[] = {MakeDrawStyle(kPaletteBlack, kPaletteGrey230),
                               MakeDrawStyle(kPaletteBlack, kPaletteBlue),
                               MakeDrawStyle(kPaletteBlack, kPaletteGreen)};
    for (int row = 0; row < 3; ++row) {
        for (uint16_t i = 0; i < kIconCount; ++i) {
            // Tiles are 43 pixels square on a 46-pixel pitch, and each 32-pixel icon sits 6 pixels
            // in from its tile's corner.
            const int x = 10 + i * 46;
            const int y = top + 26 + row * 46;
            FillStyledRect(dc, tiles[row], x, y, x + 43, y + 43);
            DrawIconEx(dc, x + 6, y + 6, ToolkitIcon(i), 32, 32, 0, nullptr, DI_NORMAL);
        }
    }
    for (uint16_t i = 0; i < kIconCount; ++i) {
        // Labels are drawn once, under the third row, and print the table index i rather than a
        // resource id.
        Labelf(dc, 10 + i * 46 + 12, top + 26 + 3 * 46, "%d", i);
    }
    return top + 26 + 3 * 46 + 18;
}

int PaintColours(HDC dc, int top) {
    Text(dc, kHeading, 10, top, "Colours 0 - 15");
    for (uint16_t i = 0; i < kColorCount; ++i) {
        const int x = 10 + i * 40;
        // The style is kStyleRelief combined with the colour index shifted left four bits, so
        // colour 5 gives kStyleRelief | 80. Each swatch is 34 by 30 pixels.
        FillStyledRect(dc, kStyleRelief | (i << 4), x, top + 26, x + 34, top + 56);
        Labelf(dc, x + 10, top + 58, "%d", i);
    }
    return top + 76;
}

void PaintFonts(HDC dc, int left, int top) {
    Text(dc, kHeading, left, top, "Fonts 0 - 15");
    int y = top + 26;
    for (uint16_t i = 0; i < kFontCount; ++i) {
        LOGFONTA font = {};
        // Reads the logical font back, so the label shows the height and weight that the table
        // actually holds.
        GetObjectA(ToolkitFont(i), sizeof(font), &font);
        char text[64];
        std::snprintf(text, sizeof(text), "%u  Arial %ld / %ld", i, font.lfHeight, font.lfWeight);
        // Fonts 0 to 9 stack in the first column. From 10 on, they move 180 pixels right and y
        // restarts at the section top, giving two shorter columns.
        const int x = left + (i >= 10 ? 180 : 0);
        if (i == 10) {
            y = top + 26;
        }
        // The loop index is passed as the style's font, so each line is drawn in the font it
        // describes.
        Text(dc, MakeDrawStyle(kPaletteWhite, kPaletteBlack, i), x, y, text);
        // Advances by the font's logical height plus 4 pixels, so taller fonts get taller lines.
        y += font.lfHeight + 4;
    }
}

void PaintHelpers(HDC dc, int left, int top) {
    Text(dc, kHeading, left, top, "Styled helpers");
    const int y = top + 28;
    // PaintToolkitView has set a transparent background mode, so over the boxes below only this
    // style's text colour shows.
    const DrawStyle blackText = MakeDrawStyle(kPaletteBlack, kPaletteBlack, kArial16);
    FillStyledRect(dc, MakeDrawStyle(kPaletteBlack, kPaletteGrey230, kArial16Bold, true), left, y,
                   left + 90, y + 24);
    Text(dc, blackText, left + 6, y + 4, "sunken field");
    FillStyledRect(dc, MakeDrawStyle(kPaletteBlue, kPaletteGrey230, kArial10Bold), left + 100, y,
                   left + 190, y + 25);
    Text(dc, blackText, left + 106, y + 4, "plain box");
    DrawStyledFrame(dc, MakeDrawStyle(kPaletteBlack, kPaletteWhite, 0, true), left + 200, y,
                    left + 290, y + 24);
    DrawStyledFrame(dc, MakeDrawStyle(kPaletteYellow, kPaletteBlack), left + 300, y, left + 390,
                    y + 24);
    Text(dc, MakeDrawStyle(kPaletteGrey130, kPaletteBlack, kArial18Bold, true), left + 200, y + 34,
         "Relief text");
    DrawStyledLine(dc, MakeDrawStyle(kPaletteBlack, kPaletteBlack, 0, true), left, y + 40,
                   left + 180, y + 40);
    DrawStyledLine(dc, MakeDrawStyle(kPaletteGreen, kPaletteBlack), left, y + 50, left + 180,
                   y + 50);

    // Disabled look over a switch, and the glyphs.
    const int y2 = y + 70;
    // Bitmap 3 is 33 by 23 pixels, and the checker rectangle covers exactly that area.
    BlitBitmap(dc, left, y2, ToolkitBitmap(3));
    DrawCheckerRect(dc, left, y2, left + 33, y2 + 23);
    FillStyledRect(dc, MakeDrawStyle(kPaletteBlack, kPaletteGrey230), left + 50, y2, left + 90,
                   y2 + 40);
    DrawCrossGlyph(dc, left + 50, y2, left + 90, y2 + 40);
    DrawCornerMark(dc, left + 100, y2);
    DrawFocusDot(dc, left + 120, y2 + 10);

    // Round faces through the disc masks, as the knobs draw them.
    MaskedBlit(dc, ToolkitBitmap(17), ToolkitDiscMask(50), left + 150, y2 - 5, 50, 50);
    // Each disc mask's diameter matches the drawn size: 50 for bitmap 17 and 32 for bitmap 7.
    MaskedBlit(dc, ToolkitBitmap(7), ToolkitDiscMask(32), left + 210, y2 + 4, 32, 32);
    // The shared dash-dot pen is selected for this one line only. The previous pen is then put
    // back, so the DC is not left holding a toolkit object.
    HGDIOBJ pen = SelectObject(dc, ToolkitDashDotPen());
    MoveToEx(dc, left + 260, y2 + 20, nullptr);
    LineTo(dc, left + 390, y2 + 20);
    SelectObject(dc, pen);
}

void PaintToolkitView(HWND window, HDC dc) {
    TileBitmap(window, dc, 0, 0, nullptr);
    // Transparent mode keeps each text call from painting a box of background colour behind it.
    SetBkMode(dc, TRANSPARENT);
    // Each section returns the y where the next one begins, so the sections stack down the window.
    // Fonts and helpers then share one y side by side, fonts at x 10 and helpers at x 560.
    int y = PaintBitmaps(dc, 6);
    y = PaintIcons(dc, y);
    y = PaintColours(dc, y);
    PaintFonts(dc, 10, y);
    PaintHelpers(dc, 560, y);
}

// The setup program's window at (32, 32) with a page at (510, 200), as a user
// first sees them, then the other two page pictures.
void PaintSetupViews(HWND, HDC dc, HINSTANCE instance) {
    // This brush is not a toolkit object, so it is deleted right after the fill.
    HBRUSH desktop = CreateSolidBrush(RGB(40, 60, 90));
    RECT all = {0, 0, kScreenWidth, kScreenHeight};
    FillRect(dc, &all, desktop);
    DeleteObject(desktop);
    SetBkMode(dc, TRANSPARENT);
    // All four ids are loaded from the executable's own module, in the order the branches below
    // index them.
    const int ids[] = {1000, 500, 501, 502};
    HBITMAP pictures[4];
    for (int i = 0; i < 4; ++i) {
        pictures[i] = LoadBitmapA(instance, MAKEINTRESOURCEA(ids[i]));
    }
    // Each view draws only two of the four pictures, but all four are loaded and all four are
    // deleted at the end.
    if (g_view == kWindowView) {
        BlitBitmap(dc, 32, 32, pictures[0]);
        BlitBitmap(dc, 510, 200, pictures[1]);
        // The wizard page's white panel, as the pages paint it.
        HGDIOBJ brush = SelectObject(dc, ToolkitBrush(kPaletteWhite));
        // Rectangle fills with the selected brush and outlines with the selected pen. Both
        // originals are then restored.
        HGDIOBJ pen = SelectObject(dc, ToolkitPen(kPaletteGrey230));
        Rectangle(dc, 560, 200, 860, 600);
        SelectObject(dc, pen);
        SelectObject(dc, brush);
        Text(dc, MakeDrawStyle(kPaletteBlack, kPaletteBlack, kArial26HeavySecond), 575, 215,
             "Welcome");
    } else {
        BlitBitmap(dc, 20, 20, pictures[2]);
        BlitBitmap(dc, 440, 20, pictures[3]);
        Text(dc, kWhiteText, 20, 430, "501: message pages (top and bottom 40 rows show)");
        Text(dc, kWhiteText, 440, 430, "502: components page (side strips show)");
        HICON icon =
            static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(100), IMAGE_ICON, 48, 48, 0));
        // LoadImageA with no flags creates a 48-pixel icon of its own, which is destroyed below.
        // LoadIconA returns a shared icon, drawn here at 32 pixels and not destroyed.
        DrawIconEx(dc, 870, 20, icon, 48, 48, 0, nullptr, DI_NORMAL);
        DrawIconEx(dc, 930, 28, LoadIconA(instance, MAKEINTRESOURCEA(100)), 32, 32, 0, nullptr,
                   DI_NORMAL);
        Text(dc, kWhiteText, 870, 76, "icon 100");
        DestroyIcon(icon);
    }
    // Bitmaps from LoadBitmapA belong to the caller, so each one is deleted after drawing.
    for (HBITMAP picture : pictures) {
        DeleteObject(picture);
    }
}

LRESULT CALLBACK ShowcaseProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // Every WM_PAINT repaints the whole view; the paint functions ignore the update
            // rectangle.
            HDC dc = BeginPaint(window, &paint);
            if (g_view == kToolkitView) {
                PaintToolkitView(window, dc);
            } else {
                PaintSetupViews(window, dc, GetModuleHandleA(nullptr));
            }
            EndPaint(window, &paint);
            return 0;
        }
        case WM_TIMER:
            // Only the close timer ends the program; any other timer id is swallowed.
            if (wParam == kCloseTimer) {
                DestroyWindow(window);
            }
            return 0;
        // Any key or left click closes the window by hand.
        case WM_KEYDOWN:
        case WM_LBUTTONDOWN:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            // Posting WM_QUIT makes GetMessageA return 0, which ends the loop in WinMain.
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    // The %15s width keeps the view word within the buffer. With no arguments, view stays empty
    // and seconds stays 0, giving the toolkit view and no timer.
    char view[16] = {};
    int seconds = 0;
    std::sscanf(commandLine, "%15s %d", view, &seconds);
    if (std::strcmp(view, "window") == 0) {
        g_view = kWindowView;
    } else if (std::strcmp(view, "pages") == 0) {
        g_view = kPagesView;
    }
    // The tables, artwork and classes must exist before the first paint, so the toolkit starts
    // before the window is made. If it fails, the program exits with code 1.
    if (!ToolkitInit(instance, "toolkit_showcase", nullptr)) {
        return 1;
    }
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ShowcaseProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "ToolkitShowcase";
    RegisterClassA(&windowClass);
    HWND window =
        CreateWindowExA(0, "ToolkitShowcase", "Toolkit showcase", WS_POPUP | WS_VISIBLE, 0, 0,
                        kScreenWidth, kScreenHeight, nullptr, nullptr, instance, nullptr);
    // The toolkit has already started, so it is ended here too before returning.
    if (window == nullptr) {
        ToolkitEnd();
        return 1;
    }
    // Sends WM_PAINT at once, so the view is on screen before the value tip appears over it.
    UpdateWindow(window);
    if (g_view == kToolkitView) {
        ShowValueTip(window, 930, 700, "-6.0 dB");
    }
    if (seconds > 0) {
        // The delay is in milliseconds, so 5 seconds gives a 5000 ms timer.
        SetTimer(window, kCloseTimer, seconds * 1000, nullptr);
    }
    MSG message;
    // GetMessageA returns 0 on WM_QUIT and -1 on error, and either one ends the loop.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // Balances ToolkitInit once the window is gone.
    ToolkitEnd();
    return 0;
}
