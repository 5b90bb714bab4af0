/*
 * Holds one pen per drawing window in a map keyed by window handle, beside the single current pen
 * CPenSpec::hfig. Before a switch KeepLivePen stores the current pen under the live window; after
 * it TakeLivePen loads the new window's pen and fits it to the new table.
 */
#include "live_pen.h"

#include <map>

#include "PenSpec/PenSpec.h"
#include "zeminfo/zeminfo.h"

namespace {

std::map<HWND, H_FIG>& Kept() {
    static std::map<HWND, H_FIG> kept;
    return kept;
}

HWND LiveWindow() { return CZemInfo::b_mdi.wnd[0].window; }

bool LayerHidden(const _TABLE& table, int layer) {
    return table.layer != nullptr && layer >= 0 && layer < table.head.layers && table.layer[layer].state == kStateHidden;
}

}  // namespace

void KeepLivePen() {
    if (CZemInfo::b_mdi.count > 0 && LiveWindow() != 0) Kept()[LiveWindow()] = CPenSpec::hfig;
}

void TakeLivePen() {
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || CZemInfo::b_mdi.count <= 0) return;
    H_FIG& pen = CPenSpec::hfig;
    const auto kept = Kept().find(LiveWindow());
    const bool own = kept != Kept().end();
    if (own) pen = kept->second;
    // A kept pen is checked too: with 3 layers, a kept layer 5 becomes 0.
    if (pen.group < 0 || pen.group >= table->head.groups) pen.group = 0;
    if (pen.layer < 0 || pen.layer >= table->head.layers) pen.layer = 0;
    // The user may have chosen a hidden layer in this drawing; a drawing
    // new to the pen is not drawn on unseen.
    if (!own && LayerHidden(*table, pen.layer)) {
        // With every layer hidden, the loop finds none and the pen keeps its layer.
        for (int l = 0; l < table->head.layers; ++l) {
            if (!LayerHidden(*table, l)) {
                pen.layer = static_cast<int16_t>(l);
                break;
            }
        }
    }
    // From now on the pen counts as this window's own, so the next call leaves a hidden layer
    // alone.
    Kept()[LiveWindow()] = pen;
    CPenSpec().RenewInfo();
}

void ForgetLivePen(HWND window) { Kept().erase(window); }

std::string HiddenPenLayerNote() {
    const _TABLE* table = CZemInfo::_tbl;
    const int layer = CPenSpec::hfig.layer;
    if (table == nullptr || !LayerHidden(*table, layer)) return {};
    return "【非表示のレイア " + std::to_string(layer) + " に描きます】";
}
