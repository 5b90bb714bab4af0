#include "listcommon/section_io.h"

#include <algorithm>
#include <cstring>

#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace listcommon {

// ---------------------------------------------------------------- layouts

SectionLayout ReadLayout(SectionFamily family) {
    switch (ZemVersionOfTag(CZemInfo::version)) {
    case ZemVersion::k353:
    case ZemVersion::k354:
        if (family == SectionFamily::kGrid) return SectionLayout::k34;
        return family == SectionFamily::kStairBody ? SectionLayout::kNone : SectionLayout::k35;
    case ZemVersion::k355:
    case ZemVersion::k356:
        return family == SectionFamily::kStairBody ? SectionLayout::kNone : SectionLayout::k35;
    case ZemVersion::k40:
        return SectionLayout::k40;
    case ZemVersion::k50:
        return SectionLayout::k50;
    default:
        return SectionLayout::kNone;
    }
}

SectionLayout WriteLayout(SectionFamily family) {
    switch (ZemVersionOfTag(CZemInfo::version)) {
    case ZemVersion::k356:
        return family == SectionFamily::kStairBody ? SectionLayout::kNone : SectionLayout::k35;
    case ZemVersion::k40:
        return SectionLayout::k40;
    case ZemVersion::k50:
        return SectionLayout::k50;
    default:
        return SectionLayout::kNone;
    }
}

SectionLayout SeekLayout(SectionFamily family) {
    switch (ZemVersionOfTag(CZemInfo::version)) {
    case ZemVersion::k353:
    case ZemVersion::k354:
    case ZemVersion::k355:
    case ZemVersion::k356:
        return family == SectionFamily::kStairBody ? SectionLayout::kNone : SectionLayout::k35;
    case ZemVersion::k40:
        return SectionLayout::k40;
    case ZemVersion::k50:
        return SectionLayout::k50;
    default:
        return SectionLayout::kNone;
    }
}

// ---------------------------------------------------------------- reading

namespace {
constexpr size_t kBlockBytes = 1 << 20;
}  // namespace

SectionIn::SectionIn(CFile* file)
    : file_(file), position_(file->GetPosition()), length_(file->GetLength()), bufferStart_(position_) {
    if (length_ < position_) length_ = position_;
}

// Makes buffer_ hold the `count` bytes from position_; false when the file
// ends before them.
bool SectionIn::Fill(size_t count) {
    if (count > Remaining()) return false;
    const uint64_t bufferEnd = bufferStart_ + buffer_.size();
    if (position_ >= bufferStart_ && position_ + count <= bufferEnd) return true;
    const uint64_t want = std::min<uint64_t>(std::max(count, kBlockBytes), Remaining());
    std::vector<uint8_t> fresh(static_cast<size_t>(want));
    file_->Seek(static_cast<LONGLONG>(position_), CFile::begin);
    size_t got = 0;
    while (got < fresh.size()) {
        const UINT chunk = static_cast<UINT>(std::min<size_t>(fresh.size() - got, 1u << 30));
        const UINT n = file_->Read(fresh.data() + got, chunk);
        if (n == 0) break;
        got += n;
    }
    fresh.resize(got);
    buffer_.swap(fresh);
    bufferStart_ = position_;
    return got >= count;
}

bool SectionIn::Read(void* out, size_t count) {
    if (count == 0) return true;
    if (!Fill(count)) return false;
    std::memcpy(out, buffer_.data() + (position_ - bufferStart_), count);
    position_ += count;
    return true;
}

bool SectionIn::Skip(uint64_t count) {
    if (count > Remaining()) return false;
    position_ += count;
    return true;
}

bool SectionIn::CountFits(int32_t count, uint64_t recordBytes) const {
    if (count < 0) return false;
    if (recordBytes == 0) return true;
    return static_cast<uint64_t>(count) <= Remaining() / recordBytes;
}

void SectionIn::Finish() { file_->Seek(static_cast<LONGLONG>(position_), CFile::begin); }

// ---------------------------------------------------------------- writing

SectionOut::SectionOut(CFile* file) : file_(file) { buffer_.reserve(kBlockBytes); }

void SectionOut::Write(const void* bytes, size_t count) {
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    while (count > 0) {
        const size_t room = kBlockBytes - buffer_.size();
        const size_t n = std::min(room, count);
        buffer_.insert(buffer_.end(), p, p + n);
        p += n;
        count -= n;
        if (buffer_.size() == kBlockBytes) Flush();
    }
}

void SectionOut::WriteZeros(size_t count) {
    static const uint8_t kZeros[4096] = {};
    while (count > 0) {
        const size_t n = std::min(count, sizeof kZeros);
        Write(kZeros, n);
        count -= n;
    }
}

void SectionOut::Flush() {
    if (buffer_.empty()) return;
    file_->Write(buffer_.data(), static_cast<UINT>(buffer_.size()));
    buffer_.clear();
}

// ---------------------------------------------------------------- finding

SectionWalk::SectionWalk(const char* path) {
    if (path != nullptr) file_.Open(path, CFile::modeRead | CFile::shareDenyWrite);
}

bool SectionWalk::StartAt(uint64_t offset) {
    if (!file_.IsOpen() || offset > file_.GetLength()) return false;
    file_.Seek(static_cast<LONGLONG>(offset), CFile::begin);
    in_ = std::make_unique<SectionIn>(&file_);
    return true;
}

ULONGLONG FixedSectionEnd(const char* path, ULONGLONG start, uint64_t recordBytes) {
    if (start == 0) return 0;
    try {
        SectionWalk walk(path);
        if (!walk.StartAt(start)) return 0;
        int32_t count = 0;
        if (!walk.In().ReadInt32(&count) || !walk.In().CountFits(count, recordBytes)) return 0;
        return start + 4 + static_cast<uint64_t>(count) * recordBytes;
    } catch (const CFileException&) {
        return 0;
    }
}

}  // namespace listcommon
