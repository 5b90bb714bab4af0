// "点" (175), the modeless dialog of the point command: the symbol size on
// paper, its rotation in degrees and its shape from a list, with a preview
// of the shape. "決定" (also Enter) hands them to the command when the size
// is above 0 and a shape is chosen, else beeps and stays; "ｷｬﾝｾﾙ", Esc and
// the title bar's close end the command. The values stay for the program's
// run.
#pragma once

#include <cstdint>
#include <vector>

#include "shape/point_command.h"
#include "shared/module_dialog.h"

constexpr UINT kPointTemplate = 175;

class CPointDlg : public CModuleDialogOf<CPointCommand> {
public:
    static constexpr int kSize = 106;
    static constexpr int kAngle = 107;
    static constexpr int kShape = 266;
    static constexpr int kPreview = 956;

    CPointDlg();
    static CPointDlg& Instance();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The symbol size of the preview's point in the frame of w x h pixels.
    static double PreviewSize(int w, int h);

    double size = 2.5;
    double degrees = 0;
    uint8_t shape = 3;

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void DrawPreview();
};

// The command's hooks bound to the dialog and the pen and layer commands.
void InstallPointDialog();
