#include "listcommon/section_io.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/thread_pool.h"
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

// A read of at least this many bytes is shared among the pool's threads in
// pieces of at least kPieceBytes: the system's copy of the file's pages into
// the caller's memory is all such a read costs, and one core copies at a
// fraction of what the memory takes.
constexpr size_t kSharedReadBytes = size_t{16} << 20;
constexpr size_t kPieceBytes = size_t{4} << 20;

// Reads the `count` bytes at `offset` of the descriptor into `out` without
// moving its position; the number read, less when the file ends or fails
// (the caller reads on from there through CFile, which says why).
size_t ReadPiece(int descriptor, uint8_t* out, size_t count, uint64_t offset) {
    size_t got = 0;
    while (got < count) {
        const ssize_t n = pread(descriptor, out + got, std::min<size_t>(count - got, 1u << 30),
                                static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    return got;
}
}  // namespace

SectionIn::SectionIn(CFile* file)
    : file_(file), position_(file->GetPosition()), length_(file->GetLength()), bufferStart_(position_) {
    if (length_ < position_) length_ = position_;
}

// Reads up to `count` bytes at position_ into `out`; the number read.
size_t SectionIn::ReadAt(uint8_t* out, size_t count) {
    file_->Seek(static_cast<LONGLONG>(position_), CFile::begin);
    size_t got = 0;
    const size_t threads = static_cast<size_t>(korvo_threads::ThreadCount());
    if (count >= kSharedReadBytes && threads > 1 && !korvo_threads::InParallelPiece()) {
        // Pieces of about kPieceBytes whatever the threads: one the system
        // keeps waiting leaves the pieces it has not begun to the others.
        const size_t pieces = count / kPieceBytes;
        const size_t piece = (count / pieces + 4095) / 4096 * 4096;
        std::vector<size_t> read(pieces, 0);
        const int descriptor = file_->m_hFile;
        const uint64_t start = position_;
        korvo_threads::ParallelFor(pieces, [&](size_t k) {
            const size_t from = std::min(count, k * piece);
            const size_t n = std::min(count - from, piece);
            read[k] = ReadPiece(descriptor, out + from, n, start + from);
        });
        // The pieces read whole, in order; from the first that is not the
        // rest is read below as before.
        for (size_t k = 0; k < pieces; ++k) {
            const size_t n = std::min(count - std::min(count, k * piece), piece);
            got += read[k];
            if (read[k] != n) break;
        }
        file_->Seek(static_cast<LONGLONG>(position_ + got), CFile::begin);
    }
    while (got < count) {
        const UINT chunk = static_cast<UINT>(std::min<size_t>(count - got, 1u << 30));
        const UINT n = file_->Read(out + got, chunk);
        if (n == 0) break;
        got += n;
    }
    return got;
}

bool SectionIn::Buffered(size_t count) const {
    return position_ >= bufferStart_ && position_ + count <= bufferStart_ + buffered_;
}

// Makes the buffer hold the `count` bytes from position_; false when the
// file ends before them. The buffer is refilled in place (what it held is
// not needed once a read reaches past it) and only grows.
bool SectionIn::Fill(size_t count) {
    if (count > Remaining()) return false;
    if (Buffered(count)) return true;
    const size_t want = static_cast<size_t>(std::min<uint64_t>(std::max(count, kBlockBytes), Remaining()));
    buffered_ = 0;  // a read that throws leaves an empty buffer, never a stale one
    bufferStart_ = position_;
    if (buffer_.size() < want) buffer_.resize(want);
    buffered_ = ReadAt(buffer_.data(), want);
    return buffered_ >= count;
}

bool SectionIn::Read(void* out, size_t count) {
    if (count == 0) return true;
    if (count > Remaining()) return false;
    if (!Buffered(count) && count >= kBlockBytes) {
        // A large read (a whole section's records) goes straight to the
        // caller: no copy through the buffer.
        if (ReadAt(static_cast<uint8_t*>(out), count) != count) return false;
        position_ += count;
        return true;
    }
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
