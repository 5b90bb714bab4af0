// The survey settings: the file read whole or refused with zeros, written
// atomically with a failure named, the home's generated default, and dialog
// 346 through the test driver over a drawing of three layers and two fonts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "civil/tests/settings_dialog_fixture.h"
#include "civil/civil_colours.h"
#include "civil/survey_set_dlg.h"
#include "civil/survey_settings.h"
#include "listcommon/test_drawing.h"
#include "platform/controls.h"

namespace {

// Checks that a settings block survives the trip to disk and back, first through survey_settings
// alone and then through the dialog. Put and Bytes reach the file without Write and Read, so a
// test can plant damaged content or measure the size. A dialog test hands Run a script, Run opens
// the dialog on path_, and the outcome is then read from the file through Saved, from the messages
// in boxes_ and from the dialog's last values in settings_.
std::string Folder() { return listcommon::testing::TestFolder("survey_settings"); }

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const std::string& path, const void* bytes, size_t count) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // can be read at once.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(static_cast<const char*>(bytes), count);
}

B_SURVEY Sample() {
    B_SURVEY s{};
    s.text_group = 7;
    s.text_layer = 2;
    s.text_font = 1;
    s.text_colour = civil_colours::kEntries[4].rgb;
    s.char_width = 2.5;
    s.char_height = 3.5;
    s.figure_group = 9;
    s.figure_layer = 1;
    s.figure_colour = civil_colours::kEntries[0].rgb;
    s.symbol_size = 1.25;
    return s;
}

// Compares bytes, not values: two equal NaNs match, while 0.0 and -0.0 differ.
bool Same(const B_SURVEY& a, const B_SURVEY& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(SurveySettingsFile, OnlyAWholeSoundBlockIsTaken) {
    const std::string path = Folder() + "/srv_param.dat";
    const B_SURVEY sample = Sample();
    std::string error;
    ASSERT_TRUE(survey_settings::Write(path, sample, &error)) << error;
    EXPECT_EQ(Bytes(path).size(), 52u);
    B_SURVEY read;
    ASSERT_EQ(survey_settings::Read(path, &read), SurveySettingsRead::kRead);
    EXPECT_TRUE(Same(read, sample));

    // This block has the right length, so only a check of its numbers can refuse it.
    B_SURVEY nan_size = sample;
    nan_size.char_height = std::numeric_limits<double>::quiet_NaN();
    const std::string whole(reinterpret_cast<const char*>(&sample), sizeof sample);
    // The lengths are 51, 53, 0 and 52 against the 52 bytes of a whole block, so one byte too few
    // or too many is enough for a refusal.
    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"short", whole.substr(0, 51)},
        {"long", whole + "x"},
        {"empty", ""},
        {"a size that is no number", std::string(reinterpret_cast<const char*>(&nan_size), sizeof nan_size)},
    };
    for (const auto& c : damaged) {
        Put(path, c.bytes.data(), c.bytes.size());
        // Filled with nonzero values first, so the zeros expected below must come from Read and
        // cannot be left over from an earlier round.
        read = sample;
        EXPECT_EQ(survey_settings::Read(path, &read), SurveySettingsRead::kDamaged) << c.what;
        EXPECT_TRUE(Same(read, B_SURVEY{})) << c.what;
    }
    // A missing file has a result of its own: the dialog starts silently without a file but shows
    // a message for a damaged one.
    EXPECT_EQ(survey_settings::Read(Folder() + "/none.dat", &read), SurveySettingsRead::kMissing);
}

TEST(SurveySettingsFile, AFailedWriteIsNamedAndLeavesWhatWasThere) {
    const std::string taken = Folder() + "/taken.dat";
    // A directory standing at the target path makes the write fail.
    std::filesystem::create_directories(taken);
    std::string error;
    EXPECT_FALSE(survey_settings::Write(taken, Sample(), &error));
    EXPECT_NE(error.find(taken), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(taken));
}

TEST(SurveySettingsFile, TheGeneratedDefaultDrawsBlackTwoMillimetreMarksOnLayerZero) {
    B_SURVEY read;
    // The folder is a build-time macro, and the default file must have been generated there before
    // this test runs.
    ASSERT_EQ(survey_settings::Read(std::string(KORVO_DEFAULTS_BUILD_DIR) + "/srv_param.dat", &read),
              SurveySettingsRead::kRead);
    EXPECT_EQ(read.figure_colour, 0);
    EXPECT_EQ(read.text_colour, 0);
    EXPECT_EQ(read.figure_layer, 0);
    EXPECT_EQ(read.text_layer, 0);
    // The unary plus passes a copy of the value, so EXPECT_EQ does not bind a reference to the
    // struct's own field.
    EXPECT_EQ(+read.symbol_size, 2.0);
    EXPECT_EQ(+read.char_width, 2.0);
    EXPECT_EQ(+read.char_height, 2.0);
}

class SurveySetDlgTest : public CivilSettingsDialogTest {
protected:
    SurveySetDlgTest() : CivilSettingsDialogTest(Folder() + "/dialog.dat", "ＭＳ ゴシック", "ＭＳ 明朝") {}

    int Run(std::function<void(CSurveySetDlg&)> script) {
        // The script is queued before DoModal because DoModal returns only once the dialog closes.
        // Each script must therefore end by closing it. The cast to a reference throws if another
        // kind of dialog opens.
        AnswerNextDialog(kSurveySetTemplate, [script](CDialog& d) { script(dynamic_cast<CSurveySetDlg&>(d)); });
        CSurveySetDlg dialog;
        dialog.SetFile(path_);
        const int result = static_cast<int>(dialog.DoModal());
        // Copied while the dialog object still exists, after OK and Cancel alike.
        settings_ = dialog.Settings();
        return result;
    }
    static CComboBox& Combo(CSurveySetDlg& d, int id) { return *dynamic_cast<CComboBox*>(d.GetDlgItem(id)); }
    static void Choose(CSurveySetDlg& d, int id, int index) {
        // SetCurSel sends no CBN_SELCHANGE by itself, so the notification is sent by hand for the
        // dialog to take the choice.
        Combo(d, id).SetCurSel(index);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
    }
    B_SURVEY Saved() const {
        B_SURVEY s;
        // EXPECT and not ASSERT, since ASSERT macros need a function that returns void.
        EXPECT_EQ(survey_settings::Read(path_, &s), SurveySettingsRead::kRead);
        return s;
    }

    B_SURVEY settings_{};
};

TEST_F(SurveySetDlgTest, WithoutAFileItStartsFromZerosAndOkWritesThem) {
    EXPECT_EQ(Run([](CSurveySetDlg& d) {
                  EXPECT_EQ(Combo(d, CSurveySetDlg::kPointColour).GetCurSel(), 13);  // 黒色, value 0
                  EXPECT_EQ(Combo(d, CSurveySetDlg::kTextColour).GetCurSel(), 13);
                  EXPECT_EQ(Combo(d, CSurveySetDlg::kPointLayer).GetCount(), 3);
                  EXPECT_EQ(Combo(d, CSurveySetDlg::kPointLayer).GetCurSel(), 0);
                  EXPECT_EQ(Combo(d, CSurveySetDlg::kTextLayer).GetCurSel(), 0);
                  EXPECT_EQ(Combo(d, CSurveySetDlg::kFont).GetCount(), 2);
                  EXPECT_EQ(Combo(d, CSurveySetDlg::kFont).GetCurSel(), 0);
                  EXPECT_EQ(std::stod(DialogItemText(d, CSurveySetDlg::kPointSize)), 0.0);
                  PressDialogButton(d, IDOK);
              }),
              IDOK);
    // OK accepts sizes of 0, and the file holds a whole block of zeros afterwards.
    EXPECT_TRUE(Same(Saved(), B_SURVEY{}));
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(SurveySetDlgTest, ChoicesAndSizesAreWrittenAndShownAgain) {
    B_SURVEY start = Sample();
    Put(path_, &start, sizeof start);
    Run([](CSurveySetDlg& d) {
        Choose(d, CSurveySetDlg::kPointColour, 6);  // 牡丹
        Choose(d, CSurveySetDlg::kTextLayer, 1);
        Choose(d, CSurveySetDlg::kFont, 0);
        SetDialogEditText(d, CSurveySetDlg::kPointSize, "3.5");
        SetDialogEditText(d, CSurveySetDlg::kCharWidth, "1.75");
        PressDialogButton(d, IDOK);
    });
    const B_SURVEY saved = Saved();
    // Red is in the low byte and blue in the third: 192 + 128 * 65536 = 8388800, or 0x8000C0.
    EXPECT_EQ(saved.figure_colour, 192 | (0 << 8) | (128 << 16));
    EXPECT_EQ(saved.text_layer, 1);
    EXPECT_EQ(saved.text_font, 0);
    EXPECT_EQ(+saved.symbol_size, 3.5);
    EXPECT_EQ(+saved.char_width, 1.75);
    // The height was not edited, so this 3.5 is the one from Sample; the symbol size above was
    // typed.
    EXPECT_EQ(+saved.char_height, 3.5);
    // The fields without a control go back as they were read.
    EXPECT_EQ(saved.text_group, 7);
    EXPECT_EQ(saved.figure_group, 9);
    // A new dialog object on the same path, so the choices shown come from what the first run
    // saved.
    Run([](CSurveySetDlg& d) {
        EXPECT_EQ(Combo(d, CSurveySetDlg::kPointColour).GetCurSel(), 6);
        EXPECT_EQ(Combo(d, CSurveySetDlg::kTextLayer).GetCurSel(), 1);
        PressDialogButton(d, IDCANCEL);
    });
}

TEST_F(SurveySetDlgTest, ABadSizeKeepsItsOwnLastNumber) {
    Run([](CSurveySetDlg& d) {
        // There is no file here, so 2.5 can only be the number typed. The height gets a different
        // one to show that each field falls back to its own value, not to the last number typed
        // anywhere.
        SetDialogEditText(d, CSurveySetDlg::kCharWidth, "2.5");
        SetDialogEditText(d, CSurveySetDlg::kCharHeight, "4");
        // "inf" and "nan" can parse as doubles but are not finite, and "1e999" overflows. OK is
        // pressed only after all six, so 2.5 has to outlast each of them.
        for (const char* bad : {"", "abc", "inf", "nan", "1e999", "-"}) {
            SetDialogEditText(d, CSurveySetDlg::kCharWidth, bad);
        }
        PressDialogButton(d, IDOK);
    });
    EXPECT_EQ(+Saved().char_width, 2.5);
    EXPECT_EQ(+Saved().char_height, 4.0);
}

TEST_F(SurveySetDlgTest, AColourOfNoEntryShowsFirstAndIsKeptUntilChosen) {
    B_SURVEY start = Sample();
    start.figure_colour = 0x123456;
    Put(path_, &start, sizeof start);
    Run([](CSurveySetDlg& d) {
        // Entry 0 is display only: without a selection change, OK writes back the colour that was
        // read.
        EXPECT_EQ(Combo(d, CSurveySetDlg::kPointColour).GetCurSel(), 0);
        PressDialogButton(d, IDOK);
    });
    EXPECT_EQ(Saved().figure_colour, 0x123456);
}

TEST_F(SurveySetDlgTest, CancelWritesNothing) {
    Run([](CSurveySetDlg& d) {
        SetDialogEditText(d, CSurveySetDlg::kPointSize, "9");
        PressDialogButton(d, IDCANCEL);
    });
    // Also relies on path_ not existing when the test starts.
    EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(SurveySetDlgTest, ADamagedFileIsToldAndStartsFromZeros) {
    // Five bytes instead of 52, which Read reports as damaged.
    Put(path_, "short", 5);
    Run([](CSurveySetDlg& d) { PressDialogButton(d, IDCANCEL); });
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], CSurveySetDlg::kDamaged);
    EXPECT_TRUE(Same(settings_, B_SURVEY{}));
}

TEST_F(SurveySetDlgTest, AnUnwritableFileIsToldAndTheDialogStays) {
    std::filesystem::create_directories(path_);
    EXPECT_EQ(Run([this](CSurveySetDlg& d) {
                  SetDialogEditText(d, CSurveySetDlg::kPointSize, "3");
                  PressDialogButton(d, IDOK);
                  // Exactly one message, from the failed OK: opening the dialog on a directory
                  // showed none.
                  ASSERT_EQ(boxes_.size(), 1u);
                  EXPECT_NE(boxes_[0].find(path_), std::string::npos);
                  // Still open: the value typed is still there to be saved elsewhere.
                  EXPECT_EQ(+d.Settings().symbol_size, 3.0);
                  // The failed OK left the dialog open, so the script has to cancel for DoModal to
                  // return; Run then gives IDCANCEL.
                  PressDialogButton(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_TRUE(std::filesystem::is_directory(path_));
}

}  // namespace
