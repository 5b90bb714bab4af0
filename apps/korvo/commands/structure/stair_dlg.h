// "階段" (150), the stairs module's parameter dialog: the kind of stair
// (straight or turning back), its width, tread, landing, two distances and
// two step counts, whether the area outline and the arrow are drawn, and a
// picture of the chosen kind. 決定 (also Enter) sends the record to the
// module and hides the dialog; ｷｬﾝｾﾙ (also Esc and the close box) ends the
// command.
//
// The first record the module hands over brings all its values; from then
// on the dialog keeps the user's kind, switches, tread, landing, distances
// and step counts, and takes only the base points and the width.
#pragma once

#include <string>

#include "records/structural.h"
#include "shared/library_preview.h"
#include "shared/module_dialog.h"
#include "structure/stair_command.h"

class CStairDlg : public CModuleDialogOf<CStairCommand> {
public:
    static constexpr UINT kTemplate = 150;
    static constexpr int kCell = 965;
    static constexpr int kKindList = 266;
    static constexpr int kArrow = 221;
    static constexpr int kArea = 220;
    static constexpr int kWidth = 109;
    static constexpr int kTread = 110;
    static constexpr int kLanding = 106;
    static constexpr int kDistance1 = 107;
    static constexpr int kDistance2 = 112;
    static constexpr int kSteps1 = 108;
    static constexpr int kSteps2 = 113;
    // How the picture is placed in its cell: white, white figures black,
    // shrunk to 0.95 of the tighter fit.
    static const library_preview::Caller kPreview;

    CStairDlg();

    // The one dialog of the run.
    static CStairDlg& Instance();

    // Shown for any of the module's commands, its records name the create
    // command: the module goes by its own current command.
    int ShowFor(int) { return CModuleDialogOf::ShowFor(CStairCommand::kCreate); }

    // The module's record handed over (see above); the controls show it. 1.
    int SetParameters(const STAIR_HEAD& param);
    // The record as the decide would send it.
    STAIR_HEAD Record() const;
    // The part drawing of the kind in the DATA folder; empty for a kind
    // that has none.
    static std::string PreviewPath(const char* kind);
    // The picture of `path` in `cell` of `dc`: placed by its points, line
    // ends and text corners (circles do not count), ellipses not drawn. 1
    // when drawn; 0 when the file does not open, is damaged, or holds
    // nothing to place it by.
    static int PaintPreview(CDC* dc, const std::string& path, const RECT& cell);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    bool ValuesPass(int code) const override;
    std::vector<uint8_t> Payload(int code) const override;
    void ShowValues() override;
    void OnPaint();
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void RefreshControls();
    void EnableByKind();
    void OnKindChange();
    void ReadSteps(int id);

    STAIR_HEAD record_{};
    // The number fields' values; copied into the packed record when sent.
    double width_ = 0, tread_ = 0, landing_ = 0, distance1_ = 0, distance2_ = 0;
    float steps_parsed_[2] = {0, 0};
    int taken_once_ = 0;
    bool refreshing_ = false;
};

// Binds the module's dialog hooks to the one dialog of the run.
void InstallStairDialog();
