// A drawing for the takes by rectangle: every element kind drawn by one
// segment, with the arrays the records refer to kept by the fixture.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "../src/erase_internal.h"
#include "pick_fixture.h"

// Builds drawings out of single segments and opens up the take calls the cases drive. A case fills
// a Lists with Add, hands it to the drawing's lists with Install, runs a take through the TakeWork
// member, then reads block 1 with Taken or what the drawing still holds with Left. The lists go on
// reading the case's own vectors, so a Lists must outlive the takes and get no further records
// after Install. Arrays the records point to stay with the fixture until the test ends. The
// selection filter is static, so it is cleared before and after a case.
class TakeWork : public SizingWork {
public:
    using CWorkList::GetFigure;
    using CWorkList::GetFigure2;
    using CWorkList::RemoveInsideFig;
    using CWorkList::RemoveInsideRect;
    using CWorkList::RemoveInsideRect2;
    using CWorkList::RemoveInsideWord;
    using CWorkList::RemoveOutsideRect;
    using CWorkList::RemoveBuffer;
    // Reads line i of the store, with i from 0 to CSingleList::data.pos.count[1] - 1; the cases
    // expect 1 back. The qualified call goes straight to the store's GetLine, past any GetLine of
    // a class in between.
    int StoreLine(int32_t i, LINE* out) { return CSingleList::GetLine(i, out); }
};

// Group 2 is hidden and layer 2 shown only (the picking cases' drawing);
// the cases use groups 0, 1 and 3 and layers 0 and 3.
class TakeRectFixture : public PickFixture {
protected:
    static constexpr int kLockedLayer = 3;
    static constexpr int kOtherGroup = 1;

    void SetUp() override {
        PickFixture::SetUp();
        // Comes after the base SetUp, so that the change lands on the drawing the base has
        // prepared.
        CZemInfo::_tbl->layer[kLockedLayer].state = kStateShownOnly;
        CWorkList::f_select = SELECT_INFO{};
    }
    void TearDown() override {
        // A colour filter left on by one case would otherwise make the next one drop elements
        // without that colour.
        CWorkList::f_select = SELECT_INFO{};
        PickFixture::TearDown();
    }

    // Every kind's records, filled by Add and handed to the lists by Install.
    struct Lists {
        std::vector<STREET> grids;
        std::vector<WALL> walls;
        std::vector<PILLAR> pillars;
        std::vector<ARCOBJ> arcs;
        std::vector<OPEN> openings;
        std::vector<STEEL> steels;
        std::vector<SIGN> signs;
        std::vector<HATCH> hatchings;
        std::vector<OBJECT> blocks;
        // Paired with blocks by head.obj_no, not by index; Install hands the two vectors over
        // together.
        std::vector<LINK> links;
        std::vector<STAIR> stairs;
        std::vector<KUTAI> bodies;
        std::vector<MEASURE> measures;
        std::vector<POLY> polylines;
        std::vector<SPLN> splines;
        std::vector<LABEL> labels;
        std::vector<BALLOON> balloons;
        std::vector<CONTOUR> contours;
        std::vector<SURVEY> surveys;
        std::vector<SECTION> sections;
        std::vector<PAPER_FRAME> frames;
        std::vector<RCBONE> bars;
        std::vector<RCBMSR> barDims;
        std::vector<RCBSIGN> barMarks;
        std::vector<CLOSOID> clothoids;
        std::vector<ROAD> roads;
    };

    // Copies the items as raw bytes and returns the address of the copy, so T must be a plain
    // record without owning members. A pointer inside T is copied as it is, and what it points to
    // needs a Keep of its own. The copy can be written to and stays valid until the fixture is
    // destroyed, even after the Lists that refers to it is gone.
    template <typename T>
    T* Keep(std::vector<T> items) {
        keep_.emplace_back(reinterpret_cast<const char*>(items.data()),
                           reinterpret_cast<const char*>(items.data() + items.size()));
        return reinterpret_cast<T*>(keep_.back().data());
    }
    static S_WORD WordAt(int g, int l, double x, double y) {
        S_WORD w{};
        w.header.group = static_cast<int16_t>(g);
        w.header.layer = static_cast<int16_t>(l);
        // All four corners fall on one point, so the text has no extent: it lies inside the window
        // exactly when (x, y) does.
        w.c1 = w.c2 = w.c3 = w.c4 = DPT{x, y};
        return w;
    }

    // An element of `kind` whose figures are the segment `s` (its group and
    // layer are the element's).
    void Add(Lists& d, int kind, const LINE& s) {
        const int g = s.header.group;
        const int l = s.header.layer;
        // The ends serve the kinds that are made of points instead of LINE records.
        const DPT a{s.x1, s.y1};
        const DPT b{s.x2, s.y2};
        switch (kind) {
            case kObjStreet: {
                // emplace_back() value-initialises the record, so the counts not set here are zero
                // and the segment is its only figure.
                d.grids.emplace_back();
                d.grids.back().line_count = 1;
                d.grids.back().lines[0] = s;
                break;
            }
            case kObjWall:
                d.walls.push_back(Wall({s}));
                break;
            case kObjPillar:
                d.pillars.emplace_back();
                d.pillars.back().line_count = 1;
                d.pillars.back().lines[0] = s;
                break;
            case kObjArcObj:
                d.arcs.emplace_back();
                d.arcs.back().counts.line_count = 1;
                d.arcs.back().lines[0] = s;
                break;
            case kObjOpen:
                d.openings.emplace_back();
                d.openings.back().line_count = 1;
                d.openings.back().lines[0] = s;
                break;
            case kObjSteel:
                d.steels.emplace_back();
                d.steels.back().counts.line_count = 1;
                d.steels.back().lines[0] = s;
                break;
            case kObjSign:
                d.signs.emplace_back();
                d.signs.back().counts.line_count = 1;
                d.signs.back().lines[0] = s;
                break;
            case kObjHatch: {
                HATCH h{};
                // Any pattern but the solid fill is judged by its pattern lines; with
                // kHatchSolidFill the outline points would decide, and there are none here.
                h.head.pattern = 1;
                h.line_count = 1;
                h.lines = Keep(std::vector<LINE>{s});
                d.hatchings.push_back(h);
                break;
            }
            case kObjObject: {
                OBJECT o{};
                // The size is read before the push, so the blocks are numbered 100, 101, 102 and
                // so on, each number once within a Lists.
                o.head.obj_no = static_cast<int32_t>(100 + d.blocks.size());
                o.head.reg_no = 7;
                o.counts.line_count = 1;
                o.lines = Keep(std::vector<LINE>{s});
                d.blocks.push_back(o);
                // A block without a link is left out of the take and counted in TakeShortfall, so
                // each block gets one. Inserting at the front gives links 102, 101, 100 for blocks
                // 100, 101, 102: pairing by index would join the wrong ones.
                LINK link{};
                link.head = o.head;
                d.links.insert(d.links.begin(), link);  // links in the other order
                break;
            }
            case kObjStair: {
                STAIR st{};
                st.line_count = 1;
                st.lines = Keep(std::vector<LINE>{s});
                d.stairs.push_back(st);
                break;
            }
            case kObjKutai:
                d.bodies.emplace_back();
                d.bodies.back().line_count = 1;
                d.bodies.back().lines[0] = s;
                break;
            case kObjMeasure: {
                MEASURE m{};
                m.line_count = 1;
                m.lines[0] = s;
                // Measured points count as figures. Left at zero they would sit on the corner (0,
                // 0) of the default window and catch a dimension whose line runs from (20, 20) to
                // (30, 30); at the segment's end they agree with the line.
                m.def_points[0] = m.def_points[1] = b;
                // text_count stays 0: the first text slot only carries the group and layer and
                // adds no figure to test.
                m.texts[0].header.group = static_cast<int16_t>(g);
                m.texts[0].header.layer = static_cast<int16_t>(l);
                d.measures.push_back(m);
                break;
            }
            case kObjPoly: {
                POLY p{};
                p.header = s.header;
                p.count = 2;
                p.points = Keep(std::vector<DPT>{a, b});
                d.polylines.push_back(p);
                break;
            }
            case kObjSpline: {
                SPLN p{};
                p.header = s.header;
                p.count = 3;
                // The middle point lies on the segment, so it does not change the outcome: (2,
                // 2)-(8, 8) gets (5, 5).
                p.points = Keep(std::vector<DPT>{a, DPT{(a.x + b.x) / 2, (a.y + b.y) / 2}, b});
                d.splines.push_back(p);
                break;
            }
            case kObjLabel: {
                LABEL p{};
                // For a segment of group 0 this header names the wrong group on purpose: a take by
                // group that read it in place of the text's would miss the label. Cases where the
                // header decides must overwrite it after Add, as AddAll does.
                p.header.group = static_cast<int16_t>(kOtherGroup);  // the text decides
                p.leader_count = 2;
                p.leader_points = Keep(std::vector<DPT>{a, b});
                p.text = WordAt(g, l, a.x, a.y);
                d.labels.push_back(p);
                break;
            }
            case kObjBalloon: {
                BALLOON p{};
                p.header.group = static_cast<int16_t>(kOtherGroup);
                p.leader_count = 2;
                p.leader_points = Keep(std::vector<DPT>{a, b});
                // The circle is small enough to share the verdict of the leader's start: around
                // (2, 2) it reaches from 1.99 to 2.01. A start on the window's edge would put part
                // of the circle outside, so keep segments clear of the edge by more than 0.01.
                p.circle = Circle(g, a.x, a.y, 0.01, l);
                p.text = WordAt(g, l, a.x, a.y);
                d.balloons.push_back(p);
                break;
            }
            case kObjContour: {
                CONTOUR c{};
                c.head.header = s.header;
                c.head.vertex_count = 2;
                c.vertices = Keep(std::vector<CONTOUR_VERTEX>{{kContourStraight, a}, {kContourStraight, b}});
                d.contours.push_back(c);
                break;
            }
            case kObjSurvey: {
                SURVEY v{};
                v.head.figure_group = g;
                v.head.figure_layer = l;
                // The only count set for a survey, so the points and the figures get one entry
                // each.
                v.head.point_count = 1;
                v.points = Keep(std::vector<PT_SRV>(1));
                SRV_FIG f{};
                f.line_count = 1;
                f.lines[0] = s;
                v.figures = Keep(std::vector<SRV_FIG>{f});
                d.surveys.push_back(v);
                break;
            }
            case kObjSection: {
                SECTION c{};
                // A section has no header of its own here; its first pen carries the group and
                // layer.
                c.head.pens[0].group = g;
                c.head.pens[0].layer = l;
                c.line_count = 1;
                c.lines = Keep(std::vector<LINE>{s});
                d.sections.push_back(c);
                break;
            }
            case kObjFrame:
                d.frames.emplace_back();
                d.frames.back().group = g;
                d.frames.back().layer = l;
                d.frames.back().line_count = 1;
                d.frames.back().lines[0] = s;
                break;
            case kObjRebar: {
                RCBONE r{};
                r.head.group = static_cast<int16_t>(g);
                r.head.layer = static_cast<int16_t>(l);
                RCB_ITEM item{};
                item.line_count = 1;
                item.lines[0] = s;
                r.item_count = 1;
                // The lines are stored within the item, so keeping the items keeps them too.
                r.items = Keep(std::vector<RCB_ITEM>{item});
                d.bars.push_back(r);
                break;
            }
            case kObjRebarDim:
                d.barDims.emplace_back();
                d.barDims.back().group = g;
                d.barDims.back().layer = l;
                d.barDims.back().line_count = 1;
                d.barDims.back().lines[0] = s;
                break;
            case kObjRebarMark:
                d.barMarks.emplace_back();
                d.barMarks.back().group = g;
                d.barMarks.back().layer = l;
                d.barMarks.back().line_count = 1;
                d.barMarks.back().lines[0] = s;
                break;
            case kObjClosoid: {
                CLOSOID c{};
                c.head.header = s.header;
                c.head.point_count = 2;
                c.points = Keep(std::vector<DPT>{a, b});
                d.clothoids.push_back(c);
                break;
            }
            case kObjRoad: {
                ROAD r{};
                r.head.header = s.header;
                r.head.station_count = 1;
                ROAD_STATION st{};
                st.point = a;
                // The tick is the segment itself, and the station point and label sit on its
                // start, so that all the parts of the station agree about the window.
                st.tick_start = a;
                st.tick_end = b;
                const S_WORD label = WordAt(g, l, a.x, a.y);
                // Copied as bytes by the size of the destination, so S_WORD must not be smaller
                // than the station's label field.
                std::memcpy(&st.label, &label, sizeof(st.label));
                r.stations = Keep(std::vector<ROAD_STATION>{st});
                d.roads.push_back(r);
                break;
            }
            // A kind without a case adds nothing, so a new entry in kTableKinds needs a case here,
            // or its counts come out as 0.
            default:
                break;
        }
    }

    void Install(Lists& d) {
        // Every list is replaced, the empty ones included. Cases that loop over the kinds depend
        // on it: the previous round's Lists is already destroyed, and its records must not show up
        // as another kind.
        UseGrids(d.grids);
        Use<CWallList>(d.walls);
        Use<CPillarList>(d.pillars);
        Use<CArcObjList>(d.arcs);
        Use<COpenwallList>(d.openings);
        Use<CSteelList>(d.steels);
        Use<CSignList>(d.signs);
        Use<CHatchingList>(d.hatchings);
        UseBlocks(d.blocks, d.links);
        Use<CStairList>(d.stairs);
        Use<CKutaiList>(d.bodies);
        Use<CMeasureList>(d.measures);
        Use<CPolyList>(d.polylines);
        Use<CSplineList>(d.splines);
        Use<CLabelList>(d.labels);
        Use<CBalloonList>(d.balloons);
        Use<CIsoLineList>(d.contours);
        Use<CSurveyPtList>(d.surveys);
        Use<CCrossList>(d.sections);
        Use<CSheetFrameList>(d.frames);
        Use<CRebarList>(d.bars);
        Use<CRebarDimList>(d.barDims);
        Use<CRebarMarkList>(d.barMarks);
        Use<CClosoidList>(d.clothoids);
        Use<CRouteList>(d.roads);
        std::vector<MTEXT> none;
        Use<CMtextList>(none);
        // Leaves the drawing without bitmaps, so a case that wants some calls Use<CBitmapList>
        // after Install, not before.
        std::vector<BMPDATA> noBitmaps;
        Use<CBitmapList>(noBitmaps);
    }

    // The segment with `id` on its header.
    static LINE Id(LINE l, int32_t id) {
        l.header.id = id;
        return l;
    }
    // The ids of the drawing's elements of `kind`, in ascending order.
    static std::vector<int32_t> Left(int kind) {
        std::vector<int32_t> ids;
        const workset_internal::DrawingList list = workset_internal::ListOf(kind);
        for (long i = 0; i < list.count; ++i) {
            // Lies outside the ids the cases give out, so an id that ElementId does not fill in
            // shows up in the comparison.
            int32_t id = -1;
            workset_erase::ElementId(kind, list.data + i * WorkObjRecordSize(kind), &id);
            ids.push_back(id);
        }
        // Sorting lets a case compare which elements are left without depending on the order
        // erasing leaves them in.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // T must be the record type of kind, and i must be below CWorkList::obj.num[kind]; neither is
    // checked, and after an empty take the block can be null. Assert the count first. The
    // reference points into the buffer, so the next take or FreeObjMemory ends its use.
    template <typename T>
    static const T& Taken(int kind, int i) {
        return static_cast<const T*>(CWorkList::obj.blk1[kind])[i];
    }

    TakeWork take;
    // The default window. A segment (5, 5)-(15, 5) crosses its right edge at x = 10, and an end
    // exactly on a corner counts as inside. Cases also pass hi before lo, since the takes accept
    // the corners in either order.
    DPT lo{0, 0};
    DPT hi{10, 10};

private:
    // A deque does not move its elements when it grows at the end. In a vector, a string short
    // enough to be held within its own object would change address and leave the records with
    // dangling pointers.
    std::deque<std::string> keep_;
};

// A field of a packed record by value, for the assertion macros.
template <typename T>
T V(T value) {
    return value;
}

// The kinds with a list of their own (insertion links come with blocks,
// multi-line texts and bitmaps have cases of their own).
inline const int kTableKinds[] = {kObjStreet,  kObjWall,    kObjPillar,   kObjArcObj,   kObjOpen,     kObjSteel,
                                  kObjSign,    kObjHatch,   kObjObject,   kObjStair,    kObjKutai,    kObjMeasure,
                                  kObjPoly,    kObjSpline,  kObjLabel,    kObjBalloon,  kObjContour,  kObjSurvey,
                                  kObjSection, kObjFrame,   kObjRebar,    kObjRebarDim, kObjRebarMark, kObjClosoid,
                                  kObjRoad};
