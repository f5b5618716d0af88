// Registry reads and writes under fixed roots (HKCU, HKLM) and recursive key
// deletion. Results: 1 success, 0 failure; a failed read leaves out untouched.
#pragma once

#include <windows.h>

#include <cstddef>

// Longest registry string the helpers handle, in bytes.
constexpr size_t kRegistryStringSize = 4050;

// REG_SZ value into out (outSize bytes). 0 when missing, not REG_SZ, longer
// than 4096 bytes, or when it does not fit out with its terminator.
int ReadUserString(const char* key, const char* name, char* out, size_t outSize);
int ReadMachineString(const char* key, const char* name, char* out, size_t outSize);
// Opens or creates the HKLM key and stores the text as REG_SZ.
int WriteMachineString(const char* key, const char* name, const char* text);
// REG_BINARY value of at most size bytes under HKCU.
int ReadBinaryValue(const char* key, const char* name, void* buffer, DWORD size);
// The same, but only a value of exactly size bytes counts.
int ReadBinaryValueExact(const char* key, const char* name, void* buffer, DWORD size);
// Opens or creates the HKCU key (with missing parents) and stores size bytes.
int WriteBinaryValue(const char* key, const char* name, const void* data, DWORD size);
// Sub-keys and values are walked by index. A name or value too long for its
// buffer skips that index; any other error ends the walk, so that a key
// deleted meanwhile cannot keep it going for ever.
enum RegistryWalkStep { kWalkUseIndex, kWalkSkipIndex, kWalkEnd };
RegistryWalkStep RegistryWalkStepFor(LONG status);

// Longest sub-key name ForEachSubKey reads, with its terminator.
constexpr DWORD kSubKeyNameBufferSize = 1024;

// Calls visit(name) for each sub-key of the open key whose name fits nameSize
// bytes (at most kSubKeyNameBufferSize), in index order, until visit gives false.
template <typename Visit>
void ForEachSubKey(HKEY key, DWORD nameSize, Visit visit) {
    char name[kSubKeyNameBufferSize];
    const DWORD size = nameSize < sizeof(name) ? nameSize : sizeof(name);
    for (DWORD index = 0;; ++index) {
        DWORD length = size;
        const RegistryWalkStep step = RegistryWalkStepFor(
            RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr));
        if (step == kWalkEnd || (step == kWalkUseIndex && !visit(static_cast<const char*>(name)))) {
            return;
        }
    }
}

// Deletes the key and all its sub-keys, deepest first. 0 when the key is
// missing or anything in the tree could not be deleted (it never loops).
int DeleteKeyTree(HKEY root, const char* key);
