// "分割": the division count of the N-division join (263) and of the
// parallel N-division (264), each command with a dialog object of its own
// for the program's life. The count (initially 2) is typed as a number and
// its whole part taken ("2.9" counts 2); "決定" (also Enter) hands it to the
// command named by the dialog's last ShowFor when it is a whole number from
// 1 up to the largest int32 (anything else beeps and the dialog stays);
// "ｷｬﾝｾﾙ", Esc and the close box end that command. The records go through
// the mode dispatcher to the module registered for the command.
#pragma once

#include <cstdint>
#include <vector>

#include "edit/division_figures.h"
#include "shared/module_dialog.h"

constexpr UINT kDivisionCountTemplate = 307;
constexpr UINT kDivisionMenu = 146;
constexpr int kDivideJoinCommand = 263;

class CDivisionCountDlg : public CModuleDialog {
public:
    static constexpr int kCount = 106;

    CDivisionCountDlg();
    // The dialog object of command 263 or of 264 (any other id: 264's).
    static CDivisionCountDlg& For(int command);

    // The count the dialog holds, and whether the text typed gives one.
    int32_t Count() const { return count_; }
    bool CountTyped() const { return typed_; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

protected:
    bool ValuesPass(int code) const override;
    int RecordKind(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    int Deliver(DDE_BUF* record) override;

private:
    int32_t count_ = 2;
    bool typed_ = true;
};

// The hooks of command `command` (263 or 264) bound to its dialog, menu
// 146 and the pen and layer commands the menu starts.
void InstallDivisionCountDialog(int command, DivisionHooks& hooks);
