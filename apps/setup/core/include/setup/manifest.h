// The installation's manifest, "<target>/.korvo-install": what the
// installer made, so that the uninstaller removes exactly that.
//
//   KORVO-INSTALL 1
//   d bin
//   f 18432 1767000000.123456789 bin/korvo
//
// One line per folder made ("d") or file placed ("f": its size in bytes, its
// modification time in seconds and nanoseconds, its path). Paths are
// relative to the target, in the file system's own bytes, without "." or
// ".." components. Lines are appended as the steps go; a later line for a
// path replaces an earlier one.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

namespace setup {

constexpr const char kManifestName[] = ".korvo-install";

struct ManifestEntry {
    bool folder = false;
    uint64_t size = 0;
    int64_t seconds = 0;
    long nanoseconds = 0;
    std::string path;  // relative, the file system's bytes
};

// Appends to a target's manifest, making it when missing.
class ManifestWriter {
public:
    ManifestWriter() = default;
    ~ManifestWriter();
    ManifestWriter(const ManifestWriter&) = delete;
    ManifestWriter& operator=(const ManifestWriter&) = delete;

    // `targetOs`: the target in the file system's bytes. False (errno set)
    // when the manifest cannot be opened or a kept one is not ours.
    bool Open(const std::string& targetOs);
    bool Folder(const std::string& relative);
    bool File(const std::string& relative, const struct stat& status);
    bool IsOpen() const { return fd_ >= 0; }

private:
    bool Append(const std::string& line);
    int fd_ = -1;
};

enum class ManifestRead { kRead, kMissing, kDamaged };

// The manifest's entries, the last for each path, in file order. Lines that
// break the format (an absolute path, "..", a bad number) are left out and
// counted in *skipped; a file without the first line is damaged.
ManifestRead ReadManifest(const std::string& targetOs, std::vector<ManifestEntry>* entries, int* skipped = nullptr);

// Whether a relative path may stand in a manifest.
bool SafeRelativePath(const std::string& relative);

}  // namespace setup
