// "配筋（断面図）" (369): the size of each bar section and the pitch of the
// sections along a line (1032) or an arc (1033). One object for the
// program's life; the values stay across commands. "OK" hands them to the
// module as code 901, with the layout of the id it was last set up for; a
// pitch or size that is not a number above 0 is refused with a beep, the
// dialog kept. "ｷｬﾝｾﾙ" only hides.
#pragma once

#include <cstdint>
#include <vector>

#include "rebar/rebar_command.h"
#include "shared/module_dialog.h"

class CSectionBarDlg : public CModuleDialogOf<CRebarCommand> {
public:
    static constexpr int kSize = 106;
    static constexpr int kPitch = 107;

    CSectionBarDlg();
    static CSectionBarDlg& Instance();

    // The layout the sections take: 2 on a line, 3 on an arc.
    void SetupFor(int id);

    uint8_t layout = 2;
    double size = 10;
    double pitch = 500;

    void OnOK() override;
    void OnCancel() override;

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
};
