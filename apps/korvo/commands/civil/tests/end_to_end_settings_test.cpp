// The civil settings through the whole program: korvo's main frame with the
// civil dialogs installed as the program installs them, 1005, 1023 and 1024
// chosen in the menu bar and their dialogs used as a user would. Each
// writes its file in the home's DATA; one that cannot be written is told
// and its dialog stays open.
#include <filesystem>
#include <functional>
#include <string>

#include "civil/civil_settings_register.h"
#include "civil/section_set_dlg.h"
#include "civil/survey_set_dlg.h"
#include "end_to_end_fixture.h"
#include "platform/controls.h"

namespace {

// Queues a script for the next dialog of a given template, then sends the menu command that opens
// it, so the script runs inside that command. Use joins these two steps, and Choose changes a
// combo box from within a script. After a successful OK the test reads the settings file back with
// the matching reader and compares the field it changed. The fixture's hook has to be in place
// before StartWithNewDrawing starts the program.
class CivilSettingsEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallCivilSettingsDialogs(); };
        RegisterResourceModule(&korvo_dialogs_b);
    }
    void TearDown() override {
        UnregisterResourceModule(&korvo_dialogs_b);
        // The hook outlives the fixture object, so it is cleared here or a later test would start
        // with these dialogs installed.
        CKorvoApp::StartHooks().command_modules = nullptr;
        EndToEnd::TearDown();
    }
    static std::string Data(const char* name) {
        std::string path;
        EXPECT_TRUE(HomePath((std::string("DATA\\") + name).c_str(), &path));
        return path;
    }
    // Chooses `id` in the menu bar; `script` answers its dialog.
    void Use(CMainFrame* frame, int id, UINT templ, std::function<void(CDialog&)> script) {
        ASSERT_TRUE(IsCommandEnabled(frame, id)) << id;
        bool shown = false;
        AnswerNextDialog(templ, [&](CDialog& d) {
            shown = true;
            script(d);
        });
        ASSERT_TRUE(ChooseMenuBarItem(*frame, id)) << id;
        Pump();
        // A script that never ran would leave its own assertions unchecked; this turns that case
        // into a failure.
        EXPECT_TRUE(shown) << id;
    }
    static void Choose(CDialog& d, int id, int index) {
        dynamic_cast<CComboBox*>(d.GetDlgItem(id))->SetCurSel(index);
        // SetCurSel sends no CBN_SELCHANGE, so the notice a user's choice would cause is sent by
        // hand.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
    }
};

TEST_F(CivilSettingsEndToEnd, TheThreeSettingsWriteTheirFiles) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Use(frame, 1005, kSurveySetTemplate, [](CDialog& d) {
        ASSERT_TRUE(SetDialogEditText(d, CSurveySetDlg::kPointSize, "4.5"));
        PressDialogButton(d, IDOK);
    });
    B_SURVEY survey;
    ASSERT_EQ(survey_settings::Read(Data("srv_param.dat"), &survey), SurveySettingsRead::kRead);
    EXPECT_EQ(+survey.symbol_size, 4.5);

    Use(frame, 1023, kCrossSectionSetTemplate, [](CDialog& d) {
        // The pen goes first because the line kind applies to the pen selected: index 2, then kind
        // 4, is read back as pens[2].line_kind 4.
        Choose(d, CSectionSetDlg::kPen, 2);
        Choose(d, CSectionSetDlg::kLineKind, 4);
        PressDialogButton(d, IDOK);
    });
    B_CROSS_SECTION cross;
    ASSERT_EQ(section_settings::ReadCross(Data("sec1_param.dat"), &cross), SectionSettingsRead::kRead);
    EXPECT_EQ(+cross.pens[2].line_kind, 4);

    Use(frame, 1024, kLongSectionSetTemplate, [](CDialog& d) {
        ASSERT_TRUE(SetDialogEditText(d, 116, "15"));
        PressDialogButton(d, IDOK);
    });
    B_SECTION section;
    ASSERT_EQ(section_settings::ReadLong(Data("sec2_param.dat"), &section), SectionSettingsRead::kRead);
    EXPECT_EQ(+section.scale.dx, 15.0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CivilSettingsEndToEnd, AnUnwritableSettingsFileIsToldAndTheDialogStays) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const std::string path = Data("srv_param.dat");
    std::filesystem::remove(path);
    // A directory under the file's name makes opening it for writing fail; any file there must be
    // removed first, or the directory could not be created.
    std::filesystem::create_directories(path);
    Use(frame, 1005, kSurveySetTemplate, [this, &path](CDialog& d) {
        PressDialogButton(d, IDOK);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(path), std::string::npos) << boxes[0];
        // The failed OK left the dialog open, so Cancel ends it.
        PressDialogButton(d, IDCANCEL);
    });
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
