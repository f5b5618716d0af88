// The floor of the install benchmark: what writing the installed files costs
// on this system at the least. It writes the files an index names from one
// sequential read of one blob, with CreateFileA, WriteFile, SetFileTime and
// CloseHandle (and CreateDirectoryA once per folder), and prints the time it
// took, measured inside this process so that no start-up counts. With
// "remove" it deletes them again (DeleteFileA, then RemoveDirectoryA once per
// folder): the same floor for the uninstall.
//   install_floor.exe INDEX BLOB FOLDER
//   install_floor.exe remove INDEX FOLDER
// INDEX has one line per file, in blob order: its size, its creation,
// last-access and last-write times (FILETIME ticks), and its path below
// FOLDER, separated by tabs.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr DWORD kBufferSize = 4u << 20;  // as the setup program's

struct IndexedFile {
    unsigned long long size;
    FILETIME times[3];
    std::string path;
};

FILETIME TicksToFileTime(unsigned long long ticks) {
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(ticks);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return time;
}

bool ReadIndex(const char* path, std::vector<IndexedFile>* files) {
    FILE* index = std::fopen(path, "r");
    if (index == nullptr) {
        return false;
    }
    char line[4096];
    while (std::fgets(line, sizeof(line), index) != nullptr) {
        unsigned long long size, created, accessed, written;
        int consumed = 0;
        if (std::sscanf(line, "%llu\t%llu\t%llu\t%llu\t%n", &size, &created, &accessed, &written,
                        &consumed) != 4) {
            std::fclose(index);
            return false;
        }
        std::string name = line + consumed;
        name.erase(name.find_last_not_of("\r\n") + 1);
        files->push_back({size,
                          {TicksToFileTime(created), TicksToFileTime(accessed),
                           TicksToFileTime(written)},
                          name});
    }
    std::fclose(index);
    return true;
}

// The blob, read front to back in buffer-sized pieces.
struct BlobReader {
    HANDLE file;
    std::vector<char> buffer;
    DWORD filled;
    DWORD used;
};

bool NextPiece(BlobReader* blob, unsigned long long wanted, const char** data, DWORD* length) {
    if (blob->used == blob->filled) {
        if (!ReadFile(blob->file, blob->buffer.data(), kBufferSize, &blob->filled, nullptr) ||
            blob->filled == 0) {
            return false;
        }
        blob->used = 0;
    }
    const DWORD available = blob->filled - blob->used;
    *length = wanted < available ? static_cast<DWORD>(wanted) : available;
    *data = blob->buffer.data() + blob->used;
    blob->used += *length;
    return true;
}

// Each folder of the path below the root once, as an installer that knows
// its folders would.
void CreateFolders(const std::string& path, std::string* lastFolder) {
    const size_t end = path.find_last_of('\\');
    const std::string folder = path.substr(0, end);
    if (end == std::string::npos || folder == *lastFolder) {
        return;
    }
    for (size_t at = folder.find('\\', 3); at != std::string::npos; at = folder.find('\\', at + 1)) {
        CreateDirectoryA(folder.substr(0, at).c_str(), nullptr);
    }
    CreateDirectoryA(folder.c_str(), nullptr);
    *lastFolder = folder;
}

bool WriteOne(BlobReader* blob, const IndexedFile& entry, const std::string& path) {
    // New files, made in one step: truncating one that is there would cost more.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool ok = true;
    for (unsigned long long left = entry.size; ok && left > 0;) {
        const char* data;
        DWORD length;
        DWORD written = 0;
        ok = NextPiece(blob, left, &data, &length) &&
             WriteFile(file, data, length, &written, nullptr) && written == length;
        left -= length;
    }
    SetFileTime(file, &entry.times[0], &entry.times[1], &entry.times[2]);
    CloseHandle(file);
    return ok;
}

// Every file, then every folder of the index, deepest first, then the root.
bool RemoveAll(const std::vector<IndexedFile>& files, const std::string& root) {
    std::set<std::string> folders;
    bool ok = true;
    for (const IndexedFile& entry : files) {
        const std::string path = root + "\\" + entry.path;
        ok = DeleteFileA(path.c_str()) && ok;
        for (size_t at = path.find_last_of('\\'); at > root.size();
             at = path.find_last_of('\\', at - 1)) {
            folders.insert(path.substr(0, at));
        }
    }
    std::vector<std::string> deepestFirst(folders.begin(), folders.end());
    std::sort(deepestFirst.begin(), deepestFirst.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& folder : deepestFirst) {
        ok = RemoveDirectoryA(folder.c_str()) && ok;
    }
    return RemoveDirectoryA(root.c_str()) && ok;
}

double Seconds(const LARGE_INTEGER& start) {
    LARGE_INTEGER frequency, end;
    QueryPerformanceCounter(&end);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart;
}

int Remove(const char* indexPath, const char* root) {
    std::vector<IndexedFile> files;
    if (!ReadIndex(indexPath, &files)) {
        std::fprintf(stderr, "cannot read the index %s\n", indexPath);
        return 1;
    }
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (!RemoveAll(files, root)) {
        std::fprintf(stderr, "cannot remove everything below %s\n", root);
        return 1;
    }
    std::printf("floor seconds: %.6f\n", Seconds(start));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "remove") == 0) {
        return Remove(argv[2], argv[3]);
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: install_floor.exe INDEX BLOB FOLDER\n"
                             "       install_floor.exe remove INDEX FOLDER\n");
        return 2;
    }
    std::vector<IndexedFile> files;
    if (!ReadIndex(argv[1], &files)) {
        std::fprintf(stderr, "cannot read the index %s\n", argv[1]);
        return 1;
    }
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    BlobReader blob = {CreateFileA(argv[2], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_SEQUENTIAL_SCAN, nullptr),
                       std::vector<char>(kBufferSize), 0, 0};
    if (blob.file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "cannot open the blob %s\n", argv[2]);
        return 1;
    }
    std::string lastFolder;
    const std::string root = argv[3];
    CreateFolders(root + "\\", &lastFolder);
    for (const IndexedFile& entry : files) {
        const std::string path = root + "\\" + entry.path;
        CreateFolders(path, &lastFolder);
        if (!WriteOne(&blob, entry, path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    CloseHandle(blob.file);
    std::printf("floor seconds: %.6f\n", Seconds(start));
    return 0;
}
