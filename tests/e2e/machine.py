"""The Windows machine under Wine as the end-to-end tests see it from outside:
paths of the prefix, the registry in the 32-bit view the setup program uses,
the fake hosts a user may have, payloads made with the pack tool, and the
clean state every test starts from.

Settings come from the environment: WINEPREFIX (and DISPLAY for the driver),
ORL_BUILD_DIR and ORL_SOURCE_DIR."""

import json
import os
import shutil
import struct
import subprocess
import tempfile

BUILD_DIR = os.environ.get("ORL_BUILD_DIR", "")
SOURCE_DIR = os.environ.get("ORL_SOURCE_DIR", "")
PREFIX = os.environ.get("WINEPREFIX", "")

SETUP_EXE = os.path.join(BUILD_DIR, "windows", "app", "setup.exe")  # with its symbols
LAUNCHER_EXE = os.path.join(BUILD_DIR, "windows", "tests", "e2e", "e2e_launcher.exe")
PACK_TOOL = os.path.join(BUILD_DIR, "tools", "pack", "pack")
FIXTURE_DIR = os.path.join(BUILD_DIR, "windows", "fixtures", "plugins")
SAMPLE_PACK_DIR = os.path.join(BUILD_DIR, "sample-pack")
# The program as it ships beside the sample pack: stripped.
SHIPPED_SETUP_EXE = os.path.join(SAMPLE_PACK_DIR, "setup.exe")
ART_DIR = os.path.join(BUILD_DIR, "windows", "resources", "art")

DATA_FILE_NAME = "data_vs360_brisa_V1060.bin"
PRODUCT_TITLE = "Orlanda Brisa Pack VO3D60"
UNINSTALL_NAME = "Brisa Pack"
PROGRAM_GROUP = "Brisa"
INSTALL_SIGNATURE = b"1Q-Morek Data Installation Software\0"
UNINSTALL_SIGNATURE = b"1Q-Morek Data Uninstall... Software\0"

HEADER_SIZE = 808
ENTRY_SIZE = 1072
RECORD_SIZE = 2052
RECORD_PATH_SIZE = 2048
ENTRY_NAME_OFFSET = 0
ENTRY_SUB_FOLDER_OFFSET = 256
ENTRY_COMPONENT_OFFSET = 772
ENTRY_DATA_OFFSET = 780

FLAG_COM_SERVER = 0x1
FLAG_VST = 0x2
FLAG_SHORTCUTS = 0x4
FLAG_VS3 = 0x8
FLAG_WINAMP = 0x10
FLAG_FOLDER_RECORD = 0x01000000
FLAG_NOT_SELECTED = 0x80000000

CURRENT_VERSION = r"SOFTWARE\Microsoft\Windows\CurrentVersion"
UNINSTALL_KEYS = CURRENT_VERSION + r"\Uninstall"
APP_PATHS_KEYS = CURRENT_VERSION + r"\App Paths"
SHARED_DLLS_KEY = CURRENT_VERSION + r"\SharedDLLs"
UNINSTALL_KEY = r"HKLM\%s\%s" % (UNINSTALL_KEYS, UNINSTALL_NAME)
APP_PATHS_KEY = r"HKLM\%s\%s" % (APP_PATHS_KEYS, PRODUCT_TITLE)
VS3_EFFECTS_KEY = r"HKLM\SOFTWARE\Merging Technologies\VS3\VS3Effects"
PARKED_KEY = r"HKCR\Orlanda_Software\DisabledPlug"
FIXTURE_CALLS_KEY = r"HKCU\Software\OrlandaFixtures"
# Where deletions at the next restart are recorded.
SESSION_MANAGER_KEY = r"HKLM\SYSTEM\CurrentControlSet\Control\Session Manager"


def fixture_clsid(number):
    """The class of fixture plug-in `number` (fixtures/plugins/CMakeLists.txt)."""
    return "{6F726C61-%04d-4B10-9A00-%012d}" % (number, number)


CLASS_SERVER_CLSID = fixture_clsid(1)
AUDIO_FILTER_CLSID = fixture_clsid(2)
VS3_EFFECT_CLSID = fixture_clsid(3)
PARKED_CLSID = fixture_clsid(4)
DROPPED_CLASS_CLSID = fixture_clsid(6)

# The hosts a test machine has: folders under C:\ and the registry values
# through which the setup program finds them.
HOSTS_FOLDER = r"C:\OrlandaHosts"
HOST_FOLDERS = {
    "wavelab": HOSTS_FOLDER + r"\WaveLab\System\PlugIns",
    "vst": HOSTS_FOLDER + r"\Vstplugins",
    "cubase": HOSTS_FOLDER + r"\Cubase SX\vstplugins",
    "winamp": HOSTS_FOLDER + r"\Winamp\Plugins",
    "vs3": HOSTS_FOLDER + r"\Trimedia",
}
HOST_VALUES = [
    (r"HKLM\%s\WaveLab.exe" % APP_PATHS_KEYS, "Path", HOSTS_FOLDER + r"\WaveLab"),
    (r"HKLM\SOFTWARE\VST", "VSTPluginsPath", HOSTS_FOLDER + r"\Vstplugins"),
    (r"HKLM\%s\Cubase SX" % UNINSTALL_KEYS, "UninstallString",
     HOSTS_FOLDER + r"\Cubase SX\Uninstall Cubase SX.exe"),
    (r"HKLM\%s\Winamp" % UNINSTALL_KEYS, "UninstallString",
     '"%s\\Winamp\\UninstWA.exe"' % HOSTS_FOLDER),
    (r"HKLM\SOFTWARE\Merging Technologies\VS3\Trimedia", "Path", HOSTS_FOLDER + r"\Trimedia"),
]


def wine_env():
    env = dict(os.environ)
    env.setdefault("WINEDEBUG", "-all")
    # No Mono or Gecko offer, and no desktop menu entries in $HOME for the
    # Start-menu shortcuts the setup program makes.
    overrides = env.get("WINEDLLOVERRIDES", "mscoree,mshtml=")
    if "winemenubuilder" not in overrides:
        overrides += ";winemenubuilder.exe=d"
    env["WINEDLLOVERRIDES"] = overrides
    return env


def run_wine(args, cwd=None, timeout=120):
    """Runs a Windows program to its end; gives (exit status, stdout)."""
    done = subprocess.run(["wine"] + list(args), cwd=cwd, env=wine_env(), timeout=timeout,
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return done.returncode, done.stdout.decode("latin-1")


# --- Paths ------------------------------------------------------------------

def unix_path(windows_path):
    """The Linux path of a Windows path of the prefix (drive letters through
    dosdevices; letters matched without case, as Windows does)."""
    drive, rest = windows_path[0].lower(), windows_path[3:]
    path = os.path.realpath(os.path.join(PREFIX, "dosdevices", drive + ":"))
    for part in [p for p in rest.split("\\") if p]:
        exact = os.path.join(path, part)
        if not os.path.exists(exact) and os.path.isdir(path):
            for name in os.listdir(path):
                if name.lower() == part.lower():
                    exact = os.path.join(path, name)
                    break
        path = exact
    return path


def windows_path(linux_path):
    """A Linux path as a program under Wine names it (drive Z:)."""
    return "Z:" + os.path.abspath(linux_path).replace("/", "\\")


def exists(windows_path_):
    return os.path.lexists(unix_path(windows_path_))


def read_bytes(windows_path_):
    with open(unix_path(windows_path_), "rb") as stream:
        return stream.read()


def list_tree(windows_folder):
    """Every file and folder below a folder, relative, folders ending in a
    backslash; empty when the folder does not exist."""
    root = unix_path(windows_folder)
    found = []
    for folder, folders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        prefix = "" if relative == "." else relative.replace("/", "\\") + "\\"
        found += [prefix + name + "\\" for name in folders]
        found += [prefix + name for name in files]
    return sorted(found)


def remove_tree(windows_path_):
    path = unix_path(windows_path_)
    if os.path.isdir(path) and not os.path.islink(path):
        shutil.rmtree(path)
    elif os.path.lexists(path):
        os.remove(path)


def make_folder(windows_path_):
    os.makedirs(unix_path(windows_path_), exist_ok=True)


def write_file(windows_path_, data):
    path = unix_path(windows_path_)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as stream:
        stream.write(data)


# --- Registry (32-bit view) ---------------------------------------------------

class Key:
    def __init__(self, values, subkeys):
        self.values = values  # name ("" for the default value) -> (type, data text)
        self.subkeys = subkeys  # last names

    def value(self, name):
        return self.values.get(name, (None, None))[1]


def reg_query(key):
    """A key's values and sub-keys as `wine reg query` reads them, or None."""
    status, out = run_wine(["reg", "query", key, "/reg:32"])
    if status != 0:
        return None
    values, subkeys = {}, []
    lines = [line for line in out.replace("\r", "").split("\n") if line.strip()]
    for line in lines[1:]:
        if line.startswith("    "):
            parts = line[4:].split("    ", 2)
            name = "" if parts[0] == "(Default)" else parts[0]
            values[name] = (parts[1], parts[2] if len(parts) > 2 else "")
        else:
            subkeys.append(line.rsplit("\\", 1)[-1])
    return Key(values, subkeys)


def reg_value(key, name):
    found = reg_query(key)
    return None if found is None else found.value(name)


def _reg_file_key(key):
    roots = {"HKLM": "HKEY_LOCAL_MACHINE", "HKCU": "HKEY_CURRENT_USER",
             "HKCR": "HKEY_CLASSES_ROOT"}
    root, rest = key.split("\\", 1)
    return roots[root] + "\\" + rest


def _reg_text(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def reg_apply(delete_keys=(), delete_values=(), set_values=(), create_keys=()):
    """Deletes keys, deletes values, creates keys and writes string values in
    one run of the 32-bit registry editor, so the changes land in the view
    setup.exe sees."""
    lines = ["Windows Registry Editor Version 5.00", ""]
    for key in delete_keys:
        lines += ["[-%s]" % _reg_file_key(key), ""]
    for key in create_keys:
        lines += ["[%s]" % _reg_file_key(key), ""]
    for key, name in delete_values:
        lines += ["[%s]" % _reg_file_key(key), "%s=-" % _reg_text(name), ""]
    for key, name, data in set_values:
        lines += ["[%s]" % _reg_file_key(key),
                  "%s=%s" % ("@" if name == "" else _reg_text(name), _reg_text(data)), ""]
    editor = r"C:\windows\syswow64\regedit.exe"
    if not exists(editor):
        editor = "regedit"  # a 32-bit prefix has only the one view
    with tempfile.NamedTemporaryFile("w", suffix=".reg", delete=False,
                                     encoding="utf-16") as stream:
        stream.write("\r\n".join(lines) + "\r\n")
        name = stream.name
    try:
        status, _ = run_wine([editor, "/S", windows_path(name)])
    finally:
        os.remove(name)
    if status != 0:
        raise RuntimeError("regedit failed on %s" % lines)


# --- The machine's folders -----------------------------------------------------

def shell_folder(name, common=False):
    root = "HKLM" if common else "HKCU"
    return reg_value(root + "\\" + CURRENT_VERSION + r"\Explorer\Shell Folders", name)


class Folders:
    """The folders the setup program uses on this machine."""

    def __init__(self):
        self.program_files = reg_value("HKLM\\" + CURRENT_VERSION, "ProgramFilesDir")
        self.install = self.program_files + r"\Orlanda\Brisa"
        self.app_data = shell_folder("AppData")
        self.user_programs = shell_folder("Programs")
        self.common_programs = shell_folder("Common Programs", common=True)
        self.user_group = self.user_programs + r"\Orlanda\%s" % PROGRAM_GROUP
        self.common_group = self.common_programs + r"\Orlanda\%s" % PROGRAM_GROUP
        self.user_data = self.app_data + r"\Orlanda\Brisa"


def clean_machine(folders):
    """Removes whatever an earlier run may have left: files, shortcuts,
    per-user data, host folders, deletions waiting for a restart and every
    registry entry the setup program, the fixture plug-ins or the fake hosts
    write."""
    for folder in [folders.program_files + r"\Orlanda", folders.user_programs + r"\Orlanda",
                   folders.common_programs + r"\Orlanda", folders.app_data + r"\Orlanda",
                   HOSTS_FOLDER, r"C:\OrlandaVictim", r"C:\Escaped", r"C:\evil.txt"]:
        remove_tree(folder)
    shared = reg_query("HKLM\\" + SHARED_DLLS_KEY)
    stale = [name for name in (shared.values if shared else {})
             if "orlanda" in name.lower()]
    keys = [UNINSTALL_KEY, APP_PATHS_KEY, r"HKCR\Orlanda_Software", FIXTURE_CALLS_KEY,
            r"HKCU\Morek_Audio", r"HKLM\SOFTWARE\Merging Technologies"]
    keys += [key for key, _, _ in HOST_VALUES if "Merging" not in key]
    for number in range(1, 7):
        keys += [r"HKCR\CLSID\%s" % fixture_clsid(number), r"HKCR\Filter\%s" % fixture_clsid(number)]
    # An earlier uninstall's deletions at restart would take this run's files.
    reg_apply(delete_keys=keys,
              delete_values=[("HKLM\\" + SHARED_DLLS_KEY, name) for name in stale] +
              [(SESSION_MANAGER_KEY, "PendingFileRenameOperations")])


def install_hosts():
    """Registers the hosts of HOST_VALUES, with their plug-in folders, and
    makes the system's shared-DLL key exist (Windows has it; the setup
    program only writes into it)."""
    for folder in HOST_FOLDERS.values():
        make_folder(folder)
    reg_apply(set_values=HOST_VALUES, create_keys=["HKLM\\" + SHARED_DLLS_KEY])


def fixture_calls(plugin, what):
    """How often a fixture's entry point ran ("register" or "unregister")."""
    found = reg_value(FIXTURE_CALLS_KEY, "%s %s" % (plugin, what))
    return 0 if found is None else int(found, 16)


# --- Payloads ------------------------------------------------------------------

def pack(manifest_folder, output):
    """Packs manifest.toml of a folder with the pack tool."""
    subprocess.run([PACK_TOOL, "pack", os.path.join(manifest_folder, "manifest.toml"), "-o",
                    output], check=True, stdout=subprocess.DEVNULL, timeout=120)


def listing(payload):
    """The pack tool's listing of a data file, as JSON."""
    out = subprocess.run([PACK_TOOL, "list", "--json", payload], check=True,
                         stdout=subprocess.PIPE, timeout=60).stdout
    return json.loads(out)


HEADER = """[header]
title = "%s"
text2 = "Test pack"
subtitle = "End-to-end test"
default_folder = 'Orlanda\\Brisa'
program_group = "%s"
uninstall_name = "%s"
""" % (PRODUCT_TITLE, PROGRAM_GROUP, UNINSTALL_NAME)


def entry(name, source=None, sub_folder=None, flags=(), install_code=1, description=None):
    """One [[component.entry]] of a manifest."""
    lines = ['name = "%s"' % name]
    if sub_folder is not None:
        lines.append("sub_folder = '%s'" % sub_folder)
    if flags:
        lines.append("flags = [%s]" % ", ".join('"%s"' % flag for flag in flags))
    if source is not None:
        lines.append("install_code = %d" % install_code)
        lines.append('description = "%s"' % (description or name))
        lines.append('source = "%s"' % source)
    return "\n".join(lines)


def make_pack(folder, components, licence=None, files=None):
    """Writes a manifest and its sources into `folder` and packs them into
    folder/data_vs360_brisa_V1060.bin. `components` is a list of (name,
    [entry lines]); `files` maps a source name to its bytes or to a fixture
    plug-in ("fixture:orl_class_server")."""
    os.makedirs(folder, exist_ok=True)
    text = [HEADER]
    if licence is not None:
        with open(os.path.join(folder, "license.txt"), "w") as stream:
            stream.write(licence)
        text.append('[license]\nfile = "license.txt"\n')
    for number, (name, entries) in enumerate(components):
        text.append('[[component]]\nnumber = %d\nname = "%s"\n' % (number, name))
        for entry in entries:
            text.append("[[component.entry]]\n%s\n" % entry)
    with open(os.path.join(folder, "manifest.toml"), "w") as stream:
        stream.write("\n".join(text))
    for name, data in (files or {}).items():
        path = os.path.join(folder, name)
        if isinstance(data, str) and data.startswith("fixture:"):
            shutil.copyfile(os.path.join(FIXTURE_DIR, data[len("fixture:"):] + ".dll"), path)
        else:
            with open(path, "wb") as stream:
                stream.write(data)
    payload = os.path.join(folder, DATA_FILE_NAME)
    pack(folder, payload)
    return payload


def patch_entry(payload, index, offset, data):
    """Overwrites bytes of one InstallEntry in a payload (what the pack tool
    refuses to write)."""
    with open(payload, "r+b") as stream:
        stream.seek(HEADER_SIZE + index * ENTRY_SIZE + offset)
        stream.write(data)


def patch_entry_text(payload, index, offset, text):
    patch_entry(payload, index, offset, text.encode("latin-1").ljust(256, b"\0"))


def uninstall_data(texts, records):
    """An uninstall data file: the six 128-byte texts and (flags, path) records,
    every field zero-filled after its text."""
    data = UNINSTALL_SIGNATURE
    data += b"".join(text.encode("latin-1").ljust(128, b"\0") for text in texts)
    data += struct.pack("<I", len(records))
    for flags, path in records:
        data += struct.pack("<I", flags) + path.encode("latin-1").ljust(RECORD_PATH_SIZE, b"\0")
    return data


def parse_uninstall_data(data):
    """(texts, [(flags, path)]) of an uninstall data file."""
    texts = [data[36 + 128 * i:36 + 128 * (i + 1)].split(b"\0")[0].decode("latin-1")
             for i in range(6)]
    count = struct.unpack_from("<I", data, 804)[0]
    records = []
    for i in range(count):
        start = HEADER_SIZE + i * RECORD_SIZE
        flags = struct.unpack_from("<I", data, start)[0]
        path = data[start + 4:start + RECORD_SIZE].split(b"\0")[0].decode("latin-1")
        records.append((flags, path))
    return texts, records


def lnkinfo(windows_path_):
    """Target, working directory and description of a shortcut, read by lnkinfo."""
    out = subprocess.run(["lnkinfo", unix_path(windows_path_)], check=True,
                         stdout=subprocess.PIPE, timeout=60).stdout.decode("latin-1")
    fields = {}
    for line in out.splitlines():
        if ":" in line:
            name, value = line.split(":", 1)
            fields.setdefault(name.strip(), value.strip())
    return {"target": fields.get("Local path"), "working": fields.get("Working directory"),
            "description": fields.get("Description")}
