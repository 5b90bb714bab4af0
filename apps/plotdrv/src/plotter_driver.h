// The HP-GL-family command text of a figure: pen choice, line types, lines
// and their dashes, circles and arcs and their dashes, ellipses, point
// symbols, filled dots and filled polygons, in the seven dialects of the
// plotter settings. Coordinates arrive in plotter steps (the job has
// converted them); line-type lengths are millimetres, divided by the step
// where they are used. Numbers are written with six decimals and a point,
// whatever the desktop's locale.
//
// A builder appends to `out` and answers 1 when it ran, 0 when it refused
// the record (having written nothing, or the pen choice alone).
#pragma once

#include <cstdint>
#include <string>

#include "records/annotation.h"
#include "records/civil.h"
#include "records/figures.h"
#include "records/plotter_settings.h"

struct PlotterSetup {
    IO_PARA settings{};
    double paper_width = 0;   // mm
    double paper_height = 0;  // mm
    // Line kind k's first dash, gap and second dash (the dot of chain
    // lines), in mm.
    struct Pattern {
        double dash = 0, gap = 0, dot = 0;
    };
    Pattern patterns[33]{};
};

class CPlotterDriver {
public:
    enum class Dialect { kHpgl, kHpgl2a, kHpgl2b, kMhgl, kMhgl2, kRpgl3, kEpgl, kUnknown };

    explicit CPlotterDriver(const PlotterSetup& setup);

    static Dialect DialectOf(const char* name);
    Dialect dialect() const { return dialect_; }

    // The per-colour slot of a colour: its number in the settings palette
    // (the line-width page's per-colour fields), 0 for a colour not in it.
    static int PenSlotOfColor(int32_t colour);

    // "SP<pen>;" for width code 1-5 (0 counts as 1); 0 and nothing for a
    // wider code, so the pen in use stays.
    int SelectPen(std::string& out, int width, int32_t colour) const;
    // "LT...;" for line kind `kind`: user line types in MH-GL, solid
    // elsewhere.
    void LineType(std::string& out, int kind) const;
    static void PenUp(std::string& out, const DPT& p);
    static void PenDown(std::string& out, const DPT& p);

    // A line: its length stored; refused when not above 0 or an end lies
    // outside the sheet. Dashes are cut here but in MH-GL.
    int PlotLine(std::string& out, LINE& line) const;
    int PlotDashedLine(std::string& out, const LINE& line) const;
    // A circle or arc of a group scaled alike in x and y.
    int PlotCircle(std::string& out, const CIRL& circle) const;
    int PlotArc(std::string& out, const CIRL& circle) const;
    int PlotDashedArc(std::string& out, const CIRL& circle) const;
    int PlotEllipse(std::string& out, const DAEN& ellipse) const;
    int PlotPoint(std::string& out, const PTDT& point) const;
    int PlotFilledDot(std::string& out, const DPT& centre, double radius) const;
    // Always pen 1, whatever the colour.
    static int FillPolygon(std::string& out, const DPT* points, int count);

    // A coordinate group's scales over the step and its origin (steps).
    struct GroupScale {
        double x_rate = 1, y_rate = 1;
        double origin_x = 0, origin_y = 0;
    };
    // A circle of a group: an arc as above when the group scales x and y
    // alike, else its one-degree polyline scaled back about the group's
    // pivot, segment by segment as lines.
    int PlotCircle(std::string& out, const CIRL& circle, const GroupScale& group) const;

    // Arrow marks, pen 1 whatever the colour: 1 or 6 a filled triangle, 2 or
    // 5 a filled quadrilateral of the element's mark lines, 3 or 7 a dot;
    // the filled ones first. A dimension of kind 503 has no second mark
    // (its kind is cleared in the record). Lines or points the element does
    // not hold make no mark. Answer the bytes written.
    int PlotMeasureArrows(std::string& out, MEASURE& measure) const;
    int PlotRebarDimArrows(std::string& out, const RCBMSR& dimension) const;
    // The mark at point 0 of a label's or balloon's leader.
    int PlotLeaderArrow(std::string& out, const ARROW& arrow) const;

    // The sheet in steps, edges included.
    bool Inside(const DPT& p) const;

    // ---- Texts as labels in the plotter's fonts (`g`: the group's scale).
    enum RunClass { kRunNone = 0, kRunDouble = 1, kRunSingle = 2, kRunKana = 3 };
    // A text figure: its labels (as runs where double-byte and single-byte
    // characters take different widths), then its frame, circle or
    // underline. Answers the bytes written (labels hold zero bytes); 0, and
    // nothing written, for a text without width, height or characters, or
    // of more than 400 bytes.
    int PlotText(std::string& out, const S_WORD& word, double g) const;
    // One label command per character (HP-GL, MH-GL, RP-GL III, EP-GL) or
    // per run of one class (the HP-GL/2 dialects); 0 for another dialect.
    int BuildLabel(std::string& out, const S_WORD& word, double g) const;
    int BuildLabel1(std::string& out, const S_WORD& word, double g) const;
    int BuildLabel2(std::string& out, const S_WORD& word, double g) const;
    // A run's corners from its first corner, character count and sizes.
    void FitTextRun(S_WORD& run, double g) const;
    int KanjiPrefix(std::string& out, double width, double spacing) const;
    int AnkPrefix(std::string& out, double width, double spacing) const;
    int KanaPrefix(std::string& out) const;
    static int LabelTerminator(int run, std::string& out);
    // A Shift-JIS pair's JIS X 0208 code.
    static void ToJis(unsigned char lead, unsigned char trail, unsigned char jis[2]);

private:
    static void FilledMark(std::string& out, uint8_t kind, const LINE* lines, int count, int triangle, int quadFirst,
                           int quadSecond);
    // Place, direction and size of a label; at corner 4 for a vertical
    // text in the HP-GL/2 dialects.
    void LabelHead(std::string& out, const S_WORD& word, double g, bool atCorner4) const;
    // The pattern of a dashed kind as dash lengths in steps: dash, dot(s)
    // and one gap; false for solid, a kind above 12, or a pattern that
    // would never advance.
    bool Pieces(int kind, double dashes[3], int* count, double* gap) const;

    PlotterSetup setup_;
    Dialect dialect_;
    double step_;
    double x_min_ = 0, x_max_ = 0, y_min_ = 0, y_max_ = 0;
};
