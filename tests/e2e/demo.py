"""The main job's run of the setup program on a demo machine (a Wine prefix of
its own): installs the sample pack or uninstalls it, either clicked through by
the end-to-end driver (with a screenshot of every page) or left to the user on
their display, then prints what is on the machine.

    demo.py install|uninstall --auto|--manual SHOTS_FOLDER"""

import os
import shutil
import sys
import time

import machine
import setup_driver
from e2e_case import join

PLUGIN_CLASSES = [("BrisaClass.dll", machine.CLASS_SERVER_CLSID),
                  ("BrisaFilter.dll", machine.AUDIO_FILTER_CLSID),
                  ("BrisaEffect.dll", machine.VS3_EFFECT_CLSID),
                  ("BrisaLegacy.dll", machine.DROPPED_CLASS_CLSID)]


def install(auto, shots):
    folders = machine.Folders()
    # A demo machine as a user of the pack has it: hosts, no earlier install.
    machine.clean_machine(folders)
    machine.install_hosts()
    setup = os.path.join(machine.BUILD_DIR, "demo", "setup")
    shutil.rmtree(setup, ignore_errors=True)
    os.makedirs(setup)
    shutil.copy(machine.SHIPPED_SETUP_EXE, setup)
    shutil.copy(os.path.join(machine.SAMPLE_PACK_DIR, machine.DATA_FILE_NAME), setup)
    print("demo machine: hosts registered in %s; setup.exe started in %s"
          % (machine.HOSTS_FOLDER, setup))
    run = setup_driver.SetupRun(shots, mode="install").start("setup.exe", setup)
    follow(run, auto, [("welcome", "Next"), ("components", "Next"), ("licence", "Agree"),
                       ("folder", "Next"), ("complete", "END")], "setup.exe")
    report(folders)


def follow(run, auto, pages, program):
    """Clicks through the pages (automatic mode) or waits for the user, then
    says how the program ended."""
    try:
        if auto:
            for page, button in pages:
                run.wait_page(page)
                print("  page %-10s -> %s" % (page, button))
                run.click(button)
        code = run.wait_exit(timeout=120 if auto else 24 * 3600)
    finally:
        run.stop()
    print("%s ended with exit code %s\n" % (program, code))


def uninstall(auto, shots):
    folders = machine.Folders()
    if machine.reg_query(machine.UNINSTALL_KEY) is None:
        sys.exit("nothing to uninstall: run scripts/run.sh first")
    command = machine.reg_value(machine.UNINSTALL_KEY, "UninstallString")
    print("starting the Uninstall entry's command from C:\\windows:\n  %s" % command)
    run = setup_driver.SetupRun(shots, mode="uninstall").launch(
        r"C:\windows", "--uninstall-entry", machine.UNINSTALL_NAME)
    follow(run, auto, [("confirm", "Ok"), ("finished", "END")], "uninst.exe")
    report(folders)


def print_tree(title, folder):
    files = machine.list_tree(folder)
    print("%s %s%s" % (title, folder, "" if files else "  (nothing)"))
    for name in files:
        path = machine.unix_path(join(folder, name.rstrip("\\")))
        if name.endswith("\\"):
            print("    %s" % name)
        else:
            status = os.stat(path)
            stamp = time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(status.st_mtime))
            print("    %-34s %9d bytes  modified %s UTC" % (name, status.st_size, stamp))


def print_key(key, names=None):
    found = machine.reg_query(key)
    if found is None:
        print("  %s  (absent)" % key)
        return
    print("  %s" % key)
    for name, (kind, data) in sorted(found.values.items()):
        if names is None or name in names:
            print("      %-18s %-9s %s" % (name or "(default)", kind, data))


def report(folders):
    print("== Files")
    print_tree("installation folder", folders.install)
    for host, folder in machine.HOST_FOLDERS.items():
        print_tree("%s host folder" % host, folder)
    print_tree("per-user data", folders.user_data)
    print("\n== Shortcuts")
    for group in (folders.user_group, folders.common_group):
        links = [name for name in machine.list_tree(group) if name.upper().endswith(".LNK")]
        print("  %s%s" % (group, "" if links else "  (none)"))
        for name in links:
            link = machine.lnkinfo(join(group, name))
            print("    %s -> %s (in %s)" % (name, link["target"], link["working"]))
    print("\n== Registry (32-bit view)")
    print_key(machine.UNINSTALL_KEY)
    print_key(machine.APP_PATHS_KEY)
    for name, clsid in PLUGIN_CLASSES:
        print_key(r"HKCR\CLSID\%s\InprocServer32" % clsid, [""])
    print_key(r"HKCR\Filter\%s" % machine.AUDIO_FILTER_CLSID)
    print_key(machine.VS3_EFFECTS_KEY)
    print_key(r"%s\%s" % (machine.PARKED_KEY, machine.PARKED_CLSID))
    print_key("HKLM\\" + machine.SHARED_DLLS_KEY)
    data = join(folders.install, machine.DATA_FILE_NAME)
    if machine.exists(data):
        _, records = machine.parse_uninstall_data(machine.read_bytes(data))
        print("\n== Uninstall data %s: %d records" % (data, len(records)))


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("install", "uninstall") or \
            sys.argv[2] not in ("--auto", "--manual"):
        sys.exit(__doc__)
    action, auto, shots = sys.argv[1], sys.argv[2] == "--auto", sys.argv[3]
    shutil.rmtree(shots, ignore_errors=True)
    os.makedirs(shots)
    (install if action == "install" else uninstall)(auto, shots)
    if auto:
        print("\nscreenshots of every page: %s" % shots)


if __name__ == "__main__":
    main()
