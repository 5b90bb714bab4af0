// The pieces of a block made from the work buffer, apart from the buffer
// and the screen: the copies that become the new master, the nesting
// groups of the new insertion, and the addition of the made block to a
// symbol file.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "records/annotation.h"
#include "records/blocks.h"
#include "records/figures.h"

namespace block_from_buffer {

// The heads of one nesting group.
using Group = std::vector<OBJ_PARAM>;

// The nesting groups of a block that takes in `count` insertions: group 0
// holds every insertion's head in order, group k + 1, insertion by
// insertion, the heads of each one's group k. An insertion counts only
// the groups up to its last one that holds a head, so an empty group that
// a block of plain figures carries nests nothing. Always at least one
// group (empty when there is no insertion).
std::vector<Group> NestingGroups(const LINK* insertions, int32_t count);

// The figures of a new master, each an owned copy with its attached
// arrays. A count below 0, or above 0 without its array, copies as empty.
class BlockCopies {
public:
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
    std::vector<S_WORD> texts;

    void Add(const SPLN& spline);
    void Add(const POLY& polyline);
    void Add(const LABEL& label);
    void Add(const BALLOON& balloon);
    void Add(const MEASURE& dimension);
    void Add(const HATCH& hatching);

    // The master over the copies, with `head`; its arrays stay owned here
    // (the block list numbers the figures through them).
    OBJECT Master(const OBJ_PARAM& head);

private:
    template <typename T>
    T* Keep(const T* from, int32_t* count);
    // `record` with its vertices (`points` of `count`) kept here.
    template <typename Record>
    Record WithPoints(Record record);
    // `record` with its leader (`leader_points` of `leader_count`) kept here.
    template <typename Record>
    Record WithLeader(Record record);

    std::vector<SPLN> splines_;
    std::vector<POLY> polylines_;
    std::vector<LABEL> labels_;
    std::vector<BALLOON> balloons_;
    std::vector<MEASURE> dimensions_;
    std::vector<HATCH> hatchings_;
    std::deque<std::vector<unsigned char>> arrays_;
};

// The insertion of a new block: its head and its nesting groups, which
// the link's levels point into.
class Insertion {
public:
    Insertion(const OBJ_PARAM& head, std::vector<Group> groups);
    Insertion(const Insertion&) = delete;
    Insertion& operator=(const Insertion&) = delete;

    LINK link{};

private:
    std::vector<Group> groups_;
    std::vector<NEST_LEVEL> levels_;
};

// The head of a new master: the name (cut to its field), the base point,
// no turn, scale 1 both ways, and -1 for group, layer, line kind, width and
// colour, so that each figure keeps its own. Registration words 0.
OBJ_PARAM NewHead(const char* name, DPT base);

// Two paths alike but for the letter case of their single-byte
// characters; the bytes of a double-byte character must be equal.
bool SamePathIgnoringCase(const char* a, const char* b);

// Adds the block of `insertion` to the symbol file at `path`: every master
// of masters[0..count) whose registration number is the insertion head's
// or that of a head in its groups, in list order, then the insertion. The
// file is the old one or the one with everything added, never anything in
// between; a file marked read-only, in a folder that takes no file, or not
// a drawing the block list can grow is left as it was. True when added.
bool AddToSymbolFile(const char* path, const LINK& insertion, const OBJECT* masters, int32_t count);

// The message that names a symbol file the block could not be added to.
std::string SymbolFileFailure(const char* path);

}  // namespace block_from_buffer
