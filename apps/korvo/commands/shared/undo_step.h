// One change of the drawing as one undo step. A command adds what its
// change makes and what it replaces (takes out of the drawing) as it goes,
// and commits once the change is in the drawing: only then is the step
// written, all of it at once. A step not committed (the change refused or
// given up half way) leaves the history as it was, and a change that made
// and replaced nothing records no step.
//
// The records are kept as the lists hold them (with their ids): copies are
// taken when they are added, so the caller may reuse its buffers, and an
// element's attached arrays (a hatching's figures, a dimension's texts)
// are copied with it, so the caller may change the element in place
// before it commits (its record before the change added first). Element
// records are handed to the history through block 1 of the work buffer,
// which is saved before and given back afterwards whole, so the command's
// own use of the buffer (its chain, its selection) survives the commit.
//
// A change that spans events (a drag that takes its selection out of the
// drawing as it begins, a pick that takes an element out to lay it again)
// opens its step with what it took out (Open), adds the rest to it at the
// placing click (a step made with Continuing(), then Commit), and when it
// is given up puts back what it took through the history (GiveUpSelection,
// GiveUpElement), leaving the history as before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "records/drawing_state.h"

class CUndoStep {
public:
    // What a record is to the change; the values are the history's marks.
    enum Role { kMakes = 1, kReplaces = 2 };
    // The single figures, beside the element kinds of the work buffer
    // (WorkObjKind: kObjMeasure, kObjPoly, ...).
    enum FigureKind { kPointFigure = 100, kLineFigure, kCircleFigure, kEllipseFigure, kWordFigure };

    CUndoStep() = default;
    // A step that adds to the one an earlier event opened.
    static CUndoStep Continuing();
    CUndoStep(CUndoStep&&) = default;
    CUndoStep& operator=(CUndoStep&&) = default;
    CUndoStep(const CUndoStep&) = delete;
    CUndoStep& operator=(const CUndoStep&) = delete;
    ~CUndoStep() = default;

    // `count` records of `kind` (PTDT, LINE, CIRL, DAEN, S_WORD for the
    // figure kinds; the element kind's record) that the change makes or
    // replaces. A kind this step does not know, a null record or a count
    // below 1 adds nothing.
    void Add(Role role, int kind, const void* records, int count = 1);
    // One element record of `kind` the change made that stays where it is
    // (its list's slot) with its arrays until the commit: read then, as
    // the drawing holds it, instead of copied now. For a large element
    // (a survey of many points) this spares copying it twice.
    void AddMadeInPlace(int kind, const void* record);
    bool Empty() const { return entries_.empty(); }

    // Writes the step: what it replaces, then what it makes. True when the
    // history holds the change, or there was nothing to record; false when
    // the history refused part of it, whose part written is then withdrawn
    // and the user told (kNotRecorded) that the change cannot be undone.
    // The step is emptied either way.
    bool Commit();
    static constexpr const char* kNotRecorded =
        "元に戻すための記録を書き込めませんでした。この変更は元に戻せません。";
    static constexpr const char* kNotRecordedCaption = "元に戻す";
    // The same, for a change that goes on in later events: the step stays
    // open in the history for Continuing() steps to add to.
    bool Open() { return Commit(); }

    // A change given up after an earlier event opened its step: the
    // selection taken out for a drag goes back (selection_put_back.h), or
    // the element of `kind` taken out at a pick (element_put_back.h), and
    // the step is withdrawn. Their results.
    static int GiveUpSelection(bool redraw = true);
    static int GiveUpElement(int kind, const void* record);

private:
    // The kinds that stand for a whole block of the work buffer.
    static constexpr int kWorkBlockOne = -1;
    static constexpr int kWorkBlockTwo = -2;
    struct Entry {
        Role role;
        int kind;
        // The record itself, or, for an element with attached arrays
        // (`encoded`), its bytes with the arrays' contents.
        std::vector<char> bytes;
        bool encoded = false;
        // AddMadeInPlace: the record read at the commit (bytes empty).
        const void* in_place = nullptr;
    };
    // The record size of `kind`; 0 for a kind not known.
    static size_t RecordSize(int kind);
    // The entries of `role` written; `open` a new step begun by the first.
    bool Write(Role role, bool* open);

    std::vector<Entry> entries_;
    bool continuing_ = false;

public:
    // Work buffer block `block` (1 or 2) with `role`: its single figures and
    // the elements CWorkList::obj counts, read as the buffer holds them when
    // the step is committed (the block's pages may lie in the paging file),
    // before the records added one by one.
    void AddBlock(Role role, int block);
    // A change given up after its step was opened (Open): the step taken
    // back, which puts back what it holds, and forgotten; the steps its
    // opening dropped can be redone again. False when no step is in
    // effect or the history could not take it back.
    static bool Withdraw();

private:
    // The blocks of `role` written, as Write writes the records.
    bool WriteBlocks(Role role, bool* open);

public:
    // The work buffer's block 2 as it holds it now (after SaveDataToList,
    // with the ids the store and the lists gave it), added with `role`:
    // every single figure, page by page, then its elements of every kind.
    // The buffer's pages are walked; false when one could not be read
    // (what was read is added).
    bool AddBlockTwo(Role role);

    // Every element block 1 of the work buffer holds (CWorkList::obj: each
    // kind's count and records), as what the change makes or replaces.
    void AddHeldElements(Role role);

    // A change the history does not record (the drawing table's groups and
    // layers written directly): what ends before every recorded change (an
    // open layer edit) ends first. False when the program set nothing to
    // end (tests, tools): nothing ran.
    static bool BeforeUnrecordedChange();
};

// A change that also moved or turned coordinate group `group` (its axes,
// origin): the group's table entry as it was (`before`) and as it is now
// joined to the step committed last, so that undo and redo set the group
// back with the records. False when the history did not take them.
bool AddGroupChangeToLastStep(int group, const GROUP_REC& before);
