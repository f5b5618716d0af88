"""A knob of the toolkit gallery turned with the real X mouse: a drag on the
round knob changes the value shown under it and the gallery's notification
line."""

import os
import subprocess
import time
import unittest

import machine
import setup_driver

GALLERY_EXE = os.path.join(machine.BUILD_DIR, "windows", "gallery", "gallery.exe")

# The knobs panel (gallery/knobs_section.cpp): a frame of this colour, 300 x 232.
PANEL_FRAME = bytes((22, 23, 26))
PANEL_WIDTH, PANEL_HEIGHT = 300, 232
ROUND_KNOB_CENTRE = (37, 42)
ROUND_VALUE_LABEL = (0, 93, 75, 111)  # left, top, right, bottom in the panel
# The panel stands at (520, 30) of the gallery's client area, the line at (10, 712).
LINE = (10 - 520, 712 - 30, 1000 - 520, 732 - 30)


def find_panel(screen):
    """The screen position of the knobs panel's top-left corner, or None."""
    run = PANEL_FRAME * PANEL_WIDTH
    start = 0
    while True:
        index = screen.pixels.find(run, start)
        if index < 0:
            return None
        if index % 3 == 0:
            x, y = (index // 3) % screen.width, (index // 3) // screen.width
            if y + PANEL_HEIGHT <= screen.height and all(
                    screen.pixel(x, y + dy) == tuple(PANEL_FRAME) for dy in range(PANEL_HEIGHT)):
                return x, y
        start = index + 1


def crop(screen, origin, box):
    left, top, right, bottom = box
    return [screen.pixel(origin[0] + x, origin[1] + y)
            for y in range(top, bottom) for x in range(left, right)
            if 0 <= origin[0] + x < screen.width and 0 <= origin[1] + y < screen.height]


class GalleryKnob(unittest.TestCase):

    def setUp(self):
        self.shots = setup_driver.fresh_shots("gallery_knob")
        # The pointer goes back where it was: later tests put windows there.
        where = subprocess.run(["xdotool", "getmouselocation", "--shell"], check=True,
                               stdout=subprocess.PIPE, timeout=30).stdout.decode()
        self.pointer = dict(line.split("=", 1) for line in where.split())
        self.process = subprocess.Popen(["wine", GALLERY_EXE, "120"], env=machine.wine_env(),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def tearDown(self):
        subprocess.run(["xdotool", "mousemove", self.pointer["X"], self.pointer["Y"]],
                       timeout=30, check=False)
        if self.process.poll() is None:
            # Escape on the focused knob reaches the gallery, which closes.
            subprocess.run(["xdotool", "key", "Escape"], timeout=30, check=False)
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(timeout=30)

    def wait_panel(self, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            screen = setup_driver.Screen()
            origin = find_panel(screen)
            if origin is not None:
                time.sleep(0.5)  # let every knob paint
                return setup_driver.Screen(), origin
            time.sleep(0.2)
        setup_driver.Screen().save(os.path.join(self.shots, "no-panel.png"))
        raise AssertionError("the gallery's knobs did not appear")

    def test_a_drag_turns_the_knob(self):
        before, origin = self.wait_panel()
        before.save(os.path.join(self.shots, "before.png"))
        x, y = origin[0] + ROUND_KNOB_CENTRE[0], origin[1] + ROUND_KNOB_CENTRE[1]
        label_before = crop(before, origin, ROUND_VALUE_LABEL)
        line_before = crop(before, origin, LINE)
        for _ in range(3):  # a first click on a fresh prefix can be lost
            setup_driver.x_tool("mousemove", str(x), str(y), "mousedown", "1")
            for step in range(1, 9):
                setup_driver.x_tool("mousemove", str(x), str(y + 4 * step))
                time.sleep(0.02)
            setup_driver.x_tool("mouseup", "1")
            deadline = time.monotonic() + 5
            while time.monotonic() < deadline:
                after = setup_driver.Screen()
                if (crop(after, origin, ROUND_VALUE_LABEL) != label_before
                        and crop(after, origin, LINE) != line_before):
                    after.save(os.path.join(self.shots, "after.png"))
                    # The pointer moved with the value: the face changed too.
                    face = (ROUND_KNOB_CENTRE[0] - 20, ROUND_KNOB_CENTRE[1] - 20,
                            ROUND_KNOB_CENTRE[0] + 20, ROUND_KNOB_CENTRE[1] + 20)
                    self.assertNotEqual(crop(before, origin, face), crop(after, origin, face))
                    return
                time.sleep(0.1)
        setup_driver.Screen().save(os.path.join(self.shots, "unchanged.png"))
        self.fail("the drag changed neither the value label nor the notification line")


if __name__ == "__main__":
    unittest.main(verbosity=2)
