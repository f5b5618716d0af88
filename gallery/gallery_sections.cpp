// The gallery's sections and where each one stands in the window. A new
// control group adds its section file and one line here.
#include "gallery/gallery.h"

void MakeButtonsSection(HWND gallery, const RECT* area);
void MakeKnobsSection(HWND gallery, const RECT* area);
void MakeListsSection(HWND gallery, const RECT* area);
void MakeSlidersSection(HWND gallery, const RECT* area);
void MakeVgridSection(HWND gallery, const RECT* area);

namespace {

// The knobs take the area's top-left, the sliders its right and bottom.
void MakeKnobsAndSlidersSection(HWND gallery, const RECT* area) {
    MakeKnobsSection(gallery, area);
    MakeSlidersSection(gallery, area);
}

}  // namespace

const GallerySection kGallerySections[] = {
    {"Buttons, switches and selectors", {10, 30, 500, 270}, MakeButtonsSection},
    {"Knobs and sliders", {520, 30, 1010, 380}, MakeKnobsAndSlidersSection},
    {"Lists and free controls", {10, 300, 500, 700}, MakeListsSection},
    {"Vgrid", {520, 410, 1010, 700}, MakeVgridSection},
};
const int kGallerySectionCount = sizeof(kGallerySections) / sizeof(kGallerySections[0]);
