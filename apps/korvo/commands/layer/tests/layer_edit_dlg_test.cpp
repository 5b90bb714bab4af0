// The layer edit dialog offscreen on a drawing of every element kind with
// lines on four layers: its start and snapshot, OK and Cancel after each
// operation (after Cancel the drawing is the snapshot again, byte for
// byte), a second start and the framework's hide, the ends of an open edit
// that the program asks for, the snapshot that cannot be written or read
// back, and the edge cases of the operations.
#include <algorithm>
#include <functional>

#include "layer/coord_group_dlg.h"
#include "layer/layer_add_dlg.h"
#include "layer/layer_command.h"
#include "layer/layer_rename_dlg.h"
#include "layer/tests/layer_edit_fixture.h"

namespace {

using Lines = std::vector<int>;
using Names = std::vector<std::string>;

Lines Sorted(Lines v) {
    std::sort(v.begin(), v.end());
    return v;
}

const Lines kLineLayers = {0, 1, 2, 3, 1};

class LayerEditDlgTest : public LayerEditTest {
protected:
    // The edit started on the four layers and their lines, the snapshot's
    // bytes kept.
    CLayerEditDlg& StartOnLines(const Lines& layers = kLineLayers) {
        PutEveryKind(layers);
        AsRead();
        CLayerEditDlg& dlg = Start();
        snapshot = FileBytes(dlg.SnapshotPath());
        EXPECT_FALSE(snapshot.empty());
        return dlg;
    }
    static Names Working(const CLayerEditDlg& dlg) {
        Names names;
        for (int i = 0; i < dlg.layer_count; ++i)
            names.emplace_back(dlg.layers[i].name, strnlen(dlg.layers[i].name, sizeof dlg.layers[i].name));
        return names;
    }

    std::vector<char> snapshot;
};

// The start writes the whole drawing to the window's snapshot before the
// edit opens, loads the table as the working layers and shows page 1 with
// nothing picked: only insert, OK and Cancel are enabled.
TEST_F(LayerEditDlgTest, StartWritesTheSnapshotAndLoadsTheTable) {
    CLayerEditDlg& dlg = StartOnLines();
    EXPECT_TRUE(dlg.EditOpen());
    EXPECT_EQ(dlg.EditWindow(), kWindow);
    EXPECT_EQ(dlg.SnapshotPath(), temp_ + "/lay_edit." + std::to_string(kWindow) + ".zem");
    EXPECT_TRUE(snapshot == DrawingBytes("now")) << "the snapshot is the drawing as it was";
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(Working(dlg), (Names{"L0", "L1", "L2", "L3"}));
    EXPECT_EQ(DialogItemText(dlg, CLayerEditDlg::kPageText), "1/1");
    EXPECT_EQ(DialogItemText(dlg, CLayerEditDlg::kCaption0 + 2), "2 L2");
    EXPECT_EQ(DialogItemText(dlg, CLayerEditDlg::kCaption0 + 4), "");
    for (int id : {CLayerEditDlg::kAttrChange, CLayerEditDlg::kDelete, CLayerEditDlg::kRename, CLayerEditDlg::kCut,
                   CLayerEditDlg::kExchange, CLayerEditDlg::kExecute})
        EXPECT_FALSE(Enabled(dlg, id)) << id;
    for (int id : {CLayerEditDlg::kAdd, CLayerEditDlg::kOkEdit, CLayerEditDlg::kCancelEdit})
        EXPECT_TRUE(Enabled(dlg, id)) << id;
    ClickPanel(dlg, 1);
    EXPECT_EQ(dlg.a, 1);
    for (int id : {CLayerEditDlg::kDelete, CLayerEditDlg::kRename, CLayerEditDlg::kCut, CLayerEditDlg::kExchange})
        EXPECT_TRUE(Enabled(dlg, id)) << id;
    EXPECT_FALSE(Enabled(dlg, CLayerEditDlg::kAttrChange)) << "no attribute ticked";
    EXPECT_FALSE(Enabled(dlg, CLayerEditDlg::kExecute));
    ClickPanel(dlg, 5);
    EXPECT_EQ(dlg.a, 1) << "a panel without a layer picks nothing";
    EXPECT_EQ(beeps, 0);
}

// Each operation, then OK: the table takes the working layers and the
// lists keep the operation. The same, then Cancel: the drawing is the
// snapshot again, byte for byte, and the snapshot is gone either way. No
// undo step is written.
TEST_F(LayerEditDlgTest, OkKeepsAndCancelUndoesEveryOperation) {
    struct Case {
        const char* name;
        std::function<void(LayerEditDlgTest&, CLayerEditDlg&)> run;
        Names names;  // the table after OK
        Lines lines;  // the lines' layers after OK, sorted
    };
    const Case cases[] = {
        {"delete layer 1",
         [](LayerEditDlgTest&, CLayerEditDlg& d) {
             ClickPanel(d, 1);
             ASSERT_TRUE(PressDialogButton(d, CLayerEditDlg::kDelete));
         },
         {"L0", "L2", "L3"},
         {0, 1, 2}},
        {"insert at the top",
         [](LayerEditDlgTest&, CLayerEditDlg& d) {
             AnswerAdd("NEW", 220);
             ASSERT_TRUE(PressDialogButton(d, CLayerEditDlg::kAdd));
         },
         {"NEW", "L0", "L1", "L2", "L3"},
         {1, 2, 2, 3, 4}},
        {"insert at the bottom",
         [](LayerEditDlgTest&, CLayerEditDlg& d) {
             AnswerAdd("NEW", 221);
             ASSERT_TRUE(PressDialogButton(d, CLayerEditDlg::kAdd));
         },
         {"L0", "L1", "L2", "L3", "NEW"},
         {0, 1, 1, 2, 3}},
        {"insert before the picked layer",
         [](LayerEditDlgTest&, CLayerEditDlg& d) {
             ClickPanel(d, 2);
             AnswerAdd("NEW", 222);
             ASSERT_TRUE(PressDialogButton(d, CLayerEditDlg::kAdd));
         },
         {"L0", "L1", "NEW", "L2", "L3"},
         {0, 1, 1, 3, 4}},
        {"insert after the picked layer",
         [](LayerEditDlgTest&, CLayerEditDlg& d) {
             ClickPanel(d, 2);
             AnswerAdd("NEW", 223);
             ASSERT_TRUE(PressDialogButton(d, CLayerEditDlg::kAdd));
         },
         {"L0", "L1", "L2", "NEW", "L3"},
         {0, 1, 1, 2, 4}},
        {"rename",
         [](LayerEditDlgTest&, CLayerEditDlg& d) {
             ClickPanel(d, 2);
             AnswerRename("R2");
             ASSERT_TRUE(PressDialogButton(d, CLayerEditDlg::kRename));
         },
         {"L0", "L1", "R2", "L3"},
         {0, 1, 1, 2, 3}},
        {"cut and paste",
         [](LayerEditDlgTest&, CLayerEditDlg& d) {
             ClickPanel(d, 1);
             ASSERT_TRUE(PressDialogButton(d, CLayerEditDlg::kCut));
             ClickPanel(d, 3);
             ASSERT_TRUE(PressDialogButton(d, CLayerEditDlg::kExecute));
         },
         {"L0", "L1", "L2", "L3"},
         {0, 2, 3, 3, 3}},
        {"exchange",
         [](LayerEditDlgTest&, CLayerEditDlg& d) {
             ClickPanel(d, 0);
             ASSERT_TRUE(PressDialogButton(d, CLayerEditDlg::kExchange));
             ClickPanel(d, 1);
             ASSERT_TRUE(PressDialogButton(d, CLayerEditDlg::kExecute));
         },
         {"L0", "L1", "L2", "L3"},
         {0, 0, 1, 2, 3}},
        {"colour only",
         [](LayerEditDlgTest&, CLayerEditDlg& d) {
             ClickPanel(d, 1);
             if (d.apply_colour == 0) {
                 ASSERT_TRUE(PressDialogButton(d, CLayerEditDlg::kApplyColour));
             }
             d.attr.colour = 0x00FF00;
             ASSERT_TRUE(PressDialogButton(d, CLayerEditDlg::kAttrChange));
         },
         {"L0", "L1", "L2", "L3"},
         {0, 1, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        for (const bool ok : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (ok ? ", OK" : ", Cancel"));
            file.EmptyDrawing();
            UseLayers(kLayers);
            CLayerEditDlg& dlg = StartOnLines();
            c.run(*this, dlg);
            if (ok) {
                ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kOkEdit));
                EXPECT_EQ(LayerNames(), c.names);
                EXPECT_EQ(Sorted(LineLayers()), c.lines);
            } else {
                ASSERT_TRUE(PressCancel(dlg));
                EXPECT_EQ(LayerNames(), (Names{"L0", "L1", "L2", "L3"}));
                EXPECT_TRUE(DrawingBytes("cancelled") == snapshot) << "the drawing is the snapshot again";
            }
            EXPECT_FALSE(dlg.EditOpen());
            EXPECT_FALSE(dlg.IsWindowVisible());
            EXPECT_FALSE(Exists(temp_ + "/lay_edit." + std::to_string(kWindow) + ".zem"));
            EXPECT_EQ(CUndoStack::UndoSteps(), 0) << "the edit writes no undo step";
            EXPECT_EQ(beeps, 0);
        }
    }
}

// The colour-only change leaves the layer, kind and width of the data on
// the picked layer and everything on the other layers.
TEST_F(LayerEditDlgTest, AColourOnlyChangeTouchesTheColourOfThePickedLayerAlone) {
    CLayerEditDlg& dlg = StartOnLines({1, 2});
    const LINE before[2] = {StoredLine(0), StoredLine(1)};
    ClickPanel(dlg, 1);
    ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kApplyColour));
    dlg.attr = H_FIG{};
    dlg.attr.colour = 0x00FF00;
    dlg.attr.layer = 3;
    dlg.attr.line_kind = 7;
    dlg.attr.line_width = 9;
    ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kAttrChange));
    const LINE after[2] = {StoredLine(0), StoredLine(1)};
    LINE expected = before[0];
    expected.header.colour = 0x00FF00;
    expected.header.id = after[0].header.id;  // a renewed record takes a new id
    EXPECT_EQ(std::memcmp(&after[0], &expected, sizeof expected), 0);
    EXPECT_EQ(std::memcmp(&after[1], &before[1], sizeof before[1]), 0);
    EXPECT_EQ(dlg.selected, 0) << "the selection is cleared";
    EXPECT_EQ(dlg.apply_colour, 1) << "the flags stay";
}

// A second start while the edit is open, shown or hidden (the framework's
// hide when another command starts), shows the same edit: the working list
// with its uncommitted insert, no new snapshot. Esc hides it the same way.
TEST_F(LayerEditDlgTest, ASecondStartShowsTheOpenEditAgain) {
    CLayerEditDlg& dlg = StartOnLines();
    AnswerAdd("NEW", 220);
    ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kAdd));
    ASSERT_EQ(Sorted(LineLayers()), (Lines{1, 2, 2, 3, 4}));

    EXPECT_EQ(CLayerCommand().HideDialog(), 1);  // as before another command starts
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_TRUE(dlg.EditOpen()) << "the hide keeps the edit open";
    EXPECT_EQ(LayerNames(), (Names{"L0", "L1", "L2", "L3"})) << "nor does it commit";
    EXPECT_EQ(CLayerCommand().Start(CLayerCommand::kEdit), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(Working(dlg), (Names{"NEW", "L0", "L1", "L2", "L3"})) << "nothing reloaded";
    EXPECT_TRUE(FileBytes(dlg.SnapshotPath()) == snapshot) << "no new snapshot";

    PressDialogKey(dlg, 0, VK_ESCAPE);
    EXPECT_FALSE(dlg.IsWindowVisible());
    ASSERT_TRUE(dlg.EditOpen());
    EXPECT_EQ(dlg.StartEdit(), 1);
    ASSERT_TRUE(PressCancel(dlg));
    EXPECT_TRUE(DrawingBytes("cancelled") == snapshot);
}

// What the program runs before the drawing leaves the store, is written or
// closed (the guards), before another change is recorded for undo or
// replayed, and before the group setting writes the group table: the open
// edit ends as OK, its snapshot is gone, and a Cancel
// afterwards has nothing to read back. A guard for another window leaves
// the edit alone.
TEST_F(LayerEditDlgTest, AnOpenEditEndsAsOkBeforeItsDrawingGoesOrChanges) {
    const std::vector<std::pair<const char*, std::function<void()>>> ends = {
        {"swap, save or close of its window", [] { GuardDrawing(kWindow); }},
        {"the program's end", [] { GuardDrawing(0); }},
        {"a change recorded for undo",
         [] {
             LINE line = listcommon::testing::MakeLine(0, 0, 0, 1, 1);
             CUndoStack().RecordLine(1, &line);
         }},
        {"an undo", [] { CUndoStack().Undo(); }},
        {"the group setting applied (no undo step)", [] { CCoordGroupDlg::Instance().Apply(); }},
    };
    for (const auto& [what, end] : ends) {
        SCOPED_TRACE(what);
        file.EmptyDrawing();
        UseLayers(kLayers);
        CLayerEditDlg& dlg = StartOnLines();
        AnswerAdd("NEW", 220);
        ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kAdd));
        const std::string path = dlg.SnapshotPath();
        GuardDrawing(kOtherWindow);
        ASSERT_TRUE(dlg.EditOpen()) << "another window's drawing";
        end();
        EXPECT_FALSE(dlg.EditOpen());
        EXPECT_FALSE(dlg.IsWindowVisible());
        EXPECT_FALSE(Exists(path));
        EXPECT_EQ(LayerNames(), (Names{"NEW", "L0", "L1", "L2", "L3"})) << "in step with the lists";
        EXPECT_EQ(dlg.OnCancelButton(), 0);
        EXPECT_EQ(LayerNames(), (Names{"NEW", "L0", "L1", "L2", "L3"}));
        CUndoStack::FreeMemory(kWindow);
    }
}

// The snapshot belongs to its window: once another drawing is live (had a
// swap not ended the edit), neither Cancel nor OK touches the drawing; the
// edit is given up and its snapshot kept in BACKUP. A start on the other
// window takes that window's snapshot.
TEST_F(LayerEditDlgTest, ASnapshotIsNeverReadIntoAnotherDrawing) {
    CLayerEditDlg& dlg = StartOnLines();
    ClickPanel(dlg, 1);
    ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kDelete));
    const std::vector<char> edited = DrawingBytes("edited");
    CZemInfo::b_mdi.wnd[0].window = kOtherWindow;
    EXPECT_EQ(dlg.OnCancelButton(), 0);
    EXPECT_FALSE(dlg.EditOpen());
    EXPECT_TRUE(DrawingBytes("other") == edited) << "nothing read";
    EXPECT_EQ(LayerNames(), (Names{"L0", "L1", "L2", "L3"})) << "nothing committed";
    const std::string rescued = dlg.RescuedSnapshot();
    EXPECT_EQ(rescued.rfind(Home("BACKUP") + "/lay_edit." + std::to_string(kWindow) + ".", 0), 0u) << rescued;
    EXPECT_TRUE(FileBytes(rescued) == snapshot) << "the drawing as it was is kept";
    std::remove(rescued.c_str());

    EXPECT_EQ(dlg.StartEdit(), 1);
    EXPECT_EQ(dlg.EditWindow(), kOtherWindow);
    EXPECT_EQ(dlg.SnapshotPath(), temp_ + "/lay_edit." + std::to_string(kOtherWindow) + ".zem");
}

// A snapshot that cannot be written keeps the edit from starting: the
// writer's message is shown, no snapshot is left and the dialog stays
// hidden. (The super-user, whom a folder's mode does not stop, meets a
// folder in the snapshot's place.)
TEST_F(LayerEditDlgTest, ASnapshotThatCannotBeWrittenStartsNoEdit) {
    PutEveryKind(kLineLayers);
    const std::string path = CLayerEditDlg::SnapshotPathFor(kWindow);
    std::filesystem::remove_all(path);
    ASSERT_EQ(chmod(temp_.c_str(), 0555), 0);
    if (geteuid() == 0) std::filesystem::create_directories(path + "/blocked");
    CLayerEditDlg& dlg = LayerEditDialog();
    EXPECT_EQ(dlg.StartEdit(), 0);
    dlg.ShowDialog(1);
    EXPECT_FALSE(dlg.EditOpen());
    EXPECT_FALSE(dlg.IsWindowVisible());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind(CZemFile::kSaveFailedMessage, 0), 0u) << Messages()[0];
    ASSERT_EQ(chmod(temp_.c_str(), 0755), 0);
    std::filesystem::remove_all(path);
    EXPECT_FALSE(Exists(path));
    EXPECT_EQ(dlg.StartEdit(), 1) << "once TEMP takes files again";
}

// A Cancel whose snapshot cannot be read back says so, keeps the snapshot
// in BACKUP, and leaves the drawing in step: the reader refused before it
// changed anything, so the working table is committed as OK would.
TEST_F(LayerEditDlgTest, ACancelThatCannotReadBackMovesTheSnapshotToBackup) {
    CLayerEditDlg& dlg = StartOnLines();
    AnswerAdd("NEW", 220);
    ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kAdd));
    const std::string path = dlg.SnapshotPath();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "not a drawing";
    EXPECT_EQ(dlg.OnCancelButton(), 0);
    EXPECT_FALSE(dlg.EditOpen());
    EXPECT_FALSE(Exists(path));
    const std::string rescued = dlg.RescuedSnapshot();
    EXPECT_EQ(rescued.rfind(Home("BACKUP") + "/lay_edit.", 0), 0u) << rescued;
    EXPECT_EQ(FileBytes(rescued), (std::vector<char>{'n', 'o', 't', ' ', 'a', ' ', 'd', 'r', 'a', 'w', 'i', 'n', 'g'}));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], std::string(CLayerEditDlg::kReadBackFailed) + "\n" + rescued);
    EXPECT_EQ(LayerNames(), (Names{"NEW", "L0", "L1", "L2", "L3"}));
    EXPECT_EQ(Sorted(LineLayers()), (Lines{1, 2, 2, 3, 4}));
    std::remove(rescued.c_str());
}

// The edge cases of the operations: the only layer is not deleted; with
// two, deleting layer 0 makes layer 1 layer 0; the last page alone on its
// page gives the page before; a rename to the layer's own name, and an
// insert of a name that is there, are refused with the warning.
TEST_F(LayerEditDlgTest, EdgeCasesOfDeleteRenameAndInsert) {
    {
        SCOPED_TRACE("the only layer");
        UseLayers(1);
        CLayerEditDlg& dlg = StartOnLines({0, 0});
        ClickPanel(dlg, 0);
        ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kDelete));
        EXPECT_EQ(dlg.layer_count, 1);
        EXPECT_EQ(LineLayers(), (Lines{0, 0}));
        EXPECT_EQ(beeps, 0) << "silently";
        ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kCancelEdit));
    }
    {
        SCOPED_TRACE("layer 0 of two");
        file.EmptyDrawing();
        UseLayers(2);
        CLayerEditDlg& dlg = StartOnLines({0, 1, 1});
        ClickPanel(dlg, 0);
        ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kDelete));
        EXPECT_EQ(LineLayers(), (Lines{0, 0}));
        EXPECT_EQ(Working(dlg), (Names{"L1"}));
        EXPECT_EQ(dlg.selected, 0);
        ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kOkEdit));
        EXPECT_EQ(LayerNames(), (Names{"L1"}));
    }
    {
        SCOPED_TRACE("alone on the last page");
        file.EmptyDrawing();
        UseLayers(7);
        CLayerEditDlg& dlg = StartOnLines({6});
        EXPECT_EQ(DialogItemText(dlg, CLayerEditDlg::kPageText), "1/2");
        ControlInput down;
        down.kind = ControlInput::Kind::kArrow;
        down.index = -1;
        ASSERT_TRUE(ApplyControlInput(dlg.GetDlgItem(CLayerEditDlg::kPageSpin)->GetSafeHwnd(), down));
        EXPECT_EQ(dlg.page, 1);
        EXPECT_EQ(DialogItemText(dlg, CLayerEditDlg::kPageText), "2/2");
        EXPECT_EQ(DialogItemText(dlg, CLayerEditDlg::kCaption0), "6 L6");
        ClickPanel(dlg, 0);
        EXPECT_EQ(dlg.a, 6);
        ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kDelete));
        EXPECT_EQ(dlg.page, 0);
        EXPECT_EQ(DialogItemText(dlg, CLayerEditDlg::kPageText), "1/1");
        EXPECT_EQ(LineLayers(), Lines{}) << "its line went with it";
        ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kCancelEdit));
    }
    {
        SCOPED_TRACE("duplicate names");
        file.EmptyDrawing();
        UseLayers(kLayers);
        CLayerEditDlg& dlg = StartOnLines();
        ClickPanel(dlg, 2);
        AnswerRename("L2");
        ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kRename));
        AnswerAdd("L0", 221);
        ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kAdd));
        EXPECT_EQ(beeps, 2);
        EXPECT_EQ(Messages(), (Names{CLayerEditDlg::kDuplicateName, CLayerEditDlg::kDuplicateName}));
        EXPECT_EQ(Working(dlg), (Names{"L0", "L1", "L2", "L3"}));
        EXPECT_EQ(Sorted(LineLayers()), Sorted(kLineLayers));
        EXPECT_EQ(dlg.a, 2) << "a refused rename keeps the selection";
        ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kCancelEdit));
    }
}

// Dialog 409: the bottom ticked at the start, the four boxes one group, the
// places before and after offered only with a picked layer, and each box's
// position; an empty name keeps the dialog open (a Cancel after it still
// cancels). Dialog 410: both fields start with the current name, the
// current one read-only, and names are held to 255 bytes.
TEST_F(LayerEditDlgTest, TheInsertAndRenameDialogs) {
    const struct {
        int picked;
        int box;  // 0: none pressed
        int position;
        int mode;
    } cases[] = {
        {-1, 0, 5, CLayerAddDlg::kAtBottom},         {-1, 220, 0, CLayerAddDlg::kAtTop},
        {2, 222, 2, CLayerAddDlg::kBeforePicked},    {2, 223, 3, CLayerAddDlg::kAfterPicked},
        {2, 221, 5, CLayerAddDlg::kAtBottom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("picked " + std::to_string(c.picked) + ", box " + std::to_string(c.box));
        CLayerAddDlg dialog(5, c.picked);
        AnswerNextDialog(kLayerAddTemplateForTest, [&c](CDialog& d) {
            EXPECT_EQ(d.IsDlgButtonChecked(221), BST_CHECKED);
            for (int id : {222, 223}) {
                EXPECT_EQ(DialogItemEnabled(d, id), c.picked >= 0) << id;
            }
            if (c.box != 0) {
                ASSERT_TRUE(PressDialogButton(d, c.box));
            }
            for (int id = 220; id <= 223; ++id)
                EXPECT_EQ(d.IsDlgButtonChecked(id), id == (c.box != 0 ? c.box : 221) ? BST_CHECKED : BST_UNCHECKED) << id;
            ASSERT_TRUE(SetDialogEditText(d, 106, "NEW"));
            ASSERT_TRUE(PressDialogButton(d, IDOK));
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_STREQ(dialog.Name(), "NEW");
        EXPECT_EQ(dialog.Position(), c.position);
        EXPECT_EQ(dialog.ChosenMode(), c.mode);
    }
    {
        CLayerAddDlg dialog(5, -1);
        AnswerNextDialog(kLayerAddTemplateForTest, [](CDialog& d) {
            ASSERT_TRUE(PressDialogButton(d, IDOK));
            ASSERT_TRUE(PressDialogButton(d, IDCANCEL));
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "the empty name's OK ended nothing";
    }
    {
        CLayerRenameDlg dialog("L2");
        AnswerNextDialog(kLayerRenameTemplateForTest, [](CDialog& d) {
            EXPECT_EQ(DialogItemText(d, 106), "L2");
            EXPECT_EQ(DialogItemText(d, 107), "L2");
            EXPECT_FALSE(SetDialogEditText(d, 106, "X")) << "read-only";
            ASSERT_TRUE(SetDialogEditText(d, 107, std::string(300, 'n').c_str()));
            ASSERT_TRUE(PressDialogButton(d, IDOK));
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(std::string(dialog.Name()), std::string(255, 'n')) << "a name fills its record at most";
    }
}

// Cut armed: 216 waits for a click on another layer; the paste moves the
// data and both layers stay; the box is released and the selection gone.
TEST_F(LayerEditDlgTest, CutWaitsForAnotherLayerAndKeepsBothLayers) {
    CLayerEditDlg& dlg = StartOnLines();
    ClickPanel(dlg, 1);
    ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kCut));
    EXPECT_EQ(DialogItemText(dlg, CLayerEditDlg::kExecute), "貼り付け");
    EXPECT_FALSE(Enabled(dlg, CLayerEditDlg::kExecute));
    EXPECT_FALSE(Enabled(dlg, CLayerEditDlg::kExchange));
    EXPECT_FALSE(Enabled(dlg, CLayerEditDlg::kDelete));
    ClickPanel(dlg, 1);
    EXPECT_FALSE(Enabled(dlg, CLayerEditDlg::kExecute)) << "the same layer";
    ClickPanel(dlg, 0);
    EXPECT_EQ(dlg.b, 0);
    EXPECT_EQ(dlg.a, 1);
    ASSERT_TRUE(Enabled(dlg, CLayerEditDlg::kExecute));
    ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kExecute));
    EXPECT_EQ(Sorted(LineLayers()), (Lines{0, 0, 0, 2, 3}));
    EXPECT_EQ(dlg.layer_count, 4);
    EXPECT_EQ(dlg.IsDlgButtonChecked(CLayerEditDlg::kCut), BST_UNCHECKED);
    EXPECT_EQ(dlg.selected, 0);
    EXPECT_FALSE(Enabled(dlg, CLayerEditDlg::kExecute));
}

// The limits: a drawing of more layers than the edit holds is refused with
// a beep; an insert into a full working list beeps without asking; OK with
// no working layer (the standard's root chosen in the pen tree) beeps and
// the edit stays; the program's end of it keeps the table.
TEST_F(LayerEditDlgTest, TheLimitsOfTheWorkingList) {
    UseLayers(CLayerEditDlg::kMaxLayers + 1);
    CLayerEditDlg& dlg = LayerEditDialog();
    EXPECT_EQ(dlg.StartEdit(), 0);
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(dlg.EditOpen());
    EXPECT_FALSE(Exists(CLayerEditDlg::SnapshotPathFor(kWindow)));

    UseLayers(CLayerEditDlg::kMaxLayers);
    Start();
    ASSERT_TRUE(dlg.EditOpen());
    ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kAdd));
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(dlg.layer_count, CLayerEditDlg::kMaxLayers);

    auto* tree = dynamic_cast<CTreeCtrl*>(dlg.GetDlgItem(CLayerEditDlg::kPenTree));
    ASSERT_NE(tree, nullptr);
    tree->SelectItem(tree->Roots().back());
    EXPECT_EQ(dlg.layer_count, 0);
    ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kOkEdit));
    EXPECT_EQ(beeps, 3);
    EXPECT_TRUE(dlg.EditOpen());
    EXPECT_EQ(int{CZemInfo::_tbl->head.layers}, CLayerEditDlg::kMaxLayers) << "the table keeps its layers";
    // Ended as OK by the program (a save, say), the empty list leaves the
    // table as it is all the same, and the snapshot goes.
    const std::string path = dlg.SnapshotPath();
    GuardDrawing(kWindow);
    EXPECT_FALSE(dlg.EditOpen());
    EXPECT_FALSE(Exists(path));
    EXPECT_EQ(int{CZemInfo::_tbl->head.layers}, CLayerEditDlg::kMaxLayers);
    EXPECT_EQ(beeps, 3);
}

// OK drops the pens of a layer name no layer bears any more, from the pen
// bar's table and the drawing's, and the others follow their layer's new
// number.
TEST_F(LayerEditDlgTest, OkDropsThePensOfALayerNameThatIsGone) {
    UsePens({Pen("P0", "L0"), Pen("P2", "L2"), Pen("P3", "L3")});
    CLayerEditDlg& dlg = StartOnLines();
    ClickPanel(dlg, 2);
    AnswerRename("R2");
    ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kRename));
    AnswerAdd("NEW", 220);
    ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kAdd));
    ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kOkEdit));
    EXPECT_EQ(PenNames(CPenSpec::_pen.pen, CPenSpec::_pen.count), (Names{"P0", "P3"}));
    EXPECT_EQ(PenNames(CZemInfo::_tbl->pen, CZemInfo::_tbl->head.pens), (Names{"P0", "P3"}));
    const int32_t layer_of[] = {CPenSpec::_pen.pen[0].layer_index, CPenSpec::_pen.pen[1].layer_index,
                                CZemInfo::_tbl->pen[1].layer_index};
    EXPECT_EQ(layer_of[0], 1);
    EXPECT_EQ(layer_of[1], 4);
    EXPECT_EQ(layer_of[2], 4);
}

}  // namespace
