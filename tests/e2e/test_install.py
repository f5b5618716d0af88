"""A full install of the sample pack as a user makes it, on a machine with VST,
VS3 and Winamp hosts: every page in order, then everything the install left on
the machine, checked from outside the program."""

import os
import time
import unittest

import machine
from e2e_case import EndToEndCase, expected_records, header_texts, join, ticks_to_ns

PLUGINS = {  # installed name: (fixture, its class)
    "BrisaClass.dll": ("orl_class_server", machine.CLASS_SERVER_CLSID),
    "BrisaFilter.dll": ("orl_audio_filter", machine.AUDIO_FILTER_CLSID),
    "BrisaEffect.dll": ("orl_vs3_effect", machine.VS3_EFFECT_CLSID),
    "BrisaParked.dll": ("orl_parked_plugin", machine.PARKED_CLSID),
    "BrisaLegacy.dll": ("orl_dropped_class", machine.DROPPED_CLASS_CLSID),
}


class SamplePackChecks:
    """What a complete install of the sample pack leaves on the machine, checked
    from outside; for a test case that made one by any means."""

    def check_sample_pack_installed(self, payload, listing, program=machine.SETUP_EXE):
        """`program` is the setup.exe that was started: it is left as uninst.exe."""
        folders = self.folders
        records = expected_records(listing, folders)
        with self.subTest("files with their stored time stamps"):
            self.check_files(listing, self.extracted(payload))
        with self.subTest("nothing else in the installation folder"):
            written = {path[len(folders.install) + 1:] for flags, path in records
                       if path.startswith(folders.install + "\\") and
                       not flags & machine.FLAG_FOLDER_RECORD}
            folders_of_files = {part[:i + 1] for part in written
                                for i, c in enumerate(part) if c == "\\"}
            self.assertEqual(sorted(written | folders_of_files),
                             machine.list_tree(folders.install))
        with self.subTest("COM registrations of the plug-ins"):
            self.check_registrations()
        with self.subTest("host copies"):
            self.check_host_copies(listing, self.extracted(payload))
        with self.subTest("shortcuts"):
            self.check_shortcuts()
        with self.subTest("Uninstall and App Paths entries"):
            self.assertEqual('"%s\\uninst.exe" %s' % (folders.install, folders.install),
                             machine.reg_value(machine.UNINSTALL_KEY, "UninstallString"))
            self.assertEqual(machine.UNINSTALL_NAME,
                             machine.reg_value(machine.UNINSTALL_KEY, "DisplayName"))
            self.assertEqual(folders.install,
                             machine.reg_value(machine.APP_PATHS_KEY, "Path"))
            self.assertIsNotNone(machine.reg_query(r"HKCU\Morek_Audio"))
        with self.subTest("the uninstaller and its data file, byte for byte"):
            with open(program, "rb") as stream:
                self.assertEqual(stream.read(),
                                 machine.read_bytes(join(folders.install, "uninst.exe")))
            data = machine.read_bytes(join(folders.install, machine.DATA_FILE_NAME))
            self.assertEqual(808 + len(records) * 2052, len(data))
            texts, found = machine.parse_uninstall_data(data)
            self.assertEqual(records, found)
            self.assertEqual(join(folders.install, machine.DATA_FILE_NAME), found[-1][1])
            self.assertEqual(machine.uninstall_data(header_texts(listing), records), data)

    def check_files(self, listing, extracted):
        # Times first: reading a file may move its access time.
        stamps, contents = {}, {}
        for entry in listing["entries"]:
            flags = entry["flag_word"]
            if flags & machine.FLAG_FOLDER_RECORD or entry["install_code"] < 0:
                continue
            path = machine.unix_path(join(self.folders.install, entry["sub_folder"],
                                          entry["name"]))
            status = os.stat(path)
            stamps[entry["name"]] = (status.st_mtime_ns, status.st_atime_ns)
            expected = (ticks_to_ns(entry["modified"]), ticks_to_ns(entry["accessed"]))
            # Registering a plug-in loads it, and a shortcut's target is read
            # by the shell: their access times move.
            if flags & (machine.FLAG_COM_SERVER | machine.FLAG_SHORTCUTS):
                stamps[entry["name"]] = stamps[entry["name"]][0]
                expected = expected[0]
            self.assertEqual(expected, stamps[entry["name"]], entry["name"])
            with open(path, "rb") as stream:
                contents[entry["name"]] = stream.read()
            with open(os.path.join(extracted, *entry["sub_folder"].split("\\"),
                                   entry["name"]), "rb") as stream:
                self.assertEqual(stream.read(), contents[entry["name"]], entry["name"])
        self.assertIn("manual.txt", stamps)
        self.assertFalse(machine.exists(join(self.folders.install, "license.txt")))

    def check_registrations(self):
        plugins = join(self.folders.install, "Plug-Ins")
        for name, (fixture, clsid) in PLUGINS.items():
            self.assertEqual(1, machine.fixture_calls(fixture, "register"), fixture)
            server = r"HKCR\CLSID\%s\InprocServer32" % clsid
            if fixture == "orl_parked_plugin":
                server = r"%s\%s\CLSID\%s\InprocServer32" % (machine.PARKED_KEY, clsid, clsid)
            self.assertEqual(join(plugins, name), machine.reg_value(server, ""), name)
        self.assertIsNotNone(machine.reg_query(r"HKCR\Filter\%s" % machine.AUDIO_FILTER_CLSID))
        self.assertEqual("", machine.reg_value(machine.VS3_EFFECTS_KEY, machine.VS3_EFFECT_CLSID))

    def check_host_copies(self, listing, extracted):
        copies = {"BrisaVST.dll": ("wavelab", "vst", "cubase"), "BrisaVS3.dll": ("vs3",),
                  "dsp_brisa.dll": ("winamp",)}
        for name, hosts in copies.items():
            entry = next(e for e in listing["entries"] if e["name"] == name)
            with open(os.path.join(extracted, *entry["sub_folder"].split("\\"), name),
                      "rb") as stream:
                data = stream.read()
            for host in hosts:
                path = join(machine.HOST_FOLDERS[host], name)
                self.assertEqual(data, machine.read_bytes(path), path)
        shared = machine.reg_query("HKLM\\" + machine.SHARED_DLLS_KEY)
        self.assertIn(join(machine.HOST_FOLDERS["vst"], "BrisaVST.dll"), shared.values)

    def check_shortcuts(self):
        install = self.folders.install
        readme = {"target": join(install, "readme.txt"), "working": install,
                  "description": "readme.txt"}
        for group in (self.folders.user_group, self.folders.common_group):
            self.assertEqual(readme, machine.lnkinfo(join(group, "readme.txt.LNK")))
        self.assertEqual({"target": join(install, "uninst.exe"), "working": install,
                          "description": "uninstall Brisa"},
                         machine.lnkinfo(join(self.folders.user_group, "uninstall Brisa.LNK")))
        self.assertEqual(["readme.txt.LNK", "uninstall Brisa.LNK"],
                         machine.list_tree(self.folders.user_group))
        self.assertEqual(["readme.txt.LNK"], machine.list_tree(self.folders.common_group))


class FullInstall(SamplePackChecks, EndToEndCase):
    def test_the_sample_pack_installs_with_every_page_in_order(self):
        payload = os.path.join(machine.SAMPLE_PACK_DIR, machine.DATA_FILE_NAME)
        listing = machine.listing(payload)
        # The program as it ships, stripped, beside the pack.
        run = self.start_setup(self.setup_folder(payload, program=machine.SHIPPED_SETUP_EXE))
        shown = run.wait_main_window()
        run.wait_page("welcome")
        # The introduction: one second between the window and the first page.
        self.assertGreaterEqual(time.monotonic() - shown, 0.9)
        run.click("Next")
        run.wait_page("components")
        run.click("Next")
        run.wait_page("licence")
        run.click("Agree")
        run.wait_page("folder")
        self.assertEqual([True] * 4, [run.box_checked(row) for row in range(4)])
        run.click("Next")
        run.wait_page("complete")
        run.click("END")
        self.assertEqual(0, run.wait_exit())
        self.assertEqual(["welcome", "components", "licence", "folder", "complete"],
                         run.pages_seen)
        self.check_sample_pack_installed(payload, listing, machine.SHIPPED_SETUP_EXE)


if __name__ == "__main__":
    unittest.main(verbosity=2)
