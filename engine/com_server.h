// Self-registration of in-process COM servers and their shared-DLL values.
// COM must be initialised: the servers are released with CoFreeLibrary.
#pragma once

// Loads the file and calls its "DllRegisterServer". 1 only when that returned
// S_OK (S_FALSE counts as failure).
int RegisterComServer(const char* path);
// Loads the file and calls its "DllUnregisterServer", whatever it returns. 1
// when it was called.
int UnregisterComServer(const char* path);
// Sets the path's value under the existing "SharedDLLs" key to 1 (remove 0),
// or deletes it (remove non-zero). The key itself is never created.
void SetSharedDllCount(const char* path, int remove);
