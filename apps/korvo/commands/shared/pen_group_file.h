// The user-defined pen groups of "DATA\reg_pen.dat" and of the pen group
// dialog's working copy "TEMP\reg_pen.dat": listing the groups, loading a
// group's pens, and the dialog's edits (save, rename, delete), its commit
// and its discard. The new-drawing dialog, the layer dialogs and the pen
// group dialog all go through here.
//
// The file, little-endian: an int32 count of groups, then each group: its
// name (256 bytes, NUL-terminated), an int32 count of pens and that many
// 782-byte pen records (SXFPEN_REC).
//
// The file is untrusted. Before anything is taken from it the whole file is
// checked: every count against the bytes the file still holds and a group's
// pens against the pen table's 1,000, every name and pen text ending inside
// its field, every line kind inside the drawing's line-kind table. A file
// that fails is damaged as a whole: the reader's groups and the caller's pen
// table stay as they were, and an edit leaves the file untouched. Writes go
// to a temporary file renamed into place, so a failed write never leaves a
// cut file behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "records/drawing_state.h"

struct PenGroup {
    std::string name;               // CP932, up to its NUL
    int32_t count = 0;              // pens the file holds for the group
    uint64_t offset = 0;            // where its first pen lies in the file
    std::vector<SXFPEN_REC> pens;   // filled only when asked for
};

// How a read or an edit of a pen-group file went.
enum class PenFileResult {
    kDone,
    kNothing,  // nothing to do: no pens, an empty name, no group of the name
    kRefused,  // a name that may not be given, or more pens than a group holds
    kMissing,  // the file cannot be opened
    kDamaged,  // the file fails its checks; nothing was taken or changed
    kFailed,   // the file cannot be written; the old one is still there
};

// What loading a group gave: how many pens the file holds for it and how
// many of them fitted into the caller's table.
struct GroupPens {
    PenFileResult result = PenFileResult::kNothing;
    int stored = 0;
    int read = 0;
    bool Cut() const { return read < stored; }
};

class CPenGroupFile {
public:
    static constexpr const char* kFile = "DATA\\reg_pen.dat";
    static constexpr const char* kWorkingCopy = "TEMP\\reg_pen.dat";
    // The pens in use: a group of this name lives only in the working copy.
    static constexpr const char* kInUseName = "使用中のペン";
    static constexpr int kNameBytes = 256;
    static constexpr int kMaxPens = kPenTableCapacity;
    static constexpr uint64_t kPenBytes = sizeof(SXFPEN_REC);

    // The files of the home folder.
    static std::string HomeFile();
    static std::string WorkingCopyFile();

    // A name a new, copied or renamed group may take: not empty, at most
    // 255 bytes, and not the name of the pens in use (the commit would drop
    // that group).
    static bool NameAllowed(const std::string& name);

    // Reads the groups of the file at `path` (their names and counts, and
    // their pens with `with_pens`). Anything but kDone leaves Groups() as it
    // was.
    PenFileResult Read(const std::string& path, bool with_pens = false);
    // Read as a yes or no: true only for a sound file.
    bool Load(const std::string& path, bool with_pens = false) { return Read(path, with_pens) == PenFileResult::kDone; }

    const std::vector<PenGroup>& Groups() const { return groups_; }
    // The first group named `name`; null when none is.
    const PenGroup* Find(const std::string& name) const;

    // The first group named `name` of the file at `path`: its first
    // `capacity` pens into `out`. kNothing when no group bears the name; then
    // and on every failure `out` is untouched.
    static GroupPens LoadGroup(const std::string& path, const std::string& name, SXFPEN_REC* out, int capacity);
    // The same into a pen table, whose count becomes the pens read.
    static GroupPens LoadGroup(const std::string& path, const std::string& name, PEN_TABLE* table);
    // LoadGroup's pens read; 0 for none.
    static int ReadGroupPens(const std::string& path, const std::string& name, SXFPEN_REC* out, int capacity);

    // The working copy made anew from `from`. When `from` is missing or
    // damaged an older copy is removed (the first save starts a new one)
    // and the result says why.
    static PenFileResult MakeWorkingCopy(const std::string& from, const std::string& to);
    // The group `name` with `count` pens: every group of that name takes
    // them, or the group is appended when none bears it. A file that does
    // not exist counts as one without groups. kNothing for no pens or an
    // empty name; kRefused for a name over 255 bytes or over 1,000 pens.
    static PenFileResult SaveGroup(const std::string& path, const std::string& name, const SXFPEN_REC* pens, int count);
    // The first group named `from` takes the name `to` (see NameAllowed).
    static PenFileResult RenameGroup(const std::string& path, const std::string& from, const std::string& to);
    // Every group named `name` removed. With `next_pens`, the pens of the
    // last kept group named `next` go there (its count too); a table no
    // group fills is untouched.
    static PenFileResult DeleteGroup(const std::string& path, const std::string& name, const std::string& next = "",
                                     PEN_TABLE* next_pens = nullptr);
    // The working copy into `target` without the groups of the pens in use,
    // then the working copy removed. On any failure `target` and the working
    // copy stay as they were.
    static PenFileResult Commit(const std::string& working, const std::string& target);
    // The working copy removed; the file of the groups stays as it was.
    static void Discard(const std::string& working);

private:
    std::vector<PenGroup> groups_;
};
