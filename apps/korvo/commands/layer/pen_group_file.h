// The user-defined pen groups of "DATA\reg_pen.dat", as the pen group
// dialog writes them, read here (the layer edit's pen sets, and the pen
// group dialog when it opens the file).
//
// The file, little-endian: an int32 count of groups, then each group: its
// name (256 bytes, NUL-terminated), an int32 count of pens and that many
// 782-byte pen records (SXFPEN_REC).
//
// The file is untrusted: every count is checked against the bytes the file
// still holds. A group whose name, count or pens run past the end, or
// whose count is negative, ends the walk there; the whole groups before it
// are kept. Nothing here tells the user.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/drawing_state.h"

struct PenGroup {
    std::string name;               // CP932, up to its NUL
    int32_t count = 0;              // pens the file holds for the group
    uint64_t offset = 0;            // where its first pen lies in the file
    std::vector<SXFPEN_REC> pens;   // filled only when asked for
};

class CPenGroupFile {
public:
    static constexpr const char* kFile = "DATA\\reg_pen.dat";
    static constexpr int kNameBytes = 256;
    static constexpr uint64_t kPenBytes = sizeof(SXFPEN_REC);

    // The file of the home folder.
    static std::string HomeFile();

    // Reads the groups of the file at `path` (their names and counts, and
    // their pens with `with_pens`). false when the file cannot be opened or
    // read: no groups then. A damaged file is true with the whole groups
    // before the damage.
    bool Load(const std::string& path, bool with_pens = false);

    const std::vector<PenGroup>& Groups() const { return groups_; }
    // The first group named `name`; null when none is.
    const PenGroup* Find(const std::string& name) const;
    // The first `capacity` pens of the group named `name` read from the
    // file at `path` into `out`: how many were read; 0 when no group bears
    // the name or the file cannot be read.
    static int ReadGroupPens(const std::string& path, const std::string& name, SXFPEN_REC* out, int capacity);

private:
    std::vector<PenGroup> groups_;
};
