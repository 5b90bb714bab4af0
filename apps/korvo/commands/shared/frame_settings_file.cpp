/*
 * Moves one fixed-size frame record between memory and disk and checks it on the way in. Reading
 * goes through a local record that must pass the size and soundness checks before the caller's is
 * touched; writing goes through a temporary file that takes the target's place at the commit. The
 * default and hand-over calls only choose the path.
 */
#include "shared/frame_settings_file.h"

#include <cstdio>

#include "platform/file.h"
#include "platform/home.h"

namespace frame_settings {

std::string HomeFile(const char* name) {
    std::string path;
    HomePath(name, &path);
    return path;
}

FrameFileRead Read(const std::string& path, B_PFRAME* frame) {
    CFile file;
    if (frame == nullptr || path.empty() ||
        !file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone)) {
        return FrameFileRead::kMissing;
    }
    B_PFRAME read;
    try {
        // The length is compared first because a read of one record would not notice extra bytes
        // behind it.
        if (file.GetLength() != sizeof read) return FrameFileRead::kDamaged;
        if (file.Read(&read, sizeof read) != sizeof read) return FrameFileRead::kDamaged;
        file.Close();
    } catch (const CFileException&) {
        // A file that opens but fails while being read counts as missing, not as damaged.
        return FrameFileRead::kMissing;
    }
    if (!Sound(read)) return FrameFileRead::kDamaged;
    *frame = read;
    return FrameFileRead::kRead;
}

FrameFileRead ReadDefaults(B_PFRAME* frame) { return Read(HomeFile(kDefaultsFile), frame); }

void FillConfirmed(B_PFRAME* frame, int32_t paper_width, int32_t paper_height) {
    const int32_t year = frame->year, month = frame->month, day = frame->day;
    // The zeroed buffer is copied whole, so nothing of a longer earlier date stays behind the new
    // one.
    char text[kFrameTextBytes] = {};
    std::snprintf(text, sizeof text, "%d/%d/%d", static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    std::memcpy(frame->date_text, text, sizeof text);
    frame->paper_width = paper_width;
    frame->paper_height = paper_height;
}

bool MarginsFit(const B_PFRAME& frame, int32_t paper_width, int32_t paper_height) {
    // Widened to 64 bits so that the sum of two large 32-bit margins cannot overflow and seem to
    // fit.
    const int64_t left = frame.margin_left, right = frame.margin_right;
    const int64_t top = frame.margin_top, bottom = frame.margin_bottom;
    // The sums must stay strictly below the paper size: margins of 100 and 110 on a width of 210
    // leave no frame and are refused.
    return left >= 0 && right >= 0 && top >= 0 && bottom >= 0 && left + right < paper_width &&
           top + bottom < paper_height;
}

bool Write(const std::string& path, const B_PFRAME& frame) {
    CAtomicFile save;
    if (path.empty() || !save.Open(path.c_str())) return false;
    try {
        save.File().Write(&frame, sizeof frame);
    } catch (const CFileException&) {
        // Leaving without the commit keeps the target file as it was.
        return false;
    }
    return save.Commit() != FALSE;
}

bool WriteHandOver(const B_PFRAME& frame) { return Write(HomeFile(kHandOverFile), frame); }

bool WriteDefaults(const B_PFRAME& frame) { return Write(HomeFile(kDefaultsFile), frame); }

}  // namespace frame_settings
