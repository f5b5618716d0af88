"""The sample pack installed by a screen reader alone: each page found as a
dialog by its name and its buttons pressed by their default action, from the
screen reader's own process, without one mouse click or key; then the machine
checked as after the clicked-through install."""

import os
import subprocess
import time
import unittest

import machine
from e2e_case import EndToEndCase
from test_install import SamplePackChecks

SCREEN_READER_EXE = os.path.join(machine.BUILD_DIR, "windows", "tests", "accessibility",
                                 "screen_reader.exe")
MAIN_WINDOW = "title:Software Installation"

# The pages of an install by their names, and the button that goes on.
WALK = [
    ("This Program will install " + machine.PRODUCT_TITLE, "Next"),
    ("You can install the following components :", "Next"),
    ("Please, read the following License Agreement.", "Agree"),
    ("This Setup progam will install the following components :", "Next"),
    ("SETUP COMPLETE", "END"),
]


def reader(*args):
    """Runs the screen reader to its end; gives (exit status, what it printed)."""
    return machine.run_wine([SCREEN_READER_EXE] + list(args), timeout=120)


class ScreenReaderInstall(SamplePackChecks, EndToEndCase):
    def press(self, page, button, timeout=60):
        """Presses the button of the page once the page is there (the reader
        waits ten seconds for a window; a slow start may need more)."""
        deadline = time.monotonic() + timeout
        while True:
            status, _ = reader("press", "dialog:" + page, button)
            if status == 0 or time.monotonic() > deadline:
                break
        self.assertEqual(0, status, "%s: %s" % (page, button))

    def test_the_sample_pack_installs_by_default_actions_alone(self):
        payload = os.path.join(machine.SAMPLE_PACK_DIR, machine.DATA_FILE_NAME)
        listing = machine.listing(payload)
        self.start_setup(self.setup_folder(payload))
        progress = None
        try:
            for page, button in WALK:
                if page == WALK[3][0]:
                    status, tree = reader("dump", "dialog:" + page)
                    self.assertEqual(0, status)
                    boxes = [line.strip() for line in tree.splitlines()
                             if line.strip().startswith("check button ")]
                    self.assertEqual(4, len(boxes), tree)
                    self.assertIn("[unavailable,checked]", boxes[0])
                    self.assertTrue(all("[checked]" in box for box in boxes[1:]), tree)
                    # The bar's changes, heard while the install runs.
                    progress = subprocess.Popen(
                        ["wine", SCREEN_READER_EXE, "listen", MAIN_WINDOW, "120000", "1", "value"],
                        env=machine.wine_env(), stdout=subprocess.PIPE,
                        stderr=subprocess.DEVNULL)
                    self.assertEqual(b"listening", progress.stdout.readline().strip())
                if page == WALK[4][0]:
                    status, tree = reader("dump", MAIN_WINDOW)
                    self.assertEqual(
                        'client "Software Installation"\n'
                        '  progress bar "Progress" = "100 %" [read-only]\n',
                        tree.replace("\r\n", "\n"))
                    heard, _ = progress.communicate(timeout=120)
                    self.assertIn(b'value 1 "Progress" = "', heard)
                self.press(page, button)
        finally:
            if progress is not None and progress.poll() is None:
                progress.kill()
        self.assertEqual(0, self.runs[0].wait_exit())
        self.check_sample_pack_installed(payload, listing)


if __name__ == "__main__":
    unittest.main(verbosity=2)
