/*
 * Moves the arrowhead record between its file and the dialog's settings. Read fills a local record
 * and hands it over only once its length and Sound have passed, so the caller's record survives a
 * failed read. ApplySizes and FromSettings carry the two sizes to and from dim_size[1] and
 * dim_size[2].
 */
#include "dimension/edge_frame_file.h"

#include <cmath>

#include "platform/file.h"
#include "platform/home.h"

namespace edge_frame {

bool Sound(const EDGE_FRAME& record) {
    // The packed doubles lie at byte offsets 2 and 10, so the fields are copied to aligned locals
    // first.
    const int kind = record.arrow_kind, dir = record.arrow_dir, fixed = record.fixed_ext_len;
    const double size = record.arrow_size, dot = record.dot_size;
    return kind >= 1 && kind <= kArrowKinds && (dir == 1 || dir == 2) && std::isfinite(size) && size > 0 &&
           std::isfinite(dot) && dot > 0 && (fixed == 0 || fixed == 1);
}

EdgeFrameRead Read(const std::string& path, EDGE_FRAME* record) {
    CFile file;
    if (record == nullptr || path.empty() ||
        !file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone)) {
        return EdgeFrameRead::kMissing;
    }
    EDGE_FRAME read{};
    try {
        // Tested before reading, as a longer file would otherwise fill the record and pass for
        // whole.
        if (file.GetLength() != sizeof read) return EdgeFrameRead::kDamaged;
        if (file.Read(&read, sizeof read) != sizeof read) return EdgeFrameRead::kDamaged;
        file.Close();
    } catch (const CFileException&) {
        // A read error counts as missing; damaged is kept for a wrong length or unsound values.
        return EdgeFrameRead::kMissing;
    }
    if (!Sound(read)) return EdgeFrameRead::kDamaged;
    *record = read;
    return EdgeFrameRead::kRead;
}

bool Write(const std::string& path, const EDGE_FRAME& record) {
    CAtomicFile save;
    if (path.empty() || !save.Open(path.c_str())) return false;
    try {
        save.File().Write(&record, sizeof record);
    } catch (const CFileException&) {
        return false;
    }
    // The return after a failed write skips Commit, so the old file stays in place.
    return save.Commit() != FALSE;
}

std::string HomeFile() {
    std::string path;
    HomePath(kFileName, &path);
    return path;
}

void ApplySizes(const EDGE_FRAME& record, B_MODE* mode) {
    const double size = record.arrow_size, dot = record.dot_size;
    mode->dim_size[1] = size;
    mode->dim_size[2] = dot;
}

EDGE_FRAME FromSettings(uint8_t arrow_kind, uint8_t arrow_dir, const B_MODE& mode, uint8_t fixed_ext_len) {
    EDGE_FRAME record{};
    record.arrow_kind = arrow_kind;
    record.arrow_dir = arrow_dir;
    record.arrow_size = mode.dim_size[1];
    record.dot_size = mode.dim_size[2];
    record.fixed_ext_len = fixed_ext_len;
    return record;
}

}  // namespace edge_frame
