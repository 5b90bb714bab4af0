// The text search and replace through the whole program: korvo's own main
// frame with the command installed as the program installs it, on a
// drawing opened from its file that holds a single text, a grid mark and a
// dimension, driven by Ctrl+F, the menu bar, the dialogs and real Qt key
// events; the replacements undone and redone, saved and read back. Each
// case runs in a process of its own.
#include "text/tests/text_end_to_end.h"

#include <QImage>

#include <cstring>
#include <string>
#include <vector>

#include "gridset/gridset.h"
#include "measureset/measureset.h"
#include "text/text_search_command_register.h"
#include "UndoStack/UndoStack.h"

namespace {

using text_end_to_end::Box;

class TextSearchEndToEnd : public TextEndToEnd {
protected:
    TextSearchEndToEnd() : TextEndToEnd([] { InstallTextSearchCommand(); }) {}

    // The program with a drawing opened from its file: the single text
    // "KA1", a grid whose first mark reads "KA2" and a dimension whose text
    // reads "KA3".
    QWidget* StartWithTexts() {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        std::vector<S_WORD> texts = {Box<S_WORD>(0, 0, 15, 5, "KA1")};
        zemfile_test::AppendToStore(kSingleTexts, texts, [&](int32_t k, S_WORD* r) { store.SaveWord(k, r); },
                                    [&] { store.EofWord(); });
        B_STREET grid{};
        grid.mark_radius = 4;
        grid.pitch_line_offset = grid.overall_line_offset = 5;
        grid.x_pitch_count = grid.y_pitch_count = 1;
        grid.x_side = grid.y_side = 956;
        grid.x_pitches[0] = grid.y_pitches[0] = 60;
        const DPT origin{60, 60};
        if (CStreetList().MakeStreet(&origin, &grid) != 1 || CStreetList::data[0].text_count < 1) return nullptr;
        std::strcpy(CStreetList::data[0].texts[0].text, "KA2");
        MEASURE m{};
        m.kind = 500;
        m.text_count = 1;
        m.texts[0] = Box<TEXT>(0, 30, 15, 5, "KA3");
        if (CMeasureList().MakeMeasure(&m) != 1) return nullptr;
        return OpenWritten("search");
    }
    // The three texts as the drawing holds them.
    static std::vector<std::string> Texts() {
        struct Probe : CDrawData {
            using CSingleList::GetWord;
        } probe;
        std::vector<std::string> out(3, "?");
        S_WORD w{};
        if (CSingleList::data.pos.count[kSingleTexts] == 1 && probe.GetWord(0, &w) == 1) out[0] = w.text;
        if (CStreetList::No == 1) out[1] = CStreetList::data[0].texts[0].text;
        if (CMeasureList::No == 1) out[2] = CMeasureList::data[0].texts[0].text;
        return out;
    }
    static void Enter(CDialog& dialog, int id) {
        QLineEdit* edit = Edit(dialog, id);
        ASSERT_NE(edit, nullptr);
        QTest::keyClick(edit, Qt::Key_Return);
        Pump();
    }
};

TEST_F(TextSearchEndToEnd, CtrlFFindsEachTextAndReplaceChangesEachUndoRestoresThem) {
    QWidget* drawing = StartWithTexts();
    ASSERT_NE(drawing, nullptr);
    using Texts3 = std::vector<std::string>;
    ASSERT_EQ(Texts(), Texts3({"KA1", "KA2", "KA3"}));

    // The grid on, so that the hits' frames cross something drawn.
    CZemInfo::_tbl->head.drawing.grid_shown = 1;
    InvalidateRect(LiveWindow(), nullptr, TRUE);
    Pump();
    QTest::keyClick(drawing, Qt::Key_F, Qt::ControlModifier);
    Pump();
    ASSERT_EQ(CWorkList::data.mode, CTextSearchCommand::kSearch);
    CTextSearchDlg& search = CTextSearchDlg::Instance();
    ASSERT_TRUE(search.IsWindowVisible());
    Type(search, CTextSearchDlg::kFindField, "ka");
    // The single text, the grid mark, the dimension: the list order.
    const uint8_t order[] = {kTextInSingles, kTextInGrids, kTextInMeasures};
    for (uint8_t list : order) {
        Enter(search, CTextSearchDlg::kFindField);
        EXPECT_EQ(CTextSearchCommand::Search().found, 1);
        EXPECT_EQ(CTextSearchCommand::Search().list, list);
    }
    // After the last the search wraps round to the first.
    Enter(search, CTextSearchDlg::kFindField);
    EXPECT_EQ(CTextSearchCommand::Search().list, kTextInSingles);
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(Texts(), Texts3({"KA1", "KA2", "KA3"}));
    ASSERT_TRUE(PressDialogButton(search, CTextSearchDlg::kCancel));
    EXPECT_EQ(CWorkList::data.mode, 0);
    // The last frame went off and what it crossed is there again: the
    // window is as a whole repaint draws it.
    Pump();
    const QImage left = drawing->grab().toImage();
    InvalidateRect(LiveWindow(), nullptr, TRUE);
    Pump();
    EXPECT_TRUE(left == drawing->grab().toImage()) << "the frame left marks on the window";

    ASSERT_TRUE(ChooseMenuBarItem(*frame_, CTextSearchCommand::kReplace));
    Pump();
    CTextReplaceDlg& replace = CTextReplaceDlg::Instance();
    ASSERT_TRUE(replace.IsWindowVisible());
    Type(replace, CTextReplaceDlg::kFindField, "KA");
    Type(replace, CTextReplaceDlg::kReplaceField, "ZZZ");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(PressDialogButton(replace, CTextReplaceDlg::kReplace));
    EXPECT_EQ(Texts(), Texts3({"ZZZ1", "ZZZ2", "ZZZ3"}));
    EXPECT_EQ(CUndoStack::UndoSteps(), 3);
    ASSERT_TRUE(PressDialogButton(replace, CTextReplaceDlg::kCancel));
    EXPECT_EQ(CWorkList::data.mode, 0);

    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
        Pump();
    }
    EXPECT_EQ(Texts(), Texts3({"KA1", "KA2", "KA3"}));
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
        Pump();
    }
    EXPECT_EQ(Texts(), Texts3({"ZZZ1", "ZZZ2", "ZZZ3"}));
    EXPECT_EQ(beeps, 0);

    // Saved, closed and opened again: the file holds the replaced texts.
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 356));
    Pump();
    LiveFrame()->SendMessage(WM_CLOSE);
    Pump();
    ASSERT_EQ(CMainFrame::OpenFile(path_.c_str()), 1);
    Pump();
    EXPECT_EQ(Texts(), Texts3({"ZZZ1", "ZZZ2", "ZZZ3"}));
}

}  // namespace
