// The point-symmetry move and copy driven through the module's binding on
// the recording surface: the half turn about a clicked point with its
// preview, the parameter mode's shifted point and attributes, images left
// out of the selection, exclusion, and the undo step of a move and a copy.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "bitmapset/bitmapset.h"
#include "edit/point_symmetry_command.h"
#include "shared/tests/command_surface_fixture.h"
#include "platform/wnd.h"

namespace point_symmetry_test {

namespace {

constexpr HWND kWindow = 0x5a59;
constexpr double kPi = 3.1415926535898;

using Ends = std::array<double, 4>;

class PointSymmetryTest : public CommandSurfaceTest {
protected:
    PointSymmetryTest() : CommandSurfaceTest(kWindow, "/home/user/symmetry.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetPointSymmetryHooks();
        module = BindModule<CPointSymmetryCommand>();
    }
    void TearDown() override {
        module.release();
        if (parameter_mode_) module.on_popup(562);
        ResetPointSymmetryHooks();
        CommandSurfaceTest::TearDown();
        ClearUiRecord();
    }

    // Lines of the drawing given in window coordinates (ids 101 on).
    void AddLines(const std::vector<Ends>& ends) {
        std::vector<LINE> lines;
        for (const Ends& e : ends) {
            const DPT a = B(e[0], e[1]);
            const DPT b = B(e[2], e[3]);
            LINE l = Ln(0, a.x, a.y, b.x, b.y);
            l.header.id = 101 + static_cast<int32_t>(lines.size());
            l.header.colour = 0x00ff00;
            l.header.line_kind = 1;
            lines.push_back(l);
        }
        pick.Store(lines);
        pick.GetDataFromList();
    }
    void Move(int x, int y, unsigned flags = 0) {
        CZemInfo::ms.pt[2] = DPT{static_cast<double>(x), static_cast<double>(y)};
        module.on_mouse(WM_MOUSEMOVE, flags, x, y);
    }
    void Click(int x, int y, unsigned flags = 0) {
        Move(x, y);
        module.on_mouse(WM_LBUTTONDOWN, flags, x, y);
    }
    void Select(int x1, int y1, int x2, int y2) {
        Click(x1, y1);
        Move(x2, y2);
        Click(x2, y2);
    }
    void ParameterMode() {
        ASSERT_EQ(module.on_popup(562), 1);
        parameter_mode_ = !parameter_mode_;
    }
    int Dialog(int code, const SYMMETRY_PARAM& p) {
        DDE_BUF r = DialogRecord(252, code, &p, sizeof p);
        r.kind = 7;
        return module.on_command(&r);
    }
    std::vector<Ends> WindowLines() {
        std::vector<Ends> out;
        for (int32_t i = 0; i < Lines(); ++i) {
            const LINE l = StoredLine(i);
            out.push_back({l.x1 + 210, 148.5 - l.y1, l.x2 + 210, 148.5 - l.y2});
        }
        return out;
    }
    static std::vector<Ends> HalfTurn(const std::vector<Ends>& lines, double px, double py) {
        std::vector<Ends> out;
        for (const Ends& e : lines) out.push_back({2 * px - e[0], 2 * py - e[1], 2 * px - e[2], 2 * py - e[3]});
        return out;
    }
    static void ExpectLines(const std::vector<Ends>& got, const std::vector<Ends>& want, const char* what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < want.size(); ++i) {
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-6) << what << " line " << i << " " << k;
        }
    }
    // Undone and redone twice, the drawing each time as before and after.
    void ExpectUndoRedoTwice(const std::vector<Ends>& before, const std::vector<Ends>& after) {
        CUndoStack undo;
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(undo.Undo(), 1);
            ExpectLines(WindowLines(), before, "undone");
            ASSERT_EQ(undo.Redo(), 1);
            ExpectLines(WindowLines(), after, "redone");
        }
    }

    const std::vector<Ends> two{{100, 100, 150, 100}, {100, 120, 150, 140}};

private:
    bool parameter_mode_ = false;
};

// Directly: the turned selection follows the cursor, a click turns the
// records in place as one undo step, and no preview or mark stays on the
// window.
TEST_F(PointSymmetryTest, AMoveTurnsTheSelectionAboutTheClickAsOneUndoStep) {
    AddLines(two);
    const auto before = WindowLines();
    const int steps = CUndoStack::UndoSteps();
    ASSERT_EQ(module.start(252), 1);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。");
    Select(90, 90, 160, 150);
    EXPECT_EQ(Guide(), "対称点を指定してください。");
    Move(180, 130);
    EXPECT_FALSE(surface.XorLeft().empty()) << "the preview follows the cursor";
    Move(200, 150);
    Click(200, 150);

    const auto turned = HalfTurn(before, 200, 150);
    ExpectLines(WindowLines(), turned, "turned");
    EXPECT_EQ(Lines(), 2) << "a move overwrites the records in place";
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_TRUE(surface.XorLeft().empty()) << "no preview or mark left";
    EXPECT_EQ(Guide(), "範囲指定を行ってください。");
    ExpectUndoRedoTwice(before, turned);
}

// A copy adds the turned records with new ids; its undo takes them away.
TEST_F(PointSymmetryTest, ACopyAddsTheTurnedFiguresAsOneUndoStep) {
    AddLines(two);
    const auto before = WindowLines();
    ASSERT_EQ(module.start(253), 1);
    Select(90, 90, 160, 150);
    Click(200, 150);
    auto after = before;
    for (const Ends& e : HalfTurn(before, 200, 150)) after.push_back(e);
    ExpectLines(WindowLines(), after, "copied");
    EXPECT_NE(+StoredLine(2).header.id, 101);
    EXPECT_NE(+StoredLine(2).header.id, +StoredLine(3).header.id);
    ExpectUndoRedoTwice(before, after);
}

// Esc while the preview follows, and a right click there, give the
// command back at the window step with nothing left on the window; the
// drawing is unchanged.
TEST_F(PointSymmetryTest, CancelAndRightClickTakeThePreviewAndMarksOff) {
    AddLines(two);
    const auto before = WindowLines();
    ASSERT_EQ(module.start(252), 1);
    for (int way = 0; way < 2; ++way) {
        Select(90, 90, 160, 150);
        Move(220, 170);
        ASSERT_FALSE(surface.XorLeft().empty());
        if (way == 0) {
            ASSERT_EQ(module.cancel(), 1);
        } else {
            module.on_mouse(WM_RBUTTONDOWN, 0, 220, 170);
        }
        EXPECT_TRUE(surface.XorLeft().empty()) << way;
        EXPECT_EQ(Guide(), "範囲指定を行ってください。") << way;
        EXPECT_EQ(+CWorkList::data.pos.count[1], 0) << way;
    }
    ExpectLines(WindowLines(), before, "unchanged");
}

// A text is turned by a half turn (upside down), not mirrored.
TEST_F(PointSymmetryTest, ATextEndsUpsideDown) {
    S_WORD t = Tx(0, -100, 40, 20, 5);
    t.header.id = 301;
    pick.Store(std::vector<S_WORD>{t});
    pick.GetDataFromList();
    ASSERT_EQ(module.start(252), 1);
    Select(100, 100, 140, 115);
    ASSERT_EQ(+CWorkList::data.pos.count[4], 1);
    const DPT centre = B(200, 150);
    Click(200, 150);
    struct Probe : CDrawData {
        using CSingleList::GetWord;
    } probe;
    S_WORD turned{};
    ASSERT_EQ(probe.GetWord(0, &turned), 1);
    EXPECT_NEAR(std::fabs(std::remainder(turned.angle - kPi, 2 * kPi)), 0, 1e-9);
    EXPECT_NEAR(turned.c1.x, 2 * centre.x - t.c1.x, 1e-6);
    EXPECT_NEAR(turned.c1.y, 2 * centre.y - t.c1.y, 1e-6);
    EXPECT_NEAR(turned.c3.x, 2 * centre.x - t.c3.x, 1e-6);
    EXPECT_NEAR(turned.c3.y, 2 * centre.y - t.c3.y, 1e-6);
}

// An image cannot be turned: a window over an image and a line turns the
// line alone, a window over the image alone selects nothing.
TEST_F(PointSymmetryTest, ImagesAreLeftOutOfTheSelection) {
    BMPDATA image{};
    image.header.id = 401;
    const DPT low = B(100, 60);
    image.corners[0] = low;
    image.corners[1] = DPT{low.x + 20, low.y};
    image.corners[2] = DPT{low.x + 20, low.y + 20};
    image.corners[3] = DPT{low.x, low.y + 20};
    std::vector<BMPDATA> images{image};
    Use<CBitmapList>(images);
    AddLines({{100, 100, 150, 100}});
    const auto before = WindowLines();
    ASSERT_EQ(module.start(252), 1);

    Select(95, 35, 125, 65);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。") << "the image alone selects nothing";
    EXPECT_EQ(CWorkList::obj.num[kObjBitmap], 0);

    Select(95, 35, 160, 110);
    EXPECT_EQ(Guide(), "対称点を指定してください。");
    EXPECT_EQ(CWorkList::obj.num[kObjBitmap], 0);
    Click(200, 150);
    ExpectLines(WindowLines(), HalfTurn(before, 200, 150), "the line turned");
    EXPECT_NEAR(CBitmapList::data[0].corners[0].x, low.x, 1e-9) << "the image stays";
    EXPECT_NEAR(CBitmapList::data[0].corners[0].y, low.y, 1e-9);
}

// Parameter mode: the click proposes the point, 121 shows it shifted
// (+x, -y), and the commit turns about the shifted point keeping the
// selection's attributes (901) or giving it the current pen's (902).
TEST_F(PointSymmetryTest, ParameterModeTurnsAboutTheShiftedPointWithTheChosenAttributes) {
    struct Row {
        int code;
        int32_t colour;
        int16_t layer;
        uint8_t line_kind;
        uint8_t line_width;
    };
    const Row rows[] = {{901, 0x00ff00, 0, 1, 0}, {902, 0x0000ff, 1, 3, 2}};
    ParameterMode();
    for (const Row& row : rows) {
        AddLines({{100, 100, 150, 100}});
        CPenSpec::hfig.colour = 0x0000ff;
        CPenSpec::hfig.layer = 1;
        CPenSpec::hfig.line_kind = 3;
        CPenSpec::hfig.line_width = 2;
        DPT shown{};
        int shown_for = 0;
        PointSymmetryDialogHooks().show_dialog = [&](int command, const DPT& point) {
            shown_for = command;
            shown = point;
        };
        ASSERT_EQ(module.start(252), 1);
        Select(90, 90, 160, 110);
        EXPECT_EQ(Guide(), "基準点を指定してください。");
        Move(180, 130);
        EXPECT_TRUE(surface.XorLeft().empty()) << "no preview in parameter mode";
        Click(220, 138);  // base (10, 10.5)
        EXPECT_EQ(shown_for, 252);
        EXPECT_NEAR(shown.x, 10, 1e-9);
        EXPECT_NEAR(shown.y, 10.5, 1e-9);
        EXPECT_EQ(Guide(), "パラメータを入力し「決定」を押してください。");
        ASSERT_EQ(surface.XorLeft().size(), 1u) << "the point's mark";

        SYMMETRY_PARAM p{10, 10.5, 5, 5, 15, 5.5};
        ASSERT_EQ(Dialog(121, p), 1);
        ASSERT_EQ(surface.XorLeft().size(), 1u) << "the mark moved";
        ASSERT_FALSE(surface.XorLeft()[0].points.empty());
        EXPECT_NEAR(surface.XorLeft()[0].points[0].x, 225, 5) << "at base (15, 5.5)";
        EXPECT_NEAR(surface.XorLeft()[0].points[0].y, 143, 5);
        ASSERT_EQ(Dialog(row.code, p), 1);
        EXPECT_TRUE(surface.XorLeft().empty());

        const LINE l = StoredLine(0);
        const DPT a = B(100, 100), b = B(150, 100);
        EXPECT_NEAR(l.x1, 30 - a.x, 1e-6) << row.code;
        EXPECT_NEAR(l.y1, 11 - a.y, 1e-6);
        EXPECT_NEAR(l.x2, 30 - b.x, 1e-6);
        EXPECT_NEAR(l.y2, 11 - b.y, 1e-6);
        EXPECT_EQ(static_cast<int32_t>(l.header.colour), row.colour) << row.code;
        EXPECT_EQ(static_cast<int16_t>(l.header.layer), row.layer);
        EXPECT_EQ(+l.header.line_kind, +row.line_kind);
        EXPECT_EQ(+l.header.line_width, +row.line_width);
        EXPECT_EQ(static_cast<int16_t>(l.header.group), 0) << "the group is kept";
    }
}

// A dialog record that is short, not finite, or comes without a point
// taken is refused: nothing turns.
TEST_F(PointSymmetryTest, UnsoundDialogRecordsAreRefused) {
    AddLines({{100, 100, 150, 100}});
    const auto before = WindowLines();
    ParameterMode();
    PointSymmetryDialogHooks().show_dialog = [](int, const DPT&) {};
    ASSERT_EQ(module.start(252), 1);
    SYMMETRY_PARAM p{10, 10, 0, 0, 10, 10};
    EXPECT_EQ(Dialog(901, p), 0) << "no point taken yet";
    Select(90, 90, 160, 110);
    Click(220, 138);
    for (double bad : {std::nan(""), HUGE_VAL}) {
        SYMMETRY_PARAM q = p;
        q.shifted_x = bad;
        EXPECT_EQ(Dialog(901, q), 0);
    }
    DDE_BUF shortened = DialogRecord(252, 901, &p, 40);
    EXPECT_EQ(module.on_command(&shortened), 0);
    ExpectLines(WindowLines(), before, "unchanged");
    EXPECT_EQ(Dialog(901, p), 1) << "a sound record still commits";
}

// Exclusion: never while the direct way's preview follows the cursor; in
// parameter mode it drops figures from the selection, and the reset ends
// it with the command back at the window.
TEST_F(PointSymmetryTest, ExclusionOnlyInParameterModeAndTheResetEndsIt) {
    AddLines(two);
    ASSERT_EQ(module.start(252), 1);
    Select(90, 90, 160, 150);
    const int beeps = Beeps();
    ASSERT_EQ(module.on_popup(564), 1);
    EXPECT_EQ(Guide(), "対称点を指定してください。") << "refused in the direct way";
    EXPECT_EQ(Beeps(), beeps) << "silently";

    ParameterMode();
    EXPECT_TRUE(surface.XorLeft().empty()) << "the preview went with the direct way";
    ASSERT_EQ(module.on_popup(564), 1);
    EXPECT_EQ(Guide(), "除去する部分を範囲指定してください。");
    Click(95, 115);
    Move(160, 145);
    Click(160, 145);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 1) << "the sloping line dropped";
    // The removal paints over its band in the background's colour.
    const size_t painted_over = surface.XorLeft().size();
    ASSERT_EQ(module.on_popup(563), 1);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。");
    ASSERT_EQ(module.on_popup(564), 1);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。") << "no exclusion without a selection";
    EXPECT_EQ(surface.XorLeft().size(), painted_over) << "no mark or band left";
}

TEST_F(PointSymmetryTest, ContractAnswers) {
    EXPECT_EQ(module.start(254), 0);
    ASSERT_EQ(module.start(253), 1);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 253);
    ASSERT_EQ(module.on_popup(560), 1);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 252) << "the switch changes the mode at once";
    EXPECT_EQ(module.on_mouse(WM_LBUTTONUP, 0, 1, 1), 0);
    EXPECT_EQ(module.on_popup(590), 0);
    DDE_BUF other{};
    other.code = 903;
    EXPECT_EQ(module.on_command(&other), 0);
    EXPECT_EQ(module.release(), 1);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 0);
}

}  // namespace

}  // namespace point_symmetry_test
