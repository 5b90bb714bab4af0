// The placement parameter dialog without a screen: what it opens on, what
// each control changes in the placement block, what OK computes, and the
// main program's groups and layers taken from the hand-over table.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libmanager/lib_param_dlg.h"
#include "libmanager/libmanager_core_resources.h"
#include "library_fixture.h"
#include "listcommon/test_drawing.h"
#include "ZemFile/ZemFile.h"
#include "partexchange/library_records.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "zeminfo/zeminfo.h"

namespace libmanager_test {
namespace {

using libmanager::CLibParamDlg;

// The fixture's tests hand Run a script that drives the open dialog's controls as a user would,
// then check the placement block. SetUp writes three groups and two layers to the hand-over file
// and shrinks the table in memory to one of each, so longer lists can only have come from the
// file. The dialog edits a copy of block_ that is written back at OK, so a second Run in the same
// test starts from the result of the first.
bool Checked(const CDialog& d, int id) { return d.IsDlgButtonChecked(id) == BST_CHECKED; }

// The control must exist, as its pointer is used unchecked; the result is -1 while nothing is
// selected.
int Selected(const CDialog& d, int id) { return static_cast<const CComboBox*>(d.GetDlgItem(id))->GetCurSel(); }

std::vector<std::string> Entries(const CDialog& d, int id) {
    const auto* list = static_cast<const CComboBox*>(d.GetDlgItem(id));
    std::vector<std::string> texts;
    for (int i = 0; i < list->GetCount(); ++i) {
        std::string text;
        list->GetLBText(i, text);
        texts.push_back(text);
    }
    return texts;
}

// SetCurSel sends no notification, so the CBN_SELCHANGE that a user's choice would cause is sent
// by hand; without it the dialog would not learn of the new entry.
void Choose(CDialog& d, int id, int index) {
    CWnd* combo = d.GetDlgItem(id);
    static_cast<CComboBox*>(combo)->SetCurSel(index);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), static_cast<LPARAM>(combo->m_hWnd));
}

// A part of 20 x 10 mm whose outside rectangle runs from (100, 50) to
// (120, 60), and a main program drawing of three groups and two layers in
// the hand-over table.
class LibParamDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterResourceModule(&libmanager_core_resources);
        // An answer left over from an earlier test could be taken by this one's first dialog;
        // TearDown clears them for the same reason.
        ClearDialogAnswers();
        listcommon::testing::UsePlainDrawing(3);
        CZemInfo zem;
        _TABLE* tbl = CZemInfo::_tbl;
        // Group 0 is left at 1/1. The list shows a scale as a fraction, so 0.02 and 0.05 become
        // 1/50 and 1/20.
        listcommon::testing::SetGroupScales(1, 0.01, 0.01);
        listcommon::testing::SetGroupScales(2, 0.02, 0.05);
        tbl->head.layers = 2;
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        std::memset(tbl->layer, 0, 2 * sizeof(LAYER_REC));
        std::strcpy(tbl->layer[0].name, "plan");
        std::strcpy(tbl->layer[1].name, "fixtures");
        table_ = library_records::HandOverPath(kTableHandOverFile);
        std::string message;
        ASSERT_TRUE(library_records::WriteTableFile(table_, *tbl, &message)) << message;
        // The manager's own drawing: one group, one layer.
        listcommon::testing::UsePlainDrawing(1);
        tbl->head.layers = 1;

        // Group 1 and layer 1 exist in the file but not in the table in memory. Cell 960 is the
        // middle of the part, and the size is the part's own at scale 1.
        block_ = B_LIBRARY{};
        block_.to_group = 1;
        block_.to_layer = 1;
        block_.by_scale = 1;
        block_.group = 1;
        block_.layer = 1;
        block_.cell = 960;
        block_.angle = 30;
        block_.scale_x = block_.scale_y = 1;
        block_.size_x = 20;
        block_.size_y = 10;
        block_.colour = static_cast<int32_t>(RGB(0, 0, 0));
    }
    void TearDown() override { ClearDialogAnswers(); }

    // Set block_ up before the call, which may change it. The refusal is copied out because the
    // dialog object ends with this function.
    int Run(const DialogScript& script) {
        AnswerNextDialog(CLibParamDlg::kTemplate, script);
        CLibParamDlg dialog(block_, DPT{100, 60}, DPT{120, 50}, 2);
        const int result = dialog.DoModal();
        refusal_ = dialog.TableRefusal();
        return result;
    }
    // A fatal assertion needs a void function and returns only from the one it stands in: a
    // failure here leaves Ok, and the script goes on.
    static void Ok(CDialog& d) { ASSERT_TRUE(PressDialogButton(d, IDOK)); }

    B_LIBRARY block_{};
    std::string table_;
    std::string refusal_;
};

TEST_F(LibParamDlgTest, OpensOnTheBlockWithTheMainProgramsGroupsAndLayers) {
    Run([](CDialog& d) {
        EXPECT_TRUE(Checked(d, CLibParamDlg::kGroupSwitch));
        EXPECT_TRUE(Checked(d, CLibParamDlg::kLayerSwitch));
        EXPECT_FALSE(Checked(d, CLibParamDlg::kColourSwitch));
        EXPECT_TRUE(Checked(d, CLibParamDlg::kScaleSwitch));
        EXPECT_FALSE(Checked(d, CLibParamDlg::kSizeSwitch));
        // 956 to 964 are the nine reference points, and the block's cell is the id of the checked
        // one.
        EXPECT_TRUE(Checked(d, 960));
        EXPECT_FALSE(Checked(d, 956));
        EXPECT_EQ(DialogItemText(d, CLibParamDlg::kAngle), "30.00");  // the main program's two decimals
        EXPECT_EQ(DialogItemText(d, CLibParamDlg::kSizeX), "20.00");
        EXPECT_EQ(Entries(d, CLibParamDlg::kGroupList),
                  (std::vector<std::string>{"0  1/1  1/1", "1  1/100  1/100", "2  1/50  1/20"}));
        EXPECT_EQ(Entries(d, CLibParamDlg::kLayerList), (std::vector<std::string>{"0  plan", "1  fixtures"}));
        EXPECT_EQ(Selected(d, CLibParamDlg::kGroupList), 1);
        EXPECT_EQ(Selected(d, CLibParamDlg::kLayerList), 1);
    });
    EXPECT_TRUE(refusal_.empty());
    // The tables stay the main program's, whatever the user pressed.
    EXPECT_EQ(Val(CZemInfo::_tbl->head.groups), 3);
    EXPECT_EQ(Val(CZemInfo::_tbl->head.layers), 2);
}

// The way korvo hands its table over: the drawing opened from its file,
// the table written at the start of the request. Every group and layer the
// file holds reaches the lists, the last ones too.
TEST_F(LibParamDlgTest, TheGroupsAndLayersOfTheMainProgramsOpenedDrawingAreAllListed) {
    CZemInfo zem;
    _TABLE* tbl = CZemInfo::_tbl;
    // Starts the table afresh: group 1 had 0.01 from SetUp and is expected at 1/1 below.
    listcommon::testing::UsePlainDrawing(3);
    listcommon::testing::SetGroupScales(2, 0.02, 0.02);
    tbl->head.layers = 5;
    ASSERT_EQ(zem.AllocLocalMemory2(), 1);
    for (int i = 0; i < 5; ++i) {
        std::memset(&tbl->layer[i], 0, sizeof(LAYER_REC));
        tbl->layer[i].state = kStateEditable;
        std::snprintf(tbl->layer[i].name, sizeof tbl->layer[i].name, "floor %d", i);
    }
    // The using-declaration makes the other fixture's function callable from here without running
    // one of its tests.
    struct Files : zemfile_test::DrawingTest {
        using DrawingTest::WriteLayerSets;
    };
    Files::WriteLayerSets();
    CZemFile drawing;
    ASSERT_EQ(drawing.AllocateMemory("LibParamDlgTest.plan", 100, 100, 100, 100, 100), 1);
    const std::string plan = table_ + ".plan.zem";
    ASSERT_EQ(drawing.WriteFile(plan.c_str(), tbl), 1);
    // Cut back to one group and one layer before the read, so that three and five must come from
    // the plan file. The same is done again once the hand-over table is written, so that the
    // dialog has to take them from there.
    listcommon::testing::UsePlainDrawing(1);
    tbl->head.layers = 1;
    ASSERT_EQ(drawing.ReadFile(plan.c_str(), tbl), 1);
    std::string message;
    ASSERT_TRUE(library_records::WriteTableFile(table_, *tbl, &message)) << message;
    listcommon::testing::UsePlainDrawing(1);
    tbl->head.layers = 1;

    block_.layer = 3;
    Run([](CDialog& d) {
        EXPECT_EQ(Entries(d, CLibParamDlg::kGroupList),
                  (std::vector<std::string>{"0  1/1  1/1", "1  1/1  1/1", "2  1/50  1/50"}));
        EXPECT_EQ(Entries(d, CLibParamDlg::kLayerList),
                  (std::vector<std::string>{"0  floor 0", "1  floor 1", "2  floor 2", "3  floor 3", "4  floor 4"}));
        EXPECT_EQ(Selected(d, CLibParamDlg::kLayerList), 3);
    });
    EXPECT_TRUE(refusal_.empty()) << refusal_;
    drawing.FreeMemory();
}

// Both switches start on, so one press turns each off. The -1 stored at OK belongs to no entry,
// and the next run has to cope with it.
TEST_F(LibParamDlgTest, OkKeepsTheSwitchedOffGroupAndLayerAsMinusOneAndReopensOnEntryZero) {
    ASSERT_EQ(Run([](CDialog& d) {
                  ASSERT_TRUE(PressDialogButton(d, CLibParamDlg::kGroupSwitch));
                  ASSERT_TRUE(PressDialogButton(d, CLibParamDlg::kLayerSwitch));
                  Ok(d);
              }),
              IDOK);
    EXPECT_EQ(Val(block_.to_group), 0);
    EXPECT_EQ(Val(block_.group), -1);
    EXPECT_EQ(Val(block_.layer), -1);
    Run([](CDialog& d) {
        EXPECT_FALSE(Checked(d, CLibParamDlg::kGroupSwitch));
        EXPECT_EQ(Selected(d, CLibParamDlg::kGroupList), 0);
        EXPECT_EQ(Selected(d, CLibParamDlg::kLayerList), 0);
    });
    // Numbers no table holds are shown as entry 0 too.
    block_.to_group = block_.to_layer = 1;
    // With three groups and two layers, 12 and 300 lie past the end of both lists; a new choice
    // must still replace them at OK.
    block_.group = 12;
    block_.layer = 300;
    Run([](CDialog& d) {
        EXPECT_EQ(Selected(d, CLibParamDlg::kGroupList), 0);
        EXPECT_EQ(Selected(d, CLibParamDlg::kLayerList), 0);
        Choose(d, CLibParamDlg::kGroupList, 2);
        Choose(d, CLibParamDlg::kLayerList, 1);
        Ok(d);
    });
    EXPECT_EQ(Val(block_.group), 2);
    EXPECT_EQ(Val(block_.layer), 1);
}

TEST_F(LibParamDlgTest, SizeAndScaleExcludeEachOther) {
    Run([](CDialog& d) {
        struct Step {
            int click;
            bool size, scale;
        };
        // Each step builds on the one before, starting with the scale on. Switching either one off
        // turns the other on, so after each click exactly one of the two is set.
        const Step steps[] = {
            {CLibParamDlg::kSizeSwitch, true, false},
            {CLibParamDlg::kSizeSwitch, false, true},
            {CLibParamDlg::kScaleSwitch, true, false},
            {CLibParamDlg::kScaleSwitch, false, true},
        };
        for (const Step& s : steps) {
            ASSERT_TRUE(PressDialogButton(d, s.click));
            EXPECT_EQ(Checked(d, CLibParamDlg::kSizeSwitch), s.size) << s.click;
            EXPECT_EQ(Checked(d, CLibParamDlg::kScaleSwitch), s.scale) << s.click;
            const B_LIBRARY& b = static_cast<CLibParamDlg&>(d).Edited();
            EXPECT_EQ(Val(b.by_size), s.size ? 1 : 0);
            EXPECT_EQ(Val(b.by_scale), s.scale ? 1 : 0);
        }
    });
}

// The part measures 20 x 10, so 40 gives 40 / 20 = 2 across and 5 gives 5 / 10 = 0.5 down; each
// direction is worked out on its own.
TEST_F(LibParamDlgTest, WithSizeSetASizeGivesTheScaleOfThePartsWidth) {
    Run([](CDialog& d) {
        ASSERT_TRUE(PressDialogButton(d, CLibParamDlg::kSizeSwitch));
        ASSERT_TRUE(SetDialogEditText(d, CLibParamDlg::kSizeX, "40"));
        ASSERT_TRUE(SetDialogEditText(d, CLibParamDlg::kSizeY, "5"));
        Ok(d);
    });
    EXPECT_DOUBLE_EQ(Val(block_.scale_x), 2.0);
    EXPECT_DOUBLE_EQ(Val(block_.scale_y), 0.5);
    EXPECT_EQ(Val(block_.by_size), 1);
}

TEST_F(LibParamDlgTest, ANumberFieldKeepsItsValueWhileItsTextIsNoNumber) {
    Run([](CDialog& d) {
        struct Typed {
            const char* text;
            double angle;
        };
        // The texts follow on one another, so a refused one shows the value of the last accepted.
        // "-12abc" counts by its leading number, "nan" is refused and leaves -12, and "1e2" is
        // read as 100, which the "x" typed before OK must not disturb.
        const Typed typed[] = {{"45.5", 45.5}, {"abc", 45.5}, {"", 45.5}, {"-12abc", -12}, {"nan", -12},
                               {"1e2", 100}};
        for (const Typed& t : typed) {
            ASSERT_TRUE(SetDialogEditText(d, CLibParamDlg::kAngle, t.text));
            EXPECT_DOUBLE_EQ(Val(static_cast<CLibParamDlg&>(d).Edited().angle), t.angle) << t.text;
        }
        // Another field's text never reaches the angle.
        ASSERT_TRUE(SetDialogEditText(d, CLibParamDlg::kOffsetX, "7"));
        ASSERT_TRUE(SetDialogEditText(d, CLibParamDlg::kAngle, "x"));
        Ok(d);
    });
    EXPECT_DOUBLE_EQ(Val(block_.angle), 100.0);
    EXPECT_DOUBLE_EQ(Val(block_.offset_x), 7.0);
}

TEST_F(LibParamDlgTest, TheBasePointComesFromTheReferenceUnlessOnePickedStays) {
    // A point picked in the drawing stays at OK.
    block_.point_set = 1;
    block_.point = DPT{3, 4};
    Run([](CDialog& d) {
        // While a picked point is set, none of the nine references is checked.
        for (int id = 956; id <= 964; ++id) EXPECT_FALSE(Checked(d, id));
        Ok(d);
    });
    EXPECT_EQ(Val(block_.point.x), 3.0);
    // Choosing a reference gives the picked point up.
    Run([](CDialog& d) {
        ASSERT_TRUE(PressDialogButton(d, 962));
        Ok(d);
    });
    // point_set is 1 after a computed point too, so the flag alone does not tell it from a picked
    // one. Reference 962 is the corner (100, 50).
    EXPECT_EQ(Val(block_.point_set), 1);
    EXPECT_EQ(Val(block_.cell), 962);
    EXPECT_EQ(Val(block_.point.x), 100.0);
    EXPECT_EQ(Val(block_.point.y), 50.0);
}

TEST(LibraryReferencePoint, IsTheCornerMiddleOrSideOfTheOutsideRectangle) {
    // The corners come in the reverse of the order Run uses, so the result must not depend on
    // which is given first. The ids go row by row from the larger y: 960 is ((100 + 120) / 2, (50
    // + 60) / 2) = (110, 55).
    const DPT a{120, 50}, b{100, 60};
    const struct {
        int cell;
        double x, y;
    } cases[] = {{956, 100, 60}, {957, 110, 60}, {958, 120, 60}, {959, 100, 55}, {960, 110, 55},
                 {961, 120, 55}, {962, 100, 50}, {963, 110, 50}, {964, 120, 50}};
    for (const auto& c : cases) {
        const DPT p = libmanager::ReferencePoint(c.cell, a, b);
        EXPECT_EQ(p.x, c.x) << c.cell;
        EXPECT_EQ(p.y, c.y) << c.cell;
    }
}

TEST_F(LibParamDlgTest, CancelLeavesTheBlock) {
    const B_LIBRARY before = block_;
    EXPECT_EQ(Run([](CDialog& d) {
                  ASSERT_TRUE(PressDialogButton(d, CLibParamDlg::kSizeSwitch));
                  ASSERT_TRUE(SetDialogEditText(d, CLibParamDlg::kAngle, "90"));
                  ASSERT_TRUE(PressDialogButton(d, 956));
                  ASSERT_TRUE(PressDialogButton(d, IDCANCEL));
              }),
              IDCANCEL);
    // Compares the whole block, so a change to a field the script never touched would show as
    // well.
    EXPECT_EQ(std::memcmp(&before, &block_, sizeof block_), 0);
}

TEST_F(LibParamDlgTest, ASwatchOrTheColourDialogChoosesTheColour) {
    Run([](CDialog& d) {
        RECT r{};
        // The swatch is hit by its position: its screen rectangle is turned into dialog
        // coordinates, and the click goes to the dialog itself at the centre.
        d.GetDlgItem(881)->GetWindowRect(&r);
        d.ScreenToClient(&r);
        d.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        EXPECT_EQ(static_cast<COLORREF>(static_cast<CLibParamDlg&>(d).Edited().colour), RGB(0, 0, 255));
        AnswerNextColorDialog(RGB(10, 20, 30));
        ASSERT_TRUE(PressDialogButton(d, CLibParamDlg::kOtherColour));
        EXPECT_EQ(static_cast<COLORREF>(static_cast<CLibParamDlg&>(d).Edited().colour), RGB(10, 20, 30));
        // No colour stands for a cancelled colour dialog, which must leave 10, 20, 30 in place.
        AnswerNextColorDialog(std::nullopt);
        ASSERT_TRUE(PressDialogButton(d, CLibParamDlg::kOtherColour));
        ASSERT_TRUE(PressDialogButton(d, CLibParamDlg::kColourSwitch));
        Ok(d);
    });
    EXPECT_EQ(static_cast<COLORREF>(block_.colour), RGB(10, 20, 30));
    EXPECT_EQ(Val(block_.colour_set), 1);
}

TEST_F(LibParamDlgTest, AMissingOrDamagedTableLeavesTheManagersOwn) {
    // The missing case runs first and removes the file; the damaged one then writes a new file of
    // five bytes, too short for a table.
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "damaged");
        if (missing) {
            std::remove(table_.c_str());
        } else {
            FILE* f = std::fopen(table_.c_str(), "wb");
            std::fputs("short", f);
            std::fclose(f);
        }
        Run([](CDialog& d) {
            EXPECT_EQ(Entries(d, CLibParamDlg::kGroupList), std::vector<std::string>{"0  1/1  1/1"});
            // block_ still asks for group 1, which the manager's own table of one group does not
            // hold, so entry 0 is shown.
            EXPECT_EQ(Selected(d, CLibParamDlg::kGroupList), 0);
        });
        EXPECT_FALSE(refusal_.empty());
        EXPECT_EQ(Val(CZemInfo::_tbl->head.groups), 1);
    }
}

}  // namespace
}  // namespace libmanager_test
