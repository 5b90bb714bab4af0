/*
 * Reads the figures of a native drawing, mirrors them to window y, and works out the box and the
 * scale to show them with. Read walks the five record arrays in file order through Take, which has
 * to consume or skip each one so that the next starts at the right byte. ScreenBox wants the
 * figures as read, before MirrorY changes them in place, and its box is what FitScale measures
 * against a frame.
 */
#include "shared/part_drawing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/file.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace part_drawing {

namespace {

bool Finite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

bool Finite(const PTDT& p) { return Finite({p.x, p.y, p.size, p.angle}); }
bool Finite(const LINE& l) { return Finite({l.x1, l.y1, l.x2, l.y2, l.length, l.angle}); }
bool Finite(const CIRL& c) { return Finite({c.x, c.y, c.radius, c.start, c.end}); }
bool Finite(const DAEN& e) { return Finite({e.x, e.y, e.start, e.end, e.axis_x, e.axis_y, e.tilt}); }
bool Finite(const S_WORD& w) {
    const DPT c1 = w.c1, c2 = w.c2, c3 = w.c3, c4 = w.c4;
    return Finite({c1.x, c1.y, c2.x, c2.y, c3.x, c3.y, c4.x, c4.y, w.height, w.width, w.spacing, w.angle, w.slant});
}

// Exactly `bytes` bytes, in pieces a single read can take.
bool ReadAll(CFile* file, void* at, ULONGLONG bytes) {
    auto* to = static_cast<unsigned char*>(at);
    while (bytes > 0) {
        // An array of 2.5 GiB, for example, goes in as 1, 1 and 0.5 GiB; the cast cannot lose bits
        // because a piece never exceeds 1 GiB.
        const UINT piece = static_cast<UINT>(std::min<ULONGLONG>(bytes, 1u << 30));
        if (file->Read(to, piece) != piece) return false;
        to += piece;
        bytes -= piece;
    }
    return true;
}

// The `count` records of one kind: read into `out` when wanted (then without
// the figures that hold a number that is not finite), else passed over.
template <typename Record>
bool Take(CFile* file, int32_t count, bool wanted, std::vector<Record>* out) {
    // Widened before the multiplication, so a large count does not wrap in 32 bits. The count must
    // not be negative; Read has tested that before.
    const ULONGLONG bytes = static_cast<ULONGLONG>(count) * sizeof(Record);
    if (!wanted) {
        file->Seek(static_cast<LONGLONG>(bytes), CFile::current);
        return true;
    }
    std::vector<Record> records(static_cast<size_t>(count));
    if (!ReadAll(file, records.data(), bytes)) return false;
    records.erase(std::remove_if(records.begin(), records.end(), [](const Record& r) { return !Finite(r); }),
                  records.end());
    *out = std::move(records);
    return true;
}

void Extend(Box* box, double x, double y) {
    // The first point sets all four sides, so the zeros of an empty box never count as a point of
    // the drawing.
    if (box->empty) {
        *box = Box{x, y, x, y, false};
        return;
    }
    box->left = std::min(box->left, x);
    box->right = std::max(box->right, x);
    box->top = std::min(box->top, y);
    box->bottom = std::max(box->bottom, y);
}

// The angle in (-π, π]; fmod keeps a huge angle from looping.
double Reduced(double angle) {
    // fmod leaves a value between -2π and 2π with the sign of the input, so one correction either
    // way is enough: 270° becomes -90°, and -180° becomes 180°.
    angle = std::fmod(angle, 2 * korvo_math::kPiExact);
    if (angle > korvo_math::kPiExact) angle -= 2 * korvo_math::kPiExact;
    if (angle <= -korvo_math::kPiExact) angle += 2 * korvo_math::kPiExact;
    return angle;
}

void ExtendByCircle(Box* box, const CIRL& c) {
    const double x = c.x, y = c.y, r = c.radius;
    double start = Reduced(c.start), end = Reduced(c.end);
    const double tolerance = 0.001 * korvo_math::kPiExact / 180;
    // The second test catches equal directions on either side of the cut at 180°: 179.9999° and
    // -179.9999° differ by 359.9998°, yet are the same direction within the thousandth of a degree
    // allowed.
    const bool whole = std::fabs(start - end) <= tolerance ||
                       std::fabs(std::fabs(start - end) - 2 * korvo_math::kPiExact) <= tolerance;
    if (whole) {
        start = 0;
        end = 2 * korvo_math::kPiExact;
    } else if (end <= start) {
        // The sweep must run upwards for the steps below. An arc from 90° to 270° arrives here as
        // 90° and -90°, and its end becomes 270° again.
        end += 2 * korvo_math::kPiExact;
    }
    for (int i = 0; i <= 4; ++i) {
        const double a = start + (end - start) * i / 4;
        Extend(box, x + r * std::cos(a), y + r * std::sin(a));
    }
    // Every axis the sweep passes, also those a full turn on (an arc from
    // 100° round to 95° reaches 90° again at 450°).
    for (int turn = -2; turn <= 6; ++turn) {
        const double axis = turn * korvo_math::kPiExact / 2;
        if (axis >= start && axis <= end) Extend(box, x + r * std::cos(axis), y + r * std::sin(axis));
    }
}

}  // namespace

bool Read(const std::string& path, unsigned kinds, Figures* out) {
    CZemInfo zem;
    const ULONGLONG header = zem.SeekToEnd(path.c_str());
    if (header == 0) return false;
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone)) return false;
    // Collected in a local and moved out only after all five arrays have been taken, so a failure
    // halfway leaves the caller's figures alone.
    Figures figures;
    try {
        const ULONGLONG length = file.GetLength();
        int32_t counts[5] = {};
        file.Seek(static_cast<LONGLONG>(header), CFile::begin);
        if (file.Read(counts, sizeof counts) != sizeof counts) return false;
        static constexpr ULONGLONG kSizes[5] = {sizeof(PTDT), sizeof(LINE), sizeof(CIRL), sizeof(DAEN),
                                                sizeof(S_WORD)};
        // All five arrays must lie in the file, also those passed over: a
        // count past the end means the counts themselves are damaged.
        ULONGLONG need = header + sizeof counts;
        // The sum is kept in 64 bits, as a single count times its record size can already pass 32.
        for (int k = 0; k < 5; ++k) {
            if (counts[k] < 0) return false;
            need += static_cast<ULONGLONG>(counts[k]) * kSizes[k];
        }
        // This also bounds the memory Take asks for: the records of a damaged count are refused
        // before a vector is sized by it.
        if (need > length) return false;
        if (!Take(&file, counts[0], (kinds & kPoints) != 0, &figures.points) ||
            !Take(&file, counts[1], (kinds & kLines) != 0, &figures.lines) ||
            !Take(&file, counts[2], (kinds & kCircles) != 0, &figures.circles) ||
            !Take(&file, counts[3], (kinds & kEllipses) != 0, &figures.ellipses) ||
            !Take(&file, counts[4], (kinds & kTexts) != 0, &figures.texts)) {
            return false;
        }
    } catch (const CFileException&) {
        return false;
    }
    *out = std::move(figures);
    return true;
}

// Works in place, so a second call turns the figures back to the drawing's y.
void MirrorY(Figures* figures) {
    for (PTDT& p : figures->points) p.y = -p.y;
    for (LINE& l : figures->lines) {
        l.y1 = -l.y1;
        l.y2 = -l.y2;
    }
    // Angles stay: the drawing layer turns a display arc's angles to the
    // window itself.
    for (CIRL& c : figures->circles) c.y = -c.y;
    for (DAEN& e : figures->ellipses) e.y = -e.y;
    for (S_WORD& w : figures->texts) {
        w.c1.y = -w.c1.y;
        w.c2.y = -w.c2.y;
        w.c3.y = -w.c3.y;
        w.c4.y = -w.c4.y;
    }
}

Box BoundingBox(const Figures& figures) {
    Box box{0, 0, 0, 0, true};
    for (const PTDT& p : figures.points) Extend(&box, p.x, p.y);
    for (const LINE& l : figures.lines) {
        Extend(&box, l.x1, l.y1);
        Extend(&box, l.x2, l.y2);
    }
    for (const CIRL& c : figures.circles) ExtendByCircle(&box, c);
    return box;
}

// Negating y also swaps the two sides: a box from 2 to 5 becomes one from -5 to -2, so top stays
// the smaller value. The empty flag is carried over.
Box ScreenBox(const Figures& drawing) {
    Box box = BoundingBox(drawing);
    const double top = box.top;
    box.top = -box.bottom;
    box.bottom = -top;
    return box;
}

double FitScale(double frame_width, double frame_height, const Box& box) {
    const double width = box.right - box.left, height = box.bottom - box.top;
    // A box without extent fits any frame.
    const double s = width > 0 ? frame_width / width : HUGE_VAL;
    const double t = height > 0 ? frame_height / height : HUGE_VAL;
    // A box of 100 by 50 in a frame of 200 by 90 gives 2 and 1.8, hence 1. In a frame of 110 by 90
    // the width gives only 1.1, and the factor is 0.88.
    if (s >= 1.2 && t >= 1.2) return 1.0;
    return 0.8 * std::min(s, t);
}

}  // namespace part_drawing
