/*
 * Runs the file, colour and font dialogs without a user: a case queues answers, calls DoModal,
 * then checks the result, the chosen values and the records the dialogs leave. Answers are used up
 * in the order they were queued, and a file dialog that finds none cancels. Callbacks queued with
 * an answer run inside DoModal, while the controls exist, and so can press buttons and read lists.
 * Answers, records and the registered templates are shared by the whole process, so the test class
 * clears them after each case to keep one from steering the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commdlg_fixture.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/file.h"
#include "platform/ui.h"
#include "platform/wnd.h"

namespace commdlg_test {

namespace {

using commdlg_fixture::TempTree;
using commdlg_fixture::kChildTemplate;
using commdlg_fixture::kClassicTemplate;
using commdlg_fixture::kModule;

class CommonDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterResourceModule(&kModule);
        ClearUiRecord();
    }
    void TearDown() override {
        ClearCommonDialogAnswers();
        ClearCommonDialogRecords();
        ClearDialogAnswers();
        ClearUiRecord();
        DestroyAllWindows();
        // Comes last, after the windows built from this module's templates are gone.
        UnregisterResourceModule(&kModule);
    }
};

// An open dialog with a preview panel, as a program derives one: it writes
// what reaches it.
class CPreviewFileDialog : public CFileDialog {
public:
    CPreviewFileDialog()
        : CFileDialog(TRUE, "zem", "*.zem", OFN_HIDEREADONLY, "ZEMﾌｧｲﾙ (*.zem) | *.zem ||") {
        // Added to the flags the base constructor set, so OFN_HIDEREADONLY stays. OFN_EXPLORER
        // decides what the template means: with it the template is a panel inside the dialog,
        // without it the template is the whole dialog.
        m_ofn.Flags |= OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK;
        m_ofn.lpTemplateName = MAKEINTRESOURCE(kChildTemplate);
    }
    std::vector<std::string> log;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        const auto* notify = reinterpret_cast<const OFNOTIFY*>(lParam);
        if (notify->hdr.code == CDN_INITDONE) {
            // 956 is the frame in the child template, so finding it shows that the panel's
            // controls already exist when CDN_INITDONE arrives.
            log.push_back("init " + std::string(GetDlgItem(956) != nullptr ? "panel" : "no panel"));
        } else if (notify->hdr.code == CDN_SELCHANGE) {
            log.push_back("sel " + GetPathName());
        }
        return CFileDialog::OnNotify(wParam, lParam, result);
    }
    void OnBlack() { log.push_back("black"); }
    void OnOK() override {
        // Logged before the base class ends the dialog.
        log.push_back("ok");
        CFileDialog::OnOK();
    }
    void OnCancel() override {
        log.push_back("cancel");
        CFileDialog::OnCancel();
    }
    DECLARE_MESSAGE_MAP()
};

// Button 212 belongs to the panel, yet its command is handled by the map of the dialog object.
BEGIN_MESSAGE_MAP(CPreviewFileDialog, CFileDialog)
    ON_COMMAND(212, OnBlack)
END_MESSAGE_MAP()

std::vector<std::string> Walk(const CFileDialog& dialog) {
    std::vector<std::string> paths;
    // GetNextPathName moves p on and makes it null after the last path, so the loop has no step of
    // its own. A dialog without paths gives an empty list.
    for (POSITION p = dialog.GetStartPosition(); p != nullptr;) paths.push_back(dialog.GetNextPathName(p));
    return paths;
}

TEST_F(CommonDialogTest, ChildTemplateSeesInitSelectionAndItsOwnButtonsThenTheChosenFiles) {
    AnswerNextFileDialog({true, {"/home/u/zu/a.zem", "/home/u/zu/b.zem"}, [](CFileDialog& dialog) {
                              EXPECT_TRUE(PressDialogButton(dialog, 212));
                          }});
    CPreviewFileDialog dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // "black" comes after "sel" because the callback runs once the files are selected. While the
    // dialog is open, a choice of several files reads as the folder followed by quoted names;
    // after DoModal, GetPathName gives the folder alone and the files come from the walk.
    const std::vector<std::string> expected = {"init panel", "sel /home/u/zu/\"a.zem\" \"b.zem\"", "black", "ok"};
    EXPECT_EQ(dialog.log, expected);
    EXPECT_EQ(Walk(dialog), (std::vector<std::string>{"/home/u/zu/a.zem", "/home/u/zu/b.zem"}));
    EXPECT_EQ(dialog.GetPathName(), "/home/u/zu");
    // The panel went with the dialog.
    EXPECT_EQ(dialog.GetSafeHwnd(), kNoWindow);
    const std::vector<CommonDialogRecord> records = CommonDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].templateId, kChildTemplate);
    EXPECT_EQ(records[0].filters.size(), 1u);
}

TEST_F(CommonDialogTest, CancelAndNoAnswerEndWithoutPaths) {
    struct Case {
        bool queued;
        bool ok;
        std::vector<std::string> log;
    } cases[] = {
        {true, false, {"init panel", "cancel"}},
        // With neither a window system nor an answer the dialog cancels
        // before it opens.
        {false, true, {}},
    };
    for (const Case& c : cases) {
        // The second case queues nothing, so its ok value is never used.
        if (c.queued) AnswerNextFileDialog({c.ok, {}, nullptr});
        CPreviewFileDialog dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.log, c.log);
        EXPECT_EQ(dialog.GetStartPosition(), nullptr);
        EXPECT_EQ(dialog.GetPathName(), "");
    }
}

TEST_F(CommonDialogTest, SingleChoiceGivesItsPathAndParts) {
    AnswerNextFileDialog({true, {"/home/u/zu/plan.a.zem", "/home/u/zu/other.zem"}, nullptr});
    // Without OFN_ALLOWMULTISELECT only the first file counts.
    CFileDialog dialog(TRUE, "dxf", "*.dxf", OFN_HIDEREADONLY, "DXFﾌｧｲﾙ (*.dxf) | *.dxf ||");
    // The path keeps .zem although the default extension is dxf: the default only fills in for a
    // missing one.
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), "/home/u/zu/plan.a.zem");
    EXPECT_EQ(dialog.GetFileName(), "plan.a.zem");
    // The last dot divides the name: plan.a.zem has the extension zem and the title plan.a.
    EXPECT_EQ(dialog.GetFileExt(), "zem");
    EXPECT_EQ(dialog.GetFileTitle(), "plan.a");
    EXPECT_EQ(dialog.GetFolderPath(), "/home/u/zu");
    EXPECT_EQ(Walk(dialog), (std::vector<std::string>{"/home/u/zu/plan.a.zem"}));
}

TEST_F(CommonDialogTest, SaveAsksBeforeReplacingAndTriesAgainOnNo) {
    TempTree tree;
    const std::string existing = tree.Make("old.zem");
    const std::string fresh = tree.Root() + "/new.zem";
    struct Case {
        DWORD flags;
        std::vector<std::string> tries;  // the user's choices in turn
        std::vector<int> answers;        // to the replace question
        int result;
        std::string path;
        size_t questions;
    } cases[] = {
        {OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, {existing}, {IDYES}, IDOK, existing, 1},
        {OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, {existing, fresh}, {IDNO}, IDOK, fresh, 1},
        {OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, {existing}, {IDNO}, IDCANCEL, "", 1},
        {OFN_HIDEREADONLY, {existing}, {}, IDOK, existing, 0},
        // A name without extension gets the default one first.
        {OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, {tree.Root() + "/old"}, {IDYES}, IDOK, existing, 1},
        {OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, {tree.Root() + "/new"}, {}, IDOK, fresh, 0},
    };
    // In the second row existing is chosen, the question is answered IDNO, and the dialog takes
    // the next queued choice, fresh, which is not on disk and so raises no second question. The
    // third row also says no but has no choice left, and cancels. "/old" becomes old.zem before
    // the check, so it is found to exist, while "/new" becomes new.zem and is not.
    for (const Case& c : cases) {
        // Questions are counted per row, so the record has to start empty each time.
        ClearUiRecord();
        PresetMessageBoxAnswers(c.answers);
        for (const std::string& path : c.tries) AnswerNextFileDialog({true, {path}, nullptr});
        CFileDialog dialog(FALSE, "zem", "old.zem", c.flags, "ZEMﾌｧｲﾙ Ver5.0(*.zem) | *.zem");
        EXPECT_EQ(dialog.DoModal(), c.result) << c.tries[0];
        EXPECT_EQ(dialog.GetPathName(), c.path);
        size_t questions = 0;
        for (const UiRecordEntry& e : UiRecord()) {
            if (e.kind != UiRecordEntry::Kind::kMessageBox) continue;
            ++questions;
            EXPECT_EQ(e.type, MB_YESNO | MB_ICONEXCLAMATION);
            EXPECT_NE(e.text.find(existing), std::string::npos);
        }
        EXPECT_EQ(questions, c.questions) << c.tries[0];
        // Drops any choice a row left unused, which the next row would otherwise take as its own.
        ClearCommonDialogAnswers();
    }
}

TEST_F(CommonDialogTest, ColourAndFontDialogsStartFromTheCallersValues) {
    AnswerNextColorDialog(RGB(10, 20, 30));
    // std::nullopt stands for a cancelled dialog.
    AnswerNextColorDialog(std::nullopt);
    CColorDialog chosen(RGB(255, 0, 0), CC_RGBINIT);
    EXPECT_EQ(chosen.DoModal(), IDOK);
    EXPECT_EQ(chosen.GetColor(), RGB(10, 20, 30));
    CColorDialog cancelled(RGB(255, 0, 0), CC_RGBINIT);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.GetColor(), RGB(255, 0, 0));

    LOGFONTA page{};
    page.lfHeight = -16;
    page.lfWeight = FW_NORMAL;
    page.lfCharSet = SHIFTJIS_CHARSET;
    std::strcpy(page.lfFaceName, "ＭＳ ゴシック");
    // Starts from the page's own font, so only weight and slant differ and the face name must come
    // back unchanged.
    FontChoice bold = FontChoiceFromLogFont(page);
    bold.weight = FW_BOLD;
    bold.italic = true;
    AnswerNextFontDialog(bold);
    AnswerNextFontDialog(std::nullopt);
    // The dialog is given a pointer to page and writes the choice into it on IDOK.
    CFontDialog font(&page);
    ASSERT_EQ(font.DoModal(), IDOK);
    EXPECT_EQ(page.lfWeight, FW_BOLD);
    EXPECT_EQ(page.lfItalic, 1);
    EXPECT_STREQ(page.lfFaceName, "ＭＳ ゴシック");
    EXPECT_EQ(font.GetWeight(), FW_BOLD);
    const LOGFONTA before = page;
    CFontDialog again(&page);
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    // Compares every byte, so a cancelled dialog may not touch any field of the caller's font.
    EXPECT_EQ(std::memcmp(&page, &before, sizeof(page)), 0);

    const std::vector<CommonDialogRecord> records = CommonDialogRecords();
    ASSERT_EQ(records.size(), 4u);
    // A record holds what the dialog started from, not what was chosen: red here, though RGB(10,
    // 20, 30) was picked. The fourth record is bold because the first font dialog had already
    // changed page.
    EXPECT_EQ(records[0].color, RGB(255, 0, 0));
    EXPECT_EQ(records[3].font.lfWeight, FW_BOLD);
}

std::vector<std::string> Items(CDialog& dialog, int id, bool combo) {
    std::vector<std::string> out;
    CWnd* w = dialog.GetDlgItem(id);
    // List boxes and combo boxes answer to different messages, so combo must match the kind of
    // control behind id.
    const int n = static_cast<int>(w->SendMessage(combo ? CB_GETCOUNT : LB_GETCOUNT));
    for (int i = 0; i < n; ++i) {
        char text[512] = {};
        w->SendMessage(combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        out.emplace_back(text);
    }
    return out;
}

TEST_F(CommonDialogTest, ClassicDialogFillsTheSystemControlsAndWalksFolders) {
    TempTree tree;
    tree.Make("plans", true);
    tree.Make("plans/deep", true);
    tree.Make("b.zem");
    tree.Make("A.ZEM");
    tree.Make("c.dxf");
    tree.Make("plans/p.zem");
    std::vector<std::string> seen;
    AnswerNextDialog(kClassicTemplate, [&](CDialog& dialog) {
        EXPECT_EQ(DialogItemText(dialog, kFileFolderTextId), tree.Root());
        // The match ignores case, since A.ZEM passes *.zem; c.dxf is left out.
        EXPECT_EQ(Items(dialog, kFileListId, false), (std::vector<std::string>{"A.ZEM", "b.zem"}));
        // Only direct subfolders are listed, so plans/deep does not appear.
        EXPECT_EQ(Items(dialog, kFolderListId, false), (std::vector<std::string>{"..", "plans"}));
        EXPECT_EQ(Items(dialog, kFileTypeListId, true),
                  (std::vector<std::string>{"ZEMﾌｧｲﾙ (*.zem)", "DXFﾌｧｲﾙ (*.dxf)"}));
        const std::vector<std::string> drives = Items(dialog, kDriveListId, true);
        // A failed ASSERT leaves just this callback, not the whole case. Further drives depend on
        // the machine, so only the first two are checked.
        ASSERT_GE(drives.size(), 2u);
        EXPECT_EQ(drives[0], "/");
        EXPECT_EQ(drives[1], std::getenv("HOME"));
        EXPECT_FALSE(DialogItemVisible(dialog, kFileNetworkButtonId));
        // Into "plans" by a double click, then the other type.
        ControlInput pick;
        pick.kind = ControlInput::Kind::kSelect;
        // Entry 1 is "plans", after "..".
        pick.index = 1;
        ApplyControlInput(dialog.GetDlgItem(kFolderListId)->GetSafeHwnd(), pick);
        pick.kind = ControlInput::Kind::kDoubleClick;
        ApplyControlInput(dialog.GetDlgItem(kFolderListId)->GetSafeHwnd(), pick);
        DispatchPendingMessages();
        seen.push_back(DialogItemText(dialog, kFileFolderTextId));
        EXPECT_EQ(Items(dialog, kFileListId, false), (std::vector<std::string>{"p.zem"}));
        ControlInput type;
        type.kind = ControlInput::Kind::kSelect;
        type.index = 1;
        ApplyControlInput(dialog.GetDlgItem(kFileTypeListId)->GetSafeHwnd(), type);
        DispatchPendingMessages();
        // The new type applies to the folder now shown, and plans holds no .dxf file.
        EXPECT_TRUE(Items(dialog, kFileListId, false).empty());
        EXPECT_TRUE(PressDialogButton(dialog, IDOK));
    });
    CFileDialog dialog(TRUE, "zem", "*.zem", OFN_HIDEREADONLY,
                       "ZEMﾌｧｲﾙ (*.zem) |*.zem |DXFﾌｧｲﾙ (*.dxf) |*.dxf ||");
    // Assigned, not added: this clears OFN_EXPLORER, so the template becomes the whole dialog.
    dialog.m_ofn.Flags = OFN_ENABLETEMPLATE;
    dialog.m_ofn.lpTemplateName = MAKEINTRESOURCE(kClassicTemplate);
    // Only a pointer is stored. Root() returns a reference to the tree's own string, so the text
    // lasts through DoModal.
    dialog.m_ofn.lpstrInitialDir = tree.Root().c_str();
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(seen, std::vector<std::string>{tree.Root() + "/plans"});
    // The name field held a pattern: the folder is the choice.
    EXPECT_EQ(dialog.GetPathName(), tree.Root() + "/plans");
}

}  // namespace

}  // namespace commdlg_test
