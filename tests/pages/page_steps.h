// Runs a setup page as a user meets it while steps act on it, one per timer
// tick on the page that is open, as a user's actions arrive while the modal
// page runs. No step starts while another runs (a step may wait and dispatch
// messages, timer ticks included).
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

using PageStep = std::function<void(HWND page)>;

// What RunPageSteps gives when the steps left the page open: no page gives it.
constexpr INT_PTR kPageLeftOpen = 99;

// Runs the page with the steps and gives its result; a page still open after
// the steps is ended with kPageLeftOpen, so that a failing test cannot hang
// and a click that did nothing cannot pass for one that left the page.
INT_PTR RunPageSteps(const std::function<INT_PTR()>& show, std::vector<PageStep> steps);

// A real key press through the system's input queue to the focused window;
// with shift, Shift is held around it.
PageStep PressKey(WORD key, bool shift = false);
