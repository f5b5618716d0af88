"""The ways through the setup program other than a plain install: leaving and
resuming, going back, a pack without a licence, a group left out, a plug-in
that fails to register, payloads the program must refuse, and a second copy."""

import copy
import os
import unittest

import machine
from e2e_case import EndToEndCase, expected_records, join


def small_pack(folder, components, licence=None):
    """A pack of small text files named after their entries."""
    files = {}
    for _, entries in components:
        for text in entries:
            for line in text.split("\n"):
                if line.startswith('source = "'):
                    source = line[len('source = "'):-1]
                    files.setdefault(source, ("contents of %s\n" % source).encode())
    return machine.make_pack(folder, components, licence=licence, files=files)


class Flows(EndToEndCase):
    def test_exit_and_resume_from_every_wizard_page_and_back_from_the_licence(self):
        payload = os.path.join(machine.SAMPLE_PACK_DIR, machine.DATA_FILE_NAME)
        run = self.start_setup(self.setup_folder(payload))
        # (page, how the user leaves it, how the exit page is answered)
        for page, leave, resume in [("welcome", "Escape", "click"),
                                    ("components", "click", "Return"),
                                    ("licence", "click", "click"),
                                    ("folder", "Escape", "Return")]:
            run.wait_page(page)
            run.key("Escape") if leave == "Escape" else run.click("EXIT")
            run.wait_page("exit")
            run.key("Return") if resume == "Return" else run.click("Resume")
            run.wait_page(page)
            if page == "licence":
                run.click("Back")  # back to the welcome page, not the components
                run.wait_page("welcome")
                run.key("Return")
                run.wait_page("components")
                run.click("Next")
                run.wait_page("licence")
            if page != "folder":
                run.key("Return")  # Enter agrees even with the focus in the text box
        run.click("EXIT")
        run.wait_page("exit")
        run.click("EXIT")
        self.assertEqual(0, run.wait_exit())
        self.assertEqual(
            ["welcome", "exit", "welcome", "components", "exit", "components", "licence",
             "exit", "licence", "welcome", "components", "licence", "folder", "exit", "folder",
             "exit"], run.pages_seen)
        self.assertFalse(machine.exists(self.folders.install))
        self.assert_nothing_installed()

    def test_a_pack_without_licence_and_a_group_left_out(self):
        payload = small_pack(os.path.join(self.work_root, "pack"), [
            ("Core", [machine.entry("readme.txt", "readme.txt")]),
            ("Presets", [machine.entry("hall.preset", "hall.preset", sub_folder="Presets"),
                         machine.entry("APPDIR", sub_folder="Presets", flags=["folder_record"])]),
            ("Documentation", [machine.entry("manual.txt", "manual.txt", sub_folder="Docs")]),
        ])
        run = self.start_setup(self.setup_folder(payload))
        run.wait_page("welcome")
        run.click("Next")
        run.wait_page("components")
        run.click("Next")
        run.wait_page("folder")  # no licence page
        self.assertEqual([True, True, True], [run.box_checked(row) for row in range(3)])
        run.click_box(1)
        run.wait_box(1, False)
        run.click("Back")
        run.wait_page("folder")  # the licence command forwards at once
        self.assertEqual([True, False, True], [run.box_checked(row) for row in range(3)])
        run.click("Next")
        run.wait_page("complete")
        run.click("END")
        self.assertEqual(0, run.wait_exit())
        self.assertEqual(["welcome", "components", "folder", "folder", "complete"],
                         run.pages_seen)

        install = self.folders.install
        self.assertTrue(machine.exists(join(install, "readme.txt")))
        self.assertTrue(machine.exists(join(install, "Docs", "manual.txt")))
        self.assertFalse(machine.exists(join(install, "Presets")))
        listing = machine.listing(payload)
        left_out = copy.deepcopy(listing)
        for entry in left_out["entries"]:
            if entry["component_number"] == 1:
                entry["flag_word"] |= machine.FLAG_NOT_SELECTED
        data = machine.read_bytes(join(install, machine.DATA_FILE_NAME))
        self.assertEqual(expected_records(left_out, self.folders),
                         machine.parse_uninstall_data(data)[1])

    def test_a_plug_in_that_fails_to_register_stops_the_install(self):
        folder = os.path.join(self.work_root, "pack")
        payload = machine.make_pack(folder, [("Core", [
            machine.entry("BrisaClass.dll", "class.dll", flags=["com_server"]),
            machine.entry("Refusing.dll", "refusing.dll", flags=["com_server"]),
            machine.entry("readme.txt", "readme.txt"),
        ])], files={"class.dll": "fixture:orl_class_server",
                    "refusing.dll": "fixture:orl_refusing_server", "readme.txt": b"Read me.\n"})
        run = self.start_setup(self.setup_folder(payload))
        run.wait_page("welcome")
        run.click("Next")
        run.wait_page("components")
        run.click("Next")
        run.wait_page("folder")
        run.click("Next")
        run.wait_page("error")  # the OLE message, over the half-drawn bar
        run.click("Ok")
        run.wait_page("fatal")
        run.click("END")
        self.assertEqual(0, run.wait_exit())

        install = self.folders.install
        self.assertTrue(machine.exists(join(install, "BrisaClass.dll")))
        self.assertTrue(machine.exists(join(install, "Refusing.dll")))
        self.assertFalse(machine.exists(join(install, "readme.txt")))
        self.assert_nothing_installed()

    def test_payloads_refused_before_any_page(self):
        sample = os.path.join(machine.SAMPLE_PACK_DIR, machine.DATA_FILE_NAME)
        with open(sample, "rb") as stream:
            good = stream.read()
        groups = small_pack(os.path.join(self.work_root, "groups"), [
            ("Core", [machine.entry("readme.txt", "readme.txt")]),
            ("Extra", [machine.entry("extra.txt", "extra.txt")]),
        ])
        # The folder page has rows for groups 0 to 9 only.
        machine.patch_entry(groups, 1, machine.ENTRY_COMPONENT_OFFSET, (10).to_bytes(4, "little"))
        with open(groups, "rb") as stream:
            group_10 = stream.read()
        cases = {
            "missing": None,
            "signature": b"X" + good[1:],
            "short-table": good[:machine.HEADER_SIZE + 500],
            "group-10": group_10,
        }
        for name, data in cases.items():
            with self.subTest(name):
                folder = self.setup_folder(name=name)
                if data is not None:
                    with open(os.path.join(folder, machine.DATA_FILE_NAME), "wb") as stream:
                        stream.write(data)
                run = self.start_setup(folder, name)
                run.wait_page("fatal")
                run.key("Return")
                self.assertEqual(0, run.wait_exit())
                self.assertEqual(["fatal"], run.pages_seen)
                self.assertFalse(machine.exists(self.folders.install))

    def test_entries_that_would_leave_the_installation_folder(self):
        program_files = self.folders.program_files
        cases = [  # field, text, where it would have gone
            (machine.ENTRY_SUB_FOLDER_OFFSET, r"..\Escaped", program_files + r"\Orlanda\Escaped"),
            (machine.ENTRY_SUB_FOLDER_OFFSET, r"C:\Escaped", r"C:\Escaped"),
            (machine.ENTRY_NAME_OFFSET, r"..\..\evil.txt", program_files + r"\evil.txt"),
            (machine.ENTRY_NAME_OFFSET, r"C:\evil.txt", r"C:\evil.txt"),
        ]
        for number, (offset, text, outside) in enumerate(cases):
            with self.subTest(text):
                machine.clean_machine(self.folders)
                payload = small_pack(os.path.join(self.work_root, "pack"), [("Core", [
                    machine.entry("readme.txt", "readme.txt"),
                    machine.entry("escape.txt", "escape.txt", sub_folder="Placeholder"),
                ])])
                machine.patch_entry_text(payload, 1, offset, text)
                run = self.start_setup(self.setup_folder(payload), "escape-%d" % number)
                self.walk_to_install(run, licence=False)
                run.wait_page("fatal")
                run.key("Return")
                self.assertEqual(0, run.wait_exit())
                self.assertFalse(machine.exists(outside), outside)
                self.assertTrue(machine.exists(join(self.folders.install, "readme.txt")))
                self.assertEqual(["readme.txt"], machine.list_tree(self.folders.install))
                self.assert_nothing_installed()

    def test_a_second_copy_exits_at_once_with_minus_one(self):
        payload = os.path.join(machine.SAMPLE_PACK_DIR, machine.DATA_FILE_NAME)
        folder = self.setup_folder(payload)
        first = self.start_setup(folder)
        first.wait_page("welcome")
        second = self.new_run("second").launch(machine.windows_path(folder), "--program",
                                               machine.windows_path(os.path.join(folder,
                                                                                 "setup.exe")))
        self.assertEqual(-1, second.wait_exit(timeout=30))
        self.assertEqual([], second.pages_seen)
        first.key("Escape")  # the first copy goes on
        first.wait_page("exit")
        first.click("EXIT")
        self.assertEqual(0, first.wait_exit())


if __name__ == "__main__":
    unittest.main(verbosity=2)
