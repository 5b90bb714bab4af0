// "複写": the pitch and the number of copies of the copy with a pitch. One
// modeless object for the program's life, made and shown when the command
// starts (pitch 0 and one copy at first) and kept from one use to the
// next. "同一属性 (&1)" (also Enter) sends them for copies with the base
// figure's attributes, "選択属性 (&2)" with the current pen's; a pitch of 0
// or a count that is not a whole number of copies from 1 to the command's
// limit is refused with a beep and the dialog stays. "ｷｬﾝｾﾙ", Escape and
// the close box end the command.
#pragma once

#include "edit/copy_command.h"
#include "shared/module_dialog.h"

constexpr UINT kCopyPitchTemplate = 305;

class CCopyPitchDlg : public CModuleDialogOf<CCopyCommand> {
public:
    static constexpr int kPitch = 106;
    static constexpr int kCount = 139;
    static constexpr int kSameAttributes = CCopyCommand::kSameAttributes;
    static constexpr int kPenAttributes = CCopyCommand::kPenAttributes;

    CCopyPitchDlg();
    static CCopyPitchDlg& Instance();

    // The payload the buttons send: the count's whole part.
    COPY_PITCH Record() const;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

protected:
    bool ValuesPass(int code) const override;
    int RecordKind(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;

private:
    double pitch_ = 0;
    double count_ = 1;
};

// The command's dialog hooks bound to the dialog and the right-button menu.
void InstallCopyDialog();
