// The size dialog 331 offscreen: what an opening sets (kind and sill from
// the stem, base point and offset afresh, sizes from the kind's preset),
// the labels and fields of each kind, a size typed and stored in the preset
// on OK and offered at the next opening, the fifth leaf size carried
// through, the sill switch, the base point, a text that is no number, and
// cancel writing nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app_dialog_fixture.h"
#include "fitting/fitting_presets.h"
#include "fitting/fitting_size_dlg.h"
#include "platform/controls.h"

namespace fitting_size_dlg_test {

namespace {

using fitting_presets::HomeFile;
using fitting_presets::KindOfStem;
using fitting_presets::ShippedSizes;
using fitting_presets::Write;
using fitting_presets::kPresetBytes;
using fitting_presets::kPresetOffset;

// A file that cannot be opened reads as no bytes, just like an empty one, so callers that must
// tell the two apart ask Exists as well.
std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

// Keeps the home's presets of the stems a case touches as they were.
class FittingSizeDlgTest : public AppDialogTest {
protected:
    // Only the stems listed here are put back afterwards. A case that writes the preset of another
    // stem must add it to this list, or its file stays changed in the home.
    void SetUp() override {
        AppDialogTest::SetUp();
        for (const char* stem : {"door1", "door2", "slide0", "window2", "window3", "no_such_kind"}) {
            const std::string path = HomeFile(stem);
            kept_[path] = Exists(path) ? FileBytes(path) : std::vector<uint8_t>{};
            // Kept apart from the bytes because an empty vector stands both for a missing file and
            // for an empty one.
            had_[path] = Exists(path);
        }
    }
    void TearDown() override {
        for (const auto& [path, bytes] : kept_) {
            // Removed first in either case: a file that was there is then written anew with its
            // old bytes, and one that a case created stays gone.
            std::remove(path.c_str());
            if (had_[path]) {
                std::ofstream out(path, std::ios::binary);
                out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            }
        }
        AppDialogTest::TearDown();
    }
    // The shipped preset of `stem` in the home.
    static void ShipPreset(const char* stem) {
        B_ARCOBJ p{};
        // A failed ASSERT leaves only this helper, not the case that called it, so the case runs
        // on with whatever preset the home then holds.
        ASSERT_TRUE(ShippedSizes(KindOfStem(stem), &p));
        ASSERT_TRUE(Write(HomeFile(stem), p));
    }
    // One modal run for `stem` over `param`, answered by `script`.
    static int Run(const char* stem, B_ARCOBJ* param, const DialogScript& script) {
        CFittingSizeDlg dlg(param);
        dlg.stem = stem;
        // The answer has to be set up before DoModal, which does not return until the dialog has
        // ended. The script runs inside that call, so it may capture the caller's locals by
        // reference.
        AnswerNextDialog(kFittingSizeTemplate, script);
        return dlg.DoModal();
    }

private:
    std::map<std::string, std::vector<uint8_t>> kept_;
    // Whether the path existed at SetUp; without it TearDown would leave empty files where there
    // were none.
    std::map<std::string, bool> had_;
};

// Gives back a copy, so that the EXPECT macros, which take their arguments by reference, do not
// bind to the record's own field. The index counts from 0: Leaf(p, 4) is the fifth size.
double Leaf(const B_ARCOBJ& p, int i) {
    const double v = p.leaf_sizes[i];
    return v;
}
double Frame(const B_ARCOBJ& p, int i) {
    const double v = p.frame_sizes[i];
    return v;
}

TEST_F(FittingSizeDlgTest, EachKindShowsItsLabelsAndFields) {
    // Labels T1-T4, F1-F5 in order, then whether T1-T4 and F1-F5 take input.
    const struct {
        const char* stem;
        // The kind word expected after opening: the sill switch in the high half, the kind in the
        // low half. 0x1000F is kind 15 with the sill on, and 1 is kind 1 with it off.
        uint32_t word;
        const char* labels[9];
        bool enabled[9];
    } cases[] = {
        {"door1", 0, {"W", "", "", "", "W1", "W2", "h1", "h2", "h3"}, {1, 0, 0, 0, 1, 1, 1, 1, 1}},
        {"door2", 1, {"W1", "W2", "", "", "W1", "W2", "h1", "h2", "h3"}, {1, 1, 0, 0, 1, 1, 1, 1, 1}},
        {"slide0", 0x10007, {"W", "", "", "", "W", "h", "", "", ""}, {1, 0, 0, 0, 1, 1, 0, 0, 0}},
        {"window3", 0x1000F, {"W", "", "", "", "W", "h", "", "", ""}, {1, 0, 0, 0, 1, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        ShipPreset(c.stem);
        B_ARCOBJ param{};
        // The kind word, base point and offset start at values that no case expects back, so an
        // opening that left one of them alone would fail below.
        param.kind_word = 0x10003;
        param.base_point = 958;
        param.offset = 55;
        B_ARCOBJ shipped{};
        ShippedSizes(KindOfStem(c.stem), &shipped);
        EXPECT_EQ(Run(c.stem, &param, [&](CDialog& d) {
                      for (int i = 0; i < 9; ++i) {
                          EXPECT_EQ(DialogItemText(d, CFittingSizeDlg::kFirstLabel + i), c.labels[i]) << c.stem << i;
                      }
                      // The field ids are not consecutive as the label ids are, so they are listed
                      // in the labels' order. The first four fill leaf_sizes[0] to [3], the last
                      // five frame_sizes[0] to [4]; 117 is thus frame_sizes[3].
                      const int fields[9] = {106, 139, 108, 110, 149, 151, 153, 117, 119};
                      for (int i = 0; i < 9; ++i) EXPECT_EQ(DialogItemEnabled(d, fields[i]), c.enabled[i]) << c.stem << i;
                      for (int id : {143, 145, 147, 141}) EXPECT_TRUE(DialogItemEnabled(d, id)) << c.stem << id;
                      EXPECT_EQ(DialogItemText(d, 970), "h");
                      EXPECT_EQ(DialogItemText(d, 971), "W");
                      // The shift leaves the sill half alone: 0x10007 gives 1, a checked box, and
                      // 1 gives 0.
                      EXPECT_EQ(d.IsDlgButtonChecked(CFittingSizeDlg::kSillBox), c.word >> 16) << c.stem;
                      EXPECT_EQ(d.IsDlgButtonChecked(233), 0u);
                      // The buttons 233, 234 and 235 stand for the base points 956, 957 and 958,
                      // so the middle one is what an opening picks.
                      EXPECT_EQ(d.IsDlgButtonChecked(234), 1u);
                      EXPECT_EQ(d.IsDlgButtonChecked(235), 0u);
                      EXPECT_EQ(std::stod(DialogItemText(d, CFittingSizeDlg::kOffsetField)), 0);
                      EXPECT_EQ(std::stod(DialogItemText(d, 106)), Leaf(shipped, 0)) << c.stem;
                      EXPECT_EQ(std::stod(DialogItemText(d, 149)), Frame(shipped, 0)) << c.stem;
                      PressDialogKey(d, 0, VK_ESCAPE);
                  }),
                  IDCANCEL);
        // The run ended in a cancel, yet the record has changed: kind, sill, base point, offset
        // and sizes are set by the opening itself and do not wait for OK.
        const uint32_t word = param.kind_word;
        const int32_t base = param.base_point;
        const double offset = param.offset;
        EXPECT_EQ(word, c.word) << c.stem;
        EXPECT_EQ(base, 957) << c.stem;
        EXPECT_EQ(offset, 0) << c.stem;
        // Compares the whole stretch of the record that a preset file holds, so sizes without a
        // field of their own are checked too.
        EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(&param) + kPresetOffset,
                              reinterpret_cast<const uint8_t*>(&shipped) + kPresetOffset, kPresetBytes),
                  0)
            << c.stem;
    }
}

TEST_F(FittingSizeDlgTest, OkStoresTheSizesInThePresetAndTheNextOpeningOffersThem) {
    B_ARCOBJ preset{};
    ShippedSizes(0, &preset);
    preset.leaf_sizes[4] = -7.25;  // no field shows it
    // Written before the run because the opening loads the sizes from this file; the odd fifth
    // size can reach the record only from here.
    ASSERT_TRUE(Write(HomeFile("door1"), preset));

    B_ARCOBJ param{};
    EXPECT_EQ(Run("door1", &param, [](CDialog& d) {
                  ASSERT_TRUE(SetDialogEditText(d, 106, "910"));
                  ASSERT_TRUE(SetDialogEditText(d, 117, "-12.5"));  // stored as entered
                  ASSERT_TRUE(SetDialogEditText(d, 147, "40"));
                  ASSERT_TRUE(PressDialogButton(d, 235));
                  ASSERT_TRUE(SetDialogEditText(d, CFittingSizeDlg::kOffsetField, "5"));
                  // Return pressed in a size field answers the dialog as OK does, so this run also
                  // covers the keyboard's way to store.
                  PressDialogKey(d, 106, VK_RETURN);
              }),
              IDOK);
    const int32_t base = param.base_point;
    const double offset = param.offset, shift = param.shift;
    EXPECT_EQ(base, 958);
    EXPECT_EQ(offset, 5);
    EXPECT_EQ(shift, 40);
    EXPECT_EQ(Leaf(param, 0), 910);
    EXPECT_EQ(Leaf(param, 4), -7.25);
    EXPECT_EQ(Frame(param, 3), -12.5);

    // The file holds the sizes, not the offset or base point.
    const std::vector<uint8_t> file = FileBytes(HomeFile("door1"));
    // The file is the bare stretch of the record with nothing before or after it. The size must be
    // right before memcmp reads that many bytes.
    ASSERT_EQ(file.size(), kPresetBytes);
    EXPECT_EQ(std::memcmp(file.data(), reinterpret_cast<const uint8_t*>(&param) + kPresetOffset, kPresetBytes), 0);

    // A fresh record (another program run) opens with them; the offset and
    // base point start afresh.
    B_ARCOBJ again{};
    EXPECT_EQ(Run("door1", &again, [](CDialog& d) {
                  EXPECT_EQ(std::stod(DialogItemText(d, 106)), 910);
                  // The middle button again, although the run before ended with 235 pressed.
                  EXPECT_EQ(d.IsDlgButtonChecked(234), 1u);
                  PressDialogButton(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(Leaf(again, 0), 910);
    EXPECT_EQ(Leaf(again, 4), -7.25);
    const double offset2 = again.offset;
    EXPECT_EQ(offset2, 0);
}

TEST_F(FittingSizeDlgTest, ATextThatIsNoNumberKeepsItsOwnFieldsValue) {
    ShipPreset("door2");
    B_ARCOBJ param{};
    EXPECT_EQ(Run("door2", &param, [](CDialog& d) {
                  // A good number goes into the neighbouring field first. Were the last number
                  // read reused for a bad text, 151 would end with 12.5 instead of its preset 15.
                  ASSERT_TRUE(SetDialogEditText(d, 149, "12.5"));
                  // The C library's number parser accepts "inf" and "nan", and "1e999" overflows
                  // to infinity, so it is not enough that a text parses: the value must be finite
                  // as well.
                  for (const char* text : {"", "abc", "inf", "nan", "1e999"}) {
                      ASSERT_TRUE(SetDialogEditText(d, 151, text)) << text;
                  }
                  PressDialogButton(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(Frame(param, 0), 12.5);
    EXPECT_EQ(Frame(param, 1), 15);  // the preset's, not the last number typed
}

TEST_F(FittingSizeDlgTest, TheSillSwitchIsSentButNotKeptInThePreset) {
    ShipPreset("window2");
    B_ARCOBJ param{};
    EXPECT_EQ(Run("window2", &param, [](CDialog& d) {
                  // The stem opens with 0x1000E, kind 14 with the sill on; one press clears the
                  // high half and OK hands back plain 14.
                  ASSERT_TRUE(PressDialogButton(d, CFittingSizeDlg::kSillBox));
                  EXPECT_EQ(d.IsDlgButtonChecked(CFittingSizeDlg::kSillBox), 0u);
                  PressDialogButton(d, IDOK);
              }),
              IDOK);
    uint32_t word = param.kind_word;
    EXPECT_EQ(word, 14u);
    EXPECT_EQ(FileBytes(HomeFile("window2")).size(), kPresetBytes);
    // The same record goes in again with its sill off, and the box still opens checked: the stem
    // decides, not the word left by the run before.
    EXPECT_EQ(Run("window2", &param, [](CDialog& d) {
                  EXPECT_EQ(d.IsDlgButtonChecked(CFittingSizeDlg::kSillBox), 1u);
                  // On and off again, and on: the kind stays.
                  ASSERT_TRUE(PressDialogButton(d, CFittingSizeDlg::kSillBox));
                  // Two presses bring the sill back where it was. The word must return to 0x1000E
                  // exactly, which shows that the switch touches only the high half.
                  ASSERT_TRUE(PressDialogButton(d, CFittingSizeDlg::kSillBox));
                  EXPECT_EQ(d.IsDlgButtonChecked(CFittingSizeDlg::kSillBox), 1u);
                  PressDialogKey(d, 0, VK_ESCAPE);
              }),
              IDCANCEL);
    word = param.kind_word;
    EXPECT_EQ(word, 0x1000Eu);
}

TEST_F(FittingSizeDlgTest, CancelWritesNothingButTheTypedSizesStay) {
    ShipPreset("slide0");
    const std::vector<uint8_t> before = FileBytes(HomeFile("slide0"));
    B_ARCOBJ param{};
    EXPECT_EQ(Run("slide0", &param, [](CDialog& d) {
                  ASSERT_TRUE(SetDialogEditText(d, 106, "640"));
                  ASSERT_TRUE(PressDialogButton(d, 233));
                  PressDialogButton(d, IDCANCEL);
              }),
              IDCANCEL);
    // Cancel spares the file alone. The typed 640 and the base point of button 233 are already in
    // the record and are not taken back.
    EXPECT_EQ(FileBytes(HomeFile("slide0")), before);
    EXPECT_EQ(Leaf(param, 0), 640);
    const int32_t base = param.base_point;
    EXPECT_EQ(base, 956);

    // A stem without a preset (nor a kind) opens with what the last run
    // left, and changes neither the kind nor the sill.
    std::remove(HomeFile("no_such_kind").c_str());
    // Sill on with kind 9, a value the earlier run did not leave, so that finding it again proves
    // the opening wrote neither half.
    param.kind_word = 0x10009;
    EXPECT_EQ(Run("no_such_kind", &param, [](CDialog& d) {
                  EXPECT_EQ(std::stod(DialogItemText(d, 106)), 640);
                  EXPECT_EQ(d.IsDlgButtonChecked(CFittingSizeDlg::kSillBox), 1u);
                  PressDialogKey(d, 0, VK_ESCAPE);
              }),
              IDCANCEL);
    const uint32_t word = param.kind_word;
    EXPECT_EQ(word, 0x10009u);
    EXPECT_EQ(Leaf(param, 0), 640);
    EXPECT_FALSE(Exists(HomeFile("no_such_kind")));
}

TEST_F(FittingSizeDlgTest, PaintsItsThreePicturesWithoutFault) {
    ShipPreset("door1");
    B_ARCOBJ param{};
    EXPECT_EQ(Run("door1", &param, [](CDialog& d) {
                  d.Invalidate();
                  // Paints at once instead of when the message queue runs dry, so the drawing code
                  // has run before the cancel closes the dialog. No pixel is compared; the case
                  // passes when the run ends normally.
                  d.UpdateWindow();
                  PressDialogButton(d, IDCANCEL);
              }),
              IDCANCEL);
}

}  // namespace

}  // namespace fitting_size_dlg_test
