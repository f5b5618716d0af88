// The gallery: one top-level window that shows every toolkit control as a real
// child window in its interesting configurations, and the last notification
// its owner received. Each group of controls is a section of its own file.
#pragma once

#include "toolkit/notify.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

// Creates a section's controls as children of the gallery inside the area
// (client coordinates of the gallery window).
using GallerySectionMaker = void (*)(HWND gallery, const RECT* area);

struct GallerySection {
    const char* title;
    RECT area;
    GallerySectionMaker make;
};

// The sections in the order they are made (gallery_sections.cpp).
extern const GallerySection kGallerySections[];
extern const int kGallerySectionCount;

// Registers a window class of the gallery's (the arrow cursor, the given
// class style); false when it cannot be registered.
bool RegisterGalleryClass(HINSTANCE instance, const char* name, WNDPROC proc, UINT style);

// Where a control's notifications go: posted to the gallery, which shows each
// one (code and value) on its notification line as it arrives.
NotifyTarget GalleryNotifyTarget(HWND gallery, uint32_t flags);
// Shows a text on the notification line (owner-drawn controls' callbacks).
void ShowGalleryLine(HWND gallery, const char* text);
// A linear level as the gallery shows it beside a control: "+1.5 dB", or
// "- inf dB" below the toolkit's decibel floor.
void FormatGalleryDecibels(float linear, char* out, size_t size);
// A caption drawn beside a control, in the gallery's own painting.
void AddGalleryLabel(HWND gallery, int x, int y, const char* text);

// Screen readers and the keyboard (gallery_accessibility.cpp): the gallery
// reads as its sections, each holding its controls, then the notification
// line; Tab and Shift+Tab, which the controls hand to their owner, move the
// focus from control to control.
LRESULT AnswerGalleryAccessible(HWND gallery, WPARAM wParam, LPARAM lParam);
void AnnounceGalleryLine(HWND gallery);
void MoveGalleryFocus(HWND gallery, bool backward);
// The notification line's text.
const char* GalleryLine();
