/*
 * Parses pen-group files into memory and edits them by writing the whole file anew. ReadBytes
 * loads the bytes, and Parse checks them and builds the groups. SaveGroup, RenameGroup,
 * DeleteGroup and Commit change that list and hand it to WriteGroups, so an existing file passes
 * the full check before an edit is written. WriteGroups takes its pens and their number from each
 * group's pens vector, not from its count field, so groups meant for writing must have been read
 * with their pens.
 */
#include "shared/pen_group_file.h"

#include <algorithm>
#include <cstring>

#include "platform/file.h"
#include "platform/home.h"

namespace {

using Bytes = std::vector<char>;

// Far beyond any real set of groups; a larger file is not read into memory.
constexpr uint64_t kMaxFileBytes = uint64_t{1} << 30;
// 260 bytes, the least a group takes in the file even when it has no pens.
constexpr uint64_t kGroupHeadBytes = CPenGroupFile::kNameBytes + sizeof(int32_t);

// The search stops at the field's size, so a field without a NUL is reported and not read past.
bool EndsInside(const char* field, size_t size) { return std::memchr(field, '\0', size) != nullptr; }

// A pen whose texts run past their fields or whose line kind lies outside
// the drawing's table would be read past its end by whoever shows it.
bool PenSound(const SXFPEN_REC& pen) {
    // As an unsigned byte the kind has no negative values, so the single test against the upper
    // bound covers both ends of the table.
    const uint8_t kind = pen.line_kind;
    return EndsInside(pen.name, sizeof pen.name) && EndsInside(pen.layer_name, sizeof pen.layer_name) &&
           EndsInside(reinterpret_cast<const char*>(pen.dialog_data), sizeof pen.dialog_data) &&
           kind < kLineKindCount;
}

PenFileResult ReadBytes(const std::string& path, Bytes* bytes) {
    CFile file;
    if (path.empty() || !file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone)) {
        return PenFileResult::kMissing;
    }
    try {
        const uint64_t length = file.GetLength();
        // The limit also keeps the length within the UINT that the single read below takes.
        if (length > kMaxFileBytes) return PenFileResult::kDamaged;
        bytes->resize(static_cast<size_t>(length));
        if (file.Read(bytes->data(), static_cast<UINT>(length)) != length) return PenFileResult::kMissing;
        file.Close();
    } catch (const CFileException&) {
        return PenFileResult::kMissing;
    }
    return PenFileResult::kDone;
}

// The groups of a whole file, checked through before any is kept.
PenFileResult Parse(const Bytes& bytes, bool with_pens, std::vector<PenGroup>* out) {
    const uint64_t length = bytes.size();
    int32_t n = 0;
    if (length < sizeof n) return PenFileResult::kDamaged;
    std::memcpy(&n, bytes.data(), sizeof n);
    // Each group needs at least its head, which bounds the count before the loop starts: a file of
    // 524 bytes can hold (524 - 4) / 260 = 2 groups at most. Dividing the bytes left, here and for
    // the pens, avoids a product that could overflow.
    if (n < 0 || static_cast<uint64_t>(n) > (length - sizeof n) / kGroupHeadBytes) return PenFileResult::kDamaged;
    std::vector<PenGroup> groups;
    uint64_t at = sizeof n;
    for (int32_t g = 0; g < n; ++g) {
        // The position never passes the length, because each step forward is first checked against
        // the bytes left, so this unsigned subtraction cannot wrap.
        if (length - at < kGroupHeadBytes) return PenFileResult::kDamaged;
        const char* name = bytes.data() + at;
        if (!EndsInside(name, CPenGroupFile::kNameBytes)) return PenFileResult::kDamaged;
        int32_t count = 0;
        // Copied out because the count may lie unaligned: after a first group with one pen the
        // next head starts at 4 + 260 + 782 = 1046, which is no multiple of four.
        std::memcpy(&count, name + CPenGroupFile::kNameBytes, sizeof count);
        at += kGroupHeadBytes;
        // The limit of kMaxPens is also what lets DeleteGroup copy a whole group into a pen table
        // without a test of its own.
        if (count < 0 || count > CPenGroupFile::kMaxPens ||
            static_cast<uint64_t>(count) > (length - at) / CPenGroupFile::kPenBytes) {
            return PenFileResult::kDamaged;
        }
        PenGroup group;
        group.name.assign(name, strnlen(name, CPenGroupFile::kNameBytes));
        group.count = count;
        group.offset = at;
        for (int32_t p = 0; p < count; ++p) {
            SXFPEN_REC pen;
            std::memcpy(&pen, bytes.data() + at + p * CPenGroupFile::kPenBytes, sizeof pen);
            // The pens are checked even when the caller does not want them, so listing the groups
            // refuses the same files as loading one.
            if (!PenSound(pen)) return PenFileResult::kDamaged;
            if (with_pens) group.pens.push_back(pen);
        }
        at += static_cast<uint64_t>(count) * CPenGroupFile::kPenBytes;
        groups.push_back(std::move(group));
    }
    *out = std::move(groups);
    return PenFileResult::kDone;
}

// The groups of the file at `path` with their pens; a missing file has
// none when `missing_is_empty`.
PenFileResult ReadGroups(const std::string& path, bool missing_is_empty, std::vector<PenGroup>* groups) {
    Bytes bytes;
    const PenFileResult read = ReadBytes(path, &bytes);
    // Only a missing file can count as empty. A damaged one is still reported, which keeps
    // SaveGroup from replacing it with a file of one group.
    if (read == PenFileResult::kMissing && missing_is_empty) {
        groups->clear();
        return PenFileResult::kDone;
    }
    if (read != PenFileResult::kDone) return read;
    return Parse(bytes, true, groups);
}

// The field starts as zeros and takes at most 255 bytes, so a NUL always ends it and the rest of
// the field is written as zeros.
void PutName(Bytes* bytes, const std::string& name) {
    char field[CPenGroupFile::kNameBytes] = {};
    std::memcpy(field, name.data(), std::min(name.size(), sizeof field - 1));
    bytes->insert(bytes->end(), field, field + sizeof field);
}

// Appends the value's bytes as they lie in memory, so T must be a plain record whose layout is
// that of the file.
template <typename T>
void Put(Bytes* bytes, const T& value) {
    const char* p = reinterpret_cast<const char*>(&value);
    bytes->insert(bytes->end(), p, p + sizeof value);
}

// The groups written anew at `path`, in one piece or not at all.
PenFileResult WriteGroups(const std::string& path, const std::vector<PenGroup>& groups) {
    Bytes bytes;
    Put(&bytes, static_cast<int32_t>(groups.size()));
    for (const PenGroup& group : groups) {
        PutName(&bytes, group.name);
        Put(&bytes, static_cast<int32_t>(group.pens.size()));
        for (const SXFPEN_REC& pen : group.pens) Put(&bytes, pen);
    }
    CAtomicFile save;
    if (!save.Open(path.c_str())) return PenFileResult::kFailed;
    try {
        save.File().Write(bytes.data(), static_cast<UINT>(bytes.size()));
    } catch (const CFileException&) {
        return PenFileResult::kFailed;
    }
    return save.Commit() ? PenFileResult::kDone : PenFileResult::kFailed;
}

// Strictly less than the field size, which leaves one byte for the NUL.
bool FitsName(const std::string& name) { return !name.empty() && name.size() < CPenGroupFile::kNameBytes; }

}  // namespace

std::string CPenGroupFile::HomeFile() {
    std::string path;
    HomePath(kFile, &path);
    return path;
}

std::string CPenGroupFile::WorkingCopyFile() {
    std::string path;
    HomePath(kWorkingCopy, &path);
    return path;
}

// A NUL inside the name is refused because the name would come back shorter: reading stops at the
// first one, and the group could no longer be found by the name it was given.
bool CPenGroupFile::NameAllowed(const std::string& name) {
    return FitsName(name) && name.find('\0') == std::string::npos && name != kInUseName;
}

PenFileResult CPenGroupFile::Read(const std::string& path, bool with_pens) {
    Bytes bytes;
    const PenFileResult read = ReadBytes(path, &bytes);
    if (read != PenFileResult::kDone) return read;
    return Parse(bytes, with_pens, &groups_);
}

// The pointer leads into groups_, so it holds only until the next successful Read or the end of
// this object.
const PenGroup* CPenGroupFile::Find(const std::string& name) const {
    for (const PenGroup& group : groups_) {
        if (group.name == name) return &group;
    }
    return nullptr;
}

GroupPens CPenGroupFile::LoadGroup(const std::string& path, const std::string& name, SXFPEN_REC* out, int capacity) {
    GroupPens loaded;
    CPenGroupFile file;
    loaded.result = file.Read(path, true);
    if (loaded.result != PenFileResult::kDone) return loaded;
    const PenGroup* group = file.Find(name);
    if (group == nullptr) {
        loaded.result = PenFileResult::kNothing;
        return loaded;
    }
    loaded.stored = group->count;
    // Without a buffer or capacity nothing is copied, but stored still tells the group's size. A
    // group of 12 pens with a capacity of 10 gives stored 12 and read 10, and Cut() is true.
    loaded.read = out != nullptr && capacity > 0 ? std::min(group->count, capacity) : 0;
    std::copy(group->pens.begin(), group->pens.begin() + loaded.read, out);
    return loaded;
}

GroupPens CPenGroupFile::LoadGroup(const std::string& path, const std::string& name, PEN_TABLE* table) {
    if (table == nullptr) return GroupPens{};
    const GroupPens loaded = LoadGroup(path, name, table->pen, kPenTableCapacity);
    // On failure the table keeps its old count, in step with its untouched pens.
    if (loaded.result == PenFileResult::kDone) table->count = loaded.read;
    return loaded;
}

int CPenGroupFile::ReadGroupPens(const std::string& path, const std::string& name, SXFPEN_REC* out, int capacity) {
    return LoadGroup(path, name, out, capacity).read;
}

PenFileResult CPenGroupFile::MakeWorkingCopy(const std::string& from, const std::string& to) {
    CPenGroupFile file;
    // Read only to check the file; the copy itself is made from the file's bytes. FALSE lets
    // CopyFile replace an older working copy.
    const PenFileResult read = file.Read(from);
    if (read != PenFileResult::kDone) {
        DeleteFile(to.c_str());
        return read;
    }
    return CopyFile(from.c_str(), to.c_str(), FALSE) ? PenFileResult::kDone : PenFileResult::kFailed;
}

PenFileResult CPenGroupFile::SaveGroup(const std::string& path, const std::string& name, const SXFPEN_REC* pens,
                                       int count) {
    if (count < 1 || pens == nullptr || name.empty()) return PenFileResult::kNothing;
    // FitsName and not NameAllowed, since the group of the pens in use has to be saved into the
    // working copy under its reserved name.
    if (!FitsName(name) || count > kMaxPens) return PenFileResult::kRefused;
    std::vector<PenGroup> groups;
    const PenFileResult read = ReadGroups(path, true, &groups);
    if (read != PenFileResult::kDone) return read;
    bool replaced = false;
    for (PenGroup& group : groups) {
        if (group.name != name) continue;
        // The group's count and offset keep their old values here, which does no harm because
        // WriteGroups looks at neither.
        group.pens.assign(pens, pens + count);
        replaced = true;
    }
    if (!replaced) {
        PenGroup group;
        group.name = name;
        group.pens.assign(pens, pens + count);
        groups.push_back(std::move(group));
    }
    return WriteGroups(path, groups);
}

PenFileResult CPenGroupFile::RenameGroup(const std::string& path, const std::string& from, const std::string& to) {
    if (!NameAllowed(to)) return PenFileResult::kRefused;
    std::vector<PenGroup> groups;
    const PenFileResult read = ReadGroups(path, false, &groups);
    if (read != PenFileResult::kDone) return read;
    for (PenGroup& group : groups) {
        if (group.name != from) continue;
        group.name = to;
        // Returns at the first match, so later groups of the same name keep it; without a match
        // the file is not written at all.
        return WriteGroups(path, groups);
    }
    return PenFileResult::kNothing;
}

PenFileResult CPenGroupFile::DeleteGroup(const std::string& path, const std::string& name, const std::string& next,
                                         PEN_TABLE* next_pens) {
    std::vector<PenGroup> groups;
    const PenFileResult read = ReadGroups(path, false, &groups);
    if (read != PenFileResult::kDone) return read;
    const auto gone = std::remove_if(groups.begin(), groups.end(), [&](const PenGroup& g) { return g.name == name; });
    const bool removed = gone != groups.end();
    groups.erase(gone, groups.end());
    // The file is written only when a group went, and a failed write returns before the caller's
    // table is touched.
    if (removed) {
        const PenFileResult written = WriteGroups(path, groups);
        if (written != PenFileResult::kDone) return written;
    }
    // The table is filled even when nothing was removed and the result is kNothing. If next equals
    // name, its groups are already gone from the list and the table stays as it was.
    if (next_pens != nullptr) {
        for (const PenGroup& group : groups) {
            if (group.name != next) continue;
            next_pens->count = static_cast<int32_t>(group.pens.size());
            std::copy(group.pens.begin(), group.pens.end(), next_pens->pen);
        }
    }
    return removed ? PenFileResult::kDone : PenFileResult::kNothing;
}

PenFileResult CPenGroupFile::Commit(const std::string& working, const std::string& target) {
    std::vector<PenGroup> groups;
    const PenFileResult read = ReadGroups(working, false, &groups);
    if (read != PenFileResult::kDone) return read;
    // The groups are dropped from the list in memory only, so the working copy still holds the
    // pens in use if the write below fails.
    groups.erase(std::remove_if(groups.begin(), groups.end(), [](const PenGroup& g) { return g.name == kInUseName; }),
                 groups.end());
    const PenFileResult written = WriteGroups(target, groups);
    // Deleted only after the target is written, since until then the working copy is the only
    // place that holds the edits.
    if (written == PenFileResult::kDone) DeleteFile(working.c_str());
    return written;
}

void CPenGroupFile::Discard(const std::string& working) { DeleteFile(working.c_str()); }
