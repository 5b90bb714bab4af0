// "線分中抜き": the picked line's ends, length and angle, the base end
// ("基準点" changes ends), the distance from the base end to the gap and the
// gap's length (millimetres). One modeless object for the program's life,
// shown when a line is picked. "表示" previews the cut and the dialog stays;
// "決定" (also Enter) hides the dialog and cuts; "ｷｬﾝｾﾙ", Esc and the close
// box end the command. The values go to the command as typed.
#pragma once

#include <cstdint>
#include <vector>

#include "edit/line_cut_command.h"
#include "shared/module_dialog.h"

constexpr UINT kLineCutTemplate = 314;

class CLineCutDlg : public CModuleDialogOf<CLineCutCommand> {
public:
    static constexpr int kDistance = 106;
    static constexpr int kLength = 139;
    static constexpr int kBaseButton = 213;
    // The label and value statics of the line's start, end, length and angle.
    static constexpr int kFirstLabel = 956;
    static constexpr int kFirstValue = 965;

    CLineCutDlg();
    static CLineCutDlg& Instance();

    // The dialog shown with a picked line: its data in the statics, the base
    // point at its end, the distance field selected.
    void ShowLine(const LINE& line);
    // The base point moved to the other end of the line, and the module told.
    void ToggleBasePoint();

    // The record's values: the distance and the gap's length as typed, the
    // base point and the line.
    double distance = 0;
    double length = 0;
    DPT base{};
    LINE line{};

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    bool ValuesPass(int code) const override;
    int RecordKind(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;

private:
    // The record of `code` with the values to the module, the dialog left
    // as it is.
    void Tell(int code);
    bool has_line_ = false;
};

// The command's hooks bound to the dialog and the pen and layer commands.
void InstallLineCutDialog();
