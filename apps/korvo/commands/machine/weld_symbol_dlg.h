// Dialog 424 "溶接記号": the weld kind (list 266, twenty kinds) and the
// size (edit 106, 8 when the window is made), with the kind's picture. No
// preset: the kind and the size stay as the user left them for the rest
// of the run. A size not above 0 beeps at the decide; Esc only hides the
// dialog (the command stays in its step), ｷｬﾝｾﾙ ends the command.
#pragma once

#include "machine/part_dialog.h"
#include "machine/weld_symbol_command.h"

class CWeldSymbolDlg : public CPartDialogOf<CWeldSymbolCommand> {
public:
    static constexpr int kSize = 106;
    CWeldSymbolDlg();
    std::string Stem() const override;

protected:
    void ResetFields() override;
};

CWeldSymbolDlg& WeldSymbolDialog();
