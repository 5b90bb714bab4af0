// Reading the four SXF hatch features into native hatchings: the boundary
// gathered from the curve work file loop by loop, the head set from the
// feature, the pattern expanded and every figure's attributes stamped.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "SxfPort/SxfPortBase.h"
#include "geomkit/geometry.h"
#include "sxf_hatch_internal.h"
#include "sxf_work_records.h"
#include "zeminfo/zeminfo.h"

using namespace sxfhatch;

namespace {

const char* const kReasonOpen = "作業ファイルを開けません。";
const char* const kReasonFile = "作業ファイルを読み書きできません。";
const char* const kReasonDamaged = "作業ファイルが壊れています。";

constexpr int kMaxLoops = 49;
// The loop table's ends are 16-bit.
constexpr int64_t kMaxEnd = 32767;

// strnlen stops at the field's size, so a field filled to its last byte without an ending zero is
// taken whole and not read past.
std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// Writes a double at a byte offset of the head. The offsets passed, such as 66, 82 and 98, are not
// multiples of eight, so the value is copied as bytes rather than stored through a double pointer.
// The caller must keep offset + 8 within the head.
void SetHeadDouble(HATCH* r, size_t offset, double v) {
    std::memcpy(reinterpret_cast<unsigned char*>(&r->head) + offset, &v, sizeof v);
}

double Radians(double degrees) { return degrees / 180.0 * kPi; }

// Lines from vertex j to vertex j + 1 with the figure's header, appended to
// the line scratch bytes; the number of lines.
int64_t AppendPolyline(const H_FIG& header, const DPT* points, int64_t n, std::vector<char>* bytes) {
    int64_t made = 0;
    // n points give n - 1 lines: four points give three, and one point or none gives no line, so
    // points may be null when n is 0.
    for (int64_t j = 0; j + 1 < n; ++j) {
        LINE l;
        // The whole record goes out as raw bytes, so any field or padding not set below must hold
        // zero.
        std::memset(&l, 0, sizeof l);
        l.header = header;
        l.x1 = points[j].x;
        l.y1 = points[j].y;
        l.x2 = points[j + 1].x;
        l.y2 = points[j + 1].y;
        const char* p = reinterpret_cast<const char*>(&l);
        bytes->insert(bytes->end(), p, p + sizeof l);
        ++made;
    }
    return made;
}

// Attributes every boundary figure takes from the hatch: its group, and
// line kind 0 (the boundary is drawn solid).
void StampBoundary(int g, HATCH* r) {
    for (int32_t i = 0; r->boundary_lines && i < r->boundary_line_count; ++i) {
        r->boundary_lines[i].header.group = static_cast<int16_t>(g);
        r->boundary_lines[i].header.line_kind = 0;
    }
    for (int32_t i = 0; r->boundary_circles && i < r->boundary_circle_count; ++i) {
        r->boundary_circles[i].header.group = static_cast<int16_t>(g);
        r->boundary_circles[i].header.line_kind = 0;
    }
}

template <typename Stamp>
void StampLines(HATCH* r, Stamp stamp) {
    for (int32_t i = 0; r->lines && i < r->line_count; ++i) {
        // The stamp works on a copy of the header, so the fields it does not set keep what the
        // pattern gave them.
        H_FIG h = r->lines[i].header;
        stamp(h);
        r->lines[i].header = h;
    }
}

// The hole ids, sorted for the lookup of every curve.
std::vector<int32_t> HoleIds(int32_t holes, const int32_t* ids) {
    std::vector<int32_t> v;
    if (ids && holes > 0) v.assign(ids, ids + holes);
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

// Fills r's boundary arrays and loop table from the curves named by outId and holeIds. The number
// of figures is known only after reading, so lines and arcs go through two scratch files first and
// then into arrays of the right size. The loop table holds a count per loop until ReArrange has
// run, and running ends afterwards. Each Exchange below calls this first and gives up on 0.
int CSxfPortBase::GatherBoundary(int32_t outId, int32_t holes, const int32_t* holeIds, HATCH* r) {
    const std::string curvePath = WorkPath("frm_hatch.dat");
    const std::string linePath = WorkPath("frm_line.dat");
    const std::string arcPath = WorkPath("frm_cirl.dat");
    // The scratch files go on every path, after their handles closed.
    struct Scratch {
        const std::string& a;
        const std::string& b;
        ~Scratch() {
            DeleteFile(a.c_str());
            DeleteFile(b.c_str());
        }
    } scratch{linePath, arcPath};
    // Declared after the scratch guard: locals are destroyed in reverse order, so the files are
    // closed before the guard deletes them, on the early returns too.
    CFile curves, lineFile, arcFile;
    if (!curves.Open(curvePath.c_str(), CFile::modeRead | CFile::shareDenyWrite))
        return Fail(std::string(kReasonOpen) + "\n" + curvePath);
    if (!lineFile.Open(linePath.c_str(), CFile::modeCreate | CFile::modeReadWrite))
        return Fail(std::string(kReasonOpen) + "\n" + linePath);
    if (!arcFile.Open(arcPath.c_str(), CFile::modeCreate | CFile::modeReadWrite))
        return Fail(std::string(kReasonOpen) + "\n" + arcPath);

    if (!holeIds || holes < 0) holes = 0;
    const std::vector<int32_t> holeList = HoleIds(holes, holeIds);
    // The loop table holds 49 loops: the outer boundary and 48 holes.
    const int64_t wanted = std::min<int64_t>(static_cast<int64_t>(holes) + 1, kMaxLoops);
    // With 60 holes, 61 loops are asked for, 49 are taken and 12 are added to the surplus.
    if (static_cast<int64_t>(holes) + 1 > kMaxLoops) skipped_.surplusEntries += holes + 1 - kMaxLoops;

    // Loops are numbered from 1, so slot 0 stays 0. The index cannot pass the end, because reading
    // stops at `wanted`, which is at most 49.
    int64_t loopLines[kMaxLoops + 1] = {};
    int64_t loopArcs[kMaxLoops + 1] = {};
    int loops = 0;
    int64_t totalLines = 0, totalArcs = 0;
    CZemInfo zem;
    // Once the boundary outgrows the loop table's 16-bit ends nothing more
    // is stored: the loop that overflowed is dropped with those after it.
    bool overflowed = false;
    try {
        std::vector<char> lineBytes, arcBytes;
        // Returns the number of lines the points stand for even when none is stored. The loop's
        // count then carries the sum past the limit, and the table step below drops that loop.
        // Example: 32,000 lines stored and 1,001 new points make 33,000, so nothing is added, yet
        // 1,000 is returned.
        const auto addLines = [&](const H_FIG& header, const DPT* points, int64_t n) {
            const int64_t lines = std::max<int64_t>(0, n - 1);
            if (overflowed || totalLines + lines > kMaxEnd) {
                overflowed = true;
                return lines;
            }
            totalLines += AppendPolyline(header, points, n, &lineBytes);
            return lines;
        };
        sxfwork::WorkIn in(&curves);
        // The first pass takes the outer boundary and the second the holes, so the outer boundary
        // comes first in the table wherever it stands in the file. Holes follow in file order, not
        // in the order of holeIds.
        for (int pass = 0; pass < 2; ++pass) {
            in.Seek(0);
            const int32_t count = in.Int();
            // Once every wanted loop is found, this ends the current pass and lets the next one
            // read no curve. With no holes, reading stops right after the outer boundary.
            for (int32_t read = 0; read < count && loops != wanted; ++read) {
                const int32_t id = in.Int();
                int32_t curve[4] = {};
                in.Read(curve, sizeof curve);
                r->head.option = curve[3];
                const bool take = pass == 0 ? id == outId : std::binary_search(holeList.begin(), holeList.end(), id);
                if (take) ++loops;
                for (;;) {
                    char name[sxfwork::kNameBytes + 1];
                    sxfwork::ReadName(in, name);
                    if (std::strcmp(name, sxfwork::kEof) == 0) break;
                    const sxfwork::Kind kind = sxfwork::KindOf(name);
                    // A curve that is not wanted is still read record by record: the file stores
                    // no length for a curve, so its end is found only at the closing name.
                    if (!take) {
                        sxfwork::TakePayload(in, kind, nullptr);
                        continue;
                    }
                    int64_t lines = 0;
                    if (std::strcmp(name, "POLYLINE") == 0) {
                        POLY head{};
                        // The file holds the header and count, then the points themselves. Only
                        // that head is read into the record, and its pointer stays null.
                        in.Read(&head, sxfwork::kPolyHead);
                        const int32_t n = head.count;
                        std::vector<DPT> points(sxfwork::CheckedBytes(in, n, sizeof(DPT)) / sizeof(DPT));
                        if (!points.empty()) in.Read(points.data(), points.size() * sizeof(DPT));
                        lines = addLines(head.header, points.data(), static_cast<int64_t>(points.size()));
                    } else if (std::strcmp(name, "ARC") == 0) {
                        CIRL arc;
                        in.Read(&arc, sizeof arc);
                        // Counted before the limit is tested, so that an arc that is not stored
                        // still pushes its loop past the limit in the table step.
                        ++loopArcs[loops];
                        if (overflowed || totalArcs + 1 > kMaxEnd) {
                            overflowed = true;
                        } else {
                            const char* p = reinterpret_cast<const char*>(&arc);
                            arcBytes.insert(arcBytes.end(), p, p + sizeof arc);
                            ++totalArcs;
                        }
                    } else if (std::strcmp(name, "ELLIPSE_ARC") == 0) {
                        DAEN ellipse;
                        in.Read(&ellipse, sizeof ellipse);
                        POLY poly{};
                        if (zem.Exchange(&ellipse, &poly))
                            lines = addLines(ellipse.header, poly.points, poly.count);
                        // The points Exchange made belong to this code and are released whether or
                        // not it succeeded; deleting null does nothing.
                        delete[] poly.points;
                    } else if (std::strcmp(name, "SPLINE") == 0) {
                        SPLN spline{};
                        in.Read(&spline, sxfwork::kSplineHead);
                        const int32_t n = spline.count;
                        std::vector<DPT> points(sxfwork::CheckedBytes(in, n, sizeof(DPT)) / sizeof(DPT));
                        if (!points.empty()) in.Read(points.data(), points.size() * sizeof(DPT));
                        spline.count = static_cast<int32_t>(points.size());
                        // The spline only borrows the vector's storage, so it must not be freed
                        // through the spline, and the vector must outlive the Exchange call.
                        spline.points = points.data();
                        POLY poly{};
                        if (zem.Exchange(&spline, &poly))
                            lines = addLines(spline.header, poly.points, poly.count);
                        delete[] poly.points;
                    } else {
                        // A kind a curve does not hold: skipped where it stands.
                        sxfwork::TakePayload(in, kind, nullptr);
                        ++skipped_.droppedFigures;
                    }
                    loopLines[loops] += lines;
                }
                // Tested after each curve, so memory stays near 1 MiB plus the size of the largest
                // curve.
                if (lineBytes.size() >= (1u << 20)) sxfwork::FlushTo(&lineFile, lineBytes);
                if (arcBytes.size() >= (1u << 20)) sxfwork::FlushTo(&arcFile, arcBytes);
            }
        }
        curves.Close();
        sxfwork::FlushTo(&lineFile, lineBytes);
        sxfwork::FlushTo(&arcFile, arcBytes);
    } catch (const sxfwork::BadWorkFile& e) {
        return Fail(std::string(kReasonDamaged) + "\n" + e.path);
    } catch (const CFileException& e) {
        return Fail(std::string(kReasonFile) + "\n" + e.m_strFileName);
    }

    // The boundary back from the scratch files, one spare line for the
    // closing line of an open loop.
    const auto readBack = [this](CFile* file, const std::string& path, void* into, size_t bytes) {
        try {
            // Writing left the file position at the end, so it goes back to the start before the
            // read.
            file->Seek(0, CFile::begin);
            if (bytes > 0 && file->Read(into, static_cast<UINT>(bytes)) != bytes) {
                Fail(std::string(kReasonFile) + "\n" + path);
                return false;
            }
            file->Close();
        } catch (const CFileException&) {
            Fail(std::string(kReasonFile) + "\n" + path);
            return false;
        }
        return true;
    };
    // The old arrays are released here, so r must arrive with null pointers or arrays made by
    // new[]. ConvertFeature passes a zeroed HATCH.
    delete[] r->boundary_lines;
    delete[] r->boundary_circles;
    r->boundary_lines = new LINE[static_cast<size_t>(totalLines) + 1];
    r->boundary_circles = new CIRL[static_cast<size_t>(totalArcs) + 1];
    std::memset(r->boundary_lines, 0, sizeof(LINE) * (static_cast<size_t>(totalLines) + 1));
    std::memset(r->boundary_circles, 0, sizeof(CIRL) * (static_cast<size_t>(totalArcs) + 1));
    // The counts stay 0 until the read back has succeeded, so after a failure r holds valid arrays
    // that count as empty.
    r->boundary_line_count = 0;
    r->boundary_circle_count = 0;
    if (!readBack(&lineFile, linePath, r->boundary_lines, sizeof(LINE) * static_cast<size_t>(totalLines)) ||
        !readBack(&arcFile, arcPath, r->boundary_circles, sizeof(CIRL) * static_cast<size_t>(totalArcs)))
        return 0;

    // Counts as the loops found them; a loop that would carry the 16-bit
    // ends past their range is dropped with the loops after it.
    int kept = 0;
    int64_t lineEnd = 0, arcEnd = 0;
    for (int k = 1; k <= loops; ++k) {
        // A single loop may still get a closing line from ReArrange, so one more place is reserved
        // for it: one loop of 32,767 lines is dropped, one of 32,766 is kept.
        if (lineEnd + loopLines[k] + (loops == 1 ? 1 : 0) > kMaxEnd || arcEnd + loopArcs[k] > kMaxEnd) {
            // If five loops were found and the third does not fit, kept is 2 and three loops are
            // counted as surplus.
            skipped_.surplusEntries += loops - kept;
            break;
        }
        lineEnd += loopLines[k];
        arcEnd += loopArcs[k];
        kept = k;
    }
    r->loops.loop_count = static_cast<uint8_t>(kept);
    for (int k = 1; k <= kept; ++k) {
        r->loops.line_marks[k] = static_cast<int16_t>(loopLines[k]);
        r->loops.arc_marks[k] = static_cast<int16_t>(loopArcs[k]);
    }
    // Only the lines and arcs of the kept loops count. Figures of a dropped loop may lie behind
    // them in the arrays and are ignored.
    r->boundary_line_count = static_cast<int32_t>(lineEnd);
    r->boundary_circle_count = static_cast<int32_t>(arcEnd);

    // Must run while the marks are still counts per loop, because it adds one to the first. Its
    // result only tells whether it applied, so 0 is no failure here.
    ReArrange(r);

    // Turns counts into running ends: 4, 3 and 5 lines become 4, 7 and 12. Slot 0 is the base of
    // the sum and is not set here, so it must be zero on entry.
    for (int k = 1; k <= kept; ++k) {
        r->loops.line_marks[k] = static_cast<int16_t>(r->loops.line_marks[k - 1] + r->loops.line_marks[k]);
        r->loops.arc_marks[k] = static_cast<int16_t>(r->loops.arc_marks[k - 1] + r->loops.arc_marks[k]);
    }
    return 1;
}

// Closes an open boundary made of one loop of lines only. The lines keep their order; the chain
// serves only to find the two loose ends. With more loops the place behind the first loop's lines
// belongs to the next loop, so nothing is added.
int CSxfPortBase::ReArrange(HATCH* r) {
    const int32_t n = r->boundary_line_count;
    if (!r->boundary_lines || n < 1 || r->boundary_circle_count != 0 || r->loops.loop_count != 1) return 0;
    const LINE* lines = r->boundary_lines;
    std::vector<DPT> chain;
    const DPT s0 = Start(lines[0]), e0 = End(lines[0]);
    bool reversed = false;
    if (n >= 2) {
        const DPT s1 = Start(lines[1]), e1 = End(lines[1]);
        reversed = SamePoint(&s0, &s1) || SamePoint(&s0, &e1);
    }
    chain.push_back(reversed ? e0 : s0);
    FollowChain(lines, static_cast<size_t>(n), reversed ? s0 : e0, &chain);
    // Back at the first point, the loop is closed already. Two lines (0,0)-(10,0) and
    // (10,0)-(10,10) are not, and get a third from (10,10) to (0,0).
    if (SamePoint(&chain.back(), &chain.front())) return 1;
    // The spare slot behind the lines takes the closing line.
    LINE closing;
    std::memset(&closing, 0, sizeof closing);
    closing.header = lines[0].header;
    closing.x1 = chain.back().x;
    closing.y1 = chain.back().y;
    closing.x2 = chain.front().x;
    closing.y2 = chain.front().y;
    r->boundary_lines[n] = closing;
    r->boundary_line_count = n + 1;
    // The place for this one more line was reserved in GatherBoundary, so the 16-bit mark cannot
    // overflow.
    r->loops.line_marks[1] = static_cast<int16_t>(r->loops.line_marks[1] + 1);
    return 1;
}

// ---------------------------------------------------------------- the four features

int CSxfPortBase::Exchange(Externally_Defined_Hatch_StructDF* s, HATCH* r) { return Exchange(0, s, r); }

// Offsets 82 and 98 of the head hold the spacing and angle of the first line family, 90 and 106
// those of the second. They must be set before MakePattern, which expands the lines from the head.
int CSxfPortBase::Exchange(int g, Externally_Defined_Hatch_StructDF* s, HATCH* r) {
    if (!GatherBoundary(s->out_id, s->number, s->in_id, r)) return 0;
    const std::string style = FieldText(s->name, sizeof s->name);
    int number = 0;
    for (int i = 1; i <= 6; ++i)
        if (style == "sxf_hatch_style_" + std::to_string(i)) number = i;
    if (number == 1 || number == 2) {
        r->head.pattern = 100;
        SetHeadDouble(r, 82, 2.0);
        SetHeadDouble(r, 98, kQuarterPi);
    } else if (number == 3 || number == 4) {
        r->head.pattern = 100;
        SetHeadDouble(r, 82, 2.0);
        SetHeadDouble(r, 98, 0.0);
    } else if (number == 5 || number == 6) {
        // Two families with spacing 2, at plus and minus 45 degrees, cross at right angles.
        r->head.pattern = 110;
        SetHeadDouble(r, 82, 2.0);
        SetHeadDouble(r, 98, kQuarterPi);
        SetHeadDouble(r, 90, 2.0);
        SetHeadDouble(r, 106, -kQuarterPi);
    }
    MakePattern(r);
    StampBoundary(g, r);
    const int layer = GetLayer(s->layer);
    // The even styles are the broken-line versions of the odd ones.
    const uint8_t kind = number % 2 == 0 ? 4 : 0;
    StampLines(r, [&](H_FIG& h) {
        h.group = static_cast<int16_t>(g);
        h.layer = static_cast<int16_t>(layer);
        h.flag = 4;
        h.colour = 0;
        h.line_kind = kind;
    });
    return 1;
}

// ConvertFeature calls the forms without a group for a feature outside any group; the figures then
// carry group 0.
int CSxfPortBase::Exchange(Fill_area_style_colour_StructDF* s, HATCH* r) { return Exchange(0, s, r); }

int CSxfPortBase::Exchange(int g, Fill_area_style_colour_StructDF* s, HATCH* r) {
    if (!GatherBoundary(s->out_id, s->number, s->in_id, r)) return 0;
    r->head.pattern = kHatchSolidFill;
    MakeSolidPattern(r);
    StampBoundary(g, r);
    const int layer = GetLayer(s->layer);
    const int32_t colour = static_cast<int32_t>(GetColor(s->color));
    // The solid fill's figures are in the points array, so the attributes go there and not to the
    // lines.
    for (int32_t i = 0; r->points && i < r->point_count; ++i) {
        H_FIG h = r->points[i].header;
        h.group = static_cast<int16_t>(g);
        h.layer = static_cast<int16_t>(layer);
        h.colour = colour;
        r->points[i].header = h;
    }
    return 1;
}

int CSxfPortBase::Exchange(Fill_area_style_hatching_StructDF* s, HATCH* r) { return Exchange(0, s, r); }

// One or two families fit the plain head with its doubles. Three or four need the head with a
// record per family, which also carries each family's own start point, colour, line kind and
// width.
int CSxfPortBase::Exchange(int g, Fill_area_style_hatching_StructDF* s, HATCH* r) {
    if (!GatherBoundary(s->out_id, s->number, s->in_id, r)) return 0;
    int families = s->hatch_number;
    if (families > kSxfMaxHatchSets) {
        // The head has room for four families.
        skipped_.surplusEntries += families - kSxfMaxHatchSets;
        families = kSxfMaxHatchSets;
    }
    if (families == 1 || families == 2) {
        r->head.pattern = families == 1 ? 100 : 110;
        SetHeadDouble(r, 82, std::fabs(s->hatch_spacing[0]));
        SetHeadDouble(r, 98, Radians(s->hatch_angle[0]));
        if (families == 2) {
            SetHeadDouble(r, 90, std::fabs(s->hatch_spacing[1]));
            SetHeadDouble(r, 106, Radians(s->hatch_angle[1]));
        }
    } else if (families >= 3) {
        // Built in a zeroed buffer and copied over in one step, because the family records overlap
        // the offsets the plain layout uses. Only bytes 4 to 7 and the text are carried over from
        // the old head.
        unsigned char head[sizeof(HATCH_HEAD)] = {};
        const unsigned char* old = reinterpret_cast<const unsigned char*>(&r->head);
        const int32_t kind = 271;
        std::memcpy(head, &kind, 4);
        std::memcpy(head + 4, old + 4, 4);
        // The text runs up to the family count at offset 25.
        const size_t text = strnlen(reinterpret_cast<const char*>(old + 8), 17);
        std::memcpy(head + 8, old + 8, text);
        head[25] = static_cast<unsigned char>(families & 0xFF);
        for (int i = 0; i < families; ++i) {
            // A record is four floats, a 32-bit colour and two single bytes, 22 bytes in all. The
            // four records start at 26, 48, 70 and 92, and the last ends at 114.
            unsigned char* rec = head + 26 + 22 * i;
            const float spacing = static_cast<float>(s->hatch_spacing[i]);
            const float angle = static_cast<float>(Radians(s->hatch_angle[i]));
            const float x = static_cast<float>(s->hatch_start_x[i]);
            const float y = static_cast<float>(s->hatch_start_y[i]);
            const int32_t colour = static_cast<int32_t>(GetColor(s->hatch_color[i]));
            std::memcpy(rec, &spacing, 4);
            std::memcpy(rec + 4, &angle, 4);
            std::memcpy(rec + 8, &x, 4);
            std::memcpy(rec + 12, &y, 4);
            std::memcpy(rec + 16, &colour, 4);
            rec[20] = static_cast<unsigned char>(GetLkind(s->hatch_type[i]));
            rec[21] = static_cast<unsigned char>(GetWide(s->hatch_line_width[i]));
        }
        std::memcpy(&r->head, head, sizeof head);
    }
    MakePattern(r);
    StampBoundary(g, r);
    const int layer = GetLayer(s->layer);
    // With three or four families the lines keep the colours MakePattern left on them. Otherwise
    // all lines take the first family's colour, also when there are two families.
    const bool ownColours = r->head.pattern == 271;
    const int32_t colour = static_cast<int32_t>(GetColor(s->hatch_color[0]));
    StampLines(r, [&](H_FIG& h) {
        h.group = static_cast<int16_t>(g);
        h.layer = static_cast<int16_t>(layer);
        h.flag = 4;
        if (!ownColours) h.colour = colour;
    });
    return 1;
}

int CSxfPortBase::Exchange(Fill_area_style_tiles_Struct* s, HATCH* r) { return Exchange(0, s, r); }

int CSxfPortBase::Exchange(int g, Fill_area_style_tiles_Struct* s, HATCH* r) {
    if (!GatherBoundary(s->out_id, s->number, s->in_id, r)) return 0;
    const std::string name = FieldText(s->name, sizeof s->name);
    // The name must match in full; with any other name the pattern stays as it was in r.
    if (name == "sxf_hatch_style_7_symbol") r->head.pattern = 130;
    if (name == "sxf_hatch_style_8_symbol") r->head.pattern = 140;
    // The head takes the scale in percent, so a feature scale of 0.5 is stored as 50.
    SetHeadDouble(r, 66, s->hatch_pattern_scale_x * 100.0);
    SetHeadDouble(r, 74, s->hatch_pattern_scale_y * 100.0);
    MakePattern(r);
    StampBoundary(g, r);
    const int layer = GetLayer(s->layer);
    const int32_t colour = static_cast<int32_t>(GetColor(s->hatch_color));
    const auto stamp = [&](H_FIG& h) {
        h.group = static_cast<int16_t>(g);
        h.layer = static_cast<int16_t>(layer);
        h.flag = 4;
        h.colour = colour;
    };
    StampLines(r, stamp);
    // A tile pattern can hold circles as well as lines, and both get the same attributes.
    for (int32_t i = 0; r->circles && i < r->circle_count; ++i) {
        H_FIG h = r->circles[i].header;
        stamp(h);
        r->circles[i].header = h;
    }
    return 1;
}
