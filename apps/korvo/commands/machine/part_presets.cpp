/*
 * Moves preset bytes between a small file and chosen runs of the parameter record, with a layout
 * saying which bytes go where. Load() reads the file completely before Apply() touches the record,
 * so a read error changes nothing. Save() collects the bytes first and replaces the preset only at
 * the commit.
 */
#include "machine/part_presets.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/file.h"
#include "platform/home.h"

namespace part_presets {

namespace {

// Preset files are small; anything larger is read no further than this.
constexpr size_t kMostBytes = 4096;

}  // namespace

std::string PathOf(const std::string& stem) {
    if (stem.empty()) return std::string();
    std::string path;
    if (!HomePath(("DATA\\" + stem + ".dat").c_str(), &path)) return std::string();
    return path;
}

void Apply(const std::vector<unsigned char>& bytes, const Layout& layout, B_PART* record) {
    auto* out = reinterpret_cast<unsigned char*>(record);
    size_t at = 0;
    for (const Field& f : layout) {
        if (at >= bytes.size()) return;
        // A field may end exactly at the record's 884 bytes: offset 804 with 80 bytes passes, 805
        // stops the whole run.
        if (f.offset + f.bytes > sizeof(B_PART)) return;
        const size_t here = std::min(f.bytes, bytes.size() - at);
        const unsigned char* from = bytes.data() + at;
        switch (f.kind) {
            case Field::kDoubles:
                // Only whole numbers count: with 20 bytes left, those at 0 and 8 are read and the
                // last 4 bytes are dropped.
                for (size_t k = 0; k + sizeof(double) <= here; k += sizeof(double)) {
                    double v = 0;
                    std::memcpy(&v, from + k, sizeof v);
                    if (std::isfinite(v)) std::memcpy(out + f.offset + k, &v, sizeof v);
                }
                break;
            case Field::kText:
                // The zero must lie within the bytes present, so a text cut off by the file's end
                // is not taken.
                if (std::memchr(from, 0, here) != nullptr) std::memcpy(out + f.offset, from, here);
                break;
            case Field::kRaw: std::memcpy(out + f.offset, from, here); break;
            case Field::kSkip: break;
        }
        // Advances by the full field size even when fewer bytes were there; the next pass then
        // finds the end and returns.
        at += f.bytes;
    }
}

bool Load(const std::string& stem, const Layout& layout, B_PART* record) {
    const std::string path = PathOf(stem);
    CFile file;
    if (path.empty() || !file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite)) {
        return false;
    }
    std::vector<unsigned char> bytes;
    try {
        const ULONGLONG length = file.GetLength();
        // The minimum is taken in 64 bits before narrowing, so a huge length cannot wrap to a
        // small size_t.
        bytes.resize(static_cast<size_t>(std::min<ULONGLONG>(length, kMostBytes)));
        size_t got = 0;
        while (got < bytes.size()) {
            const UINT n = file.Read(bytes.data() + got, static_cast<UINT>(bytes.size() - got));
            // A file that ends earlier than its reported length stops the loop, and the buffer is
            // then cut to what was read.
            if (n == 0) break;
            got += n;
        }
        bytes.resize(got);
        file.Close();
    } catch (const CFileException&) {
        return false;
    }
    Apply(bytes, layout, record);
    return true;
}

std::vector<unsigned char> Bytes(const B_PART& record, const Layout& layout) {
    const auto* in = reinterpret_cast<const unsigned char*>(&record);
    std::vector<unsigned char> bytes;
    for (const Field& f : layout) {
        if (f.offset + f.bytes > sizeof(B_PART)) break;
        if (f.kind == Field::kSkip) continue;
        bytes.insert(bytes.end(), in + f.offset, in + f.offset + f.bytes);
    }
    return bytes;
}

bool Save(const std::string& stem, const Layout& layout, const B_PART& record, std::string* failed) {
    if (stem.empty()) return true;
    const std::string path = PathOf(stem);
    // Filled in before anything can fail and cleared only after the commit, so every false return
    // leaves a name to show; without a full path it is the relative one.
    if (failed != nullptr) *failed = path.empty() ? "DATA\\" + stem + ".dat" : path;
    if (path.empty()) return false;
    const std::vector<unsigned char> bytes = Bytes(record, layout);
    CAtomicFile save;
    if (!save.Open(path.c_str())) return false;
    try {
        save.File().Write(bytes.data(), static_cast<UINT>(bytes.size()));
    } catch (const CFileException&) {
        return false;
    }
    // Until this succeeds the old preset stays in place, so a failed write loses nothing.
    if (save.Commit() == FALSE) return false;
    if (failed != nullptr) failed->clear();
    return true;
}

}  // namespace part_presets
