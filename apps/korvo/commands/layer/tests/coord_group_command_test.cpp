// The coordinate-group setting (309) driven through the module's binding on
// a recording surface, on the pick fixture's drawing (four groups at rate 1
// in a 420 x 297 window: window = base x + 210, 148.5 - base y): the start
// and its paper rates, the apply request with its new display rates, the
// listed groups of the dialog's requests, the axis marks and their colours,
// the preview that follows the mouse with its cross hairs, the click that
// fixes the origins (snapped to a figure or to another group's origin), the
// snap switches around each event, and the ends that leave nothing
// inverted on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "layer/coord_group_command_register.h"
#include "navigate/navigate.h"
#include "shared/tests/command_surface_fixture.h"

namespace {

constexpr HWND kWindow = 0x5e07;
constexpr double kPi = 3.1415926535898;
constexpr double kDegree = kPi / 180;
constexpr int kHairHalf = 2 * 420;  // half length of the cross hairs and marks
using Primitive = CRecordingSurface::Primitive;
using Kind = CRecordingSurface::Kind;

COORD_GROUP_LIST ListOf(std::initializer_list<int> groups) {
    COORD_GROUP_LIST list{};
    for (int g : groups) list.group[list.count++] = static_cast<int16_t>(g);
    return list;
}

class CoordGroupTest : public CommandSurfaceTest {
protected:
    CoordGroupTest() : CommandSurfaceTest(kWindow, "/home/user/coord_group.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CZemInfo::b_mdi.wnd[0].wnd_rect = CZemInfo::WndRect;
        saved_bk_ = CDraw::BkColor;
        CDraw::BkColor = RGB(255, 255, 255);
        opened_ = 0;
        shown_.clear();
        CoordGroupHooks& hooks = CoordGroupDialogHooks();
        hooks.open = [this] { ++opened_; };
        hooks.show = [this](int show) { shown_.push_back(show); };
        module = BindModule<CCoordGroupCommand>();
    }
    void TearDown() override {
        CommandSurfaceTest::TearDown();
        ResetCoordGroupHooks();
        CDraw::BkColor = saved_bk_;
    }

    void Start() { ASSERT_EQ(module.start(CCoordGroupCommand::kCommand), 1); }
    // A request of the dialog with the group list.
    void Request(int kind, const COORD_GROUP_LIST& list) {
        DDE_BUF r = DialogRecord(CCoordGroupCommand::kCommand, CCoordGroupCommand::kGroupRequest, &list, sizeof list);
        r.kind = kind;
        ASSERT_EQ(module.on_command(&r), 1);
    }
    void Placing(std::initializer_list<int> groups) { Request(CCoordGroupCommand::kKindEvent, ListOf(groups)); }
    void Axes(std::initializer_list<int> groups) { Request(CCoordGroupCommand::kKindAxes, ListOf(groups)); }
    void Apply(int code = CCoordGroupCommand::kApply) {
        EXPECT_EQ(SendRecord(CCoordGroupCommand::kCommand, code), 1);
    }

    static GROUP_REC& Group(int g) { return CZemInfo::_tbl->group[g]; }
    // A group's origin, copied out of its packed record.
    static double Ox(int g) { return Group(g).origin_x; }
    static double Oy(int g) { return Group(g).origin_y; }
    // A line of group g into the store, after those put before.
    void PutLine(int g, double x1, double y1, double x2, double y2) {
        lines_.push_back(Ln(g, x1, y1, x2, y2));
        PickWork w;
        w.Store(lines_);
    }

    // The inverted images the screen shows: each drawn an odd number of
    // times since the window was last filled whole.
    std::vector<Primitive> XorOnScreen() const {
        std::vector<Primitive> shown;
        for (const Primitive& p : surface.Log()) {
            if (p.kind == Kind::FillRect && p.rop2 != R2_NOT && p.box.left <= 0 && p.box.top <= 0 &&
                p.box.right >= 420 && p.box.bottom >= 297) {
                shown.clear();
                continue;
            }
            if (p.rop2 != R2_NOT) continue;
            const auto same = std::find(shown.begin(), shown.end(), p);
            if (same != shown.end()) {
                shown.erase(same);
            } else {
                shown.push_back(p);
            }
        }
        return shown;
    }
    // The inverted two-point polylines on the screen, as their ends.
    std::vector<std::vector<POINT>> XorLines() const {
        std::vector<std::vector<POINT>> out;
        for (const Primitive& p : XorOnScreen()) {
            if (p.kind == Kind::Polyline && p.points.size() == 2) out.push_back(p.points);
        }
        return out;
    }
    static bool HasLine(const std::vector<std::vector<POINT>>& lines, POINT a, POINT b) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::vector<POINT>& l) {
            auto is = [](POINT p, POINT q) { return p.x == q.x && p.y == q.y; };
            return (is(l[0], a) && is(l[1], b)) || (is(l[0], b) && is(l[1], a));
        });
    }
    static bool SameLines(const std::vector<std::vector<POINT>>& a, const std::vector<std::vector<POINT>>& b) {
        if (a.size() != b.size()) return false;
        for (const auto& l : a) {
            if (!HasLine(b, l[0], l[1])) return false;
        }
        return true;
    }
    // Where group g draws base point (x, y) with its origin at `origin`,
    // in whole pixels as the drawing library puts it.
    POINT At(int g, DPT origin, double x, double y) {
        GROUP_REC& r = Group(g);
        const DPT kept{r.origin_x, r.origin_y};
        r.origin_x = origin.x;
        r.origin_y = origin.y;
        const DPT w = Win(g, x, y);
        r.origin_x = kept.x;
        r.origin_y = kept.y;
        return POINT{static_cast<LONG>(std::lround(w.x)), static_cast<LONG>(std::lround(w.y))};
    }
    // The copy-mode two-point lines drawn since the log was last cleared,
    // with their colours.
    std::vector<Primitive> CopyLines() const {
        std::vector<Primitive> out;
        for (const Primitive& p : surface.Log()) {
            if (p.kind == Kind::Polyline && p.rop2 != R2_NOT && p.points.size() == 2) out.push_back(p);
        }
        return out;
    }

    int opened_ = 0;
    std::vector<int> shown_;
    std::vector<LINE> lines_;

private:
    COLORREF saved_bk_ = 0;
};

// ---------------------------------------------------------------- start and apply

TEST_F(CoordGroupTest, StartsOnlyForItsOwnCommandAndTakesThePaperRates) {
    CZemInfo::xRate[1] = 4;
    CZemInfo::yRate[1] = 6;
    Group(1).scale_x = 0.5;
    Group(1).scale_y = 0.25;
    for (int id : {0, 307, 308, 310, 406}) {
        CWorkList::data.mode = 106;
        EXPECT_EQ(module.start(id), 0) << id;
        EXPECT_EQ(+CWorkList::data.mode, 106) << id;
        EXPECT_EQ(opened_, 0) << id;
    }
    Start();
    EXPECT_EQ(+CWorkList::data.mode, 309);
    EXPECT_EQ(CCoordGroupCommand::Step(), CCoordGroupCommand::kIdle);
    EXPECT_EQ(CCoordGroupCommand::Listed().count, 0);
    EXPECT_EQ(opened_, 1);
    EXPECT_DOUBLE_EQ(CCoordGroupCommand::PaperRateX(1), 8);
    EXPECT_DOUBLE_EQ(CCoordGroupCommand::PaperRateY(1), 24);
    EXPECT_DOUBLE_EQ(CCoordGroupCommand::PaperRateX(0), 1);
}

TEST_F(CoordGroupTest, ApplyGivesEachGroupItsPaperRateTimesItsScale) {
    std::vector<double> rx(8, -1), ry(8, -1), sx(8, -1), sy(8, -1);
    BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
    active.x_rate = rx.data();
    active.y_rate = ry.data();
    active.scale_x = sx.data();
    active.scale_y = sy.data();
    Group(1).scale_x = Group(1).scale_y = 0.01;  // 1/100 at a paper rate of 3
    CZemInfo::xRate[1] = CZemInfo::yRate[1] = 0.03;
    Start();
    struct Case {
        const char* name;
        double scale_x, scale_y;
        double rate_x, rate_y;
    } cases[] = {
        {"no scale changed", 0.01, 0.01, 0.03, 0.03},
        {"1/100 to 1/200 halves", 0.005, 0.005, 0.015, 0.015},
        {"x alone", 0.02, 0.005, 0.06, 0.015},
        {"a scale of 0 keeps the rate", 0, 0.01, 0.06, 0.03},
        {"a negative scale keeps the rate", -0.01, 0.01, 0.06, 0.03},
    };
    for (const Case& c : cases) {
        Group(1).scale_x = c.scale_x;
        Group(1).scale_y = c.scale_y;
        Apply();
        EXPECT_NEAR(CZemInfo::xRate[1], c.rate_x, 1e-12) << c.name;
        EXPECT_NEAR(CZemInfo::yRate[1], c.rate_y, 1e-12) << c.name;
        EXPECT_EQ(rx[1], CZemInfo::xRate[1]) << c.name;
        EXPECT_EQ(ry[1], CZemInfo::yRate[1]) << c.name;
        EXPECT_EQ(sx[1], c.scale_x) << c.name;
        EXPECT_EQ(sy[1], c.scale_y) << c.name;
        EXPECT_DOUBLE_EQ(CZemInfo::xRate[0], 1) << c.name;
        EXPECT_EQ(+CWorkList::data.mode, 309) << c.name;
    }
    // 901 applies as 902 and leaves the command; the dialog stays.
    Group(1).scale_x = Group(1).scale_y = 0.01;
    Apply(CCoordGroupCommand::kApplyAndEnd);
    EXPECT_NEAR(CZemInfo::xRate[1], 0.03, 1e-12);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_TRUE(shown_.empty());
}

TEST_F(CoordGroupTest, AScaleOfZeroIsNeverDividedBy) {
    Start();  // group 3 has a paper rate of 1
    Group(3).scale_x = 0;
    Group(3).scale_y = 0;
    CZemInfo::xRate[3] = CZemInfo::yRate[3] = 7;
    Start();
    EXPECT_DOUBLE_EQ(CCoordGroupCommand::PaperRateX(3), 1);
    EXPECT_DOUBLE_EQ(CCoordGroupCommand::PaperRateY(3), 1);
    Apply();
    EXPECT_DOUBLE_EQ(CZemInfo::xRate[3], 7);
    EXPECT_DOUBLE_EQ(CZemInfo::yRate[3], 7);
    // Once it has a scale again, the kept paper rate gives its rate.
    Group(3).scale_x = Group(3).scale_y = 0.5;
    Apply();
    EXPECT_DOUBLE_EQ(CZemInfo::xRate[3], 0.5);
    // Group 0 with a scale of 0 gives no paper rate for the origins: the
    // window point stays as it is.
    Group(0).scale_x = 0;
    const DPT at{123, 45};
    const DPT origin = CCoordGroupCommand::WindowToOrigin(at);
    EXPECT_TRUE(std::isfinite(origin.x) && std::isfinite(origin.y));
}

TEST_F(CoordGroupTest, RequestsListOnlyGroupsOfTheTableAndAtMostAThousand) {
    Start();
    // The slots past those sent are zero: group 0.
    std::vector<int> cut(COORD_GROUP_LIST::kMax, 0);
    cut[0] = 1;
    cut[1] = 2;
    struct Case {
        const char* name;
        std::vector<int> sent;
        int claimed;       // the count the record names
        int bytes;         // payload bytes behind the head
        std::vector<int> listed;
    } cases[] = {
        {"in order", {3, 0, 1}, 3, 2002, {3, 0, 1}},
        {"numbers outside the table left out", {-1, 2, 4, 300, 1}, 5, 2002, {2, 1}},
        {"a negative count lists none", {1, 2}, -4, 2002, {}},
        {"a count past the list is cut to it", {1, 2}, 5000, 2002, cut},
        {"a short record holds only what it sent", {1, 2, 3}, 3, 6, {1, 2}},
        {"no payload", {1}, 1, 0, {}},
    };
    for (const Case& c : cases) {
        COORD_GROUP_LIST list{};
        list.count = static_cast<int16_t>(c.claimed);
        for (size_t i = 0; i < c.sent.size(); ++i) list.group[i] = static_cast<int16_t>(c.sent[i]);
        DDE_BUF r = DialogRecord(309, CCoordGroupCommand::kGroupRequest, &list, sizeof list);
        r.length = 16 + c.bytes;
        r.kind = CCoordGroupCommand::kKindAxes;
        ASSERT_EQ(module.on_command(&r), 1) << c.name;
        const COORD_GROUP_LIST& got = CCoordGroupCommand::Listed();
        ASSERT_EQ(+got.count, static_cast<int>(c.listed.size())) << c.name;
        for (size_t i = 0; i < c.listed.size(); ++i) EXPECT_EQ(+got.group[i], c.listed[i]) << c.name;
    }
    // A thousand listed, the most a request carries, all drawn.
    COORD_GROUP_LIST full{};
    full.count = COORD_GROUP_LIST::kMax;
    Request(CCoordGroupCommand::kKindAxes, full);
    EXPECT_EQ(CCoordGroupCommand::Listed().count, COORD_GROUP_LIST::kMax);
}

// ---------------------------------------------------------------- marks and cross hairs

TEST_F(CoordGroupTest, AxisMarksTakeTheColoursInTurnFromTheFirst) {
    CZemInfo::_tbl->head.groups = 16;
    ASSERT_EQ(zem.AllocLocalMemory1(), 1);
    for (int g = 0; g < 16; ++g) {
        Group(g) = GROUP_REC{};
        Group(g).flags = kStateEditable;
        Group(g).scale_x = Group(g).scale_y = 1;
        Group(g).origin_x = g;  // each mark at a place of its own
        CZemInfo::xRate[g] = CZemInfo::yRate[g] = 1;
    }
    Start();
    surface.Clear();
    std::vector<int> all;
    for (int g = 15; g >= 0; --g) all.push_back(g);
    COORD_GROUP_LIST list{};
    for (int g : all) list.group[list.count++] = static_cast<int16_t>(g);
    Request(CCoordGroupCommand::kKindAxes, list);
    EXPECT_EQ(CCoordGroupCommand::Step(), CCoordGroupCommand::kAxesShown);
    const COLORREF expected[] = {
        RGB(255, 0, 0),   RGB(255, 255, 0), RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 0, 255),
        RGB(255, 0, 255), RGB(192, 0, 128), RGB(192, 128, 64),  RGB(255, 128, 0),   RGB(128, 192, 128),
        RGB(0, 128, 255), RGB(128, 64, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 0, 0),
        RGB(255, 255, 0),
    };
    const std::vector<Primitive> lines = CopyLines();
    ASSERT_EQ(lines.size(), 32u);
    for (size_t i = 0; i < 16; ++i) {
        const int g = all[i];
        for (size_t k = 0; k < 2; ++k) {
            const Primitive& l = lines[2 * i + k];
            EXPECT_EQ(l.colour, expected[i]) << "mark " << i;
            EXPECT_EQ(l.penWidth, 1) << "mark " << i;
        }
        // The vertical line through the group's origin.
        EXPECT_EQ(lines[2 * i].points[0].x, 210 + g) << "mark " << i;
        EXPECT_EQ(lines[2 * i].points[0].y, 148 - kHairHalf) << "mark " << i;
    }
    // The marks of step 6 stay until the next repaint: the right button
    // does not take them off.
    surface.Clear();
    RightClick(10, 10);
    EXPECT_TRUE(CopyLines().empty());
}

TEST_F(CoordGroupTest, CrossHairsAndMarksTurnWithTheirGroup) {
    Group(1).angle = 30 * kDegree;
    Start();
    Placing({1});
    const std::vector<Primitive> marks = CopyLines();
    ASSERT_EQ(marks.size(), 2u);
    Move(300, 100);
    ASSERT_EQ(CCoordGroupCommand::CrossHairCount(), 2);
    // Window y runs downwards: a turn by -30 degrees there shows the lines
    // turned 30 degrees counter-clockwise.
    const LINE vertical = CCoordGroupCommand::CrossHair(0);
    EXPECT_NEAR(vertical.x1, 300 - kHairHalf * 0.5, 1e-6);
    EXPECT_NEAR(vertical.y1, 100 - kHairHalf * std::cos(30 * kDegree), 1e-6);
    const LINE horizontal = CCoordGroupCommand::CrossHair(1);
    EXPECT_NEAR(horizontal.x2, 300 + kHairHalf * std::cos(30 * kDegree), 1e-6);
    EXPECT_NEAR(horizontal.y2, 100 - kHairHalf * 0.5, 1e-6);
    // The mark at the origin (window 210, 148.5) turns the same way.
    const POINT top = marks[0].points[0];
    EXPECT_EQ(top.x, std::lround(210 - kHairHalf * 0.5));
    EXPECT_EQ(top.y, std::lround(148 - kHairHalf * std::cos(30 * kDegree)));
}

TEST_F(CoordGroupTest, CoincidentCrossHairsAreDrawnOnce) {
    struct Case {
        const char* name;
        double angle1, angle2;
        int hairs;
    } cases[] = {
        {"the same angle", 0, 0, 2},
        {"a quarter turn apart", 0, 90 * kDegree, 2},
        {"half a turn apart", 10 * kDegree, 190 * kDegree, 2},
        {"apart", 0, 30 * kDegree, 4},
    };
    for (const Case& c : cases) {
        Group(1).angle = c.angle1;
        Group(3).angle = c.angle2;
        Start();
        Placing({1, 3});
        surface.Clear();
        Move(200, 150);
        EXPECT_EQ(CCoordGroupCommand::CrossHairCount(), c.hairs) << c.name;
        // Each distinct line is on the screen: none took another away.
        int long_lines = 0;
        for (const auto& l : XorLines()) {
            if (std::hypot(l[1].x - l[0].x, l[1].y - l[0].y) > kHairHalf) ++long_lines;
        }
        EXPECT_EQ(long_lines, c.hairs) << c.name;
        module.release();
    }
}

// ---------------------------------------------------------------- origins on the screen

TEST_F(CoordGroupTest, TheFivePaperPositionsLieWhereTheirGroupsDrawThem) {
    // Paper 420 x 297 in a 420 x 297 window at rate 1, then at paper rate 2
    // with the view scrolled.
    struct Case {
        const char* name;
        double ox, oy;   // paper millimetres from the centre
        double rate;     // paper rate of group 0
        double move_x, move_y;
        double wx, wy;   // window point
    } cases[] = {
        // The window's half height is taken whole: 148.
        {"top left", -210, 148.5, 1, 0, 0, 0, -0.5},
        {"top right", 210, 148.5, 1, 0, 0, 420, -0.5},
        {"centre", 0, 0, 1, 0, 0, 210, 148},
        {"bottom left", -210, -148.5, 1, 0, 0, 0, 296.5},
        {"bottom right", 210, -148.5, 1, 0, 0, 420, 296.5},
        {"centre at rate 2, scrolled", 0, 0, 2, 30, -20, 180, 168},
        {"top left at rate 2, scrolled", -210, 148.5, 2, 30, -20, -240, -129},
    };
    for (const Case& c : cases) {
        for (int g = 0; g < 4; ++g) CZemInfo::xRate[g] = CZemInfo::yRate[g] = c.rate;
        CZemInfo::Move = MV_DSP{c.move_x, c.move_y};
        const DPT w = CCoordGroupCommand::OriginToWindow(c.ox, c.oy);
        EXPECT_NEAR(w.x, c.wx, 1e-9) << c.name;
        EXPECT_NEAR(w.y, c.wy, 1e-9) << c.name;
        const DPT back = CCoordGroupCommand::WindowToOrigin(w);
        EXPECT_NEAR(back.x, c.ox, 1e-9) << c.name;
        EXPECT_NEAR(back.y, c.oy, 1e-9) << c.name;
        // A group placed there draws its base point (0, 0) at that window
        // point, but for the half pixel of the whole half height.
        Group(1).origin_x = c.ox;
        Group(1).origin_y = c.oy;
        const DPT drawn = Win(1, 0, 0);
        EXPECT_NEAR(drawn.x, w.x, 1e-9) << c.name;
        EXPECT_NEAR(drawn.y, w.y + 0.5, 1e-9) << c.name;
    }
    CZemInfo::Move = MV_DSP{0, 0};
}

TEST_F(CoordGroupTest, PreviewDrawsTheListedGroupsAtTheCursor) {
    PutLine(1, 0, 0, 40, 0);   // group 1: from its origin to the right
    PutLine(0, -100, -100, -90, -100);  // another group's line, not drawn
    Group(1).origin_x = 50;
    Start();
    Placing({1});
    EXPECT_EQ(CZemInfo::f_dsp.repainted, 1);
    EXPECT_EQ(Guide(), "マウスカーソルを任意の位置まで移動し左クリックで位置決めして下さい、右ボタンで終了します。");
    Move(300, 100);
    auto lines = XorLines();
    ASSERT_EQ(lines.size(), 3u);
    DPT preview = CCoordGroupCommand::PreviewOrigin();
    EXPECT_TRUE(HasLine(lines, At(1, preview, 0, 0), At(1, preview, 40, 0)));
    EXPECT_TRUE(HasLine(lines, POINT{300, 100 - kHairHalf}, POINT{300, 100 + kHairHalf}));
    EXPECT_TRUE(HasLine(lines, POINT{300 - kHairHalf, 100}, POINT{300 + kHairHalf, 100}));
    EXPECT_EQ(Ox(1), 50) << "the table keeps the origin while previewing";
    EXPECT_NEAR(CCoordGroupCommand::PreviewOrigin().x, 90, 1e-9);
    EXPECT_NEAR(CCoordGroupCommand::PreviewOrigin().y, 48, 1e-9);
    // The router delivers a move twice: the same picture stays.
    Move(300, 100);
    EXPECT_TRUE(SameLines(XorLines(), lines));
    Move(250, 200);
    lines = XorLines();
    ASSERT_EQ(lines.size(), 3u);
    preview = CCoordGroupCommand::PreviewOrigin();
    EXPECT_TRUE(HasLine(lines, At(1, preview, 0, 0), At(1, preview, 40, 0)));
    EXPECT_TRUE(HasLine(lines, POINT{250, 200 - kHairHalf}, POINT{250, 200 + kHairHalf}));
    EXPECT_TRUE(CNavigate::buf_navi.found == 0);
}

TEST_F(CoordGroupTest, PreviewAndOriginsUseThePaperRateOfGroupZero) {
    PutLine(1, 0, 0, 10, 0);
    CZemInfo::xRate[1] = CZemInfo::yRate[1] = 3;  // group 1 drawn three times larger
    Start();
    Placing({1});
    Move(310, 148);
    // The origin is taken at group 0's paper rate of 1: 100 mm right of the
    // centre; group 1 then draws its 10 mm at its own rate from there.
    EXPECT_NEAR(CCoordGroupCommand::PreviewOrigin().x, 100, 1e-9);
    const DPT start = Win(1, 0, 0);
    Click(310, 148);
    EXPECT_NEAR(Ox(1), 100, 1e-9);
    const DPT after = Win(1, 0, 0);
    EXPECT_NEAR(after.x - start.x, 300, 1e-9);
}

// ---------------------------------------------------------------- the click

TEST_F(CoordGroupTest, AClickFixesTheOriginsAndRepaintsOnce) {
    PutLine(1, 0, 0, 40, 0);
    PutLine(3, 0, 0, 0, 40);
    Start();
    Placing({1, 3});
    Move(300, 100);
    surface.Clear();
    Click(300, 100);
    EXPECT_NEAR(Ox(1), 90, 1e-9);
    EXPECT_NEAR(Oy(1), 48, 1e-9);
    EXPECT_NEAR(Ox(3), 90, 1e-9);
    EXPECT_NEAR(Oy(3), 48, 1e-9);
    EXPECT_EQ(Ox(0), 0);
    EXPECT_EQ(CCoordGroupCommand::Step(), CCoordGroupCommand::kIdle);
    EXPECT_EQ(+CWorkList::data.mode, 309);
    EXPECT_TRUE(shown_.empty()) << "the dialog stays hidden";
    EXPECT_EQ(opened_, 1);
    EXPECT_EQ(CCoordGroupCommand::CrossHairCount(), 0);
    EXPECT_TRUE(XorOnScreen().empty());
    int fills = 0;
    for (const Primitive& p : surface.Log()) fills += p.kind == Kind::FillRect ? 1 : 0;
    EXPECT_EQ(fills, 1);
    // The repaint shows the groups where they were put.
    const DPT origin{Group(1).origin_x, Group(1).origin_y};
    const POINT a = At(1, origin, 0, 0), b = At(1, origin, 40, 0);
    bool moved = false;
    for (const Primitive& p : surface.Log()) {
        moved = moved || (p.kind == Kind::Polyline && p.rop2 != R2_NOT && HasLine({p.points}, a, b));
    }
    EXPECT_TRUE(moved);
    // A second delivery of the click finds step 1 and does nothing.
    surface.Clear();
    Click(300, 100);
    EXPECT_TRUE(surface.Log().empty());
    EXPECT_EQ(Guide(), "");
}

TEST_F(CoordGroupTest, AClickSnapsToAFigureElseToAnotherGroupsOrigin) {
    // Group 1's origin at (-110, 48.5) shows at window (100, 99.5); group
    // 2's, hidden, at (-107, 48.5) at (103, 99.5); groups 0 and 3 at the
    // centre (210, 148). A line of group 0 ends at window (212, 148.5).
    PutLine(0, 2, 0, 50, 0);
    pick.GetDataFromList();
    struct Case {
        const char* name;
        bool end_switch;  // the end point snap on
        POINT click;
        double ox, oy;    // the new origin of group 3, paper mm
    } cases[] = {
        {"nothing near: the cursor itself", false, {150, 200}, -60, -52},
        {"near group 1's origin alone: exactly there", false, {96, 99}, -110, 48.5},
        {"near two origins: the first in group order", false, {104, 97}, -110, 48.5},
        {"out of group 1's reach: group 2's", false, {107, 100}, -107, 48.5},
        {"a line end snaps before an origin", true, {211, 148}, 2, -0.5},
        {"without the switch the origin under it", false, {211, 148}, 0, 0},
    };
    for (const Case& c : cases) {
        Group(1).origin_x = -110;
        Group(1).origin_y = 48.5;
        Group(2).origin_x = -107;
        Group(2).origin_y = 48.5;
        Group(3).origin_x = Group(3).origin_y = 0;
        CZemInfo::b_snap = B_SNAP{};
        CZemInfo::b_snap.end = c.end_switch ? 1 : 0;
        Start();
        Placing({3});
        Move(c.click.x, c.click.y);
        Click(c.click.x, c.click.y);
        EXPECT_NEAR(Ox(3), c.ox, 1e-9) << c.name;
        EXPECT_NEAR(Oy(3), c.oy, 1e-9) << c.name;
        EXPECT_EQ(CZemInfo::b_snap.end, c.end_switch ? 1 : 0) << c.name;
        module.release();
    }
}

// ---------------------------------------------------------------- the snap switches

TEST_F(CoordGroupTest, SnapSwitchesAreOffInStepOneAndBackAfterEveryEvent) {
    PutLine(0, -10, 0, 10, 0);  // ends at window (200, 148.5) and (220, 148.5)
    pick.GetDataFromList();
    const B_SNAP all{1, 1, 1, 1, 1};
    struct Case {
        const char* name;
        int step;
        bool navigated;  // the guide finds the line's end under the cursor
    } cases[] = {
        {"step 1: no snap kinds while the event runs", 1, false},
        {"step 6: the switches stay on", 6, true},
    };
    for (const Case& c : cases) {
        Start();
        if (c.step == 6) Axes({1});
        CZemInfo::b_snap = all;
        CNavigate::buf_navi = MSG_NAVI{};
        Move(220, 148);
        EXPECT_EQ(CNavigate::buf_navi.found == 1, c.navigated) << c.name;
        EXPECT_EQ(std::memcmp(&CZemInfo::b_snap, &all, sizeof all), 0) << c.name;
        Click(220, 148);
        EXPECT_EQ(std::memcmp(&CZemInfo::b_snap, &all, sizeof all), 0) << c.name;
        RightClick(220, 148);
        EXPECT_EQ(std::memcmp(&CZemInfo::b_snap, &all, sizeof all), 0) << c.name;
    }
    // Placing keeps the user's switches for the click's snap.
    const B_SNAP ends_only{0, 0, 0, 1, 0};
    CZemInfo::b_snap = ends_only;
    Start();
    Placing({1});
    Move(221, 150);
    Click(221, 150);
    EXPECT_NEAR(Ox(1), 10, 1e-9);
    EXPECT_EQ(std::memcmp(&CZemInfo::b_snap, &ends_only, sizeof ends_only), 0);
    EXPECT_EQ(module.on_mouse(514, 0, 1, 1), 0) << "other messages are not the command's";
}

// ---------------------------------------------------------------- ends and repaints

TEST_F(CoordGroupTest, EveryEndTakesThePreviewOffTheScreen) {
    struct Case {
        const char* name;
        int how;  // 0 Esc, 1 right button, 2 the dialog's cancel request
    } cases[] = {{"Esc", 0}, {"right button", 1}, {"cancel request", 2}};
    PutLine(1, 0, 0, 40, 0);
    for (const Case& c : cases) {
        surface.Clear();
        Start();
        Placing({1, 2});
        Move(300, 100);
        Move(310, 120);
        ASSERT_EQ(XorOnScreen().size(), 3u) << c.name << ": the line and the two hairs both groups share";
        const size_t before = surface.Log().size();
        shown_.clear();
        if (c.how == 0) module.release();
        if (c.how == 1) RightClick(310, 120);
        if (c.how == 2) Apply(CCoordGroupCommand::kCancelRequest);
        EXPECT_TRUE(XorOnScreen().empty()) << c.name;
        EXPECT_EQ(+CWorkList::data.mode, 0) << c.name;
        EXPECT_EQ(CCoordGroupCommand::Listed().count, 0) << c.name;
        EXPECT_EQ(CCoordGroupCommand::Step(), CCoordGroupCommand::kIdle) << c.name;
        ASSERT_FALSE(shown_.empty()) << c.name;
        EXPECT_EQ(shown_.back(), 0) << c.name;
        // The two axis marks went in the background colour.
        int background = 0;
        for (size_t i = before; i < surface.Log().size(); ++i) {
            const Primitive& p = surface.Log()[i];
            background += p.kind == Kind::Polyline && p.rop2 != R2_NOT && p.colour == CDraw::BkColor ? 1 : 0;
        }
        EXPECT_EQ(background, 4) << c.name;
    }
}

TEST_F(CoordGroupTest, AfterARepaintThePreviewIsDrawnWithoutErasing) {
    PutLine(1, 0, 0, 40, 0);
    Start();
    Placing({1});
    Move(300, 100);
    // The window painted anew: the drawing, then the command's marks.
    CDrawData().DspRedraw();
    surface.Clear();
    {
        CClientDC dc(kWindow);
        ASSERT_EQ(module.redraw(&dc), 1);
    }
    int marks = 0;
    for (const Primitive& p : CopyLines()) marks += p.colour == RGB(255, 0, 0) ? 1 : 0;
    EXPECT_EQ(marks, 2);
    Move(250, 200);
    const auto lines = XorLines();
    ASSERT_EQ(lines.size(), 3u);
    const DPT preview = CCoordGroupCommand::PreviewOrigin();
    EXPECT_TRUE(HasLine(lines, At(1, preview, 0, 0), At(1, preview, 40, 0)));
    // Esc after the repaint and one move leaves nothing inverted.
    module.release();
    EXPECT_TRUE(XorOnScreen().empty());
}

TEST_F(CoordGroupTest, EscLeavesNothingInvertedOnTheScreen) {
    PutLine(1, 0, 0, 40, 0);
    Start();
    Placing({1});
    Move(300, 100);
    Move(320, 110);
    module.release();
    EXPECT_TRUE(XorOnScreen().empty());
    // Released: the next moves draw nothing.
    surface.Clear();
    Move(330, 120);
    EXPECT_TRUE(XorLines().empty());
}

TEST_F(CoordGroupTest, TheRightButtonEndsTheCommandFromEveryStep) {
    for (int step : {1, 3, 6}) {
        Start();
        if (step == 3) Placing({1});
        if (step == 6) Axes({1});
        ASSERT_EQ(CCoordGroupCommand::Step(), step);
        shown_.clear();
        RightClick(5, 5);
        EXPECT_EQ(+CWorkList::data.mode, 0) << step;
        EXPECT_EQ(CCoordGroupCommand::Listed().count, 0) << step;
        ASSERT_EQ(shown_.size(), 1u) << step;
        EXPECT_EQ(shown_[0], 0) << step;
        // A second delivery repeats the cancel, which then finds step 1.
        RightClick(5, 5);
        EXPECT_EQ(CCoordGroupCommand::Step(), CCoordGroupCommand::kIdle) << step;
    }
}

TEST_F(CoordGroupTest, AnEmptyListPreviewsNothingAndTheClickOnlyRepaints) {
    PutLine(1, 0, 0, 40, 0);
    Start();
    Placing({});
    Move(300, 100);
    EXPECT_TRUE(XorOnScreen().empty());
    surface.Clear();
    Click(300, 100);
    EXPECT_EQ(Ox(1), 0);
    int fills = 0;
    for (const Primitive& p : surface.Log()) fills += p.kind == Kind::FillRect ? 1 : 0;
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(CCoordGroupCommand::Step(), CCoordGroupCommand::kIdle);
}

TEST_F(CoordGroupTest, ListedGroupsTheTableNoLongerHoldsAreLeftAlone) {
    PutLine(1, 0, 0, 40, 0);
    Group(3).origin_x = 7;
    Start();
    Placing({1, 3});
    CZemInfo::_tbl->head.groups = 2;  // another drawing, of two groups, became live
    Move(300, 100);
    EXPECT_EQ(CCoordGroupCommand::CrossHairCount(), 2);
    Click(300, 100);
    CZemInfo::_tbl->head.groups = 4;
    EXPECT_NEAR(Ox(1), 90, 1e-9);
    EXPECT_EQ(Ox(3), 7);
}

TEST_F(CoordGroupTest, TheGuideIsGivenOnlyWhilePlacing) {
    Start();
    EXPECT_EQ(Guide(), "");
    Axes({1});
    EXPECT_EQ(Guide(), "");
    Placing({1});
    EXPECT_FALSE(Guide().empty());
    module.release();
    EXPECT_EQ(Guide(), "");
}

}  // namespace
