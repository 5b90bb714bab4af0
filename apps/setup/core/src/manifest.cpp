#include "setup/manifest.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace setup {

namespace {

constexpr char kHeader[] = "KORVO-INSTALL 1\n";
constexpr size_t kHeaderLength = sizeof kHeader - 1;
// A manifest beyond this was not written by an installer.
constexpr off_t kManifestLimit = 64 << 20;

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool ReadWhole(int fd, std::string* text) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        text->append(buffer, static_cast<size_t>(n));
        if (text->size() > static_cast<size_t>(kManifestLimit)) return false;
    }
}

bool ParseUnsigned(const std::string& text, uint64_t* value) {
    if (text.empty() || text.size() > 19) return false;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    *value = v;
    return true;
}

bool ParseLine(const std::string& line, ManifestEntry* entry) {
    if (line.size() < 3 || line[1] != ' ') return false;
    if (line[0] == 'd') {
        entry->folder = true;
        entry->path = line.substr(2);
        return SafeRelativePath(entry->path);
    }
    if (line[0] != 'f') return false;
    const size_t sizeEnd = line.find(' ', 2);
    if (sizeEnd == std::string::npos) return false;
    const size_t timeEnd = line.find(' ', sizeEnd + 1);
    if (timeEnd == std::string::npos) return false;
    const std::string time = line.substr(sizeEnd + 1, timeEnd - sizeEnd - 1);
    const size_t dot = time.find('.');
    uint64_t size = 0, seconds = 0, nanoseconds = 0;
    if (!ParseUnsigned(line.substr(2, sizeEnd - 2), &size) || dot == std::string::npos ||
        !ParseUnsigned(time.substr(0, dot), &seconds) || time.size() - dot - 1 != 9 ||
        !ParseUnsigned(time.substr(dot + 1), &nanoseconds) || seconds > static_cast<uint64_t>(INT64_MAX)) {
        return false;
    }
    entry->folder = false;
    entry->size = size;
    entry->seconds = static_cast<int64_t>(seconds);
    entry->nanoseconds = static_cast<long>(nanoseconds);
    entry->path = line.substr(timeEnd + 1);
    return SafeRelativePath(entry->path);
}

}  // namespace

bool SafeRelativePath(const std::string& relative) {
    if (relative.empty() || relative.front() == '/' || relative.back() == '/') return false;
    if (relative.find('\0') != std::string::npos || relative.find('\n') != std::string::npos) return false;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t slash = relative.find('/', start);
        if (slash == std::string::npos) slash = relative.size();
        const std::string part = relative.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

ManifestWriter::~ManifestWriter() {
    if (fd_ >= 0) close(fd_);
}

bool ManifestWriter::Open(const std::string& targetOs) {
    const std::string path = targetOs + "/" + kManifestName;
    const int fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat st {};
    std::string text;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kManifestLimit || !ReadWhole(fd, &text)) {
        const int error = errno != 0 ? errno : EINVAL;
        close(fd);
        errno = error;
        return false;
    }
    if (text.empty()) {
        if (!WriteAll(fd, kHeader)) {
            const int error = errno;
            close(fd);
            errno = error;
            return false;
        }
    } else if (text.compare(0, kHeaderLength, kHeader) != 0) {
        close(fd);
        errno = EINVAL;
        return false;
    } else if (text.back() != '\n' && !WriteAll(fd, "\n")) {
        // A line cut by an earlier crash stays a line of its own.
        const int error = errno;
        close(fd);
        errno = error;
        return false;
    }
    fd_ = fd;
    return true;
}

bool ManifestWriter::Append(const std::string& line) {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    return WriteAll(fd_, line);
}

bool ManifestWriter::Folder(const std::string& relative) {
    if (!SafeRelativePath(relative)) {
        errno = EINVAL;
        return false;
    }
    return Append("d " + relative + "\n");
}

bool ManifestWriter::File(const std::string& relative, const struct stat& status) {
    if (!SafeRelativePath(relative)) {
        errno = EINVAL;
        return false;
    }
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%" PRIu64 " %" PRId64 ".%09ld ", static_cast<uint64_t>(status.st_size),
                  static_cast<int64_t>(status.st_mtim.tv_sec), static_cast<long>(status.st_mtim.tv_nsec));
    return Append(std::string("f ") + numbers + relative + "\n");
}

ManifestRead ReadManifest(const std::string& targetOs, std::vector<ManifestEntry>* entries, int* skipped) {
    entries->clear();
    if (skipped != nullptr) *skipped = 0;
    const std::string path = targetOs + "/" + kManifestName;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? ManifestRead::kMissing : ManifestRead::kDamaged;
    struct stat st {};
    std::string text;
    const bool read = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kManifestLimit && ReadWhole(fd, &text);
    close(fd);
    if (!read || text.compare(0, kHeaderLength, kHeader) != 0) return ManifestRead::kDamaged;
    std::map<std::string, size_t> at;
    size_t start = kHeaderLength;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        ManifestEntry entry;
        if (!ParseLine(line, &entry)) {
            if (skipped != nullptr) ++*skipped;
            continue;
        }
        const auto found = at.find(entry.path);
        if (found != at.end()) {
            (*entries)[found->second] = entry;
        } else {
            at.emplace(entry.path, entries->size());
            entries->push_back(std::move(entry));
        }
    }
    return ManifestRead::kRead;
}

}  // namespace setup
