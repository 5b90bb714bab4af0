// The plotter pass from the blocks to the roads. Composite elements
// (labels, balloons, dimensions) send their parts each tested on its own
// header and their filled arrowheads whatever the tests gave; the civil
// and bar elements are tested once as a whole and then send every figure.
#include <cstring>
#include <memory>

#include "geomkit/geometry.h"
#include "mtext_line.h"
#include "plotter_pass.h"
#include "pass_common.h"
#include "zeminfo/zeminfo.h"

namespace {

using pass_common::Within;

// Joins two points into a plottable line under the element's header; the braces zero whatever
// fields are not set here.
LINE Piece(const H_FIG& header, const DPT& a, const DPT& b) {
    LINE piece{};
    piece.header = header;
    piece.x1 = a.x;
    piece.y1 = a.y;
    piece.x2 = b.x;
    piece.y2 = b.y;
    return piece;
}

// The value of MEASURE::kind for which Measure looks at the show_ext flags; dimensions of other
// kinds send their lines without that check.
constexpr int kAngleDimension = 505;

}  // namespace

// Callers pass test as false once they have settled visibility for the whole arrow, and true to
// have each figure checked by its own header. The filled head is not sent here but by Leader.
void CPlotterPass::ArrowFigures(ARROW& a, bool test) {
    for (int32_t i = 0; i < Within(a.point_count, kArrowFigures); ++i) Point(a.points[i], test);
    for (int32_t i = 0; i < Within(a.line_count, kArrowFigures); ++i) Line(a.lines[i], test);
    for (int32_t i = 0; i < Within(a.circle_count, kArrowFigures); ++i) Circle(a.circles[i], test);
}

// Shared by labels, which pass a null circle, and balloons, which pass their own. inBlock changes
// who decides: with the text on a hidden layer and an arrow line on a shown one, the line is
// dropped inside a block but sent outside it.
void CPlotterPass::Leader(const H_FIG& header, int32_t count, const DPT* points, const CIRL* circle,
                          const S_WORD& text, ARROW& arrow, bool inBlock) {
    const int tg = text.header.group, tl = text.header.layer;
    if (inBlock) {
        // Inside a block the element's header decides its leader, the
        // text's its text and the arrow's figures.
        if (Shown(header.group, header.layer)) Chain(header, points, count, false);
        if (circle != nullptr) {
            Direct(circle->header.group, circle->header.layer, true,
                   [&](std::string& o) { return driver_.PlotCircle(o, *circle, GroupOf(circle->header.group)); });
        }
        // One test covers the text and the arrow figures, hence the false passed to both below.
        // The circle above is outside it and is tested on its own header.
        if (Shown(tg, tl)) {
            Direct(tg, tl, false, [&](std::string& o) { return driver_.PlotText(o, text, TextScale(tg)); });
            ArrowFigures(arrow, false);
        }
    } else {
        Chain(header, points, count, true);
        if (circle != nullptr) {
            Direct(circle->header.group, circle->header.layer, true,
                   [&](std::string& o) { return driver_.PlotCircle(o, *circle, GroupOf(circle->header.group)); });
        }
        Direct(tg, tl, true, [&](std::string& o) { return driver_.PlotText(o, text, TextScale(tg)); });
        ArrowFigures(arrow, true);
    }
    // Stands after both branches so that the filled head goes out in either case; with the test
    // off, the two zeros hide nothing.
    Direct(0, 0, false, [&](std::string& o) { return driver_.PlotLeaderArrow(o, arrow); });
}

// Sends the figures first and the arrowheads last, the latter from the whole record and untested.
// inBlock only switches off the extension-line flags; the figures are tested on their own headers
// either way.
void CPlotterPass::Measure(MEASURE& m, bool inBlock) {
    for (int32_t i = 0; i < Within(m.point_count, kMeasurePoints); ++i) Point(m.points[i], true);
    for (int32_t i = 0; i < Within(m.line_count, kMeasureLines); ++i) {
        // An angle dimension's extension lines only where they are shown.
        const bool hidden = !inBlock && m.kind == kAngleDimension &&
                            ((i == 0 && m.show_ext1 == 0) || (i == 1 && m.show_ext2 == 0));
        if (hidden) {
            Wait();
            continue;
        }
        Line(m.lines[i], true);
    }
    for (int32_t i = 0; i < Within(m.circle_count, kMeasureCircles); ++i) Circle(m.circles[i], true);
    for (int32_t i = 0; i < Within(m.text_count, kMeasureTexts); ++i) Item(m.texts[i], true);
    Direct(0, 0, false, [&](std::string& o) { return driver_.PlotMeasureArrows(o, m); });
}

// ---- Blocks

void CPlotterPass::Blocks() {
    // The order of the loops is the order of output: hatching points go early, hatching lines,
    // circles and ellipses last. Each array indexed here is checked for null along with its count,
    // so a count without an array sends nothing.
    for (int32_t n = 0; n < CObjectList::No; ++n) {
        OBJECT& b = CObjectList::data[n];
        const OBJ_COUNT& c = b.counts;
        for (int32_t i = 0; b.points != nullptr && i < c.point_count; ++i) Point(b.points[i], true);
        for (int32_t i = 0; b.lines != nullptr && i < c.line_count; ++i) Line(b.lines[i], true);
        for (int32_t i = 0; b.circles != nullptr && i < c.circle_count; ++i) Circle(b.circles[i], true);
        for (int32_t i = 0; b.ellipses != nullptr && i < c.ellipse_count; ++i) Ellipse(b.ellipses[i], true);
        for (int32_t i = 0; b.texts != nullptr && i < c.text_count; ++i) Word(b.texts[i], true);
        for (int32_t h = 0; b.hatchings != nullptr && h < c.hatch_count; ++h) {
            HATCH& hatching = b.hatchings[h];
            // Solid fills lose only their points here; the second hatching loop below has no such
            // test and sends their lines, circles and ellipses.
            if (hatching.head.pattern == kHatchSolidFill) continue;
            for (int32_t i = 0; hatching.points != nullptr && i < hatching.point_count; ++i) {
                Point(hatching.points[i], true);
            }
        }
        for (int32_t i = 0; b.splines != nullptr && i < c.spline_count; ++i) {
            const SPLN& s = b.splines[i];
            const bool shown = Shown(s.header.group, s.header.layer);
            POLY chain{};
            // A spline of neither type has no curve to plot.
            if (CZemInfo().Exchange(&s, &chain) == 0) continue;
            // Exchange leaves the points to its caller. Taking them over before the shown test
            // frees them for hidden splines too; a unique_ptr of an array releases with delete[],
            // so they must come from new[].
            std::unique_ptr<DPT[]> owned(chain.points);
            if (shown) Chain(s.header, chain.points, chain.count, false);
        }
        for (int32_t i = 0; b.polylines != nullptr && i < c.polyline_count; ++i) {
            const POLY& p = b.polylines[i];
            // Chain gets false because Shown has just been asked for the same header; Splines and
            // Polylines pass true instead and leave the question to Chain.
            if (Shown(p.header.group, p.header.layer)) Chain(p.header, p.points, p.count, false);
        }
        for (int32_t i = 0; b.labels != nullptr && i < c.label_count; ++i) {
            LABEL& l = b.labels[i];
            Leader(l.header, l.leader_count, l.leader_points, nullptr, l.text, l.arrow, true);
        }
        for (int32_t i = 0; b.balloons != nullptr && i < c.balloon_count; ++i) {
            BALLOON& l = b.balloons[i];
            Leader(l.header, l.leader_count, l.leader_points, &l.circle, l.text, l.arrow, true);
        }
        for (int32_t i = 0; b.measures != nullptr && i < c.measure_count; ++i) Measure(b.measures[i], true);
        for (int32_t h = 0; b.hatchings != nullptr && h < c.hatch_count; ++h) {
            HATCH& hatching = b.hatchings[h];
            for (int32_t i = 0; hatching.lines != nullptr && i < hatching.line_count; ++i) {
                Line(hatching.lines[i], true);
            }
            for (int32_t i = 0; hatching.circles != nullptr && i < hatching.circle_count; ++i) {
                Circle(hatching.circles[i], true);
            }
            for (int32_t i = 0; hatching.ellipses != nullptr && i < hatching.ellipse_count; ++i) {
                Ellipse(hatching.ellipses[i], true);
            }
        }
        job_.StepProgress();
    }
}

// ---- Stairs, bodies, multi-line texts, dimensions

void CPlotterPass::Stairs() {
    for (int32_t n = 0; n < CStairList::No; ++n) {
        STAIR& s = CStairList::data[n];
        for (int32_t i = 0; s.lines != nullptr && i < s.line_count; ++i) Line(s.lines[i], true);
        for (int32_t i = 0; s.circles != nullptr && i < s.circle_count; ++i) Circle(s.circles[i], true);
        job_.StepProgress();
    }
}

void CPlotterPass::Bodies() {
    for (int32_t n = 0; n < CKutaiList::No; ++n) {
        KUTAI& k = CKutaiList::data[n];
        for (int32_t i = 0; i < Within(k.line_count, kElementFigures); ++i) Line(k.lines[i], true);
        for (int32_t i = 0; i < Within(k.circle_count, kElementFigures); ++i) Circle(k.circles[i], true);
        job_.StepProgress();
    }
}

// Each line of the text is laid out as a word of its own and sent as ordinary text. MtextLine and
// PlotText are given the same scale, so a change to one has to be made to the other.
void CPlotterPass::MultiLineTexts() {
    for (int32_t n = 0; n < CMtextList::No; ++n) {
        const MTEXT& t = CMtextList::data[n];
        Wait();
        const int group = t.head.header.group;
        if (Shown(group, t.head.header.layer)) {
            const int lines = MtextLineCount(t);
            S_WORD line{};
            for (int i = 0; i < lines; ++i) {
                if (!MtextLine(t, i, TextScale(group), setup_.settings.plotter_unit, &line)) continue;
                // The layer is a plain 0 because the test is off; the real layer was checked
                // above, once for the whole text.
                Direct(group, 0, false, [&](std::string& o) { return driver_.PlotText(o, line, TextScale(group)); });
            }
        }
        job_.StepProgress();
    }
}

void CPlotterPass::Dimensions() {
    for (int32_t n = 0; n < CMeasureList::No; ++n) {
        Measure(CMeasureList::data[n], false);
        job_.StepProgress();
    }
}

// ---- Splines, polylines, labels, balloons

void CPlotterPass::Splines() {
    for (int32_t n = 0; n < CSplineList::No; ++n) {
        const SPLN& s = CSplineList::data[n];
        POLY chain{};
        // A spline without a curve sends nothing yet still steps the progress. The points are
        // freed at the end of this branch, after Chain has used them.
        if (CZemInfo().Exchange(&s, &chain) != 0) {
            std::unique_ptr<DPT[]> owned(chain.points);
            Chain(s.header, chain.points, chain.count, true);
        }
        job_.StepProgress();
    }
}

void CPlotterPass::Polylines() {
    for (int32_t n = 0; n < CPolyList::No; ++n) {
        const POLY& p = CPolyList::data[n];
        Chain(p.header, p.points, p.count, true);
        job_.StepProgress();
    }
}

void CPlotterPass::Labels() {
    for (int32_t n = 0; n < CLabelList::No; ++n) {
        LABEL& l = CLabelList::data[n];
        Leader(l.header, l.leader_count, l.leader_points, nullptr, l.text, l.arrow, false);
        job_.StepProgress();
    }
}

void CPlotterPass::Balloons() {
    for (int32_t n = 0; n < CBalloonList::No; ++n) {
        BALLOON& l = CBalloonList::data[n];
        Leader(l.header, l.leader_count, l.leader_points, &l.circle, l.text, l.arrow, false);
        job_.StepProgress();
    }
}

// ---- Elements tested as a whole

void CPlotterPass::Contours() {
    for (int32_t n = 0; n < CIsoLineList::No; ++n) {
        const CONTOUR& c = CIsoLineList::data[n];
        const H_FIG& header = c.head.header;
        if (!Shown(header.group, header.layer)) continue;
        // A null array counts as empty, and fewer than two vertices give no piece.
        const int32_t count = c.vertices != nullptr ? c.head.vertex_count : 0;
        for (int32_t q = 0; q + 1 < count;) {
            Wait();
            const CONTOUR_VERTEX& next = c.vertices[q + 1];
            if (next.kind == kContourArcMiddle && q + 2 < count) {
                const DPT three[3] = {c.vertices[q].point, next.point, c.vertices[q + 2].point};
                CIRL arc{};
                if (MakeCircle(three, &arc) != 0) {
                    arc.header = header;
                    Direct(0, 0, false,
                           [&](std::string& o) { return driver_.PlotCircle(o, arc, GroupOf(header.group)); });
                } else {
                    // Three points on one line: the two straight pieces.
                    LINE first = Piece(header, three[0], three[1]), second = Piece(header, three[1], three[2]);
                    // Two pieces rather than one from end to end, because the middle point may lie
                    // beyond either end of that stretch.
                    Direct(0, 0, false, [&](std::string& o) { return driver_.PlotLine(o, first); });
                    Direct(0, 0, false, [&](std::string& o) { return driver_.PlotLine(o, second); });
                }
                // The arc's end becomes the next start. Its own kind is never read, as the next
                // pass looks at the vertex after it.
                q += 2;
            } else if (next.kind == kContourStraight || next.kind == kContourArcMiddle) {
                // An arc middle with no end after it ends the line straight.
                LINE piece = Piece(header, c.vertices[q].point, next.point);
                Direct(0, 0, false, [&](std::string& o) { return driver_.PlotLine(o, piece); });
                q += 1;
            } else {
                // Any other kind leaves a gap: nothing is drawn up to that vertex, and the next
                // piece starts from it. The step is still needed, or the loop would not end.
                q += 1;
            }
        }
        job_.StepProgress();
    }
}

void CPlotterPass::Surveys() {
    for (int32_t n = 0; n < CSurveyPtList::No; ++n) {
        SURVEY& s = CSurveyPtList::data[n];
        // The group and layer in the survey's head decide for all its figures, so the calls below
        // go out with the test off.
        if (!Shown(s.head.figure_group, s.head.figure_layer)) continue;
        for (int32_t k = 0; s.figures != nullptr && k < s.head.point_count; ++k) {
            SRV_FIG& f = s.figures[k];
            Wait();
            for (int i = 0; i < Within(f.point_count, kSurveyPoints); ++i) {
                Direct(0, 0, false, [&](std::string& o) { return driver_.PlotPoint(o, f.points[i]); });
            }
            for (int i = 0; i < Within(f.line_count, kSurveyLines); ++i) {
                Direct(0, 0, false, [&](std::string& o) { return driver_.PlotLine(o, f.lines[i]); });
            }
            for (int i = 0; i < Within(f.circle_count, kSurveyCircles); ++i) {
                // The circle's own group still picks the GroupOf value, though its header has no
                // say in whether it is shown; the texts' scale works the same way.
                const CIRL& circle = f.circles[i];
                Direct(0, 0, false,
                       [&](std::string& o) { return driver_.PlotCircle(o, circle, GroupOf(circle.header.group)); });
            }
            for (int i = 0; i < Within(f.text_count, kSurveyTexts); ++i) {
                const S_WORD& word = f.texts[i];
                Direct(0, 0, false,
                       [&](std::string& o) { return driver_.PlotText(o, word, TextScale(word.header.group)); });
            }
        }
        job_.StepProgress();
    }
}

void CPlotterPass::Sections() {
    for (int32_t n = 0; n < CCrossList::No; ++n) {
        SECTION& s = CCrossList::data[n];
        // The first pen alone decides for the section, its table and its blocks, whatever groups
        // and layers their lines and texts carry.
        if (!Shown(s.head.pens[0].group, s.head.pens[0].layer)) continue;
        // This helper and the next take a null list as empty and send with the test off, which
        // holds only after the check on the first pen.
        auto lines = [&](int32_t count, LINE* list) {
            for (int32_t i = 0; list != nullptr && i < count; ++i) Line(list[i], false);
        };
        auto texts = [&](int32_t count, const S_WORD* list) {
            for (int32_t i = 0; list != nullptr && i < count; ++i) Word(list[i], false);
        };
        lines(s.line_count, s.lines);
        texts(s.text_count, s.texts);
        lines(s.table_line_count, s.table_lines);
        texts(s.table_text_count, s.table_texts);
        for (PROFILE_BLOCK& block : s.blocks) {
            if (block.used == 0) continue;
            lines(block.line_count, block.lines);
            texts(block.text_count, block.texts);
        }
        job_.StepProgress();
    }
}

void CPlotterPass::PaperFrames() {
    for (int32_t n = 0; n < CSheetFrameList::No; ++n) {
        PAPER_FRAME& f = CSheetFrameList::data[n];
        // The frame's numbers are narrowed to 16 bits for Shown, so they must lie within -32768 to
        // 32767 to be tested as stored.
        if (!Shown(static_cast<int16_t>(f.group), static_cast<int16_t>(f.layer))) continue;
        for (int32_t i = 0; i < Within(f.line_count, kFrameLines); ++i) Line(f.lines[i], false);
        for (int32_t i = 0; i < Within(f.text_count, kFrameTexts); ++i) Word(f.texts[i], false);
        job_.StepProgress();
    }
}

void CPlotterPass::Rebars() {
    for (int32_t n = 0; n < CRebarList::No; ++n) {
        RCBONE& r = CRebarList::data[n];
        if (!Shown(r.head.group, r.head.layer)) continue;
        for (int32_t k = 0; r.items != nullptr && k < r.item_count; ++k) {
            RCB_ITEM& item = r.items[k];
            for (int i = 0; i < Within(item.point_count, kBarItemFigures); ++i) Point(item.points[i], false);
            for (int i = 0; i < Within(item.line_count, kBarItemFigures); ++i) Line(item.lines[i], false);
            for (int i = 0; i < Within(item.circle_count, kBarItemFigures); ++i) Circle(item.circles[i], false);
        }
        job_.StepProgress();
    }
}

void CPlotterPass::RebarDimensions() {
    for (int32_t n = 0; n < CRebarDimList::No; ++n) {
        RCBMSR& d = CRebarDimList::data[n];
        if (!Shown(static_cast<int16_t>(d.group), static_cast<int16_t>(d.layer))) continue;
        for (int i = 0; i < Within(d.point_count, kBarDimPoints); ++i) Point(d.points[i], false);
        for (int i = 0; i < Within(d.line_count, kBarDimLines); ++i) Line(d.lines[i], false);
        for (int i = 0; i < Within(d.circle_count, kBarDimCircles); ++i) Circle(d.circles[i], false);
        for (int i = 0; i < Within(d.text_count, kBarDimTexts); ++i) Item(d.texts[i], false);
        // Reached only when the dimension is shown, unlike the arrowheads in Measure, which go out
        // whatever the tests gave.
        Direct(0, 0, false, [&](std::string& o) { return driver_.PlotRebarDimArrows(o, d); });
        job_.StepProgress();
    }
}

void CPlotterPass::RebarMarks() {
    for (int32_t n = 0; n < CRebarMarkList::No; ++n) {
        RCBSIGN& m = CRebarMarkList::data[n];
        if (!Shown(static_cast<int16_t>(m.group), static_cast<int16_t>(m.layer))) continue;
        for (int i = 0; i < Within(m.line_count, kBarMarkLines); ++i) Line(m.lines[i], false);
        for (int i = 0; i < Within(m.circle_count, kBarMarkCircles); ++i) Circle(m.circles[i], false);
        for (int i = 0; i < Within(m.text_count, kBarMarkTexts); ++i) Item(m.texts[i], false);
        job_.StepProgress();
    }
}

void CPlotterPass::Clothoids() {
    for (int32_t n = 0; n < CClosoidList::No; ++n) {
        const CLOSOID& c = CClosoidList::data[n];
        const H_FIG& header = c.head.header;
        if (!Shown(header.group, header.layer)) continue;
        // Sent as one chain through the stored points; the curve is not worked out again here.
        Chain(header, c.points, c.head.point_count, false);
        job_.StepProgress();
    }
}

void CPlotterPass::Roads() {
    for (int32_t n = 0; n < CRouteList::No; ++n) {
        const ROAD& r = CRouteList::data[n];
        const H_FIG& header = r.head.header;
        if (!Shown(header.group, header.layer)) continue;
        for (int32_t k = 0; r.stations != nullptr && k < r.head.station_count; ++k) {
            const ROAD_STATION& station = r.stations[k];
            Wait();
            // tick and label live only for this pass of the loop and the lambdas hold them by
            // reference, so Direct must be done with them before it returns.
            LINE tick = Piece(header, station.tick_start, station.tick_end);
            Direct(0, 0, false, [&](std::string& o) { return driver_.PlotLine(o, tick); });
            // WordOf turns the station's label into the S_WORD that PlotText takes. Its
            // header.group is then used for the scale only, the road's header having settled
            // whether it is shown.
            const S_WORD label = CWinDriver::WordOf(station.label);
            Direct(0, 0, false,
                   [&](std::string& o) { return driver_.PlotText(o, label, TextScale(label.header.group)); });
        }
        job_.StepProgress();
    }
}
