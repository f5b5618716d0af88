// Registry helpers under fixed roots; see registry.h.
#include "toolkit/registry.h"

#include <cstring>

namespace {

constexpr DWORD kQueryBufferSize = 4096;
constexpr DWORD kSubKeyNameSize = 1024;  // 1023 characters and the terminator

int ReadString(HKEY root, const char* key, const char* name, char* out, size_t outSize) {
    HKEY opened;
    if (RegOpenKeyExA(root, key, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) {
        return 0;
    }
    char value[kQueryBufferSize];
    DWORD type = 0;
    DWORD size = sizeof(value);
    const LONG status =
        RegQueryValueExA(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(opened);
    if (status != ERROR_SUCCESS || type != REG_SZ) {
        return 0;
    }
    // The text must end, with its terminator, inside both the 4050 bytes the
    // helpers handle and the caller's buffer; anything longer is refused.
    const size_t limit = outSize < kRegistryStringSize ? outSize : kRegistryStringSize;
    const size_t available = size < limit ? size : limit;
    const size_t length = strnlen(value, available);
    if (length >= limit) {
        return 0;
    }
    std::memcpy(out, value, length);
    std::memset(out + length, 0, (available > length ? available : length + 1) - length);
    return 1;
}

// A REG_BINARY value of at most size bytes (exactly size when exact), with one
// open and a query of type and size first, so that a refused value leaves the
// buffer untouched.
int ReadBinary(const char* key, const char* name, void* buffer, DWORD size, bool exact) {
    HKEY opened;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) {
        return 0;
    }
    DWORD type = 0;
    DWORD stored = 0;
    LONG status = RegQueryValueExA(opened, name, nullptr, &type, nullptr, &stored);
    const bool sizeFits = exact ? stored == size : stored <= size;
    if (status == ERROR_SUCCESS && type == REG_BINARY && sizeFits) {
        status =
            RegQueryValueExA(opened, name, nullptr, &type, static_cast<BYTE*>(buffer), &stored);
    } else {
        status = ERROR_INVALID_DATA;
    }
    RegCloseKey(opened);
    return status == ERROR_SUCCESS && type == REG_BINARY ? 1 : 0;
}

}  // namespace

int ReadUserString(const char* key, const char* name, char* out, size_t outSize) {
    return ReadString(HKEY_CURRENT_USER, key, name, out, outSize);
}

int ReadMachineString(const char* key, const char* name, char* out, size_t outSize) {
    return ReadString(HKEY_LOCAL_MACHINE, key, name, out, outSize);
}

int WriteMachineString(const char* key, const char* name, const char* text) {
    HKEY opened;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened,
                        nullptr) != ERROR_SUCCESS) {
        return 0;
    }
    // Stored with its terminator, so that every reader gets a terminated text.
    const DWORD size = static_cast<DWORD>(std::strlen(text) + 1);
    const LONG status =
        RegSetValueExA(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size);
    RegCloseKey(opened);
    return status == ERROR_SUCCESS ? 1 : 0;
}

int ReadBinaryValue(const char* key, const char* name, void* buffer, DWORD size) {
    return ReadBinary(key, name, buffer, size, false);
}

int WriteBinaryValue(const char* key, const char* name, const void* data, DWORD size) {
    HKEY opened;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened,
                        nullptr) != ERROR_SUCCESS) {
        return 0;
    }
    const LONG status =
        RegSetValueExA(opened, name, 0, REG_BINARY, static_cast<const BYTE*>(data), size);
    RegCloseKey(opened);
    return status == ERROR_SUCCESS ? 1 : 0;
}

int DeleteKeyTree(HKEY root, const char* key) {
    HKEY opened;
    if (RegOpenKeyExA(root, key, 0, DELETE | KEY_ENUMERATE_SUB_KEYS, &opened) != ERROR_SUCCESS) {
        return 0;
    }
    int result = 1;
    // Sub-keys that could not be deleted are stepped over, so the loop ends.
    DWORD skipped = 0;
    for (;;) {
        char name[kSubKeyNameSize];
        DWORD length = kSubKeyNameSize;
        const LONG status =
            RegEnumKeyExA(opened, skipped, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_SUCCESS) {
            if (!DeleteKeyTree(opened, name)) {
                result = 0;
                ++skipped;
            }
            continue;
        }
        if (status != ERROR_NO_MORE_ITEMS || RegDeleteKeyA(root, key) != ERROR_SUCCESS) {
            result = 0;
        }
        break;
    }
    RegCloseKey(opened);
    return result;
}

int ReadBinaryValueExact(const char* key, const char* name, void* buffer, DWORD size) {
    return ReadBinary(key, name, buffer, size, true);
}

RegistryWalkStep RegistryWalkStepFor(LONG status) {
    if (status == ERROR_SUCCESS) {
        return kWalkUseIndex;
    }
    return status == ERROR_MORE_DATA ? kWalkSkipIndex : kWalkEnd;
}
