"""What every end-to-end test shares: a clean machine before and after, a
working folder with setup.exe beside a payload, the screenshot folder, and the
expected result of an install computed from the payload's listing."""

import calendar
import os
import shutil
import subprocess
import time
import unittest

import machine
import setup_driver


def ticks_to_ns(text):
    """Nanoseconds since 1970 of a listing's time ("2004-04-02T16:45:10.5Z")."""
    whole, _, fraction = text.rstrip("Z").partition(".")
    seconds = calendar.timegm(time.strptime(whole, "%Y-%m-%dT%H:%M:%S"))
    return seconds * 10 ** 9 + int((fraction or "0").ljust(9, "0")[:9])


def header_texts(listing):
    texts = listing["texts"]
    return [texts[name] for name in ("title", "text2", "subtitle", "default_folder",
                                     "program_group", "uninstall_name")]


def join(*parts):
    return "\\".join(part for part in parts if part)


def expected_records(listing, folders):
    """The uninstall records an install of this payload makes, in order: each
    file written (with its copies for the hosts of the test machine) or folder
    recorded, then the uninstaller and the uninstall data file."""
    records = []
    for entry in listing["entries"]:
        flags, name, sub = entry["flag_word"], entry["name"], entry["sub_folder"]
        if flags & machine.FLAG_NOT_SELECTED:
            continue
        if flags & machine.FLAG_FOLDER_RECORD:
            base = folders.install if name == "APPDIR" else folders.app_data
            records.append((machine.FLAG_FOLDER_RECORD, join(base, sub)))
            continue
        if entry["install_code"] < 0:
            continue
        records.append((flags, join(folders.install, sub, name)))
        if flags & machine.FLAG_VST:
            for host in ("wavelab", "vst", "cubase"):
                records.append((flags, join(machine.HOST_FOLDERS[host], name)))
        if flags & machine.FLAG_VS3:
            records.append((flags, join(machine.HOST_FOLDERS["vs3"], sub, name)))
        if flags & machine.FLAG_WINAMP:
            records.append((flags, join(machine.HOST_FOLDERS["winamp"], name)))
    records.append((0, join(folders.install, "uninst.exe")))
    records.append((0, join(folders.install, machine.DATA_FILE_NAME)))
    return records


class EndToEndCase(unittest.TestCase):
    """Each test starts and ends on a machine without any trace of the pack,
    with the fake hosts registered."""

    def setUp(self):
        self.folders = machine.Folders()
        machine.clean_machine(self.folders)
        machine.install_hosts()
        self.runs = []
        name = self._testMethodName[len("test_"):]
        self.shots = setup_driver.fresh_shots(name)
        self.work_root = os.path.join(machine.BUILD_DIR, "e2e-work", name)
        shutil.rmtree(self.work_root, ignore_errors=True)
        os.makedirs(self.work_root)

    def tearDown(self):
        for run in self.runs:
            run.stop()
        machine.clean_machine(self.folders)

    def setup_folder(self, payload=None, name="setup", program=machine.SETUP_EXE):
        """A folder holding setup.exe (by default the test build's, with its
        symbols) and, when given, the payload beside it."""
        folder = os.path.join(self.work_root, name)
        os.makedirs(folder, exist_ok=True)
        shutil.copy(program, os.path.join(folder, "setup.exe"))
        if payload is not None:
            shutil.copy(payload, os.path.join(folder, machine.DATA_FILE_NAME))
        return folder

    def new_run(self, name, mode="install"):
        run = setup_driver.SetupRun(os.path.join(self.shots, name), mode=mode)
        self.runs.append(run)
        return run

    def start_setup(self, folder, name="setup"):
        return self.new_run(name).start("setup.exe", folder)

    def extracted(self, payload):
        """The payload's files as the pack tool extracts them (folder)."""
        folder = os.path.join(self.work_root, "extracted")
        shutil.rmtree(folder, ignore_errors=True)
        subprocess.run([machine.PACK_TOOL, "extract", payload, folder], check=True,
                       stdout=subprocess.DEVNULL, timeout=120)
        return folder

    def walk_to_install(self, run, licence=True):
        """Welcome, components, licence (when there is one), folder, Next."""
        run.wait_page("welcome")
        run.click("Next")
        run.wait_page("components")
        run.click("Next")
        if licence:
            run.wait_page("licence")
            run.click("Agree")
        run.wait_page("folder")
        run.click("Next")

    def install(self, payload, name="setup"):
        """A complete install of a payload, clicked through."""
        run = self.start_setup(self.setup_folder(payload), name)
        self.walk_to_install(run)
        run.wait_page("complete")
        run.click("END")
        self.assertEqual(0, run.wait_exit())

    def assert_nothing_installed(self):
        """No uninstaller, uninstall data or registry entry of the pack."""
        self.assertFalse(machine.exists(join(self.folders.install, "uninst.exe")))
        self.assertFalse(machine.exists(join(self.folders.install, machine.DATA_FILE_NAME)))
        self.assertIsNone(machine.reg_query(machine.UNINSTALL_KEY))
        self.assertIsNone(machine.reg_query(machine.APP_PATHS_KEY))
