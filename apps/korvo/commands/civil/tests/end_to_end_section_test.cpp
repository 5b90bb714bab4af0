// The sections through the whole program: korvo's main frame with the
// civil commands installed as the program installs them. 1015 chosen in
// the menu bar, a SIMA file's section read into dialog 321, "ＯＫ" and a
// click on the drawing place it, undone and redone. 1017 from a SIMA
// file's stations in dialog 333, 1047 adding a profile and 1018 changing
// heights through dialog 439 and its bar; saved, closed and opened again.
#include <QAbstractButton>
#include <QFileDialog>
#include <QImage>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CrossList/CrossList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "UndoStack/UndoStack.h"
#include "civil/civil_settings_register.h"
#include "civil/cross_section_dlg.h"
#include "civil/long_section_dlg.h"
#include "civil/section_edit_dlg.h"
#include "civil/section_command_register.h"
#include "civil/tests/civil_dialog_steps.h"
#include "civil/tests/civil_end_to_end.h"
#include "shared/command_shared.h"
#include "platform/controls.h"
#include "shared/tests/dialog_input.h"

namespace section_e2e {

using D = CCrossSectionDlg;

class SectionEndToEnd : public CivilEndToEnd {
protected:
    void SetUp() override {
        CivilEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] {
            InstallCivilSettingsDialogs();
            InstallSectionCommand();
        };
        RegisterResourceModule(&korvo_dialogs_b);
    }
    void TearDown() override {
        for (CModuleDialog* d : {static_cast<CModuleDialog*>(&D::Instance()),
                                 static_cast<CModuleDialog*>(&CLongSectionDlg::Instance()),
                                 static_cast<CModuleDialog*>(&CSectionEditDlg::Instance())}) {
            if (d->Made()) d->DestroyWindow();
        }
        if (CSectionHeightDlg::Instance().Made()) CSectionHeightDlg::Instance().DestroyWindow();
        UnregisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = nullptr;
        CCrossList().FreeMemory();
        CivilEndToEnd::TearDown();
    }

    // The dialog's button clicked with the mouse.
    static void ClickButton(int id) {
        civil_dialog_steps::ClickButton(D::Instance(), id);
        Pump();
    }
    static void AnswerFileDialog(const std::string& path) { civil_dialog_steps::AnswerFileDialog(path); }
    // SIMA入力 with the file of `bytes`.
    void ReadSima(const std::string& bytes) {
        const std::string path = folder + "sections.sim";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        AnswerFileDialog(path);
        ClickButton(D::kSima);
    }
    static int Rows() { return D::Instance().List()->GetItemCount(); }
    static void Click(QWidget* drawing, QPoint at) {
        QTest::mouseMove(drawing, at + QPoint(1, 0));
        Pump();
        QTest::mouseMove(drawing, at);
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }
};

// The window point of base point `base` of group 0.
QPoint Pixel(const DPT& base) {
    const DPT w = command_shared::ToWindow(base, 0);
    return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
}

TEST_F(SectionEndToEnd, ASimaSectionIsPlacedByAClick) {
    QWidget* drawing = Choose(CSectionCommand::kCrossMake);
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(D::Instance().IsWindowVisible());
    ReadSima("I00,\r\nI01,No.1,100,12,\r\nI02,L,-6,10,\r\nI02,C,0,13,\r\nI02,R,6,16,\r\nI99,\r\n");
    ASSERT_EQ(Rows(), 3);
    ClickButton(CModuleDialog::kDecide);
    ASSERT_EQ(CSectionCommand::Step(), CSectionCommand::kStepEdit);
    const DPT at{-50, 20};
    Click(drawing, Pixel(at));
    ASSERT_EQ(CCrossList::No, 1);
    // The reference point lies at the click: the metre table's C point 0 m
    // across at 13 m, a metre above the 12 m reference.
    const SECTION& s = CCrossList::data[0];
    ASSERT_GE(+s.blocks[0].line_count, 2);
    const LINE& second = s.blocks[0].lines[1];
    const DPT click = command_shared::ToBase(Pixel(at).x(), Pixel(at).y(), 0);
    EXPECT_NEAR(+second.x1, click.x, 1e-6);
    EXPECT_NEAR(+second.y1, click.y + 1000, 1e-6);
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    for (int round = 0; round < 2; ++round) {
        QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
        Pump();
        EXPECT_EQ(CCrossList::No, 0) << round;
        QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
        Pump();
        EXPECT_EQ(CCrossList::No, 1) << round;
    }

}

// The window point in the middle of line k of profile b of section i.
QPoint OnProfile(int i, int b, int k = 0) {
    const LINE& l = CCrossList::data[i].blocks[b].lines[k];
    const DPT w = command_shared::ToWindow(DPT{(l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2}, l.header.group);
    return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
}

// What a section holds that a save must keep: its type, rows and the
// profiles in use with their names.
std::vector<std::string> Held() {
    std::vector<std::string> out;
    for (int i = 0; i < CCrossList::No; ++i) {
        const SECTION& s = CCrossList::data[i];
        char text[200];
        std::snprintf(text, sizeof text, "type %d rows %d lines %d", +s.head.section_type, +s.head.row_count,
                      +s.table_line_count);
        out.push_back(text);
        for (int r = 0; r < s.head.row_count; ++r) {
            const STATION_ROW& row = s.rows[r];
            std::snprintf(text, sizeof text, "%s %.3f %.3f/%d %.3f/%d kind %d", row.name, +row.distance,
                          +row.values[0], +row.has_value[0], +row.values[3], +row.has_value[3], +row.row_kind);
            out.push_back(text);
        }
        for (int b = 0; b < kSectionBlocks; ++b) {
            if (s.blocks[b].used == 0) continue;
            std::snprintf(text, sizeof text, "profile %d %s lines %d", b, s.blocks[b].name, +s.blocks[b].line_count);
            out.push_back(text);
        }
    }
    return out;
}

// 1049 on a profile added by 1046 over the picked section, whose lines
// cross the ground line: the added record goes, and the window shows the
// section as a repaint shows it, not with gaps where the profile crossed it.
TEST_F(SectionEndToEnd, DeletingAProfileLeavesTheSectionItCrossedWhole) {
    using E = CSectionEditDlg;
    using Bar = CSectionHeightDlg;
    QWidget* drawing = Choose(CSectionCommand::kCrossMake);
    ASSERT_NE(drawing, nullptr);
    ReadSima("I00,\r\nI01,No.1,0,0.01,\r\nI02,L,-0.03,0.01,\r\nI02,C,0,0.013,\r\nI02,R,0.03,0.016,\r\nI99,\r\n");
    ClickButton(CModuleDialog::kDecide);
    Click(drawing, Pixel(DPT{-50, 20}));
    ASSERT_EQ(CCrossList::No, 1);
    // A line of the ground profile that the window shows.
    auto shown_line = [&](int i, int b) {
        QPoint on(-1, -1);
        for (int k = 0; k < CCrossList::data[i].blocks[b].line_count && !drawing->rect().contains(on); ++k) {
            on = OnProfile(i, b, k);
        }
        return on;
    };

    // 1046: heights that cross the ground line (high at L, low at R).
    drawing = Choose(CSectionCommand::kCrossAdd);
    ASSERT_NE(drawing, nullptr);
    const QPoint ground = shown_line(0, 0);
    ASSERT_TRUE(drawing->rect().contains(ground));
    Click(drawing, ground);
    E& edit = E::Instance();
    ASSERT_TRUE(edit.IsWindowVisible());
    const char* heights[] = {"0.016", "0.012", "0.008"};
    for (int row = 0; row < edit.List()->GetItemCount() && row < 3; ++row) {
        edit.List()->Click(row);
        Pump();
        dialog_input::Type(Bar::Instance(), Bar::kHeight, heights[row]);
        dialog_input::Press(Bar::Instance(), Bar::kOk);
        Pump();
    }
    dialog_input::Type(edit, E::kName, "plan");
    civil_dialog_steps::ClickButton(edit, CModuleDialog::kDecide);
    Pump();
    ASSERT_EQ(CCrossList::No, 2);
    int used = -1;
    for (int b = 0; b < kSectionBlocks && used < 0; ++b) {
        if (CCrossList::data[1].blocks[b].used != 0 && CCrossList::data[1].blocks[b].line_count > 0) used = b;
    }
    ASSERT_GE(used, 0);

    drawing = Choose(CSectionCommand::kCrossDelete);
    ASSERT_NE(drawing, nullptr);
    const QPoint profile = shown_line(1, used);
    ASSERT_TRUE(drawing->rect().contains(profile));
    Click(drawing, profile);
    ASSERT_EQ(CCrossList::No, 1);
    // What the window shows is what a repaint of the drawing shows.
    const QImage shown = CQtWindowLayer::WindowPixels(LiveWindow());
    InvalidateRect(LiveWindow(), nullptr, TRUE);
    Pump();
    const QImage repainted = CQtWindowLayer::WindowPixels(LiveWindow());
    ASSERT_EQ(shown.size(), repainted.size());
    std::string stale;
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == repainted.pixel(x, y)) continue;
            if (++count <= 8) stale += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    EXPECT_EQ(count, 0) << "pixels shown otherwise than a repaint shows them:" << stale;
    // The delete is one step.
    Undo(drawing);
    EXPECT_EQ(CCrossList::No, 2);
    Redo(drawing);
    EXPECT_EQ(CCrossList::No, 1);
}

TEST_F(SectionEndToEnd, ALongitudinalSectionGetsAProfileAndNewHeightsAndIsSavedWhole) {
    using L = CLongSectionDlg;
    using E = CSectionEditDlg;
    using Bar = CSectionHeightDlg;
    QWidget* drawing = Choose(CSectionCommand::kLongMake);
    ASSERT_NE(drawing, nullptr);
    L& stations = L::Instance();
    ASSERT_TRUE(stations.IsWindowVisible());
    // Millimetres keep the section on the paper of a 1:1 group.
    auto* unit = dynamic_cast<CComboBox*>(stations.GetDlgItem(L::kUnit));
    ASSERT_NE(unit, nullptr);
    unit->SetCurSel(1);
    stations.SendMessage(WM_COMMAND, MAKEWPARAM(L::kUnit, CBN_SELCHANGE), 0);
    const std::string sima = folder + "stations.sim";
    std::ofstream(sima, std::ios::binary | std::ios::trunc)
        << "H00,\r\nH01,No.0,0,10.5,,1,\r\nH01,No.1,20,11,,2,\r\nH01,No.2,40,10,,1,\r\nH99,\r\n";
    AnswerFileDialog(sima);
    civil_dialog_steps::ClickButton(stations, L::kSima);
    Pump();
    ASSERT_EQ(stations.List()->GetItemCount(), 3);
    civil_dialog_steps::ClickButton(stations, CModuleDialog::kDecide);
    Pump();
    ASSERT_EQ(CCrossList::No, 1);
    EXPECT_EQ(+CCrossList::data[0].head.section_type, 0x11);
    EXPECT_EQ(+CCrossList::data[0].rows[1].row_kind, 2);
    ASSERT_TRUE(boxes.empty()) << boxes[0];

    // 1047: the section clicked, a height for every station typed in the
    // bar, "プロット": the profile joins the section as profile 2.
    drawing = Choose(CSectionCommand::kLongAdd);
    ASSERT_NE(drawing, nullptr);
    Click(drawing, OnProfile(0, 0));
    E& edit = E::Instance();
    ASSERT_TRUE(edit.IsWindowVisible());
    ASSERT_EQ(edit.List()->GetItemCount(), 3);
    const char* heights[] = {"30", "32.5", "35"};
    for (int row = 0; row < 3; ++row) {
        edit.List()->Click(row);
        Pump();
        ASSERT_TRUE(Bar::Instance().IsWindowVisible()) << row;
        dialog_input::Type(Bar::Instance(), Bar::kHeight, heights[row]);
        dialog_input::Press(Bar::Instance(), Bar::kOk);
        Pump();
    }
    dialog_input::Type(edit, E::kName, "plan A");
    civil_dialog_steps::ClickButton(edit, CModuleDialog::kDecide);
    Pump();
    ASSERT_EQ(CCrossList::No, 1);
    ASSERT_EQ(+CCrossList::data[0].blocks[2].used, 1);
    EXPECT_STREQ(CCrossList::data[0].blocks[2].name, "plan A");
    EXPECT_EQ(+CCrossList::data[0].rows[1].values[3], 32.5);

    // 1018: that profile clicked, its middle height changed.
    drawing = Choose(CSectionCommand::kLongChange);
    ASSERT_NE(drawing, nullptr);
    Click(drawing, OnProfile(0, 2));
    ASSERT_TRUE(edit.IsWindowVisible());
    EXPECT_EQ(std::stod(edit.List()->GetItemText(1, E::kColHeight)), 32.5) << "the profile's heights";
    edit.List()->Click(1);
    Pump();
    dialog_input::Type(Bar::Instance(), Bar::kHeight, "34");
    dialog_input::Press(Bar::Instance(), Bar::kOk);
    civil_dialog_steps::ClickButton(edit, CModuleDialog::kDecide);
    Pump();
    ASSERT_EQ(CCrossList::No, 1);
    EXPECT_EQ(+CCrossList::data[0].rows[1].values[3], 34.0);
    EXPECT_EQ(+CCrossList::data[0].rows[1].values[0], 11.0) << "the ground stays";
    EXPECT_TRUE(boxes.empty());

    // Saved under a name, closed, opened again: the same section.
    const std::vector<std::string> held = Held();
    const std::string stem = folder + "long_section";
    ASSERT_NO_FATAL_FAILURE(SaveAndClose(stem));
    EXPECT_EQ(CCrossList::No, 0);
    ASSERT_TRUE(OpenByDialog(frame_, stem + ".zem"));
    ASSERT_EQ(CZemInfo::b_mdi.count, 1);
    EXPECT_EQ(Held(), held);
    // The file's section list is found where the survey list ends.
    const std::string saved = stem + ".zem";
    const ULONGLONG top = CCrossList().SeekToTop(saved.c_str());
    EXPECT_GT(top, 0u);
    EXPECT_EQ(top, CSurveyPtList().SeekToEnd(saved.c_str()));
    EXPECT_GT(CCrossList().SeekToEnd(saved.c_str()), top);
}

}  // namespace section_e2e
