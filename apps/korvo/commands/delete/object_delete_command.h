// CObjectDeleteCommand: 633 object delete ("オブジェクト削除",
// Ctrl+Shift+Delete). Whole elements go, single figures never: the element
// under the cursor is marked as the mouse moves and a click removes it; a
// click on no element opens a window, whose second click removes every
// element of the current pen's group that touches it (with Shift or the
// middle button, that lies wholly inside it). The walls and pillars the
// removed elements touched are renewed, openings whose wall went are let
// go, and each removal is one undo step. The command stays for the next
// pick until Esc or another command.
//
// The picked-object table (one index per element list, -1 for none) is the
// process's one: the object commands' hovers and the measuring tool's
// object information build this module on their stack and share it.
#pragma once

#include "command_module.h"
#include "delete/object_removal.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

class CObjectDeleteCommand : public CDrawData {
public:
    CObjectDeleteCommand() = default;

    static constexpr int kCommand = 633;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int GetGuide(char* text);
    int Release();
    // Takes the hover marks off, drops an open window and empties the
    // work buffer. 1.
    int Cancel();

    // The first element under the module's cursor into the table (cleared
    // first); 1 when one was hit.
    int PickObject();
    // The hover at window point (x, y): the marks moved from the element
    // picked before to the one under the cursor, nothing drawn while it
    // stays on the same element. 1 when an element is under the cursor.
    int HighlightObjectAt(int x, int y);
    int MarkObjectAtCursor();
    // HighlightObjectAt, then the kind name of the picked element into
    // `name` (left alone when none).
    int GetObjectKindName(int x, int y, char* name);
    // Every slot of the table to -1. 1.
    static int ClearObjectPicks();
    // The elements the table names removed: each copied into the work
    // buffer (a placed block with its insertion link) and marked off, then
    // deleted from its list; the walls and pillars around renewed by the
    // click's rules, one undo step recorded, the display list rebuilt once.
    // Nothing is removed, with a beep, when a copy finds no slot. The table
    // is left as it was. 1.
    int DeletePickedObject();
    // Every element of group `group` caught by the window of the base
    // corners (the group's turn left out), with undo and renewal. 1.
    int DeleteObjectsInWindow(int group, DPT* corner1, DPT* corner2);

    // The table, for the commands that share it and for tests.
    static const int* Picks();
    static bool WindowOpen();
    // The window's band while it is open (window_band.h): the binding takes
    // it off at every end and a repaint forgets it.
    static CFeedback& Feedback();

private:
    // The marks of the elements a table names, valid indexes only; nothing
    // is drawn for an empty table.
    void TakeMarksOff(const int* picks);
    void PutMarksOn(const int* picks);
    void MarkAll(const int* picks, int mode);
    // Element i of the slot's list copied into the work buffer, a placed
    // block with its insertion link; false when a slot is missing.
    bool KeepPicked(int slot, int i);
    void ShowNavigation();
    void OpenWindow();
    void CloseWindow();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
    unsigned flags_ = 0;
};
