// The pen group dialog through the whole program: 766 chosen in the menu
// bar, groups made, copied, renamed and deleted as a user would, "登録";
// the program quit and started again: the groups are back, and the pens a
// group gave the drawing with "ペン変更" are the drawing's.
#include <QProcessEnvironment>

#include <string>
#include <vector>

#include "child_frame.h"
#include "platform/controls.h"
#include "platform/listview.h"
#include "settings/pen_group_dlg.h"
#include "settings/settings_register.h"
#include "shared/pen_group_file.h"
#include "shared/tests/end_to_end_window_lines.h"

namespace {

// Fixture that starts the main frame with the settings dialogs installed and answers message boxes
// by hook, so no box waits for a user.
class PenGroupsEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallSettingsDialogs(); };
        RegisterResourceModule(&korvo_dialogs_b);
        // Holds `this` to record the texts, so TearDown clears it before the fixture goes.
        SetMessageBoxHook([this](HWND, const char* text, const char*, UINT type) {
            boxes.push_back(text != nullptr ? text : "");
            // Tested before the button type, so the close prompt gets No whichever buttons it has.
            if (std::string(text != nullptr ? text : "") == CChildFrame::kClosePrompt) return IDNO;
            // The mask ignores icon bits: MB_YESNO | MB_ICONQUESTION is 0x24, and 0x24 & 4 is 4,
            // so the answer is Yes.
            return (type & MB_YESNO) == MB_YESNO ? IDYES : IDOK;
        });
    }
    void TearDown() override {
        SetMessageBoxHook(nullptr);
        UnregisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = nullptr;
        WindowLinesEndToEnd::TearDown();
    }
    // 766 from the menu bar, answered by `script`.
    void PenGroups(CMainFrame* frame, std::function<void(CDialog&)> script) {
        bool shown = false;
        // Queued before the menu command, which opens the dialog. The lambda refers to locals, so
        // it has to run before this method returns.
        AnswerNextDialog(kPenGroupTemplate, [&](CDialog& d) {
            shown = true;
            script(d);
        });
        ASSERT_TRUE(IsCommandEnabled(frame, 766));
        ASSERT_TRUE(ChooseMenuBarItem(*frame, 766));
        Pump();
        // Without this, a dialog that never opened would skip the script and its checks unnoticed.
        EXPECT_TRUE(shown);
    }
    // Queues the name for the next name dialog, so call it before the step that opens one.
    static void AnswerName(const char* name) {
        AnswerNextDialog(kPenGroupNameTemplate, [name](CDialog& d) {
            SetDialogEditText(d, 106, name);
            PressDialogButton(d, IDOK);
        });
    }
    // Works for list boxes and combo boxes: the cast that doesn't fit gives null and is skipped.
    // SetCurSel sends the parent no notification, so WM_COMMAND is sent by hand.
    static void Choose(CDialog& d, int id, int item, UINT code) {
        if (auto* box = dynamic_cast<CListBox*>(d.GetDlgItem(id))) box->SetCurSel(item);
        if (auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(id))) combo->SetCurSel(item);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
    }
    static void AddPen(CDialog& d, const char* name, const char* layer, int command) {
        SetDialogEditText(d, CPenGroupDlg::kPenName, name);
        SetDialogEditText(d, CPenGroupDlg::kLayerName, layer);
        Choose(d, CPenGroupDlg::kCommand, command, CBN_SELCHANGE);
        PressDialogButton(d, CPenGroupDlg::kAddPen);
    }
    // Reads the groups from the file, not from the dialog, as "name:count". "(unread)" keeps a
    // failed read apart from a file without groups.
    static std::vector<std::string> Stored() {
        CPenGroupFile file;
        std::vector<std::string> names;
        if (file.Read(CPenGroupFile::HomeFile()) != PenFileResult::kDone) return {"(unread)"};
        for (const PenGroup& g : file.Groups()) names.push_back(g.name + ":" + std::to_string(g.count));
        return names;
    }
    std::vector<std::string> boxes;
};

TEST_F(PenGroupsEndToEnd, GroupsMadeCopiedRenamedAndDeletedAreBackAfterARestart) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    PenGroups(frame, [&](CDialog& d) {
        // A first pen, then a group for it.
        AnswerName("建築");
        // Uses up the name queued above, as there is no group yet; the second AddPen needs none.
        AddPen(d, "柱", "柱", 2);
        AddPen(d, "壁", "壁", 3);
        AnswerName("写し");
        PressDialogButton(d, CPenGroupDlg::kCopyGroup);
        AnswerName("設備");
        PressDialogButton(d, CPenGroupDlg::kNewGroup);
        AddPen(d, "配管", "配管", 0);
        // 写し renamed by a double click, then deleted.
        Choose(d, CPenGroupDlg::kGroups, 2, LBN_SELCHANGE);
        // The double click asks for the new name, so the answer is queued first.
        AnswerName("写し２");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CPenGroupDlg::kGroups, LBN_DBLCLK), 0);
        Choose(d, CPenGroupDlg::kGroups, 2, LBN_SELCHANGE);
        PressDialogButton(d, CPenGroupDlg::kDeleteGroup);
        PressDialogButton(d, IDOK);
    });
    // 建築 counts its two added pens, and the deleted copy has left no entry.
    EXPECT_EQ(Stored(), (std::vector<std::string>{"建築:2", "設備:2"}));

    // "ペン変更" makes 建築 the drawing's pens.
    PenGroups(frame, [&](CDialog& d) {
        Choose(d, CPenGroupDlg::kGroups, 1, LBN_SELCHANGE);
        PressDialogButton(d, CPenGroupDlg::kApplyPens);
    });
    ASSERT_EQ(int{CZemInfo::_tbl->head.pens}, 2);
    // Index 1 is the second of the two pens, so the order of adding is kept too.
    EXPECT_STREQ(CZemInfo::_tbl->pen[1].name, "壁");
    // Giving pens to the drawing leaves the stored groups as they were.
    EXPECT_EQ(Stored(), (std::vector<std::string>{"建築:2", "設備:2"}));

    // Quit without saving the drawing whose pens changed.
    SetMessageBoxHook([](HWND, const char* text, const char*, UINT) {
        return std::string(text != nullptr ? text : "") == CChildFrame::kClosePrompt ? IDNO : IDYES;
    });
    frame->RouteCommand(355);
    // The frame has to be closed before ExitInstance ends the program in this process; only then
    // does the second one start.
    ASSERT_TRUE(PumpUntil([&] { return Closed(); }));
    app.ExitInstance();
    const std::string messages = HomeDir() + "restart.txt";
    QProcessEnvironment variables;
    variables.insert("KORVO_SCREENSHOT", QString::fromStdString(HomeDir() + "restart.png"));
    variables.insert("KORVO_SLEEP_LIMIT_MS", "0");
    ASSERT_EQ(RunProgram(KORVO_EXECUTABLE, {}, messages, variables), 0);
    // Read again after the second process has exited, so its start and exit must also have kept
    // the groups.
    EXPECT_EQ(Stored(), (std::vector<std::string>{"建築:2", "設備:2"})) << "the groups are back after a restart";
}

}  // namespace
