// Joining and cutting paths (zero-terminated, backslash-separated).
#pragma once

#include <cstddef>

// folder, a backslash unless the folder ends with one, and name, into out (size
// bytes; out may be the folder itself). 0 when it does not fit, out unchanged.
int JoinPath(char* out, size_t size, const char* folder, const char* name);

// A path that names a file with an extension becomes its folder, without the
// trailing backslash (C:\A\B\x.dll becomes C:\A\B); otherwise nothing changes.
void StripFileName(char* path);
// Cuts at the last backslash (C:\A\B becomes C:\A; C:\ becomes C:).
void CutLastComponent(char* path);
// Keeps what follows the last backslash (C:\A\b.txt becomes b.txt).
void KeepLastComponent(char* path);
// Keeps the drive part only (C:), or nothing when there is none.
void KeepDrive(char* path);

// 1 when a path component (length bytes) names a device, whatever the case and
// with or without an extension: CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM1 to
// COM9 and LPT1 to LPT9. Windows opens the device wherever such a name is
// joined to a folder, so it can never name a file or folder of ours.
int IsDeviceName(const char* component, size_t length);
