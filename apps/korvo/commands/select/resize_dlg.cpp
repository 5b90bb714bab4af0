/*
 * Connects the stretch command's hooks to a single modeless dialog and the right-button menu. A
 * window taken by the command writes its size into the dialog's fields, the dialog is then shown
 * for the current mode, and its values go back as a RESIZE_PARAM payload.
 */
#include "select/resize_dlg.h"

#include "platform/menu.h"
#include "shared/command_popup.h"
#include "shared/drag_questions.h"
#include "math/pi.h"

namespace {
using korvo_math::kPi;
constexpr UINT kResizeMenu = 132;
}  // namespace

CResizeDlg::CResizeDlg() : CModuleDialogOf(kResizeTemplate) {
    NumberField(kAngle, &angle_);
    NumberField(kWidth, &width_);
    NumberField(kHeight, &height_);
    NumberField(kXOffset, &x_offset_);
    NumberField(kYOffset, &y_offset_);
    SetFocusField(kAngle);
}

CResizeDlg& CResizeDlg::Instance() {
    // Built at the first call, so installing the hooks alone creates no dialog object.
    static CResizeDlg dialog;
    return dialog;
}

void CResizeDlg::Open() {
    if (Made()) ShowValues();
}

void CResizeDlg::SetSelection(int, double width, double height) {
    width_ = width;
    height_ = height;
}

// A selection that is one horizontal line has height 0 and fails here until a height above 0 is
// entered.
bool CResizeDlg::ValuesPass(int) const { return width_ > 0 && height_ > 0; }

int CResizeDlg::RecordKind(int) const { return 7; }

RESIZE_PARAM CResizeDlg::Record() const {
    RESIZE_PARAM p{};
    p.group_flag = choice.group_flag;
    p.layer_flag = choice.layer_flag;
    p.group = choice.group;
    p.layer = choice.layer;
    p.width = width_;
    p.height = height_;
    // The field itself stays in degrees: 90 / 180 * kPi gives about 1.5708.
    p.angle = angle_ / 180 * kPi;
    p.x_offset = x_offset_;
    p.y_offset = y_offset_;
    return p;
}

std::vector<uint8_t> CResizeDlg::Payload(int) const { return PayloadOf(Record()); }

void CResizeDlg::ShowValues() { choice.Show(*this); }

BOOL CResizeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (choice.Take(*this, wParam)) return TRUE;
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallResizeDialog() {
    resize_command::Hooks& hooks = resize_command::DialogHooks();
    hooks.open_dialog = [] { CResizeDlg::Instance().Open(); };
    hooks.set_selection = [](int command, double width, double height) {
        CResizeDlg::Instance().SetSelection(command, width, height);
    };
    hooks.show_dialog = [] { CResizeDlg::Instance().ShowFor(CWorkList::data.mode); };
    hooks.hide_dialog = [] { CResizeDlg::Instance().Show(0); };
    hooks.start_command = [](int id) { StartInterruptCommand(id); };
    hooks.popup = [](int x, int y, const resize_command::PopupState& state) {
        // The callback holds `state` by reference, so it must run before this hook returns.
        return TrackCommandPopup(kResizeMenu, x, y, [&state](CMenu& popup) {
            const UINT placing = state.dragging ? MF_ENABLED : MF_GRAYED;
            for (UINT item = 565; item <= 572; ++item) popup.EnableMenuItem(item, placing);
            popup.EnableMenuItem(563, state.dragging || state.empty ? MF_GRAYED : MF_ENABLED);
            popup.CheckMenuItem(state.command == resize_command::kMove ? 560 : 561, MF_CHECKED);
            if (state.exclusion) popup.CheckMenuItem(563, MF_CHECKED);
            // A fix of 100 checks 569 + 1 = 570 and 300 checks 572; 0 would land on 569, outside
            // the three fix items, hence the test.
            if (state.fix != 0) popup.CheckMenuItem(569 + static_cast<UINT>(state.fix / 100), MF_CHECKED);
        });
    };
    hooks.ask_angle = AskRotationAngle;
    hooks.ask_base = AskDragBaseCell;
    hooks.ask_offset = AskOffset;
}
