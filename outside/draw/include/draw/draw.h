// CDraw: paints one figure or element record, already converted to window
// pixels, on a device context.
//
// Every part of the system draws its figures through this class, and relies
// on two rules that every painter keeps:
// - XOR: on a context in R2_NOT, a second identical call restores every
//   pixel the first one changed (rubber bands, drag images).
// - Erase: on a context in copy mode, drawing a record whose colour is
//   BkColor covers everything the same record drew in its own colour, pixel
//   for pixel (same pens, patterns, fills and glyphs; only the colour
//   differs). This is how figures are erased.
// The painters draw in the colours of the records and never substitute
// AgColor themselves: callers put AgColor in their copy of a figure whose
// colour equals BkColor. A record cleared to zeros draws nothing.
//
// Geometry, in window pixels with y pointing down:
// - Angles are read y-up (counter-clockwise on screen). Arcs run
//   counter-clockwise from the start angle to the end angle; angles that are
//   equal, or 2π apart, within 0.001 make a whole circle or ellipse.
// - Ellipse axis lengths are whole diameters along the ellipse's own axes;
//   the tilt turns its own x axis, and the arc angles are rays measured from
//   it.
// - Points draw their symbol by the line-kind byte (1 asterisk, 2 circle,
//   3 dot, 4 plus, 5 square, 6 triangle, 7 cross; any other shape as the
//   dot) at their size and rotation, with the header's pen width. A size of
//   0 draws nothing.
// - Splines: type 0 is P0, the uniform quadratic B-spline segments and
//   P(n-1) (at least 3 points); type 1 the whole cubic Bézier segments (at
//   least 4 points); 21 samples per segment, exactly the samples the curve
//   list tests and measures.
// - Texts: the four corners decide size and place. Corner 1 to corner 2 runs
//   along the line of writing; the height is the distance corner 1 to
//   corner 4. Characters sit in cells of the record's width and spacing,
//   scaled together to fill corner 1 to corner 2 (a double-byte character
//   takes a whole cell, a single-byte one half a cell when the text mixes
//   both), each glyph centred in its cell. Vertical texts (flag 0x10) stack
//   the characters upright from the edge corner 4 - corner 1 towards corner
//   2. Decorations: 1 the frame through the four corners, 2 the ellipse
//   through them, 4 the line corner 4 - corner 3; solid, with the pen of
//   width code 0, in the text colour. The font comes from the style's font
//   list by the font number (entry 0 for an unknown number); the background
//   stays transparent. A box without length or height draws no characters,
//   nor one whose characters would be less than a pixel.
// - Bitmaps: the image's top-left pixel goes to corner 1, stretched to the
//   distance corner 1 - corner 2 across and corner 1 - corner 4 down (the
//   image is not turned). Bitmaps are erased by their caller with a Polygon
//   of the four corners in BkColor.
// - Line kinds, pen widths, fonts and the selection colour come from the
//   static `style` (see draw_style.h).
//
// Off forms (OffPoint ... OffSpline) draw a figure that is shown but cannot
// be edited: the same geometry and pens, in the figure's colour mixed half
// way towards BkColor (a bitmap has its colours mixed the same way). Like
// the other painters they keep the record's colour: a figure whose colour
// is BkColor stays invisible in its off form.
//
// Marks:
// - Mark(kind, point) draws a 9 x 9 pixel square frame centred on the point,
//   and FillPoint(mode, point) a filled 7 x 7 square, always inverting the
//   screen whatever raster operation the context has. Kinds 1 and 3 show
//   the same mark, so kind 2 at the same point removes a mark that 1 or 3
//   drew; FillPoint 1 shows and 2 removes.
// - Hover marks MarkPoint ... MarkPolyline(mode, figure): 1 draws the figure
//   in the selection colour with its own pen (width and pattern); 2 and 0
//   draw it again in its own colour, which covers the mark pixel for pixel
//   and leaves the figure as it was.
// - Selection marks Selected*(mode, figure): 1 draws the figure in the
//   selection colour with its own pen; 2 draws it in its own colour again.
//   SelectedLine mode 4 draws one line of a bounding frame in the selection
//   colour, dashed with the selection pattern (line kind 32) when the line
//   itself is solid; mode 2 followed by the line in BkColor takes it away.
//   SelectedBitmap 1 marks the image's outline as four SelectedLine(1) calls
//   on it would; 2 paints the outline in BkColor and then the image, which
//   takes away such marks and leaves the image as it was drawn.
//   PrtSelected becomes 1 after a selection mark of mode 1 or 4 and 2 after
//   mode 2.
// Modes and kinds other than those listed draw nothing.
//
// Elements (Label ... Road) paint every figure they hold as the figure
// painters would, each in the colour of its own header (a text item in its
// text colour) and with its own pen, so that an element whose colour fields
// are all BkColor erases itself and two identical calls under R2_NOT
// restore the screen:
// - Label: the leader (the POLY head), the text, then the arrowhead's
//   points, lines and circles. Balloon: the leader, the circle, the text and
//   the arrowhead's figures. Neither fills an arrowhead: the label and
//   balloon lists paint the fills themselves with Polygon and Point.
// - Measure, Rcbmsr: points, lines, circles, then the text items. Rcbsign:
//   lines, circles, then the text items.
// - Hatching: the pattern points, lines, circles and ellipses; never the
//   boundary it was made from, and no polygon for a solid fill (its list
//   fills that with Polygon).
// - Contour: with the header's colour and pen, walking the vertices as the
//   selection tests of contour lines walk them, by the kind of the vertex
//   after the current one: straight, a straight piece to it; arc middle, the
//   arc from the current vertex through it to the next one (the two straight
//   pieces when the three lie on one line, or when the circle through them
//   is too large to be told from them on any screen); spline middle, the
//   type 0 spline whose three control points are the current vertex, it and
//   the next one, so the piece runs from the current vertex to the next but
//   one; any other kind, a gap up to it. A curved middle that is the last
//   vertex ends the line with a straight piece to it.
// - Survey: every point, line, circle and text of the figure block of every
//   surveyed point. The text and figure colours of its head are not read:
//   the figures carry their own, and callers set both alike.
// - Section: the main lines and texts, the table's, then those of every
//   profile block in use (first byte not 0).
// - Pframe: the lines, then the texts.
// - Rcbone: the frame's lines and arcs only when the high four bits of
//   `show` are 1, as the display list shows them; then every bar item's
//   points, lines and circles. The hook records are copies of item figures
//   and are not drawn again.
// - Closoid: every segment between neighbouring sampled points as a line
//   with its figure header, as the display list holds it.
// - Road: the centre line's polylines and arcs each with its own header,
//   then every station's tick with the road's header and its label in its
//   own colour.
// Counts come from records that may be damaged: a count above the slots an
// array embedded in the record has is cut to them, a negative count is an
// empty list, an array held through a pointer is read for exactly its count,
// and a null pointer draws nothing of its list.
// Mark*(mode, element) and Selected*(mode, element) of elements take the
// modes of the figure forms and apply the look to every part: 1 the
// selection colour with each part's own pen, 0 and 2 (Mark*) or 2
// (Selected*) each part in its own colour again. Selected* set PrtSelected
// as the figure forms do.
//
// The painter leaves the device context as it found it: every pen, brush
// and font it selected is handed back when it is destroyed, and the raster
// operation, text colour and background mode it changes are restored at the
// end of each call. Objects the caller selects itself (grd_pen, pen2) stay
// the caller's business.
#pragma once

#include <cstdint>
#include <vector>

#include "draw/draw_style.h"
#include "platform/dc.h"
#include "platform/types.h"
#include "records/annotation.h"
#include "records/civil.h"
#include "records/figures.h"
#include "records/outside_lists.h"

struct EllipseShape;

class CDraw {
public:
    explicit CDraw(CDC* dc);
    ~CDraw();
    CDraw(const CDraw&) = delete;
    CDraw& operator=(const CDraw&) = delete;

    // Background colour of the drawing windows (0x00BBGGRR); drawing in it
    // erases. Starts white, as for a drawing table with a white background.
    static COLORREF BkColor;
    // Colour callers show instead of a figure colour equal to BkColor, and of
    // some rubber bands. Starts black.
    static COLORREF AgColor;

    static constexpr int kStockCount = 14;
    static constexpr int kWhiteStock = 12;
    static constexpr int kBlackStock = 13;
    // [0] the highlight brush (red) that frames a chosen panel or cell;
    // [12] white and [13] black fill a window of that background. The
    // other entries are not created.
    static CBrush brush1[kStockCount];
    // White: framing again with it removes a highlight frame from a white cell.
    static CBrush del_brush;
    // [12] white and [13] black one-pixel pens for the paper border; the
    // other entries are not created.
    static CPen pen2[kStockCount];
    // The grid pen: one-pixel mid grey, seen on white and on black paper.
    static CPen grd_pen;
    // 0 at start; 1 after a selection mark of mode 1 or 4, 2 after mode 2.
    static int PrtSelected;
    // Line kinds, widths, fonts and selection colour, fed by the drawing state.
    static CDrawStyle style;

    // The figures.
    void Point(const PTDT* point);
    void Line(const LINE* line);
    void Circle(const CIRL* circle);
    // The small marker circle that follows a tracked point: a whole
    // one-pixel circle of the record's radius in its colour, whatever its
    // angles, kind and width; radius 0 draws nothing.
    void Circle_1(const CIRL* circle);
    void Ellipse(const DAEN* ellipse);
    // Returns 1 (0 only for a null record).
    int Word(const S_WORD* word);
    // True when Word and OffWord leave no mark of the text on any context
    // and change none of its state: no finite box, or characters too small
    // to read and no decoration. Reads the record only, on any thread.
    static bool WordLeavesNoMark(const S_WORD& word);
    // Filled in the header colour, outlined with the header's kind and
    // width; fewer than 3 vertices draw nothing.
    void Polygon(const POLYGON* polygon);
    void Polyline(const POLY* polyline);
    void Spline(const SPLN* spline);
    void Bitmap(const BMPDATA* bitmap);
    // Axis-parallel rectangle between two window points with the header's
    // colour, kind and width.
    void Square(const H_FIG* header, const DPT* corner1, const DPT* corner2);
    // Axis-parallel one-pixel rectangle outline in the given colour.
    void RectFig(LONG colour, const DPT* corner1, const DPT* corner2);

    // Off forms.
    void OffPoint(const PTDT* point);
    void OffLine(const LINE* line);
    void OffCircle(const CIRL* circle);
    void OffEllipse(const DAEN* ellipse);
    void OffWord(const S_WORD* word);
    void OffPolygon(const POLYGON* polygon);
    void OffBitmap(const BMPDATA* bitmap);
    void OffSpline(const SPLN* spline);

    // Point marks.
    void Mark(int kind, const DPT* point);
    // Returns 1 when mode 1 or 2 drew, else 0.
    int FillPoint(int mode, const DPT* point);

    // Hover marks.
    void MarkPoint(int mode, const PTDT* point);
    void MarkLine(int mode, const LINE* line);
    void MarkCircle(int mode, const CIRL* circle);
    void MarkEllipse(int mode, const DAEN* ellipse);
    void MarkWord(int mode, const S_WORD* word);
    void MarkSpline(int mode, const SPLN* spline);
    void MarkPolyline(int mode, const POLY* polyline);

    // Selection marks.
    void SelectedPoint(int mode, const PTDT* point);
    void SelectedLine(int mode, const LINE* line);
    void SelectedCircle(int mode, const CIRL* circle);
    void SelectedEllipse(int mode, const DAEN* ellipse);
    void SelectedWord(int mode, const S_WORD* word);
    void SelectedSpline(int mode, const SPLN* spline);
    void SelectedPolyline(int mode, const POLY* polyline);
    void SelectedBitmap(int mode, const BMPDATA* bitmap);

    // Elements.
    void Label(const LABEL* label);
    void Balloon(const BALLOON* balloon);
    void Measure(const MEASURE* measure);
    void Hatching(const HATCH* hatching);
    void Contour(const CONTOUR* contour);
    void Survey(const SURVEY* survey);
    void Section(const SECTION* section);
    void Pframe(const PAPER_FRAME* frame);
    void Rcbone(const RCBONE* bar);
    void Rcbmsr(const RCBMSR* dimension);
    void Rcbsign(const RCBSIGN* mark);
    void Closoid(const CLOSOID* clothoid);
    void Road(const ROAD* road);

    // Hover marks of elements.
    void MarkLabel(int mode, const LABEL* label);
    void MarkBalloon(int mode, const BALLOON* balloon);
    void MarkMeasure(int mode, const MEASURE* measure);
    void MarkHatching(int mode, const HATCH* hatching);
    void MarkContour(int mode, const CONTOUR* contour);
    void MarkSurvey(int mode, const SURVEY* survey);
    void MarkSection(int mode, const SECTION* section);
    void MarkPframe(int mode, const PAPER_FRAME* frame);
    void MarkRcbone(int mode, const RCBONE* bar);
    void MarkRcbmsr(int mode, const RCBMSR* dimension);
    void MarkRcbsign(int mode, const RCBSIGN* mark);
    void MarkClosoid(int mode, const CLOSOID* clothoid);
    void MarkRoad(int mode, const ROAD* road);

    // Selection marks of elements.
    void SelectedLabel(int mode, const LABEL* label);
    void SelectedBalloon(int mode, const BALLOON* balloon);
    void SelectedMeasure(int mode, const MEASURE* measure);
    void SelectedHatching(int mode, const HATCH* hatching);
    void SelectedContour(int mode, const CONTOUR* contour);
    void SelectedSurvey(int mode, const SURVEY* survey);
    void SelectedSection(int mode, const SECTION* section);
    void SelectedPframe(int mode, const PAPER_FRAME* frame);
    void SelectedRcbone(int mode, const RCBONE* bar);
    void SelectedRcbmsr(int mode, const RCBMSR* dimension);
    void SelectedRcbsign(int mode, const RCBSIGN* mark);
    void SelectedClosoid(int mode, const CLOSOID* clothoid);
    void SelectedRoad(int mode, const ROAD* road);
    // The selection mark of a multi-line text (a display copy sharing the
    // record's text buffer): every line as the text figure the list of
    // multi-line texts lays out. 1.
    int SelectedMtext(int mode, const MTEXT* text);

private:
    // How a figure is shown: in its own colour, in the off form, or as a mark
    // in the selection colour. Each Paint* helper draws one figure in the
    // colour it is given, so a painter of several figures gives all of them
    // colours of the same look.
    enum class Look { Own, Off, Selection };

    COLORREF LookColour(int32_t own, Look look) const;
    // The look of a hover mark or selection mark mode; false for a mode that
    // draws nothing.
    static bool MarkLook(int mode, Look* look);
    static bool SelectionLook(int mode, Look* look);
    static void NoteSelection(int mode);

    // One figure in one colour (the Look only where colour is not enough).
    void PaintPoint(const PTDT& point, COLORREF colour);
    void PaintLine(const LINE& line, COLORREF colour, int lineKind);
    void PaintCircle(const CIRL& circle, COLORREF colour);
    void PaintEllipse(const DAEN& ellipse, COLORREF colour);
    void PaintWord(const S_WORD& word, COLORREF colour);
    void PaintPolygon(const POLYGON& polygon, COLORREF colour);
    void PaintPolyline(const POLY& polyline, COLORREF colour);
    void PaintSpline(const SPLN& spline, COLORREF colour);
    void PaintBitmap(const BMPDATA& bitmap, Look look);
    void PaintOutline(const BMPDATA& bitmap, COLORREF colour);
    void PaintSquare(const H_FIG& header, const DPT& corner1, const DPT& corner2, COLORREF colour);
    void PaintXorSquare(const DPT& centre, int half, bool filled);

    // Text parts.
    void PaintGlyphs(const S_WORD& word, COLORREF colour);
    void PaintDecoration(const S_WORD& word, COLORREF colour);

    // One element in one look: every part in the colour the look gives its
    // own colour.
    void PaintElement(const LABEL& label, Look look);
    void PaintElement(const BALLOON& balloon, Look look);
    void PaintElement(const MEASURE& measure, Look look);
    void PaintElement(const HATCH& hatching, Look look);
    void PaintElement(const CONTOUR& contour, Look look);
    void PaintElement(const SURVEY& survey, Look look);
    void PaintElement(const SECTION& section, Look look);
    void PaintElement(const PAPER_FRAME& frame, Look look);
    void PaintElement(const RCBONE& bar, Look look);
    void PaintElement(const RCBMSR& dimension, Look look);
    void PaintElement(const RCBSIGN& mark, Look look);
    void PaintElement(const CLOSOID& clothoid, Look look);
    void PaintElement(const ROAD& road, Look look);
    void PaintElement(const MTEXT& text, Look look);
    template <typename Element>
    void MarkElement(int mode, const Element* element);
    template <typename Element>
    void SelectElement(int mode, const Element* element);

    // Parts of elements.
    void PaintText(const TEXT& text, COLORREF colour);
    void PaintArrow(const ARROW& arrow, Look look);
    void PaintContourPieces(const CONTOUR& contour, COLORREF colour);
    void StrokeRun(std::vector<DPT>& run, long period);

    // Drawing state, selected only when it differs from the context's.
    bool CanDraw() const;
    void UsePen(COLORREF colour, int lineKind, int widthCode);
    void UseSolidPen(COLORREF colour, int width);
    void UseBrush(COLORREF colour);
    void UseHollowBrush();
    void UseFont(const LOGFONTA& font);
    void SelectPen();
    void SelectBrush();

    // Shapes in window pixels with the selected pen and brush.
    void StrokeChain(const DPT* points, size_t count, long period);
    bool StrokeWithinAPixel(const DPT& from, const DPT& to);
    void StrokeClipped(const DPT* points, size_t count, long period);
    void FlushRun();
    void FillPolygon(const DPT* points, size_t count);
    void StrokeEllipse(const EllipseShape& shape, double start, double end, bool whole,
                       long period);
    void DrawEllipseBox(const DPT& centre, double halfX, double halfY);

    CDC* dc_;
    CPen pen_;
    CBrush brush_;
    CFont font_;
    // What the context had before this painter selected its own objects.
    CPen savedPen_;
    CBrush savedBrush_;
    CFont savedFont_;
    bool penSaved_ = false;
    bool brushSaved_ = false;
    bool fontSaved_ = false;
    // Work buffers, kept for the painter's life so that repeated calls do not
    // allocate.
    std::vector<POINT> points_;
    std::vector<DPT> samples_;
    std::vector<BYTE> dimmedPixels_;
    std::vector<DPT> run_;
};
