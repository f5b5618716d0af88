"""Drives the real setup program under Wine as a user does: it finds the page
on the X display, clicks the painted buttons and check boxes where they are
on the screen, presses Enter and Escape, and keeps a screenshot of every page.

A page is told by what the screen shows: the background picture in the
corners of the page (bitmap 500, 501 or 502, read from the build's artwork),
the number of painted buttons, the grey licence text box, whether the main
window is shown and whether its progress bar is full, and the mode of the run
(install or uninstall). A new page is a new X window; the driver waits for one
until it matches, with a time limit on every wait."""

import os
import re
import shutil
import struct
import subprocess
import time

import machine

# Screen places (no window manager: windows sit exactly where they are put).
MAIN_ORIGIN = (32, 32)
PAGE_ORIGIN = (511, 201)  # client area of a page at (510, 200) with its border
PAGE_CLIENT = 398
BUTTON_WIDTH, BUTTON_HEIGHT = 80, 21
BUTTON_LEFTS = (308, 208, 108)  # first (rightmost) button first
WIZARD_BUTTON_TOP, MESSAGE_BUTTON_TOP = 368, 328
BAR_PROBE = (470, 470)  # main-window pixel inside the progress bar, left of the page

BUTTON_GREY = (110, 110, 110)
TEXT_BOX_GREY = (230, 230, 230)
BAR_RED = (204, 40, 20)


class PageKind:
    def __init__(self, picture, buttons, text_box=None, main=None, bar_full=None, mode=None):
        self.picture = picture
        self.buttons = buttons  # labels in painting order, from the right
        self.text_box = text_box
        self.main = main
        self.bar_full = bar_full
        self.mode = mode

    def matches(self, seen, mode):
        return (seen["picture"] == self.picture and seen["buttons"] == len(self.buttons)
                and self.text_box in (None, seen["text_box"])
                and self.main in (None, seen["main"])
                and self.bar_full in (None, seen["bar_full"])
                and self.mode in (None, mode))


PAGES = {
    "welcome": PageKind(500, ("EXIT", "Next"), text_box=False),
    "components": PageKind(502, ("EXIT", "Next", "Back")),
    "licence": PageKind(500, ("EXIT", "Agree", "Back"), text_box=True),
    "folder": PageKind(500, ("EXIT", "Next", "Back"), text_box=False),
    "exit": PageKind(501, ("EXIT", "Resume"), mode="install"),
    "confirm": PageKind(501, ("Cancel", "Ok"), mode="uninstall"),
    "error": PageKind(501, ("Ok",), main=True, bar_full=False, mode="install"),
    "fatal": PageKind(501, ("END",), main=False),
    "complete": PageKind(501, ("END",), main=True, bar_full=True, mode="install"),
    "finished": PageKind(501, ("END",), main=True, bar_full=True, mode="uninstall"),
}


# --- Pictures ------------------------------------------------------------------

class Picture:
    """A BMP file of 8 or 24 bits per pixel, read into rows of RGB triples."""

    def __init__(self, path):
        with open(path, "rb") as stream:
            data = stream.read()
        offset = struct.unpack_from("<I", data, 10)[0]
        header_size, width, height = struct.unpack_from("<Iii", data, 14)
        bits = struct.unpack_from("<H", data, 28)[0]
        palette = []
        if bits == 8:
            colours = struct.unpack_from("<I", data, 46)[0] or 256
            start = 14 + header_size
            palette = [(data[start + 4 * i + 2], data[start + 4 * i + 1], data[start + 4 * i])
                       for i in range(colours)]
        elif bits != 24:
            raise ValueError("%s: %d bits per pixel" % (path, bits))
        stride = (width * bits // 8 + 3) & ~3
        self.width, self.height = width, abs(height)
        self.rows = []
        for y in range(self.height):
            row_index = self.height - 1 - y if height > 0 else y
            row = data[offset + row_index * stride:offset + (row_index + 1) * stride]
            if bits == 8:
                self.rows.append([palette[row[x]] for x in range(width)])
            else:
                self.rows.append([(row[3 * x + 2], row[3 * x + 1], row[3 * x])
                                  for x in range(width)])

    def pixel(self, x, y):
        return self.rows[y][x]


def distance(a, b):
    return sum(abs(p - q) for p, q in zip(a, b))


class Artwork:
    """The page pictures and the window background, and the page pixels at
    which the three page pictures tell themselves apart."""

    def __init__(self, folder=machine.ART_DIR):
        self.pages = {n: Picture(os.path.join(folder, "setup_%d.bmp" % n)) for n in (500, 501, 502)}
        self.window = Picture(os.path.join(folder, "setup_1000.bmp"))
        # The corners are never covered: wizard panels leave 50 pixels at
        # the sides, message panels 40 at the top and bottom; the wizard
        # pages' first button reaches into the bottom right one.
        corners = [(x, y) for x in list(range(0, 50)) + list(range(351, PAGE_CLIENT))
                   for y in list(range(0, 40)) + list(range(359, PAGE_CLIENT))
                   if not (x >= 305 and 365 <= y <= 392)]
        distinct = []
        for x, y in corners:
            colours = [self.pages[n].pixel(x, y) for n in (500, 501, 502)]
            if min(distance(colours[i], colours[j]) for i, j in ((0, 1), (0, 2), (1, 2))) > 90:
                distinct.append((x, y))
        if len(distinct) < 6:
            raise RuntimeError("the page pictures are too alike in their corners")
        step = max(1, len(distinct) // 16)
        self.page_probes = distinct[::step]
        self.window_probes = [(x, y) for x in range(20, 470, 110) for y in range(20, 440, 100)]


# --- The screen ------------------------------------------------------------------

class Screen:
    """One capture of the whole X display."""

    def __init__(self):
        ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], check=True,
                             stdout=subprocess.PIPE, timeout=30).stdout
        match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
        self.width, self.height = int(match.group(1)), int(match.group(2))
        self.pixels = ppm[match.end():]
        self.ppm = ppm

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def page_pixel(self, x, y):
        return self.pixel(PAGE_ORIGIN[0] + x, PAGE_ORIGIN[1] + y)

    def main_pixel(self, x, y):
        return self.pixel(MAIN_ORIGIN[0] + x, MAIN_ORIGIN[1] + y)

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["convert", "ppm:-", path], input=self.ppm, check=True, timeout=30)

    def describe(self, art):
        """What the page area and the main window show."""
        picture = None
        for number, image in art.pages.items():
            hits = sum(distance(self.page_pixel(x, y), image.pixel(x, y)) < 30
                       for x, y in art.page_probes)
            if hits >= 0.8 * len(art.page_probes):
                picture = number
        top = MESSAGE_BUTTON_TOP if picture == 501 else WIZARD_BUTTON_TOP
        buttons = 0
        for left in BUTTON_LEFTS:
            corners = [(left + 3, top + 3), (left + BUTTON_WIDTH - 4, top + BUTTON_HEIGHT - 4)]
            if not all(distance(self.page_pixel(x, y), BUTTON_GREY) < 20 for x, y in corners):
                break
            buttons += 1
        grey = sum(self.page_pixel(x, y) == TEXT_BOX_GREY
                   for x in range(60, 320, 4) for y in range(300, 326, 4))
        shown = sum(distance(self.main_pixel(x, y), art.window.pixel(x, y)) < 30
                    for x, y in art.window_probes)
        return {
            "picture": picture,
            "buttons": buttons,
            "text_box": grey > 0.5 * len(range(60, 320, 4)) * len(range(300, 326, 4)),
            "main": shown >= 0.75 * len(art.window_probes),
            "bar_full": distance(self.main_pixel(*BAR_PROBE), BAR_RED) < 30,
        }


def page_windows():
    """The X windows of the size of a page, by id."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], check=True, stdout=subprocess.PIPE,
                          timeout=30).stdout.decode("latin-1")
    return set(re.findall(r"^\s*(0x[0-9a-f]+) .*\s400x400\+", tree, re.MULTILINE))


def x_tool(*args):
    subprocess.run(["xdotool"] + list(args), check=True, timeout=30)


# --- A run of the program ---------------------------------------------------------

_ART = None


def artwork():
    global _ART
    if _ART is None:
        _ART = Artwork()
    return _ART


class SetupRun:
    """One start of setup.exe (or of the uninstaller through the launcher),
    driven page by page. Screenshots go to shots_dir as NN-page.png."""

    def __init__(self, shots_dir, mode="install"):
        self.shots_dir = shots_dir
        self.mode = mode
        self.process = None
        self.launched = False
        self.page = None
        self.window = None
        self.pages_seen = []
        self.windows_seen = page_windows()

    def start(self, program, cwd, args=()):
        """Starts a program directly: `wine program args`."""
        self.process = subprocess.Popen(["wine", program] + list(args), cwd=cwd,
                                        env=machine.wine_env(), stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        return self

    def launch(self, cwd_windows, how, what):
        """Starts a program through the launcher, which passes its command line
        to CreateProcess as it stands (see launcher.cpp)."""
        self.process = subprocess.Popen(
            ["wine", machine.LAUNCHER_EXE, cwd_windows, how, what], env=machine.wine_env(),
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.launched = True
        return self

    def _shot(self, screen, name):
        screen.save(os.path.join(self.shots_dir, "%02d-%s.png" % (len(self.pages_seen), name)))

    def wait_main_window(self, timeout=60):
        """Waits for the main window to be shown; gives the time it was seen."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            tree = subprocess.run(["xwininfo", "-root", "-tree"], check=True,
                                  stdout=subprocess.PIPE, timeout=30).stdout
            if b'"Software Installation": ' in tree and b" 640x480+32+32 " in tree:
                return time.monotonic()
            time.sleep(0.02)
        raise AssertionError("the main window did not appear")

    def wait_page(self, name, timeout=60):
        """Waits for a new page window showing page `name`; keeps its picture."""
        kind = PAGES[name]
        deadline = time.monotonic() + timeout
        last, seen, candidate = None, None, None
        while time.monotonic() < deadline:
            new = page_windows() - self.windows_seen
            if new:
                screen = Screen()
                seen = screen.describe(artwork())
                window = max(new, key=lambda id_: int(id_, 16))  # the newest
                if kind.matches(seen, self.mode):
                    # Twice in a row, so the window has painted what it shows.
                    if candidate == window:
                        self.windows_seen.add(window)
                        self.pages_seen.append(name)
                        self.page = kind
                        self.window = window
                        self._shot(screen, name)
                        return screen
                    candidate = window
                    time.sleep(0.05)
                    continue
                last = screen
            elif self.process is not None and self.process.poll() is not None:
                break
            candidate = None
            time.sleep(0.1)
        if last is None:
            last = Screen()
        self._shot(last, "expected-%s" % name)
        raise AssertionError("page %r did not appear (after %s); the screen showed %s"
                             % (name, self.pages_seen, seen))

    def click(self, label):
        """Clicks the painted button of the current page with this label."""
        index = self.page.buttons.index(label)
        top = MESSAGE_BUTTON_TOP if self.page.picture == 501 else WIZARD_BUTTON_TOP
        x = PAGE_ORIGIN[0] + BUTTON_LEFTS[index] + BUTTON_WIDTH // 2
        y = PAGE_ORIGIN[1] + top + BUTTON_HEIGHT // 2
        x_tool("mousemove", str(x), str(y), "click", "1")

    def press(self, label, retry_after=2.0, attempts=5):
        """Clicks the button and waits until its page has closed. A click that
        changed nothing (seen on a freshly made prefix, where the first page
        may not take the first click) is made again."""
        for _ in range(attempts):
            self.click(label)
            deadline = time.monotonic() + retry_after
            while time.monotonic() < deadline:
                if self.window not in page_windows():
                    return
                time.sleep(0.02)
        raise AssertionError("the %s page stayed after %d clicks on %s"
                             % (self.pages_seen[-1], attempts, label))

    def click_box(self, row):
        """Clicks the check box of a component row of the folder page."""
        x_tool("mousemove", str(PAGE_ORIGIN[0] + 77), str(PAGE_ORIGIN[1] + 77 + 20 * row),
               "click", "1")

    def box_checked(self, row):
        """Whether the row's box shows its cross (a dark pixel at its centre)."""
        return distance(Screen().page_pixel(77, 77 + 20 * row), (255, 255, 255)) > 150

    def wait_box(self, row, checked, timeout=10):
        """Waits until the row's box shows the state `checked`."""
        deadline = time.monotonic() + timeout
        while self.box_checked(row) != checked:
            if time.monotonic() > deadline:
                raise AssertionError("row %d is not %s" % (row, "checked" if checked else
                                                            "unchecked"))
            time.sleep(0.1)

    def key(self, name):
        x_tool("key", name)

    def wait_exit(self, timeout=60):
        """Waits for the program to end; gives its exit code (as a signed 32-bit
        number when started through the launcher)."""
        try:
            out, _ = self.process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.stop()
            raise AssertionError("the program did not end after %s" % self.pages_seen)
        if out is not None:
            found = re.search(rb"exit code: (-?\d+)", out)
            return int(found.group(1)) if found else None
        return self.process.returncode

    def stop(self):
        """Ends the program if it still runs (after a failed check)."""
        if self.process is None or self.process.poll() is not None:
            return
        if self.launched:
            # The program is the launcher's child, which printed its id.
            os.set_blocking(self.process.stdout.fileno(), False)
            found = re.search(rb"process id: (\d+)", self.process.stdout.read() or b"")
            if found:
                machine.run_wine(["taskkill", "/f", "/pid", found.group(1).decode()])
        self.process.kill()
        self.process.wait(timeout=30)


def fresh_shots(name):
    """An empty folder for the screenshots of one test."""
    folder = os.path.join(machine.BUILD_DIR, "e2e-shots", name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder
