/*
 * Names, removes, reads and saves the working files of one process, and packs texts into fixed
 * fields. PrivateFile records each path it gives out, and an exit handler unlinks them all; one
 * mutex guards that record and the single registration of the handler. Writer::Text and
 * Reader::Text mirror each other, so both sides must use the same field size.
 */
#include "civil/work_files.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <set>

#include "platform/file.h"
#include "platform/home.h"

namespace civil_work {

namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

std::set<std::string>& Live() {
    // Allocated and never freed, so the set still exists when the exit handler walks it, whatever
    // order static objects are destroyed in.
    static std::set<std::string>* live = new std::set<std::string>();
    return *live;
}

void RemoveAtExit() {
    std::lock_guard<std::mutex> hold(Lock());
    for (const std::string& path : Live()) ::unlink(path.c_str());
}

}  // namespace

std::string PrivateFile(const char* stem) {
    const std::string path = HomeDir() + "TEMP/" + stem + "." + std::to_string(static_cast<long>(::getpid())) + ".dat";
    std::lock_guard<std::mutex> hold(Lock());
    static bool registered = false;
    if (!registered) {
        std::atexit(RemoveAtExit);
        registered = true;
    }
    Live().insert(path);
    return path;
}

void Remove(const std::string& path) {
    if (!path.empty()) ::unlink(path.c_str());
}

// On false *bytes may already be resized, so callers must not use it then.
bool ReadAll(const std::string& path, std::string* bytes) {
    CFile file;
    if (path.empty() || !file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone)) {
        return false;
    }
    try {
        const uint64_t length = file.GetLength();
        if (length > kMaxFileBytes) return false;
        bytes->resize(static_cast<size_t>(length));
        if (length > 0 && file.Read(bytes->data(), static_cast<UINT>(length)) != length) return false;
        file.Close();
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

bool Save(const std::string& path, const std::string& bytes) {
    CAtomicFile save;
    if (path.empty() || !save.Open(path.c_str())) return false;
    try {
        if (!bytes.empty()) save.File().Write(bytes.data(), static_cast<UINT>(bytes.size()));
    } catch (const CFileException&) {
        return false;
    }
    return save.Commit(CAtomicFile::Durability::kInPlace) != FALSE;
}

bool Writer::Text(const std::string& text, size_t size) {
    // A 256-byte field takes at most 255 bytes of text. An inner zero is refused because
    // Reader::Text would end there.
    if (text.size() >= size || text.find('\0') != std::string::npos) return false;
    out_.append(text);
    out_.append(size - text.size(), '\0');
    return true;
}

bool Reader::Text(std::string* text, size_t size) {
    if (Left() < size) return false;
    const char* field = bytes_.data() + at_;
    const void* zero = std::memchr(field, '\0', size);
    if (zero == nullptr) return false;
    text->assign(field, static_cast<const char*>(zero) - field);
    // Moves past the whole field, padding included, so the next read starts at the next field.
    at_ += size;
    return true;
}

}  // namespace civil_work
