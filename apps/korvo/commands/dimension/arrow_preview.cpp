#include "dimension/arrow_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/file.h"
#include "zeminfo/zeminfo.h"

namespace arrow_preview {

namespace {

void Take(Box* box, double x, double y) {
    if (box->empty) {
        *box = Box{x, y, x, y, false};
        return;
    }
    box->left = std::min(box->left, x);
    box->right = std::max(box->right, x);
    box->top = std::min(box->top, y);
    box->bottom = std::max(box->bottom, y);
}

double Reduced(double angle) {
    while (angle > M_PI) angle -= 2 * M_PI;
    while (angle <= -M_PI) angle += 2 * M_PI;
    return angle;
}

void TakeCircle(Box* box, const CIRL& c) {
    const double x = c.x, y = c.y, r = c.radius;
    double start = Reduced(c.start), end = Reduced(c.end);
    const double tolerance = 0.001 * M_PI / 180;
    const bool whole =
        std::fabs(start - end) <= tolerance || std::fabs(std::fabs(start - end) - 2 * M_PI) <= tolerance;
    if (whole) {
        start = 0;
        end = 2 * M_PI;
    } else if (end <= start) {
        end += 2 * M_PI;
    }
    for (int i = 0; i <= 4; ++i) {
        const double a = start + (end - start) * i / 4;
        Take(box, x + r * std::cos(a), y + r * std::sin(a));
    }
    for (int turn = -2; turn <= 4; ++turn) {
        const double axis = turn * M_PI / 2;
        if (axis >= start && axis <= end) Take(box, x + r * std::cos(axis), y + r * std::sin(axis));
    }
}

}  // namespace

bool Read(const std::string& path, Figures* out) {
    CZemInfo zem;
    const ULONGLONG header = zem.SeekToEnd(path.c_str());
    if (header == 0) return false;
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone)) return false;
    Figures figures;
    try {
        const ULONGLONG length = file.GetLength();
        int32_t counts[5] = {};
        file.Seek(static_cast<LONGLONG>(header), CFile::begin);
        if (file.Read(counts, sizeof counts) != sizeof counts) return false;
        if (counts[0] < 0 || counts[1] < 0 || counts[2] < 0) return false;
        const ULONGLONG need = header + sizeof counts + static_cast<ULONGLONG>(counts[0]) * sizeof(PTDT) +
                               static_cast<ULONGLONG>(counts[1]) * sizeof(LINE) +
                               static_cast<ULONGLONG>(counts[2]) * sizeof(CIRL);
        if (need > length) return false;
        figures.points.resize(static_cast<size_t>(counts[0]));
        figures.lines.resize(static_cast<size_t>(counts[1]));
        figures.circles.resize(static_cast<size_t>(counts[2]));
        const auto read = [&file](void* at, size_t bytes) {
            return bytes == 0 || file.Read(at, static_cast<UINT>(bytes)) == bytes;
        };
        if (!read(figures.points.data(), figures.points.size() * sizeof(PTDT)) ||
            !read(figures.lines.data(), figures.lines.size() * sizeof(LINE)) ||
            !read(figures.circles.data(), figures.circles.size() * sizeof(CIRL))) {
            return false;
        }
    } catch (const CFileException&) {
        return false;
    }
    *out = std::move(figures);
    return true;
}

void NegateY(Figures* figures) {
    for (PTDT& p : figures->points) p.y = -p.y;
    for (LINE& l : figures->lines) {
        l.y1 = -l.y1;
        l.y2 = -l.y2;
    }
    // Angles stay: the drawing layer turns a display arc's angles to the
    // screen itself.
    for (CIRL& c : figures->circles) c.y = -c.y;
}

Box BoundingBox(const Figures& figures) {
    Box box{0, 0, 0, 0, true};
    for (const PTDT& p : figures.points) Take(&box, p.x, p.y);
    for (const LINE& l : figures.lines) {
        Take(&box, l.x1, l.y1);
        Take(&box, l.x2, l.y2);
    }
    for (const CIRL& c : figures.circles) TakeCircle(&box, c);
    return box;
}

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
    if (s >= 1.2 && t >= 1.2) return 1.0;
    return 0.8 * std::min(s, t);
}

}  // namespace arrow_preview
