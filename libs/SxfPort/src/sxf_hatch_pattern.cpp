// Hatch pattern expansion: the parallel-line families of kinds 100, 110 and
// 271 and the solid fill of kind 125, cut to the hatch's region. Pattern
// lines go through the line work file of the expansion and come back into
// the hatch's arrays at its end.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "SxfPort/SxfPortBase.h"
#include "geomkit/geometry.h"
#include "sxf_hatch_internal.h"

using namespace sxfhatch;

namespace {

const char* const kReasonOpen = "作業ファイルを開けません。";
const char* const kReasonWrite = "作業ファイルに書き込めません。";
const char* const kReasonRead = "作業ファイルを読めません。";

constexpr size_t kRecordSizes[4] = {sizeof(PTDT), sizeof(LINE), sizeof(CIRL), sizeof(DAEN)};

// A double of the 114-byte head at its byte offset (the head is packed).
double HeadDouble(const HATCH* r, size_t offset) {
    double v = 0;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&r->head) + offset, sizeof v);
    return v;
}

// The corner a family starts from: the one from which its lines, laid
// pitch after pitch across the box, reach every part of it.
DPT FamilyBase(double angle, double minX, double maxY, double minY) {
    const double s = std::sin(angle), c = std::cos(angle);
    const bool topLeft = (s >= 0 && c >= 0) || (s < 0 && c < 0);
    return DPT{minX, topLeft ? maxY : minY};
}

// One family of a kind-271 head, as its 22-byte record holds it.
struct Family {
    float spacing;
    float angle;
    int32_t colour;
    uint8_t lineKind;
    uint8_t lineWidth;
};

Family FamilyOf(const HATCH* r, int i) {
    const unsigned char* rec = reinterpret_cast<const unsigned char*>(&r->head) + 26 + 22 * i;
    Family f{};
    std::memcpy(&f.spacing, rec, 4);
    std::memcpy(&f.angle, rec + 4, 4);
    std::memcpy(&f.colour, rec + 16, 4);
    f.lineKind = rec[20];
    f.lineWidth = rec[21];
    return f;
}

}  // namespace

int CSxfPortBase::RefusePattern() {
    patternRefused_ = true;
    return 0;
}

int CSxfPortBase::MakePattern(HATCH* r) {
    SetRegion(r);
    patternRefused_ = false;
    switch (r->head.pattern) {
    case 100: LinePattern(HeadDouble(r, 82), HeadDouble(r, 98)); break;
    case 110:
        LinePattern(HeadDouble(r, 82), HeadDouble(r, 98));
        LinePattern(HeadDouble(r, 90), HeadDouble(r, 106));
        break;
    case 130: Sym1Pattern(r); break;
    case 140: Sym2Pattern(r); break;
    case 271: Ln4Pattern(r); break;
    default: break;
    }
    if (patternRefused_) ++skipped_.hatchesWithoutPattern;

    const std::string linePath = WorkPath(kPatternFiles[1]);
    try {
        if (patternLineFile_.IsOpen()) patternLineFile_.Close();
    } catch (const CFileException&) {
        patternLines_ = 0;
        Fail(std::string(kReasonWrite) + "\n" + linePath);
    }

    // The figures back from their work files, each array exactly its count.
    delete[] r->points;
    delete[] r->lines;
    delete[] r->circles;
    delete[] r->ellipses;
    r->points = nullptr;
    r->lines = nullptr;
    r->circles = nullptr;
    r->ellipses = nullptr;
    int32_t* const counts[4] = {&patternPoints_, &patternLines_, &patternCircles_, &patternEllipses_};
    for (int kind = 0; kind < 4; ++kind) {
        const int32_t n = std::max(0, *counts[kind]);
        *counts[kind] = n;
        if (n == 0) continue;
        const std::string path = WorkPath(kPatternFiles[kind]);
        std::vector<char> bytes(static_cast<size_t>(n) * kRecordSizes[kind]);
        CFile file;
        bool read = false;
        if (file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite)) {
            try {
                file.Seek(4, CFile::begin);
                read = file.Read(bytes.data(), static_cast<UINT>(bytes.size())) == bytes.size();
                file.Close();
            } catch (const CFileException&) {
                read = false;
            }
        }
        if (!read) {
            Fail(std::string(kReasonRead) + "\n" + path);
            *counts[kind] = 0;
            continue;
        }
        switch (kind) {
        case 0:
            r->points = new PTDT[static_cast<size_t>(n)];
            std::memcpy(r->points, bytes.data(), bytes.size());
            break;
        case 1:
            r->lines = new LINE[static_cast<size_t>(n)];
            std::memcpy(r->lines, bytes.data(), bytes.size());
            break;
        case 2:
            r->circles = new CIRL[static_cast<size_t>(n)];
            std::memcpy(r->circles, bytes.data(), bytes.size());
            break;
        default:
            r->ellipses = new DAEN[static_cast<size_t>(n)];
            std::memcpy(r->ellipses, bytes.data(), bytes.size());
            break;
        }
    }
    r->point_count = patternPoints_;
    r->line_count = patternLines_;
    r->circle_count = patternCircles_;
    r->ellipse_count = patternEllipses_;
    for (const char* name : kPatternFiles) DeleteFile(WorkPath(name).c_str());
    return 1;
}

int CSxfPortBase::MakeLine(LINE* line) {
    const std::string path = WorkPath(kPatternFiles[1]);
    // The first line of an expansion empties the file; later ones add to it.
    if (patternLines_ <= 0 || !patternLineFile_.IsOpen()) {
        try {
            if (patternLineFile_.IsOpen()) patternLineFile_.Close();
        } catch (const CFileException&) {
            return Fail(std::string(kReasonWrite) + "\n" + path);
        }
        UINT flags = CFile::modeCreate | CFile::modeReadWrite;
        if (patternLines_ > 0) flags |= CFile::modeNoTruncate;
        if (!patternLineFile_.Open(path.c_str(), flags)) return Fail(std::string(kReasonOpen) + "\n" + path);
    }
    const int32_t n = std::max(0, patternLines_) + 1;
    try {
        patternLineFile_.Seek(0, CFile::begin);
        patternLineFile_.Write(&n, sizeof n);
        patternLineFile_.Seek(4 + static_cast<LONGLONG>(n - 1) * static_cast<LONGLONG>(sizeof(LINE)), CFile::begin);
        patternLineFile_.Write(line, sizeof(LINE));
    } catch (const CFileException&) {
        return Fail(std::string(kReasonWrite) + "\n" + path);
    }
    // Only a line that was written is counted, so the count always matches
    // the records that come back.
    patternLines_ = n;
    return 1;
}

int CSxfPortBase::LinePattern(double pitch, double angle) {
    DPT base = FamilyBase(angle, minX_, maxY_, minY_);
    H_FIG header;
    std::memset(&header, 0, sizeof header);
    return LinePattern(&base, &header, pitch, angle);
}

int CSxfPortBase::LinePattern(DPT* base, H_FIG* header, double pitch, double angle) {
    const double D = Diagonal(minX_, maxY_, maxX_, minY_);
    // The rows are pitch apart across a box at most D wide: a pitch of 0 or
    // less would never leave it, a tiny one would make too many lines.
    if (!(pitch > 0) || !Finite(pitch) || !Finite(angle) || !Finite(D) || D / pitch > kMaxPatternLines) {
        RefusePattern();
        return 1;
    }
    const double uc = std::cos(angle), us = std::sin(angle);
    const double offset = us >= 0 ? angle - kHalfPi : angle + kHalfPi;
    const double oc = std::cos(offset), os = std::sin(offset);
    LINE baseLine;
    std::memset(&baseLine, 0, sizeof baseLine);
    baseLine.x1 = base->x - D * uc;
    baseLine.y1 = base->y - D * us;
    baseLine.x2 = base->x + D * uc;
    baseLine.y2 = base->y + D * us;
    const H_FIG h = *header;

    // Both editions take up to 500 crossings a row, so a row of many
    // pieces is cut alike whichever form the hatch came in.
    const int max = 500;
    DPT points[500];
    const int32_t first = patternLines_;
    for (int64_t k = 0; static_cast<double>(k) * pitch < 2.0 * D; ++k) {
        if (CheckMessage() == 0) return 1;
        LINE work = baseLine;
        Move(&work, static_cast<double>(k) * pitch, oc, os);
        const int c = GetCrsPoint(&work, points, max);
        for (int i = 0; i + 1 < c; ++i) {
            if (EffectiveArea(&points[i], &points[i + 1]) != 1) continue;
            if (patternLines_ - first >= kMaxPatternLines) {
                // A concave outline cut into more pieces than the rows
                // promised: the family goes as a whole.
                patternLines_ = first;
                RefusePattern();
                return 1;
            }
            LINE piece = Segment(h, points[i], points[i + 1]);
            if (!MakeLine(&piece)) return 1;
        }
    }
    return 1;
}

int CSxfPortBase::Ln4Pattern(HATCH* r) {
    const unsigned char* head = reinterpret_cast<const unsigned char*>(&r->head);
    const int families = std::min<int>(head[25], 4);
    // Every family is drawn with its own spacing and angle, in both
    // editions, as the file describes it.
    for (int i = 0; i < families; ++i) {
        const Family f = FamilyOf(r, i);
        H_FIG header;
        std::memset(&header, 0, sizeof header);
        header.colour = f.colour;
        header.line_kind = f.lineKind;
        header.line_width = f.lineWidth;
        const double spacing = f.spacing, angle = f.angle;
        DPT base = FamilyBase(angle, minX_, maxY_, minY_);
        LinePattern(&base, &header, spacing, angle);
        if (dlg.goOn == 0) break;
    }
    return 1;
}

int CSxfPortBase::MakeSolidPattern(HATCH* r) {
    std::vector<LINE> work;
    const int32_t lines = r->boundary_lines ? std::max<int32_t>(0, int32_t{r->boundary_line_count}) : 0;
    const int32_t arcs = r->boundary_circles ? std::max<int32_t>(0, int32_t{r->boundary_circle_count}) : 0;
    work.assign(r->boundary_lines, r->boundary_lines + lines);
    std::vector<LINE> chords(182);
    for (int32_t i = 0; i < arcs; ++i) {
        const int n = ExchangeCircleToLine(2.0, &r->boundary_circles[i], chords.data());
        work.insert(work.end(), chords.begin(), chords.begin() + std::max(0, std::min(n, 182)));
    }
    delete[] r->points;
    r->points = nullptr;
    r->point_count = 0;
    // An outline needs line 0 and a line 1 to tell where it starts.
    if (work.size() < 2) return 1;

    std::vector<DPT> vertices;
    const DPT s0 = Start(work[0]), e0 = End(work[0]), s1 = Start(work[1]), e1 = End(work[1]);
    const DPT current = (SamePoint(&s0, &s1) || SamePoint(&s0, &e1)) ? s0 : e0;
    vertices.push_back(current);
    FollowChain(work.data(), work.size(), current, &vertices);
    r->points = new PTDT[vertices.size() + 1];
    std::memset(r->points, 0, sizeof(PTDT) * (vertices.size() + 1));
    for (size_t i = 0; i < vertices.size(); ++i) {
        r->points[i].x = vertices[i].x;
        r->points[i].y = vertices[i].y;
    }
    r->point_count = static_cast<int32_t>(vertices.size());
    return 1;
}
