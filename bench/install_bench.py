#!/usr/bin/env python3
"""Installs and uninstalls generated packs with the real setup program under
Wine, clicked through by the end-to-end tests' driver, and measures in the
same run, on the same files and the same Wine prefix:
  - the floor: install_floor.exe writing the same files from one sequential
    read of one blob, timed inside its own process;
  - the peer: an NSIS installer of the same files, stored without
    compression, run silently, and its uninstaller; each timed as its
    process minus that of an NSIS installer (or uninstaller) of nothing;
  - the peak memory (VmHWM) of setup.exe.
Figures are medians of several rounds with their range, and ratios taken
round by round: install / floor, install / peer, uninstall / install, and
the peak memory against the largest entry.

usage: install_bench.py BUILD_DIR [--rounds N] [--packs KEYS] [--no-series]
The packs are kept in BUILD_DIR/install-bench for later runs.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "e2e"))

import bench_packs  # noqa: E402
from bench_packs import PAYLOAD, PROGRAM_GROUP  # noqa: E402

MAIN_PACKS = {
    "mixed": lambda: bench_packs.mixed_pack(2000, 256),
    # The format's record count ends at 5000.
    "small": lambda: bench_packs.small_files_pack(5000),
    "large": lambda: bench_packs.one_entry_pack(1536),
}
# Growth with the number of files (4 KiB each) and with the size of one entry;
# the largest of each is a main pack.
FILE_SERIES = [1, 1250, 2500, 5000]  # one file: what an install costs besides its files
SIZE_SERIES = [96, 384, 1536]
RUN_LIMIT = 900  # seconds any one program may take


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, **kw)


class Wine:
    """A Wine prefix of the benchmark's own with a server and a virtual display."""

    def __init__(self, work):
        self.prefix = os.path.join(work, "prefix")
        self.display = None
        self.xvfb = None

    def start(self):
        # Xvfb chooses a free display itself and tells its number.
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                      "1024x768x24", "-nolisten", "tcp"], pass_fds=(write,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as number:
            text = number.readline().strip()
        if not text.isdigit():
            sys.exit("could not start Xvfb")
        self.display = ":" + text
        # The driver and the machine module take these from the environment.
        os.environ.update(WINEPREFIX=self.prefix, DISPLAY=self.display, WINEDEBUG="-all",
                          WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        os.makedirs(self.prefix, exist_ok=True)
        run(["wineserver", "-p"])
        if not os.path.exists(os.path.join(self.prefix, "system.reg")):
            run(["wineboot", "-i"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        run(["wine", "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed", "/d", "N",
             "/f"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def stop(self):
        subprocess.run(["wineserver", "-k"])
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()


# --- Measuring one program -----------------------------------------------------

def process_of(name):
    """The Linux process of a Windows program of this prefix, by its name."""
    out = subprocess.run(["pgrep", "-x", re.escape(name)], capture_output=True, text=True)
    wanted = ("WINEPREFIX=%s" % os.environ["WINEPREFIX"]).encode()
    for pid in (int(p) for p in out.stdout.split()):
        try:
            with open("/proc/%d/environ" % pid, "rb") as f:
                if wanted in f.read().split(b"\0"):
                    return pid
        except OSError:
            pass
    return None


def peak_memory_kib(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except (OSError, TypeError):
        return None
    return None


def wait_for(predicate, timeout, step=0.005):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if predicate():
            return True
        time.sleep(step)
    return False


WARM_UP_PIECE = 16 << 20


def settle(places, size):
    """Brings the machine to the same state before every timed run: what
    earlier runs left dirty is written out, then `size` bytes are written to a
    scratch file and deleted at once. A virtual machine hands memory freed a
    few seconds earlier back to its host, and writing into it again is several
    times slower; without this, the run that follows a pause (ours, after the
    pages before the click) would meet that cost and the others not."""
    os.sync()
    scratch = os.path.join(places.drive_c, "bench-warm-up.bin")
    piece = bytes(WARM_UP_PIECE)
    with open(scratch, "wb") as stream:
        for _ in range(0, min(size, 2 << 30), WARM_UP_PIECE):
            stream.write(piece)
    os.unlink(scratch)


class Places:
    """Where the programs write, in the prefix, as Linux paths."""

    def __init__(self, machine):
        self.program_files = machine.reg_value("HKLM\\" + machine.CURRENT_VERSION,
                                               "ProgramFilesDir")
        self.install_windows = "%s\\%s" % (self.program_files, bench_packs.FOLDER_NAME)
        self.install = machine.unix_path(self.install_windows)
        self.empty = machine.unix_path("%s\\%s" % (self.program_files,
                                                   bench_packs.EMPTY_FOLDER_NAME))
        programs = machine.shell_folder("Programs")
        group = machine.unix_path("%s\\Orlanda\\%s" % (programs, PROGRAM_GROUP))
        # The last thing an install writes, and the last an uninstall removes.
        self.uninstall_shortcut = os.path.join(group, "uninstall %s.LNK" % PROGRAM_GROUP)
        self.group = group
        self.drive_c = machine.unix_path("C:\\")

    def clear(self):
        for folder in (self.install, self.empty, os.path.dirname(self.group)):
            shutil.rmtree(folder, ignore_errors=True)


def start_profiler(name):
    """With ORL_BENCH_PERF=PREFIX set, records the whole machine during a run
    into PREFIX-NAME.data, for `perf report`."""
    prefix = os.environ.get("ORL_BENCH_PERF")
    if not prefix:
        return None
    profiler = subprocess.Popen(["perf", "record", "-a", "-g", "-o",
                                 "%s-%s.data" % (prefix, name)],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    return profiler


def stop_profiler(profiler):
    if profiler:
        profiler.send_signal(2)
        profiler.wait()


def our_install(setup_driver, pack, places, shots):
    """Clicks through to the folder page, then times the run from the click on
    Next to its last write; gives (seconds, peak memory in KiB)."""
    data_file = os.path.join(places.install, PAYLOAD)
    expected = 808 + (pack.count + 2) * 2052  # every file, the uninstaller and this file
    shutil.copy(os.path.join(os.environ["ORL_BUILD_DIR"], "windows", "app", "setup.exe"),
                pack.path("cd"))
    run_ = setup_driver.SetupRun(shots, mode="install").start("setup.exe", pack.path("cd"))
    try:
        run_.wait_page("welcome")
        run_.press("Next")
        run_.wait_page("components")
        run_.press("Next")
        run_.wait_page("folder")
        settle(places, pack.total)
        profiler = start_profiler(pack.key + "-install")
        t0 = time.monotonic()
        run_.press("Next")
        done = wait_for(lambda: os.path.exists(places.uninstall_shortcut)
                        and os.path.exists(data_file)
                        and os.path.getsize(data_file) == expected, RUN_LIMIT)
        elapsed = time.monotonic() - t0
        stop_profiler(profiler)
        memory = peak_memory_kib(process_of("setup.exe"))
        if not done:
            raise RuntimeError("the install of %s did not finish" % pack.title)
        run_.wait_page("complete")
        run_.press("END")
        run_.wait_exit()
    finally:
        run_.stop()
    return elapsed, memory


def our_uninstall(setup_driver, pack, places, shots):
    """Started as its shortcut starts it, from the installation folder; timed
    from the click on Ok to its last removal."""
    data_file = os.path.join(places.install, PAYLOAD)
    run_ = setup_driver.SetupRun(shots, mode="uninstall").start("uninst.exe", places.install)
    try:
        run_.wait_page("confirm")
        settle(places, pack.total)
        profiler = start_profiler("uninstall")
        t0 = time.monotonic()
        run_.press("Ok")
        done = wait_for(lambda: not os.path.exists(data_file)
                        and not os.path.exists(places.uninstall_shortcut), RUN_LIMIT)
        elapsed = time.monotonic() - t0
        stop_profiler(profiler)
        memory = peak_memory_kib(process_of("uninst.exe"))
        if not done:
            raise RuntimeError("the uninstall did not finish")
        run_.wait_page("finished")
        run_.press("END")
        run_.wait_exit()
    finally:
        run_.stop()
    return elapsed, memory


def floor_time(pack, places, floor_exe, *args):
    settle(places, pack.total)
    profiler = start_profiler("floor-" + ("remove" if args[0] == "remove" else "install"))
    out = run(["wine", floor_exe] + list(args), capture_output=True, text=True,
              timeout=RUN_LIMIT).stdout
    stop_profiler(profiler)
    found = re.search(r"floor seconds: ([0-9.]+)", out)
    if not found:
        raise RuntimeError("install_floor.exe printed no time: %r" % out)
    return float(found.group(1))


def floor_runs(pack, places, floor_exe):
    """The floor writing the pack's files, then deleting them."""
    index = bench_packs.windows_path(pack.path("floor", "index.txt"))
    install = floor_time(pack, places, floor_exe, index, bench_packs.windows_path(pack.path("floor", "blob.bin")),
                         places.install_windows)
    remove = floor_time(pack, places, floor_exe, "remove", index, places.install_windows)
    return install, remove


def process_time(pack, places, batch):
    """Wall time of the program a batch file starts, through cmd."""
    settle(places, pack.total)
    t0 = time.monotonic()
    run(["wine", "cmd", "/c", bench_packs.windows_path(batch)], stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL, timeout=RUN_LIMIT)
    return time.monotonic() - t0


def peer_runs(pack, places):
    """The peer's install and uninstall, each less the same of an empty one."""
    times = {}
    for name in ("peer", "empty"):
        times[name] = (process_time(pack, places, pack.path("peer", "install-%s.bat" % name)),
                       process_time(pack, places, pack.path("peer", "uninstall-%s.bat" % name)))
    places.clear()
    return (times["peer"][0] - times["empty"][0], times["peer"][1] - times["empty"][1])


# --- Rounds and figures -----------------------------------------------------------

def spread(values):
    values = [v for v in values if v is not None]
    if not values:
        return "n/a"
    return "%.3f [%.3f-%.3f]" % (statistics.median(values), min(values), max(values))


def ratios(a, b):
    return [x / y for x, y in zip(a, b) if x is not None and y]


def measure_pack(setup_driver, pack, places, floor_exe, rounds, shots, peer=True):
    """Rounds of our install and uninstall, the floor's and the peer's. The
    order turns from round to round, and one untimed run of the floor comes
    first: a virtual machine's first writes into fresh memory are slower, and
    no program should always be the one that meets them."""
    rows = {k: [] for k in ("install", "uninstall", "floor", "floor_remove", "peer_install",
                            "peer_uninstall", "install_memory", "uninstall_memory")}
    places.clear()
    floor_runs(pack, places, floor_exe)

    def ours(r):
        install, install_memory = our_install(setup_driver, pack, places,
                                              os.path.join(shots, pack.key, "%d-install" % r))
        uninstall, uninstall_memory = our_uninstall(
            setup_driver, pack, places, os.path.join(shots, pack.key, "%d-uninstall" % r))
        places.clear()
        rows["install"].append(install)
        rows["uninstall"].append(uninstall)
        rows["install_memory"].append(install_memory)
        rows["uninstall_memory"].append(uninstall_memory)

    def floor(r):
        install, remove = floor_runs(pack, places, floor_exe)
        rows["floor"].append(install)
        rows["floor_remove"].append(remove)

    def peer_(r):
        install, uninstall = peer_runs(pack, places)
        rows["peer_install"].append(install)
        rows["peer_uninstall"].append(uninstall)

    steps = [ours, floor] + ([peer_] if peer else [])
    for r in range(rounds):
        places.clear()
        for i in range(len(steps)):
            steps[(r + i) % len(steps)](r)
        print("    round %d: install %.3f s, floor %.3f s%s; uninstall %.3f s, floor %.3f s"
              % (r + 1, rows["install"][-1], rows["floor"][-1],
                 ", peer %.3f s" % rows["peer_install"][-1] if peer else "",
                 rows["uninstall"][-1], rows["floor_remove"][-1]), flush=True)
    return rows


def report_pack(pack, rows):
    mib = 1 << 20
    print("\n== %s: %d files, %.1f MiB, largest entry %.3f MiB; %d rounds"
          % (pack.title, pack.count, pack.total / mib, pack.largest / mib, len(rows["install"])))
    print("   seconds, median [min-max]")
    print("   our install          %s" % spread(rows["install"]))
    print("   floor                %s" % spread(rows["floor"]))
    if rows["peer_install"]:
        print("   peer install (NSIS)  %s" % spread(rows["peer_install"]))
    print("   our uninstall        %s" % spread(rows["uninstall"]))
    print("   floor of deleting    %s" % spread(rows["floor_remove"]))
    if rows["peer_uninstall"]:
        print("   peer uninstall       %s" % spread(rows["peer_uninstall"]))
    print("   ratios, round by round, median [min-max]")
    print("   install / floor      %s   (goal <= 1.1)"
          % spread(ratios(rows["install"], rows["floor"])))
    if rows["peer_install"]:
        print("   install / peer       %s   (goal < 1)"
              % spread(ratios(rows["install"], rows["peer_install"])))
    print("   uninstall / install  %s   (goal <= 0.5)"
          % spread(ratios(rows["uninstall"], rows["install"])))
    print("   uninstall / floor of deleting  %s"
          % spread(ratios(rows["uninstall"], rows["floor_remove"])))
    print("   floor of deleting / floor      %s"
          % spread(ratios(rows["floor_remove"], rows["floor"])))
    if rows["peer_uninstall"]:
        print("   peer uninstall / peer install  %s"
              % spread(ratios(rows["peer_uninstall"], rows["peer_install"])))
    memory = [m for m in rows["install_memory"] if m]
    if memory:
        peak = max(memory) / 1024
        print("   peak memory of setup.exe: install %.1f MiB, uninstall %.1f MiB (goal <= 64);"
              " largest entry %.1f MiB: peak / largest entry %.3f"
              % (peak, max(m or 0 for m in rows["uninstall_memory"]) / 1024,
                 pack.largest / mib, peak * mib / pack.largest))


def report_series(title, unit, points):
    """points: (x, pack, rows) in growing x."""
    print("\n== Install time by %s (medians)" % title)
    print("   %10s %10s %10s %12s %14s" % (unit, "install s", "floor s", "install/floor",
                                          "install s per " + ("file" if unit == "files" else "MiB")))
    for x, _, rows in points:
        install = statistics.median(rows["install"])
        floor = statistics.median(rows["floor"])
        print("   %10d %10.3f %10.3f %12.2f %14.5f" % (x, install, floor, install / floor,
                                                        install / x))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--packs", default=",".join(MAIN_PACKS),
                        help="main packs to measure: " + ", ".join(MAIN_PACKS))
    parser.add_argument("--no-series", action="store_true",
                        help="skip the smaller packs of the growth series")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    work = os.path.join(build, "install-bench")
    os.makedirs(work, exist_ok=True)
    os.environ["ORL_BUILD_DIR"] = build
    pack_tool = os.path.join(build, "tools", "pack", "pack")
    floor_exe = os.path.join(build, "windows", "bench", "install_floor.exe")
    shots = os.path.join(work, "shots")
    shutil.rmtree(shots, ignore_errors=True)

    print("machine load before: %s" % open("/proc/loadavg").read().strip(), flush=True)
    wine = Wine(work)
    wine.start()
    try:
        import machine  # noqa: E402 (reads the environment set above)
        import setup_driver  # noqa: E402
        places = Places(machine)
        places.clear()
        main_packs = [MAIN_PACKS[k]() for k in args.packs.split(",") if k]
        results = []
        for pack in main_packs:
            bench_packs.make_pack(pack, work, pack_tool, places.program_files)
            print("measuring %s" % pack.title, flush=True)
            rows = measure_pack(setup_driver, pack, places, floor_exe, args.rounds, shots)
            results.append((pack, rows))
            report_pack(pack, rows)
        series = {"files": [], "MiB": []}
        if not args.no_series:
            by_key = {pack.key: (pack, rows) for pack, rows in results}
            for unit, sizes, make in (("files", FILE_SERIES, bench_packs.small_files_pack),
                                      ("MiB", SIZE_SERIES, bench_packs.one_entry_pack)):
                for size in sizes:
                    pack = make(size)
                    if pack.key not in by_key:
                        bench_packs.make_pack(pack, work, pack_tool, places.program_files)
                        print("measuring %s (series)" % pack.title, flush=True)
                        by_key[pack.key] = (pack, measure_pack(setup_driver, pack, places,
                                                               floor_exe, args.rounds, shots,
                                                               peer=False))
                    series[unit].append((size,) + by_key[pack.key])
    finally:
        wine.stop()
    print("\nmachine load after: %s" % open("/proc/loadavg").read().strip())
    if series["files"]:
        report_series("number of files (4 KiB each)", "files", series["files"])
    if series["MiB"]:
        report_series("size of one entry", "MiB", series["MiB"])


if __name__ == "__main__":
    main()
