// "フック形状の変更" (365): the hook that the hook change gives the bar ends
// it catches, its kind and its sizes R, L and l. One object for the
// program's life; the values stay across commands. "OK" hands the hook to
// the module as code 901 in the start hook's place; "ｷｬﾝｾﾙ" only hides.
#pragma once

#include <cstdint>
#include <vector>

#include "rebar/rebar_command.h"
#include "shared/module_dialog.h"

class CHookShapeDlg : public CModuleDialogOf<CRebarCommand> {
public:
    static constexpr int kKind = 266;
    static constexpr int kPreview = 956;
    static constexpr int kR = 139;  // L and l follow

    CHookShapeDlg();
    static CHookShapeDlg& Instance();

    uint8_t shape = 0;
    double radius = 10;
    double length = 100;
    double length2 = 50;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;

    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void Enable();
};
