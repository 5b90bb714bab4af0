// The plan bar dialogs offscreen: their values when first shown, which of
// the hook sizes each hook kind and the polyline bar turn on, the mesh and
// frame switches, the decide record each hands to the module (its length,
// its values as typed in single precision, group and layer left to the
// module) and the cancel that only hides.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QGroupBox>
#include <QLabel>

#include <cstring>
#include <string>
#include <vector>

#include "platform/qt_window_layer.h"
#include "rebar/plan_bar_dlg.h"
#include "rebar/tests/rebar_dialog_support.h"
#include "platform/ui.h"
#include "shared/library_preview.h"

namespace {

using PlanBarDlgTest = rebar_test::RebarDialogTest;
using rebar_test::Choose;
using rebar_test::Recording;

int Chosen(CDialog& dlg, int id) { return dynamic_cast<CComboBox*>(dlg.GetDlgItem(id))->GetCurSel(); }

// Which of the six hook fields are on: start R, L, l, end R, L, l.
std::string HookFieldsOn(const CDialog& dlg) {
    std::string on;
    for (int id : {139, 140, 141, 142, 143, 144}) on += DialogItemEnabled(dlg, id) ? '1' : '0';
    return on;
}

TEST_F(PlanBarDlgTest, TheFirstShowGivesTheDefaults) {
    Recording<CPlanBarDlg> plan;
    ASSERT_EQ(plan.ShowFor(1030), 1);
    EXPECT_EQ(std::stod(DialogItemText(plan, CPlanBarDlg::kPitch)), 300);
    EXPECT_EQ(std::stod(DialogItemText(plan, CPlanBarDlg::kCornerRadius)), 10);
    EXPECT_FALSE(DialogItemEnabled(plan, CPlanBarDlg::kCornerRadius));
    EXPECT_EQ(Chosen(plan, CPlanBarDlg::kStartKind), 0);
    EXPECT_EQ(Chosen(plan, CPlanBarDlg::kEndKind), 0);
    EXPECT_EQ(std::stod(DialogItemText(plan, 139)), 10);
    EXPECT_EQ(std::stod(DialogItemText(plan, 140)), 100);
    EXPECT_EQ(std::stod(DialogItemText(plan, 141)), 50);
    EXPECT_EQ(HookFieldsOn(plan), "000000");

    Recording<CBulkPlanBarDlg> bulk;
    ASSERT_EQ(bulk.ShowFor(1029), 1);
    EXPECT_EQ(std::stod(DialogItemText(bulk, CBulkPlanBarDlg::kAngle)), 0);
    EXPECT_FALSE(DialogItemEnabled(bulk, CBulkPlanBarDlg::kAngle)) << "a mesh has no angle";
    EXPECT_EQ(std::stod(DialogItemText(bulk, CBulkPlanBarDlg::kPitch)), 200);
    EXPECT_TRUE(bulk.IsDlgButtonChecked(CBulkPlanBarDlg::kMesh));
    EXPECT_TRUE(bulk.IsDlgButtonChecked(CBulkPlanBarDlg::kShowFrame));
}

TEST_F(PlanBarDlgTest, EachHookKindTurnsOnTheSizesItUses) {
    struct Case {
        int start, end;
        const char* on;
    } const cases[] = {
        {0, 0, "000000"}, {1, 0, "110000"}, {2, 0, "011000"}, {3, 0, "110000"},
        {0, 1, "000110"}, {0, 2, "000011"}, {3, 2, "110011"},
    };
    Recording<CPlanBarDlg> plan;
    ASSERT_EQ(plan.ShowFor(1030), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + "/" + std::to_string(c.end));
        Choose(plan, CPlanBarDlg::kStartKind, c.start);
        Choose(plan, CPlanBarDlg::kEndKind, c.end);
        EXPECT_EQ(HookFieldsOn(plan), c.on);
        EXPECT_EQ(+plan.start.shape, c.start);
        EXPECT_EQ(+plan.end.shape, c.end);
    }
}

TEST_F(PlanBarDlgTest, APolylineBarTurnsThePitchAndHooksOffAndBackOn) {
    Recording<CPlanBarDlg> plan;
    ASSERT_EQ(plan.ShowFor(1030), 1);
    Choose(plan, CPlanBarDlg::kEndKind, 1);
    ASSERT_TRUE(PressDialogButton(plan, CPlanBarDlg::kPolyline));
    EXPECT_TRUE(plan.IsDlgButtonChecked(CPlanBarDlg::kPolyline));
    EXPECT_TRUE(DialogItemEnabled(plan, CPlanBarDlg::kCornerRadius));
    EXPECT_FALSE(DialogItemEnabled(plan, CPlanBarDlg::kPitch));
    EXPECT_FALSE(DialogItemEnabled(plan, CPlanBarDlg::kStartKind));
    EXPECT_FALSE(DialogItemEnabled(plan, CPlanBarDlg::kEndKind));
    EXPECT_EQ(HookFieldsOn(plan), "000000");
    ASSERT_TRUE(PressDialogButton(plan, CPlanBarDlg::kPolyline));
    EXPECT_FALSE(plan.IsDlgButtonChecked(CPlanBarDlg::kPolyline));
    EXPECT_FALSE(DialogItemEnabled(plan, CPlanBarDlg::kCornerRadius));
    EXPECT_TRUE(DialogItemEnabled(plan, CPlanBarDlg::kPitch));
    EXPECT_EQ(HookFieldsOn(plan), "000110") << "the end hook's R and L again, its l still off";
    EXPECT_EQ(+plan.end.shape, 1) << "the kind stayed while it was off";
}

TEST_F(PlanBarDlgTest, TheDecideSendsTheValuesAsTyped) {
    Recording<CPlanBarDlg> plan;
    ASSERT_EQ(plan.ShowFor(1034), 1);
    Choose(plan, CPlanBarDlg::kStartKind, 2);
    ASSERT_TRUE(SetDialogEditText(plan, CPlanBarDlg::kPitch, "12.5"));
    ASSERT_TRUE(SetDialogEditText(plan, 141, "0.1"));
    ASSERT_TRUE(SetDialogEditText(plan, 140, "nan"));  // no number: the value stays
    PressDialogKey(plan, CPlanBarDlg::kPitch, VK_RETURN);
    ASSERT_EQ(plan.sent.size(), 1u);
    const DDE_BUF& r = plan.sent[0];
    EXPECT_EQ(r.length, 353);
    EXPECT_EQ(r.command, 1034);
    EXPECT_EQ(r.code, 901);
    EXPECT_EQ(r.kind, 6);
    B_RCBDECIDE d{};
    std::memcpy(&d, r.payload, sizeof d);
    EXPECT_EQ(+d.bar.layout, 1);
    EXPECT_EQ(+d.bar.pitch, 12.5);
    EXPECT_EQ(+d.start.shape, 2);
    EXPECT_EQ(+d.start.length2, static_cast<double>(0.1f));
    EXPECT_EQ(+d.start.length, 100);
    EXPECT_EQ(+d.bar.group, 0);
    EXPECT_EQ(+d.bar.layer, 0);
    EXPECT_FALSE(plan.IsWindowVisible());
}

TEST_F(PlanBarDlgTest, TheBulkDecideSendsItsSwitchesAndNoHooks) {
    Recording<CBulkPlanBarDlg> bulk;
    ASSERT_EQ(bulk.ShowFor(1029), 1);
    ASSERT_TRUE(PressDialogButton(bulk, CBulkPlanBarDlg::kMesh));
    EXPECT_TRUE(DialogItemEnabled(bulk, CBulkPlanBarDlg::kAngle));
    ASSERT_TRUE(SetDialogEditText(bulk, CBulkPlanBarDlg::kAngle, "45"));
    ASSERT_TRUE(PressDialogButton(bulk, IDOK));
    ASSERT_EQ(bulk.sent.size(), 1u);
    EXPECT_EQ(bulk.sent[0].length, 67);
    B_RCBONE b{};
    std::memcpy(&b, bulk.sent[0].payload, sizeof b);
    EXPECT_EQ(+b.layout, 0);
    EXPECT_EQ(+b.show, 0x10) << "no mesh, the frame shown";
    EXPECT_EQ(+b.angle, 45);
    char behind[sizeof(RCB_HOOK) * 2] = {};
    EXPECT_EQ(std::memcmp(bulk.sent[0].payload + sizeof b, behind, sizeof behind), 0);

    ASSERT_TRUE(PressDialogButton(bulk, CBulkPlanBarDlg::kShowFrame));
    ASSERT_TRUE(bulk.ShowFor(1029));
    ASSERT_TRUE(PressDialogButton(bulk, IDOK));
    std::memcpy(&b, bulk.sent[1].payload, sizeof b);
    EXPECT_EQ(+b.show, 0);
}

TEST_F(PlanBarDlgTest, CancelOnlyHidesAndKeepsWhatWasTyped) {
    Recording<CPlanBarDlg> plan;
    ASSERT_EQ(plan.ShowFor(1030), 1);
    ASSERT_TRUE(SetDialogEditText(plan, CPlanBarDlg::kPitch, "250"));
    ASSERT_TRUE(PressDialogButton(plan, IDCANCEL));
    EXPECT_TRUE(plan.sent.empty());
    EXPECT_FALSE(plan.IsWindowVisible());
    ASSERT_EQ(plan.ShowFor(1030), 1);
    EXPECT_EQ(std::stod(DialogItemText(plan, CPlanBarDlg::kPitch)), 250);
}

TEST_F(PlanBarDlgTest, TheModuleShowsTheDialogsOfItsIds) {
    ASSERT_EQ(BindModule<CRebarCommand>().start(1030), 1);
    EXPECT_TRUE(CPlanBarDlg::Instance().IsWindowVisible());
    // Another command starts after a cancel, which hides the dialogs.
    ASSERT_EQ(BindModule<CRebarCommand>().cancel(), 1);
    ASSERT_EQ(BindModule<CRebarCommand>().start(1034), 1);
    EXPECT_FALSE(CPlanBarDlg::Instance().IsWindowVisible()) << "shown only once a bar is picked";
    EXPECT_TRUE(CBulkPlanBarDlg::Instance().Made());
    // The decide reaches the module for the id the dialog was shown for.
    ASSERT_EQ(BindModule<CRebarCommand>().start(1029), 1);
    ASSERT_TRUE(CBulkPlanBarDlg::Instance().IsWindowVisible());
    ASSERT_TRUE(PressDialogButton(CBulkPlanBarDlg::Instance(), IDOK));
    EXPECT_EQ(CRebarCommand::State().step, kFirstPick);
    EXPECT_EQ(+CRebarCommand::State().bar.pitch, 200);
}

TEST_F(PlanBarDlgTest, TheFramePopupHoldsItsItems) {
    ExpectMenuItems(361, {562, 563, 564, 565, 567});
}

// The picture of the start hook as the dialog's window shows it, once the
// layer has done what it had queued.
QImage StartHookShown(CDialog& dlg) {
    for (int k = 0; k < 10; ++k) CheckMessage();
    RECT cell{};
    if (!library_preview::CellRect(dlg, CPlanBarDlg::kStartPreview, &cell)) return QImage();
    QWidget* widget = CQtWindowLayer::Widget(dlg);
    if (widget == nullptr) return QImage();
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(
        QRect(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top));
}

// A hook kind chosen shows its picture at once, as the whole dialog
// painted again shows it; the straight bar does not stay.
TEST_F(PlanBarDlgTest, AHookKindChosenShowsItsPictureAtOnce) {
    Recording<CPlanBarDlg> plan;
    ASSERT_EQ(plan.ShowFor(1030), 1);
    const QImage straight = StartHookShown(plan);
    ASSERT_FALSE(straight.isNull());
    Choose(plan, CPlanBarDlg::kStartKind, 2);
    const QImage chosen = StartHookShown(plan);
    plan.Invalidate(TRUE);
    const QImage whole = StartHookShown(plan);
    EXPECT_NE(whole, straight) << "the semicircular hook has a picture of its own";
    EXPECT_EQ(chosen, whole);
}

// The two lines of the corner radius's label end above the start hook's
// group and its title, in the dialog's own font: on a screen whose font
// runs taller than the template's units the second line covered the title.
TEST_F(PlanBarDlgTest, TheCornerRadiusLabelEndsAboveTheStartHooksTitle) {
    Recording<CPlanBarDlg> plan;
    ASSERT_EQ(plan.ShowFor(1030), 1);
    QWidget* dialog = CQtWindowLayer::Widget(plan);
    ASSERT_NE(dialog, nullptr);
    const QLabel* label = nullptr;
    for (const QLabel* l : dialog->findChildren<QLabel*>()) {
        if (l->text().contains(QStringLiteral("丸面取り半径"))) label = l;
    }
    const QGroupBox* group = nullptr;
    for (const QGroupBox* g : dialog->findChildren<QGroupBox*>()) {
        if (g->title() == QStringLiteral("始点のフック形状")) group = g;
    }
    ASSERT_NE(label, nullptr);
    ASSERT_NE(group, nullptr);
    const QFontMetrics metrics(label->font());
    // Measured as the label lays its text out: wrapped only where it wraps.
    const int wrap = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
    const QRect text =
        metrics.boundingRect(QRect(0, 0, label->width(), 1000), int(label->alignment()) | wrap, label->text());
    const int title_top = group->mapTo(dialog, QPoint(0, 0)).y();
    const int label_end = label->mapTo(dialog, QPoint(0, 0)).y() + text.height();
    EXPECT_LE(label_end, title_top) << "the label needs " << text.height() << " pixels of its " << label->height();
    EXPECT_LE(text.height(), label->height()) << "both lines within the label";
}

}  // namespace
