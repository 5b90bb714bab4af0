/*
 * Turns what is typed in the quick-drawing dialogs into the records the command module receives,
 * and binds those dialogs to the module's hooks. A button press goes through Send: the sizes are
 * tested, Compute stores the figure's points in the dialog, and the record is then built from the
 * same members. In the other direction the module calls the hooks, which look a dialog up by
 * command id to show it, hide it or hand it a base point. The typed values, the base point and the
 * chosen base position live in one static object per dialog, so they carry over from one showing
 * to the next.
 */
#include "shape/quick_draw_dlg.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "PenSpec/PenSpec.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/command_popup.h"
#include "shared/command_shared.h"
#include "shared/drag_questions.h"
#include "shared/number_field.h"
#include "zeminfo/zeminfo.h"

using namespace quick_draw;

namespace {

// Button k of a dialog has id 231 + k and stands for entry k of its list: id 235 gives k = 4,
// which is 960 in the grid.
constexpr int kFirstRadio = 231;
// Radio buttons 231-239 of the nine-position grid, by id: 231 top left,
// 233 top centre, 234 top right, 232 middle left, 235 centre ...
const std::vector<int> kGridRadios = {956, 959, 957, 958, 960, 961, 962, 963, 964};
const std::vector<int> kLineRadios = {956, 957, 958};

double Radians(double degrees) { return degrees * kPi / 180; }

}  // namespace

// ---- The figure dialogs' common part ----

CQuickFigureDlg::CQuickFigureDlg(UINT templateId, int command, int rotation_field, int offset_x_field,
                                 int offset_y_field, int first_size_field, int position, std::vector<int> radios)
    : CModuleDialogOf<CQuickDrawCommand>(templateId),
      position_(position),
      command_id_(command),
      rotation_field_(rotation_field),
      radios_(std::move(radios)) {
    // The fields are bound to the members by address, which stays valid because each dialog is a
    // single static object.
    NumberField(rotation_field, &rotation);
    NumberField(offset_x_field, &offset_x);
    NumberField(offset_y_field, &offset_y);
    SetFocusField(first_size_field);
}

void CQuickFigureDlg::ResetRotation() {
    // Subtracting from 0.0 rather than negating keeps an angle of zero from becoming minus zero. A
    // group turned by pi/6 gives a rotation of -30.
    rotation = 0.0 - command_shared::GroupAngle(CPenSpec::hfig.group) * 180 / kPi;
    if (Made()) ShowNumberField(*this, rotation_field_, rotation);
}

// While the flag is up, OnCommand swallows radio clicks, so a click raised by the showing itself
// neither changes the position nor drops the offset nor sends a preview.
void CQuickFigureDlg::ShowForCommand(int id) {
    showing_ = true;
    ShowFor(id);
    showing_ = false;
}

// The order matters: BasePointTaken may read clicked_, and the rotation has to be set before the
// dialog is shown with it.
void CQuickFigureDlg::SetBasePoint(const DPT& point) {
    clicked_ = point;
    base_ = point;
    BasePointTaken();
    ResetRotation();
    ShowForCommand(command_id_);
}

void CQuickFigureDlg::ShowValues() {
    for (size_t k = 0; k < radios_.size(); ++k) {
        CheckDlgButton(kFirstRadio + static_cast<int>(k), radios_[k] == position_ ? BST_CHECKED : BST_UNCHECKED);
    }
}

// Compute must run before SendParameters, since the record is filled from the points Compute
// leaves in the members. A refused size returns before either, so the last computed figure stays
// as it was.
bool CQuickFigureDlg::Send(int code) {
    if (!ValuesPass(code)) {
        MessageBeep(static_cast<UINT>(-1));
        return false;
    }
    Compute(code);
    SendParameters(code);
    if (code != kDecide && !CQuickDrawCommand::DragMode() && Made()) ShowForCommand(Command());
    return true;
}

void CQuickFigureDlg::OnOK() { Send(kDecide); }

BOOL CQuickFigureDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    if (HIWORD(wParam) == BN_CLICKED) {
        const int k = id - kFirstRadio;
        if (k >= 0 && k < static_cast<int>(radios_.size())) {
            // Taken as handled but without effect: this click comes from ShowForCommand, not from
            // the user.
            if (showing_) return TRUE;
            position_ = radios_[static_cast<size_t>(k)];
            base_ = clicked_;  // an offset applied before is dropped
            Send(CQuickDrawCommand::kPreview);
            return TRUE;
        }
        switch (id) {
            case kOffsetButton:
                // Measured from clicked_ and not from base_, so pressing the button twice with the
                // same offset gives the same point instead of adding the offset up.
                base_ = OffsetBase(clicked_, rotation, offset_x, offset_y);
                Send(CQuickDrawCommand::kPreview);
                return TRUE;
            case CQuickDrawCommand::kPreview: Send(CQuickDrawCommand::kPreview); return TRUE;
            case kDecide: Send(kDecide); return TRUE;
            default: break;
        }
    }
    return CModuleDialogOf<CQuickDrawCommand>::OnCommand(wParam, lParam);
}

// ---- 単一線 ----

CQuickLineDlg::CQuickLineDlg() : CQuickFigureDlg(kTemplate, 100, 139, 108, 110, kLengthField, 956, kLineRadios) {
    NumberField(kLengthField, &length);
}

CQuickLineDlg& CQuickLineDlg::Instance() {
    static CQuickLineDlg dialog;
    return dialog;
}

// A new base point also ends a chain of continued lines, hence the previous direction goes back to
// 0.
void CQuickLineDlg::BasePointTaken() {
    start_ = clicked_;
    end_ = clicked_;
    previous = 0;
}

void CQuickLineDlg::ShowValues() {
    CQuickFigureDlg::ShowValues();
    // The angle is not bound with NumberField because its text may also be
    // degrees/minutes/seconds; it is written here and read back in OnCommand.
    ShowNumberField(*this, kAngleField, angle);
}

bool CQuickLineDlg::ValuesPass(int) const { return length > 0; }

QLINE_PARAM CQuickLineDlg::Record() const {
    QLINE_PARAM p = RecordHead<QLINE_PARAM>();
    p.start = start_;
    p.end = end_;
    p.length = length;
    p.angle = angle;
    return p;
}

// LineEnds works on a copied record, and its ends are put back in the members so that the Record()
// behind Payload carries them. Just the 904 send counts as continued; a preview or a plain commit
// does not.
void CQuickLineDlg::Compute(int code) {
    QLINE_PARAM p = Record();
    double chain = previous;
    LineEnds(&p, position_, code == kContinueButton, CZemInfo::b_mode.poly_angle_relative == 1, &chain);
    previous = chain;
    start_ = p.start;
    end_ = p.end;
}

std::vector<uint8_t> CQuickLineDlg::Payload(int) const { return PayloadOf(Record()); }

BOOL CQuickLineDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (id == kAngleField && (code == EN_UPDATE || code == EN_CHANGE)) {
        char text[101] = {};
        GetDlgItemText(kAngleField, text, sizeof text);
        double degrees = angle;
        // Text that does not parse, such as a half-typed entry, leaves the last valid angle in
        // force.
        if (ParseAngleText(text, &degrees)) angle = degrees;
        return TRUE;
    }
    if (id == kContinueButton && code == BN_CLICKED) {
        // Previewed, committed, and the next line starts at this one's end.
        if (Send(CQuickDrawCommand::kPreview) && Send(kContinueButton)) {
            // Read after both sends, because each of them computes end_ anew.
            base_ = end_;
            ShowForCommand(Command());
        }
        return TRUE;
    }
    return CQuickFigureDlg::OnCommand(wParam, lParam);
}

// ---- 四角形 ----

CQuickRectDlg::CQuickRectDlg() : CQuickFigureDlg(kTemplate, 101, 106, 139, 108, 141, 956, kGridRadios) {
    // Field ids belong to their own template: 139 is the rotation in the line dialog but the x
    // offset here.
    NumberField(141, &width_x);
    NumberField(143, &width_y);
    NumberField(145, &angle);
}

CQuickRectDlg& CQuickRectDlg::Instance() {
    static CQuickRectDlg dialog;
    return dialog;
}

bool CQuickRectDlg::ValuesPass(int) const { return width_x > 0 && width_y > 0; }

QRECT_PARAM CQuickRectDlg::Record() const {
    QRECT_PARAM p = RecordHead<QRECT_PARAM>();
    for (int k = 0; k < 5; ++k) p.corner[k] = corner_[k];
    p.width_x = width_x;
    p.width_y = width_y;
    // Only the rectangle's own angle is converted. The rotation travels separately in degrees and
    // is not added in, unlike in the circle's record.
    p.angle = Radians(angle);
    return p;
}

void CQuickRectDlg::Compute(int) {
    QRECT_PARAM p = Record();
    RectangleCorners(&p, position_);
    for (int k = 0; k < 5; ++k) corner_[k] = p.corner[k];
}

std::vector<uint8_t> CQuickRectDlg::Payload(int) const { return PayloadOf(Record()); }

// ---- 円／円弧 ----

CQuickCircleDlg::CQuickCircleDlg() : CQuickFigureDlg(kTemplate, 103, 106, 139, 108, 143, 960, kGridRadios) {
    NumberField(143, &radius);
    NumberField(145, &start);
    NumberField(147, &end);
}

CQuickCircleDlg& CQuickCircleDlg::Instance() {
    static CQuickCircleDlg dialog;
    return dialog;
}

bool CQuickCircleDlg::ValuesPass(int) const { return radius > 0; }

QCIRCLE_PARAM CQuickCircleDlg::Record() const {
    QCIRCLE_PARAM p = RecordHead<QCIRCLE_PARAM>();
    p.centre = centre_;
    p.radius = radius;
    // An end angle of 0 draws up to a whole turn.
    p.start = Radians(start) + Radians(rotation);
    // The test is on the typed value, before the rotation is added. With rotation -30, start 0 and
    // end 0, the record holds -30 and 330 degrees, in radians.
    p.end = Radians(end == 0 ? 360 : end) + Radians(rotation);
    return p;
}

void CQuickCircleDlg::Compute(int) {
    QCIRCLE_PARAM p = Record();
    CircleCentre(&p, position_);
    centre_ = p.centre;
}

std::vector<uint8_t> CQuickCircleDlg::Payload(int) const { return PayloadOf(Record()); }

// ---- 楕円／楕円弧 ----

CQuickEllipseDlg::CQuickEllipseDlg() : CQuickFigureDlg(kTemplate, 104, 106, 139, 108, 141, 960, kGridRadios) {
    NumberField(141, &width_x);
    NumberField(143, &width_y);
    NumberField(145, &start);
    NumberField(147, &end);
    NumberField(149, &tilt);
}

CQuickEllipseDlg& CQuickEllipseDlg::Instance() {
    static CQuickEllipseDlg dialog;
    return dialog;
}

// Negative widths pass: they mirror the ellipse.
bool CQuickEllipseDlg::ValuesPass(int) const { return width_x != 0 && width_y != 0; }

QELLIPSE_PARAM CQuickEllipseDlg::Record() const {
    QELLIPSE_PARAM p = RecordHead<QELLIPSE_PARAM>();
    p.centre = centre_;
    p.width_x = width_x;
    p.width_y = width_y;
    p.start = Radians(start);
    p.end = Radians(end == 0 ? 360 : end);
    // The rotation goes into the tilt alone, so start and end stay as typed: tilt 10 with rotation
    // -30 is sent as -20 degrees, in radians.
    p.tilt = Radians(tilt + rotation);
    return p;
}

void CQuickEllipseDlg::Compute(int) {
    QELLIPSE_PARAM p = Record();
    EllipseCentre(&p, position_);
    centre_ = p.centre;
}

std::vector<uint8_t> CQuickEllipseDlg::Payload(int) const { return PayloadOf(Record()); }

// ---- 矢印 ----

CArrowDlg::CArrowDlg() : CModuleDialogOf<CQuickDrawCommand>(kTemplate) {
    NumberField(kLengthField, &length);
    NumberField(kAngleField, &angle);
}

CArrowDlg& CArrowDlg::Instance() {
    static CArrowDlg dialog;
    return dialog;
}

std::vector<uint8_t> CArrowDlg::Payload(int) const {
    // Value-initialised so that the reserved bytes go out as zeros.
    ARROW_PARAM p{};
    p.length = length;
    p.angle = angle;
    return PayloadOf(p);
}

// ---- Binding ----

namespace {

// Null for the arrow too, as its dialog is no CQuickFigureDlg; callers have to test the result.
CQuickFigureDlg* FigureDialog(int id) {
    switch (id) {
        case 100: return &CQuickLineDlg::Instance();
        case 101: return &CQuickRectDlg::Instance();
        case 103: return &CQuickCircleDlg::Instance();
        case 104: return &CQuickEllipseDlg::Instance();
        default: return nullptr;
    }
}

int QuickPopup(int x, int y, const QuickDrawPopupState& state) {
    // The arrow menu is shown without the set-up below, since it uses 560-562 for other items.
    if (state.command == CQuickDrawCommand::kArrow) return TrackCommandPopup(kArrowMenu, x, y);
    return TrackCommandPopup(kQuickDrawMenu, x, y, [&state](CMenu& popup) {
        // Relies on the drag items having consecutive ids, 562 to 570; the pen item 571 lies
        // outside and is left alone.
        for (UINT id = CQuickDrawCommand::kChangeParameters; id <= CQuickDrawCommand::kFixLine; ++id) {
            popup.EnableMenuItem(id, MF_BYCOMMAND | (state.drag_live ? MF_ENABLED : MF_GRAYED));
        }
        popup.CheckMenuItem(CQuickDrawCommand::kToggleDrag, MF_BYCOMMAND | (state.drag_mode ? MF_CHECKED : 0));
        const struct {
            UINT item;
            int fix;
        } fixes[] = {{CQuickDrawCommand::kFixX, 100}, {CQuickDrawCommand::kFixY, 200}, {CQuickDrawCommand::kFixLine, 300}};
        // At most one of the three is checked: a fix of 200 checks the second, and 0 matches none
        // and clears them all.
        for (const auto& f : fixes) {
            popup.CheckMenuItem(f.item, MF_BYCOMMAND | (state.fix == f.fix ? MF_CHECKED : 0));
        }
    });
}

}  // namespace

CModuleDialog* QuickDrawDialog(int id) {
    if (id == CQuickDrawCommand::kArrow) return &CArrowDlg::Instance();
    return FigureDialog(id);
}

void InstallQuickDrawDialogs() {
    QuickDrawHooks& hooks = QuickDrawDialogHooks();
    hooks.show_dialog = [](int id) {
        // Figure dialogs have to be shown through ShowForCommand, which guards against the radio
        // click; the arrow has no radio buttons and is shown directly.
        if (CQuickFigureDlg* figure = FigureDialog(id)) {
            figure->ShowForCommand(id);
        } else if (CModuleDialog* dialog = QuickDrawDialog(id)) {
            dialog->ShowFor(id);
        }
    };
    hooks.hide_dialog = [](int id) {
        if (CModuleDialog* dialog = QuickDrawDialog(id)) dialog->Show(0);
    };
    hooks.hide_all = [] {
        // No null test is needed here, because each id in the list has a dialog.
        for (int id : {101, 100, 103, 104, 105}) QuickDrawDialog(id)->Show(0);
    };
    hooks.prepare_dialog = [](int id) {
        // For the arrow's id this does nothing, as that dialog has no rotation.
        if (CQuickFigureDlg* dialog = FigureDialog(id)) dialog->ResetRotation();
    };
    hooks.set_base_point = [](int id, const DPT& base) {
        if (CQuickFigureDlg* dialog = FigureDialog(id)) dialog->SetBasePoint(base);
    };
    hooks.popup = QuickPopup;
    hooks.ask_angle = AskRotationAngle;
    hooks.ask_drag_base = AskDragBase;
    hooks.ask_offset = AskOffset;
    hooks.start_command = StartInterruptCommand;
}
