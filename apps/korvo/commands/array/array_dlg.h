// "配列": the parameter dialog of the array move and copy. One modeless
// object for the program's life, made hidden at the command's start and
// shown once a selection is taken. It keeps the pitches, counts and angle
// from one use to the next (pitches and angle 0, counts 1 at first); the
// angle is preset from the selection's coordinate group each time it is
// shown. "同一属性 (&1)" (also Enter) applies keeping the selection's
// attributes, "選択属性 (&2)" with the current pen's; "ｷｬﾝｾﾙ", Escape and
// the close box end the command. Both pitches 0, or a pitch without a
// count above 0 under a copy, are refused with a beep; so is a text longer
// than its field. The counts are greyed under a move, which uses none.
#pragma once

#include <cstdint>

#include "array/array_command.h"
#include "shared/module_dialog.h"

constexpr UINT kArrayTemplate = 304;

class CArrayDlg : public CModuleDialogOf<CArrayCommand> {
public:
    static constexpr int kAngle = 106;
    static constexpr int kPitchX = 139;
    static constexpr int kCountX = 140;
    static constexpr int kPitchY = 108;
    static constexpr int kCountY = 141;
    static constexpr int kSameAttributes = array_command::kSameAttributes;
    static constexpr int kPenAttributes = array_command::kPenAttributes;
    // The longest text a field takes.
    static constexpr int kFieldChars = 99;

    CArrayDlg();
    static CArrayDlg& Instance();

    // Made hidden for `command` when it is not there; a negative count
    // left from before becomes 1; the counts enabled for a copy only.
    int OpenFor(int command);
    // Shown in front with the angle preset from the selection's group and
    // the x pitch's text selected.
    int ShowForSelection();
    // The same for a selection whose group is turned by `group_turn`
    // (radians): the angle shown is the turn undone, in degrees.
    int ShowForSelection(double group_turn);
    // The record's payload: the values with the angle in radians.
    ARRAY_COPY_PARAM Record() const;

    double PitchX() const { return pitch_x_; }
    double PitchY() const { return pitch_y_; }
    double Angle() const { return angle_; }
    int32_t CountX() const { return count_x_; }
    int32_t CountY() const { return count_y_; }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnClose();

protected:
    bool ValuesPass(int code) const override;
    int RecordKind(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;

private:
    // A decide button: the record to the module when the values pass; the
    // dialog stays when the module refused them.
    void Decide(int code);
    void EnableCounts();

    int command_id_ = array_command::kMove;
    double pitch_x_ = 0;
    double pitch_y_ = 0;
    double angle_ = 0;  // degrees, counter-clockwise
    int32_t count_x_ = 1;
    int32_t count_y_ = 1;

    DECLARE_MESSAGE_MAP()
};

// The command's dialog hooks bound to the dialog and the right-button menu.
void InstallArrayDialog();
