// The base-to-window conversions of the lines and the texts of one
// coordinate group with the group's view read once, for conversions of many
// figures in a row: a line converted here is bit for bit what
// CZemInfo::BasToDspLine gives for it, a text what CZemInfo::BasToDspWord
// gives into a zeroed record, while the drawing state the view was read
// from stays as it was.
#pragma once

#include "records/figures.h"

class CZemInfo;

class CLineView {
public:
    // Reads the view of `group` as BasToDspLine reads it now; false when
    // BasToDspLine refuses the group's lines (the view is then unusable).
    bool Load(int group);
    // The group loaded last, whether its load succeeded or not; -1 before.
    int group() const { return group_; }
    bool usable() const { return usable_; }
    // `src`, a line of the loaded group, in window coordinates; `zem` turns
    // it when the group is turned.
    void ToDisplay(CZemInfo& zem, const LINE& src, LINE* dst) const;

private:
    int group_ = -1;
    bool usable_ = false;
    bool swapped_ = false;
    bool turns_ = false;
    DPT pivot_{};
    double angle_ = 0.0;
    double rx_ = 0.0;
    double ry_ = 0.0;
    DPT scroll_{};
    DPT centre_{};
    DPT paper_{};
};

class CTextView {
public:
    // Reads the view of `group` as BasToDspWord reads it now; false when
    // BasToDspWord refuses the group's texts (the view is then unusable).
    bool Load(int group);
    int group() const { return group_; }
    bool usable() const { return usable_; }
    // `src`, a text of the loaded group, in window coordinates, written
    // whole into `dst` (not `src`): the bytes past the text's end are zero.
    void ToDisplay(const S_WORD& src, S_WORD* dst) const;

private:
    int group_ = -1;
    bool usable_ = false;
    bool swapped_ = false;
    bool turns_ = false;
    DPT pivot_{};
    double angle_ = 0.0;
    double rx_ = 0.0;
    double ry_ = 0.0;
    DPT scroll_{};
    DPT centre_{};
    DPT paper_{};
};
