// The Options sheet through the whole program: korvo's main frame with the
// settings dialogs installed as the program installs them, 761 chosen in
// the menu bar and its pages used as a user would. OK with Yes keeps the
// settings after a restart, with the files as written; Cancel after every
// page was edited leaves the live state and every settings file as they
// were. Each page adds its own edits and checks to these two cases.
#include <QProcessEnvironment>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "child_frame.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "platform/propsheet.h"
#include "settings/init_param_file.h"
#include "settings/mode_page.h"
#include "settings/paper_page.h"
#include "settings/rate_page.h"
#include "settings/settings_register.h"
#include "settings/size_page.h"
#include "shared/tests/end_to_end_window_lines.h"

namespace {

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file of the home's DATA folder with its bytes.
std::map<std::string, std::string> DataFiles() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(HomeDir() + "DATA")) {
        if (entry.is_regular_file()) files[entry.path().filename().string()] = Bytes(entry.path().string());
    }
    return files;
}

template <typename Page>
Page& Open(CPropertySheet& sheet) {
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        if (auto* page = dynamic_cast<Page*>(sheet.GetPage(i))) {
            EXPECT_TRUE(sheet.SetActivePage(i));
            return *page;
        }
    }
    ADD_FAILURE() << "no such page";
    return *static_cast<Page*>(sheet.GetPage(0));
}

void Set(CDialog& page, int id, const char* text) { EXPECT_TRUE(SetDialogEditText(page, id, text)) << id; }

void ChoosePaper(CPaper& page, int item) {
    ControlInput input;
    input.kind = ControlInput::Kind::kSelect;
    input.index = item;
    EXPECT_TRUE(ApplyControlInput(page.GetDlgItem(CPaper::kPaper)->GetSafeHwnd(), input));
}

class OptionsEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallSettingsDialogs(); };
        RegisterResourceModule(&korvo_dialogs_b);
    }
    void TearDown() override {
        UnregisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = nullptr;
        WindowLinesEndToEnd::TearDown();
    }
    // 761 from the menu bar, the sheet answered by `edits` and then OK or
    // Cancel.
    void Options(CMainFrame* frame, const std::function<void(CPropertySheet&)>& edits, bool ok) {
        bool shown = false;
        AnswerNextDialog(kPropertySheetTemplate, [&](CDialog& d) {
            shown = true;
            auto& sheet = dynamic_cast<CPropertySheet&>(d);
            edits(sheet);
            EXPECT_TRUE(PressDialogButton(sheet, ok ? IDOK : IDCANCEL));
        });
        ASSERT_TRUE(IsCommandEnabled(frame, 761));
        ASSERT_TRUE(ChooseMenuBarItem(*frame, 761));
        Pump();
        ASSERT_TRUE(shown);
    }
    // Edits on every page this case knows.
    static void EditEveryPage(CPropertySheet& sheet) {
        CPaper& paper = Open<CPaper>(sheet);
        ChoosePaper(paper, 3);  // A3
        EXPECT_TRUE(PressDialogButton(paper, CPaper::kPortrait));
        Set(paper, CPaper::kGridX, "20");
        CRate& rate = Open<CRate>(sheet);
        EXPECT_TRUE(PressDialogButton(rate, CRate::kAdd));
        Set(rate, CRate::kNumber, "1");
        Set(rate, CRate::kScaleX, "50");
        Set(rate, CRate::kScaleY, "50");
        CMode& mode = Open<CMode>(sheet);
        EXPECT_TRUE(PressDialogButton(mode, 231));  // auto save
        EXPECT_TRUE(PressDialogButton(mode, 234));  // no backup copies
        Set(mode, CMode::kDelay, "700");
        CZemSize& size = Open<CZemSize>(sheet);
        Set(size, CZemSize::kSearchRadius, "8");
        Set(size, CZemSize::kInterval, "120");
    }
};

TEST_F(OptionsEndToEnd, OptionsKeptAfterARestart) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const int groups = CZemInfo::_tbl->head.groups;
    answer = IDYES;  // the question: also as the start values
    Options(frame, EditEveryPage, true);
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), CMainFrame::kOptionsAsDefault), boxes.end());

    {
        const DRAW_HEADER h = CZemInfo::_tbl->head.drawing;
        EXPECT_STREQ(h.paper, "A3");
        EXPECT_EQ(int32_t{h.paper_width}, 297);
        EXPECT_EQ(int32_t{h.paper_height}, 420);
        EXPECT_EQ(int{h.grid_x}, 20);
        EXPECT_EQ(int{CZemInfo::_tbl->head.groups}, groups + 1);
        EXPECT_DOUBLE_EQ(double{CZemInfo::_tbl->group[1].scale_x}, 0.02);
        EXPECT_DOUBLE_EQ(double{CZemInfo::_tbl->group[groups].scale_y}, 1.0);
        EXPECT_EQ(int{CZemInfo::b_mode.backup}, 0);
        EXPECT_EQ(int{CZemInfo::b_mode.message_delay}, 700);
        EXPECT_EQ(int{CZemInfo::b_mode.search_radius}, 8);
        EXPECT_EQ(int{CZemInfo::b_mode.auto_save_interval}, 120);
    }
    EXPECT_EQ(CDisplayList::R_CROSS, 8);
    EXPECT_EQ(int{CZemInfo::b_mode.auto_save}, 1);
    EXPECT_NE(CZemInfo::id_timer, 0u) << "the auto save runs";
    init_param::Image written;
    ASSERT_EQ(init_param::Read(init_param::HomePath(), &written), init_param::ReadResult::kRead);
    EXPECT_EQ(written.groups.size(), static_cast<size_t>(groups + 1));
    EXPECT_STREQ(written.head.drawing.paper, "A3");
    EXPECT_EQ(int{written.modes.search_radius}, 8);
    const std::string file = Bytes(init_param::HomePath());

    // Quit, without saving the drawing, and start the program again: its
    // start-up reads the file into the live state and writes that state
    // anew, so the file it leaves holds what was in force in it.
    SetMessageBoxHook([this](HWND, const char* text, const char*, UINT) {
        boxes.push_back(text != nullptr ? text : "");
        return std::string(text != nullptr ? text : "") == CChildFrame::kClosePrompt ? IDNO : IDYES;
    });
    frame->RouteCommand(355);
    ASSERT_TRUE(PumpUntil([&] { return Closed(); }));
    app.ExitInstance();
    const std::string shot = HomeDir() + "restart.png";
    const std::string messages = HomeDir() + "restart.txt";
    QProcessEnvironment variables;
    variables.insert("KORVO_SCREENSHOT", QString::fromStdString(shot));
    variables.insert("KORVO_SLEEP_LIMIT_MS", "0");
    ASSERT_EQ(RunProgram(KORVO_EXECUTABLE, {}, messages, variables), 0);
    EXPECT_EQ(Bytes(messages), "");

    init_param::Image again;
    ASSERT_EQ(init_param::Read(init_param::HomePath(), &again), init_param::ReadResult::kRead);
    EXPECT_EQ(Bytes(init_param::HomePath()).size(), file.size());
    ASSERT_EQ(again.groups.size(), written.groups.size());
    EXPECT_DOUBLE_EQ(double{again.groups[1].scale_x}, 0.02);
    EXPECT_STREQ(again.groups[static_cast<size_t>(groups)].name, ("ｸﾞﾙｰﾌﾟ_" + std::to_string(groups)).c_str());
    EXPECT_STREQ(again.head.drawing.paper, "A3");
    EXPECT_EQ(int32_t{again.head.drawing.paper_height}, 420);
    EXPECT_EQ(int{again.head.drawing.grid_x}, 20);
    EXPECT_EQ(std::memcmp(&again.modes, &written.modes, sizeof again.modes), 0);
    EXPECT_EQ(int{again.modes.auto_save_interval}, 120);
}

TEST_F(OptionsEndToEnd, OptionsCancelledChangeNothing) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const TABLE_HEAD head = CZemInfo::_tbl->head;
    const int groups = CZemInfo::_tbl->head.groups;
    std::vector<GROUP_REC> before(CZemInfo::_tbl->group, CZemInfo::_tbl->group + groups);
    const B_MODE modes = CZemInfo::b_mode;
    const std::map<std::string, std::string> files = DataFiles();
    boxes.clear();
    Options(frame, EditEveryPage, false);
    EXPECT_TRUE(boxes.empty()) << "Cancel asks nothing";
    EXPECT_EQ(std::memcmp(&CZemInfo::_tbl->head, &head, sizeof head), 0);
    EXPECT_EQ(std::memcmp(CZemInfo::_tbl->group, before.data(), sizeof(GROUP_REC) * before.size()), 0);
    EXPECT_EQ(std::memcmp(&CZemInfo::b_mode, &modes, sizeof modes), 0);
    const std::map<std::string, std::string> after = DataFiles();
    ASSERT_EQ(after.size(), files.size());
    for (const auto& [name, bytes] : files) EXPECT_TRUE(after.at(name) == bytes) << name;
}

}  // namespace
