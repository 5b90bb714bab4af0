// The earth and stone marks: the pattern names and kinds, the preview of a
// part drawing fitted into its cell, the module through its binding on the
// recording surface (the pattern block it hands to the fill, its steps and
// guide, the boundary picked and dropped, the pen given back), and dialog
// 451's cells, pages and refusals.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <string>
#include <vector>

#include "listcommon/test_drawing.h"
#include "civil/earth_pattern_command.h"
#include "civil/earth_pattern_dlg.h"
#include "civil/earth_pattern_preview.h"
#include "civil/tests/civil_dialog_fixture.h"
#include "framelines/framelines.h"
#include "PenSpec/PenSpec.h"
#include "platform/dialog.h"
#include "platform/raster_surface.h"
#include "shared/library_preview.h"
#include "shared/pattern_fill.h"
#include "shared/tests/command_surface_fixture.h"
#include "shared/tests/part_drawing_fixture.h"

namespace earth_pattern_test {

using C = CSoilPatternCommand;
using D = CSoilPatternDlg;
namespace pd = part_drawing_test;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Numbers 1 to 18 map to 271 plus the number, so cvl_mark_9 gives 280. Anything else gives 0, and
// a leading zero is not accepted: cvl_mark_01 is no other spelling of cvl_mark_1.
TEST(EarthPattern, EachNameHasItsHatchingKind) {
    const struct {
        const char* name;
        int kind;
    } cases[] = {{"cvl_mark_1", 272}, {"cvl_mark_9", 280}, {"cvl_mark_10", 281}, {"cvl_mark_18", 289},
                 {"cvl_mark_0", 0},   {"cvl_mark_19", 0},  {"cvl_mark_01", 0},  {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(earth_pattern::KindOf(c.name), c.kind) << c.name;
    EXPECT_EQ(earth_pattern::Name(18), "cvl_mark_18");
}

// Equal start and end angles stand for a full circle. Angles turn with y up while the box has y
// down, so the quarter of radius 10 ends at (0, -10) and its top is -10. The half needs a sample
// between its ends: both lie at x = 0, and only the one at 180 degrees gives left = -10.
TEST(EarthPattern, TheExtentTakesFiveSamplesOfEveryCircle) {
    const double pi = std::acos(-1.0);
    const struct {
        const char* name;
        CIRL circle;
        double left, top, right, bottom;
    } cases[] = {
        {"a full circle: its four axis points", pd::Circle(10, 10, 5, 1.0, 1.0), 5, 5, 15, 15},
        {"a quarter from 0 to 90 degrees, y up", pd::Circle(0, 0, 10, 0, pi / 2), 0, -10, 10, 0},
        {"a half from 90 to 270 degrees", pd::Circle(0, 0, 10, pi / 2, 3 * pi / 2), -10, -10, 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        part_drawing::Figures f;
        f.circles = {c.circle};
        const part_drawing::Box b = earth_pattern::Extent(f);
        ASSERT_FALSE(b.empty);
        EXPECT_NEAR(b.left, c.left, 1e-9);
        EXPECT_NEAR(b.top, c.top, 1e-9);
        EXPECT_NEAR(b.right, c.right, 1e-9);
        EXPECT_NEAR(b.bottom, c.bottom, 1e-9);
    }
    // Without figures the box is marked empty, and its four sides should not be read.
    EXPECT_TRUE(earth_pattern::Extent(part_drawing::Figures{}).empty);
}

// The sides start beyond any pixel, so the first inked pixel sets all four. Pixel columns start at
// 0, so a right side still at -1 means that nothing was found.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool none() const { return right < 0; }
};
// Every pixel that is not pure white counts as ink, with alpha ignored, so the raster has to start
// white. The colour given back is that of the last inked pixel in row order, and it is left
// untouched when there is none.
Ink InkOf(const CRasterSurface& raster, QRgb* colour = nullptr) {
    Ink ink;
    const QImage& image = raster.Image();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if ((p & 0xFFFFFF) == 0xFFFFFF) continue;
            if (colour != nullptr) *colour = p & 0xFFFFFF;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

// The smaller of the two fitting scales wins. The first case could grow by 1.35 in height (0.9 x
// 60 / 40) but only by 0.45 in width, so 0.45 is used. The square grows by 5.4 to 54 pixels about
// (50, 30), hence 23 to 77 and 3 to 57. The circle is 80 wide and grows by 1.125 to 90.
TEST(EarthPatternPreview, APictureFillsNinetyPercentOfTheCellCentred) {
    const std::string path = listcommon::testing::TestFolder("earth_pattern") + "/part.zem";
    const struct {
        const char* name;
        pd::PartDrawing drawing;
        RECT cell;
        double left, top, right, bottom;
    } cases[] = {
        // 0.9 x 100 / 200: a 90 x 18 box about (50, 40).
        {"wider than the cell: 90 % of its width, centred in height",
         pd::Of({}, {pd::Line(0, 0, 200, 0), pd::Line(200, 0, 200, 40), pd::Line(200, 40, 0, 40), pd::Line(0, 40, 0, 0)}),
         {0, 10, 100, 70}, 5, 31, 95, 49},
        // Small pictures are enlarged: 0.9 x 60 / 10 on a 10 x 10 square.
        {"smaller than the cell: enlarged to 90 % of its height",
         pd::Of({}, {pd::Line(0, 0, 10, 0), pd::Line(10, 0, 10, 10), pd::Line(10, 10, 0, 10), pd::Line(0, 10, 0, 0)}),
         {0, 0, 100, 60}, 23, 3, 77, 57},
        {"a full circle by its four axis points", pd::Of({}, {}, {pd::Circle(7, 7, 40, 1.0, 1.0)}), {0, 0, 100, 100}, 5, 5,
         95, 95},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, so DrawPicture has to read it again every time and
        // cannot keep the previous picture.
        pd::Write(path, c.drawing);
        CRasterSurface raster(120, 120);
        CDC dc(&raster);
        ASSERT_EQ(earth_pattern::DrawPicture(&dc, path, c.cell, kWhite, kBlack), 1);
        const Ink ink = InkOf(raster);
        ASSERT_FALSE(ink.none());
        // The slack of 1.5 pixels allows for rounding to whole pixels and for the width of the
        // line.
        EXPECT_NEAR(ink.left, c.left, 1.5);
        EXPECT_NEAR(ink.top, c.top, 1.5);
        EXPECT_NEAR(ink.right, c.right, 1.5);
        EXPECT_NEAR(ink.bottom, c.bottom, 1.5);
    }
}

TEST(EarthPatternPreview, WhiteFiguresAreDrawnBlackAndUnplaceablePicturesNotAtAll) {
    const std::string folder = listcommon::testing::TestFolder("earth_pattern");
    const std::string path = folder + "/part.zem";
    // White lines on the white raster would leave no ink at all, so finding ink already shows that
    // the colour was replaced.
    pd::Write(path, pd::Of({}, {pd::Line(0, 0, 30, 0, 0xFFFFFF), pd::Line(0, 0, 0, 20, 0xFFFFFF)}));
    {
        CRasterSurface raster(120, 120);
        CDC dc(&raster);
        ASSERT_EQ(earth_pattern::DrawPicture(&dc, path, {0, 0, 100, 100}, kWhite, kBlack), 1);
        // Starts at 1 so that the 0 expected below can only come from a pixel that was read.
        QRgb colour = 1;
        ASSERT_FALSE(InkOf(raster, &colour).none());
        EXPECT_EQ(colour, 0u) << "drawn in the replacement colour";
    }
    const struct {
        const char* name;
        std::string path;
    } blank[] = {
        {"a missing file", folder + "/missing.zem"},
        {"a single horizontal line: no height to fit by", folder + "/flat.zem"},
        {"no figure at all", folder + "/empty.zem"},
    };
    // The line runs along y = 5, so the extent is 40 wide and 0 high, and a scale by height would
    // divide by zero. The first path in the table is deliberately never written.
    pd::Write(folder + "/flat.zem", pd::Of({}, {pd::Line(0, 5, 40, 5)}));
    pd::Write(folder + "/empty.zem", pd::PartDrawing{});
    for (const auto& c : blank) {
        SCOPED_TRACE(c.name);
        CRasterSurface raster(120, 120);
        CDC dc(&raster);
        // A refusal has two signs: the result is 0, and the raster stays as it was.
        EXPECT_EQ(earth_pattern::DrawPicture(&dc, c.path, {0, 0, 100, 100}, kWhite, kBlack), 0);
        EXPECT_TRUE(InkOf(raster).none());
    }
}

// The module over a rectangle of four lines: window (100, 100) to
// (300, 250), group 0 at 1:1; the fill recorded instead of run.
class SoilPatternCommandTest : public CommandSurfaceTest {
protected:
    // The window is a parameter so that the dialog fixture built on this one can pass its own.
    explicit SoilPatternCommandTest(HWND window = 0x5e63) : CommandSurfaceTest(window, "/home/user/earth.zem") {}
    void SetUp() override {
        CommandSurfaceTest::SetUp();
        module = BindModule<C>();
        // The drawing table is static and some tests change the group's scales, so the whole
        // record is kept here and put back in TearDown.
        saved_group_ = CZemInfo::_tbl->group[0];
        const DPT a = B(100, 100), b = B(300, 100), c = B(300, 250), d = B(100, 250);
        pick.Store(std::vector<LINE>{Ln(0, a.x, a.y, b.x, b.y), Ln(0, b.x, b.y, c.x, c.y), Ln(0, c.x, c.y, d.x, d.y),
                                     Ln(0, d.x, d.y, a.x, a.y)});
        pick.GetDataFromList();
        SoilPatternDialogHooks().show = [this](int mode) { shown.push_back(mode); };
        SoilPatternDialogHooks().notice = [this](const char* text, int ms) {
            notices.push_back(text);
            notice_ms = ms;
        };
        // Takes the place of the real fill: it keeps a copy of the block and answers 1, so the
        // command goes on as after a fill that worked.
        command_shared::PatternFill() = [this](const HATCH_HEAD& block) {
            blocks.push_back(block);
            return 1;
        };
    }
    void TearDown() override {
        CommandSurfaceTest::TearDown();
        // The fill binding and the dialog hooks hold a pointer to this fixture and are dropped
        // before it is destroyed. The base teardown runs first, with both still bound.
        command_shared::PatternFill() = nullptr;
        ResetSoilPatternHooks();
        CFrameLine().Clear();
        CZemInfo::_tbl->group[0] = saved_group_;
    }
    // Dialog 451's OK: the size, then the pattern's name in 120 bytes.
    int Decide(double size, const char* name) {
        // Eight bytes of double, then the name. The array starts zeroed and at most 119 characters
        // are copied, so the name always ends in a zero byte.
        uint8_t payload[8 + 120] = {};
        std::memcpy(payload, &size, 8);
        std::strncpy(reinterpret_cast<char*>(payload + 8), name, 119);
        return SendRecord(C::kCommand, C::kApply, payload, sizeof payload);
    }
    // Each point is the middle of a side, well away from the corners, where two sides meet and the
    // pick could take either. The right side runs from y = 100 to 250, hence (300, 175).
    void PickRectangle() {
        // The four sides, then the first again, which closes the loop.
        for (const POINT p : {POINT{200, 100}, POINT{300, 175}, POINT{200, 250}, POINT{100, 175}, POINT{200, 100}}) {
            MoveClick(p.x, p.y);
        }
    }

    std::vector<int> shown;
    std::vector<std::string> notices;
    int notice_ms = 0;
    std::vector<HATCH_HEAD> blocks;

private:
    GROUP_REC saved_group_{};
};

// The size carried is size / (scale_x + scale_y) / 2: 5 / (1 + 1) / 2 = 1.25, and 8 / (1 + 3) / 2
// = 1.0. A name without a kind still makes a block, with pattern 0 and its text and size filled
// in.
TEST_F(SoilPatternCommandTest, TheBlockCarriesTheKindAndTheSizeOverTheSumOfTheScalesHalved) {
    const struct {
        double scale_x, scale_y, size;
        const char* name;
        int kind;
        double carried;
    } cases[] = {
        {1, 1, 5, "cvl_mark_1", 272, 1.25},
        {100, 100, 5, "cvl_mark_18", 289, 0.0125},
        {1, 3, 8, "cvl_mark_7", 278, 1.0},
        {1, 1, 5, "cvl_mark_99", 0, 1.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZemInfo::_tbl->group[0].scale_x = c.scale_x;
        CZemInfo::_tbl->group[0].scale_y = c.scale_y;
        ASSERT_EQ(module.start(C::kCommand), 1);
        ASSERT_EQ(Decide(c.size, c.name), 1);
        const HATCH_HEAD block = C::PatternBlock();
        // Unary plus hands the macro a value; EXPECT_EQ takes its arguments by reference and would
        // otherwise bind to the field itself.
        EXPECT_EQ(+block.pattern, c.kind);
        EXPECT_STREQ(block.text, c.name);
        EXPECT_DOUBLE_EQ(+block.parameters[0], c.carried);
        EXPECT_EQ(+block.option, 0);
        // Released in each round, so the next case starts the command anew under its own scales.
        module.release();
    }
}

// Follows one full round: the dialog is shown, its OK moves to the boundary step, the fifth pick
// closes the loop, and the right button hands over one block and returns to the first step.
TEST_F(SoilPatternCommandTest, AClosedBoundaryIsFilledAtTheRightButton) {
    ASSERT_EQ(module.start(C::kCommand), 1);
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_EQ(Guide(), "パターンを選択し、「ＯＫ」ボタンを押して下さい。");
    Click(200, 100);
    EXPECT_EQ(shown, (std::vector<int>{1, 1})) << "step 1: a click brings the dialog back";
    // The click in the first step must not be taken as a boundary pick as well.
    EXPECT_EQ(CFrameLine::No.lines + CFrameLine::Pt.lines, 0);

    ASSERT_EQ(Decide(5, "cvl_mark_4"), 1);
    EXPECT_EQ(C::Step(), C::kStepFrame);
    EXPECT_EQ(Guide(), "枠を選択してください。");
    PickRectangle();
    ASSERT_EQ(CFrameLine::f_closed, 1);
    // One notice for five picks: it comes when the loop closes, not with each side.
    EXPECT_EQ(notices, std::vector<std::string>{"閉ループが選択されました。"});
    EXPECT_EQ(notice_ms, 100);
    EXPECT_EQ(Guide(), "枠を選択してください。  枠の選択が終了したら右ボタンで作図されます。");

    RightClick(200, 175);
    ASSERT_EQ(blocks.size(), 1u);
    // 271 + 4, the kind of cvl_mark_4.
    EXPECT_EQ(+blocks[0].pattern, 275);
    EXPECT_EQ(C::Step(), C::kStepChoose);
    EXPECT_EQ(CFrameLine::Pt.lines, 0) << "the boundary emptied";
    EXPECT_EQ(shown.back(), 0) << "the dialog stays hidden until the next click";
    Click(10, 10);
    EXPECT_EQ(shown.back(), 1);
}

// Two sides are not a loop, so the right button drops them and goes back to choosing, with no
// block made and no XOR drawing left on the surface.
TEST_F(SoilPatternCommandTest, ARightClickBeforeTheLoopClosesDropsTheBoundary) {
    ASSERT_EQ(module.start(C::kCommand), 1);
    ASSERT_EQ(Decide(5, "cvl_mark_4"), 1);
    MoveClick(200, 100);
    MoveClick(300, 175);
    RightClick(200, 175);
    EXPECT_TRUE(blocks.empty());
    EXPECT_EQ(C::Step(), C::kStepChoose);
    EXPECT_EQ(CFrameLine::No.lines + CFrameLine::Pt.lines, 0);
    EXPECT_TRUE(surface.XorLeft().empty());
}

TEST_F(SoilPatternCommandTest, AGroupOfScaleZeroOrNoFillBindingMakesNothing) {
    ASSERT_EQ(module.start(C::kCommand), 1);
    ASSERT_EQ(Decide(5, "cvl_mark_4"), 1);
    PickRectangle();
    ASSERT_EQ(CFrameLine::f_closed, 1);
    // The pen's group set to scale 0 once the loop is closed.
    CZemInfo::_tbl->group[0].scale_x = 0;
    CZemInfo::_tbl->group[0].scale_y = 0;
    RightClick(200, 175);
    // The size is divided by the sum of the scales, which is now 0, so no block can be made; the
    // command beeps instead. The scales were still good when the OK was sent, so they are read
    // again at the right button.
    EXPECT_TRUE(blocks.empty());
    EXPECT_EQ(Beeps(), 1);

    // The scales are put back first, so the second refusal can only come from the unbound fill.
    CZemInfo::_tbl->group[0].scale_x = CZemInfo::_tbl->group[0].scale_y = 1;
    command_shared::PatternFill() = nullptr;
    // The OK is accepted without a new start: the first refusal returned to the choosing step and
    // did not end the command.
    ASSERT_EQ(Decide(5, "cvl_mark_4"), 1);
    PickRectangle();
    RightClick(200, 175);
    int boxes = 0;
    for (const UiRecordEntry& e : UiRecord()) boxes += e.kind == UiRecordEntry::Kind::kMessageBox ? 1 : 0;
    // The whole record is counted, so this also shows that the scale refusal beeped without a
    // message box.
    EXPECT_EQ(boxes, 1) << "told, not silent";
    EXPECT_EQ(C::Step(), C::kStepChoose);
}

// The start remembers the current pen, here 0x00FF00. Hiding the dialog restores it but does not
// forget it, so the release can restore it a second time after another change.
TEST_F(SoilPatternCommandTest, ThePenComesBackWhenTheCommandEndsOrItsDialogIsHidden) {
    CPenSpec::hfig.colour = 0x00FF00;
    ASSERT_EQ(module.start(C::kCommand), 1);
    CPenSpec::hfig.colour = 0x0000FF;  // as a pen the command made current
    ASSERT_EQ(module.hide_dialog(), 1);
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x00FF00);
    EXPECT_EQ(shown.back(), 0);
    CPenSpec::hfig.colour = 0x0000FF;
    ASSERT_EQ(SendRecord(C::kCommand, C::kRelease), 1);
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x00FF00);
    EXPECT_EQ(+CWorkList::data.mode, 0) << "the dialog's cancel ends the command";
}

class SoilPatternDlgTest : public CivilDialogTest<SoilPatternCommandTest> {
protected:
    SoilPatternDlgTest() : CivilDialogTest(0x5e64) {}
    void SetUp() override {
        CivilDialogTest::SetUp();
        // Drops the recording hooks set by the base SetUp, so that the real dialog can be bound.
        // This has to precede the start, which is what shows the dialog.
        ResetSoilPatternHooks();
        InstallSoilPatternDialog();
        // Set after the install, so that this silent notice is the one that stays bound.
        SoilPatternDialogHooks().notice = [](const char*, int) {};
        ASSERT_EQ(module.start(C::kCommand), 1);
        ASSERT_TRUE(Dlg().IsWindowVisible());
    }
    std::vector<CDialog*> Dialogs() const override { return {&Dlg()}; }
    static D& Dlg() { return D::Instance(); }
    static RECT Cell(int id) {
        RECT r{};
        EXPECT_TRUE(library_preview::CellRect(Dlg(), id, &r));
        return r;
    }
    // Aims at the middle of the cell. A double click is sent as its own message alone, without a
    // button press before it, so its handler has to choose the cell by itself.
    static void ClickCell(int id, bool twice = false) {
        const RECT r = Cell(id);
        Dlg().SendMessage(twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, 0,
                          MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
};

// Nine cells from id 956 serve both pages. On page 1 cell 957 is pattern 2; on page 2 the number
// is 10 more than the offset, so cell 964 is 10 + 8 = 18.
TEST_F(SoilPatternDlgTest, CellsChooseTheirPageSPatternAndOkSendsIt) {
    EXPECT_EQ(DialogItemText(Dlg(), D::kSize), "5");
    EXPECT_EQ(DialogItemText(Dlg(), D::kPageText), "1/2");
    // Ok without a pattern: told, nothing sent.
    ASSERT_TRUE(PressDialogButton(Dlg(), D::kSend));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(boxes, std::vector<std::string>{"パターンが選択されていません。"});
    EXPECT_EQ(C::Step(), C::kStepChoose);

    ClickCell(957);
    EXPECT_EQ(Dlg().Chosen(), "cvl_mark_2");
    // A click on a cell's edge counts; outside every cell nothing changes.
    const RECT first = Cell(956);
    // The right and bottom coordinates themselves still hit, unlike the usual RECT rule that
    // leaves them out; one pixel further right misses.
    EXPECT_TRUE(Dlg().SelectCellAt(first.right, first.bottom));
    EXPECT_EQ(Dlg().Chosen(), "cvl_mark_1");
    EXPECT_FALSE(Dlg().SelectCellAt(first.right + 1, first.top));
    EXPECT_EQ(Dlg().Chosen(), "cvl_mark_1");

    // Paging clears the choice.
    Dlg().ShowPage(2);
    EXPECT_EQ(DialogItemText(Dlg(), D::kPageText), "2/2");
    EXPECT_EQ(Dlg().Chosen(), "");
    ASSERT_TRUE(PressDialogButton(Dlg(), D::kSend));
    // The second beep shows that paging really cleared the choice: OK is refused again just as at
    // the start.
    EXPECT_EQ(beeps, 2);
    ClickCell(964);
    EXPECT_EQ(Dlg().Chosen(), "cvl_mark_18");
    SetDialogEditText(Dlg(), D::kSize, "7.5");
    ASSERT_TRUE(PressDialogButton(Dlg(), D::kSend));
    EXPECT_FALSE(Dlg().IsWindowVisible());
    EXPECT_EQ(C::Step(), C::kStepFrame);
    // 7.5 is exact in binary, so plain equality holds.
    EXPECT_EQ(C::Size(), 7.5);
    EXPECT_EQ(C::PatternName(), "cvl_mark_18");
}

TEST_F(SoilPatternDlgTest, ADoubleClickChoosesAndSendsAtOnce) {
    ClickCell(960, true);
    EXPECT_FALSE(Dlg().IsWindowVisible());
    EXPECT_EQ(C::PatternName(), "cvl_mark_5");
    // The size was not typed, so the dialog's initial 5 is what gets sent.
    EXPECT_EQ(C::Size(), 5.0);
    // The next left click in the drawing brings the dialog back with the
    // pattern still chosen.
    RightClick(10, 10);
    // The right click before it leaves the boundary step; only in the choosing step does a left
    // click show the dialog.
    Click(10, 10);
    EXPECT_TRUE(Dlg().IsWindowVisible());
    EXPECT_EQ(Dlg().Chosen(), "cvl_mark_5");
}

TEST_F(SoilPatternDlgTest, CancelEndsTheCommand) {
    ClickCell(958);
    ASSERT_TRUE(PressDialogButton(Dlg(), D::kQuit));
    EXPECT_FALSE(Dlg().IsWindowVisible());
    // Cancel also forgets the pattern, whereas after a send it stays chosen.
    EXPECT_EQ(Dlg().Chosen(), "");
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

}  // namespace earth_pattern_test
