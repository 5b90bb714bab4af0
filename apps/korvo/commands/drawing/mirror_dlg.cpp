/*
 * Keeps the values typed into the dialog in `param` and turns a button press into a record for a
 * short-lived CMirrorCommand. The edit handlers update `param` as the user types, so the buttons
 * read no fields themselves. One window is hidden and shown again between uses, which lets offsets
 * and inclination carry over. InstallMirrorDialog has to run before the command can reach any of
 * this through its hooks.
 */
#include "drawing/mirror_dlg.h"

#include <cstring>

#include "shared/command_popup.h"
#include "shared/module_record.h"
#include "shared/number_field.h"
#include "shared/white_dialog.h"
#include "platform/controls.h"
#include "math/pi.h"

namespace {
using korvo_math::kPi;
// Index order of both `param` and the record's payload. The two axis slots are computed only in
// ParameterRecord's copy, so read the axis from there, not from `param`.
enum Param { kBaseX, kBaseY, kOffX, kOffY, kAxisX, kAxisY, kAngle };
}  // namespace

// Button ids double as the record codes sent to the command, so changing one changes the other.
BEGIN_MESSAGE_MAP(CMirrorDlg, CWhiteDialog)
ON_CONTROL(EN_UPDATE, CMirrorDlg::kOffsetX, OnOffsetXChange)
ON_CONTROL(EN_UPDATE, CMirrorDlg::kOffsetY, OnOffsetYChange)
ON_CONTROL(EN_UPDATE, CMirrorDlg::kInclination, OnInclinationChange)
ON_COMMAND(CMirrorCommand::kShowAxis, OnShowAxis)
ON_COMMAND(CMirrorCommand::kSameAttributes, OnSameAttributes)
ON_COMMAND(CMirrorCommand::kPenAttributes, OnPenAttributes)
ON_COMMAND(CMirrorCommand::kEnd, OnCancelButton)
END_MESSAGE_MAP()

CMirrorDlg::CMirrorDlg() : CWhiteDialog(kMirrorTemplate) {}

CMirrorDlg& CMirrorDlg::Instance() {
    static CMirrorDlg dialog;
    return dialog;
}

// Runs during Create, so a window made again starts with the values still held in `param`.
BOOL CMirrorDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowNumberField(*this, kOffsetX, param[kOffX]);
    ShowNumberField(*this, kOffsetY, param[kOffY]);
    ShowNumberField(*this, kInclination, param[kAngle]);
    return TRUE;
}

void CMirrorDlg::FocusFirstField() {
    ShowWindow(SW_SHOW);
    SelectNumberField(*this, kOffsetX);
}

void CMirrorDlg::ShowForBase(int id, const DPT& base) {
    // A window the window system took away is made again.
    if (!Made()) {
        // If creation fails, the command and base below are still stored, nothing is shown, and
        // the next call tries again.
        created_ = Create(kMirrorTemplate, nullptr) != FALSE;
        if (created_) BringMainWindowToFront();
    }
    command_ = id;
    param[kBaseX] = base.x;
    param[kBaseY] = base.y;
    if (created_) FocusFirstField();
}

int CMirrorDlg::HideIfMade() {
    if (!Made()) return 0;
    ShowWindow(SW_HIDE);
    return 1;
}

void CMirrorDlg::OnOffsetXChange() { ReadNumberField(*this, kOffsetX, &parsed_, &param[kOffX]); }
void CMirrorDlg::OnOffsetYChange() { ReadNumberField(*this, kOffsetY, &parsed_, &param[kOffY]); }
void CMirrorDlg::OnInclinationChange() { ReadNumberField(*this, kInclination, &parsed_, &param[kAngle]); }

DDE_BUF CMirrorDlg::ParameterRecord(int code) const {
    double block[7];
    // Works on a copy so that `param` keeps degrees for the fields. Base (100, 50), offsets (10,
    // 20) and 90 degrees give the axis point (110, 30) and about 1.5708 radians.
    std::memcpy(block, param, sizeof block);
    // The axis point is the base point moved by the offsets; the y offset
    // counts downwards, as the users of this dialog have always typed it.
    block[kAxisX] = param[kBaseX] + param[kOffX];
    block[kAxisY] = param[kBaseY] - param[kOffY];
    block[kAngle] = param[kAngle] / 180 * kPi;
    DDE_BUF record{};
    record.length = 16 + CMirrorCommand::kParameterBytes;
    record.command = command_;
    record.code = code;
    record.kind = 7;
    std::memcpy(record.payload, block, sizeof block);
    return record;
}

void CMirrorDlg::Send(const DDE_BUF& record) {
    // OnCommand takes a non-const pointer, hence the copy.
    DDE_BUF copy = record;
    CMirrorCommand module;
    module.OnCommand(&copy);
}

void CMirrorDlg::OnShowAxis() { Send(ParameterRecord(CMirrorCommand::kShowAxis)); }

// The line shown first, then the mirror about it.
void CMirrorDlg::Commit(int code) {
    OnShowAxis();
    FocusFirstField();
    const DDE_BUF record = ParameterRecord(code);
    // The window is hidden before the mirror is sent, after the axis display above has shown it
    // again.
    HideIfMade();
    Send(record);
}

void CMirrorDlg::OnSameAttributes() { Commit(CMirrorCommand::kSameAttributes); }
void CMirrorDlg::OnPenAttributes() { Commit(CMirrorCommand::kPenAttributes); }
void CMirrorDlg::OnOK() { Commit(CMirrorCommand::kSameAttributes); }

void CMirrorDlg::OnCancelButton() { OnCancel(); }

// The base class's OnCancel is not called: the window is only hidden, ready for the next base
// point.
void CMirrorDlg::OnCancel() {
    SendToModule<CMirrorCommand>(command_, CMirrorCommand::kEnd);
    HideIfMade();
}

void InstallMirrorDialog() {
    MirrorHooks& hooks = MirrorDialogHooks();
    hooks.show_dialog = [](int command, const DPT& base) { CMirrorDlg::Instance().ShowForBase(command, base); };
    hooks.hide_dialog = [] { CMirrorDlg::Instance().HideIfMade(); };
    // The pen palette and the layer setting of the menu's "割り込み処理"
    // open beside the mirror, which stays current.
    hooks.start_command = StartInterruptCommand;
    hooks.popup = [](int x, int y, const MirrorPopupState& state) {
        // `state` is captured by reference, so the callback must run before this hook returns.
        return TrackCommandPopup(130, x, y, [&state](CMenu& popup) {
            popup.EnableMenuItem(564, MF_BYCOMMAND | (state.empty ? MF_GRAYED : MF_ENABLED));
            popup.CheckMenuItem(state.command == 250 ? 560 : 561, MF_BYCOMMAND | MF_CHECKED);
            if (state.parameter) popup.CheckMenuItem(562, MF_BYCOMMAND | MF_CHECKED);
            if (state.exclusion) popup.CheckMenuItem(564, MF_BYCOMMAND | MF_CHECKED);
        });
    };
}
