// The dialogs of the quick figures: "単一線" (200), "四角形" (211),
// "円／円弧" (201), "楕円／楕円弧" (202), and "矢印" (203) of the arrow.
//
// One modeless object each for the program's life; what is typed stays
// until the program ends, except the rotation of the drawing axes, which
// every start and every base point set again from the current pen's
// group. A base-position radio button drops the offset and previews;
// "Off Set" moves the base point by the offset and previews; "表示"
// previews, "決定" (also Enter) commits, "連続" of the line commits and
// starts the next line at the end of this one. Sizes that do not pass
// (a length, widths or a radius not above 0; ellipse widths of 0) beep and
// send nothing. "ｷｬﾝｾﾙ", Escape and the close box end the command.
#pragma once

#include "shape/quick_draw_command.h"
#include "shared/module_dialog.h"

// What the four figure dialogs share: the base points, the rotation, the
// offset, the base position and its radio buttons.
class CQuickFigureDlg : public CModuleDialogOf<CQuickDrawCommand> {
public:
    static constexpr int kOffsetButton = 121;

    // The clicked base point taken (B the same), the dialog shown with its
    // first size field selected, the rotation set again.
    void SetBasePoint(const DPT& point);
    // The rotation := minus the angle of the current pen's group, in degrees.
    void ResetRotation();
    // Shown as ShowFor shows it, for command `id`. The focus the window
    // gives its first radio button as it is made is no choice of the user.
    void ShowForCommand(int id);

    int Position() const { return position_; }
    DPT Clicked() const { return clicked_; }
    DPT Base() const { return base_; }
    double rotation = 0;
    double offset_x = 0;
    double offset_y = 0;

    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    // `radios` maps radio buttons 231.. to base positions 956..: the
    // position of button 231 + k is radios[k].
    CQuickFigureDlg(UINT templateId, int command, int rotation_field, int offset_x_field, int offset_y_field,
                    int first_size_field, int position, std::vector<int> radios);

    // A record of the dialog's kind with the fields every figure shares.
    template <typename P>
    P RecordHead() const {
        P p{};
        p.clicked = clicked_;
        p.base = base_;
        p.rotation = rotation;
        p.offset_x = offset_x;
        p.offset_y = offset_y;
        return p;
    }
    // The figure computed from the fields before a record of `code` is sent.
    virtual void Compute(int code) = 0;
    virtual void BasePointTaken() {}
    void ShowValues() override;
    // A record of `code` when the sizes pass: computed, sent; the dialog
    // shown again for anything but 902 outside drag mode. False after a beep.
    bool Send(int code);

    DPT clicked_{};
    DPT base_{};
    int position_;

private:
    int command_id_;
    int rotation_field_;
    bool showing_ = false;
    std::vector<int> radios_;
};

class CQuickLineDlg : public CQuickFigureDlg {
public:
    static constexpr UINT kTemplate = 200;
    static constexpr int kLengthField = 141;
    static constexpr int kAngleField = 143;
    static constexpr int kContinueButton = 904;

    CQuickLineDlg();
    static CQuickLineDlg& Instance();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    double length = 1000;
    double angle = 0;  // degrees
    double previous = 0;  // direction of the last line of a continued chain; 0 none
    QLINE_PARAM Record() const;

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void Compute(int code) override;
    void BasePointTaken() override;
    void ShowValues() override;

private:
    DPT start_{};
    DPT end_{};
};

class CQuickRectDlg : public CQuickFigureDlg {
public:
    static constexpr UINT kTemplate = 211;
    CQuickRectDlg();
    static CQuickRectDlg& Instance();

    double width_x = 1000;
    double width_y = 1000;
    double angle = 0;  // degrees
    QRECT_PARAM Record() const;  // the angle in radians

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void Compute(int code) override;

private:
    DPT corner_[5] = {};
};

class CQuickCircleDlg : public CQuickFigureDlg {
public:
    static constexpr UINT kTemplate = 201;
    CQuickCircleDlg();
    static CQuickCircleDlg& Instance();

    double radius = 1000;
    double start = 0;  // degrees
    double end = 360;
    QCIRCLE_PARAM Record() const;  // angles in radians, the rotation added

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void Compute(int code) override;

private:
    DPT centre_{};
};

class CQuickEllipseDlg : public CQuickFigureDlg {
public:
    static constexpr UINT kTemplate = 202;
    CQuickEllipseDlg();
    static CQuickEllipseDlg& Instance();

    double width_x = 1000;
    double width_y = 2000;
    double start = 0;  // degrees
    double end = 360;
    double tilt = 0;
    QELLIPSE_PARAM Record() const;  // angles in radians, the rotation added to the tilt

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void Compute(int code) override;

private:
    DPT centre_{};
};

// "矢印": the head length and angle (degrees), both above 0, sent with 902.
class CArrowDlg : public CModuleDialogOf<CQuickDrawCommand> {
public:
    static constexpr UINT kTemplate = 203;
    static constexpr int kLengthField = 106;
    static constexpr int kAngleField = 139;

    CArrowDlg();
    static CArrowDlg& Instance();

    double length = 1000;
    double angle = 15;

protected:
    std::vector<uint8_t> Payload(int code) const override;
};

// The dialog of command `id` (100-104, 105); null for another id.
CModuleDialog* QuickDrawDialog(int id);

// The command's hooks bound to the dialogs, its popups and the modal
// dialogs of the drag.
void InstallQuickDrawDialogs();

constexpr UINT kQuickDrawMenu = 136;
constexpr UINT kArrowMenu = 146;
