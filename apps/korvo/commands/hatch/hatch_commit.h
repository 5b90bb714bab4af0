// The back half of the hatching command: a pattern block and the closed
// boundary held by the CFrameLine statics turned into a committed hatching
// of CHatchingList, with its undo step; the solid fill; and the rebuilding
// of an existing hatching's pattern in place for the stretch command.
//
// The command module (CHatchCommand) keeps the pattern, the pen template,
// the write flag and the four figure counters as its own members and hands
// them in through a HatchRun; these functions keep no state of their own.
//
// A run generates the pattern's figures, writes every one of them to its
// work file in TEMP (hatch_work_files.h) and reads them back into the new
// record. The hatching is committed only when every figure counted was
// written and read back: a work file that cannot be created, written or
// read, a pattern whose estimated figure count is too large, a group whose
// x scale cannot divide, or a generator that refuses its parameters makes
// the run beep and commit nothing, and leaves the boundary and the pattern
// as they were, so that the user can try again.
#pragma once

#include <cstdint>
#include <functional>

#include "hatch/hatch_records.h"
#include "records/annotation.h"
#include "records/figures.h"

class CDrawData;
class CFrameLine;

namespace hatch {

struct PatternParams;

// The kind families. The solid kind and the earth and stone kinds belong to
// neither of the two generator families.
bool IsAreaKind(int kind);   // 100, 110, 120, 130, 140, 160, 170, 200, 210, 240, 271
bool IsStripKind(int kind);  // 180, 220, 230, 250, 260, 270
bool IsEarthStoneKind(int kind);  // 272..289

// What a run reads and writes of the command module.
struct HatchRun {
    CDrawData& doc;      // the module object: display list, conversions
    CFrameLine& frame;   // the boundary (its statics)
    B_HATCH& pattern;    // the pattern block in taken form (radians, base lengths)
    H_FIG& fig;          // the header template of every generated figure
    int& write;          // m_write: 1 while a commit or regeneration runs
    int32_t& n_pt;       // figures of the current run, as counted
    int32_t& n_line;
    int32_t& n_cirl;
    int32_t& n_daen;
    int command;         // 119 opens an undo step; 120 adds to the one its removal began
    // 120: the index in CHatchingList::data of the hatching the new one
    // replaces. With it, the old hatching is recorded as removed and deleted
    // only once its replacement is ready, both in one undo step, so that a
    // failed run leaves it in place. -1: the caller removed it already (the
    // step is then joined), or there is none.
    long replace = -1;
    // The module's Cancel, run after an area or solid commit (hides the
    // dialog, takes the boundary marks off and empties the boundary).
    std::function<void()> cancel = {};
};

// The generators' parameters of a pattern block in taken form, as the
// commit and the strip preview hand them over.
PatternParams ParamsOf(const B_HATCH& b);

// Why a commit made nothing.
enum class CommitOutcome {
    kCommitted,
    kRefused,        // no closed boundary, a loop being picked or a rubber band on screen
    kNothingMade,    // the generator made no figure, or refused its parameters
    kTooMany,        // the estimated figure count passes the limit
    kBadScale,       // the group's x scale is 0 or not finite
    kWorkFileFailed, // a work file could not be created, written or read back
    kStoreFailed,    // the list refused the record or memory ran out
    kNotAKind,       // a kind no commit makes (125 at Generate, unknown kinds)
};

// "ハッチングを実行": the open loop is discarded, then the area kinds go to
// CommitArea, the strip kinds to CommitLine, the earth and stone kinds to
// CommitEarthStone; any other kind (the solid fill among them) makes
// nothing. Always 1.
int Generate(HatchRun& run);
// Why the last Generate (or commit) of this process made nothing, or
// kCommitted.
CommitOutcome LastOutcome();

// The area commit. 1 committed; 0 refused with a beep (boundary and
// pattern kept). After a commit the boundary is emptied (the module's
// Cancel does the rest).
int CommitArea(HatchRun& run);
// The strip commit over the edge pair (and end connectors) the boundary
// holds. 1 committed; 0 refused with a beep.
int CommitLine(HatchRun& run);
// The earth and stone commit (272-289) over the closed boundary, its work
// files without a count; the boundary's marks are taken off. 1 committed;
// 0 refused with a beep (a stone kind without a usable "DATA/rock.zem"
// makes nothing).
int CommitEarthStone(HatchRun& run);
// The solid fill (125) of the closed boundary: its vertices in walking
// order stored as the hatching's points, the polygon drawn at once. 1
// committed; 0 refused with a beep.
int CommitSolid(HatchRun& run);

// For the earth and stone command: the block (taken form) becomes the
// pattern and Generate runs on the boundary the frame holds. Always 1.
int HatchWithPattern(HatchRun& run, const B_HATCH* block);

// For the stretch command: the record's pattern figures rebuilt in place
// from its own boundary and parameters; `fig` is restored afterwards and
// the boundary emptied. The record keeps its old figures when the rebuild
// fails (work file, scale, count), and a solid or earth and stone record is
// left as it is. 1 rebuilt or left as it is; 0 when the rebuild failed.
int RegenerateHatch(HatchRun& run, HATCH* rec);

}  // namespace hatch
