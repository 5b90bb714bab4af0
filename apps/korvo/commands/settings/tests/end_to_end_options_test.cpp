// The Options sheet through the whole program: korvo's main frame with the
// settings dialogs installed as the program installs them, 761 chosen in
// the menu bar and its pages used as a user would. OK with Yes keeps the
// settings after a restart, with the files as written; Cancel after every
// page was edited leaves the live state and every settings file as they
// were. Each page adds its own edits and checks to these two cases; the
// desktop's folders are the case's own, with korvo's desktop entry in
// them.
#include <QProcessEnvironment>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "child_frame.h"
#include "keyring_session.h"
#include "netid/netid.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "platform/propsheet.h"
#include "settings/folder_picker_dlg.h"
#include "settings/font_name_dlg.h"
#include "settings/font_page.h"
#include "homefiles/init_param_file.h"
#include "settings/lib_path_page.h"
#include "settings/line_type_page.h"
#include "settings/line_width_page.h"
#include "settings/link_page.h"
#include "settings/memory_page.h"
#include "settings/mode_page.h"
#include "settings/netid_page.h"
#include "settings/options_apply.h"
#include "settings/paper_page.h"
#include "settings/rate_page.h"
#include "settings/settings_register.h"
#include "settings/size_page.h"
#include "settings/snap_page.h"
#include "homefiles/plotter_pen_file.h"
#include "shared/tests/end_to_end_window_lines.h"
#include "snap_mode_file.h"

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

void Choose(CDialog& page, int id, int item) {
    ControlInput input;
    input.kind = ControlInput::Kind::kSelect;
    input.index = item;
    EXPECT_TRUE(ApplyControlInput(page.GetDlgItem(id)->GetSafeHwnd(), input)) << id;
}

// The little-endian bytes of `values`, as the memory files hold them.
std::string Values(const std::vector<int32_t>& values) {
    std::string bytes;
    for (int32_t v : values) {
        const uint32_t u = static_cast<uint32_t>(v);
        for (int b = 0; b < 4; ++b) bytes += static_cast<char>(u >> (8 * b));
    }
    return bytes;
}

std::string Field(const char* field, size_t bytes) { return std::string(field, strnlen(field, bytes)); }

// The names of the live drawing's fonts.
std::vector<std::string> LiveFonts() {
    std::vector<std::string> names;
    for (int i = 0; i < CZemInfo::_tbl->head.fonts; ++i) names.push_back(CZemInfo::_tbl->font[i].name);
    return names;
}
std::string LineKinds() { return std::string(reinterpret_cast<const char*>(CZemInfo::_tbl->lkind), kLineKindAreaBytes); }
std::string LineWidths() {
    return std::string(reinterpret_cast<const char*>(CZemInfo::_tbl->line_width), kLineWidthBytes);
}
std::string Snaps(const B_SNAP& snap) { return std::string(reinterpret_cast<const char*>(&snap), sizeof snap); }

// The desktop's folders of the case's own: the user's configuration with a
// default of another application in it, and korvo's desktop entry
// installed, so the link page writes the defaults.
constexpr const char* kOtherDefaults = "[Default Applications]\ntext/plain=gedit.desktop;\n";
const char* const kXdgVariables[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"};

class OptionsEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        // No keyring: the page keeps no password and says so.
        keyringtest::WithoutSessionBus();
        CKorvoApp::StartHooks().command_modules = [] { InstallSettingsDialogs(); };
        RegisterResourceModule(&korvo_dialogs_b);
        for (const char* name : kXdgVariables) {
            const char* value = std::getenv(name);
            kept_xdg.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
        const std::string xdg = HomeDir() + "xdg/";
        std::filesystem::create_directories(xdg + "config");
        std::filesystem::create_directories(xdg + "data/applications");
        std::ofstream(xdg + "data/applications/korvo.desktop") << "[Desktop Entry]\nExec=korvo %f\n";
        mimeapps = xdg + "config/mimeapps.list";
        std::ofstream(mimeapps, std::ios::binary) << kOtherDefaults;
        setenv("XDG_CONFIG_HOME", (xdg + "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (xdg + "data").c_str(), 1);
        setenv("XDG_DATA_DIRS", (xdg + "nowhere").c_str(), 1);
        library = HomeDir() + "libraries/doors";
        std::filesystem::create_directories(library);
    }
    void TearDown() override {
        for (const auto& [name, value] : kept_xdg) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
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
    // Edits on every page of the sheet, through its controls and the
    // dialogs its buttons open.
    void EditEveryPage(CPropertySheet& sheet) const {
        CPaper& paper = Open<CPaper>(sheet);
        Choose(paper, CPaper::kPaper, 3);  // A3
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
        CLineSize& kinds = Open<CLineSize>(sheet);
        Choose(kinds, CLineSize::kDashList, 4);  // 破線２
        Set(kinds, 110, "6.5");                  // its dash
        CWide& widths = Open<CWide>(sheet);
        Set(widths, CWide::kLineWidth, "0.33");  // line width 1
        Set(widths, CWide::kText, "0.21");
        CFontStyle& fonts = Open<CFontStyle>(sheet);
        FontChoice face;
        face.faceUtf8 = u8"ＭＳ 明朝";
        face.weight = 700;
        AnswerNextFontDialog(face);
        AnswerNextDialog(kFontNameTemplate, [](CDialog& d) {
            Set(d, CFontNameDlg::kName, "見出し");
            EXPECT_TRUE(PressDialogButton(d, IDOK));
        });
        EXPECT_TRUE(PressDialogButton(fonts, CFontStyle::kAdd));
        CLibPath& libraries = Open<CLibPath>(sheet);
        AnswerNextDialog(kFolderPickerTemplate, [this](CDialog& d) {
            static_cast<CFileDialog&>(d).GoToFolder(library);
            EXPECT_TRUE(PressDialogButton(d, IDOK));
        });
        AnswerNextDialog(kPathNameTemplate, [](CDialog& d) {
            Set(d, CPathNameDlg::kNameEdit, "建具");
            EXPECT_TRUE(PressDialogButton(d, IDOK));
        });
        EXPECT_TRUE(PressDialogButton(libraries, CLibPath::kAdd));
        CZemLink& link = Open<CZemLink>(sheet);
        EXPECT_TRUE(PressDialogButton(link, 222));  // DXF
        CSnap& snap = Open<CSnap>(sheet);
        EXPECT_TRUE(PressDialogButton(snap, 222));  // 中心点
        CMemory& memory = Open<CMemory>(sheet);
        Set(memory, CMemory::kFirstSingleEdit + 5, "20000");  // the text capacity
        CNetidPage& net = Open<CNetidPage>(sheet);
        Set(net, CNetidPage::kPop3Address, "192.168.1.10");
        Set(net, CNetidPage::kSmtpAddress, "mail.example.jp:587");
        Set(net, 145, "pop-user");
        Set(net, 146, "pop-secret");
        Set(net, 150, "zu@example.jp");
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> kept_xdg;
    std::string mimeapps;
    std::string library;
};

TEST_F(OptionsEndToEnd, OptionsKeptAfterARestart) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const int groups = CZemInfo::_tbl->head.groups;
    IO_PARA plotter_before{};
    ASSERT_EQ(plotter_settings::Read(plotter_settings::HomeFile(), &plotter_before), PlotterFileRead::kRead);
    answer = IDYES;  // the question: also as the start values
    Options(frame, [this](CPropertySheet& s) { EditEveryPage(s); }, true);
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), CMainFrame::kOptionsAsDefault), boxes.end());
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), CNetidPage::kNotKeptMessage), boxes.end());
    for (const std::string& box : boxes) EXPECT_EQ(box.find(COptionsApply::kNotWritten), std::string::npos) << box;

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

    // The other pages' edits, live: a dash of 破線２, line width 1 and the
    // text width, the font added last, the library folder, 中心点.
    EXPECT_EQ(double{CZemInfo::_tbl->lkind[5].pattern[0]}, 6.5);
    EXPECT_EQ(double{CZemInfo::_tbl->line_width[0]}, double{0.33f});
    EXPECT_EQ(double{CZemInfo::_tbl->line_width[15]}, double{0.21f});
    ASSERT_FALSE(LiveFonts().empty());
    EXPECT_EQ(LiveFonts().back(), "見出し");
    EXPECT_STREQ(CZemInfo::_tbl->font[CZemInfo::_tbl->head.fonts - 1].face_name, "ＭＳ 明朝");
    const LPATH lpath = CZemInfo::b_lpath;
    ASSERT_GT(lpath.count, 0);
    EXPECT_EQ(Field(lpath.name[lpath.count - 1], 100), "建具");
    EXPECT_EQ(Field(lpath.folder[lpath.count - 1], 100), library + "/");
    const B_SNAP snap = CZemInfo::b_snap;
    EXPECT_EQ(+snap.centre, 1);
    // ... and in their files: the areas of init_param.dat as the drawing
    // holds them, the plotter's widths, the switches, the flags and the
    // desktop's defaults with the other application's kept, the memory
    // capacities as the stores read them, the internet record for the
    // user alone.
    EXPECT_TRUE(std::memcmp(written.lkind, CZemInfo::_tbl->lkind, kLineKindAreaBytes) == 0);
    EXPECT_TRUE(std::memcmp(written.line_width, CZemInfo::_tbl->line_width, kLineWidthBytes) == 0);
    ASSERT_EQ(written.fonts.size(), LiveFonts().size());
    EXPECT_STREQ(written.fonts.back().name, "見出し");
    EXPECT_TRUE(std::memcmp(&written.lpath, &lpath, sizeof lpath) == 0);
    IO_PARA plotter{};
    ASSERT_EQ(plotter_settings::Read(plotter_settings::HomeFile(), &plotter), PlotterFileRead::kRead);
    EXPECT_EQ(float{plotter.line_widths[0]}, 0.33f);
    EXPECT_EQ(float{plotter.line_widths[15]}, 0.21f);
    // The rest of the plotter's record as it was.
    std::memcpy(plotter_before.line_widths, plotter.line_widths, sizeof plotter.line_widths);
    EXPECT_EQ(std::memcmp(&plotter, &plotter_before, sizeof plotter), 0);
    EXPECT_EQ(Bytes(HomeDir() + "DATA/snap_mode.dat"), Snaps(snap));
    uint8_t flags[file_link::kKinds] = {};
    ASSERT_EQ(file_link::Read(HomeDir() + "DATA/file_link.dat", flags), file_link::ReadResult::kRead);
    EXPECT_EQ(std::string(flags, flags + file_link::kKinds), std::string("\1\0\0\0\1", 5)) << ".zem, .dxf";
    EXPECT_EQ(Bytes(mimeapps), std::string(kOtherDefaults) + "application/x-korvo-zem=korvo.desktop;\n" +
                                   "image/vnd.dxf=korvo.desktop;\n");
    EXPECT_EQ(Bytes(HomeDir() + "DATA/sngmem.dat"), Values({10000, 30000, 30000, 10000, 10000, 20000}));
    EXPECT_EQ(Bytes(HomeDir() + "DATA/dspmem.dat"), Values(std::vector<int32_t>(8, 10000)));
    struct stat mode {};
    ASSERT_EQ(stat((HomeDir() + "DATA/net_param.dat").c_str(), &mode), 0);
    EXPECT_EQ(mode.st_mode & 0777, 0600u);
    {
        CNetid reader;
        const NET_PARAM* net = reader.LoadNetParam();
        ASSERT_NE(net, nullptr);
        EXPECT_STREQ(net->pop3_server, "192.168.1.10");
        EXPECT_STREQ(net->pop3_user, "pop-user");
        EXPECT_STREQ(net->smtp_server, "mail.example.jp:587");
        EXPECT_STREQ(net->pop3_password, "") << "no password in the file";
        EXPECT_STREQ(net->mail_address, "zu@example.jp");
    }
    // The files read when they are used, as the restart must leave them.
    std::map<std::string, std::string> used = DataFiles();
    used.erase("init_param.dat");
    used["mimeapps.list"] = Bytes(mimeapps);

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
    EXPECT_TRUE(std::memcmp(again.lkind, written.lkind, kLineKindAreaBytes) == 0);
    EXPECT_TRUE(std::memcmp(again.line_width, written.line_width, kLineWidthBytes) == 0);
    ASSERT_EQ(again.fonts.size(), written.fonts.size());
    EXPECT_STREQ(again.fonts.back().name, "見出し");
    EXPECT_STREQ(again.fonts.back().face_name, "ＭＳ 明朝");
    EXPECT_TRUE(std::memcmp(&again.lpath, &written.lpath, sizeof written.lpath) == 0);
    std::map<std::string, std::string> kept = DataFiles();
    kept.erase("init_param.dat");
    kept["mimeapps.list"] = Bytes(mimeapps);
    for (const auto& [name, bytes] : used) EXPECT_TRUE(kept[name] == bytes) << name;
    EXPECT_EQ(kept.size(), used.size()) << "the start makes no settings file";

    // The switches are read at the start and never written back: the
    // program started once more in this process, from switches all off,
    // has them in force again.
    CZemInfo::b_snap = B_SNAP{};
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(Snaps(CZemInfo::b_snap), Snaps(snap));
}

TEST_F(OptionsEndToEnd, OptionsCancelledChangeNothing) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const TABLE_HEAD head = CZemInfo::_tbl->head;
    const int groups = CZemInfo::_tbl->head.groups;
    std::vector<GROUP_REC> before(CZemInfo::_tbl->group, CZemInfo::_tbl->group + groups);
    const B_MODE modes = CZemInfo::b_mode;
    const std::string kinds = LineKinds(), widths = LineWidths();
    const std::vector<std::string> fonts = LiveFonts();
    const LPATH lpath = CZemInfo::b_lpath;
    const B_SNAP snap = CZemInfo::b_snap;
    const std::map<std::string, std::string> files = DataFiles();
    boxes.clear();
    Options(frame, [this](CPropertySheet& s) { EditEveryPage(s); }, false);
    EXPECT_TRUE(boxes.empty()) << "Cancel asks nothing";
    EXPECT_EQ(std::memcmp(&CZemInfo::_tbl->head, &head, sizeof head), 0);
    EXPECT_EQ(std::memcmp(CZemInfo::_tbl->group, before.data(), sizeof(GROUP_REC) * before.size()), 0);
    EXPECT_EQ(std::memcmp(&CZemInfo::b_mode, &modes, sizeof modes), 0);
    EXPECT_TRUE(LineKinds() == kinds);
    EXPECT_TRUE(LineWidths() == widths);
    EXPECT_EQ(LiveFonts(), fonts);
    EXPECT_EQ(std::memcmp(&CZemInfo::b_lpath, &lpath, sizeof lpath), 0);
    EXPECT_EQ(Snaps(CZemInfo::b_snap), Snaps(snap));
    EXPECT_EQ(Bytes(mimeapps), kOtherDefaults);
    const std::map<std::string, std::string> after = DataFiles();
    ASSERT_EQ(after.size(), files.size());
    for (const auto& [name, bytes] : files) EXPECT_TRUE(after.at(name) == bytes) << name;
}

}  // namespace
