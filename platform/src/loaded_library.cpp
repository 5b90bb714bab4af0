#include "platform/loaded_library.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>

namespace korvo_loaded {
namespace {

struct Loader {
    std::mutex mutex;
    // Each library's entries function, by the library's file and the
    // function's name: found once, kept for the process's life.
    std::map<std::string, void*> functions;
    std::string folder;  // empty: the loader's own
};

Loader& TheLoader() {
    static Loader& loader = *new Loader;  // never destroyed: loaded code may call in at exit
    return loader;
}

std::string OwnFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) == 0 || info.dli_fname == nullptr) return "./";
    const std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string FolderLocked(const Loader& loader) {
    static const std::string own = OwnFolder();
    return loader.folder.empty() ? own : loader.folder;
}

std::string LastLoadError() {
    const char* error = dlerror();
    return error != nullptr ? std::string(error) : std::string("unknown error");
}

// The library opened beside the loader: the build and the installation
// lay the tree's libraries out in one folder. Bound whole at the open: a
// symbol the library lacks fails here, with its reason, rather than at a
// call.
void* OpenLibrary(const std::string& folder, const char* file, std::string* why) {
    const std::string path = folder + file;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) *why = LastLoadError();
    return handle;
}

}  // namespace

void* EntriesFunction(const LoadedLibrary& library, std::string* why) {
    Loader& loader = TheLoader();
    std::lock_guard<std::mutex> lock(loader.mutex);
    const std::string key = std::string(library.file) + '\n' + library.entries;
    const auto known = loader.functions.find(key);
    if (known != loader.functions.end()) return known->second;
    std::string reason;
    void* handle = OpenLibrary(FolderLocked(loader), library.file, &reason);
    void* function = nullptr;
    if (handle != nullptr) {
        dlerror();
        function = dlsym(handle, library.entries);
        // The library stays open, also without the function: what it
        // loaded may already be in use.
        if (function == nullptr) reason = LastLoadError();
    }
    if (function == nullptr) {
        if (why != nullptr) *why = reason;
        return nullptr;
    }
    loader.functions.emplace(key, function);
    return function;
}

std::string LibraryFolder() {
    Loader& loader = TheLoader();
    std::lock_guard<std::mutex> lock(loader.mutex);
    return FolderLocked(loader);
}

void SetLibraryFolderForTesting(const std::string& folder) {
    Loader& loader = TheLoader();
    std::lock_guard<std::mutex> lock(loader.mutex);
    loader.folder = folder;
}

}  // namespace korvo_loaded
