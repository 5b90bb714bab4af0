// The layer setting: dialog 280 offscreen through the test driver (the
// first opening applying the current set once, the list and its extended
// selection, the state buttons, the sets chosen and stored, a drawing
// without layers, the remembered selection past 1,000 rows), with the
// records it hands the module recorded; and the module itself through the
// registry's binding on the recording surface.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <QtTest/QtTest>

#include <memory>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "layer/layer_command.h"
#include "layer/layer_command_register.h"
#include "layer/layer_name_dlg.h"
#include "layer/layer_set_dlg.h"
#include "layer/layer_states_dlg.h"
#include "layer_set_fixture.h"
#include "mode_dispatcher.h"
#include "platform/controls.h"
#include "platform/listview.h"
#include "module_registry.h"
#include "shared/tests/command_surface_fixture.h"

namespace {

// Stands in for the real dialog with one thing changed: a record the dialog would hand on ends up
// in a vector, so the tests can count the applies without any module being bound.
class RecordingSetDlg : public CLayerSetDlg {
public:
    std::vector<DDE_BUF> sent;

protected:
    int Deliver(DDE_BUF* record) override {
        // Copied by value, so the record can still be looked at after the caller's buffer is gone.
        sent.push_back(*record);
        return 1;
    }
};

// The dialog object exists from SetUp on, but its window comes with Open(). A test can therefore
// first write the sets file and the layer table, which the first opening reads.
class LayerSetDlgTest : public LayerSetFixture {
protected:
    void SetUp() override {
        LayerSetFixture::SetUp();
        dlg = std::make_unique<RecordingSetDlg>();
    }
    void TearDown() override {
        // The window goes before the object, and both go before the fixture's own teardown. A test
        // that never got as far as a window has nothing to destroy, hence the check.
        if (IsWindow(dlg->GetSafeHwnd())) dlg->DestroyWindow();
        dlg.reset();
        LayerSetFixture::TearDown();
    }
    // May be called again on the same dialog after it was hidden. A failed ASSERT leaves this
    // helper only, not the test that called it.
    void Open() {
        ASSERT_EQ(dlg->Prepare(), 1);
        Pump();
    }
    // The controls exist once the dialog has been prepared, so this and Sets() are for use after
    // Open().
    CListCtrl& List() const { return *dynamic_cast<CListCtrl*>(dlg->GetDlgItem(CLayerSetDlg::kList)); }
    CComboBox& Sets() const { return *dynamic_cast<CComboBox*>(dlg->GetDlgItem(CLayerSetDlg::kSets)); }
    // The state column from the top row down: "○" for state 1, "△" for 11 and "×" for 0.
    std::vector<std::string> Marks() const {
        std::vector<std::string> marks;
        for (int row = 0; row < List().GetItemCount(); ++row) marks.push_back(List().GetItemText(row, 1));
        return marks;
    }
    // The flags are the MK_ modifiers held during the click, and row -1 clicks below the rows.
    // Pending messages are dispatched before returning, so the dialog has followed the selection
    // when the test looks.
    void ClickRow(int row, UINT flags = 0) {
        List().Click(row, flags);
        DispatchPendingMessages();
    }
    // Which of the boxes 220, 221, 222 are ticked.
    std::vector<int> Ticked() const {
        std::vector<int> ticked;
        for (int id : {CLayerSetDlg::kShown, CLayerSetDlg::kHidden, CLayerSetDlg::kProvisional}) {
            if (dlg->IsDlgButtonChecked(id) == BST_CHECKED) ticked.push_back(id);
        }
        // All ticked boxes are returned, so comparing with a vector of one id also proves that the
        // other two are clear.
        return ticked;
    }
    // Records sent since the last look, each checked as an apply of 307.
    size_t Applied() {
        for (const DDE_BUF& r : dlg->sent) {
            // These are EXPECTs, so a wrong record is reported and the count still comes back. The
            // vector is emptied at the end: a second call straight after the first gives 0, and a
            // bare call throws away what came before.
            EXPECT_EQ(r.length, 16);
            EXPECT_EQ(r.command, 307);
            EXPECT_EQ(r.code, 0);
            EXPECT_EQ(r.kind, 6);
        }
        const size_t n = dlg->sent.size();
        dlg->sent.clear();
        return n;
    }

    std::unique_ptr<RecordingSetDlg> dlg;
};

TEST_F(LayerSetDlgTest, TheFirstOpeningAppliesTheCurrentSetAndALaterOneOnlyRefreshes) {
    WriteSets("B", {{"A", {1, 1, 1, 1}}, {"B", {0, 11, 1, 0}}, {"C", {11, 11, 11, 11}}});
    Open();
    // Set B is the current one, so its four states now stand in the table for layers 0 to 3, and
    // the marks below follow them row by row.
    EXPECT_EQ(States(4), (std::vector<uint8_t>{0, 11, 1, 0}));
    EXPECT_EQ(Marks(), (std::vector<std::string>{"×", "△", "○", "×"}));
    EXPECT_EQ(List().GetItemText(3, 0), "3");
    EXPECT_EQ(List().GetItemText(3, 2), "L3");
    ASSERT_EQ(List().GetColumnCount(), 3);
    EXPECT_EQ(List().Columns()[0].heading, "番号");
    EXPECT_EQ(List().Columns()[2].width, 200);
    EXPECT_EQ(DialogItemText(*dlg, CLayerSetDlg::kNumber), "0");
    EXPECT_EQ(DialogItemText(*dlg, CLayerSetDlg::kName), "L0");
    // The opening makes layer 0 current, and set B gave that layer state 0, so the hidden box is
    // the ticked one.
    EXPECT_EQ(Ticked(), std::vector<int>{CLayerSetDlg::kHidden});
    EXPECT_EQ(Sets().GetCount(), 3);
    EXPECT_EQ(ComboItemText(&Sets(), Sets().GetCurSel()), "B");
    EXPECT_EQ(Applied(), 0u) << "the opening changes the table only";

    // Hidden and started again: the set is not applied a second time.
    dlg->OnCancel();
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_EQ(Applied(), 1u) << "Esc ends as 終了 does";
    // The table and the file disagree on purpose from here: set A, now current in the file, would
    // turn all four layers to 0. Finding 1, 1, 1, 11 after the second opening shows that no set
    // was applied.
    SetStates({1, 1, 1, 11});
    WriteSets("A", {{"A", {0, 0, 0, 0}}});
    Open();
    EXPECT_EQ(States(4), (std::vector<uint8_t>{1, 1, 1, 11}));
    EXPECT_EQ(Marks(), (std::vector<std::string>{"○", "○", "○", "△"}));
    EXPECT_EQ(Sets().GetCount(), 1) << "the names are read again";
}

TEST_F(LayerSetDlgTest, WithoutTheFileTheTableKeepsItsStates) {
    // With no sets file the first opening has nothing to apply, so the states set next must come
    // through untouched.
    std::remove(path.c_str());
    SetStates({1, 0, 11, 1});
    Open();
    EXPECT_EQ(States(4), (std::vector<uint8_t>{1, 0, 11, 1}));
    EXPECT_EQ(Sets().GetCount(), 0);
    // No set named as current: the first item is chosen.
    WriteSets("none", {{"Y", {1}}, {"X", {1}}});
    dlg->FillRegistered();
    // "X" is chosen although "Y" was given first: the first item is meant in the combo's order,
    // not in the order of writing.
    EXPECT_EQ(ComboItemText(&Sets(), Sets().GetCurSel()), "X");
}

TEST_F(LayerSetDlgTest, TheNewestSelectedRowBecomesCurrentAndADeselectedOneLeavesIt) {
    UseLayers(6);
    // Set so that the provisional box has to tick once row 4 becomes current.
    CZemInfo::_tbl->layer[4].state = kStateShownOnly;
    // Without the file the first opening applies no set that could overwrite the state just given
    // to layer 4.
    std::remove(path.c_str());
    Open();
    // The opening selected layer 0's row itself: a Ctrl click adds the
    // newest row, which becomes current.
    ASSERT_EQ(dlg->SelectedRows(), std::vector<int>{0});
    ClickRow(3, MK_CONTROL);
    EXPECT_EQ(dlg->SelectedRows(), (std::vector<int>{0, 3}));
    EXPECT_EQ(dlg->Current(), 3);
    EXPECT_EQ(DialogItemText(*dlg, CLayerSetDlg::kName), "L3");
    ClickRow(2);
    EXPECT_EQ(dlg->Current(), 2);
    EXPECT_EQ(DialogItemText(*dlg, CLayerSetDlg::kName), "L2");
    ClickRow(4, MK_CONTROL);
    EXPECT_EQ(dlg->Current(), 4);
    EXPECT_EQ(Ticked(), std::vector<int>{CLayerSetDlg::kProvisional});
    // Row 2 was selected already, so the Ctrl click takes it out. Nothing is newly selected, and
    // layer 4 stays current.
    ClickRow(2, MK_CONTROL);  // deselected
    EXPECT_EQ(dlg->SelectedRows(), std::vector<int>{4});
    EXPECT_EQ(dlg->Current(), 4);
    ClickRow(1, MK_SHIFT | MK_CONTROL);  // rows 1-2 from the anchor at 2 added
    EXPECT_EQ(dlg->SelectedRows(), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(dlg->Current(), 1) << "the first row that was not selected before";
    ClickRow(5);
    EXPECT_EQ(dlg->Current(), 5);
    EXPECT_EQ(DialogItemText(*dlg, CLayerSetDlg::kNumber), "5");
    EXPECT_EQ(Applied(), 0u) << "a selection applies nothing";

    // A number the table does not hold shows layer 0.
    dlg->SetDlgItemText(CLayerSetDlg::kNumber, "6");
    // The table holds layers 0 to 5, so 6 is the first number past its end. Setting the text is
    // enough to make the dialog put 0 back and show that layer; no pump is needed in between.
    EXPECT_EQ(DialogItemText(*dlg, CLayerSetDlg::kNumber), "0");
    EXPECT_EQ(dlg->Current(), 0);
    EXPECT_EQ(DialogItemText(*dlg, CLayerSetDlg::kName), "L0");
    dlg->SetDlgItemText(CLayerSetDlg::kNumber, "-1");
    EXPECT_EQ(dlg->Current(), 0);
    EXPECT_FALSE(SetDialogEditText(*dlg, CLayerSetDlg::kNumber, "3")) << "the field is the dialog's";
}

// Keys on the list's widget move and extend the selection as clicks do:
// the current layer follows the newest selected row and the panel is
// painted anew.
TEST_F(LayerSetDlgTest, TheCurrentLayerAndThePreviewFollowTheKeys) {
    UseLayers(6);
    CZemInfo::_tbl->layer[2].state = kStateHidden;
    std::remove(path.c_str());
    Open();
    // The keys go to the Qt widget behind the list control, so the way from the widget back to the
    // dialog is tested too.
    auto* table = WidgetOf<QTableWidget>(List());
    ASSERT_NE(table, nullptr);
    ClickRow(1);
    Pump();  // the widget shows it
    RECT panel{};
    dlg->GetDlgItem(CLayerSetDlg::kPreview)->GetWindowRect(&panel);
    // GetWindowRect answers in screen coordinates, while the client DC used below draws and reads
    // in the dialog's own.
    dlg->ScreenToClient(&panel);
    const POINT middle{(panel.left + panel.right) / 2, (panel.top + panel.bottom) / 2};
    constexpr COLORREF kScribble = RGB(1, 2, 3);
    // If the two colours were equal, the pixel check below would pass without any repaint.
    ASSERT_NE(CDraw::BkColor, kScribble);
    struct Press {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> selected;
        int current;
    };
    // The presses build on each other and must keep their order. Starting from row 1, Down selects
    // 2, Shift+Down adds 3, and Shift+Up drops 3 again; nothing is new then, so 3 stays current
    // although it is no longer selected.
    const Press presses[] = {
        {"down", Qt::Key_Down, Qt::NoModifier, {2}, 2},
        {"shift+down adds the newest row", Qt::Key_Down, Qt::ShiftModifier, {2, 3}, 3},
        {"shift+up gives it back and leaves the current one", Qt::Key_Up, Qt::ShiftModifier, {2}, 3},
        {"end", Qt::Key_End, Qt::NoModifier, {5}, 5},
        {"ctrl+home and ctrl+space add the first", Qt::Key_Space, Qt::ControlModifier, {0, 5}, 0},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        {
            // The panel is painted over before each press, so the background colour can return
            // only through a repaint. The block releases this DC before the keys are sent.
            CClientDC dc(dlg->GetSafeHwnd());
            CBrush scribble(kScribble);
            dc.FillRect(&panel, &scribble);
        }
        // Ctrl+Home moves to row 0 without selecting it, which leaves row 5 selected; the
        // Ctrl+Space that follows then adds row 0.
        if (p.key == Qt::Key_Space) QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(table, p.key, p.modifiers);
        Pump();
        EXPECT_EQ(dlg->SelectedRows(), p.selected);
        EXPECT_EQ(dlg->Current(), p.current);
        EXPECT_EQ(DialogItemText(*dlg, CLayerSetDlg::kNumber), std::to_string(p.current));
        CClientDC dc(dlg->GetSafeHwnd());
        EXPECT_EQ(dc.GetPixel(middle.x, middle.y), CDraw::BkColor) << "the panel is painted anew";
    }
    // Rows 0 and 5 are both selected here; the boxes show the state of the current layer, 0.
    EXPECT_EQ(Ticked(), std::vector<int>{CLayerSetDlg::kShown});
    // Home and two Downs end on row 2, the layer hidden at the start, so the ticked box has to
    // change.
    QTest::keyClick(table, Qt::Key_Home);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Down);
    Pump();
    EXPECT_EQ(dlg->Current(), 2);
    EXPECT_EQ(Ticked(), std::vector<int>{CLayerSetDlg::kHidden});
    EXPECT_EQ(Applied(), 0u) << "a selection applies nothing";
}

TEST_F(LayerSetDlgTest, TheStateButtons) {
    std::remove(path.c_str());
    Open();
    // Three rows provisional: marked, the table changed, applied.
    ClickRow(1);
    ClickRow(3, MK_SHIFT);
    ASSERT_TRUE(PressDialogButton(*dlg, CLayerSetDlg::kProvisional));
    // The click on row 1 set the anchor and the Shift click on row 3 took in rows 1 to 3; layer 0
    // lies outside and keeps 1.
    EXPECT_EQ(States(4), (std::vector<uint8_t>{1, 11, 11, 11}));
    EXPECT_EQ(Marks(), (std::vector<std::string>{"○", "△", "△", "△"}));
    EXPECT_EQ(Ticked(), std::vector<int>{CLayerSetDlg::kProvisional});
    EXPECT_EQ(Applied(), 1u);

    struct Case {
        const char* what;
        std::vector<int> rows;  // selected before the press
        std::vector<uint8_t> before;
        int button;
        std::vector<uint8_t> after;
        std::vector<int> ticked;
    };
    // In the inversion a 1 becomes 0, while 0 and 11 both become 1, so 1, 11, 0, 1 turns into 0,
    // 1, 1, 0. "Only the selected" sets the selected rows to 1, even a provisional one, and the
    // rest to 0.
    const std::vector<Case> cases = {
        {"hidden", {0, 2}, {1, 1, 11, 1}, CLayerSetDlg::kHidden, {0, 1, 0, 1}, {CLayerSetDlg::kHidden}},
        {"shown", {1}, {0, 0, 0, 11}, CLayerSetDlg::kShown, {0, 1, 0, 11}, {CLayerSetDlg::kShown}},
        {"all shown", {}, {0, 11, 0, 1}, CLayerSetDlg::kAllShown, {1, 1, 1, 1}, {CLayerSetDlg::kShown}},
        {"only the selected", {1, 3}, {0, 11, 1, 1}, CLayerSetDlg::kOnlySelected, {0, 1, 0, 1},
         {CLayerSetDlg::kShown}},
        {"only the selected, none", {}, {1, 11, 1, 1}, CLayerSetDlg::kOnlySelected, {0, 0, 0, 0},
         {CLayerSetDlg::kShown}},
        // A provisional layer is shown by the inversion, not hidden.
        {"inverted, current hidden", {0}, {1, 11, 0, 1}, CLayerSetDlg::kInvert, {0, 1, 1, 0},
         {CLayerSetDlg::kHidden}},
        {"inverted, current shown", {1}, {1, 11, 0, 1}, CLayerSetDlg::kInvert, {0, 1, 1, 0},
         {CLayerSetDlg::kShown}},
    };
    // One dialog serves all the cases, so each first sets up its own states and selection and
    // leaves nothing of the case before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetStates(c.before);
        // The states were written straight into the table, so the list has to be rebuilt to show
        // them. Rebuilding selects the remembered rows again, which is why the selection is
        // cleared after it and not before.
        dlg->RebuildList();
        ClickRow(-1);  // below the rows: nothing selected
        // Ctrl on each click, as a plain click would drop the rows selected before it.
        for (int row : c.rows) ClickRow(row, MK_CONTROL);
        // Drops any record left from the setup, so the count after the press belongs to the press
        // alone.
        Applied();
        ASSERT_TRUE(PressDialogButton(*dlg, c.button));
        EXPECT_EQ(States(4), c.after);
        std::vector<std::string> marks;
        for (uint8_t s : c.after) marks.push_back(s == 1 ? "○" : s == 11 ? "△" : "×");
        EXPECT_EQ(Marks(), marks);
        EXPECT_EQ(Ticked(), c.ticked);
        EXPECT_EQ(Applied(), 1u);
        EXPECT_EQ(dlg->SelectedRows(), c.rows) << "the rebuilt list keeps the selection";
    }

    // "終了" hides and applies; Enter leaves the dialog open.
    PressDialogKey(*dlg, CLayerSetDlg::kList, VK_RETURN);
    EXPECT_TRUE(dlg->IsWindowVisible());
    EXPECT_EQ(Applied(), 0u);
    ASSERT_TRUE(PressDialogButton(*dlg, CLayerSetDlg::kEnd));
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_EQ(Applied(), 1u);
}

TEST_F(LayerSetDlgTest, ChoosingASetAppliesItAndStoringOneMakesItCurrent) {
    WriteSets("A", {{"A", {1, 1, 1, 1}}, {"B", {0, 11, 1, 0}}});
    Open();
    Sets().SetCurSel(ComboItemOf(&Sets(), "B"));
    // SetCurSel sends no CBN_SELCHANGE by itself, so the notification a user's choice would cause
    // is sent by hand.
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CLayerSetDlg::kSets, CBN_SELCHANGE),
                     static_cast<LPARAM>(Sets().GetSafeHwnd()));
    EXPECT_EQ(States(4), (std::vector<uint8_t>{0, 11, 1, 0}));
    EXPECT_EQ(Marks(), (std::vector<std::string>{"×", "△", "○", "×"}));
    EXPECT_EQ(Applied(), 1u);
    CLayerStateFile file;
    // Read from disk, so the current name checked is the stored one and not something the dialog
    // remembers.
    ASSERT_TRUE(file.Load());
    EXPECT_EQ(file.CurrentName(), "A") << "a choice leaves the current name";

    // "名前をつけて登録": the set stored becomes current and is chosen.
    SetStates({11, 0, 0, 1});
    // The answer has to be in place before the press, because the name dialog opens and is
    // answered while the press is still running.
    AnswerNextDialog(kLayerStateNameTemplate, [](CDialog& d) {
        EXPECT_TRUE(SetDialogEditText(d, CLayerStateNameDlg::kName, "new"));
        EXPECT_TRUE(PressDialogButton(d, IDOK));
    });
    ASSERT_TRUE(PressDialogButton(*dlg, CLayerSetDlg::kRegister));
    EXPECT_EQ(ComboItemText(&Sets(), Sets().GetCurSel()), "new");
    EXPECT_EQ(Applied(), 0u) << "storing applies nothing";
    ASSERT_TRUE(file.Load());
    EXPECT_EQ(file.CurrentName(), "new");
    // The new set stands last in the file. Its states were put into the table without rebuilding
    // the list, so they show that storing takes them from the table and not from the marks.
    EXPECT_EQ(SetsNow().back().states, (std::vector<uint8_t>{11, 0, 0, 1}));

    // "登録情報を編集": the names read again whatever happened there.
    AnswerNextDialog(kLayerStateEditTemplate, [](CDialog& d) {
        EXPECT_TRUE(SetDialogEditText(d, CLayerStateEditDlg::kNewName, "B2"));
        EXPECT_TRUE(PressDialogButton(d, CLayerStateEditDlg::kRename));
    });
    ASSERT_TRUE(PressDialogButton(*dlg, CLayerSetDlg::kEditSets));
    // The answer typed only the new name, so the set renamed is the one the edit dialog came up
    // with: "new", just stored and current.
    EXPECT_EQ(ComboItemOf(&Sets(), "new"), -1);
    EXPECT_GE(ComboItemOf(&Sets(), "B2"), 0);
    EXPECT_EQ(Applied(), 0u);
}

TEST_F(LayerSetDlgTest, ADrawingWithoutLayersShowsAnEmptyListAndOnlyTheEndWorks) {
    UseLayers(0);
    WriteSets("A", {{"A", {1}}});
    Open();
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_EQ(DialogItemText(*dlg, CLayerSetDlg::kNumber), "0");
    // The number stays at 0 even though there is no layer 0, so there is no name to show and no
    // state to tick.
    EXPECT_EQ(DialogItemText(*dlg, CLayerSetDlg::kName), "");
    EXPECT_TRUE(Ticked().empty());
    // Taken before the presses and compared afterwards, so a press that rewrote the sets file
    // would be noticed.
    const std::vector<uint8_t> file = Bytes();
    for (int id : {CLayerSetDlg::kShown, CLayerSetDlg::kHidden, CLayerSetDlg::kProvisional, CLayerSetDlg::kAllShown,
                   CLayerSetDlg::kOnlySelected, CLayerSetDlg::kInvert, CLayerSetDlg::kRegister,
                   CLayerSetDlg::kEditSets}) {
        ASSERT_TRUE(PressDialogButton(*dlg, id)) << id;  // no dialog opens: none is answered
    }
    Sets().SetCurSel(0);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CLayerSetDlg::kSets, CBN_SELCHANGE),
                     static_cast<LPARAM>(Sets().GetSafeHwnd()));
    // There is no row 0 to hit; the click must be harmless on an empty list as well.
    ClickRow(0);
    EXPECT_EQ(Applied(), 0u);
    EXPECT_EQ(Bytes(), file);
    ASSERT_TRUE(PressDialogButton(*dlg, CLayerSetDlg::kEnd));
    EXPECT_EQ(Applied(), 1u);
    EXPECT_FALSE(dlg->IsWindowVisible());
}

// Only the first 1,000 selected rows are remembered between two changes of
// the selection; rows after them count as newly selected.
TEST_F(LayerSetDlgTest, TheRememberedSelectionKeepsTheFirst1000Rows) {
    // More rows than the 1,000 that are remembered, so the limit falls inside the selection.
    UseLayers(1200);
    std::remove(path.c_str());
    Open();
    ClickRow(0);
    ClickRow(1199, MK_SHIFT);
    EXPECT_EQ(dlg->SelectedRows().size(), 1200u);
    // Row 0 was already selected by the click before, so the first new row of the range is 1.
    EXPECT_EQ(dlg->Current(), 1);
    ClickRow(5, MK_CONTROL);  // deselected
    // Rows 0 to 999 were remembered. Taking out row 5 adds nothing, yet row 1000 is selected and
    // not among the remembered ones, so it passes for new.
    EXPECT_EQ(dlg->Current(), 1000) << "the first row past the remembered ones";
    // A rebuilt list selects again what it remembers.
    ASSERT_TRUE(PressDialogButton(*dlg, CLayerSetDlg::kAllShown));
    // That last change left rows 0 to 4 and 6 to 1000 remembered, exactly 1,000, and the rows
    // after them lose their selection in the rebuild.
    EXPECT_EQ(dlg->SelectedRows().size(), 1000u);
    EXPECT_EQ(List().GetItemCount(), 1200);
}

// ---- The module ----

class LayerCommandTest : public CommandSurfaceTest {
protected:
    LayerCommandTest() : CommandSurfaceTest(0x5c41, "/home/user/layers.zem") {}
    void SetUp() override {
        // The surface is set up before the module is bound, and TearDown goes the other way round.
        CommandSurfaceTest::SetUp();
        module = BindModule<CLayerCommand>();
        // Lines on layers 0, 1 and 2 (2 is provisional in this drawing).
        pick.Store(std::vector<LINE>{Ln(0, 0, 0, 10, 0, 0), Ln(0, 0, 5, 10, 5, 1), Ln(0, 0, 9, 10, 9, 2)});
        pick.GetDataFromList();
    }
    void TearDown() override {
        // The registry outlives the test, so the entry is taken out for the tests that follow.
        CModuleRegistry::Unregister("CLayerCommand");
        CommandSurfaceTest::TearDown();
    }
};

TEST_F(LayerCommandTest, ARecordRenewsTheDisplayListAndTheCancelCodeHidesOnly) {
    EXPECT_EQ(module.start(309), 0) << "not the module's";
    EXPECT_EQ(module.on_mouse, nullptr);
    ASSERT_EQ(+CDisplayList::data.count[1], 3);
    // Written straight into the table: the display list still holds three lines until the record
    // arrives.
    CZemInfo::_tbl->layer[1].state = kStateHidden;
    EXPECT_EQ(SendRecord(307, 0), 1);
    EXPECT_EQ(+CDisplayList::data.count[1], 2) << "the hidden layer left, the provisional one stays";
    EXPECT_FALSE(surface.Log().empty()) << "the window painted anew";

    // Layer 1 is visible again, so renewing the list would bring the count back to 3. That it
    // stays at 2 below shows that code 323 renews nothing.
    CZemInfo::_tbl->layer[1].state = kStateEditable;
    EXPECT_EQ(SendRecord(308, 323), 1) << "neither dialog was made";
    EXPECT_EQ(+CDisplayList::data.count[1], 2) << "nothing renewed";
    EXPECT_EQ(module.on_command(nullptr), 0);
    EXPECT_EQ(module.hide_dialog(), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0) << "never the current mode";
}

TEST_F(LayerCommandTest, RegisteringLiftsTheGreyingOf307And308) {
    // SetUp has bound the module already, so it is taken out first to see the commands greyed.
    // TearDown later removes the entry made here.
    CModuleRegistry::Unregister("CLayerCommand");
    EXPECT_EQ(CModeDispatcher::CommandEnabled(307), 0);
    ASSERT_EQ(RegisterLayerCommand(), 1);
    EXPECT_EQ(CModeDispatcher::CommandEnabled(307), 1);
    EXPECT_EQ(CModeDispatcher::CommandEnabled(308), 1);
}

}  // namespace
