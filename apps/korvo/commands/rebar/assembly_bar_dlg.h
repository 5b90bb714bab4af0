// "組立筋" (374): the assembly bar's shape, stepped through with the spin
// button beside its picture (1/3 to 3/3), its sizes A, B and C as the shape
// uses them, and the copies at a horizontal and a vertical pitch. One
// object for the program's life; the values stay across commands. "OK"
// hands them to the module as code 902, "ｷｬﾝｾﾙ" releases the command.
#pragma once

#include <string>
#include <vector>

#include "rebar/assembly_bar_command.h"
#include "shared/module_dialog.h"

class CAssemblyBarDlg : public CModuleDialogOf<CAssemblyBarCommand> {
public:
    static constexpr int kPreview = 956;
    static constexpr int kShapeNumber = 957;
    static constexpr int kSpin = 277;
    static constexpr int kA = 106;
    static constexpr int kB = 107;
    static constexpr int kC = 110;
    static constexpr int kCopy = 220;
    static constexpr int kPitchX = 108;
    static constexpr int kPitchY = 109;

    CAssemblyBarDlg();
    static CAssemblyBarDlg& Instance();

    // The picture of shape 0-2 in the DATA folder; empty for any other.
    static std::string ShapePicture(int shape);

    uint8_t shape = 0;
    uint8_t copy = 0;
    double a = 500;
    double b = 100;
    double c = 50;
    double pitch_x = 0;
    double pitch_y = 0;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    std::vector<uint8_t> Payload(int code) const override;
    bool ValuesPass(int code) const override;
    void ShowValues() override;
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
