// The range deletes, the cuts at a rectangle and the batch trims through
// the whole program: korvo's own main frame with the modules installed as
// the program installs them, the commands chosen by their keys or in the
// menu bar, the ranges spanned with real Qt mouse events on the drawing
// window; the drawing saved by the program, read again and compared.
#include "shared/tests/end_to_end_window_lines.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "delete/batch_trim_command_register.h"
#include "delete/range_delete_command_register.h"
#include "shared/tests/wall_frames.h"
#include "pillarset/pillarset.h"
#include "shared/command_shared.h"
#include "UndoStack/UndoStack.h"
#include "wallset/wallset.h"

namespace {

using Ends = std::array<double, 4>;

class RangeDeleteEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] {
            InstallRangeDeleteCommand();
            InstallBatchTrimCommand();
        };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        WindowLinesEndToEnd::TearDown();
    }

    // Base millimetres of `pixels` window pixels.
    static double Length(double pixels) {
        const DPT a = ToBase(0, 0), b = ToBase(0, pixels);
        return std::hypot(b.x - a.x, b.y - a.y);
    }
    // A straight wall 10 pixels thick between window points.
    static void Wall(int x1, int y1, int x2, int y2) {
        const DPT s = ToBase(x1, y1), e = ToBase(x2, y2);
        B_WALL param{};
        param.start = s;
        param.end = e;
        param.thickness = Length(10);
        FRAME1 frame = StraightWallFrame(s, e, Length(5));
        ASSERT_EQ(CWallList().MakeWall(&param, &frame), 1);
    }
    // A square pillar 10 pixels wide about a window point.
    static void Pillar(int x, int y) {
        ASSERT_EQ(MakeSquarePillar(ToBase(x, y), Length(5)), 1);
    }
    // A text whose box spans window x from `left` to `right` and y from
    // `top` to `bottom`.
    void Text(int left, int top, int right, int bottom) {
        S_WORD w{};
        w.header.id = 900;
        w.header.colour = 0x0000ff;
        w.c1 = ToBase(left, top);
        w.c2 = ToBase(right, top);
        w.c3 = ToBase(right, bottom);
        w.c4 = ToBase(left, bottom);
        w.height = Length(bottom - top);
        w.width = Length(right - left) / 3;
        std::strcpy(w.text, "ABC");
        zemfile_test::AppendToStore(kSingleTexts, std::vector<S_WORD>{w},
                                    [&](int32_t k, S_WORD* r) { store.SaveWord(k, r); }, [&] { store.EofWord(); });
    }
    void Circle(int x, int y, int r) {
        CIRL c{};
        c.header.id = 800;
        c.header.line_kind = 1;
        c.header.colour = 0x0000ff;
        const DPT centre = ToBase(x, y);
        c.x = centre.x, c.y = centre.y, c.radius = Length(r);
        zemfile_test::AppendToStore(kSingleCircles, std::vector<CIRL>{c},
                                    [&](int32_t k, CIRL* r) { store.SaveCircle(k, r); }, [&] { store.EofCircle(); });
    }
    // What was added to the live drawing shown on its window.
    static QWidget* Shown() {
        CDrawData view;
        view.GetDataFromList();
        InvalidateRect(LiveWindow(), nullptr, TRUE);
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }
    // A range from (x1, y1) to (x2, y2), closed with `keys`.
    static void Range(QWidget* drawing, int x1, int y1, int x2, int y2, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        Click(drawing, x1, y1);
        QTest::mouseMove(drawing, QPoint(x2, y2));
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, keys, QPoint(x2, y2));
        Pump();
    }
    // The drawing's lines in window pixels, sorted.
    static std::vector<Ends> WindowLines() {
        std::vector<Ends> out;
        for (const LINE& l : LiveLineRecords()) {
            const LINE w = command_shared::ToWindow(l);
            out.push_back({w.x1, w.y1, w.x2, w.y2});
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static void ExpectLines(std::vector<Ends> want, const char* what) {
        std::sort(want.begin(), want.end());
        const std::vector<Ends> got = WindowLines();
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < want.size(); ++i) {
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-6) << what << " " << i << "," << k;
        }
    }
    // Esc, then the drawing saved by the program and read again.
    void SaveAndRead(CMainFrame* frame, QWidget* drawing) {
        QTest::keyClick(drawing, Qt::Key_Escape);
        Pump();
        const std::string saved = SaveAndReadBack(frame);
        ASSERT_EQ(store.ReadFile(saved.c_str(), CZemInfo::_tbl), 1);
    }
};

// Delete on a range over one wall: the wall goes; with Shift on a range
// holding a pillar wholly, the pillar goes and the wall that ran into it
// reaches its point. Ctrl+Delete takes the line of a range and leaves its
// text, Alt+Delete the text.
TEST_F(RangeDeleteEndToEnd, TheDeleteKeys) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    DrawLines({{400, 100, 500, 100}, {600, 400, 700, 400}});
    Wall(150, 300, 345, 300);
    Wall(150, 300, 150, 450);
    Pillar(350, 300);
    Text(420, 140, 480, 160);
    QWidget* drawing = Shown();
    ASSERT_NE(drawing, nullptr);

    QTest::keyClick(drawing, Qt::Key_Delete);
    Pump();
    ASSERT_EQ(CWorkList::data.mode, CRangeDeleteCommand::kDeleteAll);
    Range(drawing, 120, 400, 180, 470);
    EXPECT_EQ(+CWallList::No, 1) << "the wall the range touched went";
    Range(drawing, 340, 290, 360, 310, Qt::ShiftModifier);
    EXPECT_EQ(+CPillarList::No, 0);
    ASSERT_EQ(+CWallList::No, 1);
    const DPT point = ToBase(350, 300), end = CWallList::data[0].param.end;
    EXPECT_NEAR(end.x, point.x, 1e-9) << "the wall reaches the pillar's point";
    EXPECT_NEAR(end.y, point.y, 1e-9);

    QTest::keyClick(drawing, Qt::Key_Delete, Qt::ControlModifier);
    Pump();
    ASSERT_EQ(CWorkList::data.mode, CRangeDeleteCommand::kDeleteFigures);
    Range(drawing, 380, 80, 500, 170);
    ExpectLines({{600, 400, 700, 400}}, "the line went");
    EXPECT_EQ(CSingleList::data.pos.count[kSingleTexts], 1) << "the text stays";
    QTest::keyClick(drawing, Qt::Key_Delete, Qt::AltModifier);
    Pump();
    ASSERT_EQ(CWorkList::data.mode, CRangeDeleteCommand::kDeleteTexts);
    Range(drawing, 380, 80, 500, 170);
    EXPECT_EQ(CSingleList::data.pos.count[kSingleTexts], 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 4);

    SaveAndRead(frame, drawing);
    ASSERT_EQ(+CWallList::No, 1);
    EXPECT_EQ(+CPillarList::No, 0);
    const DPT read = CWallList::data[0].param.end;
    EXPECT_NEAR(read.x, point.x, 1e-9);
    ExpectLines({{600, 400, 700, 400}}, "read again");
    EXPECT_EQ(CSingleList::data.pos.count[kSingleTexts], 0);
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(boxes.empty());
}

// 420 cuts a line through its range and keeps its ends outside; 421 then
// keeps of what is left only what lies inside its range.
TEST_F(RangeDeleteEndToEnd, TheCutsAtARectangle) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    DrawLines({{100, 150, 300, 150}, {400, 400, 500, 400}});
    QWidget* drawing = Shown();
    ASSERT_TRUE(IsCommandEnabled(frame, CRangeDeleteCommand::kCutInside));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, CRangeDeleteCommand::kCutInside));
    Pump();
    Range(drawing, 150, 100, 250, 200);
    ExpectLines({{100, 150, 150, 150}, {300, 150, 250, 150}, {400, 400, 500, 400}}, "cut inside");
    ASSERT_TRUE(ChooseMenuBarItem(*frame, CRangeDeleteCommand::kCutOutside));
    Pump();
    Range(drawing, 120, 120, 320, 180);
    const std::vector<Ends> left = {{120, 150, 150, 150}, {300, 150, 250, 150}};
    ExpectLines(left, "cut outside");
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);

    SaveAndRead(frame, drawing);
    ExpectLines(left, "read again");
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(boxes.empty());
}

// 423 brings three lines back to a base line; 427 takes the inside of a
// circle out of a line through it.
TEST_F(RangeDeleteEndToEnd, TheBatchTrims) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    DrawLines({{300, 100, 300, 400}, {100, 150, 400, 150}, {100, 200, 420, 200}, {100, 250, 350, 250},
               {500, 300, 700, 300}});
    Circle(600, 300, 50);
    QWidget* drawing = Shown();
    ASSERT_TRUE(IsCommandEnabled(frame, CBatchTrimCommand::kOutsideLine));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, CBatchTrimCommand::kOutsideLine));
    Pump();
    Click(drawing, 300, 380);
    ASSERT_EQ(CBatchTrimCommand::Step(), 2) << "the base line is picked";
    Range(drawing, 280, 120, 450, 300);
    ExpectLines({{300, 100, 300, 400}, {100, 150, 300, 150}, {100, 200, 300, 200}, {100, 250, 300, 250},
                 {500, 300, 700, 300}},
                "trimmed at the line");
    ASSERT_TRUE(ChooseMenuBarItem(*frame, CBatchTrimCommand::kInsideCircle));
    Pump();
    Click(drawing, 600, 250);
    ASSERT_EQ(CBatchTrimCommand::Step(), 2) << "the circle is picked";
    Range(drawing, 480, 200, 720, 400);
    const std::vector<Ends> trimmed = {{300, 100, 300, 400}, {100, 150, 300, 150}, {100, 200, 300, 200},
                                       {100, 250, 300, 250}, {500, 300, 550, 300}, {650, 300, 700, 300}};
    ExpectLines(trimmed, "trimmed at the circle");
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);

    SaveAndRead(frame, drawing);
    ExpectLines(trimmed, "read again");
    EXPECT_EQ(CSingleList::data.pos.count[kSingleCircles], 1);
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
