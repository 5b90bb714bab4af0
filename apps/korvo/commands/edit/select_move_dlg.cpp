/*
 * Holds the placement parameters between uses of the dialog and turns them into the record the
 * command receives. The numeric fields are bound to members in the constructor, while the check
 * boxes and lists write into param as the user changes them. Record() merges both sources, and
 * Payload() passes the result on as bytes. InstallSelectMoveDialog() connects the command's hooks
 * to this single dialog, the right-button menu and the shared questions.
 */
#include "edit/select_move_dlg.h"

#include "platform/controls.h"
#include "platform/menu.h"
#include "shared/command_popup.h"
#include "shared/drag_questions.h"
#include "shared/group_layer_lists.h"
#include "math/pi.h"

namespace {
using korvo_math::kPi;
}  // namespace

CSelectMoveDlg::CSelectMoveDlg() : CModuleDialogOf(kSelectMoveTemplate) {
    NumberField(kAngle, &angle_);
    NumberField(kXScale, &x_scale_);
    NumberField(kYScale, &y_scale_);
    NumberField(kXOffset, &x_offset_);
    NumberField(kYOffset, &y_offset_);
    SetFocusField(kAngle);
    // Record() overwrites both scales from x_scale_ and y_scale_, so a change to the starting
    // scale belongs in those members.
    param.x_scale = 1;
    param.y_scale = 1;
}

CSelectMoveDlg& CSelectMoveDlg::Instance() {
    static CSelectMoveDlg dialog;
    return dialog;
}

// Zero fails as well as a negative scale; the angle and offsets are not checked here.
bool CSelectMoveDlg::ValuesPass(int) const { return x_scale_ > 0 && y_scale_ > 0; }

int CSelectMoveDlg::RecordKind(int) const { return 7; }

MOVE_PARAM CSelectMoveDlg::Record() const {
    MOVE_PARAM p = param;
    // The field stays in degrees and only the copy is converted: 90 becomes 90 / 180 * pi, about
    // 1.5708.
    p.angle = angle_ / 180 * kPi;
    p.x_scale = x_scale_;
    p.y_scale = y_scale_;
    p.x_offset = x_offset_;
    p.y_offset = y_offset_;
    return p;
}

std::vector<uint8_t> CSelectMoveDlg::Payload(int) const { return PayloadOf(Record()); }

// Each group as its index and its scales as ratios ("0  1/100.0  1/100.0");
// the stored index selected.
void CSelectMoveDlg::FillGroups() { FillGroupList(dynamic_cast<CComboBox*>(GetDlgItem(kGroupList)), param.group); }

// Each layer as its index and name; the stored index selected.
void CSelectMoveDlg::FillLayers() { FillLayerList(dynamic_cast<CComboBox*>(GetDlgItem(kLayerList)), param.layer); }

void CSelectMoveDlg::ShowValues() {
    FillGroups();
    FillLayers();
    CheckDlgButton(kGroupCheck, param.group_flag == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kLayerCheck, param.layer_flag == 1 ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CSelectMoveDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && (id == kGroupCheck || id == kLayerCheck)) {
        uint8_t& flag = id == kGroupCheck ? param.group_flag : param.layer_flag;
        flag = IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0;
        return TRUE;
    }
    if (code == CBN_SELCHANGE && (id == kGroupList || id == kLayerList)) {
        auto* list = dynamic_cast<CComboBox*>(GetDlgItem(id));
        const int chosen = list != nullptr ? list->GetCurSel() : -1;
        // A missing list or an empty selection gives -1, and the stored index is kept.
        if (chosen < 0) return TRUE;
        if (id == kGroupList) {
            // The list position is stored as the group index itself, so the list must stay in
            // index order.
            param.group = static_cast<int16_t>(chosen);
            FillLayers();
        } else {
            param.layer = static_cast<int16_t>(chosen);
        }
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallSelectMoveDialog() {
    SelectMoveHooks& hooks = SelectMoveDialogHooks();
    hooks.show_dialog = [](int command) { CSelectMoveDlg::Instance().ShowFor(command); };
    hooks.hide_dialog = [] { CSelectMoveDlg::Instance().Show(0); };
    hooks.start_command = [](int id) { StartInterruptCommand(id); };
    hooks.popup = [](int x, int y, const SelectMovePopupState& state) {
        // The callback holds state by reference, so it must run before this hook returns.
        return TrackCommandPopup(120, x, y, [&state](CMenu& popup) {
            const UINT placing = state.dragging ? MF_ENABLED : MF_GRAYED;
            for (UINT item = 566; item <= 573; ++item) popup.EnableMenuItem(item, placing);
            popup.EnableMenuItem(564, state.dragging || state.empty ? MF_GRAYED : MF_ENABLED);
            popup.CheckMenuItem(state.command == CSelectMoveCommand::kMove ? 560 : 561, MF_CHECKED);
            if (state.parameter) popup.CheckMenuItem(562, MF_CHECKED);
            if (state.exclusion) popup.CheckMenuItem(564, MF_CHECKED);
            // Fix 100 checks 570 + 1 = 571 and 300 checks 573; zero is skipped because it would
            // address 570.
            if (state.fix != 0) popup.CheckMenuItem(570 + static_cast<UINT>(state.fix / 100), MF_CHECKED);
        });
    };
    hooks.ask_angle = AskRotationAngle;
    hooks.ask_base = AskDragBaseCell;
    hooks.ask_offset = AskOffset;
}
