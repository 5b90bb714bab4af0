// "面取り": the size of the chamfer and fillet command (the chamfer
// distance or the fillet radius, millimetres). One modeless object for the
// program's life, made at the command's first start; the size typed stays
// in the field for the next start. "決定" (also Enter) hands it to the
// command when it is above 0; "ｷｬﾝｾﾙ", Esc and the close box end the
// command.
#pragma once

#include <cstdint>
#include <vector>

#include "edit/chamfer_command.h"
#include "shared/module_dialog.h"

constexpr UINT kChamferTemplate = 316;
constexpr UINT kChamferMenu = 150;

class CChamferDlg : public CModuleDialogOf<CChamferCommand> {
public:
    static constexpr int kSize = 106;

    CChamferDlg();
    static CChamferDlg& Instance();

    // The record's four doubles; the size is the fourth.
    double record[4] = {};

protected:
    int RecordKind(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
};

// The command's hooks bound to the dialog, its right-button menu and the
// pen and layer commands its menu starts.
void InstallChamferDialog();
