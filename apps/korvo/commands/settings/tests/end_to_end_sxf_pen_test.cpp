// The SXF pen dialog through the whole program: korvo's own main frame with
// the settings dialogs installed as the program installs them, a new
// drawing, command 1044 chosen in the menu bar and the dialog answered as
// the user would. Each case runs in a process of its own.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "end_to_end_fixture.h"
#include "PenSpec/PenSpec.h"
#include "platform/controls.h"
#include "platform/listview.h"
#include "qt_file_dialog_steps.h"
#include "settings/settings_register.h"
#include "settings/sxf_pen_dlg.h"
#include "shared/sxf_pen_tables.h"

namespace {

class SxfPenEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = [] { InstallSettingsDialogs(); };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_b);
        EndToEnd::TearDown();
    }

    // The pen bar's pen list, as the user sees it.
    static std::vector<std::string> PenBarPens() {
        std::vector<std::string> items;
        CWnd* bar = CPenSpec::InfoBar();
        if (bar == nullptr) return items;
        for (HWND child : GetChildWindows(bar->m_hWnd)) {
            auto* list = dynamic_cast<CComboBox*>(CWnd::FromHandle(child));
            if (list == nullptr || list->GetDlgCtrlID() != static_cast<int>(CPenSpec::kPenList)) continue;
            for (int i = 0; i < list->GetCount(); ++i) {
                char text[600] = "";
                list->GetLBText(i, text);
                items.emplace_back(text);
            }
        }
        return items;
    }
    // In the dialog: the drawing `category` > `drawing` clicked in the tree
    // (the first category of that name) and the responsibility `index`
    // (0 "Ｓ：　測量" to 3 "Ｍ：　維持管理") chosen.
    static void ChooseFor(CSxfPenDlg& d, const std::string& category, const std::string& drawing, int index) {
        auto* tree = dynamic_cast<CTreeCtrl*>(d.GetDlgItem(CSxfPenDlg::kTree));
        ASSERT_NE(tree, nullptr);
        HTREEITEM parent = nullptr;
        for (HTREEITEM c : tree->Roots()) {
            if (parent == nullptr && tree->GetItemText(c) == category) parent = c;
        }
        ASSERT_NE(parent, nullptr);
        HTREEITEM item = tree->GetChildItem(parent);
        while (item != nullptr && tree->GetItemText(item) != drawing) item = tree->GetNextSiblingItem(item);
        ASSERT_NE(item, nullptr);
        tree->SelectByUser(item);
        DispatchPendingMessages();
        ControlInput input;
        input.kind = ControlInput::Kind::kSelect;
        input.index = index;
        ASSERT_TRUE(ApplyControlInput(d.GetDlgItem(CSxfPenDlg::kResponsibility)->GetSafeHwnd(), input));
        DispatchPendingMessages();
        EXPECT_EQ(DialogItemText(d, CSxfPenDlg::kPath), category + "/" + drawing);
        EXPECT_EQ(DialogItemText(d, CSxfPenDlg::kResponsibility), sxf::kResponsibilities[index]);
    }
    static void ChooseForSurvey(CSxfPenDlg& d, const std::string& category, const std::string& drawing) {
        ChooseFor(d, category, drawing, 0);
    }
    static void ChooseSurveyDatum(CSxfPenDlg& d) { ChooseForSurvey(d, "電気設備", "基準"); }
};

// "ＳＸＦペン選択" twice: cancelled after the choice, the pens stay; with OK,
// the pen bar lists the default pen and the nine pens of the survey's
// datum group, whose first lies on layer S-BMK.
TEST_F(SxfPenEndToEnd, TheStandardsPensBecomeThePenBarsPens) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(CMainFrame::ToolCommandEnabled(1044), 1);
    const std::vector<std::string> before = PenBarPens();
    const auto kept = std::make_unique<PEN_TABLE>(CPenSpec::_pen);

    AnswerNextDialog(kSxfPenTemplate, [](CDialog& d) { ChooseSurveyDatum(dynamic_cast<CSxfPenDlg&>(d)); });
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 1044));
    Pump();
    EXPECT_EQ(PendingDialogAnswers(), 0);
    EXPECT_EQ(PenBarPens(), before);
    EXPECT_EQ(std::memcmp(&CPenSpec::_pen, kept.get(), sizeof *kept), 0) << "Cancel leaves the pens";

    AnswerNextDialog(kSxfPenTemplate, [](CDialog& d) {
        ChooseSurveyDatum(dynamic_cast<CSxfPenDlg&>(d));
        PressDialogButton(d, IDOK);
    });
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 1044));
    Pump();
    const std::vector<std::string> pens = PenBarPens();
    ASSERT_EQ(pens.size(), 10u);
    EXPECT_EQ(pens[0], "デフォルト");
    EXPECT_EQ(pens[1], "基準線");
    EXPECT_EQ(pens[9], "その他");
    const PEN_TABLE* shown = CPenSpec::CurrentPens();
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->pen[1].layer_name, "S-BMK");
    EXPECT_STREQ(shown->pen[7].layer_name, "S-BMK-PLN");
}

// A civil drawing: "道路詳細設計" > "平面図" for the survey gives the pen bar
// the default pen and the plan's 32 pens, on layers S-TTL to S-STR-HTXT.
TEST_F(SxfPenEndToEnd, ARoadPlansPensBecomeThePenBarsPens) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    AnswerNextDialog(kSxfPenTemplate, [](CDialog& d) {
        auto& dialog = dynamic_cast<CSxfPenDlg&>(d);
        ChooseForSurvey(dialog, "道路詳細設計", "平面図");
        auto* list = dynamic_cast<CListCtrl*>(dialog.GetDlgItem(CSxfPenDlg::kPens));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetItemCount(), 32);
        PressDialogButton(d, IDOK);
    });
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 1044));
    Pump();
    EXPECT_EQ(PendingDialogAnswers(), 0);
    const std::vector<std::string> pens = PenBarPens();
    ASSERT_EQ(pens.size(), 33u);
    EXPECT_EQ(pens[0], "デフォルト");
    EXPECT_EQ(pens[1], "外枠");
    EXPECT_EQ(pens[32], "旗上げ");
    const PEN_TABLE* shown = CPenSpec::CurrentPens();
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->pen[1].layer_name, "S-TTL");
    EXPECT_STREQ(shown->pen[32].layer_name, "S-STR-HTXT");
}

// A drawing of the newer civil tables: "道路本体設計" > "平面図(道路設計共通)"
// for the upkeep gives the dialog the plan's 32 rows, the tenth to twelfth
// structures on their digit codes, and the pen bar the default pen and
// those 32 pens on layers M-TTL to M-STR-HTXT.
TEST_F(SxfPenEndToEnd, AnUpkeepRoadPlansPensBecomeThePenBarsPens) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    AnswerNextDialog(kSxfPenTemplate, [](CDialog& d) {
        auto& dialog = dynamic_cast<CSxfPenDlg&>(d);
        ChooseFor(dialog, "道路本体設計", "平面図(道路設計共通)", 3);
        auto* list = dynamic_cast<CListCtrl*>(dialog.GetDlgItem(CSxfPenDlg::kPens));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 32);
        EXPECT_EQ(list->GetItemText(0, 1), "M-TTL");
        EXPECT_EQ(list->GetItemText(25, 0), "構造物Ａ(取付け道路)");
        EXPECT_EQ(list->GetItemText(25, 1), "M-STR-STR10");
        EXPECT_EQ(list->GetItemText(25, 2), "茶");
        EXPECT_EQ(list->GetItemText(11, 3), "一点鎖線");
        PressDialogButton(d, IDOK);
    });
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 1044));
    Pump();
    EXPECT_EQ(PendingDialogAnswers(), 0);
    const std::vector<std::string> pens = PenBarPens();
    ASSERT_EQ(pens.size(), 33u);
    EXPECT_EQ(pens[0], "デフォルト");
    EXPECT_EQ(pens[1], "外枠");
    EXPECT_EQ(pens[26], "構造物Ａ(取付け道路)");
    const PEN_TABLE* shown = CPenSpec::CurrentPens();
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->pen[1].layer_name, "M-TTL");
    EXPECT_STREQ(shown->pen[32].layer_name, "M-STR-HTXT");
    EXPECT_EQ(shown->pen[33].layer_name[0], 0);
}

// The road plan's pens saved with the drawing (名前を付けて保存, the name
// typed into the file dialog) and opened again (開く): the pen bar offers
// the same 33 pens.
TEST_F(SxfPenEndToEnd, ARoadPlansPensAreKeptByTheSavedDrawing) {
    namespace fds = qt_file_dialog_steps;
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    AnswerNextDialog(kSxfPenTemplate, [](CDialog& d) {
        ChooseForSurvey(dynamic_cast<CSxfPenDlg&>(d), "道路詳細設計", "平面図");
        PressDialogButton(d, IDOK);
    });
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 1044));
    Pump();
    const std::vector<std::string> pens = PenBarPens();
    ASSERT_EQ(pens.size(), 33u);
    const std::string stem = folder + "road_plan";
    auto save = std::make_shared<QFileDialog*>(nullptr);
    fds::RunSteps({[save] { return (*save = fds::ShownFileDialog()) != nullptr; },
                   [save] { return fds::ChooseType(*save, 0); },
                   [save, stem] {
                       if (!fds::TypeNameByKeys(*save, QString::fromStdString(stem))) return false;
                       fds::Click(fds::Button(*save, QDialogButtonBox::AcceptRole));
                       return true;
                   }},
                  fds::CancelShownFileDialog);
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 350));
    Pump();
    ASSERT_TRUE(FileExists((stem + ".zem").c_str()));
    answer = IDNO;
    LiveFrame()->SendMessage(WM_CLOSE);
    Pump();
    boxes.clear();
    ASSERT_EQ(CZemInfo::b_mdi.count, 0);
    auto open = std::make_shared<QFileDialog*>(nullptr);
    fds::RunSteps({[open] { return (*open = fds::ShownFileDialog()) != nullptr; },
                   [open, stem] {
                       if (!fds::TypeNameByKeys(*open, QString::fromStdString(stem + ".zem"))) return false;
                       fds::PressEnter(*open);
                       return true;
                   }},
                  fds::CancelShownFileDialog);
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 351));
    Pump();
    ASSERT_EQ(CZemInfo::b_mdi.count, 1);
    EXPECT_EQ(PenBarPens(), pens);
    const PEN_TABLE* shown = CPenSpec::CurrentPens();
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->pen[1].layer_name, "S-TTL");
}

}  // namespace
