// "センタ振り分け": the offset of the centre from the base figure and the
// distance of each new figure from the centre (millimetres). One modeless
// object for the program's life, made at the command's first start; the
// values typed stay in the fields for the next time. "同一属性" (also Enter)
// and "選択属性" hand both values to the command when the distance is above
// 0, else a beep and the distance selected again; the offset may be any
// number. "ｷｬﾝｾﾙ", Esc and the close box end the command.
#pragma once

#include <cstdint>
#include <vector>

#include "edit/center_split_command.h"
#include "shared/module_dialog.h"

constexpr UINT kCenterSplitTemplate = 306;
constexpr UINT kCenterSplitMenu = 173;

class CCenterSplitDlg : public CModuleDialogOf<CCenterSplitCommand> {
public:
    static constexpr int kOffset = 139;
    static constexpr int kDistance = 106;
    // The kind of the dialog's records.
    static constexpr int kRecordKind = 8;

    CCenterSplitDlg();
    static CCenterSplitDlg& Instance();

    // The offset and the distance.
    double record[2] = {};

    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    bool ValuesPass(int code) const override;
    int RecordKind(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;

private:
    void Apply(int code);
};

// The command's hooks bound to the dialog, its right-button menu and the
// pen and layer commands its menu starts.
void InstallCenterSplitDialog();
