// The print manager's dialogs without a screen: what each control changes
// in the settings and writes to the home folder's files, what the
// print-control dialog shows and tells the main program.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "homefiles/plotter_pen_file.h"
#include "homefiles/print_settings_file.h"
#include "hpgl_driver_dlg.h"
#include "platform/controls.h"
#include "plotdrv_resources.h"
#include "print_control_dlg.h"
#include "win_driver_dlg.h"

namespace {

// The raw memory of a record, padding and bytes after string terminators included, so comparing
// two results is stricter than comparing fields. It makes sense for plain records without pointers
// or owning members.
template <typename T>
std::string Bytes(const T& value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A marker instead of an empty string, so that a test can tell a file that was not written
    // from one written with no bytes.
    if (!in) return "(missing)";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// In Win32 a selection set by code raises no CBN_SELCHANGE, so the notice is sent by hand. Without
// it the dialog's handler would not run and the record would keep its old value. The id must
// belong to a combo box of the dialog.
void Choose(CDialog& dialog, int list, int index) {
    CWnd* combo = dialog.GetDlgItem(list);
    static_cast<CComboBox*>(combo)->SetCurSel(index);
    // As the list tells its dialog: from the control's window.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), static_cast<LPARAM>(combo->m_hWnd));
}

int Selected(const CDialog& dialog, int list) {
    return static_cast<const CComboBox*>(dialog.GetDlgItem(list))->GetCurSel();
}

bool Checked(const CDialog& dialog, int id) { return dialog.IsDlgButtonChecked(id) == BST_CHECKED; }

class PlotdrvDialogs : public ::testing::Test {
protected:
    // Gives each test a fresh folder with its own defaults and home, so files written by one test
    // are not found by the next.
    void SetUp() override {
        RegisterResourceModule(&plotdrv_resources);
        const char* base = std::getenv("KORVO_TEST_TMP");
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/dialogs.XXXXXX";
        // mkdtemp replaces the six X's in the string itself, which is why the path is copied to
        // root_ after the call and not before.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        ASSERT_EQ(mkdir((root_ + "/defaults").c_str(), 0700), 0);
        // The last argument 1 overwrites a value already set, be it from the shell or from the
        // previous test's folder.
        setenv("KORVO_DEFAULTS_DIR", (root_ + "/defaults").c_str(), 1);
        setenv("KORVO_HOME", (root_ + "/home").c_str(), 1);
        // Scripts queued with AnswerNextDialog are not tied to a test, so leftovers are dropped
        // both here and in TearDown.
        ClearDialogAnswers();
    }
    void TearDown() override {
        ClearDialogAnswers();
        // TearDown runs before the fixture's members are destroyed, so the windows go while a
        // dialog held as a member still exists.
        DestroyAllWindows();
    }
    static std::string Home(const char* name) { return print_settings::HomeFile(name); }
    // A folder where the file should be: nothing can be written there.
    static void BlockFile(const char* name) { ASSERT_EQ(mkdir(Home(name).c_str(), 0700), 0); }

    std::string root_;
};

// ---------------------------------------------------------------- print control

class PrintControlDialog : public PlotdrvDialogs {
protected:
    // A failed assertion in here returns from this helper and marks the test failed, but the test
    // body goes on after the call.
    void Open() {
        dialog_.on_cancel = [this] { ++cancels_; };
        ASSERT_TRUE(dialog_.Open(0));
    }
    PrintSettings settings_;
    // Built from settings_, which therefore has to be declared above it: members are initialised
    // in the order of their declaration. The tests read the dialog's choices back from settings_.
    CPrintControlDlg dialog_{settings_};
    int cancels_ = 0;
};

TEST_F(PrintControlDialog, OpensWithAllLayersTheStoredDriverAndPrintGreyed) {
    struct Case {
        int32_t driver;
        bool windows, plotter;
    };
    // The third case stores 0, which names neither driver, and expects both boxes to stay
    // unchecked instead of a default being chosen.
    for (const Case& c : {Case{kDriverWindows, true, false}, Case{kDriverPlotter, false, true}, Case{0, false, false}}) {
        PrintSettings settings;
        settings.driver = c.driver;
        CPrintControlDlg dialog(settings);
        ASSERT_TRUE(dialog.Open(0));
        EXPECT_EQ(Checked(dialog, CPrintControlDlg::kWindowsDriver), c.windows) << c.driver;
        EXPECT_EQ(Checked(dialog, CPrintControlDlg::kPlotterDriver), c.plotter) << c.driver;
        EXPECT_TRUE(Checked(dialog, CPrintControlDlg::kRangeAll));
        EXPECT_FALSE(Checked(dialog, CPrintControlDlg::kRangeDisplayed));
        // Range() gives 1 for all layers and 0 for the displayed ones; the range buttons' test
        // below goes through both.
        EXPECT_EQ(dialog.Range(), 1);
        // No job can run yet: 印刷 and Enter do nothing.
        EXPECT_FALSE(DialogItemEnabled(dialog, CPrintControlDlg::kPrint));
        PressDialogKey(dialog, 0, VK_RETURN);
        EXPECT_TRUE(dialog.Running());
        dialog.DestroyWindow();
    }
}

TEST_F(PrintControlDialog, ShowsEachRequestsPathAndPaper) {
    Open();
    dialog_.ShowRequest({"/home/user/図面/平面図.zem", "A3"});
    EXPECT_EQ(DialogItemText(dialog_, CPrintControlDlg::kPathText), "/home/user/図面/平面図.zem");
    EXPECT_EQ(DialogItemText(dialog_, CPrintControlDlg::kPaperText), "用紙サイズ A3");
    // A second request on the same open dialog must replace both texts of the first.
    dialog_.ShowRequest({"/b.zem", "FREE"});
    EXPECT_EQ(DialogItemText(dialog_, CPrintControlDlg::kPathText), "/b.zem");
    EXPECT_EQ(DialogItemText(dialog_, CPrintControlDlg::kPaperText), "用紙サイズ FREE");
}

TEST_F(PrintControlDialog, TheRangeButtonsWorkAsAPair) {
    Open();
    ASSERT_TRUE(PressDialogButton(dialog_, CPrintControlDlg::kRangeDisplayed));
    EXPECT_EQ(dialog_.Range(), 0);
    EXPECT_FALSE(Checked(dialog_, CPrintControlDlg::kRangeAll));
    EXPECT_TRUE(Checked(dialog_, CPrintControlDlg::kRangeDisplayed));
    // A plain check box: pressing the checked one again leaves it checked.
    ASSERT_TRUE(PressDialogButton(dialog_, CPrintControlDlg::kRangeDisplayed));
    EXPECT_TRUE(Checked(dialog_, CPrintControlDlg::kRangeDisplayed));
    ASSERT_TRUE(PressDialogButton(dialog_, CPrintControlDlg::kRangeAll));
    EXPECT_EQ(dialog_.Range(), 1);
    EXPECT_TRUE(Checked(dialog_, CPrintControlDlg::kRangeAll));
    EXPECT_FALSE(Checked(dialog_, CPrintControlDlg::kRangeDisplayed));
}

TEST_F(PrintControlDialog, ADriverChoiceIsCheckedAndWrittenAsItsNumber) {
    Open();
    ASSERT_TRUE(PressDialogButton(dialog_, CPrintControlDlg::kWindowsDriver));
    // The unary plus hands EXPECT_EQ a temporary value instead of a reference to the field, which
    // a packed field could not be bound to. The same form is used for record fields further down.
    EXPECT_EQ(+settings_.driver, kDriverWindows);
    EXPECT_TRUE(Checked(dialog_, CPrintControlDlg::kWindowsDriver));
    EXPECT_FALSE(Checked(dialog_, CPrintControlDlg::kPlotterDriver));
    // The choice is on disk right after the press, without any OK. The file is the driver number
    // as four bytes, lowest first: 0x58 is 88, 0x63 below is 99. The explicit length 4 is needed
    // because a string built from the literal alone would end at the first zero byte.
    EXPECT_EQ(FileBytes(Home(print_settings::kDriverFile)), std::string("\x58\0\0\0", 4));
    ASSERT_TRUE(PressDialogButton(dialog_, CPrintControlDlg::kPlotterDriver));
    EXPECT_EQ(+settings_.driver, kDriverPlotter);
    EXPECT_FALSE(Checked(dialog_, CPrintControlDlg::kWindowsDriver));
    EXPECT_TRUE(Checked(dialog_, CPrintControlDlg::kPlotterDriver));
    EXPECT_EQ(FileBytes(Home(print_settings::kDriverFile)), std::string("\x63\0\0\0", 4));
}

TEST_F(PrintControlDialog, AChoiceThatCannotBeWrittenHoldsAndIsSaid) {
    // Done before the press, since that is when the file is written.
    BlockFile(print_settings::kDriverFile);
    Open();
    ASSERT_TRUE(PressDialogButton(dialog_, CPrintControlDlg::kWindowsDriver));
    // The failed write does not undo the choice: the settings keep the new driver, and the message
    // appears where the paper size normally stands.
    EXPECT_EQ(+settings_.driver, kDriverWindows);
    const std::string said = DialogItemText(dialog_, CPrintControlDlg::kPaperText);
    EXPECT_NE(said.find("prt_drive.dat"), std::string::npos) << said;
    // Both sizes count bytes. A message longer than the fixed beginning must carry something after
    // it, so the system's reason can be checked without depending on its wording.
    EXPECT_GT(said.size(), std::string("prt_drive.dat を保存できません: ").size()) << "the cause is said";
}

TEST_F(PrintControlDialog, SettingsOpensTheChosenDriversDialog) {
    struct Case {
        int32_t driver;
        UINT opened, left;
    };
    for (const Case& c : {Case{kDriverWindows, CWinDriverDlg::kTemplate, CHpglDriverDlg::kTemplate},
                          Case{kDriverPlotter, CHpglDriverDlg::kTemplate, CWinDriverDlg::kTemplate}}) {
        // The script for the dialog that must not open is never used up, so it is still queued
        // after the first round. In the second round that same template is the one expected, and
        // the old script could answer in place of the new one.
        ClearDialogAnswers();
        settings_.driver = c.driver;
        // The dialog is opened in the first round and kept for the second, where the driver is
        // changed directly in settings_. The settings button must therefore go by the record at
        // the time of the press, not by what was stored on opening.
        if (!dialog_.Running()) {
            Open();
        }
        // Both dialogs get a script that counts, so opening the wrong one shows up as left being 1
        // and not just as a missing count.
        int opened = 0, left = 0;
        AnswerNextDialog(c.opened, [&](CDialog&) { ++opened; });
        AnswerNextDialog(c.left, [&](CDialog&) { ++left; });
        ASSERT_TRUE(PressDialogButton(dialog_, CPrintControlDlg::kSettings));
        EXPECT_EQ(opened, 1) << c.driver;
        EXPECT_EQ(left, 0) << c.driver;
    }
}

TEST_F(PrintControlDialog, CancelAndEscEndTheConversationOnce) {
    for (const bool esc : {false, true}) {
        // A dialog of its own for each way out, because a conversation that has ended takes no
        // further requests.
        CPrintControlDlg dialog(settings_);
        int cancels = 0;
        dialog.on_cancel = [&] { ++cancels; };
        ASSERT_TRUE(dialog.Open(0));
        dialog.ShowRequest({"/a.zem", "A4"});
        if (esc) {
            PressDialogKey(dialog, 0, VK_ESCAPE);
        } else {
            ASSERT_TRUE(PressDialogButton(dialog, IDCANCEL));
        }
        EXPECT_EQ(cancels, 1) << esc;
        EXPECT_FALSE(dialog.Running()) << esc;
        // A request after the end belongs to no conversation.
        dialog.ShowRequest({"/later.zem", "A1"});
        EXPECT_EQ(DialogItemText(dialog, CPrintControlDlg::kPathText), "/a.zem");
        // Ending it a second time by a direct call must not reach on_cancel again: the count stays
        // at 1.
        dialog.OnCancel();
        EXPECT_EQ(cancels, 1) << esc;
        dialog.DestroyWindow();
    }
}

TEST_F(PrintControlDialog, AJobGreysTheControlsItMustAndEndsTheConversation) {
    struct Case {
        bool displayed;
        int code;
        bool cancel_enabled;
    };
    // Cancel stays usable during a job for the displayed layers and is greyed during one for all
    // layers.
    for (const Case& c : {Case{false, CPrintControlDlg::kJobAllLayers, false},
                          Case{true, CPrintControlDlg::kJobDisplayedLayers, true}}) {
        CPrintControlDlg dialog(settings_);
        int cancels = 0, code = 0;
        std::vector<bool> enabled;
        dialog.on_cancel = [&] { ++cancels; };
        // The button states are collected inside the callback because they matter while the job
        // runs; once the press returns, the conversation is over. on_cancel must not have been
        // called by then, and is called once afterwards.
        dialog.run_job = [&](int range) {
            code = range;
            for (int id : {55, 56, 66, 67, IDCANCEL, 44, 45}) enabled.push_back(DialogItemEnabled(dialog, id));
            EXPECT_EQ(cancels, 0);
        };
        ASSERT_TRUE(dialog.Open(0));
        // With run_job set before Open the print button is enabled; the opening test leaves it
        // unset and finds the button greyed.
        ASSERT_TRUE(DialogItemEnabled(dialog, CPrintControlDlg::kPrint));
        if (c.displayed) {
            ASSERT_TRUE(PressDialogButton(dialog, CPrintControlDlg::kRangeDisplayed));
        }
        ASSERT_TRUE(PressDialogButton(dialog, CPrintControlDlg::kPrint));
        EXPECT_EQ(code, c.code);
        // The flags stand in the order of the ids in the callback: 55, 56, 66 and 67 are greyed,
        // IDCANCEL depends on the case, 44 and 45 stay enabled.
        EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false, c.cancel_enabled, true, true}));
        EXPECT_EQ(cancels, 1);
        EXPECT_FALSE(dialog.Running());
        dialog.DestroyWindow();
    }
}

TEST_F(PrintControlDialog, TheProgressBarSpansTheWholeRecordCount) {
    Open();
    auto* bar = static_cast<CProgressCtrl*>(dialog_.GetDlgItem(CPrintControlDlg::kProgress));
    ASSERT_NE(bar, nullptr);
    // Both 70000 and the 66000 steps below lie above 65535, the most 16 bits can hold. A position
    // cut to 16 bits would read 66000 - 65536 = 464.
    dialog_.StartProgress(70000);
    int lower = -1, upper = -1;
    bar->GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 70000);
    for (int i = 0; i < 66000; ++i) dialog_.StepProgress();
    EXPECT_EQ(bar->GetPos(), 66000);
    // Starting again on the same bar must reset the position and the dialog's own count, or a
    // second job would begin at 66000.
    dialog_.StartProgress(3);
    EXPECT_EQ(bar->GetPos(), 0);
    EXPECT_EQ(dialog_.ProgressDone(), 0);
}

// ---------------------------------------------------------------- plotter driver

class HpglDriverDialog : public PlotdrvDialogs {
protected:
    // The base set-up comes first, so that the home folder is in place before the record is made.
    // The serial fields are then set one by one, so the expected buttons do not hang on the
    // defaults.
    void SetUp() override {
        PlotdrvDialogs::SetUp();
        record_ = plotter_settings::DefaultRecord();
        record_.connection = plotter_settings::kRs232c;
        record_.serial_port = plotter_settings::kCom2;
        record_.baud_rate = plotter_settings::kBaud9600;
        record_.parity = plotter_settings::kParityNone;
        record_.data_length = plotter_settings::kData8Bits;
        record_.stop_bits = plotter_settings::kStop1Bit;
    }
    // Runs the dialog on record_ with `script`; its end.
    int Run(const DialogScript& script) {
        // The script is queued first because DoModal does not return until the dialog has ended.
        AnswerNextDialog(CHpglDriverDlg::kTemplate, script);
        CHpglDriverDlg dialog(record_);
        const int result = dialog.DoModal();
        // Copied because WriteFailure() returns a reference into the dialog, which is gone when
        // Run returns.
        failure_ = dialog.WriteFailure();
        return result;
    }
    IO_PARA record_{};
    std::string failure_;
};

// The buttons' ids by group: port 300 to 312, speed 320 to 390 and 510 to 540, parity 400 to 420,
// data length 430 and 440, stop bits 450 and 460. The ids are also the values stored in the
// record.
const std::vector<int> kSerialButtons = {300, 310, 311, 312, 320, 330, 340, 350, 360, 370, 380,
                                         390, 510, 520, 530, 540, 400, 410, 420, 430, 440, 450, 460};

TEST_F(HpglDriverDialog, OpensOnTheRecordsChoices) {
    record_.width_mode = plotter_settings::kFollowColour;
    std::strcpy(record_.origin, plotter_settings::kOriginCentre);
    record_.plotter_unit = 0.05;
    record_.x_offset = -7;
    Run([](CDialog& d) {
        for (int id : kSerialButtons) {
            // One id for each group, matching the fixture's record: port 310, speed 390, parity
            // 420, data length 440 and stop bits 450.
            const bool chosen = id == 310 || id == 390 || id == 420 || id == 440 || id == 450;
            EXPECT_EQ(Checked(d, id), chosen) << id;
            EXPECT_TRUE(DialogItemEnabled(d, id)) << id;
        }
        EXPECT_TRUE(Checked(d, CHpglDriverDlg::kSerial));
        EXPECT_FALSE(Checked(d, CHpglDriverDlg::kCentronics));
        EXPECT_FALSE(Checked(d, CHpglDriverDlg::kUsb));
        EXPECT_FALSE(Checked(d, CHpglDriverDlg::kFollowWidth));
        EXPECT_TRUE(Checked(d, CHpglDriverDlg::kFollowColour));
        EXPECT_EQ(Selected(d, CHpglDriverDlg::kUnitList), 2);
        EXPECT_EQ(Selected(d, CHpglDriverDlg::kDialectList), 5);  // ＨＰ－ＧＬ／２（ａ）
        EXPECT_EQ(Selected(d, CHpglDriverDlg::kOriginList), 1);
        EXPECT_EQ(DialogItemText(d, CHpglDriverDlg::kXOffset), "-7");
    });
}

TEST_F(HpglDriverDialog, TextsAndStepsNoEntryMatchesShowTheFirstAndStayStored) {
    std::strcpy(record_.hpgl_type, "ＸＸ－ＧＬ");
    record_.plotter_unit = 0.0;
    std::memset(record_.origin, 0, sizeof record_.origin);
    // Taken after the three odd values are set. Comparing all bytes at the end shows that
    // displaying the first entry of a list does not store that entry.
    const IO_PARA before = record_;
    Run([](CDialog& d) {
        EXPECT_EQ(Selected(d, CHpglDriverDlg::kUnitList), 0);
        EXPECT_EQ(Selected(d, CHpglDriverDlg::kDialectList), 0);
        EXPECT_EQ(Selected(d, CHpglDriverDlg::kOriginList), 0);
    });
    EXPECT_EQ(Bytes(record_), Bytes(before));
}

TEST_F(HpglDriverDialog, OnlyASerialCableEnablesTheSerialButtons) {
    // The second round starts from USB as well as ending there, so serial has to be pressed to
    // enable the buttons in both rounds.
    for (const int32_t connection : {plotter_settings::kCentronics, plotter_settings::kUsb}) {
        record_.connection = connection;
        Run([](CDialog& d) {
            for (int id : kSerialButtons) EXPECT_FALSE(DialogItemEnabled(d, id)) << id;
            ASSERT_TRUE(PressDialogButton(d, CHpglDriverDlg::kSerial));
            for (int id : kSerialButtons) EXPECT_TRUE(DialogItemEnabled(d, id)) << id;
            ASSERT_TRUE(PressDialogButton(d, CHpglDriverDlg::kUsb));
            EXPECT_TRUE(Checked(d, CHpglDriverDlg::kUsb));
            EXPECT_FALSE(Checked(d, CHpglDriverDlg::kSerial));
            for (int id : kSerialButtons) EXPECT_FALSE(DialogItemEnabled(d, id)) << id;
        });
        // Both rounds end on USB because it is the last button the script presses. No OK is
        // pressed: this dialog changes the caller's record at once, unlike the Windows driver's,
        // which works on a copy.
        EXPECT_EQ(+record_.connection, plotter_settings::kUsb);
    }
}

TEST_F(HpglDriverDialog, EachButtonStoresItsIdAndChecksItsGroupAlone) {
    struct Case {
        int pressed;
        // A pointer to the field lets one loop check five different fields: record_.*c.field reads
        // the one that belongs to the pressed button.
        const int32_t IO_PARA::*field;
        std::vector<int> group;
    };
    const std::vector<Case> cases = {
        {311, &IO_PARA::serial_port, {300, 310, 311, 312}},
        {300, &IO_PARA::serial_port, {300, 310, 311, 312}},
        {340, &IO_PARA::baud_rate, {320, 330, 340, 350, 360, 370, 380, 390, 510, 520, 530, 540}},
        {540, &IO_PARA::baud_rate, {320, 330, 340, 350, 360, 370, 380, 390, 510, 520, 530, 540}},
        {400, &IO_PARA::parity, {400, 410, 420}},
        {430, &IO_PARA::data_length, {430, 440}},
        {460, &IO_PARA::stop_bits, {450, 460}},
    };
    for (const Case& c : cases) {
        Run([&](CDialog& d) {
            ASSERT_TRUE(PressDialogButton(d, c.pressed));
            // Checks the whole group, so a button that stays checked next to the new one fails the
            // test. The record is shared by all cases and keeps the choices of the earlier ones.
            for (int id : c.group) EXPECT_EQ(Checked(d, id), id == c.pressed) << c.pressed << " " << id;
        });
        const int32_t stored = record_.*c.field;
        EXPECT_EQ(stored, c.pressed);
    }
}

TEST_F(HpglDriverDialog, ListsModeAndOffsetsGoIntoTheRecord) {
    record_.x_offset = 4;
    record_.y_offset = 9;
    Run([](CDialog& d) {
        Choose(d, CHpglDriverDlg::kUnitList, 3);
        Choose(d, CHpglDriverDlg::kDialectList, 2);
        Choose(d, CHpglDriverDlg::kOriginList, 1);
        ASSERT_TRUE(PressDialogButton(d, CHpglDriverDlg::kFollowColour));
        EXPECT_FALSE(Checked(d, CHpglDriverDlg::kFollowWidth));
        ASSERT_TRUE(SetDialogEditText(d, CHpglDriverDlg::kXOffset, "-15"));
        ASSERT_TRUE(SetDialogEditText(d, CHpglDriverDlg::kYOffset, "abc"));  // not a number: kept
    });
    // Entry 3 of the unit list is 0.1, as entry 2 is 0.05 in the opening test.
    EXPECT_EQ(+record_.plotter_unit, 0.1);
    EXPECT_STREQ(record_.hpgl_type, "ＭＨ－ＧＬ");
    EXPECT_STREQ(record_.origin, plotter_settings::kOriginCentre);
    EXPECT_EQ(+record_.width_mode, plotter_settings::kFollowColour);
    EXPECT_EQ(+record_.x_offset, -15);
    EXPECT_EQ(+record_.y_offset, 9);
    // Leading digits count even when other text follows: "12mm" gives 12, whereas "abc" above had
    // none and left the 9 in place.
    Run([](CDialog& d) { ASSERT_TRUE(SetDialogEditText(d, CHpglDriverDlg::kYOffset, "12mm")); });
    EXPECT_EQ(+record_.y_offset, 12);
}

TEST_F(HpglDriverDialog, CancelKeepsTheChoiceInMemoryAndTheFileAsItWas) {
    // The file must exist beforehand, so that the comparison after Cancel is with real contents
    // and not with a missing file.
    ASSERT_EQ(plotter_settings::Write(plotter_settings::HomeFile(), record_, true), PlotterFileWrite::kWritten);
    const std::string file = FileBytes(plotter_settings::HomeFile());
    EXPECT_EQ(Run([](CDialog& d) {
                  ASSERT_TRUE(PressDialogButton(d, 340));
                  ASSERT_TRUE(PressDialogButton(d, IDCANCEL));
              }),
              IDCANCEL);
    // Cancel does not take the press back: 300 baud stays in the record while the file keeps 9600,
    // so memory and disk differ from here until a write.
    EXPECT_EQ(+record_.baud_rate, plotter_settings::kBaud300);
    EXPECT_EQ(FileBytes(plotter_settings::HomeFile()), file);
}

TEST_F(HpglDriverDialog, OkWritesTheWholeRecord) {
    EXPECT_EQ(Run([](CDialog& d) {
                  ASSERT_TRUE(PressDialogButton(d, 312));
                  ASSERT_TRUE(PressDialogButton(d, IDOK));
              }),
              IDOK);
    EXPECT_TRUE(failure_.empty()) << failure_;
    // The file is the record's memory image byte for byte, so a change to the layout of IO_PARA
    // also changes the file format.
    EXPECT_EQ(FileBytes(plotter_settings::HomeFile()), Bytes(record_));
    EXPECT_EQ(+record_.serial_port, plotter_settings::kCom4);
}

TEST_F(HpglDriverDialog, AnOkThatCannotWriteKeepsTheRecordAndSaysSo) {
    BlockFile(plotter_settings::kFile);
    Run([](CDialog& d) {
        ASSERT_TRUE(PressDialogButton(d, 320));
        ASSERT_TRUE(PressDialogButton(d, IDOK));
    });
    // The new speed stays in the record although nothing reached the disk, and the message names
    // the file.
    EXPECT_EQ(+record_.baud_rate, plotter_settings::kBaud75);
    EXPECT_NE(failure_.find("IOPARA.DAT"), std::string::npos) << failure_;
}

// ---------------------------------------------------------------- Windows driver

class WinDriverDialog : public PlotdrvDialogs {
protected:
    void SetUp() override {
        PlotdrvDialogs::SetUp();
        // The fill has to come before the copies below, which overwrite just the texts with their
        // terminators and leave 0x5A in the rest of each array.
        std::memset(&record_, 0x5A, sizeof record_);  // what lies past the terminators is kept
        std::strcpy(record_.color_scheme, kSchemeColour);
        std::strcpy(record_.precision, "0.01 inch");
        record_.x_offset = 3;
        record_.y_offset = -4;
    }
    int Run(const DialogScript& script) {
        AnswerNextDialog(CWinDriverDlg::kTemplate, script);
        CWinDriverDlg dialog(record_);
        const int result = dialog.DoModal();
        failure_ = dialog.WriteFailure();
        return result;
    }
    std::string File() const { return FileBytes(Home(print_settings::kWinDriverFile)); }
    B_WINDRV record_{};
    std::string failure_;
};

// Opening the dialog sets the edit texts, whose notices parse them back into the copy: "-4" must
// come out as -4 again. The texts of both lists are not stored anew, so the 0x5A bytes behind them
// survive as well.
TEST_F(WinDriverDialog, OkUntouchedRewritesTheSameBytes) {
    const std::string before = Bytes(record_);
    Run([](CDialog& d) {
        EXPECT_EQ(Selected(d, CWinDriverDlg::kSchemeList), 1);
        EXPECT_EQ(Selected(d, CWinDriverDlg::kPrecisionList), 2);
        EXPECT_EQ(DialogItemText(d, CWinDriverDlg::kYOffset), "-4");
        ASSERT_TRUE(PressDialogButton(d, IDOK));
    });
    EXPECT_EQ(Bytes(record_), before);
    EXPECT_EQ(File(), before);
}

TEST_F(WinDriverDialog, EditsAndChoicesReachTheFileOnlyWithOk) {
    Run([](CDialog& d) {
        ASSERT_TRUE(SetDialogEditText(d, CWinDriverDlg::kXOffset, "-15"));
        ASSERT_TRUE(SetDialogEditText(d, CWinDriverDlg::kYOffset, ""));  // cleared: kept
        Choose(d, CWinDriverDlg::kSchemeList, 0);
        Choose(d, CWinDriverDlg::kPrecisionList, 3);
        ASSERT_TRUE(PressDialogButton(d, IDCANCEL));
    });
    // No file was written at all by the cancelled run, and the record still has its old offset and
    // scheme. The same edits are then repeated with OK, so the button makes the difference.
    EXPECT_EQ(File(), "(missing)");
    EXPECT_EQ(+record_.x_offset, 3);
    EXPECT_STREQ(record_.color_scheme, kSchemeColour);
    Run([](CDialog& d) {
        ASSERT_TRUE(SetDialogEditText(d, CWinDriverDlg::kXOffset, "-15"));
        ASSERT_TRUE(SetDialogEditText(d, CWinDriverDlg::kYOffset, ""));
        Choose(d, CWinDriverDlg::kSchemeList, 0);
        Choose(d, CWinDriverDlg::kPrecisionList, 3);
        ASSERT_TRUE(PressDialogButton(d, IDOK));
    });
    const std::string file = File();
    // The layout is two texts of 100 bytes and two 4-byte offsets: scheme at 0, precision at 100,
    // x at 200 and y at 204, so 100 + 100 + 4 + 4 = 208.
    ASSERT_EQ(file.size(), 208u);
    int32_t x = 0, y = 0;
    // Copied out with memcpy because the string's bytes are not int32_t objects and need not be
    // aligned for them.
    std::memcpy(&x, file.data() + 200, 4);
    std::memcpy(&y, file.data() + 204, 4);
    EXPECT_EQ(x, -15);
    EXPECT_EQ(y, -4);
    EXPECT_STREQ(file.data(), kSchemeBlack);
    EXPECT_STREQ(file.data() + 100, "0.001 inch");
    EXPECT_EQ(file, Bytes(record_));
}

TEST_F(WinDriverDialog, AnUnknownPrecisionShowsTheFirstEntryAndStaysStored) {
    struct Case {
        const char* stored;
        int entry;
    };
    for (const Case& c : {Case{"0.001 inch", 3}, Case{"0.1 mm", 0}, Case{"1 mm", 0}, Case{"", 0}}) {
        // Pressing OK writes the copy, whose precision changes only in OnPrecisionChosen. A text
        // that falls back to entry 0 on screen, such as the empty one, is thus written back as it
        // was.
        std::strcpy(record_.precision, c.stored);
        Run([&](CDialog& d) {
            EXPECT_EQ(Selected(d, CWinDriverDlg::kPrecisionList), c.entry) << c.stored;
            ASSERT_TRUE(PressDialogButton(d, IDOK));
        });
        EXPECT_STREQ(record_.precision, c.stored);
    }
}

TEST_F(WinDriverDialog, AnOkThatCannotWriteKeepsTheSettingsAndSaysSo) {
    BlockFile(print_settings::kWinDriverFile);
    Run([](CDialog& d) {
        ASSERT_TRUE(SetDialogEditText(d, CWinDriverDlg::kXOffset, "22"));
        ASSERT_TRUE(PressDialogButton(d, IDOK));
    });
    // OnOK assigns the record before it writes, so 22 holds for the running program even though
    // the file could not be made.
    EXPECT_EQ(+record_.x_offset, 22);
    EXPECT_NE(failure_.find("WINDRV.DAT"), std::string::npos) << failure_;
}

}  // namespace
