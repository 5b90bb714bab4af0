// A converter's own drawing table: a _TABLE whose group, layer, font and pen
// arrays hold 1,024 records each, made with it and freed with it, so that a
// converter destroyed elsewhere never frees the table another still uses.
#pragma once

#include <vector>

#include "records/drawing_state.h"

class CTableCopy {
public:
    static constexpr int kCapacity = 1024;

    CTableCopy() {
        table_.group = groups_.data();
        table_.layer = layers_.data();
        table_.font = fonts_.data();
        table_.pen = pens_.data();
    }
    CTableCopy(const CTableCopy&) = delete;
    CTableCopy& operator=(const CTableCopy&) = delete;

    _TABLE* Table() { return &table_; }

private:
    _TABLE table_{};
    std::vector<GROUP_REC> groups_ = std::vector<GROUP_REC>(kCapacity);
    std::vector<LAYER_REC> layers_ = std::vector<LAYER_REC>(kCapacity);
    std::vector<FONT_REC> fonts_ = std::vector<FONT_REC>(kCapacity);
    std::vector<SXFPEN_REC> pens_ = std::vector<SXFPEN_REC>(kCapacity);
};
