// "オフセット": the count and the pitch of the frame offset command. One
// modeless object for the program's life, made at the command's first
// start; the values typed stay in the fields for the next start. "同一属性"
// hands them on with the offsets taking their frame figures' attributes,
// "選択属性" (also Enter) with the current pen's; both only for a whole
// count from 1 to the command's limit and a pitch above 0, else a beep.
// "ｷｬﾝｾﾙ", Esc and the close box end the command.
#pragma once

#include <cstdint>
#include <vector>

#include "shape/frame_offset_command.h"
#include "shared/module_dialog.h"

constexpr UINT kFrameOffsetTemplate = 207;
constexpr UINT kFrameOffsetMenu = 126;

class CFrameOffsetDlg : public CModuleDialogOf<CFrameOffsetCommand> {
public:
    static constexpr int kCount = 106;
    static constexpr int kPitch = 139;

    CFrameOffsetDlg();
    static CFrameOffsetDlg& Instance();

    double count = 1;
    double pitch = 100;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    bool ValuesPass(int code) const override;
    int RecordKind(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;
};

// The command's hooks bound to the dialog, its right-button menu, the
// transient notices and the pen and layer commands its menu starts.
void InstallFrameOffsetDialog();
