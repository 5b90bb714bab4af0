// "分割点" (279), the modeless dialog of the division points: the number of
// parts. Made hidden when the command starts and shown after each pick.
// "決定" (also Enter) hides it and hands the count to the command; a text
// whose whole number is below 1 or beyond an int, or that is no finite
// number ("", "x", "inf", "nan"), beeps and keeps the dialog with its text
// selected. "ｷｬﾝｾﾙ", Esc and the title bar's close end the command. The
// count stays for the program's run.
#pragma once

#include <cstdint>
#include <vector>

#include "drawing/division_point_command.h"
#include "shared/module_dialog.h"

constexpr UINT kDivisionPointTemplate = 279;

class CDivisionPointDlg : public CModuleDialogOf<CDivisionPointCommand> {
public:
    static constexpr int kCount = 106;

    CDivisionPointDlg();
    static CDivisionPointDlg& Instance();

    // Made if needed and kept hidden, for command `id`; the main window
    // keeps the keyboard.
    void Prepare(int id);

    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int32_t count = 2;

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;

private:
    void Decide();

    bool valid_ = true;
};

// The command's hooks bound to the dialog.
void InstallDivisionPointDialog();
