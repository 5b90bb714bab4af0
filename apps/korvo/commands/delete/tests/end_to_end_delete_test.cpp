// The single delete, the trim and the object delete through the whole
// program: korvo's own main frame with the modules installed as the program
// installs them, a drawing opened from its file, the commands chosen by
// their keys or in the menu bar, real Qt mouse events on the drawing
// window; the drawing saved, closed and opened again. Each case runs in a
// process of its own.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "delete/delete_command_register.h"
#include "delete/object_delete_command_register.h"
#include "measureset/measureset.h"
#include "openset/openset.h"
#include "shared/command_shared.h"
#include "shared/tests/end_to_end_window_lines.h"
#include "signset/signset.h"
#include "UndoStack/UndoStack.h"
#include "wallset/wallset.h"

namespace {

using Ends = std::array<double, 4>;

// Lines in order of their ends rounded to a micrometre, so that computed
// crossings sort beside the values written for them.
void SortLines(std::vector<Ends>* lines) {
    const auto key = [](const Ends& e) {
        std::array<long long, 4> k{};
        for (int i = 0; i < 4; ++i) k[i] = std::llround(e[i] * 1000);
        return k;
    };
    std::sort(lines->begin(), lines->end(), [&](const Ends& a, const Ends& b) { return key(a) < key(b); });
}

class DeleteEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] {
            InstallDeleteCommand();
            InstallObjectDeleteCommand();
        };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        WindowLinesEndToEnd::TearDown();
    }

    static LINE Line(double x1, double y1, double x2, double y2) {
        LINE l{};
        l.header.line_kind = 1;
        l.header.colour = 0x00ffff;
        l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
        l.length = std::hypot(x2 - x1, y2 - y1);
        return l;
    }
    // A straight wall 10 thick along y from x1 to x2 (base millimetres).
    static void Wall(double x1, double x2, double y) {
        B_WALL wall{};
        FRAME1 frame{};
        for (STRAIGHT_SIDE& side : frame.sides) {
            side.lines[0] = Line(x1, y - 5, x2, y - 5);
            side.lines[1] = Line(x1, y + 5, x2, y + 5);
            side.lines[2] = Line(x1, y - 5, x1, y + 5);
            side.lines[3] = Line(x2, y - 5, x2, y + 5);
        }
        ASSERT_EQ(CWallList().MakeWall(&wall, &frame), 1);
    }
    // A door 20 wide in the wall along y, from x.
    static void Door(double x, double y) {
        B_OPEN door{};
        std::strcpy(door.text, "DOOR");
        door.sill = 1;
        door.width = 20;
        FRAME1 frame{};
        for (STRAIGHT_SIDE& side : frame.sides) {
            side.lines[0] = Line(x, y - 5, x + 20, y - 5);
            side.lines[1] = Line(x, y + 5, x + 20, y + 5);
            side.lines[2] = Line(x, y - 5, x, y + 5);
            side.lines[3] = Line(x + 20, y - 5, x + 20, y + 5);
        }
        ASSERT_EQ(COpenwallList().MakeOpenwall(&door, &frame), 1);
    }
    // A sign of two crossed lines about (x, y).
    static void Sign(double x, double y) {
        B_SIGN sign{};
        LINE lines[2] = {Line(x - 4, y - 4, x + 4, y + 4), Line(x - 4, y + 4, x + 4, y - 4)};
        ASSERT_EQ(CSignList().MakeArcSign(&sign, 2, lines, 0, nullptr, 0, nullptr), 1);
    }
    // A dimension of one line from (x1, y) to (x2, y).
    static void Dimension(double x1, double x2, double y) {
        MEASURE m{};
        m.kind = 501;
        m.line_count = 1;
        m.lines[0] = Line(x1, y, x2, y);
        ASSERT_EQ(CMeasureList().MakeMeasure(&m), 1);
    }

    // The program started with the drawing `build` makes (points, lines,
    // elements) opened from its file; the drawing window's widget.
    template <typename Build>
    QWidget* StartWith(const char* name, const std::vector<DPT>& points, const std::vector<Ends>& lines,
                       Build build) {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        std::vector<LINE> line_records;
        for (const Ends& e : lines) {
            line_records.push_back(Line(e[0], e[1], e[2], e[3]));
            line_records.back().header.id = 700 + static_cast<int32_t>(line_records.size());
        }
        std::vector<PTDT> point_records;
        for (const DPT& p : points) {
            PTDT r{};
            r.header.id = 900 + static_cast<int32_t>(point_records.size());
            r.header.line_kind = 1;
            r.x = p.x, r.y = p.y;
            point_records.push_back(r);
        }
        zemfile_test::AppendToStore(kSingleLines, line_records, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                    [&] { store.EofLine(); });
        zemfile_test::AppendToStore(kSinglePoints, point_records,
                                    [&](int32_t k, PTDT* r) { store.SavePoint(k, r); }, [&] { store.EofPoint(); });
        build();
        path_ = Write(name) + ".zem";
        DropFiles(frame_, {path_});
        if (!PumpUntil([] { return CZemInfo::b_mdi.count == 2; })) return nullptr;
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }
    static QPoint At(double x, double y) {
        const DPT w = command_shared::ToWindow(DPT{x, y}, 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    static void Click(QWidget* drawing, const QPoint& at, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        if (keys == Qt::NoModifier) return WindowLinesEndToEnd::Click(drawing, at.x(), at.y());
        QTest::mouseMove(drawing, at);
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, keys, at);
        Pump();
    }
    static std::vector<Ends> StoredLines() {
        std::vector<Ends> out;
        for (const LINE& l : LiveLineRecords()) out.push_back({l.x1, l.y1, l.x2, l.y2});
        SortLines(&out);
        return out;
    }
    static void ExpectLines(const std::vector<Ends>& got, std::vector<Ends> want, const char* what) {
        SortLines(&want);
        std::string text;
        for (const Ends& e : got) text += "(" + std::to_string(e[0]) + "," + std::to_string(e[1]) + ")-(" +
                                          std::to_string(e[2]) + "," + std::to_string(e[3]) + ") ";
        ASSERT_EQ(got.size(), want.size()) << what << ": " << text;
        for (size_t i = 0; i < want.size(); ++i)
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-6) << what << " " << i << "," << k << ": " << text;
    }
    static int32_t Points() { return CSingleList::data.pos.count[kSinglePoints]; }
    // Esc, Ctrl+S, the window closed, the file opened again.
    void SaveCloseAndOpenAgain(QWidget* drawing) {
        QTest::keyClick(drawing, Qt::Key_Escape);
        Pump();
        QTest::keyClick(drawing, Qt::Key_S, Qt::ControlModifier);
        Pump();
        answer = IDNO;
        LiveFrame()->SendMessage(WM_CLOSE);
        Pump();
        ASSERT_EQ(CMainFrame::OpenFile(path_.c_str()), 1);
        Pump();
    }

    CMainFrame* frame_ = nullptr;
    std::string path_;
};

// Shift+Delete on a point lying on a line deletes both, as two undo steps;
// the other line stays; the file keeps the deletion.
TEST_F(DeleteEndToEnd, ShiftDeleteOnAPointLyingOnALineDeletesBoth) {
    QWidget* drawing = StartWith("keys", {{40, 20}}, {{0, 20, 80, 20}, {0, 60, 80, 60}}, [] {});
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(Points(), 1);
    QTest::keyClick(drawing, Qt::Key_Delete, Qt::ShiftModifier);
    Pump();
    ASSERT_EQ(CWorkList::data.mode, CDeleteCommand::kSingleDelete);
    Click(drawing, At(40, 20));
    EXPECT_EQ(Points(), 0);
    ExpectLines(StoredLines(), {{0, 60, 80, 60}}, "deleted");
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(LiveLines(), 2) << "the line comes back first";
    QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
    Pump();
    SaveCloseAndOpenAgain(drawing);
    EXPECT_EQ(Points(), 0);
    ExpectLines(StoredLines(), {{0, 60, 80, 60}}, "opened again");
    EXPECT_EQ(beeps, 0);
}

// The trim chosen in the menu: a click at a line's end shortens it to the
// line crossing it; a click between two crossings cuts the stretch out.
TEST_F(DeleteEndToEnd, TheTrimShortensALineAndCutsAStretchOut) {
    QWidget* drawing = StartWith("trim", {},
                                 {{0, 20, 100, 20}, {80, 0, 80, 80}, {0, 50, 100, 50}, {30, 40, 30, 60},
                                  {60, 40, 60, 60}},
                                 [] {});
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(IsCommandEnabled(frame_, CDeleteCommand::kTrim));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, CDeleteCommand::kTrim));
    Pump();
    Click(drawing, At(100, 20));
    Click(drawing, At(45, 50));
    const std::vector<Ends> trimmed = {{0, 20, 80, 20},  {80, 0, 80, 80},  {30, 50, 0, 50},
                                       {60, 50, 100, 50}, {30, 40, 30, 60}, {60, 40, 60, 60}};
    ExpectLines(StoredLines(), trimmed, "trimmed");
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    SaveCloseAndOpenAgain(drawing);
    ExpectLines(StoredLines(), trimmed, "opened again");
    EXPECT_EQ(beeps, 0);
}

// Ctrl+Shift+Delete: a click on a wall holding a door removes the wall and
// lets the door go; a window removes the signs and dimensions it touches,
// with Shift only what it holds wholly; the file keeps it.
TEST_F(DeleteEndToEnd, TheObjectDeleteRemovesWallsSignsAndDimensions) {
    QWidget* drawing = StartWith("objects", {}, {{0, 100, 40, 100}}, [] {
        Wall(0, 100, 20);
        Door(40, 20);
        Wall(0, 100, 60);
        Sign(20, 100);
        Sign(60, 100);
        Dimension(10, 90, 120);
        Sign(140, 100);
        Dimension(120, 160, 120);
    });
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(+CWallList::No, 2);
    ASSERT_EQ(+COpenwallList::No, 1);
    QTest::keyClick(drawing, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    Pump();
    ASSERT_EQ(CWorkList::data.mode, CObjectDeleteCommand::kCommand);
    Click(drawing, At(10, 25));  // the first wall's face
    EXPECT_EQ(+CWallList::No, 1);
    ASSERT_EQ(+COpenwallList::No, 1);
    EXPECT_EQ(+COpenwallList::data[0].param.sill, 0) << "the door's wall went";
    // A window touching the first sign and the first dimension.
    Click(drawing, At(15, 130));
    Click(drawing, At(50, 95));
    EXPECT_EQ(+CSignList::No, 2);
    EXPECT_EQ(+CMeasureList::No, 1);
    EXPECT_EQ(LiveLines(), 1) << "single figures stay";
    // With Shift, a window holding the last sign wholly and the last
    // dimension in part.
    Click(drawing, At(130, 130));
    Click(drawing, At(150, 90), Qt::ShiftModifier);
    EXPECT_EQ(+CSignList::No, 1);
    EXPECT_EQ(+CMeasureList::No, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 3);
    SaveCloseAndOpenAgain(drawing);
    EXPECT_EQ(+CWallList::No, 1);
    EXPECT_EQ(+CSignList::No, 1);
    EXPECT_EQ(+CMeasureList::No, 1);
    EXPECT_EQ(LiveLines(), 1);
    EXPECT_EQ(beeps, 0);
}

}  // namespace
