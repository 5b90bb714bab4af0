// The printer side of a job: one CWinDriver a job. Its construction asks
// for a printer (the set-up dialog), maps the drawing's paper millimetres to
// logical units of the precision's unit with y upward and the origin at the
// sheet's top left, makes the pens once a process and opens the document
// "KORVO for Windows" and its one page; its end closes them.
//
// Records arrive centred on the sheet in logical units; each operation
// moves them by the page translation (half the sheet plus the offsets) and
// rounds halves away from zero. Colours: "黒色" draws everything black; a
// white figure prints black; the 16 standard colours take the pens and
// brushes made once, any other colour one pen and one brush made for it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "records/annotation.h"
#include "records/civil.h"
#include "records/drawing_state.h"
#include "records/figures.h"
#include "records/outside_lists.h"
#include "records/text_item.h"
#include "records/print_settings.h"

// The printer the set-up dialog chose, kept for the job: its device
// context, which answers the printer's resolution and takes the document.
class CPrinterTarget {
public:
    virtual ~CPrinterTarget() = default;
    virtual CDC& Dc() = 0;
    // Gives the job up so that nothing of it is printed (a file begun is
    // removed); the document is not ended afterwards. False when the
    // printer cannot take it back.
    virtual bool Abort() { return false; }
    // Hands the ended document on (to the print system, where it goes
    // there); false when it was not taken.
    virtual bool Deliver() { return true; }
};

// Shows the printer set-up for the drawing's sheet of `paperWidth` x
// `paperHeight` mm; the printer chosen, null when cancelled.
using PrinterSetupDialog = std::function<std::unique_ptr<CPrinterTarget>(int paperWidth, int paperHeight)>;

// The drawing's line types as the printer reads them: a solid one by its
// name ("実線", "continuous"), else dash, gap, dash, … in millimetres.
struct PrinterLineType {
    std::string name;
    int count = 0;
    double segments[10] = {};
};

// A coordinate group's x and y scales over the unit length.
struct PrinterGroupRates {
    double x = 1, y = 1;
};

class CWinDriver {
public:
    static constexpr const char* kDocumentName = "KORVO for Windows";
    static constexpr int kStandardColours = 16;
    static const COLORREF kStandardColour[kStandardColours];

    // `paperWidth`, `paperHeight`: the drawing's paper in mm.
    CWinDriver(const B_WINDRV& settings, const PrinterSetupDialog& setup, int paperWidth, int paperHeight);
    ~CWinDriver();
    CWinDriver(const CWinDriver&) = delete;
    CWinDriver& operator=(const CWinDriver&) = delete;

    // The set-up was confirmed: the job draws.
    bool Ready() const { return target_ != nullptr; }
    // The printer began the document and its page.
    bool Started() const { return started_; }
    // The job given up (CPrinterTarget::Abort) and the printer let go: the
    // page and document are not ended, nothing more is drawn.
    bool Abort();
    // The page and document ended and handed on, and the printer let go;
    // false when the document did not reach its printer or file.
    bool End();
    // Millimetres of a logical unit, 0 for a precision that is none of the
    // four (no mapping then: logical units are device pixels, y down).
    static double UnitOf(const char* precision);
    double Unit() const { return unit_; }
    // How many times this process made the pen and brush tables (once).
    static int TablesMade();

    // A point centred on the sheet as the printer's logical point.
    POINT ToLogical(double x, double y) const;

    // The pen of width code `width` in `colour`; 1.
    int SelectPenByColor(int width, COLORREF colour);
    // The brush of a fill in `colour`.
    CBrush* SelectBrushByColor(COLORREF colour);
    // White figures print black.
    static COLORREF FigureColour(COLORREF colour) { return colour == 0xFFFFFF ? 0x000000 : colour; }

    // The drawing's line types (kind 0 to 32) and its groups' rates, as the
    // job's set-up reads them; a kind without an entry is solid, a group
    // without one scales alike.
    std::vector<PrinterLineType> line_types;
    std::vector<PrinterGroupRates> group_rates;
    // The drawing's font table, by a text's font number; a number without
    // an entry takes the system's Gothic face.
    std::vector<FONT_REC> fonts;

    // Every operation answers 0, drawing nothing, when the job is not ready.
    // A line with its line type cut into dashes (solid when it is no longer
    // than one period of its pattern, its kind is outside 0-32 or its
    // pattern adds up to nothing).
    int DrawLine(const LINE& line);
    // A circle or arc; of a group scaled unevenly, its stretched polyline.
    int DrawCircle(const CIRL& circle);
    int DrawScaledCircle(const CIRL& circle, const PrinterGroupRates& rates);
    // 0 for a radius not above 0 or an arc printed as its chord.
    int DrawArc(const CIRL& circle);
    int DrawEllipse(const DAEN& ellipse);
    int DrawPoint(const PTDT& point);
    // A text character by character in its font, at the pitch the drawing
    // laid it out with (proportional when double-byte and single-byte
    // characters mix and its length says so, else fixed), then its box,
    // circle or underline. A text narrower than 1 or lower than 1 or higher
    // than 16383 units prints only its decorations (and answers 0).
    int DrawWord(const S_WORD& word);
    // A line between each pair of consecutive vertices, with the
    // polyline's header.
    int DrawPolyline(const POLY& polyline);
    // The polygon filled (odd-even) in its colour by the brush rules, no
    // outline; 0 for fewer than three vertices.
    int FillPolygon(const DPT* points, int count, COLORREF colour);
    // A solid hatching (kHatchSolidFill) as its pattern points' filled polygon in
    // the first point's colour; another as its pattern points, lines,
    // circles and ellipses. The boundary is not printed.
    int DrawHatching(const HATCH& hatching);
    // Type 0: uniform quadratic pieces with lines from the first and to the
    // last control point; type 1: cubic Bézier pieces. 21 samples a piece,
    // the pen alone; of a group scaled unevenly, sampled unscaled and drawn
    // as lines with the spline's line type.
    int DrawSpline(const SPLN& spline);
    // A dimension's lines, circles and texts, then its arrowheads: filled
    // triangles or quadrilaterals of its mark lines outlined with those
    // lines, or its dots; white-filled for start kinds 1 to 3. A kind outside
    // 500-507, or mark lines that make no shape, leave the whole dimension
    // out (0). A radius (503) has no second arrowhead.
    int DrawMeasure(MEASURE& measure);
    // The leader, (the balloon's circle,) the text, the lines and circles,
    // then the leader's arrowhead in the text's colour; mark lines that make
    // no shape leave the whole element out (0).
    // A bar dimension's lines, circles and texts, then its two arrowheads,
    // filled only: triangles from lines 3-5 and 6-8, quadrilaterals from
    // lines 3 and 5 and 7 and 9, or dots; in its first line's colour for
    // kinds 1-3, its first text's otherwise. Marks that make no shape leave
    // the whole element out (0).
    int DrawRebarDim(const RCBMSR& dimension);
    // A contour's vertices: flag 1 on a vertex makes the arc through it and
    // its neighbours, flag 0 a line to it; a contour whose last vertex has
    // flag 1 is left out whole (0).
    int DrawContour(const CONTOUR& contour);
    // A paper frame's lines, then its texts.
    int DrawPaperFrame(const PAPER_FRAME& frame);
    // A bar mark's lines, circles and texts.
    int DrawRebarMark(const RCBSIGN& mark);
    // Each survey point's point figures, lines, circles and texts in turn.
    int DrawSurvey(const SURVEY& survey);
    // The section's main lines and texts, its table's lines and texts, then
    // the lines and texts of each data column in use.
    int DrawSection(const SECTION& section);
    // Each bar's points, lines and circles; the frame is not printed.
    int DrawRebar(const RCBONE& rebar);
    // Lines between consecutive sampled points with the clothoid's header.
    int DrawClothoid(const CLOSOID& clothoid);
    // Each station's tick with the road's header and its label; the centre
    // line is not printed.
    int DrawRoad(const ROAD& road);
    int DrawLabel(const LABEL& label);
    int DrawBalloon(const BALLOON& balloon);
    // A placed bitmap stretched into its placement (parallel to the sheet),
    // nearest pixel. Refused (0, nothing drawn) unless of 1, 4, 8 or 24 bits
    // with a width and height of at least 1 whose rows, counted in 64 bits,
    // stay within what a bitmap record can hold.
    int DrawBitmap(const BMPDATA& bitmap);
    // Bytes of a row of `width` pixels of `bits` bits, padded to 4; 0 for
    // another bit count or a width below 1.
    static uint64_t BitmapRowBytes(int bits, int64_t width);
    // A text item as a text figure.
    static S_WORD WordOf(const TEXT& item);

private:
    // The dash and gap lengths of a patterned kind in logical units; false
    // for a solid one.
    bool Pattern(int kind, std::vector<double>* segments) const;
    void Segment(const DPT& a, const DPT& b);  // translated
    int DrawTiltedEllipse(const DAEN& ellipse);
    int DrawCharacters(const S_WORD& word, bool vertical, bool proportional);
    int DrawLeaderParts(const H_FIG& header, int count, const DPT* points, const CIRL* balloon, const S_WORD& text,
                        const ARROW& arrow);
    // Fills `corners` in `colour` and outlines them with `header`.
    void FilledMark(const DPT* corners, int count, COLORREF colour, const H_FIG& header);
    // The font of a text of font number `font`: `width` a half-width
    // character, `height` the cell, turned by `angle` on the sheet.
    LOGFONTA FontFor(int font, double width, double height, double angle) const;
    int DrawEllipseArc(const DAEN& ellipse);
    bool Black() const;

    B_WINDRV settings_;
    std::unique_ptr<CPrinterTarget> target_;
    bool started_ = false;
    double unit_ = 0;
    double tx_ = 0, ty_ = 0;
    CPen adhoc_pen_;
    CBrush adhoc_brush_;
};
