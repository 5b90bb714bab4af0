// The layer edit's operations over every list: one table of the 27 element
// lists and the single figures against the four families, on a drawing
// whose records lie on two layers, compared with records built by hand
// for what each operation should leave; the delete through the lists' own
// stores; the sequences of button 216; damaged counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "layer/layer_list_edit.h"
#include "layer/tests/two_layer_drawing.h"
#include "platform/ui.h"

namespace {

using namespace two_layer;

// The edit with the dialog's hooks counted.
struct Edit : CLayerListEdit {
    int pastes = 0;
    int exchanges = 0;
    void AfterPaste() override { ++pastes; }
    void AfterExchange() override { ++exchanges; }
};

using Member = int (CLayerListEdit::*)();

struct ListMembers {
    const char* kind;
    Member remove;
    Member attributes;
    Member exchange;
    Member move;
};

#define KORVO_LIST(K)                                                                                 \
    ListMembers {                                                                                     \
        #K, &CLayerListEdit::DeleteLayer##K, &CLayerListEdit::ChangeLayerAttr##K,                    \
            &CLayerListEdit::ExchangeLayer##K, &CLayerListEdit::MoveLayer##K                          \
    }
// In the order of the layer edit's table; the single figures are 28.
const ListMembers kListMembers[28] = {
    KORVO_LIST(Street),   KORVO_LIST(Pillar),     KORVO_LIST(Wall),      KORVO_LIST(Openwall),
    KORVO_LIST(Steel),    KORVO_LIST(ArcObj),     KORVO_LIST(Sign),      KORVO_LIST(Hatching),
    KORVO_LIST(Object),   KORVO_LIST(Stair),      KORVO_LIST(Kutai),     KORVO_LIST(Mtext),
    KORVO_LIST(Measure),  KORVO_LIST(Bitmap),     KORVO_LIST(Spline),    KORVO_LIST(Poly),
    KORVO_LIST(Label),    KORVO_LIST(Balloon),    KORVO_LIST(IsoLine),   KORVO_LIST(SurveyPt),
    KORVO_LIST(Cross),    KORVO_LIST(SheetFrame), KORVO_LIST(Rebar),     KORVO_LIST(RebarDim),
    KORVO_LIST(RebarMark), KORVO_LIST(Closoid),   KORVO_LIST(Route),     KORVO_LIST(Single),
};
#undef KORVO_LIST

constexpr int32_t kNewColour = 0x00abcdef;
constexpr uint8_t kNewKind = 3;
constexpr uint8_t kNewWidth = 7;

// The attribute change's settings.
struct Attributes {
    bool layer, colour, width, kind;
    int target = kT;
};

// One family of the table: how the state is set, which member runs, and
// what it leaves of a record's plan and of a single figure.
struct Family {
    const char* name;
    Member ListMembers::*member;
    std::function<void(Edit&)> set;
    std::function<Plan(Plan)> plan;
    // A single figure's look after the run (points and texts take layer and
    // colour only), and whether it is written back with a new id.
    std::function<Look(Look, bool attributed_whole)> single;
    std::function<bool(int layer)> renewed;
};

int Swapped(int l) { return l == kA ? kB : (l == kB ? kA : l); }
int Moved(int l) { return l == kA ? kB : l; }

Family Exchange() {
    return Family{"exchange",
                  &ListMembers::exchange,
                  [](Edit& e) { e.a = kA, e.b = kB; },
                  [](Plan p) {
                      p.core.layer = Swapped(p.core.layer);
                      p.second.layer = Swapped(p.second.layer);
                      p.walked.layer = Swapped(p.walked.layer);
                      p.walked_setting = Swapped(p.walked_setting);
                      return p;
                  },
                  [](Look l, bool) {
                      l.layer = Swapped(l.layer);
                      return l;
                  },
                  [](int) { return true; }};
}

Family Move() {
    return Family{"move",
                  &ListMembers::move,
                  [](Edit& e) { e.a = kA, e.b = kB; },
                  [](Plan p) {
                      p.core.layer = Moved(p.core.layer);
                      p.second.layer = Moved(p.second.layer);
                      p.walked.layer = Moved(p.walked.layer);
                      p.walked_setting = Moved(p.walked_setting);
                      p.moved = Moved(p.moved);
                      p.moved_renumbered = Moved(p.moved_renumbered);
                      return p;
                  },
                  [](Look l, bool) {
                      l.layer = Moved(l.layer);
                      return l;
                  },
                  [](int l) { return l == kA; }};
}

// A look on A given the chosen attributes; a point or text (`whole` false)
// takes only layer and colour. Points of placed blocks are built with
// their own share (Shape::kBlockPoint), so the look carries all of them.
Look Attributed(Look l, const Attributes& with, bool whole = true) {
    if (l.layer != kA) return l;
    if (with.layer) l.layer = with.target;
    if (with.colour) l.colour = kNewColour;
    if (with.kind && whole) l.kind = kNewKind;
    if (with.width && whole) l.width = kNewWidth;
    return l;
}

Family Attribute(const char* name, Attributes with) {
    return Family{name,
                  &ListMembers::attributes,
                  [with](Edit& e) {
                      e.a = kA;
                      e.b = kB;
                      e.apply_layer = with.layer;
                      e.apply_colour = with.colour;
                      e.apply_width = with.width;
                      e.apply_kind = with.kind;
                      e.attr.layer = static_cast<int16_t>(with.target);
                      e.attr.colour = kNewColour;
                      e.attr.line_kind = kNewKind;
                      e.attr.line_width = kNewWidth;
                  },
                  [with](Plan p) {
                      p.core = Attributed(p.core, with);
                      p.second = Attributed(p.second, with);
                      p.walked = Attributed(p.walked, with);
                      if (with.layer && p.walked_setting == kA) p.walked_setting = with.target;
                      return p;
                  },
                  [with](Look l, bool whole) { return Attributed(l, with, whole); },
                  [](int l) { return l == kA; }};
}

std::vector<Family> Families() {
    return {
        Exchange(),
        Move(),
        Attribute("colour only", {false, true, false, false}),
        Attribute("width only", {false, false, true, false}),
        Attribute("line kind only", {false, false, false, true}),
        Attribute("layer only", {true, false, false, false}),
        Attribute("every attribute", {true, true, true, true}),
        // The target layer A itself: layers stay, the rest is applied.
        Attribute("every attribute onto A", {true, true, true, true, kA}),
    };
}

class LayerListEditTest : public TwoLayerTest {};

// Each member of each family changes its own list as the table says and no
// other list; the single figures' members change the store alone.
TEST_F(LayerListEditTest, EveryListUnderEveryFamily) {
    const std::vector<int> singles = {kA, kB, kC};
    for (const Family& family : Families()) {
        for (int list = 1; list <= 28; ++list) {
            const ListMembers& members = kListMembers[list - 1];
            SCOPED_TRACE(std::string(family.name) + " of " + members.kind);
            Drawing live;
            Install(live);
            StoreSingles(singles);
            std::vector<std::vector<Single>> before;
            for (int kind = 0; kind < 5; ++kind) before.push_back(Stored(kind));

            Edit edit;
            family.set(edit);
            EXPECT_EQ((edit.*(members.*family.member))(), 1);

            const Drawing want([&](int l, int r) {
                const Plan p = r == 0 ? First() : Second();
                return l == list ? family.plan(p) : p;
            });
            ExpectLists(want, "after the member");
            for (int kind = 0; kind < 5; ++kind) {
                const std::vector<Single> got = Stored(kind);
                ASSERT_EQ(got.size(), before[kind].size()) << "kind " << kind;
                for (size_t k = 0; k < got.size(); ++k) {
                    Single expected = before[kind][k];
                    if (list == 28) {
                        // Points and texts take the chosen layer and colour only.
                        const bool whole = kind == 1 || kind == 2 || kind == 3;
                        const Look l = family.single(Look{expected.layer, expected.colour,
                                                          static_cast<uint8_t>(expected.kind),
                                                          static_cast<uint8_t>(expected.width)},
                                                     whole);
                        const bool renewed = family.renewed(expected.layer);
                        expected.layer = l.layer;
                        expected.colour = l.colour;
                        if (kind != 4) expected.kind = l.kind, expected.width = l.width;
                        if (renewed) {
                            EXPECT_NE(got[k].id, before[kind][k].id) << "kind " << kind << " figure " << k;
                            expected.id = got[k].id;
                        }
                    }
                    EXPECT_EQ(got[k], expected) << "kind " << kind << " figure " << k;
                }
            }
        }
    }
}

// A drawing without figures or elements: every member of every family
// changes nothing and answers 1.
TEST_F(LayerListEditTest, EmptyDrawing) {
    Edit edit;
    edit.a = kA;
    edit.b = kB;
    edit.apply_colour = 1;
    edit.exchange_armed = 1;
    for (const ListMembers& m : kListMembers) {
        SCOPED_TRACE(m.kind);
        for (Member member : {m.remove, m.attributes, m.exchange, m.move}) EXPECT_EQ((edit.*member)(), 1);
    }
    EXPECT_EQ(edit.DeleteLayerData(), 1);
    EXPECT_EQ(edit.ChangeLayerAttrs(), 1);
    EXPECT_EQ(edit.MoveLayer(), 1);
    EXPECT_EQ(edit.ExchangeLayer(), 1);
    for (int kind = 0; kind < 5; ++kind) EXPECT_EQ(CSingleList::data.pos.count[kind], 0);
}

// The single figures are read page by page, beyond a page and beyond the
// store's section (it spills at 200): the exchange renews every figure,
// the move only those on A.
TEST_F(LayerListEditTest, SingleFiguresOverPages) {
    std::vector<int> layers;
    for (int k = 0; k < 350; ++k) layers.push_back(k % 3 == 0 ? kA : (k % 3 == 1 ? kB : kC));
    StoreSingles(layers);
    const std::vector<Single> before = Stored(1);
    Edit edit;
    edit.a = kA;
    edit.b = kB;
    edit.ExchangeLayerSingle();
    std::vector<Single> got = Stored(1);
    ASSERT_EQ(got.size(), layers.size());
    for (size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].layer, Swapped(layers[k])) << k;
        EXPECT_NE(got[k].id, before[k].id) << k;
    }
    const std::vector<Single> exchanged = got;
    edit.MoveLayerSingle();
    got = Stored(1);
    for (size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].layer, Moved(Swapped(layers[k]))) << k;
        EXPECT_EQ(got[k].id != exchanged[k].id, exchanged[k].layer == kA) << k;
    }
}

// ---------------------------------------------------------------- delete

// The records of the lists whose appends are their own: the delete test
// lends them records of its own (these lists' Delete works on any array),
// and takes them back before the lists are freed.
struct Lent {
    std::vector<PILLAR> pillars;
    std::vector<WALL> walls;
    std::vector<OPEN> openings;
    std::vector<STEEL> steels;

    template <typename List, typename T>
    static void Lend(std::vector<T>& records, T record) {
        records.push_back(record);
        List::data = records.data();
        List::No = static_cast<int32_t>(records.size());
    }
    static void TakeBack() {
        CPillarList::data = nullptr, CPillarList::No = 0;
        CWallList::data = nullptr, CWallList::No = 0;
        COpenwallList::data = nullptr, COpenwallList::No = 0;
        CSteelList::data = nullptr, CSteelList::No = 0;
    }
};

void FreeLists() {
    CStreetList().FreeMemory();
    CPillarList().FreeMemory();
    CWallList().FreeMemory();
    COpenwallList().FreeMemory();
    CSteelList().FreeMemory();
    CArcObjList().FreeMemory();
    CSignList().FreeMemory();
    CHatchingList().FreeMemory();
    CObjectList().FreeMemory();
    CStairList().FreeMemory();
    CKutaiList().FreeMemory();
    CMtextList().FreeMemory();
    CMeasureList().FreeMemory();
    CBitmapList().FreeMemory();
    CSplineList().FreeMemory();
    CPolyList().FreeMemory();
    CLabelList().FreeMemory();
    CBalloonList().FreeMemory();
    CIsoLineList().FreeMemory();
    CSurveyPtList().FreeMemory();
    CCrossList().FreeMemory();
    CSheetFrameList().FreeMemory();
    CRebarList().FreeMemory();
    CRebarDimList().FreeMemory();
    CRebarMarkList().FreeMemory();
    CClosoidList().FreeMemory();
    CRouteList().FreeMemory();
}

class LayerDataDeleteTest : public TwoLayerTest {
protected:
    void SetUp() override {
        TwoLayerTest::SetUp();
        FreeLists();
    }
    void TearDown() override {
        Lent::TakeBack();
        FreeLists();
        TwoLayerTest::TearDown();
    }
    Lent lent;
};

// Appends a record of `plan` to list `list` through the list; 1 when taken.
int Append(Drawing& d, Lent& lent, int list, const Plan& p) {
    switch (list) {
        case 1: {
            STREET* g = d.Hold<STREET>({d.Grid(p)});
            std::memcpy(&CStreetList::data[CStreetList::No], g, sizeof(STREET));
            ++CStreetList::No;
            return 1;
        }
        case 2: Lent::Lend<CPillarList>(lent.pillars, d.Pillar(p, false)); return 1;
        case 3: Lent::Lend<CWallList>(lent.walls, d.Wall(p, true)); return 1;
        case 4: Lent::Lend<COpenwallList>(lent.openings, d.Opening(p, false)); return 1;
        case 5: Lent::Lend<CSteelList>(lent.steels, d.Steel(p)); return 1;
        case 6: {
            ARCOBJ r = d.Fitting(p);
            return CArcObjList().MakeArcObject(&r.param, r.counts.line_count, r.lines, r.counts.circle_count,
                                               r.circles);
        }
        case 7: {
            SIGN r = d.Sign(p);
            return CSignList().MakeArcSign(&r.param, r.counts.line_count, r.lines, r.counts.circle_count, r.circles,
                                           r.counts.text_count, r.texts);
        }
        case 8: {
            HATCH r = d.Hatch(p, p.walked);
            return CHatchingList().MakeHatching(&r);
        }
        case 9: {
            // Named by its core layer: a block of another name is a master
            // of its own, not placed again from the first. A placement
            // layer within the table would override the figures' own.
            Plan placed = p;
            placed.moved = -1;
            OBJECT r = d.Object(placed, p.core.layer);
            LINK link = d.Link(r, placed);
            return CObjectList().MakeObject(&link, &r);
        }
        case 10: {
            STAIR r = d.Stair(p);
            return CStairList().MakeStair(&r);
        }
        case 11: {
            KUTAI r = d.Body(p);
            return CKutaiList().MakeKutai(&r);
        }
        case 12: {
            MTEXT r = d.Mtext(p);
            return CMtextList().MakeMtext(&r);
        }
        case 13: {
            MEASURE r = d.Measure(p);
            return CMeasureList().MakeMeasure(&r);
        }
        case 14: {
            BMPDATA r = d.Bitmap(p);
            r.info_header.biSize = 40;
            r.info_header.biWidth = 1;
            r.info_header.biHeight = 1;
            r.info_header.biPlanes = 1;
            r.info_header.biBitCount = 24;
            r.pixels = d.Hold<uint8_t>({1, 2, 3, 0});
            return CBitmapList().MakeBitmap(&r);
        }
        case 15: {
            SPLN r = d.Spline(p);
            return CSplineList().MakeSpline(&r);
        }
        case 16: {
            POLY r = d.Polyline(p);
            return CPolyList().MakePolyline(&r);
        }
        case 17: {
            LABEL r = d.Label(p);
            return CLabelList().MakeLabel(&r);
        }
        case 18: {
            BALLOON r = d.Balloon(p);
            return CBalloonList().MakeBalloon(&r);
        }
        case 19: {
            CONTOUR r = d.Contour(p);
            return CIsoLineList().MakeContour(&r);
        }
        case 20: {
            SURVEY r = d.Survey(p);
            return CSurveyPtList().MakeSurvey(&r);
        }
        case 21: {
            SECTION r = d.Section(p);
            return CCrossList().MakeSection(&r);
        }
        case 22: {
            PAPER_FRAME* r = d.Hold<PAPER_FRAME>({d.Frame(p)});
            return CSheetFrameList().MakePframe(r);
        }
        case 23: {
            RCBONE r = d.Bar(p);
            return CRebarList().MakeRcbone(&r);
        }
        case 24: {
            RCBMSR r = d.BarDimension(p);
            return CRebarDimList().MakeRcbmsr(&r);
        }
        case 25: {
            RCBSIGN r = d.BarMark(p);
            return CRebarMarkList().MakeRcbsign(&r);
        }
        case 26: {
            CLOSOID r = d.Clothoid(p);
            CPenSpec::hfig = r.head.header;  // the list stores the current pen's header
            return CClosoidList().MakeClosoid(&r);
        }
        default: {
            ROAD r = d.Road(p);
            return CRouteList().MakeRoad(&r);
        }
    }
}

long CountOf(int list) {
    switch (list) {
        case 1: return CStreetList::No;
        case 2: return CPillarList::No;
        case 3: return CWallList::No;
        case 4: return COpenwallList::No;
        case 5: return CSteelList::No;
        case 6: return CArcObjList::No;
        case 7: return CSignList::No;
        case 8: return CHatchingList::No;
        case 9: return CObjectList::No;
        case 10: return CStairList::No;
        case 11: return CKutaiList::No;
        case 12: return CMtextList::No;
        case 13: return CMeasureList::No;
        case 14: return CBitmapList::No;
        case 15: return CSplineList::No;
        case 16: return CPolyList::No;
        case 17: return CLabelList::No;
        case 18: return CBalloonList::No;
        case 19: return CIsoLineList::No;
        case 20: return CSurveyPtList::No;
        case 21: return CCrossList::No;
        case 22: return CSheetFrameList::No;
        case 23: return CRebarList::No;
        case 24: return CRebarDimList::No;
        case 25: return CRebarMarkList::No;
        case 26: return CClosoidList::No;
        default: return CRouteList::No;
    }
}

// Two records whose core lies on A and one whose core lies on C, with
// every other field of all three on A: the delete of A takes the first two
// whole, figures on B with them, and leaves the third, which only the
// delete of C then takes. The paper frame list holds one frame at a time.
TEST_F(LayerDataDeleteTest, EveryListDeletesByItsDecidingFigures) {
    for (int list = 1; list <= kLists; ++list) {
        const ListMembers& members = kListMembers[list - 1];
        SCOPED_TRACE(members.kind);
        Drawing d;
        const bool one_at_a_time = list == 22;
        const std::vector<Plan> plans =
            one_at_a_time ? std::vector<Plan>{First()} : std::vector<Plan>{First(), Second(), First()};
        for (const Plan& p : plans) ASSERT_EQ(Append(d, lent, list, p), 1);
        ASSERT_EQ(CountOf(list), static_cast<long>(plans.size()));
        Edit edit;
        edit.a = kA;
        EXPECT_EQ((edit.*members.remove)(), 1);
        EXPECT_EQ(CountOf(list), one_at_a_time ? 0 : 1) << "after the delete of A";
        if (one_at_a_time) {
            ASSERT_EQ(Append(d, lent, list, Second()), 1);
            EXPECT_EQ((edit.*members.remove)(), 1);
            EXPECT_EQ(CountOf(list), 1) << "a frame whose setting alone lies on A stays";
        }
        edit.a = kC;
        EXPECT_EQ((edit.*members.remove)(), 1);
        EXPECT_EQ(CountOf(list), 0) << "after the delete of C";
        Lent::TakeBack();
        FreeLists();
    }
}

// Single figures: each kind's figures on A go; the kind's last figure takes
// a removed one's slot and is tested in turn.
TEST_F(LayerDataDeleteTest, SingleFigures) {
    StoreSingles({kA, kB, kA, kC, kA});
    const std::vector<Single> before = Stored(1);
    Edit edit;
    edit.a = kA;
    EXPECT_EQ(edit.DeleteLayerSingle(), 1);
    for (int kind = 0; kind < 5; ++kind) {
        const std::vector<Single> got = Stored(kind);
        ASSERT_EQ(got.size(), 2u) << kind;
        EXPECT_EQ(got[0].layer, kC) << kind;
        EXPECT_EQ(got[1].layer, kB) << kind;
    }
    const std::vector<Single> lines = Stored(1);
    EXPECT_EQ(lines[0].id, before[3].id);
    EXPECT_EQ(lines[1].id, before[1].id);
}

// The delete run: every list in turn, single figures last.
TEST_F(LayerDataDeleteTest, DeleteLayerDataEmptiesEveryList) {
    Drawing d;
    for (int list = 1; list <= kLists; ++list) ASSERT_EQ(Append(d, lent, list, First()), 1) << list;
    StoreSingles({kA, kA});
    Edit edit;
    edit.a = kA;
    EXPECT_EQ(edit.DeleteLayerData(), 1);
    for (int list = 1; list <= kLists; ++list) EXPECT_EQ(CountOf(list), 0) << list;
    for (int kind = 0; kind < 5; ++kind) EXPECT_EQ(CSingleList::data.pos.count[kind], 0) << kind;
}

// ---------------------------------------------------------------- sequences

class LayerEditSequenceTest : public TwoLayerTest {
protected:
    void SetUp() override {
        TwoLayerTest::SetUp();
        SetMessageBeepHook([this](UINT type) { beeps.push_back(type); });
    }
    void TearDown() override {
        SetMessageBeepHook(nullptr);
        TwoLayerTest::TearDown();
    }
    std::vector<UINT> beeps;
};

// Button 216: the paste runs while cut is armed, the exchange while
// exchange is armed; each leaves the selection and calls its hook as the
// dialog needs.
TEST_F(LayerEditSequenceTest, ExecuteButton) {
    struct Case {
        const char* name;
        uint8_t cut, exchange;
        int a, b;
        // Expected.
        int pastes, exchanges;
        bool moved, swapped;
        uint8_t selected_after;
        int a_after, b_after;
        size_t beeps;
    };
    const Case cases[] = {
        {"paste", 1, 0, kA, kB, 1, 0, true, false, 0, kA, kB, 0},
        // A paste onto the same layer beeps, changes nothing and still
        // clears the picked and cut flags.
        {"paste onto itself", 1, 0, kA, kA, 1, 0, false, false, 0, kA, kA, 1},
        {"exchange", 0, 1, kA, kB, 0, 1, false, true, 0, 0, 0, 0},
        // Refused: nothing changes, the selection and box 225 included.
        {"exchange with itself", 0, 1, kA, kA, 0, 0, false, false, 1, kA, kA, 0},
        {"neither armed", 0, 0, kA, kB, 0, 0, false, false, 1, kA, kB, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        beeps.clear();
        Drawing live;
        Install(live);
        StoreSingles({kA, kB});
        Edit edit;
        edit.selected = 1;
        edit.cut_armed = c.cut;
        edit.exchange_armed = c.exchange;
        edit.a = c.a;
        edit.b = c.b;
        edit.OnExecute();
        EXPECT_EQ(edit.pastes, c.pastes);
        EXPECT_EQ(edit.exchanges, c.exchanges);
        EXPECT_EQ(edit.selected, c.selected_after);
        EXPECT_EQ(edit.cut_armed, 0);
        EXPECT_EQ(edit.exchange_armed, c.exchanges == 0 ? c.exchange : 0);
        EXPECT_EQ(edit.a, c.a_after);
        EXPECT_EQ(edit.b, c.b_after);
        EXPECT_EQ(beeps.size(), c.beeps);
        if (c.beeps != 0) {
            EXPECT_EQ(beeps[0], 0xFFFFFFFFu);
        }
        const Drawing want([&](int, int r) {
            Plan p = r == 0 ? First() : Second();
            if (c.moved) p = Move().plan(p);
            if (c.swapped) p = Exchange().plan(p);
            return p;
        });
        ExpectLists(want, "after button 216");
        const std::vector<Single> lines = Stored(1);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].layer, c.moved || c.swapped ? kB : kA);
        EXPECT_EQ(lines[1].layer, c.swapped ? kA : kB);
    }
}

// The move and the attribute change run reach every list and the single
// figures.
TEST_F(LayerEditSequenceTest, RunsReachEveryList) {
    struct Case {
        const char* name;
        std::function<int(Edit&)> run;
        Family family;
    };
    const Case cases[] = {
        {"move", [](Edit& e) { return e.MoveLayer(); }, Move()},
        {"attribute change", [](Edit& e) { return e.ChangeLayerAttrs(); },
         Attribute("every attribute", {true, true, true, true})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing live;
        Install(live);
        StoreSingles({kA, kB});
        Edit edit;
        c.family.set(edit);
        EXPECT_EQ(c.run(edit), 1);
        const Drawing want([&](int, int r) { return c.family.plan(r == 0 ? First() : Second()); });
        ExpectLists(want, c.name);
        EXPECT_EQ(Stored(1)[0].layer, c.family.single(Look{kA}, true).layer);
    }
}

// ---------------------------------------------------------------- damaged records

// Counts beyond their arrays' slots, or negative, never take a walk past
// the arrays: the slots within reach are walked, the rest not.
TEST_F(LayerListEditTest, DamagedCountsStayWithinTheArrays) {
    Drawing live;
    live.walls[0].line_count = 1000;
    live.walls[1].circle_count = -4;
    live.signs[0].counts.text_count = 99;
    live.measures[0].point_count = 255;
    live.frames[0].line_count = 51;
    live.bar_marks[0].line_count = 255;
    live.grids[0].point_count = 1 << 30;
    Install(live);
    CStreetList::No = 99;  // beyond the five grid slots
    Edit edit;
    edit.a = kA;
    edit.b = kB;
    edit.exchange_armed = 1;
    EXPECT_EQ(edit.ExchangeLayer(), 1);
    // The slots within reach were walked.
    EXPECT_EQ(+CWallList::data[0].lines[0].header.layer, kB);
    EXPECT_EQ(+CWallList::data[0].lines[1].header.layer, kA);
    EXPECT_EQ(+CSignList::data[0].texts[0].header.layer, kB);
    EXPECT_EQ(+CMeasureList::data[0].points[0].header.layer, kB);
    EXPECT_EQ(+CStreetList::data[1].lines[0].header.layer, kC);
    edit.a = kB;
    edit.b = kC;
    EXPECT_EQ(edit.MoveLayer(), 1);
    EXPECT_EQ(+CWallList::data[0].lines[0].header.layer, kC);
    EXPECT_EQ(+CSheetFrameList::data[0].lines[0].header.layer, kC);
    for (int direction : {0, 1}) {
        edit.a = kA;
        EXPECT_EQ(edit.DeleteLayerData(), 1) << direction;
    }
}

}  // namespace
