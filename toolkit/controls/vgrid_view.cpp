// The Vgrid's view of its surface: the mapping of logical units to pixels by
// the zoom, scrolling in pixels with scroll bars that count logical units, and
// the zoom that keeps the logical point at the top left where it is.
#include "toolkit/controls/vgrid_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t kLineStep = 4;
constexpr int kFullZoom = 100;

int32_t ClientSize(HWND window, int bar) {
    RECT client;
    GetClientRect(window, &client);
    return bar == SB_HORZ ? client.right - client.left : client.bottom - client.top;
}

// The view stops where its far edge meets the client's far edge, so that
// "bottom" shows the surface's lower edge at every zoom.
int32_t MaximumScroll(const VgridView* view, int bar) {
    const int32_t size = bar == SB_HORZ ? view->viewWidth : view->viewHeight;
    return std::max<int32_t>(0, size - ClientSize(view->window, bar));
}

int32_t& ScrollOf(VgridView* view, int bar) {
    return bar == SB_HORZ ? view->scrollX : view->scrollY;
}

bool HasScrollBar(HWND window, int bar) {
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    return (style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

int32_t ToLogical(const VgridView* view, int32_t pixels) {
    return static_cast<int32_t>(std::lround(pixels * view->inverseScale));
}

// Range 0 .. logical size; the page is the client's share of it, so that the
// thumb's size and its last position match what the view can show.
void UpdateScrollBar(VgridView* view, int bar) {
    if (!HasScrollBar(view->window, bar)) {
        return;
    }
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = bar == SB_HORZ ? view->logicalWidth : view->logicalHeight;
    info.nPage =
        static_cast<UINT>(std::max<int32_t>(0, ToLogical(view, ClientSize(view->window, bar))));
    info.nPos = ToLogical(view, ScrollOf(view, bar));
    SetScrollInfo(view->window, bar, &info, TRUE);
}

// The thumb's logical position: the message's 16 bits when they can hold the
// range, else the scroll bar's own tracking position.
int32_t ThumbPosition(const VgridView* view, int bar, WPARAM request) {
    const int32_t range = bar == SB_HORZ ? view->logicalWidth : view->logicalHeight;
    if (range <= 0xFFFF) {
        return HIWORD(request);
    }
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(view->window, bar, &info);
    return info.nTrackPos;
}

void SetScale(VgridView* view, float zoom) {
    view->zoom = zoom;
    view->scale = zoom * 0.01f;
    view->inverseScale = 100.0f / zoom;
    view->viewWidth = static_cast<int32_t>(std::lround(view->logicalWidth * view->scale));
    view->viewHeight = static_cast<int32_t>(std::lround(view->logicalHeight * view->scale));
}

}  // namespace

VgridView* CreateView(HWND window, int32_t logicalWidth, int32_t logicalHeight) {
    auto* view = static_cast<VgridView*>(std::calloc(1, sizeof(VgridView)));
    if (view == nullptr) {
        return nullptr;
    }
    view->window = window;
    view->logicalWidth = logicalWidth;
    view->logicalHeight = logicalHeight;
    SetScale(view, 100.0f);
    view->lineStepX = kLineStep;
    view->lineStepY = kLineStep;
    return view;
}

void DestroyView(VgridView* view) {
    std::free(view);
}

// The zoom scales both axes alike, as the scrolling and the hit tests count.
// The isotropic mode would scale by the screen's physical size in
// millimetres, which is rarely square to the pixel: zones far along the
// surface were painted pixels away from where clicks find them (and under
// Wine each isotropic set-up costs a display query).
void ApplyViewMapping(const VgridView* view, HDC dc) {
    const int zoom = static_cast<int>(std::lround(view->zoom));
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, kFullZoom, kFullZoom, nullptr);
    SetViewportExtEx(dc, zoom, zoom, nullptr);
    SetViewportOrgEx(dc, -view->scrollX, -view->scrollY, nullptr);
    SetWindowOrgEx(dc, 0, 0, nullptr);
}

void ClientToLogical(const VgridView* view, int x, int y, float* logicalX, float* logicalY) {
    *logicalX = (view->scrollX + x) * view->inverseScale;
    *logicalY = (view->scrollY + y) * view->inverseScale;
}

void VisibleLogicalRect(const VgridView* view, RECT* visible) {
    RECT client;
    GetClientRect(view->window, &client);
    const float inverse = view->inverseScale;
    visible->left = static_cast<LONG>(std::floor(view->scrollX * inverse));
    visible->top = static_cast<LONG>(std::floor(view->scrollY * inverse));
    visible->right = static_cast<LONG>(std::ceil((view->scrollX + client.right + 1) * inverse));
    visible->bottom = static_cast<LONG>(std::ceil((view->scrollY + client.bottom + 1) * inverse));
}

void ScrollViewBy(VgridRecord* vgrid, int bar, WPARAM request) {
    VgridView* view = vgrid->view;
    const int32_t current = ScrollOf(view, bar);
    const int32_t step = bar == SB_HORZ ? view->lineStepX : view->lineStepY;
    int32_t wanted;
    switch (LOWORD(request)) {
        case SB_LINEUP:
            wanted = current - step;
            break;
        case SB_LINEDOWN:
            wanted = current + step;
            break;
        case SB_PAGEUP:
            wanted = current - ClientSize(view->window, bar);
            break;
        case SB_PAGEDOWN:
            wanted = current + ClientSize(view->window, bar);
            break;
        case SB_TOP:
            wanted = 0;
            break;
        case SB_BOTTOM:
            wanted = MaximumScroll(view, bar);
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            wanted =
                static_cast<int32_t>(std::lround(ThumbPosition(view, bar, request) * view->scale));
            break;
        default:
            return;
    }
    ScrollViewTo(vgrid, bar, wanted);
}

void ScrollViewTo(VgridRecord* vgrid, int bar, int32_t pixels) {
    VgridView* view = vgrid->view;
    const int32_t wanted = std::min(std::max<int32_t>(pixels, 0), MaximumScroll(view, bar));
    int32_t& scroll = ScrollOf(view, bar);
    if (wanted == scroll) {
        return;
    }
    ToggleOverlays(vgrid);
    const int32_t moved = scroll - wanted;
    scroll = wanted;
    if (HasScrollBar(view->window, bar)) {
        SetScrollPos(view->window, bar, ToLogical(view, scroll), TRUE);
    }
    ScrollWindowEx(view->window, bar == SB_HORZ ? moved : 0, bar == SB_VERT ? moved : 0, nullptr,
                   nullptr, nullptr, nullptr, SW_INVALIDATE);
    ToggleOverlays(vgrid);
}

void ZoomView(VgridRecord* vgrid, int percent) {
    VgridView* view = vgrid->view;
    const float zoom =
        static_cast<float>(std::min(std::max(percent, kVgridMinimumZoom), kVgridMaximumZoom));
    if (zoom == view->zoom) {
        return;
    }
    ToggleOverlays(vgrid);
    const float logicalX = view->scrollX * view->inverseScale;
    const float logicalY = view->scrollY * view->inverseScale;
    SetScale(view, zoom);
    vgrid->zoom = zoom;
    view->scrollX = std::min(static_cast<int32_t>(std::lround(logicalX * view->scale)),
                             MaximumScroll(view, SB_HORZ));
    view->scrollY = std::min(static_cast<int32_t>(std::lround(logicalY * view->scale)),
                             MaximumScroll(view, SB_VERT));
    UpdateScrollBar(view, SB_HORZ);
    UpdateScrollBar(view, SB_VERT);
    InvalidateRect(view->window, nullptr, TRUE);
    ToggleOverlays(vgrid);
}

void FitViewToClient(VgridRecord* vgrid) {
    VgridView* view = vgrid->view;
    if (view == nullptr) {
        return;
    }
    view->scrollX = std::min(view->scrollX, MaximumScroll(view, SB_HORZ));
    view->scrollY = std::min(view->scrollY, MaximumScroll(view, SB_VERT));
    UpdateScrollBar(view, SB_HORZ);
    UpdateScrollBar(view, SB_VERT);
}

RECT ZonePixels(const VgridView* view, const VgridZone* zone) {
    const float scale = view->scale;
    return RECT{static_cast<LONG>(std::lround(zone->left * scale)) - view->scrollX,
                static_cast<LONG>(std::lround(zone->top * scale)) - view->scrollY,
                static_cast<LONG>(std::lround(zone->right * scale)) - view->scrollX,
                static_cast<LONG>(std::lround(zone->bottom * scale)) - view->scrollY};
}

void ScrollZoneIntoView(VgridRecord* vgrid, const VgridZone* zone) {
    VgridView* view = vgrid->view;
    const RECT pixels = ZonePixels(view, zone);
    const int32_t edges[2][2] = {{pixels.left, pixels.right}, {pixels.top, pixels.bottom}};
    for (int bar : {SB_HORZ, SB_VERT}) {
        const int32_t* edge = edges[bar == SB_HORZ ? 0 : 1];
        const int32_t size = ClientSize(view->window, bar);
        const int32_t scroll = ScrollOf(view, bar);
        if (edge[0] < 0) {
            ScrollViewTo(vgrid, bar, scroll + edge[0]);
        } else if (edge[1] > size) {
            ScrollViewTo(vgrid, bar, scroll + std::min(edge[1] - size, edge[0]));
        }
    }
}
