/*
 * Runs the traverse dialog as a single lasting instance whose members hold the values, while the
 * check boxes, font list and preview are set from them. Edits, clicks and spin moves update the
 * members as they happen. A press of OK checks the members, writes them to the survey working file
 * and then delivers a record to the module. The record carries no data of its own, so the file has
 * to be written first.
 */
#include "civil/survey_traverse_dlg.h"

#include "civil/civil_lists.h"
#include "civil/survey_point_shape.h"
#include "civil/survey_traverse.h"
#include "civil/survey_work_file.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/module_record.h"

BEGIN_MESSAGE_MAP(CTraverseDlg, CModuleDialog)
ON_WM_PAINT()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

CTraverseDlg::CTraverseDlg() : CModuleDialogOf(kTraverseTemplate) {
    // The base gets the addresses of the members, so the fields read and fill this instance
    // directly.
    NumberField(kDegrees, &degrees_);
    NumberField(kMinutes, &minutes_);
    NumberField(kSeconds, &seconds_);
    NumberField(kDistance, &distance_);
    NumberField(kPointSize, &point_size_);
    NumberField(kWidth, &width_);
    NumberField(kHeight, &height_);
    NumberField(kElevation, &elevation_);
    SetFocusField(kDegrees);
}

CTraverseDlg& CTraverseDlg::Instance() {
    static CTraverseDlg dialog;
    return dialog;
}

BOOL CTraverseDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    survey_shape::SetKindSpin(GetDlgItem(kKindSpin), kind_);
    civil_lists::FillFonts(dynamic_cast<CComboBox*>(GetDlgItem(kFont)), font_);
    SetDlgItemText(kName, name_.c_str());
    ShowChecks();
    return TRUE;
}

void CTraverseDlg::ShowValues() {
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kFont))) {
        // An index outside the list leaves the selection alone; font_ itself is not changed.
        if (font_ >= 0 && font_ < list->GetCount()) list->SetCurSel(font_);
    }
    ShowChecks();
}

void CTraverseDlg::ShowChecks() {
    CheckDlgButton(kDrawLine, draw_line_ != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kShowName, show_name_ == 1 ? BST_CHECKED : BST_UNCHECKED);
    // Any value but 1 shows as hidden, so exactly one of the two boxes is checked.
    CheckDlgButton(kHideName, show_name_ == 1 ? BST_UNCHECKED : BST_CHECKED);
}

SurveyTraverse CTraverseDlg::Values() const {
    SurveyTraverse t;
    t.name = name_;
    t.kind = kind_;
    t.font = font_;
    t.draw_line = draw_line_;
    t.show_name = show_name_;
    // The three parts become one angle: 30 degrees, 15 minutes and 0 seconds are 30.25 degrees,
    // about 0.528 radians.
    t.angle = survey_traverse::Angle(degrees_, minutes_, seconds_);
    t.distance = distance_;
    t.point_size = point_size_;
    t.width = width_;
    t.height = height_;
    t.elevation = elevation_;
    return t;
}

// The angle and the elevation may be anything; the distance and the sizes
// must be above 0.
bool CTraverseDlg::ValuesPass(int) const {
    // A NaN fails these comparisons too, so it is refused like a 0.
    return distance_ > 0 && point_size_ > 0 && width_ > 0 && height_ > 0;
}

int CTraverseDlg::SendTraverse() {
    if (!ValuesPass(kDecide)) {
        MessageBeep(static_cast<UINT>(-1));
        return 0;
    }
    const std::string path = survey_work::Path();
    if (!survey_work::WriteTraverse(path, Values())) {
        const std::string text = "測量点の作業ファイルに書き込めません。\n" + path;
        ::MessageBox(GetSafeHwnd(), text.c_str(), "トラバース", MB_OK | MB_ICONEXCLAMATION);
        // Leaving here keeps the module from being told of a form that was not written.
        return 0;
    }
    DDE_BUF record = DialogRecord(CSurveyPointCommand::kOpenTraverse, kDecide, nullptr, 0);
    const int placed = Deliver(&record);
    // The dialog stays for the next point.
    Show(1);
    return placed;
}

void CTraverseDlg::OnPaint() {
    CPaintDC paint(GetSafeHwnd());
    survey_shape::Preview(GetDlgItem(kPreview), kind_);
}

void CTraverseDlg::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    // The member takes the spin's kind before the preview is drawn from it.
    kind_ = survey_shape::KindOfSpin(GetDlgItem(kKindSpin));
    survey_shape::Preview(GetDlgItem(kPreview), kind_);
    CModuleDialogOf::OnVScroll(code, pos, bar);
}

void CTraverseDlg::OnOK() { SendTraverse(); }

BOOL CTraverseDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if ((code == EN_CHANGE || code == EN_UPDATE) && id == kName) {
        // At most 99 bytes are taken, which fits the 256-byte name field of the traverse form.
        char text[100] = {};
        GetDlgItemText(kName, text, sizeof text);
        name_ = text;
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == kFont) {
        font_ = civil_lists::ChosenFont(dynamic_cast<CComboBox*>(GetDlgItem(kFont)), font_);
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
            case kDecide: SendTraverse(); return TRUE;
            // The member is flipped first and the box then set from it, so the two cannot drift
            // apart.
            case kDrawLine: draw_line_ = draw_line_ != 0 ? 0 : 1; ShowChecks(); return TRUE;
            case kShowName: show_name_ = 1; ShowChecks(); return TRUE;
            case kHideName: show_name_ = 0; ShowChecks(); return TRUE;
            default: break;
        }
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallTraverseDialog() {
    SurveyDialogHooks& hooks = SurveyHooks();
    hooks.prepare_traverse = [] { CTraverseDlg::Instance().CreateOnce(); };
    hooks.show_traverse = [](int mode) {
        CTraverseDlg& d = CTraverseDlg::Instance();
        // Mode 1 under a command other than the one the dialog last served goes through ShowFor;
        // every other case only shows or hides by the mode.
        if (mode == 1 && d.Command() != CSurveyPointCommand::Command()) {
            d.ShowFor(CSurveyPointCommand::Command());
        } else {
            d.ShowDialog(mode);
        }
    };
}
