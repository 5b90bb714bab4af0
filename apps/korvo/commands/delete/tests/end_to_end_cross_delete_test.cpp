// The cross delete through the whole program: korvo's own main frame with
// the module installed as the program installs it, 405 chosen from the menu
// bar, the cutting line given with real Qt mouse events across texts and
// lines; the drawing saved by the program, read again and compared.
#include "shared/tests/end_to_end_window_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "delete/cross_delete_command_register.h"
#include "UndoStack/UndoStack.h"
#include "shared/command_shared.h"

namespace {

class CrossDeleteEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallCrossDeleteCommand(); };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        WindowLinesEndToEnd::TearDown();
    }
    // A text whose box spans window x from `left` to `right` and y from
    // `top` to `bottom`.
    static S_WORD Text(int32_t id, int left, int top, int right, int bottom) {
        const DPT c1 = ToBase(left, top), c2 = ToBase(right, top), c3 = ToBase(right, bottom),
                  c4 = ToBase(left, bottom);
        S_WORD w{};
        w.header.id = id;
        w.header.colour = 0x0000ff;
        w.c1 = c1;
        w.c2 = c2;
        w.c3 = c3;
        w.c4 = c4;
        w.height = c1.y - c4.y;
        w.width = (c2.x - c1.x) / 3;
        std::strcpy(w.text, "ABC");
        return w;
    }
    // Where the drawing's lines and texts start on the window (a line's
    // first end, a text's first corner), sorted.
    static std::vector<std::array<long, 2>> Starts(int kind) {
        struct Probe : CDrawData {
            using CSingleList::GetLine;
            using CSingleList::GetWord;
        } probe;
        std::vector<std::array<long, 2>> out;
        const auto add = [&](const DPT& base) {
            const DPT w = command_shared::ToWindow(base, 0);
            out.push_back({std::lround(w.x), std::lround(w.y)});
        };
        for (long i = 0; i < CSingleList::data.pos.count[kind]; ++i) {
            if (kind == kSingleLines) {
                LINE l{};
                if (probe.GetLine(i, &l) == 1) add(DPT{l.x1, l.y1});
            } else {
                S_WORD w{};
                if (probe.GetWord(i, &w) == 1) add(w.c1);
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(CrossDeleteEndToEnd, ALineThroughTextsAndLines) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    // Lines 700 and 702 cross window y 200, 701 stays above it.
    DrawLines({{100, 100, 100, 300}, {200, 100, 200, 150}, {380, 150, 420, 260}});
    const std::vector<S_WORD> texts = {Text(900, 300, 190, 360, 210), Text(901, 300, 120, 360, 140)};
    zemfile_test::AppendToStore(kSingleTexts, texts, [&](int32_t k, S_WORD* r) { store.SaveWord(k, r); },
                                [&] { store.EofWord(); });
    CDrawData view;
    view.GetDataFromList();
    InvalidateRect(LiveWindow(), nullptr, TRUE);
    Pump();
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);

    ASSERT_TRUE(IsCommandEnabled(frame, CCrossDeleteCommand::kCommand));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, CCrossDeleteCommand::kCommand));
    Pump();
    Click(drawing, 50, 200);
    QTest::mouseMove(drawing, QPoint(250, 180));
    Pump();
    Click(drawing, 450, 200);
    EXPECT_EQ(CCrossDeleteCommand::Step(), 1);
    const std::vector<std::array<long, 2>> lines = {{200, 100}}, words = {{300, 120}};
    EXPECT_EQ(Starts(kSingleLines), lines);
    EXPECT_EQ(Starts(kSingleTexts), words);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();

    const std::string saved = SaveAndReadBack(frame);
    ASSERT_EQ(store.ReadFile(saved.c_str(), CZemInfo::_tbl), 1);
    EXPECT_EQ(Starts(kSingleLines), lines);
    EXPECT_EQ(Starts(kSingleTexts), words);
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
