// "躯体" (156), the parameter dialog of the structural bodies: the kind
// ("SRC", "その他") and the finish width, the distance from the entered
// finish outline in to the body outline. Made once and kept with its values
// for the program's run; a picked body's values are not loaded into it, so
// a change gives the body what the dialog shows. "決定" (also Enter) hands
// the 64-byte head to the module, any width as typed (0 and negative
// widths too); "ｷｬﾝｾﾙ", Esc and the close box end the command.
#pragma once

#include <cstdint>
#include <vector>

#include "records/structural.h"
#include "shared/module_dialog.h"
#include "structure/body_command.h"

class CBodyDlg : public CModuleDialogOf<CBodyCommand> {
public:
    static constexpr UINT kTemplate = 156;
    static constexpr int kKind = 267;
    static constexpr int kFinish = 106;
    static constexpr const char* kKinds[2] = {"SRC", "その他"};

    CBodyDlg();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The head the decide sends.
    KUTAI_HEAD Values() const;

    // The chosen kind's text is written over the start of the name; the
    // bytes after its end keep what they held.
    char kind[sizeof(KUTAI_HEAD::kind)] = "SRC";
    double finish = 20.0;

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;
};
