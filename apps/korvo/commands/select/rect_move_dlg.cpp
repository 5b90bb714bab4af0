/*
 * Carries the rectangle move's parameters from the dialog's controls to the command module and
 * binds the module's hooks to the dialog and menu. The number fields are tied to members in the
 * constructor, while the direction follows the combo box's selection messages. Payload packs what
 * Record gathers from these members and from `choice`. The hooks all work on the one object
 * Instance returns, so values last between uses.
 */
#include "select/rect_move_dlg.h"

#include <cstring>

#include "platform/controls.h"
#include "platform/menu.h"
#include "shared/command_popup.h"
#include "math/pi.h"

namespace {
using korvo_math::kPi;
constexpr UINT kRectMoveMenu = 144;
// The order is shared: FillDirections adds the names by index and OnCommand reads the selected
// index back into this table. Each name is copied with strcpy, so with its terminator it must fit
// direction_'s 10 bytes.
const char* const kDirections[] = {"ｘ方向", "ｙ方向", "ｘｙ方向"};
}  // namespace

CRectMoveDlg::CRectMoveDlg() : CModuleDialogOf(kRectMoveTemplate) {
    NumberField(kAngle, &angle_);
    NumberField(kXScale, &x_scale_);
    NumberField(kYScale, &y_scale_);
    NumberField(kXOffset, &x_offset_);
    NumberField(kYOffset, &y_offset_);
    SetFocusField(kAngle);
    std::strcpy(direction_, kDirections[2]);
}

CRectMoveDlg& CRectMoveDlg::Instance() {
    static CRectMoveDlg dialog;
    return dialog;
}

void CRectMoveDlg::Open() {
    // Before the window is made there are no lists to fill, so a start then does nothing here.
    if (Made()) ShowValues();
}

// A NaN scale fails too, since its comparison with 0 is false.
bool CRectMoveDlg::ValuesPass(int) const { return x_scale_ > 0 && y_scale_ > 0; }

int CRectMoveDlg::RecordKind(int) const { return 7; }

RECTMOVE_PARAM CRectMoveDlg::Record() const {
    RECTMOVE_PARAM p{};
    std::memcpy(p.direction, direction_, sizeof p.direction);
    p.group_flag = choice.group_flag;
    p.layer_flag = choice.layer_flag;
    p.group = choice.group;
    p.layer = choice.layer;
    // Degrees become radians only in the record: 90 / 180 * kPi gives pi / 2, and angle_ keeps 90.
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
    // Stays -1, which selects nothing, if direction_ matches no name.
    int chosen = -1;
    for (int i = 0; i < 3; ++i) {
        list->AddString(kDirections[i]);
        if (std::strcmp(direction_, kDirections[i]) == 0) chosen = i;
    }
    list->SetCurSel(chosen);
}

void CRectMoveDlg::ShowValues() {
    FillDirections();
    choice.Show(*this);
}

BOOL CRectMoveDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (choice.Take(*this, wParam)) return TRUE;
    if (HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == kDirectionList) {
        auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kDirectionList));
        const int chosen = list != nullptr ? list->GetCurSel() : -1;
        // With no list or no selection the index is -1 and the former direction stays.
        if (chosen >= 0 && chosen < 3) std::strcpy(direction_, kDirections[chosen]);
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
