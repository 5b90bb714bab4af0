// Version tags, the bounded header reader and the layout helpers of the
// native file header.
#include <cstring>

#include "header_internal.h"

namespace {

// Maps version tags to ZemVersion values, sizes the table area of a 5.0 header, and reads header
// data without leaving the file's length. The version found from a tag decides which layout the
// readers follow. HeaderFile carries the position and the first failure through a chain of calls,
// so a caller checks once at the end. SeekBehindOldFigures uses it to step over the figures that
// precede the oldest headers. The last error is a single variable shared by every CZemInfo object,
// and each later SetLastError overwrites it.
struct TagVersion {
    const char* tag;
    ZemVersion version;
};

constexpr TagVersion kTags[] = {
    {kTag20, ZemVersion::k20},   {kTag30, ZemVersion::k30},   {kTag35, ZemVersion::k35},
    {kTag351, ZemVersion::k351}, {kTag352, ZemVersion::k352}, {kTag353, ZemVersion::k353},
    {kTag354, ZemVersion::k354}, {kTag355, ZemVersion::k355}, {kTag356, ZemVersion::k356},
    {kTag40, ZemVersion::k40},   {kTag50, ZemVersion::k50},
};

CZemInfo::HeaderError last_error = CZemInfo::kHeaderOk;

uint64_t NonNegative(int count) { return count > 0 ? static_cast<uint64_t>(count) : 0; }

}  // namespace

ZemVersion ZemVersionOfTag(const char* tag) {
    if (!tag) return ZemVersion::kUnknown;
    for (const TagVersion& known : kTags)
        if (std::strcmp(tag, known.tag) == 0) return known.version;
    return ZemVersion::kUnknown;
}

bool HeaderFollowsFigures(ZemVersion version) {
    return version == ZemVersion::k20 || version == ZemVersion::k30 ||
           version == ZemVersion::k35 || version == ZemVersion::k351 ||
           version == ZemVersion::k352;
}

bool IsOldHeaderVersion(ZemVersion version) {
    return HeaderFollowsFigures(version) || version == ZemVersion::k353 ||
           version == ZemVersion::k354 || version == ZemVersion::k355 ||
           version == ZemVersion::k356;
}

// Negative counts add nothing, so the result is at least sizeof(TABLE_HEAD) and callers can
// subtract that size without wrapping.
uint64_t TableArea50Bytes(int groups, int layers, int fonts, int pens) {
    return sizeof(TABLE_HEAD) + NonNegative(groups) * sizeof(GROUP_REC) +
           NonNegative(layers) * sizeof(LAYER_REC) + kLineKindAreaBytes + kLineWidthBytes +
           NonNegative(fonts) * sizeof(FONT_REC) + NonNegative(pens) * sizeof(SXFPEN_REC);
}

// Changes a copy, so the live table keeps its window id while the file gets kNoWindow.
DRAW_HEADER DrawHeaderForFile(const DRAW_HEADER& drawing) {
    DRAW_HEADER filed = drawing;
    filed.window = kNoWindow;
    return filed;
}

CZemInfo::HeaderError CZemInfo::LastHeaderError() { return last_error; }

namespace zeminfo_header {

void SetLastError(HeaderError error) { last_error = error; }

HeaderFile::HeaderFile(CFile* file) : file_(file) {
    if (!file_ || !file_->IsOpen()) {
        Fail(CZemInfo::kHeaderFileError);
        return;
    }
    try {
        length_ = file_->GetLength();
        position_ = file_->GetPosition();
        // Remaining() is an unsigned difference and would wrap if the position lay behind the end.
        if (position_ > length_) Fail(CZemInfo::kHeaderTruncated);
    } catch (const CFileException&) {
        Fail(CZemInfo::kHeaderFileError);
    }
}

bool HeaderFile::Fail(HeaderError error) {
    if (error_ == CZemInfo::kHeaderOk) error_ = error;
    return false;
}

bool HeaderFile::SeekTo(uint64_t offset) {
    if (Failed()) return false;
    if (offset > length_) return Fail(CZemInfo::kHeaderTruncated);
    try {
        file_->Seek(static_cast<LONGLONG>(offset), CFile::begin);
    } catch (const CFileException&) {
        return Fail(CZemInfo::kHeaderFileError);
    }
    position_ = offset;
    return true;
}

bool HeaderFile::Read(void* buffer, uint64_t bytes) {
    if (Failed()) return false;
    // Comparing with what remains, instead of adding to the position, keeps a huge size from
    // wrapping past the check.
    if (bytes > Remaining()) return Fail(CZemInfo::kHeaderTruncated);
    auto* out = static_cast<uint8_t*>(buffer);
    try {
        // CFile reads at most a UINT at a time.
        uint64_t left = bytes;
        while (left > 0) {
            UINT chunk = static_cast<UINT>(left < 0x40000000u ? left : 0x40000000u);
            UINT got = file_->Read(out, chunk);
            // Without this exit, a file that yields fewer bytes than its measured length would
            // keep the loop running forever.
            if (got == 0) return Fail(CZemInfo::kHeaderTruncated);
            out += got;
            left -= got;
            position_ += got;
        }
    } catch (const CFileException&) {
        return Fail(CZemInfo::kHeaderFileError);
    }
    return true;
}

bool HeaderFile::Skip(uint64_t bytes) {
    if (Failed()) return false;
    if (bytes > Remaining()) return Fail(CZemInfo::kHeaderTruncated);
    return SeekTo(position_ + bytes);
}

bool HeaderFile::ReadInt32(int32_t* value) { return Read(value, sizeof(*value)); }

// Clamping at 0 lets callers cast the count to uint64_t and multiply it by a record size.
bool HeaderFile::ReadCount(int32_t* count) {
    if (!ReadInt32(count)) return false;
    if (*count < 0) *count = 0;
    return true;
}

bool SeekBehindOldFigures(HeaderFile* file, ZemVersion version) {
    int32_t counts[kOldCountBlockBytes / 4] = {};
    if (!file->SeekTo(0) || !file->Read(counts, sizeof(counts))) return false;

    // Record sizes of points, lines, circles, ellipses, the fifth kind and
    // texts; 2.0 stores whole pages of 100 records.
    static constexpr uint64_t k20[] = {36, 66, 58, 66, 77, 199};
    static constexpr uint64_t k30[] = {36, 66, 58, 74, 77, 200};
    static constexpr uint64_t k35[] = {37, 67, 59, 75, 78, 200};
    static constexpr uint64_t k351[] = {37, 67, 59, 75, 78, 201};
    // 3.52 shares the sizes of 3.51.
    const uint64_t* sizes = version == ZemVersion::k20   ? k20
                            : version == ZemVersion::k30 ? k30
                            : version == ZemVersion::k35 ? k35
                                                         : k351;
    uint64_t bytes = kOldFiguresOffset;
    for (int kind = 0; kind < 6; ++kind) {
        uint64_t n = NonNegative(counts[kind]);
        // Rounds up to whole pages: 0 stays 0, 1 and 100 give 100, 101 gives 200.
        if (version == ZemVersion::k20) n = (n + 99) / 100 * 100;
        bytes += sizes[kind] * n;
    }
    // Two points and one line in a 3.0 file end 2 * 36 + 66 = 138 bytes behind kOldFiguresOffset.
    // Counts that point past the end of the file fail here as truncated.
    return file->SeekTo(bytes);
}

}  // namespace zeminfo_header
