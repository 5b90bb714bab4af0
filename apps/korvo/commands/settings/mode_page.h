// "モード" (188), the Options sheet's mode page: the switches of the mode
// block (auto save, backup copies, line-width recognition, guidance, the
// dialogs' colour, the drawing guidance at start-up, angles in degrees,
// minutes and seconds, the angle of continuous lines), the delay of
// guidance messages and the selection colour with its palette. On apply
// they go into the live mode block; the block reaches DATA\init_param.dat
// through the size page, which applies after this one, and the main frame
// arms the auto-save timer anew once every page has applied, with the
// interval then in force.
#pragma once

#include "records/drawing_state.h"
#include "settings/options_page.h"
#include "workset/workset.h"

constexpr UINT kModePageTemplate = 188;

class CMode : public COptionsPage {
public:
    static constexpr int kDelay = 106;
    static constexpr int kOtherColour = 212;

    CMode();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Always 1.
    int Apply(int answer) override;

    const B_MODE& Working() const { return modes_; }

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CWorkList work_;
    B_MODE modes_{};
    bool filling_ = false;
};
