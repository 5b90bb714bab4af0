// "等分割": the number of pieces of the equal division. One modeless object
// for the program's life, made on the command's first start and shown at
// every start and whenever the command wants a number again. The number
// (2 at first) is typed as a whole number; "OK" (also Enter) hands it to
// the command when it lies from 2 to 100 (anything else beeps and the
// dialog stays with its text selected); "ｷｬﾝｾﾙ", Esc and the close box end
// the command.
#pragma once

#include <cstdint>
#include <vector>

#include "delete/equal_divide_command.h"
#include "shared/module_dialog.h"

constexpr UINT kEqualDivideTemplate = 434;

class CEqualDivideDlg : public CModuleDialogOf<CEqualDivideCommand> {
public:
    static constexpr int kCount = 106;

    CEqualDivideDlg();
    static CEqualDivideDlg& Instance();

    int32_t Count() const { return count_; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;

private:
    int32_t count_ = 2;
    bool typed_ = true;
};

// The command's dialog hooks bound to the dialog.
void InstallEqualDivideDialog();
