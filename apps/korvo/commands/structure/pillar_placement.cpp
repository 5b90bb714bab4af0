// Pillar outlines in the work buffer, the placements of 622 (a single
// pillar at a click, or one at every grid crossing inside a window) and the
// commit that stores one pillar per reference point.
//
// Block 1 holds the figures of one pillar only: the crossings of a batch
// are kept in the position list, however many there are, and each preview
// and the commit build the outline afresh at each of them, so that no
// window writes past the buffer's page.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "BundleObj/BundleObj.h"
#include "bodyset/bodyset.h"
#include "geomkit/geometry.h"
#include "gridset/gridset.h"
#include "pillarset/pillarset.h"
#include "platform/home.h"
#include "shared/figure_state.h"
#include "shared/lent_records.h"
#include "structure/pillar_steps.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;
using namespace pillar_steps;

namespace {

bool Shown(const H_FIG& header) {
    return figure_state::Shown(header);
}

// The straight wall of the list whose frame holds `p`, passing over the
// walls that are not shown; arc walls are passed over too (their frame is
// no rectangle to centre a pillar in). -1 for none.
int StraightWallAt(const DPT& p) {
    CBundleObject bundle;
    for (int32_t i = 0; i < CWallList::No; ++i) {
        const WALL& w = CWallList::data[i];
        const int32_t circles = w.circle_count;
        if (circles != 0) continue;
        const int32_t lines = w.line_count;
        if (lines > 0 && !Shown(w.lines[0].header)) continue;
        // A box test first: most walls lie far from the point.
        const STRAIGHT_SIDE& body = w.frame[0].straight;
        double lo_x = 1e300, lo_y = 1e300, hi_x = -1e300, hi_y = -1e300;
        for (const LINE& l : body.lines) {
            const double xs[2] = {l.x1, l.x2}, ys[2] = {l.y1, l.y2};
            for (int k = 0; k < 2; ++k) {
                lo_x = std::min(lo_x, xs[k]);
                hi_x = std::max(hi_x, xs[k]);
                lo_y = std::min(lo_y, ys[k]);
                hi_y = std::max(hi_y, ys[k]);
            }
        }
        if (p.x < lo_x - 0.01 || p.x > hi_x + 0.01 || p.y < lo_y - 0.01 || p.y > hi_y + 0.01) continue;
        FRAME1 frame{};
        frame.sides[0] = w.frame[0].straight;
        frame.sides[1] = w.frame[1].straight;
        if (bundle.PtInsideFrame(&p, &frame) == 1) return i;
    }
    return -1;
}

// The pillars just made, the last `n` of the list, recorded with `mark`:
// as a new step, or joined to the step the take opened (`join`). The work
// buffer's counts are set aside meanwhile, so that the step holds the
// pillars alone.
void RecordMade(int n, bool join) {
    if (n <= 0) return;
    std::vector<PILLAR> made(CPillarList::data + (CPillarList::No - n), CPillarList::data + CPillarList::No);
    lent_records::Record(kObjPillar, made.data(), n, 1, join);
}

// The batch search's file under the installation folder.
constexpr const char* kCrossingsFile = "TEMP\\pillar.dat";

bool Between(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

// The box about figures, for telling the walls and bodies a new pillar
// cannot meet from those it may: the joins compare outlines crossing,
// which boxes apart never do.
struct Box {
    double lx = 1e300, ly = 1e300, hx = -1e300, hy = -1e300;
    void Grow(double x, double y) {
        lx = std::min(lx, x);
        ly = std::min(ly, y);
        hx = std::max(hx, x);
        hy = std::max(hy, y);
    }
    void Grow(const LINE& l) {
        Grow(l.x1, l.y1);
        Grow(l.x2, l.y2);
    }
    void Grow(const CIRL& c) {
        const double x = c.x, y = c.y, r = std::fabs(static_cast<double>(c.radius));
        Grow(x - r, y - r);
        Grow(x + r, y + r);
    }
    void Grow(const Box& b) {
        Grow(b.lx, b.ly);
        Grow(b.hx, b.hy);
    }
    bool Meets(const Box& b) const {
        constexpr double kSlack = 0.01;
        return lx <= b.hx + kSlack && b.lx <= hx + kSlack && ly <= b.hy + kSlack && b.ly <= hy + kSlack;
    }
};

Box BoxOf(const Figures& f) {
    Box b;
    for (int k = 0; k < f.counts.lines; ++k) b.Grow(f.lines[k]);
    for (int k = 0; k < f.counts.circles; ++k) b.Grow(f.circles[k]);
    return b;
}

Box WallBox(const WALL& w) {
    Box b;
    for (const GUIDE_SIDE& side : w.frame) {
        if (w.circle_count == 0) {
            for (const LINE& l : side.straight.lines) b.Grow(l);
        } else {
            for (const CIRL& c : side.arc.faces) b.Grow(c);
            for (const LINE& l : side.arc.caps) b.Grow(l);
        }
    }
    return b;
}

Box BodyBox(const KUTAI& k) {
    Box b;
    const FRM_KTI& outline = k.frames[0];
    const int32_t lines = outline.line_count, circles = outline.circle_count;
    for (int32_t i = 0; i < lines && outline.lines != nullptr; ++i) b.Grow(outline.lines[i]);
    for (int32_t i = 0; i < circles && outline.circles != nullptr; ++i) b.Grow(outline.circles[i]);
    return b;
}

// The boxes of the walls and bodies within `region`: those a pillar there
// may be joined to.
std::vector<Box> NeighboursIn(const Box& region) {
    std::vector<Box> near;
    for (int32_t i = 0; i < CWallList::No; ++i) {
        const Box b = WallBox(CWallList::data[i]);
        if (b.Meets(region)) near.push_back(b);
    }
    for (int32_t i = 0; i < CKutaiList::No; ++i) {
        const Box b = BodyBox(CKutaiList::data[i]);
        if (b.Meets(region)) near.push_back(b);
    }
    return near;
}

}  // namespace

int CPillarCommand::PrepareOutlineBuffer(bool first_band) {
    work_block::ClearPages();
    Figures f;
    f.counts = PillarFiguresOf(Kind(), Shape());
    SetPillarPens(Kind(), Shape(), pil_pen.attributes, pil_finish, f.lines, f.circles, f.points);
    // The first band after a decide shows a round pillar's outline thin.
    if (first_band && f.counts.circles > 0) f.circles[0].header.line_width = 1;
    Store(f);
    RecordMemoryFile();
    return 1;
}

namespace {

// A pillar's figures shown inverted, as a band of the module's feedback
// set, which takes them off as they were drawn.
void ShowOutline(const Figures& f) {
    CPillarCommand::Feedback().Figure([f](CDraw& draw) { Draw(draw, f, command_shared::kInvert); },
                                      CFeedback::kBand);
}

}  // namespace

void CPillarCommand::TakeOutlinesOff() {
    Feedback().TakeOff(CFeedback::kBand);
    pil_shown = 0;
}

int CPillarCommand::FollowCursor() {
    TakeOutlinesOff();
    CZemInfo::f_dsp.repainted = 0;
    DPT p = CursorBase();
    const double rotation = GroupAngle(Group());
    double angle = -rotation;
    if (Shape() == PillarShape::kSquare) {
        const int wall = StraightWallAt(p);
        if (wall >= 0) {
            const STRAIGHT_SIDE body = CWallList::data[wall].frame[0].straight;
            FitPillarToWall(body.lines[0], body.lines[1], rotation, &p, &angle);
        }
    }
    pil_param.angle = angle;
    Figures f = Block1();
    f.counts = BuildCentredPillarOutline(Kind(), Shape(), Size(), p, angle, f.lines, f.circles, f.points);
    Store(f);
    ShowOutline(f);
    pil_shown = 1;
    RecordMemoryFile();
    return 0;
}

int CPillarCommand::PreviewSide(double angle) {
    TopWorkList();
    TakeOutlinesOff();
    CZemInfo::f_dsp.repainted = 0;
    if (pil_positions.empty()) return 1;
    const PillarSide side = ChoosePillarSide(CursorBase(), pil_base, angle, Size());
    pil_side_x = side.x;
    pil_side_y = side.y;
    Store(BuildAt(pil_positions[0], side));
    for (const DPT& p : pil_positions) ShowOutline(BuildAt(p, side));
    pil_shown = 2;
    RecordMemoryFile();
    return 1;
}

int CPillarCommand::PlacementClick() {
    if (CZemInfo::ms.state == 1) return PlaceClick();
    return SetDragBase();
}

int CPillarCommand::PlaceClick() {
    if (pil_batch == 1) {
        PlaceAtCrossings();
        return 1;
    }
    return PlaceAtClick();
}

int CPillarCommand::PlaceAtClick() {
    TakeOutlinesOff();
    DPT shown{static_cast<double>(mouse_pt.x), static_cast<double>(mouse_pt.y)};
    DPT snapped = shown;
    if (Snap(mouse_pt, &snapped) != -1) shown = snapped;
    DPT p = ToBase(shown.x, shown.y, Group());
    if (Shape() == PillarShape::kSquare) {
        const int wall = StraightWallAt(p);
        if (wall >= 0) {
            const WALL& w = CWallList::data[wall];
            if (pil_auto == 1) {
                const double t = w.param.thickness;
                pil_param.offset_x = pil_param.offset_y = t / 2;
            }
            const STRAIGHT_SIDE body = w.frame[0].straight;
            double unused = pil_param.angle;
            // The angle stays as the band showed it; only the point moves.
            FitPillarToWall(body.lines[0], body.lines[1], GroupAngle(Group()), &p, &unused);
        }
    }
    pil_base = p;
    pil_param.position = p;
    pil_step = kCreateSide;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    // The box of the outline centred on the click: a grid crossing inside
    // it takes the pillar, at the grid's angle.
    Figures band = Block1();
    band.counts = BuildCentredPillarOutline(Kind(), Shape(), Size(), p, pil_param.angle, band.lines, band.circles,
                                            band.points);
    DPT c1 = p, c2 = p;
    if (band.counts.lines >= 2) {
        c1 = DPT{band.lines[0].x1, band.lines[0].y1};
        c2 = DPT{band.lines[1].x2, band.lines[1].y2};
    } else if (band.counts.circles >= 1) {
        const double r = band.circles[0].radius;
        c1 = DPT{band.circles[0].x - r, band.circles[0].y - r};
        c2 = DPT{band.circles[0].x + r, band.circles[0].y + r};
    }
    CStreetList streets;
    bool found = false;
    for (int32_t g = 0; g < CStreetList::No && !found; ++g) {
        const int32_t xs = CStreetList::data[g].param.x_pitch_count, ys = CStreetList::data[g].param.y_pitch_count;
        for (int32_t j = 0; j <= xs && !found; ++j) {
            for (int32_t k = 0; k <= ys && !found; ++k) {
                DPT c{};
                if (streets.GetCrossPt(g, j, k, &c) != 1) continue;
                if (Between(c.x, c1.x, c2.x) && Between(c.y, c1.y, c2.y)) {
                    pil_base = c;
                    pil_param.angle = CStreetList::data[g].param.angle;
                    found = true;
                }
            }
        }
    }
    pil_positions.assign(1, pil_base);
    if (!Centred()) {
        Mark(1, pil_base);
        pil_base_mark = 1;
        return 1;
    }
    mouse_pt = BaseOnScreen();
    PreviewSide(pil_param.angle);
    CommitPillar();
    pil_step = kCreatePlace;
    return 1;
}

int CPillarCommand::PlaceAtCrossings() {
    pil_step = kCreateWindow;
    structure_frame::PickWindow w = Window();
    const DPT first = w.first;
    structure_frame::EndWindow(w);
    Keep(w);
    pil_corner1 = first;
    pil_corner2 = structure_frame::WindowCorner(mouse_pt, Group());
    DPT lo = pil_corner1, hi = pil_corner2;
    structure_frame::OrderCorners(&lo, &hi);
    const double rotation = GroupAngle(Group());
    const DPT origin{0, 0};
    const bool centred = Centred();
    pil_positions.clear();
    // The crossings are collected in the search's own file, which lives
    // only while the search runs; the position list then takes them all,
    // however many: the work buffer holds one outline only.
    std::string path;
    std::FILE* found = HomePath(kCrossingsFile, &path) ? std::fopen(path.c_str(), "w+b") : nullptr;
    if (found == nullptr) return 0;
    long count = 0;
    bool written = true;
    CStreetList streets;
    for (int32_t g = 0; g < CStreetList::No && count == 0; ++g) {
        const int32_t xs = CStreetList::data[g].param.x_pitch_count, ys = CStreetList::data[g].param.y_pitch_count;
        for (int32_t j = 0; j <= xs; ++j) {
            for (int32_t k = 0; k <= ys; ++k) {
                DPT c{};
                if (streets.GetCrossPt(g, j, k, &c) != 1) continue;
                const DPT turned = PtRotate(rotation, &origin, &c);
                if (turned.x < lo.x || turned.x > hi.x || turned.y < lo.y || turned.y > hi.y) continue;
                if (!centred) Mark(1, c);
                const double xy[2] = {c.x, c.y};
                written = written && std::fwrite(xy, sizeof xy, 1, found) == 1;
                ++count;
                pil_param.angle = CStreetList::data[g].param.angle;
            }
        }
    }
    std::rewind(found);
    for (long n = 0; written && n < count; ++n) {
        double xy[2];
        if (std::fread(xy, sizeof xy, 1, found) != 1) break;
        pil_positions.push_back(DPT{xy[0], xy[1]});
    }
    std::fclose(found);
    std::remove(path.c_str());
    if (pil_positions.size() != static_cast<size_t>(count)) {
        // A file that did not hold what was written: nothing is placed, and
        // the marks go with the repaint.
        pil_positions.clear();
        if (!centred && DrawingWindow() != 0) InvalidateRect(DrawingWindow(), nullptr, TRUE);
        return 0;
    }
    if (pil_positions.empty()) return 0;
    PrepareOutlineBuffer();
    pil_base = pil_positions[0];
    if (centred) {
        pil_step = kCreateSide;
        CZemInfo::ms.state = 1;
        CZemInfo::f_dsp.repainted = 1;
        mouse_pt = BaseOnScreen();
        PreviewSide(pil_param.angle);
        CommitPillar();
        return 1;
    }
    if (pil_positions.size() == 1) {
        // The one crossing is the base point: its mark is the base mark.
        pil_base_mark = 1;
        pil_step = kCreateSide;
        CZemInfo::ms.state = 1;
        CZemInfo::f_dsp.repainted = 1;
        return 1;
    }
    pil_marks = 1;
    pil_step = kCreatePlace;
    CZemInfo::ms.state = 0;
    return 1;
}

int CPillarCommand::SetDragBase() {
    if (pil_marks == 1) {
        for (const DPT& p : pil_positions) Mark(2, p);
        pil_marks = 0;
    }
    pil_base = CursorBase();
    Mark(1, pil_base);
    pil_base_mark = 1;
    pil_step = kCreateSide;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CPillarCommand::CommitClick() {
    // What is stored is the outline for the click point, also when no move
    // came since the step began.
    PreviewSide(pil_param.angle);
    return CommitPillar();
}

int CPillarCommand::CommitPillar() {
    if (pil_base_mark == 1) {
        Mark(2, pil_base);
        pil_base_mark = 0;
    }
    TakeOutlinesOff();
    pil_param.group = static_cast<int16_t>(Group());
    const PillarSide side{pil_side_x, pil_side_y};
    CPillarList pillars;
    CBundleObject bundle;
    int made = 0;
    {
        // A batch makes many pillars at once: the walls and bodies none of
        // them can meet are passed over once, not looked through for each.
        Box region;
        for (const DPT& p : pil_positions) region.Grow(BoxOf(BuildAt(p, side)));
        const std::vector<Box> near = NeighboursIn(region);
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        for (const DPT& p : pil_positions) {
            Figures f = BuildAt(p, side);
            if (f.counts.lines == 0 && f.counts.circles == 0) continue;
            B_PILLAR record = pil_param;
            record.position = p;
            const int stored = f.counts.circles > 0 ? pillars.MakePillar(&record, f.circles)
                                                    : pillars.MakePillar(&record, f.lines);
            if (stored != 1) break;
            ++made;
            const Box own = BoxOf(f);
            bool meets = false;
            for (const Box& b : near) meets = meets || b.Meets(own);
            if (meets) bundle.PackByPillar(CPillarList::No - 1);
            Draw(draw, f, kCommitted);
        }
    }
    // The move and the change add the new pillar to the step that took the
    // old one out, so that one undo takes the whole change back.
    RecordMade(made, pil_cmd != kCreate && pil_taken_out == 1);
    pil_taken_out = 0;
    GetDataFromList();
    pil_positions.clear();
    if (pil_cmd == kCreate && pil_batch == 1) {
        pil_step = kCreateWindow;
        CZemInfo::ms.state = 0;
        work_block::ClearPages();
    } else if (pil_cmd == kCreate) {
        pil_step = kCreatePlace;
        CZemInfo::ms.state = 1;
        PrepareOutlineBuffer();
    } else {
        work_block::ClearPages();
    }
    return made;
}
