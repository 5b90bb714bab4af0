// The stairs dialog 150 offscreen: the values of the first and of later
// stairs, the kind list and what it greys, the step counts as typed, the
// switches, the record the decide sends and the refused step counts, the
// cancel by button, key and close box, and its picture of the kind placed
// by points, lines and texts alone.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app_dialog_fixture.h"
#include "PeerLink/PeerLink.h"
#include "listcommon/test_drawing.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "platform/raster_surface.h"
#include "shared/tests/part_drawing_fixture.h"
#include "structure/stair_dlg.h"

namespace stair_dlg_test {

namespace {

using part_drawing_test::Circle;
using part_drawing_test::Ellipse;
using part_drawing_test::Line;
using part_drawing_test::PartDrawing;
using part_drawing_test::Text;
using part_drawing_test::Write;

// The record's fields, copied: DDE_BUF is packed.
struct Sent {
    // The length counts 16 bytes ahead of the payload, so a record that carries no stair has
    // length 16.
    int length, command, code, kind;
    STAIR_HEAD param;
};

// The dialog with its records kept instead of handed to the module.
class RecordingStairDlg : public CStairDlg {
public:
    // Records gather here in the order they are delivered. A test that loops over cases clears the
    // list first, or its count would include the earlier cases.
    std::vector<Sent> sent;

protected:
    // Copies the fields out by value, so a test can read them whatever becomes of the caller's
    // buffer, and answers 1 in place of the module.
    int Deliver(DDE_BUF* r) override {
        Sent s{r->length, r->command, r->code, r->kind, {}};
        // Only a record long enough to hold a whole STAIR_HEAD is read for one. For a shorter
        // record, such as a cancel, param stays zeroed.
        if (s.length >= 16 + static_cast<int>(sizeof(STAIR_HEAD))) std::memcpy(&s.param, r->payload, sizeof s.param);
        sent.push_back(s);
        return 1;
    }
};

// What the module hands over for a rectangle 3000 wide and 5000 deep.
STAIR_HEAD ModuleRecord(double width = 3000) {
    STAIR_HEAD p{};
    // This kind differs from the one the dialog starts with, so a test can tell whether the dialog
    // took it over.
    std::strcpy(p.kind, "直線");
    DPT corners[4] = {{0, 0}, {width, 0}, {width, 5000}, {0, 5000}};
    std::memcpy(p.corners, corners, sizeof corners);
    p.area = 1;
    p.arrow = 1;
    // Follows the rectangle as a module's value would: 0.45 x 3000 = 1350, and 900 for a rectangle
    // 2000 wide.
    p.width = 0.45 * width;
    p.landing = 500;
    p.distance1 = 50;
    p.distance2 = 50;
    p.steps1 = 10;
    p.steps2 = 10;
    p.tread = 250;
    return p;
}

// Gives each test a dialog already shown for the change command, with beeps counted. The
// process-wide settings it touches, the beep hook and the decimals, are put back afterwards.
class StairDlgTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        // The hook holds this fixture's address, so TearDown has to unhook it before the object
        // goes away.
        SetMessageBeepHook([this](UINT) { ++beeps; });
        // Saved ahead of the first assertion: TearDown runs even when SetUp fails and must have
        // the real value to restore.
        decimals_ = CPeerLink::prt_pos;
        ASSERT_EQ(dlg.ShowFor(CStairCommand::kChange), 1);
    }
    void TearDown() override {
        // The window may be missing here if SetUp stopped early, hence the question before
        // destroying it.
        if (dlg.Made()) dlg.DestroyWindow();
        CPeerLink::prt_pos = decimals_;
        SetMessageBeepHook(nullptr);
        AppDialogTest::TearDown();
    }
    bool Checked(int id) const { return dlg.IsDlgButtonChecked(id) == BST_CHECKED; }
    // Picks a list entry the way a user would, so the dialog's own handling of the change runs: 0
    // is the straight kind, 1 the turning back. A failed assertion leaves only this helper, not
    // the calling test.
    void ChooseKind(int index) {
        ControlInput pick;
        pick.kind = ControlInput::Kind::kSelect;
        pick.index = index;
        ASSERT_TRUE(ApplyControlInput(dlg.GetDlgItem(CStairDlg::kKindList)->GetSafeHwnd(), pick));
    }
    // Within the fixture's tests this name hides the drawing helper Text. The plain TEST cases
    // further down still get the helper.
    std::string Text(int id) const { return DialogItemText(dlg, id); }

    RecordingStairDlg dlg;
    // Beeps since the fixture was made or since a test last set this to 0.
    int beeps = 0;

private:
    int decimals_ = 0;
};

TEST_F(StairDlgTest, TheFirstStairBringsAllItsValuesLaterOnesOnlyTheirPointsAndWidth) {
    ASSERT_EQ(dlg.SetParameters(ModuleRecord()), 1);
    // The dialog's own kind stays; all else is the module's.
    EXPECT_EQ(dynamic_cast<CComboBox*>(dlg.GetDlgItem(CStairDlg::kKindList))->GetCurSel(), 1);
    EXPECT_EQ(std::string(dlg.Record().kind), "折り返し");
    // Comparing as numbers keeps these checks independent of how many decimals the edits show.
    EXPECT_EQ(std::stod(Text(CStairDlg::kWidth)), 1350);
    EXPECT_EQ(std::stod(Text(CStairDlg::kLanding)), 500);
    EXPECT_EQ(std::stod(Text(CStairDlg::kDistance1)), 50);
    EXPECT_EQ(std::stod(Text(CStairDlg::kDistance2)), 50);
    EXPECT_EQ(std::stod(Text(CStairDlg::kTread)), 250);
    EXPECT_EQ(Text(CStairDlg::kSteps1), "10");
    EXPECT_EQ(Text(CStairDlg::kSteps2), "10");
    EXPECT_TRUE(Checked(CStairDlg::kArea));
    EXPECT_TRUE(Checked(CStairDlg::kArrow));

    ASSERT_TRUE(SetDialogEditText(dlg, CStairDlg::kTread, "280"));
    ASSERT_TRUE(SetDialogEditText(dlg, CStairDlg::kSteps1, "12"));
    // Pressing toggles the box, which the first record had checked, so the arrow is now off.
    ASSERT_TRUE(PressDialogButton(dlg, CStairDlg::kArrow));
    // This record again brings tread 250, 10 steps and the arrow on. Had the dialog taken them,
    // the 280, 12 and 0 expected below would be lost.
    ASSERT_EQ(dlg.SetParameters(ModuleRecord(2000)), 1);
    const STAIR_HEAD r = dlg.Record();
    // The unary plus makes a temporary value, so the macro's reference binds to that and not to a
    // field inside the record.
    EXPECT_EQ(+r.width, 900) << "the width follows the new rectangle";
    const DPT c1 = r.corners[1];
    EXPECT_EQ(c1.x, 2000);
    EXPECT_EQ(+r.tread, 280) << "the typed values stay";
    EXPECT_EQ(+r.steps1, 12);
    EXPECT_EQ(+r.arrow, 0);
    EXPECT_FALSE(Checked(CStairDlg::kArrow)) << "the box stays unchecked";
    EXPECT_EQ(std::string(r.kind), "折り返し");
}

TEST_F(StairDlgTest, TheStraightKindGreysWhatItDoesNotUse) {
    dlg.SetParameters(ModuleRecord());
    const int greyed[] = {CStairDlg::kLanding, CStairDlg::kSteps2, CStairDlg::kWidth, CStairDlg::kDistance2};
    const int kept[] = {CStairDlg::kTread, CStairDlg::kDistance1, CStairDlg::kSteps1};
    // The turning-back kind is still chosen, so everything starts enabled. Without this check, a
    // control that had been grey all along would pass the next one.
    for (int id : greyed) EXPECT_TRUE(DialogItemEnabled(dlg, id)) << id;
    ChooseKind(0);
    EXPECT_EQ(std::string(dlg.Record().kind), "直線");
    for (int id : greyed) EXPECT_FALSE(DialogItemEnabled(dlg, id)) << id;
    for (int id : kept) EXPECT_TRUE(DialogItemEnabled(dlg, id)) << id;
    // "DATA/stair1.zem" is 15 characters long, so only the path's end is compared and the folder
    // before it may vary. A path shorter than that would make substr throw.
    EXPECT_EQ(CStairDlg::PreviewPath("直線").substr(CStairDlg::PreviewPath("直線").size() - 15), "DATA/stair1.zem");
    // Going back shows that the greying is undone and not merely applied once.
    ChooseKind(1);
    EXPECT_EQ(std::string(dlg.Record().kind), "折り返し");
    for (int id : greyed) EXPECT_TRUE(DialogItemEnabled(dlg, id)) << id;
    EXPECT_EQ(CStairDlg::PreviewPath("折り返し").substr(CStairDlg::PreviewPath("折り返し").size() - 15),
              "DATA/stair2.zem");
    EXPECT_TRUE(CStairDlg::PreviewPath("螺旋").empty());
}

TEST_F(StairDlgTest, StepCountsAreCutToWholeNumbersAndTheirLow16Bits) {
    dlg.SetParameters(ModuleRecord());
    // The rows depend on their order: "abc" is no number and leaves the -2 of the row before it.
    // 70000 becomes 70000 - 65536 = 4464, and fractions are cut towards zero, so -2.5 gives -2.
    const struct {
        const char* typed;
        int16_t stored;
    } cases[] = {{"7.9", 7}, {"70000", 4464}, {"-2.5", -2}, {"abc", -2}, {"12", 12}, {"65536", 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(SetDialogEditText(dlg, CStairDlg::kSteps1, c.typed));
        EXPECT_EQ(+dlg.Record().steps1, c.stored) << c.typed;
    }
}

TEST_F(StairDlgTest, TheDecideSendsTheRecordAsTheEditsShowIt) {
    // Has to be set before the record goes in, since the edit is filled with this many decimals at
    // that moment: 1234.56 becomes "1234.6".
    CPeerLink::prt_pos = 1;
    STAIR_HEAD p = ModuleRecord();
    p.width = 1234.56;
    dlg.SetParameters(p);
    EXPECT_EQ(Text(CStairDlg::kWidth), "1234.6");
    ASSERT_TRUE(PressDialogButton(dlg, CStairDlg::kDecide));
    ASSERT_EQ(dlg.sent.size(), 1u);
    const Sent& s = dlg.sent[0];
    EXPECT_EQ(s.length, 188);
    EXPECT_EQ(s.command, 652) << "every command's records name the create command";
    EXPECT_EQ(s.code, 902);
    EXPECT_EQ(s.kind, 6);
    // The text is read back through a float, so the sent width is about 1234.599976. Comparing
    // with the double 1234.6 would fail.
    EXPECT_EQ(+s.param.width, static_cast<double>(1234.6f));
    EXPECT_EQ(std::string(s.param.kind), "折り返し");
    const DPT c2 = s.param.corners[2];
    EXPECT_EQ(c2.y, 5000);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(beeps, 0);
}

TEST_F(StairDlgTest, StepCountsBelowOneAreRefusedWithABeep) {
    dlg.SetParameters(ModuleRecord());
    // The 65536 is refused because its low 16 bits are 0. The straight kind passes with a second
    // count of 0, as it has no second flight.
    const struct {
        int kind;  // list index: 0 straight, 1 turning back
        const char *steps1, *steps2;
        bool sends;
    } cases[] = {
        {1, "0", "10", false}, {1, "10", "0", false},    {1, "65536", "10", false}, {1, "-1", "10", false},
        {0, "0", "10", false}, {0, "1", "0", true},      {1, "1", "1", true},
    };
    for (const auto& c : cases) {
        dlg.sent.clear();
        beeps = 0;
        // A case that sends hides the dialog, so each round shows it again.
        dlg.ShowFor(CStairCommand::kCreate);
        ChooseKind(1);  // both counts editable
        ASSERT_TRUE(SetDialogEditText(dlg, CStairDlg::kSteps1, c.steps1));
        ASSERT_TRUE(SetDialogEditText(dlg, CStairDlg::kSteps2, c.steps2));
        // The kind under test is chosen only after typing, because the straight kind greys the
        // second count's edit.
        ChooseKind(c.kind);
        // Return pressed in an edit that has nothing to do with the counts takes the same path as
        // the decide button.
        PressDialogKey(dlg, CStairDlg::kTread, VK_RETURN);
        EXPECT_EQ(dlg.sent.size(), c.sends ? 1u : 0u) << c.kind << " " << c.steps1 << " " << c.steps2;
        EXPECT_EQ(beeps, c.sends ? 0 : 1) << c.steps1 << " " << c.steps2;
        EXPECT_EQ(dlg.IsWindowVisible() != FALSE, !c.sends) << "a refused decide keeps the dialog";
    }
}

TEST_F(StairDlgTest, CancelButtonEscAndTheCloseBoxEndTheCommand) {
    // All three ways must give the same single record and hide the window, so the checks are
    // shared and only the action differs.
    const struct {
        const char* what;
        std::function<void()> press;
    } cases[] = {
        {"button", [&] { PressDialogButton(dlg, CStairDlg::kCancel); }},
        {"Esc", [&] { PressDialogKey(dlg, CStairDlg::kWidth, VK_ESCAPE); }},
        {"close box", [&] { dlg.SendMessage(WM_CLOSE, 0, 0); }},
    };
    for (const auto& c : cases) {
        dlg.sent.clear();
        dlg.ShowFor(CStairCommand::kCreate);
        c.press();
        ASSERT_EQ(dlg.sent.size(), 1u) << c.what;
        // Just the 16 bytes ahead of a payload: a cancel sends no stair. Its code 323, against 902
        // for a decide, tells the two apart under the same command.
        EXPECT_EQ(dlg.sent[0].length, 16) << c.what;
        EXPECT_EQ(dlg.sent[0].command, 652) << c.what;
        EXPECT_EQ(dlg.sent[0].code, 323) << c.what;
        EXPECT_FALSE(dlg.IsWindowVisible()) << c.what;
    }
}

TEST_F(StairDlgTest, ShowingFocusesTheWidthWhateverTheKind) {
    // The record names the straight kind, whose width is greyed, but the dialog keeps its
    // turning-back kind, so the width can take the focus.
    dlg.SetParameters(ModuleRecord());
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(CStairDlg::kWidth)->GetSafeHwnd());
    EXPECT_EQ(dlg.Show(0), 1);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.Show(1), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
}

TEST_F(StairDlgTest, TheCellShowsThePictureOfTheChosenKind) {
    // Two white rectangles of different sizes as the kinds' pictures: drawn
    // black on the white cell, each at its own size about the cell's centre.
    const std::string straight = CStairDlg::PreviewPath("直線"), turning = CStairDlg::PreviewPath("折り返し");
    ASSERT_FALSE(straight.empty());
    // Both pictures lie in this folder, so creating it once is enough for the two writes.
    const std::string folder = straight.substr(0, straight.rfind('/'));
    ASSERT_TRUE(CreateDirectories(folder.c_str()));
    auto rectangle = [](double w, double h) {
        // The lines are stored white, which would vanish on the white cell. Black pixels therefore
        // prove that the stored colour is not used as it stands.
        const int32_t white = 0xFFFFFF;
        PartDrawing d;
        d.lines = {Line(0, 0, w, 0, white), Line(w, 0, w, h, white), Line(w, h, 0, h, white), Line(0, h, 0, 0, white)};
        return d;
    };
    Write(straight, rectangle(40, 20));
    Write(turning, rectangle(20, 10));
    RECT cell{};
    ASSERT_TRUE(library_preview::CellRect(dlg, CStairDlg::kCell, &cell));
    // Repaints the dialog and returns the box around all pixels in the cell that are not white,
    // checking on the way that each of them is pure black.
    auto ink = [&] {
        dlg.InvalidateRect(nullptr, TRUE);
        dlg.UpdateWindow();
        Pump();
        CClientDC dc(dlg.GetSafeHwnd());
        // Starts inside out, so the first inked pixel sets all four sides. With no ink it stays
        // that way and the position checks fail.
        RECT box{1 << 20, 1 << 20, -1, -1};
        // Two pixels are left out along each side, so that the cell's own edge does not count as
        // ink.
        for (int y = cell.top + 2; y < cell.bottom - 2; ++y) {
            for (int x = cell.left + 2; x < cell.right - 2; ++x) {
                const COLORREF at = dc.GetPixel(x, y);
                if (at == RGB(255, 255, 255)) continue;
                EXPECT_EQ(at, RGB(0, 0, 0)) << x << ", " << y;
                box = RECT{std::min(box.left, static_cast<LONG>(x)), std::min(box.top, static_cast<LONG>(y)),
                           std::max(box.right, static_cast<LONG>(x)), std::max(box.bottom, static_cast<LONG>(y))};
            }
        }
        return box;
    };
    const double cx = (cell.left + cell.right) / 2.0, cy = (cell.top + cell.bottom) / 2.0;
    RECT shown = ink();
    // The turn-back picture is 20 x 10, so it reaches 10 to each side of the centre and 5 up. The
    // straight one is 40 x 20 and reaches twice as far.
    EXPECT_NEAR(shown.left, cx - 10, 1.01) << "the turn-back picture";
    EXPECT_NEAR(shown.right, cx + 10, 1.01);
    EXPECT_NEAR(shown.top, cy - 5, 1.01);
    ChooseKind(0);
    shown = ink();
    EXPECT_NEAR(shown.left, cx - 20, 1.01) << "the straight picture";
    EXPECT_NEAR(shown.right, cx + 20, 1.01);
    EXPECT_NEAR(shown.bottom, cy + 10, 1.01);
    // The pictures sit where the dialog itself looks for them, so leaving them would let other
    // tests find them.
    std::remove(straight.c_str());
    std::remove(turning.c_str());
}

// ---- The picture ----

std::string Folder() { return listcommon::testing::TestFolder("stair_preview"); }

// The box around the inked pixels, with all four sides inclusive. It starts inside out, and right
// stays -1 until a pixel is found, which is what none() asks.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool none() const { return right < 0; }
};
Ink InkOf(const CRasterSurface& raster, const RECT& within) {
    Ink ink;
    const QImage& image = raster.Image();
    // The area is clipped to the image, so a caller may pass one that reaches beyond it. Its right
    // and bottom are exclusive, as usual for a RECT.
    for (int y = std::max(0, static_cast<int>(within.top)); y < std::min(image.height(), static_cast<int>(within.bottom));
         ++y) {
        for (int x = std::max(0, static_cast<int>(within.left));
             x < std::min(image.width(), static_cast<int>(within.right)); ++x) {
            // The mask drops the alpha byte, so white counts as blank whatever its opacity.
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

PartDrawing Rectangle(double w, double h) {
    PartDrawing d;
    d.lines = {Line(0, 0, w, 0), Line(w, 0, w, h), Line(w, h, 0, h), Line(0, h, 0, 0)};
    return d;
}

TEST(StairPreview, PlacedByPointsLinesAndTextsShrunkTo95HundredthsWithoutEllipses) {
    struct Case {
        const char* what;
        PartDrawing drawing;
        RECT cell;
        // Where the ink lies, within a pixel and a half.
        RECT within;
        double left, top, right, bottom;
    };
    PartDrawing with_circle = Rectangle(100, 50);
    // If the circle did count, the box would run from 0 to 410 and the scale would drop to 0.95 x
    // 96 / 410 = 0.22, far from the 0.912 expected.
    with_circle.circles = {Circle(400, 25, 10)};  // drawn, but does not place the picture
    PartDrawing with_ellipse = Rectangle(100, 50);
    with_ellipse.ellipses = {Ellipse(50, 25, 200, 200)};  // not drawn at all
    PartDrawing with_text = Rectangle(100, 50);
    with_text.texts = {Text(-100, 0, 50, 50, "A")};  // widens the box to 200 x 50
    // The cell is where the picture is painted, within is where ink is looked for. For the text
    // case the search starts at x 40, which keeps the letter's ink out and measures the rectangle
    // alone.
    const Case cases[] = {
        // 0.95 x min(96 / 100, 60 / 50) = 0.912: 91.2 x 45.6 about (48, 30).
        {"larger than the cell", Rectangle(100, 50), {0, 0, 96, 60}, {0, 0, 200, 150}, 2.4, 7.2, 93.6, 52.8},
        {"roomy, at its own size", Rectangle(20, 10), {10, 10, 130, 70}, {0, 0, 200, 150}, 60, 35, 80, 45},
        {"a circle beside it", with_circle, {0, 0, 96, 60}, {0, 0, 96, 60}, 2.4, 7.2, 93.6, 52.8},
        {"an ellipse over it", with_ellipse, {0, 0, 96, 60}, {0, 0, 200, 150}, 2.4, 7.2, 93.6, 52.8},
        // 0.95 x 96 / 200 = 0.456: the rectangle's 45.6 from x 48 on.
        {"a text beside it", with_text, {0, 0, 96, 60}, {40, 0, 200, 150}, 48, 18.6, 93.6, 41.4},
    };
    for (const Case& c : cases) {
        const std::string path = Folder() + "/stair.zem";
        // Each case overwrites the same path, so the paint has to read the file anew; a picture
        // remembered by its path would show the case before.
        Write(path, c.drawing);
        // A new surface for each case, as ink left from an earlier one would widen the box.
        CRasterSurface raster(200, 150);
        CDC dc(&raster);
        ASSERT_EQ(CStairDlg::PaintPreview(&dc, path, c.cell), 1) << c.what;
        const Ink ink = InkOf(raster, c.within);
        ASSERT_FALSE(ink.none()) << c.what;
        EXPECT_NEAR(ink.left, c.left, 1.5) << c.what;
        EXPECT_NEAR(ink.top, c.top, 1.5) << c.what;
        EXPECT_NEAR(ink.right, c.right, 1.5) << c.what;
        EXPECT_NEAR(ink.bottom, c.bottom, 1.5) << c.what;
    }
}

TEST(StairPreview, MissingDamagedOrEmptyDrawingsDrawNothing) {
    CRasterSurface raster(100, 60);
    CDC dc(&raster);
    EXPECT_EQ(CStairDlg::PaintPreview(&dc, "", {0, 0, 100, 60}), 0) << "a kind without a drawing";
    EXPECT_EQ(CStairDlg::PaintPreview(&dc, Folder() + "/missing.zem", {0, 0, 100, 60}), 0);
    // Circles do not place a picture, so a drawing of nothing else has no box to fit into the cell
    // and is refused with 0.
    PartDrawing only_circles;
    only_circles.circles = {Circle(10, 10, 5)};
    Write(Folder() + "/circles.zem", only_circles);
    EXPECT_EQ(CStairDlg::PaintPreview(&dc, Folder() + "/circles.zem", {0, 0, 100, 60}), 0);
    PartDrawing damaged = Rectangle(20, 10);
    damaged.cut = 30;
    Write(Folder() + "/damaged.zem", damaged);
    EXPECT_EQ(CStairDlg::PaintPreview(&dc, Folder() + "/damaged.zem", {0, 0, 100, 60}), 0);
    // All the attempts share one surface, so this single look proves that none of them left a mark
    // before giving up.
    EXPECT_TRUE(InkOf(raster, {0, 0, 100, 60}).none());
}

}  // namespace

}  // namespace stair_dlg_test
