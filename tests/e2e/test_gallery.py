"""The toolkit gallery under real X input: a click on its switch changes the
notification line, and a selector's context menu, opened with the right
button, switches the selector to "Set By Position" so that a click on a cell
selects that cell. Screenshots go to build/e2e-shots/gallery."""

import os
import subprocess
import time
import unittest

import machine
import setup_driver

GALLERY_EXE = os.path.join(machine.BUILD_DIR, "windows", "gallery", "gallery.exe")
CLIENT_WIDTH, CLIENT_HEIGHT = 1020, 740
# Client places, from gallery/buttons_section.cpp and gallery.cpp.
LINE = (20, 714, 700, 16)  # left, top, width, height of the notification text
SWITCH = (157, 56)
SELECTOR_CELLS = [(35 + 30 * i, 145) for i in range(4)]  # "A" to "D", across
MENU_TILES = ((230, 230, 230), (15, 95, 226))  # a tile, a checked tile


class GalleryRun:
    def __init__(self):
        self.process = subprocess.Popen(["wine", GALLERY_EXE, "120"], env=machine.wine_env(),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window, (x, y, width, height) = self._wait_window()
        # No window manager: the X window is the whole frame; the client area
        # sits in it with equal side borders and the caption on top.
        border = (width - CLIENT_WIDTH) // 2
        self.origin = (x + border, y + height - CLIENT_HEIGHT - border)

    @staticmethod
    def _geometry(window):
        found = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30)
        if found.returncode != 0:
            return None
        values = dict(line.split("=") for line in found.stdout.decode().split())
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def _wait_window(self, timeout=60):
        """The gallery's shown window (a closing earlier one may still be listed)."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                    "Toolkit gallery"],
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30)
            for window in found.stdout.decode().split():
                geometry = self._geometry(window)
                if geometry and geometry[2] >= CLIENT_WIDTH and geometry[3] >= CLIENT_HEIGHT:
                    time.sleep(1.0)  # until it has painted
                    return window, geometry
            time.sleep(0.2)
        raise AssertionError("the gallery window did not appear")

    def screen_point(self, point):
        return self.origin[0] + point[0], self.origin[1] + point[1]

    def line(self, screen=None):
        screen = screen or setup_driver.Screen()
        left, top, width, height = LINE
        return bytes(b for y in range(top, top + height) for x in range(left, left + width)
                     for b in screen.pixel(*self.screen_point((x, y))))

    def click(self, point, button=1):
        x, y = self.screen_point(point)
        setup_driver.x_tool("mousemove", str(x), str(y), "click", str(button))

    def wait(self, condition, what, timeout=10):
        deadline = time.time() + timeout
        while time.time() < deadline:
            screen = setup_driver.Screen()
            if condition(screen):
                return screen
            time.sleep(0.1)
        raise AssertionError("waited in vain for " + what)

    def stop(self):
        """Escape on the focused control reaches the gallery, which closes."""
        if self.process.poll() is None:
            subprocess.run(["xdotool", "key", "Escape"], stderr=subprocess.DEVNULL, timeout=30)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(timeout=30)


class Gallery(unittest.TestCase):
    def setUp(self):
        self.shots = setup_driver.fresh_shots("gallery")
        self.run = GalleryRun()

    def tearDown(self):
        self.run.stop()

    def test_a_click_on_the_switch_changes_the_notification_line(self):
        run = self.run
        first = run.line()
        run.click(SWITCH)
        on = run.wait(lambda s: run.line(s) != first, "the line after the switch went on")
        run.click(SWITCH)
        off = run.wait(lambda s: run.line(s) != run.line(on), "the line after the switch went off")
        self.assertNotEqual(run.line(off), first)

    def choose_mode(self, item, shot_name=None):
        """Opens the selector's menu on cell A and clicks the item (1 to 3)."""
        run = self.run
        corner = SELECTOR_CELLS[0]
        run.click(corner, button=3)
        # The menu opens at the pointer; its first tile lies under the header.
        tile = (corner[0] + 45, corner[1] + 22 + 5)
        shot = run.wait(lambda s: s.pixel(*run.screen_point(tile)) in MENU_TILES, "the menu")
        if shot_name:
            shot.save(os.path.join(self.shots, shot_name))
        run.click((corner[0] + 60, corner[1] + 22 + 48 * (item - 1) + 24))
        run.wait(lambda s: s.pixel(*run.screen_point(tile)) not in MENU_TILES, "the menu to close")

    def test_the_selectors_menu_sets_its_mouse_mode(self):
        run = self.run
        self.choose_mode(2, "selector-menu.png")  # Set By Position
        before = run.line()
        run.click(SELECTOR_CELLS[2])
        picked = run.line(run.wait(lambda s: run.line(s) != before, "cell C picked"))
        run.click(SELECTOR_CELLS[2])
        time.sleep(0.5)
        self.assertEqual(picked, run.line(), "the same cell again changes nothing")

        self.choose_mode(1)  # Sequential moves
        run.click(SELECTOR_CELLS[2])
        shot = run.wait(lambda s: run.line(s) != picked, "the next state")
        shot.save(os.path.join(self.shots, "selector-sequential.png"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
