// Flattening a saved drawing's insert links for the BLOCKS writer: every
// link becomes one placed object whose figures lie in drawing coordinates,
// the link master's first and then those of each nested head in the order
// the link lists them. Each listed head already places its master in
// drawing coordinates, so no head is composed with another and no master
// is expanded from inside another master.
//
// The placed objects own their arrays, which grow as figures are added; no
// work file is written, so nothing is left behind on any path.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "objset/block_place.h"
#include "records/blocks.h"
#include "records/drawing_state.h"

namespace dxfport {

// GetBlockNo's answer when no master carries the registration number.
constexpr int kDxfNoMaster = -999;

// The index of the first of `count` masters whose registration number is
// `reg_no`, or kDxfNoMaster (also for a null or empty table).
int DxfBlockNo(const OBJECT* masters, int count, long reg_no);

// One placed object with the arrays it owns. View() gives it as an OBJECT
// whose counts and pointers lie in this object; it stays valid while the
// object lives and no figure is added.
class DxfPlacedObject {
public:
    explicit DxfPlacedObject(const OBJ_PARAM& head) : head_(head) {}
    DxfPlacedObject(const DxfPlacedObject&) = delete;
    DxfPlacedObject& operator=(const DxfPlacedObject&) = delete;

    // Every figure and element of `master`, copied, given the placement's
    // overrides (group and layer only below the table's counts, colour,
    // kind and width when not negative), moved by the offset, scaled about
    // the placement point and turned about it, as the block store places
    // them for the loaded drawing (objset/block_place.h). What a master's
    // counts and arrays do not agree on is left out. A placement with a
    // value that is no finite number, or a scale of 0, places nothing.
    void AddMaster(const OBJECT& master, const NEST_PARAM& p, const TABLE_HEAD& table);

    OBJECT View() const;
    const OBJ_PARAM& head() const { return head_; }

private:
    DPT* KeepPoints(const DPT* from, int32_t n);

    OBJ_PARAM head_;
    std::vector<PTDT> points_;
    std::vector<LINE> lines_;
    std::vector<CIRL> circles_;
    std::vector<DAEN> ellipses_;
    std::vector<S_WORD> texts_;
    std::vector<SPLN> splines_;
    std::vector<POLY> polylines_;
    std::vector<LABEL> labels_;
    std::vector<BALLOON> balloons_;
    std::vector<MEASURE> measures_;
    std::vector<HATCH> hatchings_;
    // The variable arrays of the records above; a deque of vectors keeps
    // every array where it is while more are added.
    std::deque<std::vector<DPT>> pointArrays_;
    std::deque<std::vector<PTDT>> ptdtArrays_;
    std::deque<std::vector<LINE>> lineArrays_;
    std::deque<std::vector<CIRL>> cirlArrays_;
    std::deque<std::vector<DAEN>> daenArrays_;
};

// The placed objects of one BLOCKS pass, in the order of their links.
class DxfPlacedObjects {
public:
    int Count() const { return static_cast<int>(objects_.size()); }
    const DxfPlacedObject& At(int i) const { return objects_.at(static_cast<size_t>(i)); }
    DxfPlacedObject& Add(const OBJ_PARAM& head) { return objects_.emplace_back(head); }
    void Clear() { objects_.clear(); }

private:
    std::deque<DxfPlacedObject> objects_;
};

// MakeObject: the link expanded from its own master and then from each head
// of its nested groups, in order, and appended as one placed object with the
// link's head. A head (or the link) whose master is missing adds nothing; the
// object is appended all the same. Nested groups or heads whose count is
// negative, or whose array is missing, add nothing. Answers 1.
int DxfMakeObject(const LINK& link, const OBJECT* masters, int master_count, const TABLE_HEAD& table,
                  DxfPlacedObjects* out);

}  // namespace dxfport
