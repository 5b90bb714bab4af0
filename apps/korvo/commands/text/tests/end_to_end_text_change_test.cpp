// The text change through the whole program: korvo's own main frame with
// the command installed as the program installs it, on a drawing opened
// from its file that holds a single text and a dimension, driven through
// the menu bar, the single-text dialog and real Qt mouse and key events.
// Both changes are undone and redone twice; the saved drawing holds them.
// Each case runs in a process of its own.
#include "text/tests/text_end_to_end.h"

#include <cstring>
#include <string>

#include "measureset/measureset.h"
#include "text/single_text_dlg.h"
#include "text/text_change_command_register.h"
#include "UndoStack/UndoStack.h"

namespace {

using text_end_to_end::Box;

class TextChangeEndToEnd : public TextEndToEnd {
protected:
    TextChangeEndToEnd() : TextEndToEnd([] { InstallTextChangeCommand(); }) {}

    // The program with a drawing opened from its file: the single text
    // "ABC" from (0, 0) and a dimension whose text "1000" stands from
    // (0, 30), both 15 x 5.
    QWidget* StartWithTexts() {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        std::vector<S_WORD> texts = {Box<S_WORD>(0, 0, 15, 5, "ABC")};
        texts[0].header.id = 901;
        zemfile_test::AppendToStore(kSingleTexts, texts, [&](int32_t k, S_WORD* r) { store.SaveWord(k, r); },
                                    [&] { store.EofWord(); });
        MEASURE m{};
        m.kind = 500;
        m.text_count = 1;
        const S_WORD value = Box<S_WORD>(0, 30, 15, 5, "1000");
        std::memcpy(&m.texts[0], &value, sizeof m.texts[0]);
        if (CMeasureList().MakeMeasure(&m) != 1) return nullptr;
        return OpenWritten("changes");
    }
    // The dialog's text replaced as the user types it, then Enter.
    static void TypeText(CDialog& dialog, const char* text) { Type(dialog, CSingleTextDlg::kText, text, true); }
    // The single text and the dimension's text as the drawing holds them.
    static std::pair<std::string, std::string> Texts() {
        struct Probe : CDrawData {
            using CSingleList::GetWord;
        } probe;
        std::string single = "?", measure = "?";
        if (CSingleList::data.pos.count[kSingleTexts] == 1) {
            S_WORD w{};
            if (probe.GetWord(0, &w) == 1) single = w.text;
        }
        if (CMeasureList::No == 1) measure = CMeasureList::data[0].texts[0].text;
        return {single, measure};
    }
};

TEST_F(TextChangeEndToEnd, ATextAndADimensionsTextChangedAndUndone) {
    QWidget* drawing = StartWithTexts();
    ASSERT_NE(drawing, nullptr);
    using Pair = std::pair<std::string, std::string>;
    const Pair before = Texts();
    ASSERT_EQ(before, Pair("ABC", "1000"));
    ASSERT_TRUE(IsCommandEnabled(frame_, 522));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 522));
    Pump();
    CSingleTextDlg& dlg = CSingleTextDlg::Instance(CSingleTextDlg::kTextChange);
    EXPECT_FALSE(dlg.IsWindowVisible()) << "the dialog waits for a pick";

    Click(drawing, At(7, 2.5));
    ASSERT_TRUE(dlg.IsWindowVisible());
    EXPECT_STREQ(dlg.Record().text, "ABC");
    TypeText(dlg, "XYZ");
    EXPECT_FALSE(dlg.IsWindowVisible());
    const Pair one = Texts();
    EXPECT_EQ(one, Pair("XYZ", "1000"));

    Click(drawing, At(7, 32.5));
    ASSERT_TRUE(dlg.IsWindowVisible());
    EXPECT_STREQ(dlg.Record().text, "1000");
    TypeText(dlg, "2000");
    const Pair two = Texts();
    EXPECT_EQ(two, Pair("XYZ", "2000"));
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(+CWorkList::data.mode, 0);

    const Pair states[] = {before, one, two};
    for (int round = 0; round < 2; ++round) {
        for (int k = 1; k >= 0; --k) {
            QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
            Pump();
            EXPECT_EQ(Texts(), states[k]) << "undo to " << k << " in " << round;
        }
        for (int k = 1; k <= 2; ++k) {
            QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
            Pump();
            EXPECT_EQ(Texts(), states[k]) << "redo to " << k << " in " << round;
        }
    }
    EXPECT_EQ(CUndoStack::Broken(), 0);
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 356));
    Pump();
    EXPECT_EQ(Texts(), two) << "saved unchanged";
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(beeps, 0);
}

}  // namespace
