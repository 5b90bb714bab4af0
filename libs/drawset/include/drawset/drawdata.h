// CDrawData: the painter of the live drawing, and the base of every command
// module of the main program and of the parts-library manager.
//
// It adds one member to the work buffer (CWorkList, itself a display list
// and a single-figure store): the window on which it makes its own client
// device contexts. Everything it paints goes through the outside painter
// CDraw from display copies; stored records are never changed by painting.
//
// Temporary graphics (drag images, rubber bands) are painted with R2_NOT and
// taken away by painting them again. The flag byte of CZemInfo::f_dsp is 1
// when no such image is on the window and 0 while one is.
//
// Every operation answers int; painting operations answer 1.
#pragma once

#include <vector>

#include "platform/dc.h"
#include "platform/types.h"
#include "platform/wnd.h"
#include "records/figures.h"
#include "workset/workset.h"

class CDrawData : public CWorkList {
public:
    // ---- The object ----

    // Takes the view window of the drawing table as its window.
    CDrawData();
    // Keeps the given window (not owned).
    explicit CDrawData(CWnd* window);
    ~CDrawData();
    CDrawData(const CDrawData&) = delete;
    CDrawData& operator=(const CDrawData&) = delete;

    // ---- Repaint of the drawing window from the display list ----

    // Clears the view window to the background (black or white only) and
    // repaints it; marks the window free of temporary images.
    int DspRedraw();
    // The same for the window pixels of `area` alone (right and bottom
    // exclusive): cleared and painted as a paint of the whole window paints
    // them, every pixel outside left as it is, what the paint draws there
    // or not. Much cheaper than the whole window on a large drawing when
    // the area is small; an empty area paints nothing.
    int DspRedraw(const RECT& area);
    // Repaints on a client device context of `wnd`, without clearing.
    int Redraw();
    // Repaints on the given device context: grid, paper border, then the
    // passes below in their fixed order.
    int Redraw(CDC* dc);

    // ---- Drawing the work buffer's figures ----

    // Block 1 (records 0-99 of each page) or block 2 (100-199): texts,
    // points, lines, circles, ellipses, then the composite objects. Colour
    // -1 paints each figure in its own colour; any other value paints every
    // figure in that colour (CDraw::BkColor erases).
    int PrtWrkList1(CDC* dc, unsigned long colour);
    int PrtWrkList2(CDC* dc, unsigned long colour);
    int PrtWrkList1(unsigned long colour);  // on the view window
    int PrtWrkList2(unsigned long colour);
    // The bounding rectangle of a block; mode 4 shows, 2 takes away. The
    // device-context forms answer 0 when no rectangle is painted.
    int PrtRectWrkList1(CDC* dc, int mode);
    int PrtRectWrkList2(CDC* dc, int mode);
    int PrtRectWrkList1(int mode);  // on the view window; answers 1
    int PrtRectWrkList2(int mode);

    // ---- Selection marks ----

    // Mode 1 shows the marks of every figure of the block, 2 takes them away.
    int PrtSelectedData1(CDC* dc, int mode);
    int PrtSelectedData1(int mode);  // on the view window
    int PrtSelectedData2(CDC* dc, int mode);
    int PrtSelectedData2(int mode);

    // ---- XOR drag of the work buffer ----

    // The drag image of block 2 on `dc`; sets no raster operation and does
    // not touch the flag.
    int DragWrkList(CDC* dc);
    // One drag step of a plain move to the cursor (window pixels).
    int DragWrkList(DPT* cursor);
    // One drag step with a new group and layer (-1 keeps each figure's own),
    // a scaling about the cursor and a rotation about it (radians).
    int DragWrkList(DPT* cursor, int group, int layer, double xscale, double yscale, double angle);
    // One step of the rubber-band rectangle from the first point of
    // CZemInfo::ms to the cursor (window pixels).
    int DragRectangle(POINT cursor);

    // ---- Erasing the current command's temporary figure ----

    // Paints the command's feedback figures and block 2 in the background
    // colour and marks the window free of temporary images.
    int EraseDragObject();

    // ---- Drawing the buffer's composite objects ----

    int PrtObjList1(CDC* dc, long colour);
    int PrtObjList1(long colour);  // on the view window
    int PrtObjList2(CDC* dc, long colour);
    int PrtObjList2(long colour);
    // Block 2 read as `runs.size()` equal runs of every kind (the copies of
    // one selection at successive places): only the runs whose entry is set
    // are painted, in the order the whole block is. A kind whose count is
    // not a whole number of runs is painted whole.
    int PrtObjList2Runs(CDC* dc, long colour, const std::vector<char>& runs);

protected:
    // The window of Redraw() and of the drag steps. Not owned.
    CWnd* wnd = nullptr;

    // ---- The redraw passes, in the order Redraw(CDC*) runs them ----

    int RedrawPolygon(CDC* dc);      // filled hatchings
    int RedrawBitmap(CDC* dc);
    int RedrawPoint(CDC* dc);
    int RedrawLine(CDC* dc);
    int RedrawCircle(CDC* dc);
    int RedrawEllipse(CDC* dc);
    int RedrawFilledArrow(CDC* dc);  // arrowheads go to the view window
    int RedrawWord(CDC* dc);
    int RedrawVirtFig(CDC* dc, int mode);  // mode 1 shows the marks, 2 takes them away
    int RedrawSpline(CDC* dc);

private:
    friend struct DrawDataAccess;  // the library's tests

    // ---- Painters of one single-figure kind of a block ----

    // blockStart: 0 (block 1) or 100 (block 2).
    int PrtWrkPoint(CDC* dc, unsigned long colour, int blockStart);
    int PrtWrkLine(CDC* dc, unsigned long colour, int blockStart);
    int PrtWrkCircle(CDC* dc, unsigned long colour, int blockStart);
    int PrtWrkEllipse(CDC* dc, unsigned long colour, int blockStart);
    int PrtWrkWord(CDC* dc, unsigned long colour, int blockStart);
    int PrtWrkPoint(unsigned long colour, int blockStart);  // on the view window
    int PrtWrkLine(unsigned long colour, int blockStart);
    int PrtWrkCircle(unsigned long colour, int blockStart);
    int PrtWrkEllipse(unsigned long colour, int blockStart);
    int PrtWrkWord(unsigned long colour, int blockStart);

    // ---- Selection marks by part ----

    int PrtSelectedWord1(CDC* dc, int mode);
    int PrtSelectedWord2(CDC* dc, int mode);
    int PrtSelectedFigure1(CDC* dc, int mode);  // points, lines, circles, ellipses
    int PrtSelectedFigure2(CDC* dc, int mode);
    int PrtSelectedObject1(CDC* dc, int mode);  // composite objects
    int PrtSelectedObject2(CDC* dc, int mode);

    // ---- Drag images ----

    int DragPoint(CDC* dc, long colour, int blockStart);
    int DragWord(CDC* dc, long colour, int blockStart);
    int DragLine(CDC* dc, long colour, int blockStart);
    int DragCircle(CDC* dc, long colour, int blockStart);
    int DragEllipse(CDC* dc, long colour, int blockStart);
    int DragObjList(CDC* dc);  // composite objects of block 2

    // ---- Transformed copy of block 1 onto block 2 ----

    // Single figures: a plain move, and the full transform (base point of
    // scaling and rotation, group, layer, x and y scale, angle, x and y
    // offset; group and layer apply only when valid indices).
    int RenewWrkList(double dx, double dy);
    int RenewWrkList(DPT* base, int group, int layer, double xscale, double yscale, double angle,
                     double dx, double dy);
    // Composite objects: the same two forms.
    int RenewObjList(double dx, double dy);
    int RenewObjList(DPT* base, int group, int layer, double xscale, double yscale, double angle,
                     double dx, double dy);
};
