#!/usr/bin/env python3
"""Installs and uninstalls a large generated pack with the real setup program
under Wine and reports, measured in the same run:
  - install time / time of `cp -r` of the same extracted files on the same disk,
  - uninstall time / install time,
  - the peak memory (VmHWM) of the setup process during each run.

usage: install_bench.py BUILD_DIR [--files N] [--mib M]
The generated pack is kept in BUILD_DIR/install-bench for later runs.
"""
import argparse
import os
import random
import resource
import shutil
import statistics
import subprocess
import sys
import time

PAYLOAD = "data_vs360_brisa_V1060.bin"
FOLDER_NAME = r"Orlanda\Bench"
# Painted buttons in screen coordinates (pages open at 510, 200).
WIZARD_FORWARD = (759, 579)
MESSAGE_FIRST = (859, 539)
MESSAGE_SECOND = (759, 539)


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, **kw)


def make_pack(work, files, mib, pack_tool):
    cd = os.path.join(work, "cd")
    extracted = os.path.join(work, "extracted")
    stamp = os.path.join(work, "pack-made-for")
    wanted = "%d files, %d MiB, 20 folders in turn\n" % (files, mib)
    if os.path.exists(stamp) and open(stamp).read() == wanted and os.path.isdir(extracted):
        return cd, extracted, files  # made by an earlier run with the same figures
    source = os.path.join(work, "source")
    shutil.rmtree(source, ignore_errors=True)
    rng = random.Random(2026)
    total = mib << 20
    # Sizes vary around the mean; the last file takes what is left.
    mean = total // files
    sizes = [rng.randint(mean // 2, mean * 3 // 2) for _ in range(files - 1)]
    sizes.append(max(1, total - sum(sizes)))
    lines = ['[header]', 'title = "Orlanda Brisa Pack VO3D60"', 'subtitle = "Benchmark pack"',
             "default_folder = '%s'" % FOLDER_NAME, 'program_group = "Bench"',
             'uninstall_name = "Bench Pack"', '', '[[component]]', 'number = 0',
             'name = "Everything"']
    for i, size in enumerate(sizes):
        sub = "dir%02d" % (i * 20 // files)  # a maker lists a folder's files together
        name = "file%04d.bin" % i
        os.makedirs(os.path.join(source, "files", sub), exist_ok=True)
        with open(os.path.join(source, "files", sub, name), "wb") as f:
            f.write(rng.randbytes(size))
        lines += ['', '[[component.entry]]', 'name = "%s"' % name, 'sub_folder = "%s"' % sub,
                  'source = "files/%s/%s"' % (sub, name)]
    with open(os.path.join(source, "manifest.toml"), "w") as f:
        f.write("\n".join(lines) + "\n")
    os.makedirs(cd, exist_ok=True)
    run([pack_tool, "pack", os.path.join(source, "manifest.toml"), "-o",
         os.path.join(cd, PAYLOAD)], stdout=subprocess.DEVNULL)
    shutil.rmtree(extracted, ignore_errors=True)
    run([pack_tool, "extract", os.path.join(cd, PAYLOAD), extracted], stdout=subprocess.DEVNULL)
    shutil.rmtree(source, ignore_errors=True)
    with open(stamp, "w") as f:
        f.write(wanted)
    return cd, extracted, files


class Wine:
    def __init__(self, work):
        self.env = dict(os.environ)
        self.env.update(WINEPREFIX=os.path.join(work, "prefix"), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        self.display = None
        self.xvfb = None

    def start(self):
        for n in range(140, 199):
            if os.path.exists("/tmp/.X11-unix/X%d" % n) or os.path.exists("/tmp/.X%d-lock" % n):
                continue
            self.xvfb = subprocess.Popen(["Xvfb", ":%d" % n, "-screen", "0", "1024x768x24",
                                          "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
            for _ in range(50):
                if os.path.exists("/tmp/.X11-unix/X%d" % n):
                    break
                time.sleep(0.1)
            if self.xvfb.poll() is None:
                self.display = ":%d" % n
                break
        if self.display is None:
            sys.exit("could not start Xvfb")
        self.env["DISPLAY"] = self.display
        os.makedirs(self.env["WINEPREFIX"], exist_ok=True)
        run(["wineserver", "-p"], env=self.env)
        if not os.path.exists(os.path.join(self.env["WINEPREFIX"], "system.reg")):
            run(["wineboot", "-i"], env=self.env, stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL)
        run(["wine", "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed", "/d", "N",
             "/f"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env)
        if self.xvfb:
            self.xvfb.terminate()

    def drive_c(self):
        return os.path.join(self.env["WINEPREFIX"], "drive_c")

    def click(self, point):
        run(["xdotool", "mousemove", str(point[0]), str(point[1]), "click", "1"], env=self.env)

    def start_program(self, args, cwd):
        return subprocess.Popen(["wine"] + args, cwd=cwd, env=self.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def setup_pid(wine):
    """The Linux process of the setup program running in this Wine prefix."""
    out = subprocess.run(["pgrep", "-x", r"(setup|uninst)\.exe"], capture_output=True, text=True)
    wanted = ("WINEPREFIX=%s" % wine.env["WINEPREFIX"]).encode()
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
    except OSError:
        return None
    return None


def cpu_seconds(pids):
    """User and system time of the processes so far (those still alive)."""
    total = 0
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except (OSError, IndexError, ValueError):
            pass
    return total / os.sysconf("SC_CLK_TCK")


def involved_pids(wine):
    """The setup process, the Wine server and the display it draws on."""
    pids = [setup_pid(wine)]
    for pattern in ("wineserver", "Xvfb %s" % wine.display):
        out = subprocess.run(["pgrep", "-f", pattern], capture_output=True, text=True)
        pids += [int(p) for p in out.stdout.split()]
    return [p for p in pids if p]


def start_profiler(run_name):
    """With ORL_BENCH_PERF=PREFIX, records the whole machine during the run
    into PREFIX-<run>.data for `perf report`."""
    prefix = os.environ.get("ORL_BENCH_PERF")
    if not prefix:
        return None
    profiler = subprocess.Popen(["perf", "record", "-a", "-g", "-o",
                                 "%s-%s.data" % (prefix, run_name)],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    return profiler


def stop_profiler(profiler):
    if profiler:
        profiler.send_signal(2)
        profiler.wait()


def wait_for(predicate, timeout, step=0.005):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if predicate():
            return True
        time.sleep(step)
    return False


def install_folder(wine):
    # A 32-bit program on a 64-bit prefix sees "Program Files (x86)".
    for pf in ("Program Files (x86)", "Program Files"):
        if os.path.isdir(os.path.join(wine.drive_c(), pf)):
            path = os.path.join(wine.drive_c(), pf, *FOLDER_NAME.split("\\"))
            return path, "C:\\%s\\%s" % (pf, FOLDER_NAME)
    return None, None


def time_copy(extracted, drive_c, runs=3):
    times, cpu = [], []
    for _ in range(runs):
        target = os.path.join(drive_c, "copy-bench")
        shutil.rmtree(target, ignore_errors=True)
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        t0 = time.monotonic()
        run(["cp", "-r", extracted, target])
        times.append(time.monotonic() - t0)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu.append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
        shutil.rmtree(target, ignore_errors=True)
    return statistics.median(times), statistics.median(cpu)


def timed_run(wine, program, name, start_click, finished):
    """Clicks the button that starts the run and waits until it has finished;
    gives wall time, peak memory and CPU time, then ends the program with its
    last page's END button."""
    pids = involved_pids(wine)
    cpu0 = cpu_seconds(pids)
    profiler = start_profiler(name)
    t0 = time.monotonic()
    wine.click(start_click)
    done = wait_for(finished, 600)
    elapsed = time.monotonic() - t0
    cpu = cpu_seconds(pids) - cpu0
    stop_profiler(profiler)
    pid = setup_pid(wine)
    memory = peak_memory_kib(pid) if pid else None
    time.sleep(0.5)
    wine.click(MESSAGE_FIRST)  # END
    program.wait(timeout=60)
    if not done:
        sys.exit("the %s did not finish" % name)
    return elapsed, memory, cpu


def time_install(wine, cd, count):
    program = wine.start_program(["setup.exe"], cd)
    time.sleep(3.0)  # introduction (one second) and the welcome page
    for _ in range(2):  # welcome, components (no licence: the folder page follows)
        wine.click(WIZARD_FORWARD)
        time.sleep(1.5)
    folder, _ = install_folder(wine)
    data_file = os.path.join(folder, PAYLOAD)
    # The run ends by writing the uninstall data: the files and the two it adds.
    expected = 808 + (count + 2) * 2052
    return timed_run(wine, program, "install", WIZARD_FORWARD,  # Next on the folder page
                     lambda: os.path.exists(data_file) and os.path.getsize(data_file) == expected)


def time_uninstall(wine):
    folder, _ = install_folder(wine)
    data_file = os.path.join(folder, PAYLOAD)
    # Started as its Start-menu shortcut starts it: from the installation folder.
    program = wine.start_program(["uninst.exe"], folder)
    time.sleep(3.0)  # the registry scan and the confirmation page
    # The uninstall data file is among the last records the run removes.
    return timed_run(wine, program, "uninstall", MESSAGE_SECOND,  # Ok
                     lambda: not os.path.exists(data_file))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--files", type=int, default=2000)
    parser.add_argument("--mib", type=int, default=256)
    parser.add_argument("--setup", help="the setup program to measure (default: the build's)")
    parser.add_argument("--runs", type=int, default=3, help="install/uninstall rounds (medians)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    work = os.path.join(build, "install-bench")
    os.makedirs(work, exist_ok=True)
    pack_tool = os.path.join(build, "tools", "pack", "pack")
    setup = args.setup or os.path.join(build, "windows", "app", "setup.exe")

    print("making a pack of %d files, %d MiB" % (args.files, args.mib))
    cd, extracted, count = make_pack(work, args.files, args.mib, pack_tool)
    shutil.copy(setup, cd)
    wine = Wine(work)
    wine.start()
    try:
        folder, _ = install_folder(wine)
        if folder and os.path.isdir(folder):
            shutil.rmtree(folder)
        copy_time, copy_cpu = time_copy(extracted, wine.drive_c(), max(3, args.runs))
        rounds = [time_install(wine, cd, count) + time_uninstall(wine) for _ in range(args.runs)]
    finally:
        wine.stop()
    install_time = statistics.median(r[0] for r in rounds)
    install_cpu = statistics.median(r[2] for r in rounds)
    uninstall_time = statistics.median(r[3] for r in rounds)
    uninstall_cpu = statistics.median(r[5] for r in rounds)
    install_memory = max(r[1] or 0 for r in rounds)
    uninstall_memory = max(r[4] or 0 for r in rounds)
    print("medians of %d rounds; CPU = setup process + Wine server + display" % args.runs)
    print("                                 wall time    CPU time")
    print("cp -r of the extracted files:   %7.3f s   %7.3f s" % (copy_time, copy_cpu))
    print("install run:                     %7.3f s   %7.3f s" % (install_time, install_cpu))
    print("uninstall run:                   %7.3f s   %7.3f s" % (uninstall_time, uninstall_cpu))
    print("install / cp -r:                 %7.2f     %7.2f" % (install_time / copy_time,
                                                              install_cpu / copy_cpu))
    print("uninstall / install:             %7.2f     %7.2f" % (uninstall_time / install_time,
                                                              uninstall_cpu / install_cpu))
    print("peak memory (VmHWM) of setup.exe: install %d KiB, uninstall %d KiB"
          % (install_memory, uninstall_memory))


if __name__ == "__main__":
    main()
