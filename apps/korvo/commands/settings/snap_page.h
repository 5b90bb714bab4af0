// "スナップ" (222), the Options page of the snap switches: crossings,
// midpoints, centres, end points and points on a figure. The page copies
// the live switches when it is made; the apply makes them live and keeps
// them in "DATA\snap_mode.dat" for the next start.
#pragma once

#include "records/drawing_state.h"
#include "settings/options_page.h"

constexpr UINT kSnapPageTemplate = 222;

// The check boxes of the five switches, in B_SNAP's order; the quick snap
// dialog has the same.
constexpr int kSnapBoxes[5] = {220, 221, 222, 223, 224};

// The switch of box `id` in `snap`; null for another id.
uint8_t* SnapSwitchOfBox(B_SNAP& snap, int id);
// Each box checked exactly when its switch is 1.
void ShowSnapSwitches(CDialog& dialog, const B_SNAP& snap);

class CSnap : public COptionsPage {
public:
    CSnap();

    BOOL OnInitDialog() override;
    int Apply(int answer) override;

    const B_SNAP& Switches() const { return snap_; }

protected:
    void OnBox(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    B_SNAP snap_{};
};
