// "用紙" (190), the Options sheet's paper page: the drawing header's paper
// (a standard size or a free one), orientation, grid interval, background,
// scroll bars, grid and maximised opening. It keeps a copy of the header
// from its making; on apply the copy becomes the drawing's header, every
// open drawing window follows it and, with the answer Yes, the header
// becomes the start value of DATA\init_param.dat.
#pragma once

#include "records/drawing_state.h"
#include "settings/options_page.h"
#include "workset/workset.h"

constexpr UINT kPaperPageTemplate = 190;

class CPaper : public COptionsPage {
public:
    static constexpr int kPaper = 266;
    static constexpr int kLandscape = 220;
    static constexpr int kPortrait = 221;
    static constexpr int kWidth = 106;
    static constexpr int kHeight = 139;
    static constexpr int kGridX = 110;
    static constexpr int kGridY = 141;
    // The pairs of radio buttons, the first of each meaning 1.
    static constexpr int kWhite = 235, kBlack = 236;
    static constexpr int kScrollShown = 237, kScrollHidden = 238;
    static constexpr int kGridOn = 241, kGridOff = 242;
    static constexpr int kMaximised = 245, kNotMaximised = 246;

    CPaper();

    BOOL OnInitDialog() override;
    // Always 1.
    int Apply(int answer) override;

    const DRAW_HEADER& Working() const { return header_; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowSize();
    void OnPaperChosen();
    void OnPair(int id);
    uint8_t* PairField(int id);

    CWorkList work_;
    DRAW_HEADER header_{};
    bool free_ = false;
    bool filling_ = false;
};
