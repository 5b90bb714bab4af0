// CUndoStack: the undo and redo history of the open drawings.
//
// Commands make an object on the stack for one call. Each call works on the
// history of the drawing window named by the active record of
// CZemInfo::b_mdi (record 0), so a drawing keeps its history while other
// drawings are swapped in and out.
//
// Steps. A Record* call opens a new step, an Add* call adds to the last one
// (opening one when there is none). Every entry of a step is one record
// with its mark: 1 a figure added to the drawing, 2 a figure removed from
// it. Undo takes the last step back: its mark-1 records are removed from
// the drawing (found by id, else by equal contents apart from the ids) and
// its mark-2 records are appended again; Redo does the reverse. Records
// appended again get new ids from their lists, kept in the step and, by
// Undo and Redo, in every other step that knew them by their old ids, so a
// later undo or redo finds them by id. A Record* call after an undo drops the steps that could have
// been redone, unless the step it opens is withdrawn (below) before any
// other step opens or any step is replayed.
//
// Storage. One file per drawing window in TEMP, "<file name>.<n>.UnRedo",
// where n numbers the windows of the process and is never given twice, so
// two open drawings of one name never share or delete each other's history.
// The file only grows: one frame per entry (step, kind, mark, record bytes
// with the record's arrays), indexed in memory. There is no depth limit but
// the disk.
//
// Placed blocks are kept as their insertion links. One the work buffer
// holds without its link is kept through the drawing's link of that
// placement or, once taken away, through a link made from its head when
// its master alone gives it back (nothing is nested in it), and with its
// texts, which it gets back when placed again (a text replaced inside it
// is not its master's).
//
// Failures. A step that cannot be written whole, that holds an element
// this history cannot replay, or whose replay finds the drawing without
// what it recorded, breaks the history: Undo and Redo then beep and change
// nothing, rather than apply an older step over edits that were never
// recorded, and Add* calls (the rest of the step that broke it) are
// refused. The next Record* call begins the history afresh, its earlier
// steps forgotten, so that the edits from then on can be taken back.
//
// Replay goes through the lists' own append and delete operations, never
// through the work buffer; a step that adds or takes away walls, pillars,
// bodies, openings or fittings then cuts and joins every wall, pillar and
// body again, and the display list is rebuilt and the drawing window
// repainted.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"
#include "records/annotation.h"
#include "records/drawing_state.h"
#include "records/figures.h"

class CUndoStack {
public:
    CUndoStack() = default;
    ~CUndoStack() = default;
    CUndoStack(const CUndoStack&) = delete;
    CUndoStack& operator=(const CUndoStack&) = delete;

    // Block 1 (RecordData1) or block 2 (RecordData2, AddData2) of the work
    // buffer with `mark`: its single figures and the elements CWorkList::obj
    // counts. 1 recorded; 0 when the step could not be written (the
    // history is then broken) or, for Add*, when the history is broken.
    int RecordData1(int mark);
    int RecordData2(int mark);
    int AddData1(int mark);
    int AddData2(int mark);

    // One figure with `mark`, as the caller holds it (ids as stored).
    int RecordPoint(int mark, PTDT* point);
    int AddPoint(int mark, PTDT* point);
    int RecordLine(int mark, LINE* line);
    int AddLine(int mark, LINE* line);
    int RecordCircle(int mark, CIRL* circle);
    int AddCircle(int mark, CIRL* circle);
    int RecordEllipse(int mark, DAEN* ellipse);
    int AddEllipse(int mark, DAEN* ellipse);
    int RecordWord(int mark, S_WORD* word);
    int AddWord(int mark, S_WORD* word);
    int RecordPolyline(int mark, POLY* polyline);
    // One label or balloon with its leader points, as its list holds it.
    int RecordLabel(int mark, LABEL* label);
    int RecordBalloon(int mark, BALLOON* balloon);

    // The last step taken back (Undo) or the next one made again (Redo).
    // Each first cancels the running command when the work buffer holds a
    // selection (through CancelCommand). 1 done; 0 with a beep when there
    // is nothing to take back or make again, or the history is broken.
    int Undo();
    int Redo();

    // The last step taken back and forgotten, so that it can be neither
    // undone nor redone: for a command that opened a step as its edit
    // began and then gave the edit up. The steps that opening dropped can
    // be redone again, so an edit given up leaves the redo list as it was.
    // 1; 0 when no step is in effect or steps lie behind it, or the step
    // could not be taken back (the history is then broken).
    int Withdraw();

    // Forgets the active drawing's history and deletes its file. 1.
    int FreeMemory();
    // The same for the drawing window `window` (a closing window that is
    // not the active one). 1; 0 when it has no history.
    static int FreeMemory(HWND window);

    // Set by the main program: cancels the running command. Undo and Redo
    // call it when the work buffer holds a selection, which the command
    // would otherwise commit back over the restored data.
    static void (*CancelCommand)();
    // Set by the main program: run before a change of the active drawing is
    // recorded (every Record* and Add*) and before Undo and Redo replay a
    // step, so that an edit that keeps state beside the lists ends first.
    static void (*BeforeChange)();

    // The file of a window's history; empty when it has none.
    static std::string FileOf(HWND window);
    // 1 when the active drawing's history is broken.
    static int Broken();
    // How often the active drawing's history was asked to keep a change,
    // take a step back or make one again (0 before any): equal counts mean
    // the history saw no change in between.
    static uint64_t Changes();
    // Steps that Undo (Redo) can take.
    static int UndoSteps();
    static int RedoSteps();

    // `entry` as coordinate group `group`'s entry of the drawing table,
    // added to the last step with `mark`: 2 the entry before the edit,
    // which Undo writes back, 1 the entry after it, which Redo writes back.
    // For an edit that moves or turns a group beside the records it keeps.
    // 0 for a group the table does not hold or a broken history.
    int AddGroupEntry(int mark, int group, const GROUP_REC& entry);

    // Why the last Undo, Redo or Withdraw changed nothing (the history's
    // file damaged, the drawing without what the step recorded, ...);
    // empty after one that did its work.
    static std::string ReplayFault();
};
