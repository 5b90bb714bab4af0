// The records of the reader's work files (sheet.dat, object.dat,
// frm_hatch.dat): a 100-byte zero-ended type name, then the native record
// that the first phase converted, in its file form. The first phase writes
// them, the second copies and skips them; both take a record's length from
// its name here, so the two cannot disagree.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file.h"
#include "records/annotation.h"
#include "records/blocks.h"
#include "records/figures.h"

struct SxfEdition;

namespace sxfwork {

constexpr size_t kNameBytes = 100;
constexpr char kEof[] = "EOF";

// Heads and bodies of the records that carry a point list.
constexpr size_t kPolyHead = sizeof(H_FIG) + 4;        // 19
constexpr size_t kSplineHead = sizeof(H_FIG) + 2 + 4;  // 21
constexpr size_t kLabelBody = 1 + sizeof(S_WORD) + sizeof(ARROW);                 // 2244
constexpr size_t kBalloonBody = sizeof(CIRL) + 1 + sizeof(S_WORD) + sizeof(ARROW);  // 2299
constexpr size_t kHatchHead = offsetof(HATCH, boundary_line_count);               // 315
constexpr size_t kSfigLocate = 301;
constexpr size_t kAttribute = 2325;
static_assert(kLabelBody == 2244 && kBalloonBody == 2299 && kHatchHead == 315, "work-file bodies");

enum class Kind {
    kNone,  // a name the work files do not hold: no payload
    kPoint,
    kLine,
    kCircle,
    kEllipse,
    kText,
    kSpline,
    kPolyline,
    kMeasure,
    kLabel,
    kBalloon,
    kHatch,
    kLocate,
    kAttribute,
};
constexpr int kKindCount = static_cast<int>(Kind::kAttribute) + 1;

inline Kind KindOf(const char* name) {
    struct Entry {
        const char* name;
        Kind kind;
    };
    static const Entry kEntries[] = {
        {"POINT_MARKER", Kind::kPoint},
        {"LINE", Kind::kLine},
        {"CIRCLE", Kind::kCircle},
        {"ARC", Kind::kCircle},
        {"ELLIPSE", Kind::kEllipse},
        {"ELLIPSE_ARC", Kind::kEllipse},
        {"TEXT", Kind::kText},
        {"SPLINE", Kind::kSpline},
        {"POLYLINE", Kind::kPolyline},
        {"LINEAR_DIMENSION", Kind::kMeasure},
        {"ANGULAR_DIMENSION", Kind::kMeasure},
        {"RADIUS_DIMENSION", Kind::kMeasure},
        {"DIAMETER_DIMENSION", Kind::kMeasure},
        {"LABEL", Kind::kLabel},
        {"BALLOON", Kind::kBalloon},
        {"EXTERNALLY_DEFINED_HATCH", Kind::kHatch},
        {"FILL_AREA_STYLE_COLOUR", Kind::kHatch},
        {"FILL_AREA_STYLE_HATCHING", Kind::kHatch},
        {"FILL_AREA_STYLE_TILES", Kind::kHatch},
        {"SFIG_LOCATE", Kind::kLocate},
        {"ATTRIBUTE", Kind::kAttribute},
    };
    // Asked once per record and per walk: the first byte and the length
    // pick the name before it is compared.
    const size_t length = strnlen(name, kNameBytes);
    for (const Entry& e : kEntries)
        if (e.name[0] == name[0] && std::strlen(e.name) == length && std::memcmp(e.name, name, length) == 0)
            return e.kind;
    return Kind::kNone;
}

// A work file that ended early or holds a length it cannot: the pass
// that met it ends the conversion, naming the file.
struct BadWorkFile {
    std::string path;
};

// A work file read from a position on through a buffer of its own (the
// file's position is its own business meanwhile).
class WorkIn {
public:
    explicit WorkIn(CFile* f, uint64_t from = 0) : f_(f), length_(f->GetLength()), pos_(from) {}
    uint64_t Position() const { return pos_; }
    uint64_t Remaining() const { return pos_ < length_ ? length_ - pos_ : 0; }
    void Seek(uint64_t at) { pos_ = at; }
    void Read(void* into, size_t n) {
        char* to = static_cast<char*>(into);
        while (n > 0) {
            if (pos_ < at_ || pos_ >= at_ + held_) Fill();
            const size_t from = static_cast<size_t>(pos_ - at_);
            const size_t k = std::min(n, held_ - from);
            std::memcpy(to, buf_.data() + from, k);
            to += k;
            n -= k;
            pos_ += k;
        }
    }
    void Skip(uint64_t n) {
        if (n > Remaining()) Bad();
        pos_ += n;
    }
    [[noreturn]] void Bad() const { throw BadWorkFile{f_->GetFilePath()}; }
    int32_t Int() {
        int32_t v = 0;
        Read(&v, sizeof v);
        return v;
    }
    const std::string& Path() const { return f_->GetFilePath(); }

private:
    void Fill() {
        if (buf_.empty()) buf_.resize(1 << 20);
        f_->Seek(static_cast<LONGLONG>(pos_), CFile::begin);
        at_ = pos_;
        held_ = f_->Read(buf_.data(), static_cast<UINT>(buf_.size()));
        if (held_ == 0) Bad();
    }
    CFile* f_;
    uint64_t length_;
    uint64_t pos_;
    uint64_t at_ = 0;
    size_t held_ = 0;
    std::vector<char> buf_;
};

// The same calls straight on a file, at its own position.
class FileIn {
public:
    explicit FileIn(CFile* f) : f_(f) {}
    uint64_t Remaining() const {
        const ULONGLONG at = f_->GetPosition(), length = f_->GetLength();
        return at < length ? length - at : 0;
    }
    void Read(void* into, size_t n) {
        if (n > 0 && f_->Read(into, static_cast<UINT>(n)) != n) Bad();
    }
    void Skip(uint64_t n) {
        if (n > Remaining()) Bad();
        f_->Seek(static_cast<LONGLONG>(n), CFile::current);
    }
    [[noreturn]] void Bad() const { throw BadWorkFile{f_->GetFilePath()}; }

private:
    CFile* f_;
};

// The next type name, zero-ended within its 100 bytes.
template <typename In>
void ReadName(In& in, char name[kNameBytes + 1]) {
    in.Read(name, kNameBytes);
    name[kNameBytes] = 0;
}

// The bytes of `count` records of `size` bytes, which must still fit in
// what is left of the file.
template <typename In>
uint64_t CheckedBytes(const In& in, int64_t count, uint64_t size) {
    if (count < 0 || static_cast<uint64_t>(count) > in.Remaining() / size) in.Bad();
    return static_cast<uint64_t>(count) * size;
}

// Appends the payload of a record of `kind` (whole, byte for byte) to
// `out`, or skips it when `out` is null.
template <typename In>
void TakePayload(In& in, Kind kind, std::vector<char>* out) {
    const auto take = [&](uint64_t n) {
        if (n == 0) return;
        if (n > in.Remaining()) in.Bad();
        if (out) {
            const size_t at = out->size();
            out->resize(at + static_cast<size_t>(n));
            in.Read(out->data() + at, static_cast<size_t>(n));
        } else {
            in.Skip(n);
        }
    };
    // A head or a block of counts: always read, the counts are needed.
    const auto head = [&](void* into, size_t n) {
        in.Read(into, n);
        if (out) {
            const char* p = static_cast<const char*>(into);
            out->insert(out->end(), p, p + n);
        }
    };
    const auto listHead = [&](size_t n, size_t countAt) {
        char buf[kSplineHead] = {};
        head(buf, n);
        int32_t count = 0;
        std::memcpy(&count, buf + countAt, sizeof count);
        return count;
    };
    switch (kind) {
    case Kind::kNone: return;
    case Kind::kPoint: return take(sizeof(PTDT));
    case Kind::kLine: return take(sizeof(LINE));
    case Kind::kCircle: return take(sizeof(CIRL));
    case Kind::kEllipse: return take(sizeof(DAEN));
    case Kind::kText: return take(sizeof(S_WORD));
    case Kind::kMeasure: return take(sizeof(MEASURE));
    case Kind::kLocate: return take(kSfigLocate);
    case Kind::kAttribute: return take(kAttribute);
    case Kind::kPolyline: {
        const int32_t n = listHead(kPolyHead, sizeof(H_FIG));
        return take(CheckedBytes(in, n, sizeof(DPT)));
    }
    case Kind::kSpline: {
        const int32_t n = listHead(kSplineHead, sizeof(H_FIG) + 2);
        return take(CheckedBytes(in, n, sizeof(DPT)));
    }
    case Kind::kLabel: {
        const int32_t n = listHead(kPolyHead, sizeof(H_FIG));
        return take(CheckedBytes(in, n, sizeof(DPT)) + kLabelBody);
    }
    case Kind::kBalloon: {
        const int32_t n = listHead(kPolyHead, sizeof(H_FIG));
        return take(CheckedBytes(in, n, sizeof(DPT)) + kBalloonBody);
    }
    case Kind::kHatch: {
        take(kHatchHead);
        int32_t ab[2] = {};
        head(ab, sizeof ab);
        take(CheckedBytes(in, ab[0], sizeof(LINE)));
        take(CheckedBytes(in, ab[1], sizeof(CIRL)));
        int32_t cdef[4] = {};
        head(cdef, sizeof cdef);
        take(CheckedBytes(in, cdef[0], sizeof(PTDT)));
        take(CheckedBytes(in, cdef[1], sizeof(LINE)));
        take(CheckedBytes(in, cdef[2], sizeof(CIRL)));
        take(CheckedBytes(in, cdef[3], sizeof(DAEN)));
        return;
    }
    }
}

// ---- Writing (the first phase): records into a byte buffer ----

// Writes `bytes` whole and empties it.
inline void FlushTo(CFile* f, std::vector<char>& bytes) {
    if (!bytes.empty()) f->Write(bytes.data(), static_cast<UINT>(bytes.size()));
    bytes.clear();
}

class RecordBuffer {
public:
    explicit RecordBuffer(std::vector<char>& bytes) : bytes_(bytes) {}

    void Name(const char* name) {
        char buf[kNameBytes] = {};
        std::memcpy(buf, name, strnlen(name, kNameBytes - 1));
        Put(buf, kNameBytes);
    }
    void Put(const void* p, size_t n) {
        const char* c = static_cast<const char*>(p);
        bytes_.insert(bytes_.end(), c, c + n);
    }
    void PutInt(int32_t v) { Put(&v, sizeof v); }
    void Points(const DPT* points, int32_t n) {
        if (points && n > 0) Put(points, sizeof(DPT) * static_cast<size_t>(n));
    }
    void Poly(const POLY& r) {
        Put(&r, kPolyHead);
        Points(r.points, r.count);
    }
    void Spline(const SPLN& r) {
        Put(&r, kSplineHead);
        Points(r.points, r.count);
    }
    void Label(const LABEL& r) {
        Put(&r, kPolyHead);
        Points(r.leader_points, r.leader_count);
        Put(&r.leader_flag, kLabelBody);
    }
    void Balloon(const BALLOON& r) {
        Put(&r, kPolyHead);
        Points(r.leader_points, r.leader_count);
        Put(&r.circle, kBalloonBody);
    }
    // A list without its array is written as empty, so the counts always
    // say what follows.
    void Hatch(const HATCH& r) {
        Put(&r, kHatchHead);
        const auto n = [](const void* p, int32_t count) { return p && count > 0 ? count : 0; };
        const int32_t a = n(r.boundary_lines, r.boundary_line_count);
        const int32_t b = n(r.boundary_circles, r.boundary_circle_count);
        PutInt(a);
        PutInt(b);
        if (a) Put(r.boundary_lines, sizeof(LINE) * static_cast<size_t>(a));
        if (b) Put(r.boundary_circles, sizeof(CIRL) * static_cast<size_t>(b));
        const int32_t c = n(r.points, r.point_count), d = n(r.lines, r.line_count);
        const int32_t e = n(r.circles, r.circle_count), f = n(r.ellipses, r.ellipse_count);
        for (int32_t v : {c, d, e, f}) PutInt(v);
        if (c) Put(r.points, sizeof(PTDT) * static_cast<size_t>(c));
        if (d) Put(r.lines, sizeof(LINE) * static_cast<size_t>(d));
        if (e) Put(r.circles, sizeof(CIRL) * static_cast<size_t>(e));
        if (f) Put(r.ellipses, sizeof(DAEN) * static_cast<size_t>(f));
    }

    size_t Size() const { return bytes_.size(); }

private:
    std::vector<char>& bytes_;
};

// The point arrays a converted record owns, freed and cleared.
inline void FreePoints(POLY& r) {
    delete[] r.points;
    r.points = nullptr;
}
inline void FreePoints(SPLN& r) {
    delete[] r.points;
    r.points = nullptr;
}
inline void FreePoints(LABEL& r) {
    delete[] r.leader_points;
    r.leader_points = nullptr;
}
inline void FreePoints(BALLOON& r) {
    delete[] r.leader_points;
    r.leader_points = nullptr;
}
inline void FreeArrays(HATCH& r) {
    delete[] r.boundary_lines;
    delete[] r.boundary_circles;
    delete[] r.points;
    delete[] r.lines;
    delete[] r.circles;
    delete[] r.ellipses;
    r.boundary_lines = nullptr;
    r.boundary_circles = nullptr;
    r.points = nullptr;
    r.lines = nullptr;
    r.circles = nullptr;
    r.ellipses = nullptr;
}

// The library's reason for its last failure, or ours (`fallback` and the
// file) where the library tells none or its reason could not hold the
// file's name whole.
std::string LibraryReason(const SxfEdition& edition, const char* fallback, const std::string& path);

}  // namespace sxfwork
