/*
 * Moves one survey point between the module and the edits of a modeless dialog through a working
 * file. LoadPickedPoint reads the point the module wrote, fills the edits and draws its symbol.
 * SendChange writes the edited texts to a working file and delivers that file's path, not the
 * values, to the module. The symbol kind lives in kind_, which loading sets, the spin updates and
 * the preview, repaint and sending read.
 */
#include "civil/survey_change_dlg.h"

#include <vector>

#include "PeerLink/PeerLink.h"
#include "civil/survey_point_shape.h"
#include "civil/survey_work_file.h"
#include "geomkit/texts.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/module_record.h"

namespace {

// The decimals come from CPeerLink::prt_pos. The edits are later sent as text, so the digits shown
// here are the digits the module gets back for a value left untouched.
std::string Formatted(double value) {
    char text[128] = {};
    set_sform(CPeerLink::prt_pos, text, value);
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSurveyPointChangeDlg, CModuleDialog)
ON_WM_PAINT()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

CSurveyPointChangeDlg::CSurveyPointChangeDlg() : CModuleDialogOf(kSurveyChangeTemplate) { SetFocusField(kX); }

CSurveyPointChangeDlg& CSurveyPointChangeDlg::Instance() {
    static CSurveyPointChangeDlg dialog;
    return dialog;
}

std::string CSurveyPointChangeDlg::Edit(int id) const {
    char text[256] = {};
    GetDlgItemText(id, text, sizeof text);
    return text;
}

BOOL CSurveyPointChangeDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    kind_ = 1;
    survey_shape::SetKindSpin(GetDlgItem(kKindSpin), kind_);
    return TRUE;
}

// The dialog is shown before the file is read because the spin and edits filled below must exist
// by then. When the read fails or the form has no point, the edits and kind_ keep their former
// values.
bool CSurveyPointChangeDlg::LoadPickedPoint(const std::string& path) {
    if (ShowFor(CSurveyPointCommand::kSingleChange) == 0) return false;
    SurveyRecordForm form;
    if (!survey_work::ReadRecord(path, true, &form) || form.points.empty()) return false;
    const PT_SRV& p = form.points[0];
    kind_ = p.style;
    survey_shape::SetKindSpin(GetDlgItem(kKindSpin), kind_);
    // The name is a fixed-size field that may be full and then has no terminator, so its length is
    // bounded by the field.
    SetDlgItemText(kName, std::string(p.name, strnlen(p.name, sizeof p.name)).c_str());
    SetDlgItemText(kX, Formatted(p.position.x).c_str());
    SetDlgItemText(kY, Formatted(p.position.y).c_str());
    SetDlgItemText(kZ, Formatted(p.elevation).c_str());
    survey_work::Remove(path);
    if (CWnd* ok = GetDlgItem(kDecide)) ok->EnableWindow(TRUE);
    survey_shape::Preview(GetDlgItem(kPreview), kind_);
    return true;
}

int CSurveyPointChangeDlg::SendChange() {
    SurveyChange change;
    change.kind = kind_;
    change.name = Edit(kName);
    change.x = Edit(kX);
    change.y = Edit(kY);
    change.z = Edit(kZ);
    const std::string path = survey_work::Path();
    if (!survey_work::WriteChange(path, change)) {
        const std::string text = "測量点の作業ファイルに書き込めません。\n" + path;
        ::MessageBox(GetSafeHwnd(), text.c_str(), "測量点の変更", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // The payload is the path with its terminating zero. A path of 20 bytes takes 21, so the
    // longest one that can go is a byte shorter than the record's payload.
    std::vector<uint8_t> payload(path.begin(), path.end());
    payload.push_back(0);
    if (payload.size() > sizeof(DDE_BUF::payload)) return 0;
    DDE_BUF record = DialogRecord(CSurveyPointCommand::kSingleChange, kDecide, payload.data(), payload.size());
    // A change the module refuses stays shown for mending.
    if (Deliver(&record) != 1) return 0;
    if (Made()) ShowWindow(SW_HIDE);
    return 1;
}

// The CPaintDC is needed though nothing is drawn with it: it validates the window, and without it
// Windows would keep sending WM_PAINT.
void CSurveyPointChangeDlg::OnPaint() {
    CPaintDC paint(GetSafeHwnd());
    survey_shape::Preview(GetDlgItem(kPreview), kind_);
}

void CSurveyPointChangeDlg::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    kind_ = survey_shape::KindOfSpin(GetDlgItem(kKindSpin));
    survey_shape::Preview(GetDlgItem(kPreview), kind_);
    CModuleDialogOf::OnVScroll(code, pos, bar);
}

// The base's OnOK is not called, so the dialog closes through SendChange alone, once the module
// has taken the change.
void CSurveyPointChangeDlg::OnOK() { SendChange(); }

BOOL CSurveyPointChangeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kDecide) {
        SendChange();
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

// The hooks reach the dialog through Instance() when they run, so installing them does not
// construct it yet.
void InstallSurveyChangeDialog() {
    SurveyDialogHooks& hooks = SurveyHooks();
    hooks.prepare_change = [] { CSurveyPointChangeDlg::Instance().Prepare(); };
    hooks.load_change = [](const std::string& path) {
        return CSurveyPointChangeDlg::Instance().LoadPickedPoint(path);
    };
    hooks.hide_change = [] { CSurveyPointChangeDlg::Instance().ShowDialog(0); };
}
