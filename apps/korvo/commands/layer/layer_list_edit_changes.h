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
    T Swapped(T layer) const {
        if (layer == a) return static_cast<T>(b);
        if (layer == b) return static_cast<T>(a);
        return layer;
    }
    void Figure(H_FIG& h, unsigned runs, Form) {
        if ((runs & kWalked) != 0) h.layer = Swapped(h.layer);
    }
    void Text(H_WRD& h, unsigned runs) {
        if ((runs & kWalked) != 0) h.layer = Swapped(h.layer);
    }
    int16_t Own(int16_t layer, unsigned runs) const { return (runs & kWalked) != 0 ? Swapped(layer) : layer; }
    int32_t Setting(int32_t layer, unsigned runs) const { return (runs & kWalked) != 0 ? Swapped(layer) : layer; }
};

// A layer on A becomes B: the walked figures and the move's own settings.
struct Move {
    static constexpr unsigned kRuns = kWalked | kMoved;
    int a;
    int b;
    template <typename T>
    T Moved(T layer, unsigned runs) const {
        return (runs & kRuns) != 0 && layer == a ? static_cast<T>(b) : layer;
    }
    void Figure(H_FIG& h, unsigned runs, Form) { h.layer = Moved(h.layer, runs); }
    void Text(H_WRD& h, unsigned runs) { h.layer = Moved(h.layer, runs); }
    int16_t Own(int16_t layer, unsigned runs) const { return Moved(layer, runs); }
    int32_t Setting(int32_t layer, unsigned runs) const { return Moved(layer, runs); }
};

// The chosen attributes given to the walked figures on A; the test on A is
// made once, before any change.
struct Attributes {
    const LayerEditState& s;
    void Figure(H_FIG& h, unsigned runs, Form form) const {
        if ((runs & kWalked) == 0 || h.layer != s.a) return;
        if (s.apply_layer) h.layer = s.attr.layer;
        if (s.apply_colour) h.colour = s.attr.colour;
        if (s.apply_kind && form == Form::kFigure) h.line_kind = s.attr.line_kind;
        if (s.apply_width && form != Form::kPoint) h.line_width = s.attr.line_width;
    }
    void Text(H_WRD& h, unsigned runs) const {
        if ((runs & kWalked) == 0 || h.layer != s.a) return;
        if (s.apply_layer) h.layer = s.attr.layer;
        if (s.apply_colour) h.colour = s.attr.colour;
    }
    int16_t Own(int16_t layer, unsigned) const { return layer; }
    // A layer setting (the paper frame's) takes the layer alone.
    int32_t Setting(int32_t layer, unsigned runs) const {
        return (runs & kWalked) != 0 && layer == s.a && s.apply_layer ? s.attr.layer : layer;
    }
};

}  // namespace layer_walk
