#include "select/rect_move_dlg.h"

#include <cstring>

#include "platform/controls.h"
#include "platform/menu.h"
#include "shared/command_popup.h"
#include "shared/group_layer_lists.h"

namespace {
constexpr double kPi = 3.1415926535898;
constexpr UINT kRectMoveMenu = 144;
const char* const kDirections[] = {"ｘ方向", "ｙ方向", "ｘｙ方向"};
}  // namespace

CRectMoveDlg::CRectMoveDlg() : CModuleDialogOf(kRectMoveTemplate) {
    NumberField(kAngle, &angle_);
    NumberField(kXScale, &x_scale_);
    NumberField(kYScale, &y_scale_);
    NumberField(kXOffset, &x_offset_);
    NumberField(kYOffset, &y_offset_);
    SetFocusField(kAngle);
    std::strcpy(param.direction, kDirections[2]);
    param.x_scale = 1;
    param.y_scale = 1;
}

CRectMoveDlg& CRectMoveDlg::Instance() {
    static CRectMoveDlg dialog;
    return dialog;
}

void CRectMoveDlg::Open() {
    if (Made()) ShowValues();
}

bool CRectMoveDlg::ValuesPass(int) const { return x_scale_ > 0 && y_scale_ > 0; }

int CRectMoveDlg::RecordKind(int) const { return 7; }

RECTMOVE_PARAM CRectMoveDlg::Record() const {
    RECTMOVE_PARAM p = param;
    p.angle = angle_ / 180 * kPi;
    p.x_scale = x_scale_;
    p.y_scale = y_scale_;
    p.x_offset = x_offset_;
    p.y_offset = y_offset_;
    return p;
}

std::vector<uint8_t> CRectMoveDlg::Payload(int) const { return PayloadOf(Record()); }

void CRectMoveDlg::FillDirections() {
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kDirectionList));
    if (list == nullptr) return;
    list->ResetContent();
    int chosen = -1;
    for (int i = 0; i < 3; ++i) {
        list->AddString(kDirections[i]);
        if (std::strcmp(param.direction, kDirections[i]) == 0) chosen = i;
    }
    list->SetCurSel(chosen);
}

void CRectMoveDlg::ShowValues() {
    FillDirections();
    FillGroupList(dynamic_cast<CComboBox*>(GetDlgItem(kGroupList)), param.group);
    FillLayerList(dynamic_cast<CComboBox*>(GetDlgItem(kLayerList)), param.layer);
    CheckDlgButton(kGroupCheck, param.group_flag == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kLayerCheck, param.layer_flag == 1 ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CRectMoveDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && (id == kGroupCheck || id == kLayerCheck)) {
        uint8_t& flag = id == kGroupCheck ? param.group_flag : param.layer_flag;
        flag = IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0;
        return TRUE;
    }
    if (code == CBN_SELCHANGE && (id == kGroupList || id == kLayerList || id == kDirectionList)) {
        auto* list = dynamic_cast<CComboBox*>(GetDlgItem(id));
        const int chosen = list != nullptr ? list->GetCurSel() : -1;
        if (chosen < 0) return TRUE;
        if (id == kDirectionList) {
            if (chosen < 3) std::strcpy(param.direction, kDirections[chosen]);
        } else if (id == kGroupList) {
            param.group = static_cast<int16_t>(chosen);
            FillLayerList(dynamic_cast<CComboBox*>(GetDlgItem(kLayerList)), param.layer);
        } else {
            param.layer = static_cast<int16_t>(chosen);
        }
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallRectMoveDialog() {
    rect_move_command::Hooks& hooks = rect_move_command::DialogHooks();
    hooks.open_dialog = [] { CRectMoveDlg::Instance().Open(); };
    hooks.show_dialog = [](int command) { CRectMoveDlg::Instance().ShowFor(command); };
    hooks.hide_dialog = [] { CRectMoveDlg::Instance().Show(0); };
    hooks.start_command = [](int id) { StartInterruptCommand(id); };
    hooks.popup = [](int x, int y, const rect_move_command::PopupState& state) {
        return TrackCommandPopup(kRectMoveMenu, x, y, [&state](CMenu& popup) {
            popup.EnableMenuItem(563, state.empty ? MF_GRAYED : MF_ENABLED);
            popup.CheckMenuItem(state.command == rect_move_command::kMove ? 560 : 561, MF_CHECKED);
            if (state.exclusion) popup.CheckMenuItem(563, MF_CHECKED);
        });
    };
}
