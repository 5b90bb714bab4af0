// What the layer edit works on while its dialog is open: the working copy of
// the layer table, the pens of the chosen pen set, the picked layers and the
// attributes to apply.
//
// The dialog (CLayerEditDlg) is made of three parts that share this state:
// the operations on the data of a layer over every list (CLayerListEdit),
// the renumbering of layers over every list (CLayerRenumber), and the dialog
// itself. The two parts that touch the lists inherit the state virtually, so
// the dialog holds one copy, and each can be tested alone.
#pragma once

#include <cstdint>

#include "records/drawing_state.h"
#include "records/figures.h"

struct LayerEditState {
    static constexpr int kMaxLayers = 1024;  // working layers the edit holds
    static constexpr int kMaxPens = 256;     // pens of a pen set

    int page = 0;  // page of six layers shown, from 0

    // The working copy of the layer table. A working index is a layer
    // number: the operations and the renumbering write working indices
    // into the records.
    int layer_count = 0;
    LAYER_REC layers[kMaxLayers]{};

    // The pens of the chosen pen set.
    int pen_count = 0;
    SXFPEN_REC pens[kMaxPens]{};

    // The picked layers: A by a click while neither cut nor exchange is
    // armed, B by a click while one of them is.
    uint8_t selected = 0;        // 1 once a layer is picked
    uint8_t exchange_armed = 0;  // push-like box "交換" down
    uint8_t cut_armed = 0;       // push-like box "切り取り" down
    int a = 0;
    int b = 0;

    // What the attribute change applies, each flag 1 to apply.
    uint8_t apply_layer = 0;
    uint8_t apply_colour = 0;
    uint8_t apply_width = 0;
    uint8_t apply_kind = 0;
    // Target layer (a working index), colour, line kind and line width.
    H_FIG attr{};

    // Forgets the picked layers and the armed boxes.
    void ClearSelection() {
        selected = exchange_armed = cut_armed = 0;
        a = b = 0;
    }

    virtual ~LayerEditState() = default;
};
