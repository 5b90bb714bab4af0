// "クロソイド曲線" (442): the radius R (50 m at first), the parameter A (80)
// and the accuracy (50, 100, 150, 200 or 250 sampled points) of the
// clothoid command, modeless, made once and kept with its values. "OK"
// sends R, A, the length A² / R and the accuracy; an empty field or a value
// that is not a finite number above 0 beeps and the dialog stays.
#pragma once

#include <vector>

#include "civil/clothoid_command.h"
#include "shared/module_dialog.h"

constexpr UINT kClothoidTemplate = 442;

class CClothoidDlg : public CModuleDialogOf<CClothoidCommand> {
public:
    static constexpr int kRadius = 106;
    static constexpr int kParameter = 107;
    static constexpr int kAccuracy = 266;

    static CClothoidDlg& Instance();

    int ShowDialog(int mode) { return mode == 0 ? Show(0) : ShowFor(CClothoidCommand::kCommand); }
    CLOSOID_CURVE Values() const;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CClothoidDlg();

    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;

    double radius_ = 50.0;
    double parameter_ = 80.0;
    int32_t accuracy_ = 50;
};

// Binds the module's hook to dialog 442.
void InstallClothoidDialog();
