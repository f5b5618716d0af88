"""The packs the install benchmark measures, made once per build tree and kept
for later runs (a stamp file says what each was made for).

A pack folder holds:
  cd/         the payload, which setup.exe is run beside
  extracted/  its files as the pack tool extracts them
  floor/      index.txt and blob.bin: the same files for install_floor.exe,
              their contents one after the other in table order
  peer/       peer.exe, an NSIS installer of the same files stored without
              compression, and empty.exe, one that installs nothing (each
              writes its uninstaller); run.bat and its kin start them with
              an exact command line (wine would quote a path with spaces)
"""

import os
import random
import shutil
import subprocess

PAYLOAD = "data_vs360_brisa_V1060.bin"
FOLDER_NAME = r"Orlanda\Bench"
PROGRAM_GROUP = "Bench"
EMPTY_FOLDER_NAME = r"Orlanda\BenchEmpty"
# FILETIME ticks from 1601 to 1970.
EPOCH_TICKS = 116444736000000000
PIECE = 16 << 20


class Pack:
    """A pack: a name for the report and its files as (sub-folder, name, size)."""

    def __init__(self, key, title, files):
        self.key = key
        self.title = title
        self.files = files
        self.folder = None

    @property
    def count(self):
        return len(self.files)

    @property
    def total(self):
        return sum(size for _, _, size in self.files)

    @property
    def largest(self):
        return max(size for _, _, size in self.files)

    def path(self, *parts):
        return os.path.join(self.folder, *parts)


def mixed_pack(files, mib):
    """Files whose sizes vary around the mean, listed folder by folder (20
    folders) as a maker lists them; the last file takes what is left."""
    rng = random.Random(2026)
    total = mib << 20
    mean = total // files
    sizes = [rng.randint(mean // 2, mean * 3 // 2) for _ in range(files - 1)]
    sizes.append(max(1, total - sum(sizes)))
    return Pack("mixed-%d-%d" % (files, mib), "%d files, %d MiB" % (files, mib),
                [("dir%02d" % (i * 20 // files), "file%04d.bin" % i, size)
                 for i, size in enumerate(sizes)])


def small_files_pack(files, size=4096):
    """Many small files, 250 to a folder."""
    return Pack("small-%d" % files, "%d files of %d KiB" % (files, size >> 10),
                [("dir%02d" % (i // 250), "file%04d.bin" % i, size) for i in range(files)])


def one_entry_pack(mib):
    return Pack("one-%d" % mib, "one entry of %d MiB" % mib, [("Library", "samples.bin", mib << 20)])


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, **kw)


def write_random(path, size, rng):
    with open(path, "wb") as stream:
        while size > 0:
            piece = min(size, PIECE)
            stream.write(rng.randbytes(piece))
            size -= piece


def manifest_text(pack):
    lines = ['[header]', 'title = "Orlanda Brisa Pack VO3D60"', 'subtitle = "Benchmark pack"',
             "default_folder = '%s'" % FOLDER_NAME, 'program_group = "%s"' % PROGRAM_GROUP,
             'uninstall_name = "Bench Pack"', '', '[[component]]', 'number = 0',
             'name = "Everything"']
    for sub, name, _ in pack.files:
        lines += ['', '[[component.entry]]', 'name = "%s"' % name, 'sub_folder = "%s"' % sub,
                  'source = "files/%s/%s"' % (sub, name)]
    return "\n".join(lines) + "\n"


def make_floor_input(pack):
    """The index and the blob of install_floor.exe, from the extracted files."""
    floor = pack.path("floor")
    os.makedirs(floor, exist_ok=True)
    blob = os.path.join(floor, "blob.bin")
    with open(os.path.join(floor, "index.txt"), "w", newline="\n") as index:
        for sub, name, size in pack.files:
            status = os.stat(pack.path("extracted", sub, name))
            written = EPOCH_TICKS + status.st_mtime_ns // 100
            accessed = EPOCH_TICKS + status.st_atime_ns // 100
            index.write("%d\t%d\t%d\t%d\t%s\\%s\n" % (size, written, accessed, written, sub, name))
    if pack.count == 1:  # the blob is that one file
        sub, name, _ = pack.files[0]
        os.link(pack.path("extracted", sub, name), blob)
        return
    with open(blob, "wb") as out:
        for sub, name, _ in pack.files:
            with open(pack.path("extracted", sub, name), "rb") as source:
                shutil.copyfileobj(source, out, PIECE)


def nsis_script(pack, out_file, folder_name, files):
    """An installer of `files` (from extracted/) into Program Files\\folder_name,
    stored without compression, that writes an uninstaller deleting them one by
    one, then their folders."""
    lines = ["Unicode true", "SetCompress off", 'Name "Bench peer"',
             'OutFile "%s"' % out_file, 'InstallDir "$PROGRAMFILES\\%s"' % folder_name,
             "RequestExecutionLevel admin", "Section", 'SetOutPath "$INSTDIR"']
    folders = []
    for sub, name, _ in files:
        if sub not in folders:
            folders.append(sub)
            lines.append('SetOutPath "$INSTDIR\\%s"' % sub)
        lines.append('File "extracted/%s/%s"' % (sub, name))
    lines += ['WriteUninstaller "$INSTDIR\\uninstall.exe"', "SectionEnd", 'Section "Uninstall"']
    lines += ['Delete "$INSTDIR\\%s\\%s"' % (sub, name) for sub, name, _ in files]
    lines += ['RMDir "$INSTDIR\\%s"' % sub for sub in folders]
    lines += ['Delete "$INSTDIR\\uninstall.exe"', 'RMDir "$INSTDIR"', "SectionEnd"]
    return "\n".join(lines) + "\n"


def make_peer(pack, program_files):
    """peer.exe and empty.exe, and the batch files that start them and their
    uninstallers: `_?=` runs an uninstaller in place, so that its process is
    the one that works and can be timed."""
    peer = pack.path("peer")
    os.makedirs(peer, exist_ok=True)
    for name, folder_name, files in (("peer", FOLDER_NAME, pack.files),
                                     ("empty", EMPTY_FOLDER_NAME, [])):
        script = os.path.join(pack.folder, "%s.nsi" % name)
        with open(script, "w") as stream:
            stream.write(nsis_script(pack, "peer/%s.exe" % name, folder_name, files))
        run(["makensis", "-V1", os.path.basename(script)], cwd=pack.folder,
            stdout=subprocess.DEVNULL)
        folder = "%s\\%s" % (program_files, folder_name)
        with open(os.path.join(peer, "install-%s.bat" % name), "w", newline="\r\n") as bat:
            bat.write("@%s\\%s.exe /S\n" % (windows_path(peer), name))
        with open(os.path.join(peer, "uninstall-%s.bat" % name), "w", newline="\r\n") as bat:
            bat.write('@"%s\\uninstall.exe" /S _?=%s\n' % (folder, folder))


def windows_path(linux_path):
    return "Z:" + os.path.abspath(linux_path).replace("/", "\\")


def make_pack(pack, work, pack_tool, program_files):
    """Makes the pack's folder under `work` unless an earlier run made it."""
    pack.folder = os.path.join(work, pack.key)
    stamp = pack.path("made-for")
    wanted = "%s; %d files, %d bytes; peer in %s\n" % (pack.title, pack.count, pack.total,
                                                        program_files)
    if os.path.exists(stamp) and open(stamp).read() == wanted:
        return pack
    print("  making the pack: %s" % pack.title, flush=True)
    shutil.rmtree(pack.folder, ignore_errors=True)
    source = pack.path("source")
    rng = random.Random(pack.key)
    for sub, name, size in pack.files:
        os.makedirs(os.path.join(source, "files", sub), exist_ok=True)
        write_random(os.path.join(source, "files", sub, name), size, rng)
    with open(os.path.join(source, "manifest.toml"), "w") as stream:
        stream.write(manifest_text(pack))
    os.makedirs(pack.path("cd"))
    run([pack_tool, "pack", os.path.join(source, "manifest.toml"), "-o",
         pack.path("cd", PAYLOAD)], stdout=subprocess.DEVNULL)
    shutil.rmtree(source)
    run([pack_tool, "extract", pack.path("cd", PAYLOAD), pack.path("extracted")],
        stdout=subprocess.DEVNULL)
    make_floor_input(pack)
    make_peer(pack, program_files)
    with open(stamp, "w") as stream:
        stream.write(wanted)
    return pack
