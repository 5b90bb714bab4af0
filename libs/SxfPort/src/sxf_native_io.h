// What the writers of the native file share: the output buffered, the work
// files opened and walked record by record, and the failures turned into
// the reason that ends the conversion.
#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file.h"
#include "sxf_work_records.h"
#include "sxfcommon/sxf_structs.h"

namespace sxfwork {

inline const char* const kReasonWorkOpen = "作業ファイルを開けません。";
inline const char* const kReasonWorkRead = "作業ファイルを読み込めません。";
inline const char* const kReasonOutWrite = "変換したファイルを書き込めません。";

// The output, written in blocks.
class OutBuf {
public:
    explicit OutBuf(CFile* f) : f_(f) {}
    void Put(const void* p, size_t n) {
        const char* c = static_cast<const char*>(p);
        bytes_.insert(bytes_.end(), c, c + n);
        if (bytes_.size() >= (1u << 20)) Flush();
    }
    void Flush() { FlushTo(f_, bytes_); }

private:
    CFile* f_;
    std::vector<char> bytes_;
};

// A work file opened for reading (others may not write it meanwhile).
class WorkFile {
public:
    bool Open(const std::string& path) {
        return file_.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary) != FALSE;
    }
    CFile* File() { return &file_; }

private:
    CFile file_;
};

// A work file held whole in memory, read through the calls of WorkIn.
class MemIn {
public:
    MemIn(const char* bytes, size_t size, const std::string& path) : bytes_(bytes), size_(size), path_(path) {}
    uint64_t Position() const { return pos_; }
    uint64_t Remaining() const { return pos_ < size_ ? size_ - pos_ : 0; }
    void Seek(uint64_t at) { pos_ = at; }
    void Read(void* into, size_t n) {
        if (n > Remaining()) Bad();
        if (n > 0) std::memcpy(into, bytes_ + pos_, n);
        pos_ += n;
    }
    void Skip(uint64_t n) {
        if (n > Remaining()) Bad();
        pos_ += n;
    }
    [[noreturn]] void Bad() const { throw BadWorkFile{path_}; }
    int32_t Int() {
        int32_t v = 0;
        Read(&v, sizeof v);
        return v;
    }

private:
    const char* bytes_;
    size_t size_;
    const std::string& path_;
    uint64_t pos_ = 0;
};

// The bytes of a work file, mapped: the conversion's own file, which no one
// else writes while it is read. Read into memory where it cannot be mapped.
class WorkBytes {
public:
    WorkBytes() = default;
    WorkBytes(const WorkBytes&) = delete;
    WorkBytes& operator=(const WorkBytes&) = delete;
    ~WorkBytes() { Release(); }

    // The whole of `file`; a read that fails throws as CFile's reads do.
    void Load(CFile& file) {
        Release();
        const ULONGLONG length = file.GetLength();
        if (length == 0) return;
        void* map = mmap(nullptr, static_cast<size_t>(length), PROT_READ, MAP_PRIVATE, file.m_hFile, 0);
        if (map != MAP_FAILED) {
            map_ = map;
            size_ = static_cast<size_t>(length);
            return;
        }
        read_.resize(static_cast<size_t>(length));
        size_t done = 0;
        while (done < read_.size()) {
            const size_t ask = std::min<size_t>(read_.size() - done, 1u << 30);
            const UINT got = file.Read(read_.data() + done, static_cast<UINT>(ask));
            if (got == 0) break;
            done += got;
        }
        read_.resize(done);
        size_ = done;
    }
    void Release() {
        if (map_ != nullptr) munmap(map_, size_);
        map_ = nullptr;
        size_ = 0;
        read_.clear();
        read_.shrink_to_fit();
    }
    const char* data() const { return map_ != nullptr ? static_cast<const char*>(map_) : read_.data(); }
    size_t size() const { return size_; }

private:
    void* map_ = nullptr;
    size_t size_ = 0;
    std::vector<char> read_;
};

// One work file read whole, and where the payload of each of its records
// lies, by kind in file order (for the composite file only the records of
// the composites that reach the drawing).
struct WorkIndex {
    struct Span {
        uint64_t at;
        uint64_t bytes;
    };
    bool loaded = false;
    std::string path;
    WorkBytes bytes;
    std::vector<Span> byKind[kKindCount];

    void Reset() {
        loaded = false;
        path.clear();
        bytes.Release();
        for (std::vector<Span>& spans : byKind) spans.clear();
    }
};

// The composite and the sheet work file of one native write.
struct WorkSources {
    WorkIndex objects;
    WorkIndex sheet;
};

// Walks the composite work file from its start: `each(org, name, kind)`
// for every record of every composite, which reads the record's payload
// and answers true, or answers false to have it skipped.
template <typename In, typename Each>
void WalkComposites(In& in, Each each) {
    in.Seek(0);
    const int32_t n = in.Int();
    CheckedBytes(in, n, sizeof(Sfigorg_StructDF) + kNameBytes);
    for (int32_t i = 0; i < n; ++i) {
        Sfigorg_StructDF org;
        in.Read(&org, sizeof org);
        org.name[kSxfStringBytes - 1] = 0;
        char name[kNameBytes + 1];
        for (ReadName(in, name); std::strcmp(name, kEof) != 0; ReadName(in, name)) {
            const Kind kind = KindOf(name);
            if (!each(org, name, kind)) TakePayload(in, kind, nullptr);
        }
    }
}

// The same over the sheet work file: `each(name, kind)`.
template <typename In, typename Each>
void WalkSheet(In& in, Each each) {
    in.Seek(0);
    char name[kNameBytes + 1];
    for (ReadName(in, name); std::strcmp(name, kEof) != 0; ReadName(in, name)) {
        const Kind kind = KindOf(name);
        if (!each(name, kind)) TakePayload(in, kind, nullptr);
    }
}

// Runs `write`; the reason the conversion ends with when a work file or
// the output failed, empty when all went well.
template <typename Write>
std::string Guard(CFile* out, Write write) {
    try {
        write();
    } catch (const BadWorkFile& e) {
        return std::string(kReasonWorkRead) + "\n" + e.path;
    } catch (const CFileException& e) {
        const bool output = e.m_strFileName.empty() || e.m_strFileName == out->GetFilePath();
        return std::string(output ? kReasonOutWrite : kReasonWorkRead) + "\n" +
               (e.m_strFileName.empty() ? out->GetFilePath() : e.m_strFileName);
    }
    return std::string();
}

// The palette and pixel bytes of a bitmap record, as the bitmap section
// holds them: rows padded to four bytes; 2, 16 and 255 palette entries at
// 1, 4 and 8 bits, none at 24.
struct BitmapBlocks {
    size_t palette = 0;
    size_t pixels = 0;
};

inline BitmapBlocks BlocksOf(const BITMAPINFOHEADER& info) {
    BitmapBlocks b;
    const int bits = info.biBitCount;
    const uint64_t w = info.biWidth > 0 ? static_cast<uint64_t>(info.biWidth) : 0;
    const int64_t height = info.biHeight;
    const uint64_t h = static_cast<uint64_t>(height < 0 ? -height : height);
    switch (bits) {
    case 1: b.palette = 2 * 4; break;
    case 4: b.palette = 16 * 4; break;
    case 8: b.palette = 255 * 4; break;
    case 24: b.palette = 0; break;
    default:
        b.palette = b.pixels = 4 * static_cast<size_t>(info.biClrUsed);
        return b;
    }
    b.pixels = static_cast<size_t>((w * static_cast<uint64_t>(bits) + 31) / 32 * 4 * h);
    return b;
}

}  // namespace sxfwork
