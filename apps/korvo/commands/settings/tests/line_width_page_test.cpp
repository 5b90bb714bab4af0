// "線幅" (165) in a sheet of its own, over a DATA\IOPARA.DAT of the test's
// home: widths and pens shown by the list, the slider's line-width number
// and the picked colour's number as the places of edits 106 and 107, texts
// that are no number, and the apply's drawing widths, plotter record and
// init_param.dat widths; a cancelled sheet, a tab never opened, a missing
// and a damaged plotter file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PeerLink/PeerLink.h"
#include "options_page_fixture.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "settings/line_width_page.h"
#include "homefiles/plotter_pen_file.h"

namespace {

// Drives a CWide page over two stores: the drawing's widths in the settings table and
// init_param.dat, and the IO_PARA record in the plotter file. SetUp writes a plotter file with
// recognisable values before a test builds its page, because the page reads the file at
// construction. Edits go into page.Working() at once, at a place chosen by the slider, the picked
// colour or, for texts, the fixed index 15. A separate ApplyPage then passes positive widths to
// the drawing and the whole record to the plotter file.
class LineWidthPageTest : public OptionsPageTest {
protected:
    void SetUp() override {
        OptionsPageTest::SetUp();
        kept_decimals = CPeerLink::prt_pos;
        CPeerLink::prt_pos = 2;
        plotter = plotter_settings::HomeFile();
        IO_PARA record = plotter_settings::DefaultRecord();
        std::strcpy(record.hpgl_type, "ＨＰ－ＧＬ");
        // Index 8 is the orange swatch the tests click. Its width and pen are set here so that
        // reading another colour's place is noticed.
        record.colour_widths[8] = 0.6f;
        record.colour_pens[8] = 12;
        record.line_widths[3] = 9.0f;  // the drawing's widths replace these
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // plotter file that was not written.
        ASSERT_EQ(plotter_settings::Write(plotter, record, true), PlotterFileWrite::kWritten);
    }
    void TearDown() override {
        // Some tests delete the file themselves, so the result of the removal is ignored.
        std::remove(plotter.c_str());
        CPeerLink::prt_pos = kept_decimals;
        OptionsPageTest::TearDown();
    }
    IO_PARA FileRecord() const {
        IO_PARA record{};
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The record starts zeroed, so it has defined contents even if the read
        // fails.
        EXPECT_EQ(plotter_settings::Read(plotter, &record), PlotterFileRead::kRead);
        return record;
    }
    // The position counts from 0 while line-width numbers count from 1: position 4 is number 5. A
    // failed ASSERT here leaves Slide alone; the calling test goes on.
    static void Slide(CDialog& page, int position) {
        ControlInput input;
        input.kind = ControlInput::Kind::kTrack;
        input.index = position;
        input.done = true;
        ASSERT_TRUE(ApplyControlInput(page.GetDlgItem(CWide::kSlider)->GetSafeHwnd(), input));
    }
    // A click in the middle of swatch `id`, the page painted first.
    static void ClickSwatch(CDialog& page, int id) {
        page.Invalidate();
        page.UpdateWindow();
        RECT r{};
        // The rectangle comes in screen coordinates and is turned into the page's own, because the
        // click is sent to the page and not to the swatch control.
        page.GetDlgItem(id)->GetWindowRect(&r);
        page.ScreenToClient(&r);
        page.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
    // The drawing's widths as init_param.dat holds them, behind the line kinds.
    std::string FileWidths() const { return Slurp(path).substr(2469 + kLineKindAreaBytes, kLineWidthBytes); }
    // The widths as raw bytes, to set against FileWidths, which cuts the same number of bytes from
    // the file directly behind the line kinds.
    std::string LiveWidths() const { return std::string(reinterpret_cast<const char*>(table.line_width), kLineWidthBytes); }
    int kept_decimals = 0;
    std::string plotter;
};

TEST_F(LineWidthPageTest, TheListShowsWidthsOrPensAndTheSliderChoosesTheLineWidthNumber) {
    CWide page;
    std::string opened, pens, back, labels;
    int32_t pen4 = 0;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
        opened = DialogItemText(p, 108) + " " + DialogItemText(p, 106) + " " + DialogItemText(p, 107) + " " +
                 DialogItemText(p, CWide::kLineLabel) + " " + DialogItemText(p, 266);
        // Choice 0 shows pens and choice 1 widths, in the same three edits. The labels change with
        // it.
        Choose(p, CWide::kShownAs, 0);
        labels = DialogItemText(p, CWide::kLineLabel) + DialogItemText(p, CWide::kColourLabel);
        Slide(p, 4);
        pens = DialogItemText(p, 108) + " " + DialogItemText(p, 106) + " " + DialogItemText(p, 107);
        Type(p, 106, "3");
        // Read while the sheet is still open: the edit reaches the working record on typing,
        // without waiting for OK.
        pen4 = page.Working().line_pens[4];
        Choose(p, CWide::kShownAs, 1);
        // The pen 3 just typed must not appear here; the edit goes back to the width at index 4,
        // which is 0.50.
        back = DialogItemText(p, 106) + " " + DialogItemText(p, CWide::kLineLabel);
    }), IDOK);
    EXPECT_EQ(opened, "0.18 0.13 0.25 幅 線幅(mm)") << "texts, line width 1, red";
    EXPECT_EQ(labels, "ペンペン");
    EXPECT_EQ(pens, "1 5 1") << "the texts' pen, line width 5's pen, red's pen";
    EXPECT_EQ(pen4, 3) << "line-width number 5";
    EXPECT_EQ(back, "0.50 幅") << "the width at the slider's place again";
}

TEST_F(LineWidthPageTest, AColourPickedGivesEdit107ItsNumberWhileEdit106KeepsTheSlidersNumber) {
    CWide page;
    std::string shown_orange, between;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
        // Position 2 and colour 8 differ on purpose, so an edit that used the other one's index
        // would write to a visibly wrong place.
        Slide(p, 2);
        ClickSwatch(p, 965);  // 255, 128, 0: colour 8
        shown_orange = DialogItemText(p, 107);
        Type(p, 107, "0.7");
        Type(p, 106, "0.3");
        // From here the same edits write pens: 14 goes to colour_pens[8] and 6 to line_pens[15],
        // and the widths typed before must survive.
        Choose(p, CWide::kShownAs, 0);
        Type(p, 107, "14");
        Type(p, 108, "6");
        // Between two swatches: the colour stays orange.
        RECT r{};
        p.GetDlgItem(957)->GetWindowRect(&r);
        p.ScreenToClient(&r);
        // RECT's right edge is exclusive, so right + 1 lies just past swatch 957. Had the click
        // picked another colour, edit 107 would no longer show the 14 typed for orange.
        p.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(r.right + 1, r.top + 2));
        between = DialogItemText(p, 107);
    }), IDOK);
    EXPECT_EQ(shown_orange, "0.60");
    const IO_PARA& r = page.Working();
    EXPECT_EQ(float{r.colour_widths[8]}, 0.7f);
    EXPECT_EQ(float{r.line_widths[2]}, 0.3f) << "line-width number 3, not colour 8's";
    // Index 8 is where edit 106 would have written had it followed the colour. The cast is needed
    // because the table's double is compared with the record's float.
    EXPECT_EQ(float{r.line_widths[8]}, static_cast<float>(table.line_width[8]));
    EXPECT_EQ(int32_t{r.colour_pens[8]}, 14);
    EXPECT_EQ(int32_t{r.line_pens[15]}, 6) << "the texts' pen";
    EXPECT_EQ(between, "14");
}

TEST_F(LineWidthPageTest, ATextThatIsNoNumberKeepsItsOwnFieldsValue) {
    CWide page;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
        Type(p, 106, "0.4");
        // A second good number goes in after the first, so an edit that fell back on the last
        // number read would leave 0.2 in line_widths[0].
        Type(p, 108, "0.2");
        for (const char* text : {"", "abc", "inf", "nan", "1e99"}) Type(p, 106, text);
        Choose(p, CWide::kShownAs, 0);
        Type(p, 106, "7");
        Type(p, 107, "2");
        // The two long numbers are whole but lie outside the range of int32_t, about 2.1 billion
        // either way, and count as no pen number.
        for (const char* text : {"", "x", "99999999999", "-99999999999"}) {
            Type(p, 106, text);
            Type(p, 107, text);
        }
    }), IDOK);
    const IO_PARA& r = page.Working();
    EXPECT_EQ(float{r.line_widths[0]}, 0.4f);
    EXPECT_EQ(float{r.line_widths[15]}, 0.2f);
    EXPECT_EQ(int32_t{r.line_pens[0]}, 7);
    EXPECT_EQ(int32_t{r.colour_pens[0]}, 2) << "not the number edit 106 read last";
}

TEST_F(LineWidthPageTest, TheApplyGivesPositiveWidthsToTheDrawingAndWritesBothFiles) {
    CWide page;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
        Type(p, 106, "0.33");  // line width 1
        Slide(p, 1);
        Type(p, 106, "0");
        Slide(p, 2);
        Type(p, 106, "-1");
        Type(p, 108, "0.21");
    }), IDOK);
    // Taken before the apply, which is the step that could overwrite them with 0 or -1.
    const double width2 = table.line_width[1], width3 = table.line_width[2];
    EXPECT_EQ(double{table.line_width[0]}, 0.13) << "nothing live before the apply";
    bool done = false;
    EXPECT_EQ(ApplyPage(page, &done), 1);
    EXPECT_TRUE(done);
    // The typed number passes through the record's float, so the drawing gets 0.33f widened to
    // double, which is not equal to the literal 0.33.
    EXPECT_EQ(double{table.line_width[0]}, double{0.33f});
    EXPECT_EQ(double{table.line_width[1]}, width2) << "0 does not reach the drawing";
    EXPECT_EQ(double{table.line_width[2]}, width3) << "nor -1";
    EXPECT_EQ(double{table.line_width[15]}, double{0.21f});
    const IO_PARA file = FileRecord();
    EXPECT_EQ(std::memcmp(&file, &page.Working(), sizeof file), 0);
    // The positive-only rule guards the drawing, not the record. After this apply the two stores
    // differ at indexes 1 and 2, and that is expected.
    EXPECT_EQ(float{file.line_widths[1]}, 0.0f) << "the plotter record keeps what was typed";
    EXPECT_EQ(float{file.line_widths[2]}, -1.0f);
    EXPECT_STREQ(file.hpgl_type, "ＨＰ－ＧＬ");
    EXPECT_EQ(FileWidths(), LiveWidths());
}

TEST_F(LineWidthPageTest, ACancelledSheetLeavesTheDrawingAndBothFilesAsTheyWere) {
    const std::string widths = LiveWidths(), settings = Slurp(path), plotter_bytes = Slurp(plotter);
    {
        CWide page;
        ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
            Type(p, 106, "2");
            // A pen is typed as well as a width, so Cancel is checked for both kinds of value.
            Choose(p, CWide::kShownAs, 0);
            Type(p, 107, "9");
        }, false), IDCANCEL);
    }
    EXPECT_EQ(LiveWidths(), widths);
    EXPECT_EQ(Slurp(path), settings);
    EXPECT_EQ(Slurp(plotter), plotter_bytes);
}

TEST_F(LineWidthPageTest, APageWhoseTabWasNeverOpenedWritesTheDrawingsWidthsIntoThePlotterRecord) {
    // Set before the page is built. SetUp left 9.0 at this index of the plotter file, so finding
    // 0.45 there proves that the drawing's width replaced it.
    table.line_width[3] = 0.45;
    CWide page;
    EXPECT_EQ(ApplyPage(page), 1);
    const IO_PARA file = FileRecord();
    EXPECT_EQ(float{file.line_widths[3]}, 0.45f);
    EXPECT_EQ(float{file.colour_widths[8]}, 0.6f) << "the rest of the record as it was";
    EXPECT_EQ(FileWidths(), LiveWidths());
}

TEST_F(LineWidthPageTest, AMissingPlotterFileIsNotMadeAndADamagedOneIsLeftAndSaid) {
    std::remove(plotter.c_str());
    {
        CWide page;
        EXPECT_EQ(page.FileRead(), PlotterFileRead::kMissing);
        EXPECT_STREQ(page.Working().hpgl_type, plotter_settings::kHpglDefault) << "a new home's record";
        // Starts as the opposite of the expected result, so the check below passes only if the
        // apply sets it. The damaged case does the same with true.
        bool done = false;
        EXPECT_EQ(ApplyPage(page, &done), 1);
        EXPECT_TRUE(done);
        std::ifstream gone(plotter);
        EXPECT_FALSE(gone.good());
    }
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the next page reads them.
    std::ofstream(plotter, std::ios::binary) << "short";
    table.line_width[0] = 0.15;
    CWide page;
    EXPECT_EQ(page.FileRead(), PlotterFileRead::kDamaged);
    bool done = true;
    EXPECT_EQ(ApplyPage(page, &done), 1);
    EXPECT_FALSE(done) << "said after the apply";
    EXPECT_EQ(Slurp(plotter), "short");
    EXPECT_EQ(FileWidths(), LiveWidths()) << "init_param.dat still takes the widths";
    // Fatal on purpose, since back() on an empty list is undefined.
    ASSERT_FALSE(Messages().empty());
    EXPECT_NE(Messages().back().find("IOPARA.DAT"), std::string::npos);
}

// The plot manager holding the file open: the record is not put in its
// place, the drawing and init_param.dat take the widths, and the file is
// named in the apply's one message.
TEST_F(LineWidthPageTest, APlotterFileThatCannotBeWrittenIsNamedAfterTheApply) {
    const std::string plotter_bytes = Slurp(plotter);
    CWide page;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) { Type(p, 106, "0.4"); }), IDOK);
    // Opened after the page has read the file and the sheet has closed, so that the apply's write
    // is the step that meets the lock.
    CFile held;
    ASSERT_TRUE(held.Open(plotter.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite));
    bool done = true;
    EXPECT_EQ(ApplyPage(page, &done), 1);
    // Released before the checks, so that Slurp reads a file nobody holds and TearDown can remove
    // it.
    held.Close();
    EXPECT_FALSE(done);
    EXPECT_EQ(Slurp(plotter), plotter_bytes);
    EXPECT_EQ(double{table.line_width[0]}, double{0.4f});
    EXPECT_EQ(FileWidths(), LiveWidths());
    // Exactly one message: the failure must not be reported a second time.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], std::string(COptionsApply::kNotWritten) + "\nDATA\\IOPARA.DAT");
}

}  // namespace
