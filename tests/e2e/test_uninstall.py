"""The uninstaller as a user meets it: started the way the system's program
list starts it, after a full install of the sample pack; and a crafted
uninstall data file that names places the install never wrote to."""

import unittest

import machine
from e2e_case import EndToEndCase, join


class Uninstall(EndToEndCase):
    def launch_uninstaller(self, name, working_folder=r"C:\windows"):
        """Starts the Uninstall entry's command from another working folder."""
        return self.new_run(name, mode="uninstall").launch(
            working_folder, "--uninstall-entry", machine.UNINSTALL_NAME)

    def test_the_uninstaller_removes_everything_the_install_made(self):
        self.install(machine.SAMPLE_PACK_DIR + "/" + machine.DATA_FILE_NAME)
        folders = self.folders
        # A plug-in keeps its user presets in its per-user folder.
        machine.write_file(join(folders.user_data, "Presets", "user.preset"), b"user preset")

        cancel = self.launch_uninstaller("cancel")
        cancel.wait_page("confirm")
        cancel.click("Cancel")
        self.assertEqual(0, cancel.wait_exit())
        self.assertIsNotNone(machine.reg_query(machine.UNINSTALL_KEY))
        self.assertTrue(machine.exists(join(folders.install, "Plug-Ins", "BrisaClass.dll")))

        run = self.launch_uninstaller("uninstall")
        run.wait_page("confirm")
        run.click("Ok")
        run.wait_page("finished")
        run.click("END")
        self.assertEqual(0, run.wait_exit())

        with self.subTest("files, folders and shortcuts"):
            # Every folder that emptied went, Docs above Manual too; the
            # running uninstaller, and then its folder, go at the next restart.
            self.assertEqual(["uninst.exe"], machine.list_tree(folders.install))
            pending = machine.reg_value(machine.SESSION_MANAGER_KEY, "PendingFileRenameOperations")
            self.assertIn("\\??\\" + join(folders.install, "uninst.exe"), pending or "")
            for host, folder in machine.HOST_FOLDERS.items():
                self.assertEqual([], machine.list_tree(folder), host)
            self.assertFalse(machine.exists(folders.user_data))
            for programs in (folders.user_programs, folders.common_programs):
                self.assertFalse(machine.exists(join(programs, "Orlanda")), programs)
        with self.subTest("registry entries"):
            self.assertIsNone(machine.reg_query(machine.UNINSTALL_KEY))
            self.assertIsNone(machine.reg_query(machine.APP_PATHS_KEY))
            for number in (1, 2, 3, 6):
                self.assertIsNone(machine.reg_query(r"HKCR\CLSID\%s" % machine.fixture_clsid(number)))
            self.assertIsNone(machine.reg_query(r"HKCR\Filter\%s" % machine.AUDIO_FILTER_CLSID))
            self.assertIsNone(machine.reg_value(machine.VS3_EFFECTS_KEY, machine.VS3_EFFECT_CLSID))
            self.assertIsNone(machine.reg_query(r"%s\%s" % (machine.PARKED_KEY,
                                                            machine.PARKED_CLSID)))
            shared = machine.reg_query("HKLM\\" + machine.SHARED_DLLS_KEY)
            self.assertEqual({}, shared.values)
        with self.subTest("each plug-in removed its own way"):
            # Only the plain class server is unregistered through its entry
            # point; the others are dropped from the registry.
            for fixture, calls in [("orl_class_server", 1), ("orl_audio_filter", 0),
                                   ("orl_vs3_effect", 0), ("orl_parked_plugin", 0),
                                   ("orl_dropped_class", 0)]:
                self.assertEqual(calls, machine.fixture_calls(fixture, "unregister"), fixture)

        # Started again, the copy finds no uninstall data.
        again = self.new_run("again", mode="uninstall").launch(
            folders.install, "--program", join(folders.install, "uninst.exe"))
        again.wait_page("fatal")
        again.click("END")
        self.assertEqual(0, again.wait_exit())

    def test_a_crafted_uninstall_data_file_deletes_nothing_outside(self):
        folders = self.folders
        install = folders.install
        victims = [r"C:\OrlandaVictim\keep.txt", r"C:\OrlandaVictim\Folder\inner.txt",
                   join(folders.program_files, "Orlanda", "Victim.txt"),
                   join(folders.program_files, "Orlanda", "BrisaOther", "keep.txt"),
                   join(install, "keep.txt")]
        for victim in victims:
            machine.write_file(victim, b"keep me")
        records = [
            (0, r"C:\OrlandaVictim\keep.txt"),
            (machine.FLAG_FOLDER_RECORD, r"C:\OrlandaVictim\Folder"),
            (0, join(install, "..", "Victim.txt")),
            (0, join(folders.program_files, "Orlanda", "BrisaOther", "keep.txt")),
            (machine.FLAG_FOLDER_RECORD, install),
            (machine.FLAG_FOLDER_RECORD, folders.app_data),
            (0, join(install, "inside.txt")),
            (0, join(install, machine.DATA_FILE_NAME)),
        ]
        machine.write_file(join(install, "inside.txt"), b"installed")
        with open(machine.SETUP_EXE, "rb") as stream:
            machine.write_file(join(install, "uninst.exe"), stream.read())
        texts = [machine.PRODUCT_TITLE, "", "", r"Orlanda\Brisa", machine.PROGRAM_GROUP,
                 machine.UNINSTALL_NAME]
        machine.write_file(join(install, machine.DATA_FILE_NAME),
                           machine.uninstall_data(texts, records))

        # As from the uninstaller's shortcut: in the installation folder.
        run = self.new_run("uninstall", mode="uninstall").launch(
            install, "--program", join(install, "uninst.exe"))
        run.wait_page("confirm")
        run.key("Return")
        run.wait_page("finished")
        run.key("Return")
        self.assertEqual(0, run.wait_exit())

        self.assertFalse(machine.exists(join(install, "inside.txt")))
        for victim in victims:
            self.assertTrue(machine.exists(victim), victim)
        self.assertTrue(machine.exists(join(folders.app_data, "Microsoft")))


if __name__ == "__main__":
    unittest.main(verbosity=2)
