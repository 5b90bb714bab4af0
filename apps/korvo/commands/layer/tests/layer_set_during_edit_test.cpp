// The layer setting (dialog 280) while a layer edit (393) is open over the
// same drawing: a change of the states or of the registered sets ends the
// edit first, as OK ends it, so that neither the edit's OK (its working
// states) nor its Cancel (the snapshot, LAY_PAGE.DAT with it) takes the
// change back; when ending it moved the layers under the list, the list is
// shown anew with a beep and nothing changes until the user chooses again.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "layer/layer_name_dlg.h"
#include "layer/layer_set_dlg.h"
#include "layer/layer_states.h"
#include "layer/layer_states_dlg.h"
#include "layer/tests/layer_edit_fixture.h"
#include "platform/listview.h"

namespace {

using States = std::vector<uint8_t>;
using Names = std::vector<std::string>;

class RecordingSetDlg : public CLayerSetDlg {
public:
    int applied = 0;

protected:
    int Deliver(DDE_BUF* /*record*/) override {
        ++applied;
        return 1;
    }
};

class LayerSetDuringEditTest : public LayerEditTest {
protected:
    void SetUp() override {
        LayerEditTest::SetUp();
        // Made while the sets file names no set, so that its first opening
        // applies none; the cases' starts only refresh it.
        set = std::make_unique<RecordingSetDlg>();
        OpenSetting();
        set->ShowWindow(SW_HIDE);
    }
    void TearDown() override {
        if (IsWindow(set->GetSafeHwnd())) set->DestroyWindow();
        set.reset();
        LayerEditTest::TearDown();
    }

public:  // for the cases' lambdas
    // Layers "L0" ... "L3", all shown, each with one line.
    void Fresh() {
        file.EmptyDrawing();
        UseLayers(kLayers);
        PutLines({0, 1, 2, 3});
    }
    void OpenSetting() {
        ASSERT_EQ(set->Prepare(), 1);
        Pump();
    }
    CListCtrl& List() const { return *dynamic_cast<CListCtrl*>(set->GetDlgItem(CLayerSetDlg::kList)); }
    CComboBox& Sets() const { return *dynamic_cast<CComboBox*>(set->GetDlgItem(CLayerSetDlg::kSets)); }
    void ClickRow(int row, UINT flags = 0) {
        List().Click(row, flags);
        DispatchPendingMessages();
    }
    Names Rows() const {
        Names names;
        for (int row = 0; row < List().GetItemCount(); ++row) names.push_back(List().GetItemText(row, 2));
        return names;
    }
    void ChooseSet(const std::string& name) {
        Sets().SetCurSel(ComboItemOf(&Sets(), name));
        set->SendMessage(WM_COMMAND, MAKEWPARAM(CLayerSetDlg::kSets, CBN_SELCHANGE),
                         static_cast<LPARAM>(Sets().GetSafeHwnd()));
    }
    static States TableStates() {
        States states;
        for (int i = 0; i < CZemInfo::_tbl->head.layers; ++i) {
            const uint8_t state = CZemInfo::_tbl->layer[i].state;  // packed: by value
            states.push_back(state);
        }
        return states;
    }
    // TEMP\LAY_PAGE.DAT holding the sets, each of layers 0-3.
    static void WriteSets(const std::vector<std::pair<std::string, States>>& sets) {
        WriteLayerSets();
        CLayerStateFile file;
        ASSERT_TRUE(file.Load());
        for (const auto& [name, states] : sets) ASSERT_EQ(file.Register(name, states), CLayerStateFile::kDone);
        ASSERT_TRUE(file.Save());
    }
    static Names SetNames() {
        CLayerStateFile file;
        EXPECT_TRUE(file.Load());
        Names names;
        for (int k = 0; k < file.Count(); ++k) names.push_back(file.Name(k));
        return names;
    }

    std::unique_ptr<RecordingSetDlg> set;
};

// A change of the states with the layers as the list shows them applies at
// once; the edit it ended keeps what it did (an exchange of the data of
// layers 0 and 1, which moves no layer), and neither 308's Cancel nor its
// OK afterwards, nor a Cancel of an edit started after the change, takes
// the states back.
TEST_F(LayerSetDuringEditTest, AChangeOfStatesSurvivesTheEditsLaterEnds) {
    struct Change {
        const char* what;
        std::function<void(LayerSetDuringEditTest&)> run;
        States after;  // layers 0-3
    };
    const Change changes[] = {
        {"row 1 hidden",
         [](LayerSetDuringEditTest& t) {
             t.ClickRow(1);
             ASSERT_TRUE(PressDialogButton(*t.set, CLayerSetDlg::kHidden));
         },
         {1, 0, 1, 1}},
        {"rows 1-2 provisional",
         [](LayerSetDuringEditTest& t) {
             t.ClickRow(1);
             t.ClickRow(2, MK_SHIFT);
             ASSERT_TRUE(PressDialogButton(*t.set, CLayerSetDlg::kProvisional));
         },
         {1, 11, 11, 1}},
        {"only row 3 shown",
         [](LayerSetDuringEditTest& t) {
             t.ClickRow(3);
             ASSERT_TRUE(PressDialogButton(*t.set, CLayerSetDlg::kOnlySelected));
         },
         {0, 0, 0, 1}},
        {"inverted", [](LayerSetDuringEditTest& t) { ASSERT_TRUE(PressDialogButton(*t.set, CLayerSetDlg::kInvert)); },
         {0, 0, 0, 0}},
        {"set B chosen", [](LayerSetDuringEditTest& t) { t.ChooseSet("B"); }, {0, 11, 1, 0}},
    };
    enum End { kCancel, kOk, kCancelOfANewEdit };
    for (const Change& c : changes) {
        for (const End end : {kCancel, kOk, kCancelOfANewEdit}) {
            SCOPED_TRACE(std::string(c.what) + (end == kCancel ? ", Cancel" : end == kOk ? ", OK" : ", a new edit"));
            Fresh();
            WriteSets({{"A", {1, 1, 1, 1}}, {"B", {0, 11, 1, 0}}});
            CLayerEditDlg& edit = Start();
            ClickPanel(edit, 0);
            ASSERT_TRUE(PressDialogButton(edit, CLayerEditDlg::kExchange));
            ClickPanel(edit, 1);
            ASSERT_TRUE(PressDialogButton(edit, CLayerEditDlg::kExecute));
            ASSERT_EQ(LineLayers(), (std::vector<int>{1, 0, 2, 3}));
            OpenSetting();
            set->applied = 0;
            beeps = 0;
            c.run(*this);
            EXPECT_FALSE(edit.EditOpen()) << "the edit ended before the change";
            EXPECT_EQ(Rows(), (Names{"L0", "L1", "L2", "L3"}));
            EXPECT_EQ(set->applied, 1);
            EXPECT_EQ(beeps, 0);
            EXPECT_EQ(TableStates(), c.after);

            switch (end) {
                case kCancel: EXPECT_EQ(edit.OnCancelButton(), 0) << "nothing to read back"; break;
                case kOk: EXPECT_EQ(edit.OnOkButton(), 0); break;
                case kCancelOfANewEdit:
                    Start();
                    ASSERT_TRUE(PressCancel(edit));
                    break;
            }
            EXPECT_EQ(TableStates(), c.after);
            EXPECT_EQ(LineLayers(), (std::vector<int>{1, 0, 2, 3})) << "the edit's work stays";
            EXPECT_FALSE(edit.EditOpen());
            set->ShowWindow(SW_HIDE);
        }
    }
}

// The first opening of 307 applies the current set: over an open edit it
// ends the edit first, and the set stays applied after 308's Cancel.
TEST_F(LayerSetDuringEditTest, TheFirstOpeningEndsAnOpenEditBeforeItAppliesTheCurrentSet) {
    Fresh();
    WriteSets({{"A", {1, 1, 1, 1}}, {"B", {0, 11, 1, 0}}});  // B current
    CLayerEditDlg& edit = Start();
    RecordingSetDlg first;
    ASSERT_EQ(first.Prepare(), 1);
    Pump();
    EXPECT_FALSE(edit.EditOpen());
    EXPECT_EQ(TableStates(), (States{0, 11, 1, 0}));
    EXPECT_EQ(edit.OnCancelButton(), 0);
    EXPECT_EQ(TableStates(), (States{0, 11, 1, 0}));
    EXPECT_EQ(beeps, 0);
    first.DestroyWindow();
}

// When ending the edit inserted, deleted or renamed layers under the rows
// (or the edit had already ended by its own OK since the list was made),
// a press that would change states shows the layers anew with a beep and
// changes nothing; the next press, on the rows as they are now, applies.
TEST_F(LayerSetDuringEditTest, AListTheLayersMovedUnderIsShownAnewAndNothingChanges) {
    struct Case {
        const char* what;
        bool setting_first;  // 307 open before 308 started
        std::function<void(CLayerEditDlg&)> edit;
        bool ok_in_the_edit;  // 308's own OK before the press
        Names layers;         // the table after the edit ended
    };
    const Case cases[] = {
        {"insert at the top", false,
         [](CLayerEditDlg& d) {
             AnswerAdd("NEW", 220);
             ASSERT_TRUE(PressDialogButton(d, CLayerEditDlg::kAdd));
         },
         false, {"NEW", "L0", "L1", "L2", "L3"}},
        {"insert at the top, 307 open first", true,
         [](CLayerEditDlg& d) {
             AnswerAdd("NEW", 220);
             ASSERT_TRUE(PressDialogButton(d, CLayerEditDlg::kAdd));
         },
         false, {"NEW", "L0", "L1", "L2", "L3"}},
        {"layer 1 deleted", true,
         [](CLayerEditDlg& d) {
             ClickPanel(d, 1);
             ASSERT_TRUE(PressDialogButton(d, CLayerEditDlg::kDelete));
         },
         false, {"L0", "L2", "L3"}},
        {"layer 2 renamed", true,
         [](CLayerEditDlg& d) {
             ClickPanel(d, 2);
             AnswerRename("R2");
             ASSERT_TRUE(PressDialogButton(d, CLayerEditDlg::kRename));
         },
         false, {"L0", "L1", "R2", "L3"}},
        {"insert at the top, 308's own OK", true,
         [](CLayerEditDlg& d) {
             AnswerAdd("NEW", 220);
             ASSERT_TRUE(PressDialogButton(d, CLayerEditDlg::kAdd));
         },
         true, {"NEW", "L0", "L1", "L2", "L3"}},
    };
    struct Press {
        const char* what;
        std::function<void(LayerSetDuringEditTest&)> run;
    };
    const Press presses[] = {
        {"hidden", [](LayerSetDuringEditTest& t) { ASSERT_TRUE(PressDialogButton(*t.set, CLayerSetDlg::kHidden)); }},
        {"all shown",
         [](LayerSetDuringEditTest& t) { ASSERT_TRUE(PressDialogButton(*t.set, CLayerSetDlg::kAllShown)); }},
        {"set A chosen", [](LayerSetDuringEditTest& t) { t.ChooseSet("A"); }},
    };
    for (const Case& c : cases) {
        for (const Press& p : presses) {
            SCOPED_TRACE(std::string(c.what) + ", " + p.what);
            Fresh();
            CZemInfo::_tbl->layer[3].state = kStateHidden;
            WriteSets({{"A", {0, 0, 0, 0}}});
            if (c.setting_first) OpenSetting();
            CLayerEditDlg& edit = Start();
            c.edit(edit);
            if (c.ok_in_the_edit) {
                ASSERT_TRUE(PressDialogButton(edit, CLayerEditDlg::kOkEdit));
            }
            if (!c.setting_first) OpenSetting();
            // The live table when 307 listed it, not the edit's working copy.
            ASSERT_EQ(Rows(), (Names{"L0", "L1", "L2", "L3"}));
            ClickRow(1);
            // The states the edit's end alone gives the table.
            States before;
            for (int i = 0; i < edit.layer_count; ++i) {
                const uint8_t state = edit.layers[i].state;  // packed: by value
                before.push_back(state);
            }
            if (!edit.EditOpen()) before = TableStates();
            set->applied = 0;
            beeps = 0;
            p.run(*this);
            EXPECT_FALSE(edit.EditOpen());
            EXPECT_EQ(LayerNames(), c.layers);
            EXPECT_EQ(Rows(), c.layers) << "the list shows the layers anew";
            EXPECT_EQ(beeps, 1);
            EXPECT_EQ(set->applied, 0);
            EXPECT_EQ(TableStates(), before) << "nothing changed";

            // Chosen again on the list as it is now: applied.
            if (std::string(p.what) == "set A chosen") {
                EXPECT_NE(ComboItemOf(&Sets(), "A"), Sets().GetCurSel()) << "A can be chosen again";
            }
            p.run(*this);
            EXPECT_EQ(beeps, 1);
            EXPECT_EQ(set->applied, 1);
            EXPECT_NE(TableStates(), before);
            set->ShowWindow(SW_HIDE);
        }
    }
}

// A set registered, copied, renamed or deleted in 307 while an edit is open
// ends the edit first: its Cancel, which would have made LAY_PAGE.DAT anew
// from the snapshot, has nothing left to read back. The rows did not move,
// so the change is made at once.
TEST_F(LayerSetDuringEditTest, AChangeOfTheSetsSurvivesTheEditsCancel) {
    struct Case {
        const char* what;
        int button;  // of 307
        UINT dialog;
        std::function<void(CDialog&)> answer;
        Names sets;  // in the file afterwards
    };
    const Case cases[] = {
        {"registered", CLayerSetDlg::kRegister, kLayerStateNameTemplate,
         [](CDialog& d) {
             EXPECT_TRUE(SetDialogEditText(d, CLayerStateNameDlg::kName, "mine"));
             EXPECT_TRUE(PressDialogButton(d, IDOK));
         },
         {"A", "B", "mine"}},
        {"copied", CLayerSetDlg::kEditSets, kLayerStateEditTemplate,
         [](CDialog& d) {
             EXPECT_TRUE(SetDialogEditText(d, CLayerStateEditDlg::kNewName, "A2"));
             EXPECT_TRUE(PressDialogButton(d, CLayerStateEditDlg::kCopy));
         },
         {"A", "B", "A2"}},
        {"renamed", CLayerSetDlg::kEditSets, kLayerStateEditTemplate,
         [](CDialog& d) {
             EXPECT_TRUE(SetDialogEditText(d, CLayerStateEditDlg::kNewName, "B2"));
             EXPECT_TRUE(PressDialogButton(d, CLayerStateEditDlg::kRename));
         },
         {"A", "B2"}},
        {"deleted", CLayerSetDlg::kEditSets, kLayerStateEditTemplate,
         [](CDialog& d) { EXPECT_TRUE(PressDialogButton(d, CLayerStateEditDlg::kDelete)); }, {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        WriteSets({{"A", {1, 1, 1, 1}}, {"B", {0, 1, 1, 0}}});  // B current
        CLayerEditDlg& edit = Start();
        OpenSetting();
        beeps = 0;
        AnswerNextDialog(c.dialog, c.answer);
        ASSERT_TRUE(PressDialogButton(*set, c.button));
        EXPECT_FALSE(edit.EditOpen()) << "the edit ended before the file was written";
        EXPECT_EQ(SetNames(), c.sets);
        EXPECT_EQ(beeps, 0);
        EXPECT_EQ(edit.OnCancelButton(), 0) << "nothing to read back";
        EXPECT_EQ(SetNames(), c.sets);
        set->ShowWindow(SW_HIDE);
    }
}

}  // namespace
