// The pen group dialog (248) through the test driver, on a home folder with
// the default DATA\init_param.dat and two groups in DATA\reg_pen.dat: the
// pens checked when added, changed and deleted; groups made, copied,
// renamed and deleted; the commit and its failure, "ペン変更", and Cancel.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app_dialog_fixture.h"
#include "listcommon/test_drawing.h"
#include "main_frame.h"
#include "platform/controls.h"
#include "platform/listview.h"
#include "homefiles/init_param_file.h"
#include "settings/pen_group_dlg.h"
#include "shared/pen_group_file.h"
#include "zeminfo/defaults.h"
#include "zeminfo/zeminfo.h"

namespace {

// Builds a record from zeroed bytes, so the fields not given here are 0. The names are copied
// without a length check and must fit their arrays. The default colour 0x0000FF is red, because
// the lowest byte holds the red part; the list test expects its name, 赤.
SXFPEN_REC Pen(const char* name, const char* layer, const char* command = "なし", int32_t colour = 0x0000FF,
               uint8_t width = 1, uint8_t kind = 0) {
    SXFPEN_REC pen{};
    std::strcpy(pen.name, name);
    std::strcpy(pen.layer_name, layer);
    // The command is kept by its name in a field of raw bytes, hence the cast.
    std::strcpy(reinterpret_cast<char*>(pen.dialog_data), command);
    pen.colour = colour;
    pen.line_width = width;
    pen.line_kind = kind;
    return pen;
}

// Binary mode keeps line ends from being converted, so two results can be compared byte for byte.
// A file that cannot be opened gives an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test gets two groups in the file, 建築 with two pens and 機械 with one, and one further pen in
// use that is in neither group. The static pen table and the two hooks are changed for the time of
// a test and put back by TearDown.
class PenGroupDlgTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        param_ = init_param::HomePath();
        std::filesystem::create_directories(std::filesystem::path(param_).parent_path());
        std::filesystem::create_directories(std::filesystem::path(CPenGroupFile::WorkingCopyFile()).parent_path());
        const std::vector<uint8_t> defaults = DefaultInitParam();
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before anything reads it.
        std::ofstream(param_, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(defaults.data()), static_cast<std::streamsize>(defaults.size()));
        file_ = CPenGroupFile::HomeFile();
        // SaveGroup adds to the file it finds, so an old one is removed first to leave just the
        // two groups below, in this order.
        std::remove(file_.c_str());
        const SXFPEN_REC a[] = {Pen("柱線", "柱", "柱"), Pen("壁線", "壁", "壁")};
        // The colour and the width are chosen to lie outside what the dialog can name, so the
        // tests can see whether such values survive being shown and clicked.
        const SXFPEN_REC b[] = {Pen("外形", "外形", "なし", 0x123456, 17)};
        ASSERT_EQ(CPenGroupFile::SaveGroup(file_, "建築", a, 2), PenFileResult::kDone);
        ASSERT_EQ(CPenGroupFile::SaveGroup(file_, "機械", b, 1), PenFileResult::kDone);
        // Read after both groups are saved. The tests that expect no change compare the file with
        // these bytes.
        before_ = Slurp(file_);
        // The table is static and shared with other tests, so a full copy is kept for TearDown.
        kept_pens_ = std::make_unique<PEN_TABLE>(CPenSpec::_pen);
        CPenSpec::_pen.count = 1;
        // The empty command is deliberate: the list has to show it as なし.
        CPenSpec::_pen.pen[0] = Pen("使用中", "L0", "");
        CZemInfo zem;
        listcommon::testing::UsePlainDrawing(2);
        SetMessageBeepHook([this](UINT) { ++beeps; });
        // Message boxes are answered here: OK, or Yes to a question.
        SetMessageBoxHook([this](HWND, const char* text, const char*, UINT type) {
            // A std::string must not be built from a null pointer, so a box without text is
            // recorded as an empty one.
            boxes.push_back(text != nullptr ? text : "");
            // The type may also carry icon bits, so only the button bits are compared. MB_YESNO is
            // 4: a question with an icon still matches, while MB_OK, which is 0, does not.
            return (type & MB_YESNO) == MB_YESNO ? IDYES : IDOK;
        });
    }
    void TearDown() override {
        SetMessageBeepHook(nullptr);
        SetMessageBoxHook(nullptr);
        CPenSpec::_pen = *kept_pens_;
        // remove_all and not remove, because the test of the failing commit puts a folder at this
        // path and may stop before it is gone.
        std::filesystem::remove_all(file_);
        std::remove(CPenGroupFile::WorkingCopyFile().c_str());
        AppDialogTest::TearDown();
    }
    int Run(std::function<void(CPenGroupDlg&)> script) {
        // The script has to be in place before DoModal, which holds this function until the dialog
        // closes.
        AnswerNextDialog(kPenGroupTemplate, [script](CDialog& d) { script(dynamic_cast<CPenGroupDlg&>(d)); });
        auto dialog = std::make_unique<CPenGroupDlg>();
        return dialog->DoModal();
    }
    // The next name dialog answered with `name` (OK).
    static void AnswerName(const char* name) {
        // Call this before pressing the button that asks for a name: the name dialog is modal, and
        // once it is open the script cannot go on to answer it. The name is typed into its control
        // 106.
        AnswerNextDialog(kPenGroupNameTemplate, [name](CDialog& d) {
            SetDialogEditText(d, 106, name);
            PressDialogButton(d, IDOK);
        });
    }
    static CListBox& Groups(CPenGroupDlg& d) { return *dynamic_cast<CListBox*>(d.GetDlgItem(CPenGroupDlg::kGroups)); }
    static CListCtrl& Pens(CPenGroupDlg& d) { return *dynamic_cast<CListCtrl*>(d.GetDlgItem(CPenGroupDlg::kPens)); }
    // Reads the names as listed, which may differ from the file: the list also holds the pens in
    // use, and groups not yet committed.
    static std::vector<std::string> GroupNames(CPenGroupDlg& d) {
        std::vector<std::string> names;
        for (int i = 0; i < Groups(d).GetCount(); ++i) {
            std::string text;
            Groups(d).GetText(i, text);
            names.push_back(text);
        }
        return names;
    }
    static void ChooseGroup(CPenGroupDlg& d, int index) {
        Groups(d).SetCurSel(index);
        // Selecting from code sends no LBN_SELCHANGE, so the message is sent by hand. The dialog
        // answers it by saving the group it leaves and loading the chosen one, so a mere SetCurSel
        // would leave the old pens in place.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CPenGroupDlg::kGroups, LBN_SELCHANGE), 0);
    }
    static void ChooseCommand(CPenGroupDlg& d, const char* command) {
        auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(CPenGroupDlg::kCommand));
        for (int i = 0; i < combo->GetCount(); ++i) {
            std::string text;
            combo->GetLBText(i, text);
            // The command is looked up by its text. A name that is not in the combo leaves the
            // selection where it was, and the message below is still sent.
            if (text == command) combo->SetCurSel(i);
        }
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CPenGroupDlg::kCommand, CBN_SELCHANGE), 0);
    }
    static void ClickPen(CPenGroupDlg& d, int row) {
        Pens(d).Click(row, 0);
        DispatchPendingMessages();
    }
    // Fills only the edited pen. The group does not change until Add or Change is pressed.
    static void Edit(CPenGroupDlg& d, const char* name, const char* layer, const char* command) {
        SetDialogEditText(d, CPenGroupDlg::kPenName, name);
        SetDialogEditText(d, CPenGroupDlg::kLayerName, layer);
        ChooseCommand(d, command);
    }
    static std::vector<std::string> StoredGroups(const std::string& path) {
        CPenGroupFile file;
        std::vector<std::string> names;
        // A file that cannot be read gives one odd entry instead of an empty list, so the
        // comparison fails with a message that tells the reason.
        if (file.Read(path) != PenFileResult::kDone) return {"(unread)"};
        // Name and pen count are joined, as in 建築:2, so one comparison covers the groups, their
        // order and their sizes.
        for (const PenGroup& g : file.Groups()) names.push_back(g.name + ":" + std::to_string(g.count));
        return names;
    }

    std::string param_, file_, before_;
    std::unique_ptr<PEN_TABLE> kept_pens_;
    int beeps = 0;
    std::vector<std::string> boxes;
};

TEST_F(PenGroupDlgTest, OpensOnThePensInUseAndRegistersTheSameGroupsAtOnce) {
    EXPECT_EQ(Run([](CPenGroupDlg& d) {
                  // The dialog puts its own entry for the pens in use first. The groups of the
                  // file therefore start at index 1: 建築 is 1 and 機械 is 2 in these tests.
                  EXPECT_EQ(GroupNames(d), (std::vector<std::string>{"使用中のペン", "建築", "機械"}));
                  EXPECT_EQ(Pens(d).GetItemCount(), 1);
                  EXPECT_EQ(Pens(d).GetItemText(0, 1), "なし") << "an empty command shows as none";
                  EXPECT_EQ(Pens(d).GetItemText(0, 3), "赤");
                  // No pen has been clicked yet, so there is none to change.
                  EXPECT_FALSE(DialogItemEnabled(d, CPenGroupDlg::kChangePen));
                  // Leaving the pens in use saves them in the working copy.
                  ChooseGroup(d, 2);
                  EXPECT_EQ(d.CurrentGroup(), "機械");
                  EXPECT_EQ(Pens(d).GetItemText(0, 0), "外形");
                  EXPECT_EQ(Pens(d).GetItemText(0, 3), "") << "a colour outside the sixteen has no name";
                  EXPECT_EQ(Pens(d).GetItemText(0, 5), "") << "width 17 stands outside the widths shown";
                  PressDialogButton(d, IDOK);
              }),
              IDOK);
    // Compared inside EXPECT_TRUE so that a failure does not print the binary content.
    EXPECT_TRUE(Slurp(file_) == before_) << "the pens in use are left out of the commit";
    struct stat status;
    // OK also removes the working copy; stat fails because the file is gone.
    EXPECT_NE(stat(CPenGroupFile::WorkingCopyFile().c_str(), &status), 0);
}

TEST_F(PenGroupDlgTest, AddingAPenChecksItsNameLayerAndCommand) {
    // The cases build on each other in one open dialog: a pen added by one case is there for the
    // next. The group starts with the commands 柱 and 壁, which is why those two are refused, while
    // なし may be used again and again.
    struct Case {
        const char* name;
        const char* layer;
        const char* command;
        const char* message;  // null: added
    } cases[] = {
        {"", "L", "なし", CPenGroupDlg::kNoPenName},
        {"P", "", "なし", CPenGroupDlg::kNoLayerName},
        {"柱線", "L", "なし", CPenGroupDlg::kSamePenName},
        {"P", "L", "柱", CPenGroupDlg::kSameCommand},
        {"P", "L", "なし", nullptr},
        {"Q", "L", "なし", nullptr},  // two pens of no command meet no check
        {"R", "L", "壁", CPenGroupDlg::kSameCommand},
    };
    Run([&](CPenGroupDlg& d) {
        ChooseGroup(d, 1);
        // 建築 starts with two pens; the count goes up only with a case that is accepted.
        int rows = 2;
        for (const Case& c : cases) {
            boxes.clear();
            Edit(d, c.name, c.layer, c.command);
            PressDialogButton(d, CPenGroupDlg::kAddPen);
            if (c.message != nullptr) {
                EXPECT_EQ(boxes, std::vector<std::string>{c.message}) << c.name << "/" << c.command;
            } else {
                EXPECT_TRUE(boxes.empty()) << c.name;
                ++rows;
            }
            // Checked after refusals too, so a pen that is added in spite of its message is
            // noticed.
            EXPECT_EQ(Pens(d).GetItemCount(), rows) << c.name;
        }
        PressDialogButton(d, IDOK);
    });
    // Two pens at the start and the accepted P and Q make four. The other group is carried through
    // the commit unchanged.
    EXPECT_EQ(StoredGroups(file_), (std::vector<std::string>{"建築:4", "機械:1"}));
}

TEST_F(PenGroupDlgTest, ChangeRefusesOnlyADuplicateCommandAndAClickKeepsThePensValues) {
    Run([&](CPenGroupDlg& d) {
        ChooseGroup(d, 2);
        ClickPen(d, 0);
        EXPECT_TRUE(DialogItemEnabled(d, CPenGroupDlg::kChangePen));
        // The list shows nothing for this colour, yet the click must load the number itself.
        // Taking it back from the empty text would lose it at the next change.
        EXPECT_EQ(int32_t{d.Edited().colour}, 0x123456) << "a colour without a name stays";
        EXPECT_EQ(int{d.Edited().line_width}, 17) << "a width outside the table stays";
        ChooseGroup(d, 1);
        ClickPen(d, 1);
        // Here the width does have an entry among those shown, so it passes through that entry and
        // must come back as the same 1.
        EXPECT_EQ(int{d.Edited().line_width}, 1) << "a width shown comes back as the same number";
        EXPECT_EQ(std::string(d.Edited().name), "壁線");
        // Another pen's command is refused...
        ChooseCommand(d, "柱");
        boxes.clear();
        PressDialogButton(d, CPenGroupDlg::kChangePen);
        EXPECT_EQ(boxes, std::vector<std::string>{CPenGroupDlg::kSameCommand});
        // The refusal leaves the row as it was, although the edit fields already hold the new
        // command.
        EXPECT_EQ(Pens(d).GetItemText(1, 1), "壁");
        // ...while an empty name, or another pen's name, may be given.
        ClickPen(d, 1);
        Edit(d, "柱線", "壁", "なし");
        // 柱線 is also the name of pen 0. Adding would refuse it; changing does not compare names.
        PressDialogButton(d, CPenGroupDlg::kChangePen);
        EXPECT_EQ(Pens(d).GetItemText(1, 0), "柱線");
        EXPECT_EQ(Pens(d).GetItemText(1, 1), "なし");
        ClickPen(d, 0);
        SetDialogEditText(d, CPenGroupDlg::kPenName, "");
        PressDialogButton(d, CPenGroupDlg::kChangePen);
        EXPECT_EQ(Pens(d).GetItemText(0, 0), "");
        // Change writes over the pen in its place, so the group still has two.
        EXPECT_EQ(Pens(d).GetItemCount(), 2);
        PressDialogButton(d, IDCANCEL);
    });
    EXPECT_TRUE(Slurp(file_) == before_) << "Cancel throws the working copy away";
}

TEST_F(PenGroupDlgTest, GroupNamesOfNewCopiedAndRenamedGroups) {
    Run([&](CPenGroupDlg& d) {
        ChooseGroup(d, 1);
        // A new group may not bear a listed name; a copy may.
        AnswerName("機械");
        PressDialogButton(d, CPenGroupDlg::kNewGroup);
        // The list still holds three entries at this point: the refusal leaves no new group
        // behind, only the message.
        EXPECT_EQ(boxes, std::vector<std::string>{CPenGroupDlg::kSameGroupName});
        AnswerName("機械");
        PressDialogButton(d, CPenGroupDlg::kCopyGroup);
        // The copy goes to the end, and 機械 is now listed twice, once with one pen from the file
        // and once with the two pens copied from 建築.
        EXPECT_EQ(GroupNames(d).back(), "機械");
        // A group is saved over every group of its name: the file's 機械
        // takes the copy's pens.
        // The name of the pens in use would be dropped by the commit.
        beeps = 0;
        AnswerName("使用中のペン");
        PressDialogButton(d, CPenGroupDlg::kCopyGroup);
        // This name is refused with a beep instead of a message box.
        EXPECT_EQ(beeps, 1);
        AnswerName("電気");
        PressDialogButton(d, CPenGroupDlg::kNewGroup);
        EXPECT_EQ(d.CurrentGroup(), "電気");
        // A new group is not empty: it takes over the pen that stands in the edit fields.
        EXPECT_EQ(Pens(d).GetItemCount(), 1) << "the edited pen is its first";
        // A rename by a double click.
        ChooseGroup(d, 1);
        AnswerName("建築２");
        // The double click opens the name dialog, so its answer had to be queued first. Index 1 is
        // still 建築, as the new groups were added behind it.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CPenGroupDlg::kGroups, LBN_DBLCLK), 0);
        EXPECT_EQ(GroupNames(d)[1], "建築２");
        PressDialogButton(d, IDOK);
    });
    // 機械 appears once and with two pens: the copy replaced the group of one pen instead of
    // standing beside it. The refused names left no entry.
    EXPECT_EQ(StoredGroups(file_), (std::vector<std::string>{"建築２:2", "機械:2", "電気:1"}));
}

TEST_F(PenGroupDlgTest, DeletingGroupsAndPens) {
    Run([&](CPenGroupDlg& d) {
        ChooseGroup(d, 1);
        ClickPen(d, 0);
        PressDialogButton(d, CPenGroupDlg::kDeletePen);
        EXPECT_EQ(Pens(d).GetItemCount(), 1);
        // The pens behind a deleted one move up, so 壁線 goes from place 1 to place 0.
        EXPECT_EQ(d.Working().pen[0].name, std::string("壁線"));
        ChooseGroup(d, 0);  // saves 建築 with one pen
        // Deletes the entry of the pens in use, which has no group in the file. That is why both
        // groups are still there after the commit.
        PressDialogButton(d, CPenGroupDlg::kDeleteGroup);
        EXPECT_EQ(GroupNames(d), (std::vector<std::string>{"建築", "機械"}));
        EXPECT_EQ(Groups(d).GetCurSel(), 0) << "the entry after the first becomes the first, selected";
        EXPECT_EQ(d.CurrentGroup(), "建築");
        EXPECT_EQ(Pens(d).GetItemCount(), 1);
        PressDialogButton(d, IDOK);
    });
    // 建築 has one pen because leaving it for entry 0 saved it after 柱線 was deleted.
    EXPECT_EQ(StoredGroups(file_), (std::vector<std::string>{"建築:1", "機械:1"}));
}

TEST_F(PenGroupDlgTest, ApplyMakesTheGroupTheDrawingsPens) {
    Run([&](CPenGroupDlg& d) {
        ChooseGroup(d, 1);
        PressDialogButton(d, CPenGroupDlg::kApplyPens);
    });
    // A plain copy of the count, as the macro binds a reference to its argument. The ASSERT below
    // then stops the test before pen 1 is read from a shorter table.
    const int32_t count = CPenSpec::_pen.count;
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(CPenSpec::_pen.pen[1].name, "壁線");
    // Applying fills two places, the table of the pens in use and the open drawing's own pens, and
    // both are checked. The group file has no part in it and stays the same.
    ASSERT_EQ(int{CZemInfo::_tbl->head.pens}, 2) << "the drawing keeps them";
    EXPECT_STREQ(CZemInfo::_tbl->pen[0].name, "柱線");
    EXPECT_TRUE(Slurp(file_) == before_);
}

TEST_F(PenGroupDlgTest, ACommitThatCannotBeWrittenKeepsTheDialogOpen) {
    bool stayed = false;
    Run([&](CPenGroupDlg& d) {
        ChooseGroup(d, 1);
        // A folder where the file should be: no one can replace it.
        std::remove(file_.c_str());
        // A folder of the same name lets the write fail in the same way under any user, which file
        // permissions would not.
        std::filesystem::create_directory(file_);
        boxes.clear();
        PressDialogButton(d, IDOK);
        // Asked right after the press and kept in a local, because the dialog is gone once Run
        // returns.
        stayed = d.IsWindowVisible() != FALSE;
        EXPECT_EQ(boxes.size(), 1u);
        // With the folder out of the way the same dialog can try again. The old file is gone as
        // well, so the groups written by the second OK come from what the dialog kept after its
        // failure.
        std::filesystem::remove(file_);
        PressDialogButton(d, IDOK);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(StoredGroups(file_), (std::vector<std::string>{"建築:2", "機械:1"})) << "the second try writes";
}

TEST_F(PenGroupDlgTest, TheFramesHookRunsTheDialog) {
    InstallPenGroupDialog();
    AnswerNextDialog(kPenGroupTemplate, [](CDialog& d) { PressDialogButton(d, IDCANCEL); });
    // The hook has to open the dialog and pass its answer on; the Cancel queued above must come
    // back as IDCANCEL.
    EXPECT_EQ(CMainFrame::ToolDialogs().pen_groups(), IDCANCEL);
    // Emptied again, since the hook is shared and would stay installed for later tests.
    CMainFrame::ToolDialogs().pen_groups = nullptr;
}

}  // namespace
