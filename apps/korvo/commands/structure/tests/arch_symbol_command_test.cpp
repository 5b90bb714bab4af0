// The architectural symbol module driven through its binding as the
// routers drive it, on the recording surface: its ids, dialogs and guides,
// the marks of 639 lined up on openings and fittings, the six symbols of
// 641-646 with their fits and direction step, the deletes by click and by
// window, the undo steps, the right button, menu 107 and cancels that
// leave nothing of a preview on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "structure/arch_symbol_command.h"
#include "structure/tests/structure_fixture.h"

namespace {

constexpr HWND kWindow = 0x5c91;
constexpr double kPi = 3.14159265358979323846;
constexpr double kEps = 1e-6;

// Only the end points are set; every other field stays zero from the value initialisation.
LINE Seg(DPT a, DPT b) {
    LINE l{};
    l.x1 = a.x, l.y1 = a.y, l.x2 = b.x, l.y2 = b.y;
    return l;
}

// A straight wall of `kind` from s to e, `thickness` wide: line 0 of each
// side the face to the left of s -> e.
int MakeWall(const char* kind, DPT s, DPT e, double thickness) {
    const double a = std::atan2(e.y - s.y, e.x - s.x);
    const DPT n{-std::sin(a), std::cos(a)};
    B_WALL param{};
    std::snprintf(param.kind, sizeof param.kind, "%s", kind);
    param.start = s;
    param.end = e;
    param.thickness = thickness;
    FRAME1 frame{};
    const double h = thickness / 2;
    for (int side = 0; side < 2; ++side) {
        const DPT sa{s.x + n.x * h, s.y + n.y * h}, ea{e.x + n.x * h, e.y + n.y * h};
        const DPT sb{s.x - n.x * h, s.y - n.y * h}, eb{e.x - n.x * h, e.y - n.y * h};
        frame.sides[side].lines[0] = Seg(sa, ea);
        frame.sides[side].lines[1] = Seg(sb, eb);
        frame.sides[side].lines[2] = Seg(sa, sb);
        frame.sides[side].lines[3] = Seg(ea, eb);
    }
    return CWallList().MakeWall(&param, &frame);
}

// A square pillar of `material` centred on c, `size` wide.
int MakePillar(const char* material, DPT c, double size) {
    B_PILLAR param{};
    std::snprintf(param.material, sizeof param.material, "%s", material);
    param.position = c;
    param.size_x = param.size_y = size;
    const double h = size / 2;
    const DPT p[4] = {{c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}};
    LINE lines[8] = {};
    // Edges 0-3 are stored again as 4-7, and the modulo closes the last edge back on corner 0. A
    // size of 40 about (100, 100) gives corners at 80 and 120.
    for (int k = 0; k < 4; ++k) lines[k] = lines[k + 4] = Seg(p[k], p[(k + 1) % 4]);
    return CPillarList().MakePillar(&param, lines);
}

// A fitting whose outline spans x0..x1 and y0..y1.
int MakeFitting(double x0, double y0, double x1, double y1) {
    B_ARCOBJ param{};
    param.corners[0] = DPT{x0, y0};
    param.corners[1] = DPT{x1, y0};
    param.corners[2] = DPT{x1, y1};
    param.corners[3] = DPT{x0, y1};
    LINE l = Seg(param.corners[0], param.corners[1]);
    return CArcObjList().MakeArcObject(&param, 1, &l, 0, nullptr);
}

// An opening whose straight frame spans x0..x1 between y0 and y1.
int MakeOpening(double x0, double y0, double x1, double y1) {
    B_OPEN param{};
    param.width = x1 - x0;
    FRAME1 frame{};
    for (auto& side : frame.sides) {
        side.lines[0] = Seg({x0, y1}, {x1, y1});
        side.lines[1] = Seg({x0, y0}, {x1, y0});
        side.lines[2] = Seg({x0, y1}, {x0, y0});
        side.lines[3] = Seg({x1, y1}, {x1, y0});
    }
    return COpenwallList().MakeOpenwall(&param, &frame);
}

// Runs the command on the recording surface and notes what it asks of its dialogs: `opened` holds
// the ids passed to open_dialog, `shown` pairs of dialog number and mode, 1 to show and 0 to hide.
// The tests read these lists instead of real dialogs.
class ArchSymbolTest : public StructureSurfaceTest<CArchSymbolCommand> {
protected:
    ArchSymbolTest() : StructureSurfaceTest(kWindow, "/home/user/symbols.zem") {}

    void SetUp() override {
        StructureSurfaceTest::SetUp();
        // Drops whatever hooks an earlier test set. The two set below capture this fixture and
        // must not outlive it, so TearDown resets again once the base has finished.
        ResetArchSymbolHooks();
        ArchSymbolCommandHooks& hooks = ArchSymbolHooks();
        hooks.open_dialog = [this](int id) { opened.push_back(id); };
        hooks.show_dialog = [this](int dialog, int mode) { shown.push_back({dialog, mode}); };
    }
    void TearDown() override {
        StructureSurfaceTest::TearDown();
        ResetArchSymbolHooks();
    }

    // Hides the base's Start and empties both lists after it, so a test sees the dialog requests
    // made since the start, not those of the start itself.
    void Start(int id) {
        StructureSurfaceTest::Start(id);
        opened.clear();
        shown.clear();
    }

    // Dialog 328's decide: the record and the font name behind it.
    void DecideMark(int kind, const char* t1, const char* t2, const char* t3, double radius, double angle,
                    const char* font = "") {
        // The payload is the raw record with a 256-byte font field right behind it, sent whole
        // however short the name is. The angle goes in degrees, the radius in sizes[0].
        uint8_t payload[sizeof(B_SIGN) + 256] = {};
        B_SIGN r{};
        r.type = kind;
        std::snprintf(r.texts[0], sizeof r.texts[0], "%s", t1);
        std::snprintf(r.texts[1], sizeof r.texts[1], "%s", t2);
        std::snprintf(r.texts[2], sizeof r.texts[2], "%s", t3);
        r.angle = angle;
        r.sizes[0] = radius;
        std::memcpy(payload, &r, sizeof r);
        std::snprintf(reinterpret_cast<char*>(payload + sizeof r), 256, "%s", font);
        // The 1 says that the code was taken, not the values: a radius that is not finite gives 1
        // too. A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_EQ(SendRecord(CArchSymbolCommand::kMarks, 902, payload, sizeof payload), 1);
    }
    // Dialog 244's decide under `id`.
    void DecideSizes(int id, double a, double b = 5, double c = 10, double d = 5) {
        const double sizes[4] = {a, b, c, d};
        ASSERT_EQ(SendRecord(id, 902, sizes, sizeof sizes), 1);
    }

    static SIGN Sign(int i) { return CSignList::data[i]; }
    static int Undo() { return CUndoStack().Undo(); }

    std::vector<int> opened;
    std::vector<std::pair<int, int>> shown;
};

void ExpectPoint(double x, double y, double ex, double ey, const char* what) {
    EXPECT_NEAR(x, ex, kEps) << what;
    EXPECT_NEAR(y, ey, kEps) << what;
}

// ---- Ids, dialogs and guides ----

TEST_F(ArchSymbolTest, StartTakesItsEightIdsAndOpensTheirDialogs) {
    // 638 and 647 lie just outside the range and must be refused with 0. 640 is taken without a
    // dialog, as the delete has no parameters; the symbols from 641 up share dialog 244.
    struct Case {
        int id;
        int started;
        std::vector<int> opened;
        std::vector<std::pair<int, int>> shown;
    } cases[] = {
        {638, 0, {}, {}},
        {639, 1, {639}, {{328, 1}}},
        {640, 1, {}, {}},
        {641, 1, {641}, {{244, 1}}},
        {644, 1, {644}, {{244, 1}}},
        {646, 1, {646}, {{244, 1}}},
        {647, 0, {}, {}},
    };
    for (const Case& c : cases) {
        opened.clear();
        shown.clear();
        EXPECT_EQ(module.start(c.id), c.started) << c.id;
        EXPECT_EQ(opened, c.opened) << c.id;
        EXPECT_EQ(shown, c.shown) << c.id;
        if (c.started == 1) {
            // The unary plus reads the field as a value: EXPECT_EQ takes its arguments by
            // reference and so binds to a temporary, not to the field inside the record.
            EXPECT_EQ(+CWorkList::data.mode, c.id);
        }
    }
}

TEST_F(ArchSymbolTest, GuideFollowsTheStep) {
    Start(640);
    EXPECT_EQ(Guide(), "削除する建具記号を選択してください。");
    Start(646);
    EXPECT_EQ(Guide(), "パラメータを入力して「決定」ボタンを押してください。");
    DecideSizes(646, 10);
    EXPECT_EQ(Guide(), "マウスを移動して左ボタンで位置決めを行ってください。");
}

TEST_F(ArchSymbolTest, ClickBeforeTheDecideBeepsAndAsksAgain) {
    Start(641);
    ClickAt(0, 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{244, 1}}));
    EXPECT_EQ(CSignList::No, 0);
}

TEST_F(ArchSymbolTest, UnknownCodesAreNotTakenAndTheCancelCodeEndsTheCommand) {
    Start(639);
    // 0 means the code was not taken, and the command runs on; 323 is taken, ends the command and
    // leaves the mode at 0.
    EXPECT_EQ(SendRecord(639, 904), 0);
    EXPECT_EQ(SendRecord(639, 323), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

// ---- Fitting and opening marks ----

TEST_F(ArchSymbolTest, FittingMarkIsStoredWhereTheClickIsAndEachClickAddsACopy) {
    Start(639);
    DecideMark(0, "SD", "1", "", 5, 0);
    MoveTo(50, 40);
    ASSERT_FALSE(surface.XorLeft().empty());
    ClickAt(50, 40);
    // W turns a drawing point into the window point a mouse message carries. The mark is still
    // being placed after the first click, so a second one on the same spot stores another mark.
    Click(W(50, 40).x, W(50, 40).y);
    ASSERT_EQ(CSignList::No, 2);
    for (int i = 0; i < 2; ++i) {
        const SIGN s = Sign(i);
        EXPECT_EQ(+s.param.type, 0);
        ASSERT_EQ(+s.counts.line_count, 1);
        ASSERT_EQ(+s.counts.circle_count, 1);
        ASSERT_EQ(+s.counts.text_count, 2);
        ExpectPoint(s.circles[0].x, s.circles[0].y, 50, 40, "centre");
        EXPECT_NEAR(s.circles[0].radius, 5, kEps);
        ExpectPoint(s.lines[0].x1, s.lines[0].y1, 45, 40, "diameter");
        EXPECT_STREQ(s.texts[0].text, "SD");
        EXPECT_STREQ(s.texts[1].text, "1");
        // The square inscribed in a circle of radius 5 has a half side of 5 / √2 = √12.5 = 3.536;
        // less a tenth that is 3.182, which puts the first text's corner c1 at (46.818, 43.182).
        const double corner = 0.9 * std::sqrt(12.5);  // q less a tenth of q
        ExpectPoint(s.texts[0].c1.x, s.texts[0].c1.y, 50 - corner, 40 + corner, "box");
    }
    // The two copies are the same figures under their own ids.
    const double x0 = Sign(0).lines[0].x1, x1 = Sign(1).lines[0].x1;
    const double y0 = Sign(0).texts[0].c3.y, y1 = Sign(1).texts[0].c3.y;
    EXPECT_EQ(x0, x1);
    EXPECT_EQ(y0, y1);
    // Nothing of the drag is left once committed.
    EXPECT_TRUE(surface.XorLeft().empty());
    // One undo step per click.
    EXPECT_EQ(Undo(), 1);
    EXPECT_EQ(CSignList::No, 1);
    EXPECT_EQ(Undo(), 1);
    EXPECT_EQ(CSignList::No, 0);
}

TEST_F(ArchSymbolTest, OpeningMarkCarriesThreeTextsAndTheAngleInRadians) {
    Start(639);
    // Kind 1 has two lines and three texts where kind 0 has one and two. The 90 is in degrees, and
    // the angles of both the record and its text come back as π/2.
    DecideMark(1, "AW", "12", "3", 6, 90);
    MoveTo(0, 0);
    ClickAt(0, 0);
    ASSERT_EQ(CSignList::No, 1);
    const SIGN s = Sign(0);
    EXPECT_EQ(+s.param.type, 1);
    EXPECT_EQ(+s.counts.line_count, 2);
    EXPECT_EQ(+s.counts.text_count, 3);
    EXPECT_NEAR(s.param.angle, kPi / 2, 1e-12);
    EXPECT_NEAR(s.texts[0].angle, kPi / 2, 1e-12);
    // Turned by 90°: the chords run upright.
    EXPECT_NEAR(s.lines[0].x1, s.lines[0].x2, kEps);
    EXPECT_STREQ(s.texts[2].text, "3");
}

TEST_F(ArchSymbolTest, StoredTextsAreCutToNineteenBytesOnAWholeCharacter) {
    // A kana takes two bytes. The 23 Latin letters are cut to 19; one letter and nine kana make
    // exactly 19; two letters and nine kana make 20, and as byte 19 would be half a kana, 18 are
    // kept.
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVW", "ABCDEFGHIJKLMNOPQRS"},
        {"Aあいうえおかきくけ", "Aあいうえおかきくけ"},  // 19 bytes: kept whole
        {"AAあいうえおかきくけ", "AAあいうえおかきく"},  // the 10th character would be cut in two
    };
    for (const Case& c : cases) {
        CSignList().FreeMemory();
        Start(639);
        DecideMark(0, c.typed, "1", "", 5, 0);
        MoveTo(0, 0);
        ClickAt(0, 0);
        ASSERT_EQ(CSignList::No, 1);
        EXPECT_STREQ(Sign(0).texts[0].text, c.stored) << c.typed;
    }
}

TEST_F(ArchSymbolTest, TextsCarryTheModulePensLayer) {
    CPenSpec::hfig.layer = 1;
    Start(639);
    DecideMark(0, "SD", "1", "", 5, 0);
    MoveTo(0, 0);
    ClickAt(0, 0);
    ASSERT_EQ(CSignList::No, 1);
    const SIGN s = Sign(0);
    EXPECT_EQ(+s.lines[0].header.layer, 1);
    EXPECT_EQ(+s.texts[0].header.layer, 1);
    EXPECT_EQ(+s.texts[1].header.layer, 1);
}

TEST_F(ArchSymbolTest, MarkLinesUpOnTheCrossAxisOfAFittingAndAnOpeningWins) {
    // The fittings' axes lie at x = 50 and x = 250, the opening's at x = 220. A cursor whose x
    // falls in a span is moved to that axis while its y is kept: (30, 45) gives (50, 45).
    ASSERT_EQ(MakeFitting(0, 0, 100, 20), 1);
    ASSERT_EQ(MakeFitting(200, 0, 300, 20), 1);
    ASSERT_EQ(MakeOpening(200, 0, 240, 20), 1);
    struct Case {
        DPT cursor, centre;
    } cases[] = {
        {{30, 45}, {50, 45}},     // beside the fitting: on its axis
        {{80, -30}, {50, -30}},   // the other side
        {{210, 50}, {220, 50}},   // over both: the opening's axis
        {{260, 50}, {250, 50}},   // beyond the opening, still over the fitting
        {{150, 50}, {150, 50}},   // beside neither: free
    };
    Start(639);
    DecideMark(0, "SD", "1", "", 5, 0);
    for (const Case& c : cases) {
        CSignList().FreeMemory();
        MoveTo(c.cursor.x, c.cursor.y);
        Click(W(c.cursor.x, c.cursor.y).x, W(c.cursor.x, c.cursor.y).y);
        ASSERT_EQ(CSignList::No, 1);
        ExpectPoint(Sign(0).circles[0].x, Sign(0).circles[0].y, c.centre.x, c.centre.y, "centre");
    }
}

TEST_F(ArchSymbolTest, AnOpeningWithAnArcFrameIsPassedOver) {
    ASSERT_EQ(MakeOpening(0, 0, 100, 20), 1);
    // Its frame read as arcs: the faces are not the straight lines the
    // line-up takes.
    COpenwallList::data[0].circle_count = 2;
    Start(639);
    DecideMark(0, "SD", "1", "", 5, 0);
    ClickAt(30, 45);
    ASSERT_EQ(CSignList::No, 1);
    // With straight faces the mark would have moved to the axis at x = 50; here the cursor's x =
    // 30 stands.
    ExpectPoint(Sign(0).circles[0].x, Sign(0).circles[0].y, 30, 45, "at the cursor");
}

TEST_F(ArchSymbolTest, RightButtonWhilePlacingCancelsAndLeavesTheScreenAsBefore) {
    Start(639);
    DecideMark(0, "SD", "1", "", 5, 0);
    MoveTo(0, 0);
    MoveTo(30, 10);
    ASSERT_FALSE(surface.XorLeft().empty());
    shown.clear();
    RightClickAt(30, 10);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(CSignList::No, 0);
    EXPECT_EQ(Guide(), "パラメータを入力して「決定」ボタンを押してください。");
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{328, 0}, {244, 0}}));
    EXPECT_EQ(Undo(), 0);
}

// ---- The other symbols ----

TEST_F(ArchSymbolTest, ThroughPillarRingIsCentredOnAWoodenPillarOnly) {
    // Each pillar reaches 20 to either side of its centre. (110, 100) lies in the wooden one and
    // moves to (100, 100); (310, 100) lies in the SRC one and stays, because the material decides,
    // not the position alone.
    ASSERT_EQ(MakePillar("木造構造材", {100, 100}, 40), 1);
    ASSERT_EQ(MakePillar("SRC", {300, 100}, 40), 1);
    struct Case {
        DPT cursor, centre;
    } cases[] = {{{110, 100}, {100, 100}}, {{310, 100}, {310, 100}}, {{500, 0}, {500, 0}}};
    Start(641);
    DecideSizes(641, 12);
    for (const Case& c : cases) {
        CSignList().FreeMemory();
        ClickAt(c.cursor.x, c.cursor.y);
        ASSERT_EQ(CSignList::No, 1);
        const SIGN s = Sign(0);
        EXPECT_EQ(+s.param.type, 641);
        EXPECT_EQ(+s.counts.line_count, 0);
        ASSERT_EQ(+s.counts.circle_count, 1);
        ExpectPoint(s.circles[0].x, s.circles[0].y, c.centre.x, c.centre.y, "centre");
        EXPECT_NEAR(s.circles[0].radius, 12, kEps);
    }
    EXPECT_TRUE(surface.XorLeft().empty());
}

TEST_F(ArchSymbolTest, BraceOverAWoodenWallIsSetAgainstItsNearerFaceAtOnce) {
    // Faces at y = 6 (the first) and y = -6.
    ASSERT_EQ(MakeWall("木造大壁", {0, 0}, {200, 0}, 12), 1);
    Start(642);
    DecideSizes(642, 10);
    // (100, 3) is 3 from the face at y = 6 and 9 from the one at y = -6, so the first face is
    // taken. One click is enough, since the wooden wall gives the direction.
    ClickAt(100, 3);
    ASSERT_EQ(CSignList::No, 1);
    const SIGN s = Sign(0);
    ASSERT_EQ(+s.counts.line_count, 3);
    // Outside the first face, the apex on it pushed out by the 1 mm gap.
    ExpectPoint(s.lines[0].x1, s.lines[0].y1, 100, 7, "apex");
    // An equilateral triangle in a circle of radius 10 is 15 high, so its base lies at 7 + 15 =
    // 22, away from the wall.
    EXPECT_NEAR(s.lines[1].y1, 22, kEps);
    EXPECT_NEAR(s.lines[1].y2, 22, kEps);
    EXPECT_EQ(Guide(), "マウスを移動して左ボタンで位置決めを行ってください。");
    EXPECT_TRUE(surface.XorLeft().empty());
}

// Unturned, the apex stands 10 above the first point, at (100, 13); turned by π/2 about (100, 3)
// it lands on (90, 3). Only the stored type tells the two commands' results apart.
TEST_F(ArchSymbolTest, BraceAndCrossBraceElsewhereTakeADirectionAndGiveTheSameFigures) {
    ASSERT_EQ(MakeWall("RC壁", {0, 0}, {200, 0}, 12), 1);
    std::vector<SIGN> made;
    for (int id : {642, 643}) {
        CSignList().FreeMemory();
        Start(id);
        DecideSizes(id, 10);
        ClickAt(100, 3);  // a wall of another kind: the first point
        EXPECT_EQ(CSignList::No, 0);
        MoveTo(110, 140);  // within 20 of the vertical: straight up
        ClickAt(110, 140);
        ASSERT_EQ(CSignList::No, 1);
        made.push_back(Sign(0));
        EXPECT_TRUE(surface.XorLeft().empty());
    }
    EXPECT_EQ(+made[0].param.type, 642);
    EXPECT_EQ(+made[1].param.type, 643);
    EXPECT_NEAR(made[0].param.angle, kPi / 2, 1e-12);
    for (int k = 0; k < 3; ++k) {
        const double a = made[0].lines[k].x1, b = made[1].lines[k].x1;
        const double c = made[0].lines[k].y2, d = made[1].lines[k].y2;
        EXPECT_EQ(a, b);
        EXPECT_EQ(c, d);
    }
    // Apex up at the first point, turned by π/2 about it.
    ExpectPoint(made[0].lines[0].x1, made[0].lines[0].y1, 90, 3, "apex turned");
}

TEST_F(ArchSymbolTest, BraceOverACurvedWoodenWallIsTakenAtOnceButNotFitted) {
    // A quarter ring between radii 100 and 112 about the origin.
    B_WALL param{};
    std::snprintf(param.kind, sizeof param.kind, "%s", "木造真壁");
    param.thickness = 12;
    // The arc frame keeps its faces as circles: face 0 outside at 112, face 1 inside at 100, both
    // from angle 0 to π/2 about the origin, with straight caps at the two ends.
    FRAME2 frame{};
    for (auto& side : frame.sides) {
        side.faces[0].radius = 112;
        side.faces[1].radius = 100;
        for (CIRL& face : side.faces) face.end = kPi / 2;
        side.caps[0] = Seg({112, 0}, {100, 0});
        side.caps[1] = Seg({0, 112}, {0, 100});
    }
    ASSERT_EQ(CWallList().MakeWall(&param, &frame), 1);
    Start(642);
    DecideSizes(642, 10);
    const double c = 106 * std::cos(kPi / 4);
    MoveTo(c, c);
    // 0 is the index of the first wall, so the wall is recognised; what is left out is setting the
    // brace against a face.
    EXPECT_EQ(CArchSymbolCommand::WoodenWallAt(DPT{c, c}), 0);
    ClickAt(c, c);
    ASSERT_EQ(CSignList::No, 1) << "a wooden wall: no direction step";
    const SIGN s = Sign(0);
    // Apex up at the cursor's pixel, as outside any wall.
    EXPECT_NEAR(s.lines[0].x1, s.lines[1].x2 + 10 * std::sin(kPi / 3), 1.0);
    // The click travels as a whole pixel while c is a fraction, about 74.95, so the position is
    // checked to 1 unit. The height of 15 does not depend on it and keeps kEps.
    EXPECT_NEAR(s.lines[0].y1 - s.lines[1].y1, 15, kEps);
    EXPECT_NEAR(s.lines[0].y1, c + 10, 1.0);
}

TEST_F(ArchSymbolTest, PenHookChangesOnlyThePickedAttribute) {
    H_FIG bar{};
    bar.group = 0;
    bar.layer = 1;
    bar.colour = 0x00FF00;
    bar.line_kind = 2;
    bar.line_width = 3;
    CPenSpec::hfig = bar;
    Start(646);
    const H_FIG before = CArchSymbolCommand::sym_pen;
    // Colour and layer both change, but 6 names the colour only: the layer of the module's own pen
    // must stay as it was after Start.
    CPenSpec::hfig.colour = 0x0000FF;
    CPenSpec::hfig.layer = 0;
    EXPECT_EQ(module.sync_pen(6), 1);  // the colour alone
    const H_FIG after = CArchSymbolCommand::sym_pen;
    EXPECT_EQ(+after.colour, 0x0000FF);
    EXPECT_EQ(+after.layer, +before.layer);
    EXPECT_EQ(+after.line_width, +before.line_width);
    // The symbols drawn next carry it.
    DecideSizes(646, 10);
    ClickAt(0, 0);
    ASSERT_EQ(CSignList::No, 1);
    EXPECT_EQ(+Sign(0).circles[0].header.colour, 0x0000FF);
}

TEST_F(ArchSymbolTest, BreakLineTakesTwoClicksAndTurnsTowardsTheSecond) {
    Start(644);
    DecideSizes(644, 60, 12, 8);
    ClickAt(0, 0);
    EXPECT_EQ(CSignList::No, 0);
    MoveTo(-150, 15);  // near the horizontal, to the left: π
    ClickAt(-150, 15);
    ASSERT_EQ(CSignList::No, 1);
    const SIGN s = Sign(0);
    ASSERT_EQ(+s.counts.line_count, 5);
    EXPECT_NEAR(s.param.angle, kPi, 1e-12);
    ExpectPoint(s.lines[0].x1, s.lines[0].y1, 30, 0, "left straight turned");
    ExpectPoint(s.lines[3].x1, s.lines[3].y1, 2, -4, "zigzag turned");
    EXPECT_TRUE(surface.XorLeft().empty());
}

TEST_F(ArchSymbolTest, ArrowStoresItsSevenLinesWithTheirFields) {
    Start(645);
    // With 8, 20, 10 and 4 the tip lies 8 left of the click at 42; the shaft ends 20 right of it
    // at 70 and half of 4 above it at 52. A head line spans 8 by 10 / 2 and is about 9.43 long.
    // The second click, 200 across and 10 up, counts as angle 0, so nothing is turned.
    DecideSizes(645, 8, 20, 10, 4);
    ClickAt(50, 50);
    ClickAt(250, 60);
    ASSERT_EQ(CSignList::No, 1);
    const SIGN s = Sign(0);
    ASSERT_EQ(+s.counts.line_count, 7);
    ExpectPoint(s.lines[0].x1, s.lines[0].y1, 42, 50, "tip");
    ExpectPoint(s.lines[3].x1, s.lines[3].y1, 70, 52, "shaft end");
    EXPECT_NEAR(s.lines[0].length, std::hypot(8, 5), kEps);
}

TEST_F(ArchSymbolTest, RightButtonInTheDirectionStepCancelsBothImages) {
    Start(645);
    DecideSizes(645, 8, 20, 10, 4);
    ClickAt(50, 50);
    MoveTo(80, 120);
    ASSERT_FALSE(surface.XorLeft().empty());
    RightClickAt(80, 120);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(CSignList::No, 0);
    EXPECT_EQ(Guide(), "パラメータを入力して「決定」ボタンを押してください。");
}

TEST_F(ArchSymbolTest, CompassOfSizeTenAtTheClick) {
    Start(646);
    DecideSizes(646, 10);
    MoveTo(20, 30);
    ClickAt(20, 30);
    ASSERT_EQ(CSignList::No, 1);
    const SIGN s = Sign(0);
    ASSERT_EQ(+s.counts.line_count, 3);
    ASSERT_EQ(+s.counts.circle_count, 1);
    // Size 10 is the diameter. The apex sits on top of the circle at 30 + 5, and the triangle's
    // third line is a chord 7/8 of the radius below the centre: 4.375 down and about 4.84 long.
    EXPECT_NEAR(s.circles[0].radius, 5, kEps);
    ExpectPoint(s.lines[0].x1, s.lines[0].y1, 20, 35, "apex");
    EXPECT_NEAR(s.lines[2].y1, 30 - 4.375, kEps);
    EXPECT_NEAR(s.lines[2].x2 - s.lines[2].x1, 2 * 5 * std::sqrt(1 - 0.875 * 0.875), kEps);
    EXPECT_EQ(+s.param.angle, 0);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(Undo(), 1);
    EXPECT_EQ(CSignList::No, 0);
}

TEST_F(ArchSymbolTest, ChoosingAnotherKindInTheDialogSwitchesTheCommandNotTheMode) {
    Start(641);
    // The record arrives under 644 while the running command is 641. The kind drawn follows the
    // record and the mode stays, so code that needs the kind in use cannot take it from the mode.
    DecideSizes(644, 60, 12, 8);
    EXPECT_EQ(+CWorkList::data.mode, 641);
    ClickAt(0, 0);
    ClickAt(100, 0);
    ASSERT_EQ(CSignList::No, 1);
    EXPECT_EQ(+Sign(0).param.type, 644);
    EXPECT_EQ(+Sign(0).counts.line_count, 5);
    RightClickAt(0, 0);  // cancels the placing
    RightClickAt(0, 0);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].checked_position, 3);
}

TEST_F(ArchSymbolTest, SizesAreTakenInTheGroupsScale) {
    // Sizes are divided by the group's scale: 3 / 0.01 = 300 in drawing units.
    CZemInfo::_tbl->group[0].scale_x = 0.01;  // 1:100
    Start(641);
    DecideSizes(641, 3);
    ClickAt(0, 0);
    // Put back before the ASSERT below, which on failure would otherwise leave the changed scale
    // behind.
    CZemInfo::_tbl->group[0].scale_x = 1;
    ASSERT_EQ(CSignList::No, 1);
    EXPECT_NEAR(Sign(0).circles[0].radius, 300, 1e-9);
}

TEST_F(ArchSymbolTest, ANumberThatIsNotFiniteIsRefused) {
    Start(646);
    // The record is taken but its value is not: one beep, and the guide still asks for the
    // parameters. A NaN let through would spread into the figures computed from it.
    DecideSizes(646, std::nan(""));
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Guide(), "パラメータを入力して「決定」ボタンを押してください。");
    Start(639);
    DecideMark(0, "SD", "1", "", INFINITY, 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Guide(), "パラメータを入力して「決定」ボタンを押してください。");
}

// ---- Deletion ----

class ArchSymbolDeleteTest : public ArchSymbolTest {
protected:
    // Two compasses of size 10 at (0, 0) and (100, 0).
    void SetUp() override {
        ArchSymbolTest::SetUp();
        Start(646);
        DecideSizes(646, 10);
        ClickAt(0, 0);
        ClickAt(100, 0);
        ASSERT_EQ(CSignList::No, 2);
        module.release();
        Start(640);
    }
};

TEST_F(ArchSymbolDeleteTest, ClickOnASymbolDeletesItAsOneUndoStep) {
    ClickAt(100, 5);  // the apex
    ASSERT_EQ(CSignList::No, 1);
    EXPECT_NEAR(Sign(0).circles[0].x, 0, kEps);
    EXPECT_EQ(Undo(), 1);
    EXPECT_EQ(CSignList::No, 2);
}

TEST_F(ArchSymbolDeleteTest, ClickOnNothingOpensAWindowAndTheSecondClickDeletesWhatItTouches) {
    ClickAt(-20, 20);
    EXPECT_EQ(CSignList::No, 2);
    // The window spans -20..30 in x and -20..20 in y: the compass at 0 reaches from -5 to 5 and is
    // caught, the one at 100 begins at 95 and is not.
    MoveTo(30, -20);
    EXPECT_FALSE(surface.XorLeft().empty());
    ClickAt(30, -20);
    EXPECT_EQ(CSignList::No, 1);
    EXPECT_NEAR(Sign(0).circles[0].x, 100, kEps);
    EXPECT_EQ(Undo(), 1);
    EXPECT_EQ(CSignList::No, 2);
}

TEST_F(ArchSymbolDeleteTest, AWindowThatTakesEverythingAndOneThatTakesNothing) {
    ClickAt(-20, 20);
    ClickAt(130, -20);
    EXPECT_EQ(CSignList::No, 0);
    EXPECT_EQ(Undo(), 1);
    ASSERT_EQ(CSignList::No, 2);
    // Nothing removed, no step recorded: the next undo takes back the
    // second compass's placing.
    ClickAt(300, -100);
    ClickAt(320, -120);
    EXPECT_EQ(CSignList::No, 2);
    EXPECT_EQ(Undo(), 1);
    EXPECT_EQ(CSignList::No, 1);
}

TEST_F(ArchSymbolDeleteTest, HoverMarksTheSymbolUnderTheCursorAndMovesTheMarks) {
    MoveTo(0, 5);
    EXPECT_EQ(+CWorkList::data.pos.count[kSingleCircles], 1);
    EXPECT_NEAR(CWorkList::data.cirl[0].x, 0, kEps);
    MoveTo(100, 5);
    EXPECT_EQ(+CWorkList::data.pos.count[kSingleCircles], 1);
    EXPECT_NEAR(CWorkList::data.cirl[0].x, 100, kEps);
    MoveTo(50, 50);
    EXPECT_EQ(+CWorkList::data.pos.count[kSingleCircles], 0);
    EXPECT_EQ(+CWorkList::data.pos.count[kSingleLines], 0);
}

TEST_F(ArchSymbolDeleteTest, RightButtonClosesAnOpenWindowWithoutAMenu) {
    ClickAt(-20, 20);
    MoveTo(30, -20);
    RightClickAt(30, -20);
    EXPECT_TRUE(popups.empty());
    // Had the window stayed open, this click would have been taken as its second corner.
    ClickAt(100, 5);  // a plain delete again
    EXPECT_EQ(CSignList::No, 1);
}

// ---- Menu 107 ----

TEST_F(ArchSymbolTest, MenuMarksTheRunningCommandAndGreysTheParameterItem) {
    // -1 means that no item is marked, since the program's popup hook sets a check only from
    // position 0 up. The compass and the delete grey 561, the parameter item; the other commands
    // listed leave it enabled.
    struct Case {
        int id;
        int checked;
        std::vector<unsigned> greyed;
    } cases[] = {
        {639, 3, {}}, {641, 3, {}}, {645, 3, {}}, {646, -1, {561}}, {640, 4, {561}},
    };
    for (const Case& c : cases) {
        Start(c.id);
        RightClickAt(0, 0);
        ASSERT_EQ(popups.size(), 1u) << c.id;
        EXPECT_EQ(popups[0].menu, 107u);
        EXPECT_EQ(popups[0].checked_position, c.checked) << c.id;
        EXPECT_EQ(popups[0].greyed, c.greyed) << c.id;
    }
}

TEST_F(ArchSymbolTest, MenuItems) {
    Start(640);
    // 1 says that the item belongs to this module, even when it only beeps; 564 and 599 below give
    // 0. The beep count runs on from one item to the next.
    EXPECT_EQ(module.on_popup(561), 1);  // the delete has no parameters
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(module.on_popup(563), 1);  // already running
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(module.on_popup(562), 1);
    EXPECT_EQ(Guide(), "パラメータを入力して「決定」ボタンを押してください。");
    EXPECT_EQ(opened, std::vector<int>{639});
    // The item hides both dialogs before it shows the one that goes with the running command, here
    // 328 for the marks.
    shown.clear();
    EXPECT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{328, 0}, {244, 0}, {328, 1}}));
    EXPECT_EQ(module.on_popup(565), 1);
    EXPECT_EQ(started, std::vector<int>{310});
    EXPECT_EQ(module.on_popup(566), 1);
    EXPECT_EQ(started, (std::vector<int>{310, 307}));
    EXPECT_EQ(module.on_popup(564), 0);
    EXPECT_EQ(module.on_popup(599), 0);
}

TEST_F(ArchSymbolTest, ReleaseGivesThePenBack) {
    H_FIG user{};
    user.colour = 0x123456;
    user.layer = 1;
    // Set before Start, so it is the pen in use when the command begins; after 323 the same colour
    // and layer must be current again.
    CPenSpec::hfig = user;
    Start(646);
    EXPECT_EQ(SendRecord(646, 323), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x123456);
    EXPECT_EQ(+CPenSpec::hfig.layer, 1);
}

}  // namespace
