// "目盛り" (444): the pitch of the road's stations in metres (10 at first),
// the tick length (2 mm), the width and height of the station texts
// (2.5 mm each) and their font, modeless, made once and kept with its
// values. "OK" sends them; a value not above 0 beeps and the dialog stays.
#pragma once

#include <vector>

#include "civil/road_mark_command.h"
#include "shared/module_dialog.h"

constexpr UINT kRoadMarkTemplate = 444;

class CRoadScaleDlg : public CModuleDialogOf<CRoadScaleCommand> {
public:
    static constexpr int kPitch = 106;
    static constexpr int kTick = 139;
    static constexpr int kWidth = 108;
    static constexpr int kHeight = 109;
    static constexpr int kFont = 267;

    static CRoadScaleDlg& Instance();

    int ShowDialog(int mode) { return mode == 0 ? Show(0) : ShowFor(CRoadScaleCommand::kCommand); }
    RoadMarkParameters Values() const { return {pitch_, tick_, width_, height_, font_}; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CRoadScaleDlg();

    std::vector<uint8_t> Payload(int) const override { return PayloadOf(Values()); }

    double pitch_ = 10.0;
    double tick_ = 2.0;
    double width_ = 2.5;
    double height_ = 2.5;
    int32_t font_ = 0;
};

// Binds the module's hook to dialog 444.
void InstallRoadMarkDialog();
