// The dimension dialog offscreen: the defaults it is made with, the fields
// it reads as typed, the arrow kinds and their sizes, the refusals of 決定
// with a beep, and the arrowhead file and records a decision leaves.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app_dialog_fixture.h"
#include "dimension/dimension_dlg.h"
#include "dimension/edge_frame_file.h"
#include "dimension/tests/two_font_table.h"
#include "PeerLink/PeerLink.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"

namespace {

// The record's fields, copied: DDE_BUF is packed.
int Code(const DDE_BUF& record) { return record.code; }
int Length(const DDE_BUF& record) { return record.length; }
int Command(const DDE_BUF& record) { return record.command; }

bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

class DimensionDlgTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        SetMessageBeepHook([this](UINT) { ++beeps; });
        kept_mode = CZemInfo::b_mode;
        kept_decimals = CPeerLink::prt_pos;
        CPeerLink::prt_pos = 3;
        B_MODE& mode = CZemInfo::b_mode;
        mode.dim_char_width = 2.5;
        mode.dim_char_height = 3.5;
        mode.dim_size[1] = 3;
        mode.dim_size[2] = 0.8;
        mode.dim_d1 = 2;
        mode.dim_d2 = 1.5;
        mode.ext_line1 = 8;
        mode.ext_line2 = 7;
        font_table.Install();
        path = edge_frame::HomeFile();
        ASSERT_FALSE(path.empty());
        std::remove(path.c_str());
    }
    void TearDown() override {
        dlg.DestroyWindow();
        std::remove(path.c_str());
        font_table.Restore();
        CZemInfo::b_mode = kept_mode;
        CPeerLink::prt_pos = kept_decimals;
        SetMessageBeepHook(nullptr);
        AppDialogTest::TearDown();
    }
    CComboBox* Combo(int id) { return dynamic_cast<CComboBox*>(dlg.GetDlgItem(id)); }
    void Choose(int id, int index) {
        ASSERT_NE(Combo(id), nullptr);
        Combo(id)->SetCurSel(index);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), static_cast<LPARAM>(Combo(id)->GetSafeHwnd()));
    }
    bool Enabled(int id) { return dlg.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

    CDimensionDlg dlg;
    std::string path;
    int beeps = 0;
    B_MODE kept_mode{};
    int kept_decimals = 0;
    TwoFontTable font_table;
};

TEST_F(DimensionDlgTest, WithoutAFileNoArrowIsChosenAndTheGeneralSizeShows) {
    ASSERT_EQ(dlg.ShowForMode(500), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(Combo(CDimensionDlg::kArrowKind)->GetCurSel(), -1);
    EXPECT_EQ(Combo(CDimensionDlg::kArrowKind)->GetCount(), 11);
    EXPECT_EQ(std::stod(DialogItemText(dlg, CDimensionDlg::kArrowSize)), 3.0);
    EXPECT_EQ(std::stod(DialogItemText(dlg, CDimensionDlg::kDist1)), 2.0);
    EXPECT_EQ(DialogItemText(dlg, CDimensionDlg::kUpper), "0.01");
    EXPECT_FALSE(Enabled(CDimensionDlg::kUpper));
    EXPECT_FALSE(Enabled(CDimensionDlg::kLower));
    EXPECT_TRUE(Enabled(CDimensionDlg::kExtLen1));
    for (int id : {CDimensionDlg::kComma, CDimensionDlg::kExt1, CDimensionDlg::kExt2, CDimensionDlg::kFixedLengths}) {
        EXPECT_EQ(dlg.IsDlgButtonChecked(id), static_cast<UINT>(BST_CHECKED)) << id;
    }
    EXPECT_EQ(DialogItemText(dlg, CDimensionDlg::kFont), "ＭＳ 明朝");
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(CDimensionDlg::kDist1)->GetSafeHwnd());

    // A number is read as typed, in single precision; a text that is none
    // keeps it.
    ASSERT_TRUE(SetDialogEditText(dlg, CDimensionDlg::kDist1, "0.1"));
    ASSERT_TRUE(SetDialogEditText(dlg, CDimensionDlg::kDist1, "x"));
    const double dist1 = dlg.Values().block.dist1;
    EXPECT_EQ(dist1, static_cast<double>(0.1f));

    // The values persist through a cancel to the next show.
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kCancel));
    EXPECT_FALSE(dlg.IsWindowVisible());
    ASSERT_EQ(dlg.ShowForMode(501), 1);
    EXPECT_EQ(std::stod(DialogItemText(dlg, CDimensionDlg::kDist1)), 0.1);
}

TEST_F(DimensionDlgTest, ArrowKindsShowTheirSizeAndDirection) {
    ASSERT_EQ(dlg.ShowForMode(500), 1);
    Choose(CDimensionDlg::kArrowKind, 6);  // filled dot
    const int dot_kind = dlg.Values().block.arrow1;
    EXPECT_EQ(dot_kind, 7);
    EXPECT_EQ(std::stod(DialogItemText(dlg, CDimensionDlg::kArrowSize)), 0.8);
    EXPECT_FALSE(Enabled(CDimensionDlg::kArrowDir));
    // A size typed for the dots stays with the dots.
    ASSERT_TRUE(SetDialogEditText(dlg, CDimensionDlg::kArrowSize, "1.5"));
    const double dots = CZemInfo::b_mode.dim_size[2];
    EXPECT_EQ(dots, 1.5);

    Choose(CDimensionDlg::kArrowKind, 5);  // filled arrow
    EXPECT_EQ(std::stod(DialogItemText(dlg, CDimensionDlg::kArrowSize)), 3.0);
    EXPECT_TRUE(Enabled(CDimensionDlg::kArrowDir));
    Choose(CDimensionDlg::kArrowDir, 0);  // outward
    const int dir = dlg.Values().block.dir1;
    EXPECT_EQ(dir, 2);

    ASSERT_TRUE(PressDialogButton(dlg, CDimensionDlg::kToleranceOn));
    EXPECT_TRUE(Enabled(CDimensionDlg::kUpper));
    ASSERT_TRUE(PressDialogButton(dlg, CDimensionDlg::kFixedLengths));
    EXPECT_FALSE(Enabled(CDimensionDlg::kExtLen1));
    const int tolerance = dlg.Values().tolerance.flag, fixed = dlg.Values().block.ext_len_on;
    EXPECT_EQ(tolerance, 1);
    EXPECT_EQ(fixed, 0);
}

TEST_F(DimensionDlgTest, RefusalsBeepAndSendNothing) {
    ASSERT_EQ(dlg.ShowForMode(501), 1);
    Choose(CDimensionDlg::kArrowKind, 5);
    ASSERT_TRUE(SetDialogEditText(dlg, CDimensionDlg::kDist1, "4"));
    ASSERT_TRUE(SetDialogEditText(dlg, CDimensionDlg::kArrowSize, "0"));
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_FALSE(Exists(path));
    EXPECT_EQ(Code(dlg.LastSent()), 0);
    const double d1 = CZemInfo::b_mode.dim_d1;
    EXPECT_EQ(d1, 4.0) << "the settings take the lengths even so";

    ASSERT_TRUE(SetDialogEditText(dlg, CDimensionDlg::kArrowSize, "-2"));
    ASSERT_TRUE(PressDialogButton(dlg, CDimensionDlg::kToleranceOn));
    ASSERT_TRUE(SetDialogEditText(dlg, CDimensionDlg::kLower, ""));
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(dlg.IsWindowVisible());

    ASSERT_TRUE(SetDialogEditText(dlg, CDimensionDlg::kLower, "0.02"));
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    EXPECT_EQ(beeps, 2) << "a negative arrow size is taken";
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(Code(dlg.LastSent()), kDdeCodeDecide);
}

// 決定 writes the arrowheads; a dialog made afterwards starts from them.
TEST_F(DimensionDlgTest, DecisionRoundTripsThroughTheFile) {
    ASSERT_EQ(dlg.ShowForMode(502), 1);
    Choose(CDimensionDlg::kArrowKind, 8);  // open arrow
    Choose(CDimensionDlg::kArrowDir, 0);   // outward
    ASSERT_TRUE(SetDialogEditText(dlg, CDimensionDlg::kArrowSize, "2.5"));
    ASSERT_TRUE(PressDialogButton(dlg, CDimensionDlg::kFixedLengths));
    // The font list is sorted: find the item by its name.
    int gothic = -1;
    for (int i = 0; i < Combo(CDimensionDlg::kFont)->GetCount(); ++i) {
        std::string item;
        Combo(CDimensionDlg::kFont)->GetLBText(i, item);
        if (item == "ＭＳ ゴシック") gothic = i;
    }
    ASSERT_GE(gothic, 0);
    Choose(CDimensionDlg::kFont, gothic);
    ASSERT_TRUE(PressDialogButton(dlg, CModuleDialog::kDecide));
    EXPECT_FALSE(dlg.IsWindowVisible());
    const DDE_BUF& sent = dlg.LastSent();
    EXPECT_EQ(Length(sent), 388);
    EXPECT_EQ(Command(sent), 502);
    EXPECT_EQ(Code(sent), kDdeCodeDecide);
    EXPECT_STREQ(sent.payload + 75 + 41, "ＭＳ ゴシック");

    EDGE_FRAME file{};
    ASSERT_EQ(edge_frame::Read(path, &file), EdgeFrameRead::kRead);
    const int kind = file.arrow_kind, dir = file.arrow_dir, fixed = file.fixed_ext_len;
    const double size = file.arrow_size;
    EXPECT_EQ(kind, 9);
    EXPECT_EQ(dir, 2);
    EXPECT_EQ(fixed, 0);
    EXPECT_EQ(size, 2.5);

    CDimensionDlg next;
    ASSERT_EQ(next.ShowForMode(500), 1);
    EXPECT_EQ(dynamic_cast<CComboBox*>(next.GetDlgItem(CDimensionDlg::kArrowKind))->GetCurSel(), 8);
    EXPECT_EQ(DialogItemText(next, CDimensionDlg::kArrowDir), "外向き");
    EXPECT_EQ(next.IsDlgButtonChecked(CDimensionDlg::kFixedLengths), static_cast<UINT>(BST_UNCHECKED));
    ASSERT_TRUE(PressDialogButton(next, CModuleDialog::kCancel));
    EXPECT_FALSE(next.IsWindowVisible());
    EXPECT_EQ(Code(next.LastSent()), kDdeCodeCancel);
    EXPECT_EQ(Length(next.LastSent()), 16);
    next.DestroyWindow();
}

// The preview: the frame cleared white, then the kind's drawing in its own
// colours; a kind without its drawing, or none chosen, shows the white frame.
TEST_F(DimensionDlgTest, PreviewDrawsTheKindsDrawing) {
    std::string drawing;
    ASSERT_TRUE(HomePath("DATA\\filled_arrow.zem", &drawing));
    {
        CFile file;
        ASSERT_TRUE(file.Open(drawing.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        CZemInfo zem;
        ASSERT_EQ(zem.MakeDummyHeader(&file), 1);
        const int32_t counts[5] = {0, 1, 0, 0, 0};
        LINE line{};
        line.header.colour = static_cast<int32_t>(RGB(200, 0, 0));
        line.x2 = 3;
        line.y2 = 1;
        file.Write(counts, sizeof counts);
        file.Write(&line, sizeof line);
        file.Close();
    }
    // The first kind's drawing, which a new home has, taken away.
    std::string blanked;
    ASSERT_TRUE(HomePath("DATA\\blanked_arrow.zem", &blanked));
    std::remove(blanked.c_str());
    ASSERT_EQ(dlg.ShowForMode(500), 1);
    const auto paint = [this] {
        CRecordingSurface surface(800, 600);
        CDC dc(&surface);
        dlg.DrawArrowPreview(&dc);
        return surface.Log();
    };
    RECT frame{};
    dlg.GetDlgItem(CDimensionDlg::kPreview)->GetWindowRect(&frame);
    dlg.ScreenToClient(&frame);
    for (int index : {-1, 0, 5}) {
        if (index >= 0) Choose(CDimensionDlg::kArrowKind, index);
        const auto log = paint();
        ASSERT_FALSE(log.empty()) << index;
        EXPECT_EQ(log.front().kind, CRecordingSurface::Kind::FillRect);
        EXPECT_EQ(log.front().colour, RGB(255, 255, 255));
        EXPECT_EQ(log.front().box.left, frame.left);
        EXPECT_EQ(log.front().box.bottom, frame.bottom);
        if (index != 5) {
            EXPECT_EQ(log.size(), 1u) << index;
            continue;
        }
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[1].colour, RGB(200, 0, 0));
        // The line's centre lies on the frame's centre, and the line fits.
        ASSERT_EQ(log[1].points.size(), 2u);
        const double mid_x = (log[1].points[0].x + log[1].points[1].x) / 2.0;
        EXPECT_NEAR(mid_x, (frame.left + frame.right) / 2.0, 1.0);
        for (const POINT& p : log[1].points) {
            EXPECT_GE(p.x, frame.left);
            EXPECT_LE(p.x, frame.right);
        }
    }
    std::remove(drawing.c_str());
}

}  // namespace
