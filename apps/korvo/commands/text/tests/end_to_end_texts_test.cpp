// Single-line and measured texts through the whole program: korvo's own
// main frame with the text commands installed as the program installs
// them, on a drawing opened from its file, driven through the menu bar,
// the single-text dialog and real Qt mouse and key events. Each text is
// one undo step, undone and redone twice; the drawing saved holds them
// unchanged. Each case runs in a process of its own.
#include "text/tests/text_end_to_end.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "geomkit/texts.h"
#include "text/distance_text_command_register.h"
#include "text/single_text_command_register.h"
#include "text/single_text_dlg.h"
#include "UndoStack/UndoStack.h"

namespace {

// What a reader compares of one stored text.
struct Text {
    std::string text;
    double corners[8];
    bool operator==(const Text& o) const {
        if (text != o.text) return false;
        for (int k = 0; k < 8; ++k) {
            if (std::fabs(corners[k] - o.corners[k]) > 1e-9) return false;
        }
        return true;
    }
};

std::vector<Text> LiveTexts() {
    struct Probe : CDrawData {
        using CSingleList::GetWord;
    } probe;
    std::vector<Text> out;
    for (int32_t i = 0; i < CSingleList::data.pos.count[kSingleTexts]; ++i) {
        S_WORD w{};
        EXPECT_EQ(probe.GetWord(i, &w), 1);
        Text t{};
        t.text = w.text;
        const DPT c[4] = {w.c1, w.c2, w.c3, w.c4};
        for (int k = 0; k < 4; ++k) {
            t.corners[2 * k] = c[k].x;
            t.corners[2 * k + 1] = c[k].y;
        }
        out.push_back(t);
    }
    return out;
}

class TextsEndToEnd : public TextEndToEnd {
protected:
    TextsEndToEnd()
        : TextEndToEnd([] {
              InstallSingleTextCommand();
              InstallDistanceTextCommand();
          }) {}

    // The program with a drawing of `lines` (base coordinates) opened from
    // its file, the mode settings' dimension decimals `decimals` (as the
    // size page sets them) from the start; the drawing window's widget.
    QWidget* StartWithLines(const std::vector<std::array<double, 4>>& lines, const char* name, int decimals = 1) {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        std::vector<LINE> records;
        for (const auto& e : lines) {
            LINE l{};
            l.header.id = 900 + static_cast<int32_t>(records.size());
            l.header.line_kind = 1;
            l.header.colour = 0x00ffff;
            l.x1 = e[0];
            l.y1 = e[1];
            l.x2 = e[2];
            l.y2 = e[3];
            records.push_back(l);
        }
        zemfile_test::AppendToStore(kSingleLines, records, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                    [&] { store.EofLine(); });
        QWidget* drawing = OpenWritten(name);
        if (drawing == nullptr) return nullptr;
        CZemInfo::b_mode.dim_decimals = static_cast<uint8_t>(decimals);
        CZemInfo::msr_pos = static_cast<int16_t>(decimals);
        return drawing;
    }
    // Undone to each earlier state and redone to each later one, twice.
    static void UndoRedo(QWidget* drawing, const std::vector<std::vector<Text>>& states) {
        for (int round = 0; round < 2; ++round) {
            for (int k = static_cast<int>(states.size()) - 2; k >= 0; --k) {
                QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
                Pump();
                EXPECT_TRUE(LiveTexts() == states[static_cast<size_t>(k)]) << "undo to " << k << " in " << round;
            }
            for (size_t k = 1; k < states.size(); ++k) {
                QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
                Pump();
                EXPECT_TRUE(LiveTexts() == states[k]) << "redo to " << k << " in " << round;
            }
        }
        EXPECT_EQ(CUndoStack::Broken(), 0);
    }
};

TEST_F(TextsEndToEnd, TwoClicksOf520WriteTwoTextsEachItsOwnUndoStep) {
    QWidget* drawing = StartWithLines({}, "texts");
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(IsCommandEnabled(frame_, 520));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 520));
    Pump();
    CSingleTextDlg& dlg = CSingleTextDlg::Instance(520);
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CSingleTextDlg::kText, "KORVO", true);
    ASSERT_FALSE(dlg.IsWindowVisible()) << "Enter decides";
    const std::vector<Text> empty = LiveTexts();
    ASSERT_TRUE(empty.empty());

    const QPoint first = At(-50, 20);
    const QPoint second = At(30, -40);
    MoveTo(drawing, first + QPoint(-9, 4));
    Click(drawing, first);
    ASSERT_EQ(LiveTexts().size(), 1u);
    const std::vector<Text> one = LiveTexts();
    MoveTo(drawing, second + QPoint(6, -3));
    Click(drawing, second);
    const std::vector<Text> two = LiveTexts();
    ASSERT_EQ(two.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(two[i].text, "KORVO");
        const QPoint at = i == 0 ? first : second;
        const DPT c1 = command_shared::ToBase(at.x(), at.y(), 0);
        EXPECT_NEAR(two[i].corners[0], c1.x, 1e-9) << i;
        EXPECT_NEAR(two[i].corners[1], c1.y, 1e-9) << i;
        // The dialog's 3 mm characters on a group of scale 1: five cells.
        EXPECT_NEAR(two[i].corners[2] - two[i].corners[0], 15, 1e-9) << i;
    }
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(+CWorkList::data.mode, 0);

    UndoRedo(drawing, {empty, one, two});
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 356));
    Pump();
    EXPECT_TRUE(LiveTexts() == two) << "saved unchanged";
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(beeps, 0);
}

TEST_F(TextsEndToEnd, MeasuredTextOverALineWritesItsLengthWithTheDimensionDecimals) {
    QWidget* drawing = StartWithLines({{-40, -20, 20, 30}}, "measured", 3);
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(IsCommandEnabled(frame_, 531));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 531));
    Pump();
    CSingleTextDlg& dlg = CSingleTextDlg::Instance(531);
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CSingleTextDlg::kHeight, "2", true);
    ASSERT_FALSE(dlg.IsWindowVisible()) << "531 takes the dialog without a text";

    // The two ends of the line, each snapped on from a pixel off.
    Click(drawing, At(-40, -20) + QPoint(1, 1));
    MoveTo(drawing, At(0, 0));
    Click(drawing, At(20, 30) + QPoint(-1, 1));
    // Beside the line's middle on its upper left.
    MoveTo(drawing, At(-20, 15));
    Click(drawing, At(-20, 15));
    const std::vector<Text> one = LiveTexts();
    ASSERT_EQ(one.size(), 1u);
    const double length = std::hypot(60.0, 50.0);
    char expected[64] = {};
    set_sform(3, expected, length);
    EXPECT_EQ(one[0].text, expected);
    EXPECT_EQ(one[0].text, "78.102");
    // It reads along the line from its start.
    const double run = std::atan2(one[0].corners[3] - one[0].corners[1], one[0].corners[2] - one[0].corners[0]);
    EXPECT_NEAR(run, std::atan2(50.0, 60.0), 1e-6);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();

    UndoRedo(drawing, {{}, one});
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 356));
    Pump();
    EXPECT_TRUE(LiveTexts() == one);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(beeps, 0);
}

}  // namespace
