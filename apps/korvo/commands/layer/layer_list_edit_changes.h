// The changes the layer edit's exchange, move and attribute change make to
// the layer fields the walk hands them (layer_list_edit_walk.h), for the
// element lists and the single figures alike. A short layer is widened
// with its sign before it is compared; a new value is written in the
// field's own width.
#pragma once

#include <cstdint>

#include "layer/layer_edit_state.h"
#include "layer/layer_list_edit_walk.h"

namespace layer_walk {

// A layer on A becomes B and one on B becomes A, in the field's width.
struct Exchange {
    int a;
    int b;
    template <typename T>
    void Swap(T& layer) const {
        if (layer == a) {
            layer = static_cast<T>(b);
        } else if (layer == b) {
            layer = static_cast<T>(a);
        }
    }
    void Figure(H_FIG& h, unsigned runs, Form) {
        if ((runs & kWalked) != 0) Swap(h.layer);
    }
    void Text(H_WRD& h, unsigned runs) {
        if ((runs & kWalked) != 0) Swap(h.layer);
    }
    void Own(int16_t& layer, unsigned runs) {
        if ((runs & kWalked) != 0) Swap(layer);
    }
    void Setting(int32_t& layer, unsigned runs) {
        if ((runs & kWalked) != 0) Swap(layer);
    }
};

// A layer on A becomes B: the walked figures and the move's own settings.
struct Move {
    static constexpr unsigned kRuns = kWalked | kMoved;
    int a;
    int b;
    template <typename T>
    void Shift(T& layer, unsigned runs) const {
        if ((runs & kRuns) != 0 && layer == a) layer = static_cast<T>(b);
    }
    void Figure(H_FIG& h, unsigned runs, Form) { Shift(h.layer, runs); }
    void Text(H_WRD& h, unsigned runs) { Shift(h.layer, runs); }
    void Own(int16_t& layer, unsigned runs) { Shift(layer, runs); }
    void Setting(int32_t& layer, unsigned runs) { Shift(layer, runs); }
};

// The chosen attributes given to the walked figures on A; the test on A is
// made once, before any change.
struct Attributes {
    const LayerEditState& s;
    void Figure(H_FIG& h, unsigned runs, Form form) {
        if ((runs & kWalked) == 0 || h.layer != s.a) return;
        if (s.apply_layer) h.layer = s.attr.layer;
        if (s.apply_colour) h.colour = s.attr.colour;
        if (s.apply_kind && form == Form::kFigure) h.line_kind = s.attr.line_kind;
        if (s.apply_width && form != Form::kPoint) h.line_width = s.attr.line_width;
    }
    void Text(H_WRD& h, unsigned runs) {
        if ((runs & kWalked) == 0 || h.layer != s.a) return;
        if (s.apply_layer) h.layer = s.attr.layer;
        if (s.apply_colour) h.colour = s.attr.colour;
    }
    void Own(int16_t&, unsigned) {}
    // A layer setting (the paper frame's) takes the layer alone.
    void Setting(int32_t& layer, unsigned runs) {
        if ((runs & kWalked) != 0 && layer == s.a && s.apply_layer) layer = s.attr.layer;
    }
};

}  // namespace layer_walk
