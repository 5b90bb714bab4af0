#include "shared/colour_palette.h"

#include "platform/commdlg.h"
#include "platform/dc.h"

const PaletteIds kStandardPaletteIds = {
    956, {957, 958, 959, 960, 961, 962, 963, 964, 965, 966, 967, 968, 969, 970, 971, 972}};

namespace {

// The rectangle of control `id` in the dialog's client coordinates.
bool BoxRect(const CDialog& dialog, int id, RECT* rect) {
    CWnd* control = dialog.GetDlgItem(id);
    if (control == nullptr) return false;
    control->GetWindowRect(rect);
    dialog.ScreenToClient(rect);
    return true;
}

void FillBox(const CDialog& dialog, int id, COLORREF colour, bool framed) {
    RECT rect{};
    if (!BoxRect(dialog, id, &rect)) return;
    CClientDC dc(dialog.GetSafeHwnd());
    CBrush brush(colour);
    dc.FillRect(&rect, &brush);
    if (framed) {
        CBrush black(RGB(0, 0, 0));
        dc.FrameRect(&rect, &black);
    }
}

}  // namespace

void PaintPalette(const CDialog& dialog, const PaletteIds& ids, COLORREF current) {
    FillBox(dialog, ids.current, current, false);
    for (int i = 0; i < kPaletteSwatches; ++i) FillBox(dialog, ids.swatches[i], kPaletteColours[i], false);
}

void ShowPaletteColour(const CDialog& dialog, const PaletteIds& ids, COLORREF current) {
    FillBox(dialog, ids.current, current, true);
}

bool PickPaletteColour(const CDialog& dialog, const PaletteIds& ids, POINT at, int32_t* colour) {
    bool hit = false;
    // Every swatch is tested: where two share an edge the later one wins,
    // which reads the same pixel anyway.
    for (int i = 0; i < kPaletteSwatches; ++i) {
        RECT r{};
        if (!BoxRect(dialog, ids.swatches[i], &r)) continue;
        if (at.x < r.left || at.x > r.right || at.y < r.top || at.y > r.bottom) continue;
        CClientDC dc(dialog.GetSafeHwnd());
        const COLORREF shown = dc.GetPixel(at.x, at.y);
        // A point the surface cannot answer for (outside the client area
        // on the swatch's far edge) takes the swatch's own colour.
        *colour = static_cast<int32_t>(shown != CLR_INVALID ? shown : kPaletteColours[i]);
        hit = true;
    }
    ShowPaletteColour(dialog, ids, static_cast<COLORREF>(*colour));
    return hit;
}

bool ChooseOtherColour(CDialog& dialog, const PaletteIds& ids, int32_t* colour) {
    CColorDialog chooser(static_cast<COLORREF>(*colour), CC_RGBINIT, &dialog);
    const bool chosen = chooser.DoModal() == IDOK;
    if (chosen) *colour = static_cast<int32_t>(chooser.GetColor());
    ShowPaletteColour(dialog, ids, static_cast<COLORREF>(*colour));
    return chosen;
}
