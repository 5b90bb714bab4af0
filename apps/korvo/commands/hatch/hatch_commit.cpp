#include "hatch/hatch_commit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "draw/draw.h"
#include "drawset/drawdata.h"
#include "framelines/framelines.h"
#include "geomkit/geometry.h"
#include "hatch/hatch_commit_register.h"
#include "hatch/hatch_earth_stone.h"
#include "hatch/hatch_generators.h"
#include "hatch/hatch_work_files.h"
#include "hatchset/hatchset.h"
#include "platform/clock.h"
#include "platform/dc.h"
#include "platform/home.h"
#include "platform/memory.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "shared/hatch_regeneration.h"
#include "shared/pattern_fill.h"
#include "zeminfo/zeminfo.h"

namespace hatch {
namespace {

constexpr int kPointKind = 0;  // kind indices of the single-figure store
constexpr int kLineKind = 1;
constexpr int kCircleKind = 2;
constexpr int kEllipseKind = 3;
constexpr uint8_t kHatchFlag = 4;  // kind code of a hatching's figures
constexpr double kChordDegrees = 2;
constexpr int kChordRoom = 184;
constexpr double kSliver = 1e-6;  // a chord this short is a point  // chords of one circle at 2 degrees, with the spare ones

CommitOutcome g_last = CommitOutcome::kNotAKind;

int Refuse(CommitOutcome why) {
    g_last = why;
    command_shared::RefuseBeep();
    return 0;
}

// The work buffer's figures and elements emptied, the current command kept:
// the undo step of a commit must hold the new hatching alone.
void ClearWorkBuffer() {
    struct Work : CDrawData {
        using CWorkList::ClearBuffer;
    } work;
    work.ClearBuffer();
}

// Whether figures of the group can be shown and converted: its x scale
// divides every length the pattern and the display take from it.
bool GroupUsable(int group) {
    const GROUP_REC* g = command_shared::GroupRecord(group);
    if (g == nullptr) return false;
    const double sx = g->scale_x;
    return std::isfinite(sx) && sx != 0;
}

FourLineParams FourOf(const B_HATCH& b) {
    const B_HATCH_4LINE block = AsFourLine(b);
    FourLineParams four;
    const uint8_t sets = block.n_set;
    four.n_set = std::min<uint8_t>(sets, 4);
    for (int i = 0; i < 4; ++i) {
        const LINE_SET s = block.sets[i];
        four.sets[i] = LineSet{s.pitch, s.angle, s.base_x, s.base_y, s.colour, s.lkind, s.lwidth};
    }
    return four;
}

// The start points the four-line sweep used go back into the block, which
// the hatching keeps.
void KeepBasePoints(const FourLineParams& four, B_HATCH* b) {
    B_HATCH_4LINE block = AsFourLine(*b);
    for (int i = 0; i < 4; ++i) {
        LINE_SET s = block.sets[i];
        s.base_x = four.sets[i].base_x;
        s.base_y = four.sets[i].base_y;
        block.sets[i] = s;
    }
    *b = FromFourLine(block);
}

// The pattern figures of one run, as read back from the work files.
struct Pattern {
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
};

void ClearCounters(HatchRun& run) { run.n_pt = run.n_line = run.n_cirl = run.n_daen = 0; }

// The generator of the pattern's kind over the frame, its figures written
// to the work files and counted, then read back: every counted figure or
// none. The work files are deleted whatever happens.
// The earth and stone mark of the kind over the frame.
Outcome EarthStoneFigures(HatchRun& run, Figures* made) {
    EarthStoneParams p;
    p.cell = run.pattern.len1;
    const GROUP_REC* g = command_shared::GroupRecord(run.fig.group);
    const double sx = g->scale_x, sy = g->scale_y;
    p.scale_mean = (sx + sy) / 2;
    std::vector<LINE> stone;
    const int kind = run.pattern.kind;
    if (kind == 272 || kind == 273) {
        std::string path;
        if (HomePath("DATA\\rock.zem", &path)) ReadStoneOutline(path.c_str(), &stone);
        p.stone = &stone;
    }
    return GenerateEarthStone(kind, run.frame, p, run.fig, made);
}

CommitOutcome RunPatternOnce(HatchRun& run, Pattern* out) {
    const int kind = run.pattern.kind;
    if (!GroupUsable(run.fig.group)) return CommitOutcome::kBadScale;
    run.frame.GetFrameExtent();
    run.write = 1;
    ClearCounters(run);
    FourLineParams four = FourOf(run.pattern);
    Figures made;
    const bool earth = IsEarthStoneKind(kind);
    const Outcome o = earth ? EarthStoneFigures(run, &made)
                            : Generate(kind, run.frame, ParamsOf(run.pattern), run.fig, kind == 271 ? &four : nullptr,
                                       &made);
    if (o == Outcome::kTooMany || o == Outcome::kBadScale) {
        run.write = 0;
        return o == Outcome::kTooMany ? CommitOutcome::kTooMany : CommitOutcome::kBadScale;
    }
    if (o != Outcome::kMade || made.empty()) {
        run.write = 0;
        return CommitOutcome::kNothingMade;
    }
    if (kind == 271) KeepBasePoints(four, &run.pattern);

    // Figures written within one tick share an id; a new hatching gets its
    // own from the list, a rebuilt one keeps these.
    const int32_t tick = static_cast<int32_t>(GetTickCount());
    auto id_of = [tick](int store_kind) { return tick + CSingleList::data.pos.count[store_kind]; };
    WorkFileWriter writer(!earth);
    auto put = [&](auto figure, int store_kind, int32_t& counter, auto write) {
        figure.header.id = id_of(store_kind);
        ++counter;
        write(figure);
    };
    for (const PTDT& p : made.points) put(p, kPointKind, run.n_pt, [&](const PTDT& r) { writer.Point(r); });
    for (const LINE& l : made.lines) put(l, kLineKind, run.n_line, [&](const LINE& r) { writer.Line(r); });
    for (const CIRL& c : made.circles) put(c, kCircleKind, run.n_cirl, [&](const CIRL& r) { writer.Circle(r); });
    for (const DAEN& d : made.ellipses) put(d, kEllipseKind, run.n_daen, [&](const DAEN& r) { writer.Ellipse(r); });
    const bool written = writer.Finish();
    run.write = 0;
    made = Figures{};

    bool read = written;
    if (read) {
        out->points.resize(static_cast<size_t>(run.n_pt));
        out->lines.resize(static_cast<size_t>(run.n_line));
        out->circles.resize(static_cast<size_t>(run.n_cirl));
        out->ellipses.resize(static_cast<size_t>(run.n_daen));
        read = ReadWorkRecords(kWorkPoints, run.n_pt, out->points.data(), !earth) &&
               ReadWorkRecords(kWorkLines, run.n_line, out->lines.data(), !earth) &&
               ReadWorkRecords(kWorkCircles, run.n_cirl, out->circles.data(), !earth) &&
               ReadWorkRecords(kWorkEllipses, run.n_daen, out->ellipses.data(), !earth);
    }
    DeleteWorkFiles();
    if (!read) {
        *out = Pattern{};
        ClearCounters(run);
        return CommitOutcome::kWorkFileFailed;
    }
    return CommitOutcome::kCommitted;
}

// A run that fails leaves the pattern block as it was (the four-line
// pattern writes its start points into it as it goes).
CommitOutcome RunPattern(HatchRun& run, Pattern* out) {
    const B_HATCH before = run.pattern;
    const CommitOutcome made = RunPatternOnce(run, out);
    if (made != CommitOutcome::kCommitted) run.pattern = before;
    return made;
}

// The boundary the frame holds, as a hatching keeps it.
struct Boundary {
    P_FRM loops{};
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
};

Boundary FrameBoundary() {
    Boundary b;
    b.loops = CFrameLine::p_frm;
    const int32_t lines = CFrameLine::Pt.lines, circles = CFrameLine::Pt.circles;
    const int32_t nl = std::clamp<int32_t>(lines, 0, CFrameLine::kMaxFigures);
    const int32_t nc = std::clamp<int32_t>(circles, 0, CFrameLine::kMaxFigures);
    b.lines.assign(CFrameLine::b_line, CFrameLine::b_line + nl);
    b.circles.assign(CFrameLine::b_cirl, CFrameLine::b_cirl + nc);
    return b;
}

// The record of a commit: it points into `boundary` and `pattern`, which
// outlive it; the list copies what it keeps.
HATCH RecordOf(const B_HATCH& block, Boundary& boundary, Pattern& pattern) {
    HATCH h{};
    h.head = HeadOfBlock(block);
    h.loops = boundary.loops;
    h.boundary_line_count = static_cast<int32_t>(boundary.lines.size());
    h.boundary_circle_count = static_cast<int32_t>(boundary.circles.size());
    h.boundary_lines = boundary.lines.empty() ? nullptr : boundary.lines.data();
    h.boundary_circles = boundary.circles.empty() ? nullptr : boundary.circles.data();
    h.point_count = static_cast<int32_t>(pattern.points.size());
    h.line_count = static_cast<int32_t>(pattern.lines.size());
    h.circle_count = static_cast<int32_t>(pattern.circles.size());
    h.ellipse_count = static_cast<int32_t>(pattern.ellipses.size());
    h.points = pattern.points.empty() ? nullptr : pattern.points.data();
    h.lines = pattern.lines.empty() ? nullptr : pattern.lines.data();
    h.circles = pattern.circles.empty() ? nullptr : pattern.circles.data();
    h.ellipses = pattern.ellipses.empty() ? nullptr : pattern.ellipses.data();
    return h;
}

// One hatching into the undo history with `mark` through the work buffer's
// hatching slot, opening a step or joining the last one.
void RecordHatching(HATCH* h, int mark, bool join) {
    ClearWorkBuffer();
    CUndoStep step = join ? CUndoStep::Continuing() : CUndoStep();
    step.Add(mark == CUndoStep::kReplaces ? CUndoStep::kReplaces : CUndoStep::kMakes, kObjHatch, h);
    step.Commit();
}

// The new hatching stored, with its undo step, and the display list
// rebuilt. With a hatching to replace, the old one is recorded as removed
// and deleted only after the new one is stored, in the same step.
CommitOutcome Store(HatchRun& run, HATCH* h) {
    CHatchingList list;
    const bool replacing = run.replace >= 0;
    if (replacing && run.replace >= CHatchingList::No) return CommitOutcome::kRefused;
    if (list.MakeHatching(h) != 1) return CommitOutcome::kStoreFailed;
    if (replacing) {
        HATCH old = CHatchingList::data[run.replace];
        RecordHatching(&old, 2, false);
        list.Delete(run.replace);
        RecordHatching(h, 1, true);
    } else {
        RecordHatching(h, 1, run.command == 120);
    }
    run.doc.GetDataFromList();
    return CommitOutcome::kCommitted;
}

// The committed pattern shown on the view at once, in its own colours.
void DrawPattern(const HATCH& h) {
    const HWND window = command_shared::DrawingWindow();
    if (window == 0) return;
    CClientDC dc(window);
    CDraw draw(&dc);
    auto show = [&](const auto* figures, int32_t count, auto convert, auto paint) {
        for (int32_t i = 0; i < count; ++i) {
            auto shown = figures[i];
            if (convert(&figures[i], &shown) != 1) continue;
            shown.header.flag = kHatchFlag;
            shown = command_shared::InCommittedColour(shown);
            paint(&shown);
        }
    };
    CZemInfo d;
    show(h.points, h.point_count, [&](const PTDT* s, PTDT* o) { return d.BasToDspPoint(s, o); },
         [&](const PTDT* f) { draw.Point(f); });
    show(h.lines, h.line_count, [&](const LINE* s, LINE* o) { return d.BasToDspLine(s, o); },
         [&](const LINE* f) { draw.Line(f); });
    show(h.circles, h.circle_count, [&](const CIRL* s, CIRL* o) { return d.BasToDspCircle(s, o); },
         [&](const CIRL* f) { draw.Circle(f); });
    show(h.ellipses, h.ellipse_count, [&](const DAEN* s, DAEN* o) { return d.BasToDspEllipse(s, o); },
         [&](const DAEN* f) { draw.Ellipse(f); });
}

// The generator commit shared by the area and strip kinds.
int CommitPattern(HatchRun& run) {
    Pattern pattern;
    const CommitOutcome made = RunPattern(run, &pattern);
    if (made != CommitOutcome::kCommitted) return Refuse(made);
    Boundary boundary = FrameBoundary();
    HATCH h = RecordOf(run.pattern, boundary, pattern);
    const CommitOutcome stored = Store(run, &h);
    ClearCounters(run);
    ClearWorkBuffer();
    if (stored != CommitOutcome::kCommitted) return Refuse(stored);
    DrawPattern(h);
    g_last = CommitOutcome::kCommitted;
    return 1;
}

bool HasClosedBoundary() { return CFrameLine::Pt.lines + CFrameLine::Pt.circles > 0; }
bool LoopBeingPicked() { return CFrameLine::No.lines + CFrameLine::No.circles != 0; }

// The edges of the solid fill: the boundary lines, then each boundary
// circle or arc as chords of 2 degrees.
std::vector<LINE> SolidEdges(const Boundary& b) {
    std::vector<LINE> edges = b.lines;
    LINE chords[kChordRoom];
    for (const CIRL& c : b.circles) {
        const int32_t n = ExchangeCircleToLine(kChordDegrees, &c, chords);
        for (int32_t i = 0; i < n && i < kChordRoom; ++i) {
            // The chain begins with a chord of length 0 at the start point,
            // and rounding may leave a sliver at its end; either would
            // repeat a vertex.
            const LINE l = chords[i];
            if (std::hypot(l.x2 - l.x1, l.y2 - l.y1) < kSliver) continue;
            edges.push_back(l);
        }
    }
    return edges;
}

DPT StartOf(const LINE& l) { return DPT{l.x1, l.y1}; }
DPT EndOf(const LINE& l) { return DPT{l.x2, l.y2}; }

// The polygon's vertices: from the first edge's end it shares with the
// second edge, each next edge the first unused one that meets the current
// vertex, until every edge is used or none meets it (a gap ends the walk).
std::vector<DPT> SolidVertices(const std::vector<LINE>& edges) {
    std::vector<DPT> vertices;
    if (edges.empty()) return vertices;
    std::vector<bool> used(edges.size(), false);
    DPT current = StartOf(edges[0]);
    if (edges.size() > 1) {
        const DPT s = StartOf(edges[0]), a = StartOf(edges[1]), b = EndOf(edges[1]);
        current = (SamePoint(&s, &a) || SamePoint(&s, &b)) ? s : EndOf(edges[0]);
    }
    used[0] = true;
    vertices.push_back(current);
    while (vertices.size() < edges.size()) {
        bool found = false;
        for (size_t i = 0; i < edges.size() && !found; ++i) {
            if (used[i]) continue;
            const DPT s = StartOf(edges[i]), e = EndOf(edges[i]);
            if (SamePoint(&s, &current)) {
                current = e;
            } else if (SamePoint(&e, &current)) {
                current = s;
            } else {
                continue;
            }
            used[i] = true;
            found = true;
        }
        if (!found) break;
        vertices.push_back(current);
    }
    return vertices;
}

void DrawPolygon(const HATCH& h) {
    const HWND window = command_shared::DrawingWindow();
    if (window == 0 || h.point_count < 3) return;
    std::vector<DPT> shown;
    shown.reserve(static_cast<size_t>(h.point_count));
    for (int32_t i = 0; i < h.point_count; ++i) {
        PTDT p{};
        if (CZemInfo().BasToDspPoint(&h.points[i], &p) != 1) return;
        shown.push_back(DPT{p.x, p.y});
    }
    POLYGON polygon{};
    polygon.header = command_shared::InCommittedColour(h.points[0]).header;
    polygon.count = h.point_count;
    polygon.points = shown.data();
    CClientDC dc(window);
    CDraw(&dc).Polygon(&polygon);
}

}  // namespace

bool IsAreaKind(int kind) {
    switch (kind) {
        case 100: case 110: case 120: case 130: case 140: case 160:
        case 170: case 200: case 210: case 240: case 271: return true;
        default: return false;
    }
}
bool IsStripKind(int kind) {
    switch (kind) {
        case 180: case 220: case 230: case 250: case 260: case 270: return true;
        default: return false;
    }
}
bool IsEarthStoneKind(int kind) { return kind >= 272 && kind <= 289; }

PatternParams ParamsOf(const B_HATCH& b) {
    PatternParams p;
    p.count = b.count;
    p.style = b.style;
    p.len1 = b.len1;
    p.len2 = b.len2;
    p.len3 = b.len3;
    p.len4 = b.len4;
    p.angle1 = b.angle1;
    p.angle2 = b.angle2;
    return p;
}

int Generate(HatchRun& run) {
    CFrameLine::No = B_PTR{0, 0};
    const int kind = run.pattern.kind;
    if (IsAreaKind(kind)) {
        CommitArea(run);
    } else if (IsStripKind(kind)) {
        CommitLine(run);
    } else if (IsEarthStoneKind(kind)) {
        CommitEarthStone(run);
    } else {
        g_last = CommitOutcome::kNotAKind;
    }
    return 1;
}

CommitOutcome LastOutcome() { return g_last; }

int CommitArea(HatchRun& run) {
    if (CZemInfo::ms.state != 0 || !HasClosedBoundary() || LoopBeingPicked()) return Refuse(CommitOutcome::kRefused);
    if (CommitPattern(run) != 1) return 0;
    if (run.cancel) run.cancel();
    return 1;
}

int CommitLine(HatchRun& run) {
    // The strip lies between the edge and the opposite edge; without both
    // the generators have nothing to read.
    if (CFrameLine::Pt.lines < 2) return Refuse(CommitOutcome::kRefused);
    if (CommitPattern(run) != 1) return 0;
    CZemInfo::ms.state = 0;
    run.frame.Clear();
    return 1;
}

int CommitEarthStone(HatchRun& run) {
    if (!HasClosedBoundary() || LoopBeingPicked()) return Refuse(CommitOutcome::kRefused);
    // The boundary as it was picked, to take its selection marks off after.
    const Boundary boundary = FrameBoundary();
    if (CommitPattern(run) != 1) return 0;
    const HWND window = command_shared::DrawingWindow();
    if (window != 0) {
        CClientDC dc(window);
        CDraw draw(&dc);
        for (const LINE& l : boundary.lines) {
            const LINE shown = command_shared::ToWindow(l);
            draw.SelectedLine(2, &shown);
        }
        for (const CIRL& c : boundary.circles) {
            const CIRL shown = command_shared::ToWindow(c);
            draw.SelectedCircle(2, &shown);
        }
    }
    if (run.cancel) run.cancel();
    return 1;
}

int CommitSolid(HatchRun& run) {
    if (!HasClosedBoundary() || LoopBeingPicked()) return Refuse(CommitOutcome::kRefused);
    if (!GroupUsable(run.fig.group)) return Refuse(CommitOutcome::kBadScale);
    Boundary boundary = FrameBoundary();
    const std::vector<DPT> vertices = SolidVertices(SolidEdges(boundary));
    if (vertices.size() < 3) return Refuse(CommitOutcome::kNothingMade);
    Pattern pattern;
    pattern.points.reserve(vertices.size());
    for (const DPT& v : vertices) {
        PTDT p{};
        p.header = run.fig;
        p.x = v.x;
        p.y = v.y;
        pattern.points.push_back(p);
    }
    B_HATCH block = run.pattern;
    block.kind = kHatchSolidFill;
    HATCH h = RecordOf(block, boundary, pattern);
    const CommitOutcome stored = Store(run, &h);
    ClearWorkBuffer();
    if (stored != CommitOutcome::kCommitted) return Refuse(stored);
    if (run.cancel) run.cancel();
    DrawPolygon(h);
    g_last = CommitOutcome::kCommitted;
    return 1;
}

int HatchWithPattern(HatchRun& run, const B_HATCH* block) {
    if (block != nullptr) run.pattern = *block;
    return Generate(run);
}

int RegenerateHatch(HatchRun& run, HATCH* rec) {
    if (rec == nullptr) return 0;
    const int kind = rec->head.pattern;
    if (!IsAreaKind(kind) && !IsStripKind(kind)) return 1;
    const int32_t nl = rec->boundary_line_count, nc = rec->boundary_circle_count;
    const LINE* bl = rec->boundary_lines;
    const CIRL* bc = rec->boundary_circles;
    if (nl < 0 || nc < 0 || nl > CFrameLine::kMaxFigures || nc > CFrameLine::kMaxFigures ||
        (nl > 0 && bl == nullptr) || (nc > 0 && bc == nullptr) || nl + nc == 0) {
        return 0;
    }
    run.pattern = BlockOfHead(rec->head);
    const H_FIG saved = run.fig;
    // The pen of the figures the record holds, the last kind that has one.
    if (rec->point_count > 0 && rec->points != nullptr) run.fig = rec->points[0].header;
    if (rec->line_count > 0 && rec->lines != nullptr) run.fig = rec->lines[0].header;
    if (rec->circle_count > 0 && rec->circles != nullptr) run.fig = rec->circles[0].header;
    if (rec->ellipse_count > 0 && rec->ellipses != nullptr) run.fig = rec->ellipses[0].header;

    run.frame.Clear();
    CFrameLine::No = B_PTR{0, 0};
    CFrameLine::p_frm = rec->loops;
    CFrameLine::Pt = B_PTR{nl, nc};
    std::copy(bl, bl + nl, CFrameLine::b_line);
    std::copy(bc, bc + nc, CFrameLine::b_cirl);

    Pattern pattern;
    const CommitOutcome made = RunPattern(run, &pattern);
    run.frame.Clear();
    run.fig = saved;
    g_last = made;
    if (made != CommitOutcome::kCommitted) return 0;

    // The record's arrays are the work buffer's, from the page allocator.
    auto renew = [](auto* old, const auto& fresh, bool* ok) {
        using T = typename std::decay_t<decltype(fresh)>::value_type;
        T* made = nullptr;
        if (!fresh.empty()) {
            made = static_cast<T*>(
                VirtualAlloc(nullptr, fresh.size() * sizeof(T), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
            if (made == nullptr) {
                *ok = false;
                return old;
            }
            std::memcpy(static_cast<void*>(made), fresh.data(), fresh.size() * sizeof(T));
        }
        return made;
    };
    bool ok = true;
    PTDT* points = renew(rec->points, pattern.points, &ok);
    LINE* lines = renew(rec->lines, pattern.lines, &ok);
    CIRL* circles = renew(rec->circles, pattern.circles, &ok);
    DAEN* ellipses = renew(rec->ellipses, pattern.ellipses, &ok);
    auto release = [](void* p) {
        if (p != nullptr) VirtualFree(p, 0, MEM_RELEASE);
    };
    if (!ok) {
        // Memory ran out: the record keeps its old pattern whole.
        if (points != rec->points) release(points);
        if (lines != rec->lines) release(lines);
        if (circles != rec->circles) release(circles);
        if (ellipses != rec->ellipses) release(ellipses);
        ClearCounters(run);
        g_last = CommitOutcome::kStoreFailed;
        return 0;
    }
    release(rec->points);
    release(rec->lines);
    release(rec->circles);
    release(rec->ellipses);
    rec->points = points;
    rec->lines = lines;
    rec->circles = circles;
    rec->ellipses = ellipses;
    rec->point_count = run.n_pt;
    rec->line_count = run.n_line;
    rec->circle_count = run.n_cirl;
    rec->ellipse_count = run.n_daen;
    rec->head = HeadOfBlock(run.pattern);
    ClearCounters(run);
    return 1;
}

}  // namespace hatch

namespace {

// A run of its own for the entries the other families call, with the
// current pen: nothing of a running hatching command is touched.
struct OwnRun {
    CDrawData doc;
    CFrameLine frame;
    B_HATCH pattern{};
    H_FIG fig = CPenSpec::hfig;
    int write = 0;
    int32_t n_pt = 0, n_line = 0, n_cirl = 0, n_daen = 0;
    hatch::HatchRun Run(int command) {
        return hatch::HatchRun{doc, frame, pattern, fig, write, n_pt, n_line, n_cirl, n_daen, command};
    }
};

}  // namespace

void InstallHatchRegeneration() {
    command_shared::HatchRegeneration() = [](HATCH* record) {
        // The record gives the pattern, and its figures the pen.
        OwnRun own;
        hatch::HatchRun run = own.Run(0);
        return hatch::RegenerateHatch(run, record) == 1;
    };
}

void InstallPatternFill() {
    command_shared::PatternFill() = [](const HATCH_HEAD& head) {
        // The head's bytes are a pattern block's; the fill is a commit
        // of its own undo step over the boundary the frame holds.
        B_HATCH block{};
        static_assert(sizeof block == sizeof head, "a pattern head is a pattern block");
        std::memcpy(&block, &head, sizeof block);
        OwnRun own;
        hatch::HatchRun run = own.Run(119);
        return hatch::HatchWithPattern(run, &block);
    };
}
