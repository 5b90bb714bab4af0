// Byte-level rules for the system's CP932 names, shared by the file, home and
// registry code of the platform library.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/sjis.h"

namespace platform_internal {

// Length in bytes of the character that starts at text[i].
inline size_t CharLength(const std::string& text, size_t i) { return SjisCharLength(text, i); }

inline unsigned char AsciiLower(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Equal but for the case of single-byte ASCII letters; the bytes of
// double-byte characters compare exactly.
inline bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size();) {
        size_t n = CharLength(a, i);
        if (n != CharLength(b, i)) return false;
        if (n == 1) {
            if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
        } else if (a.compare(i, 2, b, i, 2) != 0) {
            return false;
        }
        i += n;
    }
    return true;
}

// The user's own home folder ($HOME, else the password database), without a
// trailing '/'.
std::string UserHomeFolder();

// A new empty file beside `path` (same folder) with a unique hidden name,
// ".<base>.<pid>.<n>.<hex>.tmp", opened for reading and writing; -1 with
// errno set on failure.
int CreateSiblingTemporary(const std::string& path, std::string* temporary);
// The <base> of those names for `path`: its file name, cut to stay inside
// the file system's name limit.
std::string SiblingTemporaryBase(const std::string& path);
// The <base> and <pid> of a name CreateSiblingTemporary makes; false for
// any other name.
bool ParseSiblingTemporary(const std::string& name, std::string* base, long* pid);

// Copies each (source, destination) pair as CopyFile(source, destination,
// TRUE) does, a whole copy with the source's mode and times put in place only
// where no file of that name exists, but without waiting for the disk; a pair
// that fails is left out. Answers the destinations placed.
std::vector<std::string> CopyFilesWithoutReplacing(const std::vector<std::pair<std::string, std::string>>& copies);
// Writes `files`, then the entries of `folders`, to the disk on a thread of
// its own, and returns at once.
void FlushToDiskInBackground(std::vector<std::string> files, std::vector<std::string> folders);

// The folder part of a path ("." for a bare name).
std::string FolderOf(const std::string& path);

}  // namespace platform_internal
