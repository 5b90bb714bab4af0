// "レイア名設定" (298), the modal dialog that stores the present display
// states of the layers as a registered set under a typed name (edit 106, at
// most 99 bytes). "OK" stores the set, makes it the current one and ends
// the dialog with IDOK; an empty name or one another set bears beeps with
// the name selected for typing again, and a file that cannot be read or
// written leaves the dialog open (a failed write is told). The set holds
// layers 0-1023, 0 for every layer the drawing does not have.
#pragma once

#include "layer/layer_states.h"
#include "shared/white_dialog.h"

constexpr UINT kLayerStateNameTemplate = 298;

class CLayerStateNameDlg : public CWhiteDialog {
public:
    static constexpr int kName = 106;

    explicit CLayerStateNameDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    const char* Name() const { return name_; }

protected:
    void OnNameChange();
    DECLARE_MESSAGE_MAP()

private:
    char name_[CLayerStateFile::kNameBytes] = {};
};
