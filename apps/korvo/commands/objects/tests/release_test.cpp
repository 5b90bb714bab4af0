// The releases of command 271 on the pick fixture's drawing (rate 1:
// window = base x + 210, 148.5 - base y; group 2 hidden, layer 2 shown
// only): every element kind by click and by window, the rules of the
// window, several kinds at one click, a block with its parts, many lines,
// undo and redo, and runs that cannot be written or read back.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CrossList/CrossList.h"
#include "IsoLineList/IsoLineList.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarList/RebarList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "RouteList/RouteList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "arcset/arcset.h"
#include "balloonset/balloonset.h"
#include "bodyset/bodyset.h"
#include "clothoidset/clothoidset.h"
#include "shared/tests/range_scene.h"
#include "draw/draw.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objects/element_hit_test.h"
#include "objects/object_command.h"
#include "objects/release_runs.h"
#include "objset/objset.h"
#include "platform/home.h"
#include "polyset/polyset.h"
#include "signset/signset.h"
#include "splineset/splineset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "single_figures_probe.h"

namespace release_test {

namespace {

using element_figures::ElementKind;
using K = ElementKind;

constexpr HWND kWindow = 0x5e71;
constexpr unsigned kCrossing = 0;
constexpr unsigned kShift = 4;
constexpr int kTurned = 3;  // a group the rotated cases turn by a quarter turn

// The click: window (210, 148) is base (0, 0.5) of an unturned group.
constexpr POINT kClick{210, 148};
constexpr double kY = 0.5;

H_FIG Hd(int32_t colour, int group = 0, int layer = 0) {
    H_FIG h{};
    h.group = static_cast<int16_t>(group);
    h.layer = static_cast<int16_t>(layer);
    h.colour = colour;
    h.line_kind = 1;
    h.line_width = 1;
    return h;
}
LINE Across(int32_t colour, int group = 0, int layer = 0) {
    LINE l{};
    l.header = Hd(colour, group, layer);
    l.x1 = -5;
    l.y1 = kY;
    l.x2 = 5;
    l.y2 = kY;
    return l;
}
CIRL Round(int32_t colour, double x = 0, double y = 3, double r = 1) {
    CIRL c{};
    c.header = Hd(colour);
    c.x = x;
    c.y = y;
    c.radius = r;
    return c;
}
PTDT Dot(int32_t colour, double x = 1, double y = 1) {
    PTDT p{};
    p.header = Hd(colour);
    p.x = x;
    p.y = y;
    p.size = 1;
    return p;
}
TEXT Item(int32_t colour, const char* text) {
    TEXT t{};
    t.header.colour = colour;
    t.c1 = DPT{-1, 2};
    t.c2 = DPT{1, 2};
    t.c3 = DPT{1, 1};
    t.c4 = DPT{-1, 1};
    t.width = 1;
    t.height = 1;
    std::snprintf(t.text, sizeof t.text, "%s", text);
    return t;
}
S_WORD Word(int32_t colour, const char* text) {
    S_WORD w{};
    const TEXT t = Item(colour, text);
    std::memcpy(&w, &t, sizeof t);
    return w;
}

template <typename T>
std::unique_ptr<T> Zeroed() {
    auto r = std::make_unique<T>();
    std::memset(static_cast<void*>(r.get()), 0, sizeof(T));
    return r;
}

// A record put into its list through the list's own make operation.
template <typename T>
void Install(int slot, const T& record) {
    std::vector<char> bytes;
    ASSERT_TRUE(CWorkList::ElementRecordBytes(slot, reinterpret_cast<const char*>(&record), &bytes));
    int32_t id = 0;
    ASSERT_TRUE(CWorkList::AppendElementBytes(slot, bytes, &id)) << "kind " << slot;
}

// `want` with " ... " in it stands for any figures between its two ends.
bool Matches(const std::string& got, const std::string& want) {
    const size_t gap = want.find(" ... ");
    if (gap == std::string::npos) return got == want;
    const std::string head = want.substr(0, gap), tail = want.substr(gap + 5);
    return got.size() >= head.size() + tail.size() && got.compare(0, head.size(), head) == 0 &&
           got.compare(got.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", std::fabs(v) < 1e-9 ? 0.0 : v);
    return b;
}

class ReleaseTest : public RangeSceneTest {
protected:
    ReleaseTest() : RangeSceneTest(kWindow, "/home/user/release.zem") {}

    void SetUp() override {
        RangeSceneTest::SetUp();
        ResetObjectState();
        release_runs::InjectedFaults() = release_runs::Faults{};
        ClearUiRecord();
    }
    void TearDown() override {
        release_runs::InjectedFaults() = release_runs::Faults{};
        FreeLists();
        ResetObjectState();
        CZemInfo::_tbl->group[kTurned].angle = 0;
        RangeSceneTest::TearDown();
    }
    static void FreeLists() {
        CStreetList().FreeMemory();
        CWallList().FreeMemory();
        CPillarList().FreeMemory();
        COpenwallList().FreeMemory();
        CSteelList().FreeMemory();
        CArcObjList().FreeMemory();
        CSignList().FreeMemory();
        CHatchingList().FreeMemory();
        CObjectList().FreeMemory();
        CStairList().FreeMemory();
        CKutaiList().FreeMemory();
        CMeasureList().FreeMemory();
        CMtextList().FreeMemory();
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
    void Clear() {
        FreeLists();
        CUndoStack::FreeMemory(kWindow);
        for (int kind = 0; kind < kWorkKinds; ++kind) CSingleList::data.pos.count[kind] = 0;
        pick.GetDataFromList();
        ClearUiRecord();
    }

    // ---- The two releases as command 271 calls them ----

    int Click(POINT at = kClick) {
        CObjectCommand command;
        command.click_x = at.x;
        command.click_y = at.y;
        if (element_hit_test::HitTestElements(zem, at, &ObjectState().touched) != 1) return -1;
        return command.ReleaseTouchedElements();
    }
    int Window(DPT a, DPT b, unsigned flags) {
        ObjectState().key_flags = static_cast<int32_t>(flags);
        CObjectCommand command;
        return command.ReleaseObjectsInRect(&a, &b);
    }

    // ---- What the drawing holds ----

    // The single figures of the store, one word each, kind by kind in the
    // order they were committed: the colour stands for the header.
    std::string Store() {
        SingleFiguresProbe probe;
        std::string s;
        auto add = [&s](const std::string& w) { s += (s.empty() ? "" : " ") + w; };
        const POS pos = CSingleList::data.pos;
        for (int32_t i = 0; i < pos.count[0]; ++i) {
            PTDT p{};
            probe.GetPoint(i, &p);
            add("P" + std::to_string(p.header.colour) + "(" + Num(p.x) + "," + Num(p.y) + ")");
        }
        for (int32_t i = 0; i < pos.count[1]; ++i) {
            LINE l{};
            probe.GetLine(i, &l);
            add("L" + std::to_string(l.header.colour) + "(" + Num(l.x1) + "," + Num(l.y1) + "-" + Num(l.x2) + "," +
                Num(l.y2) + ")");
        }
        for (int32_t i = 0; i < pos.count[2]; ++i) {
            CIRL c{};
            probe.GetCircle(i, &c);
            add("C" + std::to_string(c.header.colour) + "(" + Num(c.x) + "," + Num(c.y) + " r" + Num(c.radius) + ")");
        }
        for (int32_t i = 0; i < pos.count[3]; ++i) {
            DAEN d{};
            probe.GetEllipse(i, &d);
            add("D" + std::to_string(d.header.colour) + "(" + Num(d.x) + "," + Num(d.y) + ")");
        }
        for (int32_t i = 0; i < pos.count[4]; ++i) {
            S_WORD w{};
            probe.GetWord(i, &w);
            add("W" + std::to_string(w.header.colour) + ":" + w.text);
        }
        return s;
    }
    static long Count(ElementKind kind) { return element_figures::CountOf(kind); }
    static int32_t StoreCount() {
        int32_t n = 0;
        for (int kind = 0; kind < kWorkKinds; ++kind) n += CSingleList::data.pos.count[kind];
        return n;
    }
    static bool BufferEmpty() {
        for (int kind = 0; kind < kWorkKinds; ++kind) {
            if (CWorkList::data.pos.count[kind] != 0) return false;
        }
        for (int kind = 0; kind < kObjKinds; ++kind) {
            if (CWorkList::obj.num[kind] != 0 || CWorkList::obj.blk1[kind] != nullptr) return false;
        }
        return true;
    }
    // This process's run files left in TEMP.
    static std::vector<std::string> RunFilesLeft() {
        std::vector<std::string> left;
        const std::string tag = "." + std::to_string(static_cast<long>(getpid())) + ".dat";
        const std::string temp = HomeDir() + "TEMP";
        DIR* dir = opendir(temp.c_str());
        if (dir == nullptr) return left;
        while (dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name.size() > tag.size() && name.compare(name.size() - tag.size(), tag.size(), tag) == 0 &&
                (name.rfind("globj", 0) == 0 || name.rfind("g_", 0) == 0)) {
                left.push_back(name);
            }
        }
        closedir(dir);
        return left;
    }
    static int Messages() {
        int n = 0;
        for (const UiRecordEntry& e : UiRecord()) n += e.kind == UiRecordEntry::Kind::kMessageBox ? 1 : 0;
        return n;
    }
};

// ---- One element of each kind, drawn through the click point ----

struct KindCase {
    const char* name;
    ElementKind kind;
    std::function<void()> make;
    const char* figures;  // by click; by window the same unless `window` says
    const char* window = nullptr;
    // Undo gives the element back through its list's make operation, which
    // builds a grid anew from its parameters: a grid of hand-made figures
    // is checked without it.
    bool undone = true;
};

// A block about (x, y) holding a line, a text, a polyline, a label, a
// balloon, a dimension and a hatching, placed where it was drawn.
void PlaceBlock(double x, double y) {
    LINE line = Across(60);
    line.x1 += x;
    line.x2 += x;
    line.y1 = line.y2 = y;
    S_WORD text = Word(61, "B");
    DPT poly_points[2] = {{x - 4, y + 4}, {x + 4, y + 4}};
    POLY poly{Hd(62), 2, poly_points};
    DPT label_points[2] = {{x - 4, y - 4}, {x - 2, y - 2}};
    LABEL label{};
    label.header = Hd(63);
    label.leader_count = 2;
    label.leader_points = label_points;
    label.text = Word(64, "L");
    label.arrow.circle_count = 1;
    label.arrow.circles[0] = Round(65, x - 4, y - 4, 0.5);
    DPT balloon_points[2] = {{x + 4, y - 4}, {x + 2, y - 2}};
    BALLOON balloon{};
    balloon.header = Hd(66);
    balloon.leader_count = 2;
    balloon.leader_points = balloon_points;
    balloon.circle = Round(67, x + 2, y - 2, 1);
    balloon.text = Word(68, "1");
    MEASURE measure{};
    measure.kind = 501;
    measure.line_count = 1;
    measure.lines[0] = Across(69);
    measure.lines[0].y1 = measure.lines[0].y2 = y + 2;
    measure.text_count = 1;
    measure.texts[0] = Item(70, "10");
    LINE hatch_line = Across(71);
    hatch_line.y1 = hatch_line.y2 = y - 1;
    HATCH hatch{};
    hatch.head.pattern = 1;
    hatch.line_count = 1;
    hatch.lines = &hatch_line;
    OBJECT o{};
    std::strcpy(o.head.name, "B1");
    o.head.x_scale = o.head.y_scale = 1;
    o.head.colour = -1;
    o.counts = OBJ_COUNT{0, 1, 0, 0, 1, 0, 1, 1, 1, 1, 1};
    o.lines = &line;
    o.texts = &text;
    o.polylines = &poly;
    o.labels = &label;
    o.balloons = &balloon;
    o.measures = &measure;
    o.hatchings = &hatch;
    LINK link{};
    link.head = o.head;
    ASSERT_EQ(CObjectList().MakeObject(&link, &o), 1);
}

std::vector<KindCase> KindCases() {
    std::vector<KindCase> cases;
    cases.push_back({"grid: points, lines, circles, text items", K::kGrid,
                     [] {
                         auto g = Zeroed<STREET>();
                         g->point_count = 1;
                         g->points[0] = Dot(1);
                         g->line_count = 1;
                         g->lines[0] = Across(2);
                         g->circle_count = 1;
                         g->circles[0] = Round(3);
                         g->text_count = 1;
                         g->texts[0] = Item(4, "X1");
                         std::memcpy(&CStreetList::data[0], g.get(), sizeof(STREET));
                         CStreetList::No = 1;
                     },
                     "P1(1,1) L2(-5,0.5-5,0.5) C3(0,3 r1) W4:X1", nullptr, false});
    cases.push_back({"wall: the lines its list drew", K::kWall,
                     [] { ASSERT_EQ(MakeStraightWall({-10, kY}, {10, kY}, 0.25), 1); },
                     "L65535(-10,0.75-10,0.75) L65535(-10,0.25-10,0.25) L65535(-10,0.75--10,0.25) L65535(10,0.75-10,0.25) "
                     "L65535(-10,0.75-10,0.75) L65535(-10,0.25-10,0.25) L65535(-10,0.75--10,0.25) L65535(10,0.75-10,0.25)"});
    cases.push_back({"round pillar: its circles", K::kPillar,
                     [] { ASSERT_EQ(MakeRoundPillar({0, kY}, 0.75), 1); }, "C0(0,0.5 r0.75) C0(0,0.5 r1.75)"});
    cases.push_back({"opening", K::kOpening,
                     [] { ASSERT_EQ(MakeStraightOpening({0, kY}, 6, 0.25), 1); },
                     "L65535(-3,0.75-3,0.75) L65535(-3,0.25-3,0.25) L65535(-3,0.75--3,0.25) L65535(3,0.75-3,0.25) "
                     "L65535(-3,0.75-3,0.75) L65535(-3,0.25-3,0.25) L65535(-3,0.75--3,0.25) L65535(3,0.75-3,0.25)"});
    cases.push_back({"block with a label, a balloon, a dimension and a hatching: its own figures, then its parts'", K::kBlock, [] { PlaceBlock(0, kY); },
                     "L60(-5,0.5-5,0.5) L62(-4,4.5-4,4.5) L63(-4,-3.5--2,-1.5) L66(4,-3.5-2,-1.5) L69(-5,2.5-5,2.5) "
                     "L71(-5,-0.5-5,-0.5) C65(-4,-3.5 r0.5) C67(2,-1.5 r1) W61:B W64:L W68:1 W70:10"});
    cases.push_back({"steel member", K::kSteel,
                     [] {
                         auto s = Zeroed<STEEL>();
                         s->counts.line_count = 1;
                         s->lines[0] = Across(5);
                         s->counts.circle_count = 1;
                         s->circles[0] = Round(6);
                         Install(kObjSteel, *s);
                         // Its list draws a member from its section; this
                         // one keeps the figures of the case.
                         STEEL& held = CSteelList::data[0];
                         held.counts.line_count = 1;
                         held.lines[0] = Across(5);
                         held.counts.circle_count = 1;
                         held.circles[0] = Round(6);
                     },
                     "L5(-5,0.5-5,0.5) C6(0,3 r1)"});
    cases.push_back({"architectural object", K::kArcObj,
                     [] {
                         auto a = Zeroed<ARCOBJ>();
                         a->counts.line_count = 1;
                         a->lines[0] = Across(7);
                         Install(kObjArcObj, *a);
                     },
                     "L7(-5,0.5-5,0.5)"});
    cases.push_back({"sign: lines, circles, text items", K::kSign,
                     [] {
                         auto s = Zeroed<SIGN>();
                         s->counts = {1, 1, 1};
                         s->lines[0] = Across(8);
                         s->circles[0] = Round(9);
                         s->texts[0] = Item(10, "N");
                         Install(kObjSign, *s);
                     },
                     "L8(-5,0.5-5,0.5) C9(0,3 r1) W10:N"});
    cases.push_back({"dimension: points, lines, circles, text items", K::kDimension,
                     [] {
                         auto m = Zeroed<MEASURE>();
                         m->kind = 501;
                         m->point_count = 1;
                         m->points[0] = Dot(11);
                         m->line_count = 1;
                         m->lines[0] = Across(12);
                         m->text_count = 1;
                         m->texts[0] = Item(13, "10");
                         Install(kObjMeasure, *m);
                     },
                     "P11(1,1) L12(-5,0.5-5,0.5) W13:10"});
    cases.push_back({"polyline: its vertices as lines", K::kPolyline,
                     [] {
                         DPT v[3] = {{-5, kY}, {0, kY}, {5, kY}};
                         POLY p{Hd(14), 3, v};
                         Install(kObjPoly, p);
                     },
                     "L14(-5,0.5-0,0.5) L14(0,0.5-5,0.5)"});
    cases.push_back({"clothoid: its sampled points as lines", K::kClothoid,
                     [] {
                         DPT v[2] = {{-5, kY}, {5, kY}};
                         auto c = Zeroed<CLOSOID>();
                         c->head.header = Hd(15);
                         c->head.point_count = 2;
                         c->points = v;
                         Install(kObjClosoid, *c);
                     },
                     "L15(-5,0.5-5,0.5)"});
    cases.push_back({"bar mark", K::kRebarMark,
                     [] {
                         auto m = Zeroed<RCBSIGN>();
                         m->line_count = 1;
                         m->lines[0] = Across(16);
                         m->text_count = 1;
                         m->texts[0] = Item(17, "D13");
                         Install(kObjRebarMark, *m);
                     },
                     "L16(-5,0.5-5,0.5) W17:D13"});
    cases.push_back({"paper frame: lines and texts", K::kPaperFrame,
                     [] {
                         auto p = Zeroed<PAPER_FRAME>();
                         p->line_count = 1;
                         p->lines[0] = Across(18);
                         p->text_count = 1;
                         p->texts[0] = Word(19, "title");
                         Install(kObjFrame, *p);
                     },
                     "L18(-5,0.5-5,0.5) W19:title"});
    cases.push_back({"hatching: its pattern only, never its boundary", K::kHatching,
                     [] {
                         PTDT points[1] = {Dot(20)};
                         LINE lines[1] = {Across(21)};
                         DAEN ellipses[1] = {};
                         ellipses[0].header = Hd(22);
                         ellipses[0].x = 2;
                         ellipses[0].axis_x = 1;
                         ellipses[0].axis_y = 0.5;
                         LINE boundary[1] = {Across(23)};
                         auto h = Zeroed<HATCH>();
                         h->head.pattern = 1;
                         h->boundary_line_count = 1;
                         h->boundary_lines = boundary;
                         h->point_count = 1;
                         h->points = points;
                         h->line_count = 1;
                         h->lines = lines;
                         h->ellipse_count = 1;
                         h->ellipses = ellipses;
                         Install(kObjHatch, *h);
                     },
                     "P20(1,1) L21(-5,0.5-5,0.5) D22(2,0)"});
    cases.push_back({"stair", K::kStair,
                     [] {
                         LINE lines[2] = {Across(24), Across(25)};
                         lines[1].y1 = lines[1].y2 = 2;
                         auto st = Zeroed<STAIR>();
                         st->line_count = 2;
                         st->lines = lines;
                         Install(kObjStair, *st);
                     },
                     "L24(-5,0.5-5,0.5) L25(-5,2-5,2)"});
    cases.push_back({"multi-line text: one text per line", K::kMultiText,
                     [] {
                         char text[] = "AB\r\nCD";
                         MTEXT t{};
                         t.head.header.colour = 26;
                         t.head.c1 = DPT{-2, 3};
                         t.head.c2 = DPT{2, 3};
                         t.head.c3 = DPT{2, 0};
                         t.head.c4 = DPT{-2, 0};
                         t.head.height = 1;
                         t.head.width = 1;
                         t.head.text_bytes = static_cast<int32_t>(sizeof text - 1);
                         t.text = text;
                         ASSERT_EQ(CMtextList().MakeMtext(&t), 1);
                     },
                     "W26:AB W26:CD"});
    cases.push_back({"label: leader, arrowhead, text", K::kLabel,
                     [] {
                         DPT leader[2] = {{-5, kY}, {5, kY}};
                         auto l = Zeroed<LABEL>();
                         l->header = Hd(27);
                         l->leader_count = 2;
                         l->leader_points = leader;
                         l->text = Word(28, "label");
                         l->arrow.point_count = 1;
                         l->arrow.points[0] = Dot(29);
                         l->arrow.line_count = 1;
                         l->arrow.lines[0] = Across(30);
                         Install(kObjLabel, *l);
                     },
                     "P29(1,1) L27(-5,0.5-5,0.5) L30(-5,0.5-5,0.5) W28:label"});
    cases.push_back({"balloon: its own circle first by click, after the arrowhead's by window", K::kBalloon,
                     [] {
                         DPT leader[2] = {{-5, kY}, {5, kY}};
                         auto b = Zeroed<BALLOON>();
                         b->header = Hd(31);
                         b->leader_count = 2;
                         b->leader_points = leader;
                         b->circle = Round(32, 6, 0.5, 1);
                         b->text = Word(33, "1");
                         b->arrow.circle_count = 1;
                         b->arrow.circles[0] = Round(34, -5, 0.5, 0.2);
                         Install(kObjBalloon, *b);
                     },
                     "L31(-5,0.5-5,0.5) C32(6,0.5 r1) C34(-5,0.5 r0.2) W33:1",
                     "L31(-5,0.5-5,0.5) C34(-5,0.5 r0.2) C32(6,0.5 r1) W33:1"});
    cases.push_back({"road: each tick, then each label", K::kRoad,
                     [] {
                         ROAD_STATION stations[1] = {};
                         stations[0].tick_start = DPT{-5, kY};
                         stations[0].tick_end = DPT{5, kY};
                         stations[0].label = Item(35, "No.1");
                         auto r = Zeroed<ROAD>();
                         r->head.header = Hd(36);
                         r->head.station_count = 1;
                         r->stations = stations;
                         Install(kObjRoad, *r);
                     },
                     "L36(-5,0.5-5,0.5) W35:No.1"});
    cases.push_back({"bar dimension", K::kRebarDim,
                     [] {
                         auto d = Zeroed<RCBMSR>();
                         d->point_count = 1;
                         d->points[0] = Dot(37);
                         d->line_count = 1;
                         d->lines[0] = Across(38);
                         d->text_count = 1;
                         d->texts[0] = Item(39, "@200");
                         Install(kObjRebarDim, *d);
                     },
                     "P37(1,1) L38(-5,0.5-5,0.5) W39:@200"});
    cases.push_back({"spline: sampled into lines", K::kSpline,
                     [] {
                         DPT v[4] = {{-6, kY}, {-2, kY}, {2, kY}, {6, kY}};
                         SPLN sp{};
                         sp.header = Hd(40);
                         sp.count = 4;
                         sp.points = v;
                         Install(kObjSpline, sp);
                     },
                     "L40(-6,0.5--4,0.5) L40(-4,0.5--3.8,0.5) ... L40(3.8,0.5-4,0.5) L40(4,0.5-6,0.5)"});
    cases.push_back({"contour: straight pieces and three-point arcs", K::kContour,
                     [] {
                         CONTOUR_VERTEX v[4] = {{0, {-5, kY}}, {0, {5, kY}}, {1, {6, 1.5}}, {0, {5, 2.5}}};
                         auto c = Zeroed<CONTOUR>();
                         c->head.header = Hd(41);
                         c->head.vertex_count = 4;
                         c->vertices = v;
                         Install(kObjContour, *c);
                     },
                     "L41(-5,0.5-5,0.5) C41(5,1.5 r1)"});
    cases.push_back({"survey point: the figures of each of its points", K::kSurvey,
                     [] {
                         PT_SRV point[1] = {};
                         point[0].position = DPT{0, kY};
                         auto fig = Zeroed<SRV_FIG>();
                         fig->position = DPT{0, kY};
                         fig->point_count = 1;
                         fig->points[0] = Dot(42);
                         fig->line_count = 1;
                         fig->lines[0] = Across(43);
                         fig->text_count = 1;
                         fig->texts[0] = Word(44, "BM1");
                         auto sv = Zeroed<SURVEY>();
                         sv->head.point_count = 1;
                         sv->points = point;
                         sv->figures = fig.get();
                         Install(kObjSurvey, *sv);
                     },
                     "P42(1,1) L43(-5,0.5-5,0.5) W44:BM1"});
    cases.push_back({"cross-section: its lists, then the sub-blocks in use", K::kSection,
                     [] {
                         LINE lines[1] = {Across(45)};
                         S_WORD texts[1] = {Word(46, "CL")};
                         LINE table[1] = {Across(47)};
                         table[0].y1 = table[0].y2 = 2;
                         LINE used[1] = {Across(48)};
                         used[0].y1 = used[0].y2 = 3;
                         LINE unused[1] = {Across(49)};
                         auto sc = Zeroed<SECTION>();
                         sc->line_count = 1;
                         sc->lines = lines;
                         sc->text_count = 1;
                         sc->texts = texts;
                         sc->table_line_count = 1;
                         sc->table_lines = table;
                         sc->blocks[0].used = 1;
                         sc->blocks[0].line_count = 1;
                         sc->blocks[0].lines = used;
                         sc->blocks[1].line_count = 1;
                         sc->blocks[1].lines = unused;
                         Install(kObjSection, *sc);
                     },
                     "L45(-5,0.5-5,0.5) L47(-5,2-5,2) L48(-5,3-5,3) W46:CL"});
    cases.push_back({"reinforcing bar: the figures of every item, not its frame", K::kRebar,
                     [] {
                         LINE frame[1] = {Across(50)};
                         frame[0].y1 = frame[0].y2 = -3;
                         auto items = Zeroed<RCB_ITEM>();
                         items->point_count = 1;
                         items->points[0] = Dot(51);
                         items->line_count = 1;
                         items->lines[0] = Across(52);
                         auto r = Zeroed<RCBONE>();
                         r->line_count = 1;
                         r->lines = frame;
                         r->item_count = 1;
                         r->items = items.get();
                         Install(kObjRebar, *r);
                     },
                     "P51(1,1) L52(-5,0.5-5,0.5)"});
    cases.push_back({"body: its drawn figures, not its outlines", K::kBody,
                     [] {
                         auto b = Zeroed<KUTAI>();
                         b->line_count = 1;
                         b->lines[0] = Across(53);
                         b->circle_count = 1;
                         b->circles[0] = Round(54);
                         Install(kObjKutai, *b);
                         KUTAI& held = CKutaiList::data[0];
                         held.line_count = 1;
                         held.lines[0] = Across(53);
                         held.circle_count = 1;
                         held.circles[0] = Round(54);
                     },
                     "L53(-5,0.5-5,0.5) C54(0,3 r1)"});
    return cases;
}

// Each kind released by a click on it, by a window crossing it and by a
// window holding it: its list loses it, its figures stand in the drawing
// in the release's order, and one undo step gives the element back.
TEST_F(ReleaseTest, EveryKindIsReleasedByClickAndByWindow) {
    struct Way {
        const char* name;
        std::function<int()> release;
    };
    const Way ways[] = {
        {"click", [this] { return Click(); }},
        {"crossing window", [this] { return Window({-1, -1}, {1, 2}, kCrossing); }},
        {"inside window", [this] { return Window({20, 20}, {-20, -20}, kShift); }},
    };
    for (const KindCase& c : KindCases()) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(c.name) + ", " + way.name);
            c.make();
            ASSERT_EQ(Count(c.kind), 1);
            pick.GetDataFromList();
            EXPECT_EQ(way.release(), 1);
            EXPECT_EQ(Count(c.kind), 0) << "the element stays in its list";
            const std::string want = c.window != nullptr && std::string(way.name) != "click" ? c.window : c.figures;
            EXPECT_PRED2(Matches, Store(), want);
            EXPECT_TRUE(RunFilesLeft().empty());
            EXPECT_EQ(CUndoStack::UndoSteps(), 1);
            if (!c.undone) {
                Clear();
                continue;
            }
            CUndoStack undo;
            ASSERT_EQ(undo.Undo(), 1);
            EXPECT_EQ(Count(c.kind), 1) << "undone";
            EXPECT_EQ(StoreCount(), 0) << "undone";
            ASSERT_EQ(undo.Redo(), 1);
            EXPECT_EQ(Count(c.kind), 0) << "redone";
            EXPECT_PRED2(Matches, Store(), want) << "redone";
            Clear();
        }
    }
}

}  // namespace

namespace {

// A sign of `lines` and `circles`, figure by figure.
void Sign(std::vector<LINE> lines, std::vector<CIRL> circles = {}) {
    auto s = Zeroed<SIGN>();
    s->counts.line_count = static_cast<int32_t>(lines.size());
    s->counts.circle_count = static_cast<int32_t>(circles.size());
    for (size_t i = 0; i < lines.size(); ++i) s->lines[i] = lines[i];
    for (size_t i = 0; i < circles.size(); ++i) s->circles[i] = circles[i];
    Install(kObjSign, *s);
}
// A polyline from a to b, judged whole.
void Polyline(DPT a, DPT b, int group = 0, int layer = 0) {
    DPT v[2] = {a, b};
    POLY p{Hd(80, group, layer), 2, v};
    Install(kObjPoly, p);
}
LINE Seg(double x1, double y1, double x2, double y2, int group = 0, int layer = 0) {
    LINE l = Across(81, group, layer);
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

// Crossing takes an element one tested figure of which touches the window;
// inside only one all of whose figures lie in it. A figure on a hidden
// group or a layer that is only shown ends its list: in crossing mode a
// later list may still catch the element, in inside mode it is kept. A
// group's angle turns each figure before the test.
TEST_F(ReleaseTest, WindowCatchesByModeGroupLayerAndTurn) {
    constexpr int kHidden = 2, kShownOnly = 2;
    CZemInfo::_tbl->group[kTurned].angle = std::acos(-1.0) / 2;
    struct Case {
        const char* what;
        std::function<void()> make;
        ElementKind kind;
        DPT a, b;
        bool crossing, inside;
    };
    const Case cases[] = {
        {"a sign reaching out of the window", [] { Sign({Seg(-5, 0, 5, 0), Seg(-5, 0, 50, 0)}); }, K::kSign,
         {-10, -10}, {10, 10}, true, false},
        {"a sign wholly inside", [] { Sign({Seg(-5, 0, 5, 0)}, {Round(82, 0, 3, 1)}); }, K::kSign, {-10, -10},
         {10, 10}, true, true},
        {"a sign away from the window", [] { Sign({Seg(40, 0, 50, 0)}); }, K::kSign, {-10, -10}, {10, 10}, false,
         false},
        {"a sign on a hidden group", [] { Sign({Seg(-5, 0, 5, 0, kHidden)}); }, K::kSign, {-10, -10}, {10, 10}, false,
         false},
        {"a sign on a layer only shown", [] { Sign({Seg(-5, 0, 5, 0, 0, kShownOnly)}); }, K::kSign, {-10, -10},
         {10, 10}, false, false},
        {"a locked line ends the lines, its circle still crosses",
         [] { Sign({Seg(-5, 0, 5, 0, 0, kShownOnly), Seg(-5, 1, 5, 1)}, {Round(82, 0, 3, 1)}); }, K::kSign,
         {-10, -10}, {10, 10}, true, false},
        {"a locked line hides the line after it",
         [] { Sign({Seg(-5, 0, 5, 0, 0, kShownOnly), Seg(-5, 1, 5, 1)}); }, K::kSign, {-10, -10}, {10, 10}, false,
         false},
        {"a polyline crossing an edge", [] { Polyline({0, 0}, {50, 0}); }, K::kPolyline, {-10, -10}, {10, 10}, true,
         false},
        {"a polyline on a hidden group", [] { Polyline({0, 0}, {5, 0}, kHidden); }, K::kPolyline, {-10, -10},
         {10, 10}, false, false},
        {"a polyline on a layer only shown", [] { Polyline({0, 0}, {5, 0}, 0, kShownOnly); }, K::kPolyline,
         {-10, -10}, {10, 10}, false, false},
        // Stored upright at x = 10 in the turned group: a quarter turn lays
        // it along y = 10, where the window is.
        {"a sign in a turned group", [] { Sign({Seg(10, -5, 10, 5, kTurned)}); }, K::kSign, {-6, 9}, {6, 11}, true,
         true},
        {"a polyline in a turned group", [] { Polyline({10, -5}, {10, 5}, kTurned); }, K::kPolyline, {-6, 9}, {6, 11},
         true, true},
        {"a turned sign where it is stored", [] { Sign({Seg(10, -5, 10, 5, kTurned)}); }, K::kSign, {9, -6}, {11, 6},
         false, false},
    };
    for (const Case& c : cases) {
        for (unsigned flags : {kCrossing, kShift, 0x10u}) {
            SCOPED_TRACE(std::string(c.what) + (flags == kCrossing ? ", crossing" : ", inside"));
            c.make();
            pick.GetDataFromList();
            EXPECT_EQ(Window(c.a, c.b, flags), 1);
            const bool released = flags == kCrossing ? c.crossing : c.inside;
            EXPECT_EQ(Count(c.kind), released ? 0 : 1);
            EXPECT_EQ(StoreCount() > 0, released);
            Clear();
        }
    }
}

// One click on a pillar standing in a wall releases both, the figures of
// both together run by run: every line (the wall's), then every circle
// (the pillar's).
TEST_F(ReleaseTest, ClickReleasesAPillarAndTheWallItStandsIn) {
    ASSERT_EQ(MakeRoundPillar({0, kY}, 0.75), 1);
    ASSERT_EQ(MakeStraightWall({-10, kY}, {10, kY}, 0.25), 1);
    pick.GetDataFromList();
    EXPECT_EQ(Click(), 1);
    EXPECT_EQ(+CWallList::No, 0);
    EXPECT_EQ(+CPillarList::No, 0);
    EXPECT_EQ(Store(),
              "L65535(-10,0.75-10,0.75) L65535(-10,0.25-10,0.25) L65535(-10,0.75--10,0.25) L65535(10,0.75-10,0.25) "
              "L65535(-10,0.75-10,0.75) L65535(-10,0.25-10,0.25) L65535(-10,0.75--10,0.25) L65535(10,0.75-10,0.25) "
              "C0(0,0.5 r0.75) C0(0,0.5 r1.75)");
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(+CWallList::No, 1);
    EXPECT_EQ(+CPillarList::No, 1);
    EXPECT_EQ(StoreCount(), 0);
}

// 250 lines of one element go through the work buffer's pages, a hundred
// at a time, and all of them reach the drawing in their order, also when
// the pages come out even.
TEST_F(ReleaseTest, ManyLinesCrossThePages) {
    for (int n : {250, 200}) {
        for (int way = 0; way < 2; ++way) {
            SCOPED_TRACE(std::to_string(n) + (way == 0 ? " lines, click" : " lines, window"));
            std::vector<LINE> lines;
            for (int i = 0; i < n; ++i) lines.push_back(Seg(-5, kY + i * 0.01, 5, kY + i * 0.01));
            lines[0].header.colour = 90;
            lines[n - 1].header.colour = 91;
            auto st = Zeroed<STAIR>();
            st->line_count = n;
            st->lines = lines.data();
            Install(kObjStair, *st);
            pick.GetDataFromList();
            EXPECT_EQ(way == 0 ? Click() : Window({-1, -1}, {1, 1}, kCrossing), 1);
            EXPECT_EQ(+CStairList::No, 0);
            const int32_t stored = CSingleList::data.pos.count[1], held = CWorkList::data.pos.count[1];
            ASSERT_EQ(stored, n);
            EXPECT_EQ(held, n) << "the buffer's count is the run's total";
            const int32_t first = StoredLine(0).header.colour, last = StoredLine(n - 1).header.colour;
            EXPECT_EQ(first, 90);
            EXPECT_EQ(last, 91);
            EXPECT_NEAR(StoredLine(150).y1, kY + 1.5, 1e-9);
            CUndoStack undo;
            ASSERT_EQ(undo.Undo(), 1);
            EXPECT_EQ(+CStairList::No, 1);
            EXPECT_EQ(StoreCount(), 0);
            Clear();
        }
    }
}

// A window that catches nothing changes nothing and leaves no file.
TEST_F(ReleaseTest, WindowCatchingNothingChangesNothing) {
    Sign({Seg(40, 0, 50, 0)});
    pick.GetDataFromList();
    EXPECT_EQ(Window({-1, -1}, {1, 1}, kCrossing), 1);
    EXPECT_EQ(+CSignList::No, 1);
    EXPECT_EQ(StoreCount(), 0);
    EXPECT_TRUE(BufferEmpty());
    EXPECT_TRUE(RunFilesLeft().empty());
    EXPECT_EQ(CUndoStack::UndoSteps(), 0) << "an empty step is kept";
}

// A run file that cannot be made, written or read back, before or after
// the elements left their lists: the drawing and its history stay as they
// were, the buffer is empty, no run file is left and the user is told.
TEST_F(ReleaseTest, RunFailuresLeaveTheDrawingAndTheHistory) {
    struct Case {
        const char* what;
        release_runs::Faults faults;
        bool by_click = true;  // the click's runs share one file
        // A file that cannot be made stops the release before it touches
        // the buffer; any later failure leaves the buffer empty.
        bool empties = true;
    };
    auto faults = [](long open, long write, long check, long load) {
        release_runs::Faults f;
        f.open = open;
        f.write = write;
        f.check = check;
        f.load = load;
        return f;
    };
    const Case cases[] = {
        {"TEMP refuses the file", faults(0, -1, -1, -1), true, false},
        {"TEMP refuses the third file", faults(2, -1, -1, -1), false, false},
        {"the first write fails", faults(-1, 0, -1, -1)},
        {"a later element's write fails", faults(-1, 1, -1, -1), false},
        {"a run reads back changed", faults(-1, -1, 1, -1)},
        {"the loading fails after the elements left", faults(-1, -1, -1, 2)},
    };
    for (const Case& c : cases) {
        for (int way = c.by_click ? 0 : 1; way < 2; ++way) {
            SCOPED_TRACE(std::string(c.what) + (way == 0 ? ", click" : ", window"));
            // One step already in the history: it must still be the last.
            Sign({Seg(40, 0, 50, 0), Seg(40, 1, 50, 1)});
            pick.GetDataFromList();
            ASSERT_EQ(Window({39, -1}, {51, 2}, kShift), 1);
            ASSERT_EQ(+CSignList::No, 0);
            Sign({Seg(-5, kY, 5, kY), Seg(-5, 1, 5, 1)});
            Polyline({-5, kY}, {5, kY});
            pick.GetDataFromList();
            const int32_t figures = StoreCount();
            ClearUiRecord();
            release_runs::InjectedFaults() = c.faults;
            EXPECT_EQ(way == 0 ? Click() : Window({-1, -1}, {1, 2}, kCrossing), 0);
            release_runs::InjectedFaults() = release_runs::Faults{};
            EXPECT_EQ(+CSignList::No, 1);
            EXPECT_EQ(+CPolyList::No, 1);
            EXPECT_EQ(StoreCount(), figures) << "figures committed";
            EXPECT_EQ(CUndoStack::UndoSteps(), 1);
            EXPECT_EQ(CUndoStack::Broken(), 0);
            if (c.empties) {
                EXPECT_TRUE(BufferEmpty());
            }
            EXPECT_TRUE(RunFilesLeft().empty());
            EXPECT_EQ(Messages(), 1);
            // The earlier step is still the one undo takes back.
            CUndoStack undo;
            ASSERT_EQ(undo.Undo(), 1);
            EXPECT_EQ(+CSignList::No, 2);
            EXPECT_EQ(StoreCount(), 0);
            Clear();
        }
    }
}

// A wall left without figures where a released wall crossed it gets its
// figures back from its own frame; the wall released is gone.
TEST_F(ReleaseTest, AFigurelessWallCrossingTheReleasedOneIsRenewed) {
    ASSERT_EQ(MakeStraightWall({-10, kY}, {10, kY}, 0.25), 1);
    ASSERT_EQ(MakeStraightWall({0, -10}, {0, 10}, 0.25), 1);
    ASSERT_EQ(+CWallList::No, 2);
    CWallList::data[1].line_count = 0;
    CWallList::data[1].circle_count = 0;
    pick.GetDataFromList();
    EXPECT_EQ(Click(POINT{215, 148}), 1);
    ASSERT_EQ(+CWallList::No, 1);
    const int32_t lines = CWallList::data[0].line_count;
    const double x = CWallList::data[0].param.start.x;
    EXPECT_EQ(x, 0.0) << "the upright wall stays";
    EXPECT_GT(lines, 0) << "the upright wall was not renewed";
}

}  // namespace

namespace {

// While the figures come in, one in the background colour is drawn in the
// accent colour and a line on a negative layer in the background colour.
TEST_F(ReleaseTest, LoadedFiguresAreShownInTheirReleaseColours) {
    LINE lines[2] = {Seg(-5, kY, 5, kY), Seg(-5, 2, 5, 2)};
    lines[0].header.colour = static_cast<int32_t>(CDraw::BkColor);
    lines[1].header.colour = 0x123456;
    lines[1].header.layer = -1;
    auto st = Zeroed<STAIR>();
    st->line_count = 2;
    st->lines = lines;
    Install(kObjStair, *st);
    pick.GetDataFromList();
    surface.Clear();
    EXPECT_EQ(Window({-1, -1}, {1, 1}, kCrossing), 1);
    ASSERT_EQ(+CStairList::No, 0);
    int accent = 0, own = 0;
    for (const auto& p : surface.Log()) {
        accent += p.colour == CDraw::AgColor ? 1 : 0;
        own += p.colour == 0x123456 ? 1 : 0;
    }
    EXPECT_GT(accent, 0) << "the background-coloured line was not shown";
    EXPECT_EQ(own, 0) << "the line on a negative layer was shown";
}

}  // namespace

}  // namespace release_test
