// CObjectList: the drawing's blocks.
//
// A block has one master (its definition: a head and its own figures and
// elements at the coordinates where they were drawn, the head's point being
// the base point) and any number of placed objects. A placed object holds
// the master's figures, and those of the blocks nested in it, already
// expanded into drawing coordinates, so that display, picking and export
// read it like plain figures; its insert link says which master was placed
// where and how, and where the nested blocks were placed. Only masters and
// links go to the drawing file; placed objects are rebuilt when it is read.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing or destroying an object never
// touches it. Other libraries walk data and insert (0 to No - 1) and master
// (0 to no_mstr - 1) in place; they may set a count to 0 or point an array
// elsewhere, and the list then never frees or grows what it did not make.
// Every array of a stored record (the element arrays of a block, the
// points of its splines, polylines, labels and balloons, the six arrays of
// its hatchings, the levels of a link and their heads) is owned by that
// record and was made with new[].
//
// The record arrays grow in blocks (first 100 records, then doubling), and
// the numbers an addition proposes come from running sums, so n additions
// cost O(n) overall. Additions build everything they add first and change
// the store only when all of it could be made: an addition that fails
// leaves the store, and the caller's records, as they were.
//
// A placed object and its link carry the same head (objNo included); after
// a deletion the two arrays are no longer in the same order, so code that
// needs the link of a placed object finds it by its head.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "records/blocks.h"

class CObjectList {
public:
    static constexpr uint8_t kKindCode = 48;
    static constexpr int kNotFound = -999;
    static constexpr char kUnnamed[] = "UnNamed";

    CObjectList();
    ~CObjectList();
    // Objects hold nothing of their own: copying one copies nothing.
    CObjectList(const CObjectList&) {}
    CObjectList& operator=(const CObjectList&) { return *this; }

    static OBJECT* master;  // the masters
    static int32_t no_mstr;
    static OBJECT* data;    // the placed objects
    static LINK* insert;    // their links, one per placed object
    static int32_t No;      // placed objects, and links

    // Releases every placed object, link and master with all they own. 1.
    int FreeMemory();

    // ---- making and placing blocks

    // Places the block `o` with the link `link` (whose head the caller made
    // a copy of o's head): when a master has o's name, o's eleven counts and
    // o's extent (both corners within 0.08) it is placed again (AddObject,
    // after the link takes the master's numbers and o's base point);
    // otherwise o becomes a new master and is placed. Writes the numbers it
    // gives into link and, for a new master, o (with o's figures numbered
    // from the new number and marked with the kind code). 1 when placed;
    // 0, nothing changed, when a record's counts and arrays do not agree or
    // memory cannot be had.
    int MakeObject(LINK* link, OBJECT* o);
    // Places the master that link's regNo names once more, with the blocks
    // nested under it; a new number is added to objNo and nestNo of the
    // link's head and nested heads. 1, or 0 as for MakeObject.
    int AddObject(LINK* link);
    // Appends a copy of `o` as a master with a new regNo, which is written
    // into o. 1, or 0 as for MakeObject.
    int AddMaster(OBJECT* o);
    // Sets o's base point to the centre of its extent. 1.
    int GetCenter(OBJECT* o);

    // ---- the block master file, which hands masters from one program to
    // another (all masters with every figure, nothing of the placed objects)

    // Writes every master to the file at `path`, which is replaced whole or
    // not at all. 1; 0 when a master's counts and arrays do not agree or
    // the file cannot be written.
    int MakeMasterFile(const char* path);
    // Replaces every master by those of the file at `path`; placed objects
    // and links stay as they are. The file is checked whole first: 0, the
    // masters as they were, when it cannot be opened, a count passes what
    // the file holds, a record is damaged, bytes follow the last master or
    // memory cannot be had.
    int RenewMasterFile(const char* path);

    // ---- painting

    // Fills the arrowhead of a placed label or balloon on the drawing
    // window: kinds 1 and 6 a triangle (the ends of line 0 and the last end
    // of lines 1 and 2 that is neither), 2 and 5 a quadrilateral (the ends
    // of lines 0 and 2), 3 and 7 a dot at point 0. Kinds 5 to 7 fill in
    // the colour of line 0 (of point 0 for a dot without lines), AgColor in
    // place of the background colour; kinds 1 to 3 fill in the background
    // colour and draw the arrowhead's lines and its circles but the first
    // again over it. 1 when painted (or when there is no window to paint
    // on); 0, nothing drawn, for other kinds and for counts that do not
    // cover the figures the shape is made of.
    int PrtFilledArrow(const ARROW* arrow);

    // Erases placed object i from the drawing window, removes its link
    // (the one whose head equals its head) and the object; the last placed
    // object takes slot i, while the links close the gap. 0 for an index
    // out of range.
    int Delete(long i);

    // ---- a drawing file on disk

    // Where the object section lies in the drawing at `path`, in the layout
    // of the current version tag, without reading it; 0 when not found.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

    // Add one master, or one insert link with its levels, to the object
    // section of the drawing file at `path` (a 5.0 file: its own tag is
    // read first, and the sections before the blocks are walked in its
    // layout), leaving everything else in the file as it was. The file is
    // rewritten beside itself and renamed into place, so a failure leaves it
    // untouched. 1 when added; 0 when the file cannot be opened or is not a
    // 5.0 drawing, its object section is not found or damaged, the record
    // is unsound or the file cannot be written.
    int AddMaster(const char* path, const OBJECT* o);
    int AddObject(const char* path, const LINK* link);

    // Whether the last WriteZemformat dropped what its layout cannot hold:
    // a 3.56 save writes labels, balloons, dimensions, hatchings, polylines
    // and splines as plain figures and leaves hatching outlines out.
    static bool LastWriteFlattened();

protected:
    // The first master whose regNo is `regNo`; kNotFound for none.
    int GetBlockNo(long regNo);
    // Master i is named by some link head or nested head (0 out of range).
    int EnabledMaster(long i);
    // Link i names a master (0 out of range).
    int EnabledInsert(long i);
    // The group, or the layer, of placed object i's first figure in kind
    // order (of a dimension, its first text's); kNotFound for an index out
    // of range and for an object without any figure but hatchings.
    int GetGroup(long i);
    int GetLayer(long i);

    // Expands `m` under the placement `p` into the slots `to` points at,
    // which the caller sized: figure k of each kind of m goes to slot k of
    // that kind, the slots of splines, polylines, labels, balloons and
    // hatchings keeping their own arrays, into which the master's contents
    // are copied. Ids and kind bytes stay as the master has them; m and p
    // are not changed. 1; 0, nothing written, when m's counts and arrays do
    // not agree or a slot or slot array that a figure needs is missing.
    int GetNestBlock(const OBJECT* m, const NEST_PARAM* p, const DAT_BLK* to);

    // The extent of a block record, of placed object i, of every placed
    // object: min and max corner, widened from what a seed puts in them (or
    // from what the caller put there when nothing seeds them). The record
    // form answers 1; the others 0, the corners untouched, for an index out
    // of range or an empty list.
    int GetOutsideRect(const OBJECT* o, DPT* min, DPT* max);
    int GetOutsideRect(long i, DPT* min, DPT* max);
    int GetOutsideRect(DPT* min, DPT* max);

    // Replaces every placed object by one expanded from the library
    // manager's link (its master and the masters of its nested heads);
    // links, masters and numbers stay. 1; 0, nothing changed, when the link
    // is unsound or memory cannot be had.
    int MakeObject(const LIB_LINK* link);

    // The object section at the file's position, in the layout of
    // CZemInfo::version. Reading replaces the store and rebuilds every
    // placed object from its link; a damaged section (or memory that cannot
    // be had) answers 0 and leaves the store and the file position as they
    // were. Writing answers 0 when a record cannot be written or the file
    // fails. A tag without a layout reads an empty store, writes nothing
    // and answers 1.
    int ReadZemformat(CFile* f);
    int WriteZemformat(CFile* f);

private:
    // A fresh registration number: the tick count plus the counts and a
    // sum over the placed objects but the last, through the process-wide
    // id source, never one the store uses already.
    int32_t GetRegisterNo();
    // The group of the first figure of the first master with that objNo
    // that holds a figure (a hatching by the figures that draw it); 0 for
    // none.
    int GetGroupNo(int id);

    int Read_35_Zemformat(CFile* f);
    int Read_40_Zemformat(CFile* f);
    int Read_50_Zemformat(CFile* f);
    int Write_35_Zemformat(CFile* f);
    int Write_40_Zemformat(CFile* f);
    int Write_50_Zemformat(CFile* f);
    ULONGLONG SeekToEnd_35(const char* path);
    ULONGLONG SeekToEnd_40(const char* path);
    ULONGLONG SeekToEnd_50(const char* path);
};
