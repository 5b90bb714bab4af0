/*
 * Walks the pen group file from front to back, since a group's length depends on its own pen count
 * and its place on those before it. Load notes each whole group's name, count and offset;
 * ReadGroupPens makes such a walk without pens, then opens the file again and reads just the
 * wanted pens at the noted offset.
 */
#include "layer/pen_group_file.h"

#include <algorithm>
#include <cstring>

#include "platform/file.h"
#include "platform/home.h"

std::string CPenGroupFile::HomeFile() {
    std::string path;
    HomePath(kFile, &path);
    return path;
}

bool CPenGroupFile::Load(const std::string& path, bool with_pens) {
    groups_.clear();
    CFile file;
    if (path.empty() || !file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone)) return false;
    try {
        const uint64_t length = file.GetLength();
        int32_t n = 0;
        if (length < sizeof n || file.Read(&n, sizeof n) != sizeof n) return false;
        uint64_t at = sizeof n;
        // A negative count runs no turn and leaves no groups; one too large ends at the checks
        // below.
        for (int32_t g = 0; g < n; ++g) {
            char name[kNameBytes + 1] = {};
            int32_t count = 0;
            // `at` never passes `length`, so this unsigned difference cannot wrap.
            if (length - at < kNameBytes + sizeof count) break;
            if (file.Read(name, kNameBytes) != kNameBytes || file.Read(&count, sizeof count) != sizeof count) break;
            at += kNameBytes + sizeof count;
            // Dividing the bytes left avoids trusting a product: with 2000 left, 2000 / 782 allows
            // 2 pens, and a count of 3 ends the walk.
            if (count < 0 || static_cast<uint64_t>(count) > (length - at) / kPenBytes) break;
            PenGroup group;
            // A name that fills all 256 bytes without a NUL is taken whole.
            group.name.assign(name, strnlen(name, kNameBytes));
            group.count = count;
            group.offset = at;
            const uint64_t bytes = static_cast<uint64_t>(count) * kPenBytes;
            if (with_pens && count > 0) {
                group.pens.resize(static_cast<size_t>(count));
                if (file.Read(group.pens.data(), static_cast<UINT>(bytes)) != bytes) break;
            } else {
                file.Seek(static_cast<LONGLONG>(at + bytes), CFile::begin);
            }
            at += bytes;
            groups_.push_back(std::move(group));
        }
        file.Close();
    } catch (const CFileException&) {
    }
    return true;
}

const PenGroup* CPenGroupFile::Find(const std::string& name) const {
    for (const PenGroup& group : groups_) {
        if (group.name == name) return &group;
    }
    return nullptr;
}

int CPenGroupFile::ReadGroupPens(const std::string& path, const std::string& name, SXFPEN_REC* out, int capacity) {
    CPenGroupFile groups;
    if (out == nullptr || capacity <= 0 || !groups.Load(path)) return 0;
    const PenGroup* group = groups.Find(name);
    if (group == nullptr) return 0;
    const int wanted = std::min(group->count, capacity);
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone)) return 0;
    try {
        file.Seek(static_cast<LONGLONG>(group->offset), CFile::begin);
        const UINT bytes = static_cast<UINT>(wanted * kPenBytes);
        // A short read returns 0 although `out` may be partly overwritten, so callers must go by
        // the returned number.
        if (file.Read(out, bytes) != bytes) return 0;
        file.Close();
    } catch (const CFileException&) {
        return 0;
    }
    return wanted;
}
