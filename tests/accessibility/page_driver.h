// Runs a setup page as a user meets it while steps act on it, one per timer
// tick: key presses through the system's input, and the screen reader, which
// runs as a process of its own while the step keeps the page answering. No
// step starts while another runs. Also the pages' fixtures: the texts the
// program publishes and a small pack's entries.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "archive/payload_format.h"
#include "tests/accessibility/kept_dump.h"
#include "tests/pages/page_steps.h"

// The steps on a page opened at its first position (see page_steps.h).
INT_PTR DrivePage(const std::function<INT_PTR()>& show, std::vector<PageStep> steps);

// Several presses, one step each.
std::vector<PageStep> PressKeys(std::initializer_list<WORD> keys);

// The title, subtitle and folder the program would publish, no pictures.
void PublishTestAssets();
// A pack of three groups: the required one, "Presets" and "Documentation",
// with two listed products, one of them made of two files.
std::vector<InstallEntry> TestEntries();
bool Selected(const InstallEntry& entry);
