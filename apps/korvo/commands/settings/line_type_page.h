// "線種類" (199), the Options page of the dash patterns of the fifteen
// broken line kinds: three dotted, three dashed and three each of the one-,
// two- and three-dot chain lines, each edited as its lengths A, B and C.
//
// The page takes the drawing's whole line-kind area as its working copy
// when the sheet makes it and changes nothing else until the apply: a
// cancelled sheet leaves the drawing as it was. The apply fixes the names
// and element counts of the page's kinds and of the selection's kind, puts
// the fixed SXF line kinds (16 to 30) in place, takes back the drawing's
// value for any length that is not positive, and gives the area to the
// drawing table and to DATA\init_param.dat, so new drawings start with it.
#pragma once

#include "records/drawing_state.h"
#include "settings/options_page.h"

using L_TYPE = LKIND_REC;

constexpr UINT kLineTypePageTemplate = 199;

class CLineSize : public COptionsPage {
public:
    // The four lists, one per family of kinds.
    static constexpr int kDashList = 266;
    static constexpr int kChain1List = 267;
    static constexpr int kChain2List = 268;
    static constexpr int kChain3List = 269;

    // Takes the live line-kind area as the working copy.
    CLineSize();

    BOOL OnInitDialog() override;
    // 1: the working copy, made whole, becomes the drawing's area and the
    // area of DATA\init_param.dat.
    int Apply(int answer) override;

    const L_TYPE& Working(int kind) const { return work_[kind]; }

    // Names, element counts and elements of the fixed SXF kinds 16 to 30,
    // and the fixed names and counts of the page's kinds (0 to 15) and of
    // the selection's kind (32), written into `area`.
    static void FixKinds(L_TYPE* area);

    // One list with its edits (line_type_page.cpp).
    struct Family;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Show(const Family& family);
    void Take(const Family& family, int edit);
    int Chosen(const Family& family) const;

    L_TYPE work_[kLineKindCount]{};
    // True while Show writes the edits: what they show is rounded to the
    // decimals, and reading it back would change lengths nobody typed.
    bool filling_ = false;
};
