// "サイズ" (186), the Options sheet's size page: the numbers of the mode
// block (search radius, auto-save interval, zoom factor, the decimals of
// dialogs and of dimensions, the image buffer and the dimensions' default
// sizes). On apply each value that may stand goes into the live mode
// block, the decimals and the search radius reach the parts that use them,
// and the whole block, with the mode page's switches applied before it,
// becomes the mode area of DATA\init_param.dat.
#pragma once

#include "records/drawing_state.h"
#include "settings/options_page.h"
#include "workset/workset.h"

constexpr UINT kSizePageTemplate = 186;

class CZemSize : public COptionsPage {
public:
    static constexpr int kZoom = 107;
    static constexpr int kScaleDecimals = 140;
    static constexpr int kDimDecimals = 109;
    static constexpr int kSearchRadius = 106;
    static constexpr int kInterval = 139;
    static constexpr int kImageBuffer = 141;
    static constexpr int kD1 = 145;
    static constexpr int kD2 = 147;
    static constexpr int kOffset = 153;
    static constexpr int kExtension1 = 148;
    static constexpr int kExtension2 = 150;
    static constexpr int kCharWidth = 149;
    static constexpr int kCharHeight = 151;
    // Decimals beyond this give no number format.
    static constexpr int kMaxDecimals = 16;

    CZemSize();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Always 1.
    int Apply(int answer) override;

    const B_MODE& Working() const { return modes_; }

private:
    // The offset in the mode block of number edit `id`'s double; -1 for
    // another control.
    static int NumberOffset(int id);
    double Number(int offset) const;
    void SetNumber(int offset, double value);

    CWorkList work_;
    B_MODE modes_{};
    bool filling_ = false;
};
