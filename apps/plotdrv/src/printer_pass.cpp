// The printer pass: the walk of the placed drawing through CWinDriver.
#include "printer_pass.h"

#include "geomkit/element_tests.h"
#include "geomkit/recttests.h"
#include "platform/ui.h"
#include "pass_common.h"
#include "zeminfo/zeminfo.h"

namespace {

using pass_common::Within;

// What the driver needs of the drawing table: line kinds, fonts, the
// groups' rates.
void TakeDrawingTable(CWinDriver& driver) {
    // With no drawing table loaded the driver keeps the line types, rates and fonts it was built
    // with.
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr) return;
    driver.line_types.resize(kLineKindCount);
    for (int k = 0; k < kLineKindCount; ++k) {
        const LKIND_REC& kind = table->lkind[k];
        PrinterLineType& type = driver.line_types[static_cast<size_t>(k)];
        // strnlen bounds the read, so a name that fills its whole field without a terminator is
        // copied whole and no byte after it is touched.
        type.name.assign(kind.name, strnlen(kind.name, sizeof kind.name));
        // The count goes through Within against the room of the pattern, while the loop below
        // copies all kPatternValueCount values whatever the count says.
        type.count = Within(kind.count, kPatternValueCount);
        for (int i = 0; i < kPatternValueCount; ++i) type.segments[i] = kind.pattern[i];
    }
    // A table without its group array counts as having no groups. A negative count becomes 0 in
    // the next line, since cast to size_t it would ask for an enormous array; the loop over the
    // groups then does not run either.
    const int groups = table->group != nullptr ? table->head.groups : 0;
    driver.group_rates.assign(static_cast<size_t>(groups < 0 ? 0 : groups), PrinterGroupRates{});
    // The rates are copied only when both arrays exist. Otherwise each group keeps the
    // value-initialised PrinterGroupRates it got from assign, so group_rates still has one entry
    // for each group.
    if (CZemInfo::xRate != nullptr && CZemInfo::yRate != nullptr) {
        for (int g = 0; g < groups; ++g) {
            driver.group_rates[static_cast<size_t>(g)] = {CZemInfo::xRate[g], CZemInfo::yRate[g]};
        }
    }
    // Fonts are appended, not replaced, so a second call on the same driver would double them. Run
    // calls this once, on a driver it has just built.
    const int fonts = table->font != nullptr ? table->head.fonts : 0;
    for (int i = 0; i < fonts; ++i) driver.fonts.push_back(table->font[i]);
}

}  // namespace

// The job is held by reference and must outlive the pass.
CPrinterPass::CPrinterPass(CPlotJob& job) : job_(job) {}

// Runs the job in a fixed order: the driver is built for the sheet, the drawing table is taken
// over, the corners for the rectangle tests are set, and only then does Walk draw. Each way out
// except the last returns 0, so a caller that wants to tell a cancelled walk from the other
// endings has to ask Stopped().
int CPrinterPass::Run() {
    const _TABLE* table = CZemInfo::_tbl;
    const int w = table != nullptr ? table->head.drawing.paper_width : 0;
    const int h = table != nullptr ? table->head.drawing.paper_height : 0;
    CWinDriver driver(job_.Settings().windows, job_.PrinterSetup(), w, h);
    if (!driver.Ready()) return 0;  // the set-up was cancelled: nothing begun
    // Ready and Started are separate questions: a set-up the user gave up ends in silence, while a
    // job that was set up but did not start is told.
    if (!driver.Started()) {
        Tell("印刷を始められません");
        return 0;
    }
    TakeDrawingTable(driver);
    // The unit divides the paper size below, so a driver unit of 0 or less is not used and the
    // plotter settings' unit takes its place.
    const double f = driver.Unit() > 0 ? driver.Unit() : job_.Settings().plotter.plotter_unit;
    // The records are centred on the sheet with y upwards, so the corners lie half a sheet from
    // the origin. A 420 x 297 sheet with f = 0.01 gives a_ = (-21000, 14850) and b_ = (21000,
    // -14850). f is a double, so odd sizes keep their half.
    a_ = {-w / (2 * f), h / (2 * f)};
    b_ = {w / (2 * f), -h / (2 * f)};
    try {
        Walk(driver);
    } catch (const Stop&) {
        // Stop is thrown only by Next, somewhere inside Walk. Abort comes in place of End, so the
        // half-drawn document is never ended as a finished one, and stopped_ stays set for the
        // life of the pass.
        stopped_ = true;
        driver.Abort();
        Tell("印刷を中止しました");
        return 0;
    }
    // The job has ended once its printer holds the whole document: a large
    // page is written out only now, and the print system may refuse it.
    if (!driver.End()) {
        Tell("印刷システムが印刷を受け付けませんでした");
        return 0;
    }
    MessageBeep(0xFFFFFFFF);
    Tell("印刷を終了しました");
    return 1;
}

// The stop request is looked at twice. The first look keeps a run already stopped from dispatching
// another message; the second catches a cancel that the message just dispatched has brought, so
// the item about to be drawn is dropped. The exception leaves every nested loop of Walk at once
// and is caught in Run.
void CPrinterPass::Next() {
    if (job_.Stopping()) throw Stop{};
    CheckMessage();
    if (job_.Stopping()) throw Stop{};
}

bool CPrinterPass::Shown(int group, int layer) const {
    return pass_common::Shown(job_.PrintChoice(), group, layer);
}

// A hatching is judged by its boundary's group and layer, and only under the print choice
// kShownLayersOnly. Just the first record of one kind is asked: with 2 boundary circles and 4
// boundary lines, circle 0 decides and no line is looked at.
bool CPrinterPass::HatchingShown(const HATCH& hatching) const {
    if (job_.PrintChoice() != pass_common::kShownLayersOnly) return true;
    // The boundary the hatching was made from decides, its last kind first.
    if (hatching.boundary_circles != nullptr && hatching.boundary_circle_count > 0) {
        const H_FIG& h = hatching.boundary_circles[0].header;
        return Shown(h.group, h.layer);
    }
    if (hatching.boundary_lines != nullptr && hatching.boundary_line_count > 0) {
        const H_FIG& h = hatching.boundary_lines[0].header;
        return Shown(h.group, h.layer);
    }
    // Without a boundary there is no layer to ask, so the hatching is drawn.
    return true;
}

// The order matters. Next comes first, so hidden items too dispatch a message and can be stopped
// at. The layer test comes before `touches`, which is passed as a callable so that its geometry is
// worked out only for items that are shown. The template is defined in this source file and can be
// used only here.
template <class Touches, class Draw>
void CPrinterPass::Item(int group, int layer, Touches touches, Draw draw) {
    Next();
    if (!Shown(group, layer)) return;
    if (touches() != 0) draw();
}

// Steps once for a list entry, not for each figure in it, and also when the entry was hidden or
// off the sheet. A block gets two steps, one in the walk of its solid fills and one with its other
// figures, so a total worked out for the gauge has to count blocks twice.
void CPrinterPass::Progress() { job_.StepProgress(); }

// Draws everything in a fixed sequence in which later items lie over earlier ones, so moving a
// section changes what covers what. a_ and b_ must already be set. The small lambdas bind each
// kind of figure to its rectangle test and its driver call, and the element lists are then taken
// apart into them.
void CPrinterPass::Walk(CWinDriver& d) {
    const DPT* a = &a_;
    const DPT* b = &b_;
    auto point = [&](const PTDT& f) {
        Item(f.header.group, f.header.layer, [&] { return IsRectPoint(a, b, &f); }, [&] { d.DrawPoint(f); });
    };
    auto line = [&](const LINE& f) {
        Item(f.header.group, f.header.layer, [&] { return IsRectLine(a, b, &f); }, [&] { d.DrawLine(f); });
    };
    auto circle = [&](const CIRL& f) {
        Item(f.header.group, f.header.layer, [&] { return IsRectCircle(a, b, &f); }, [&] { d.DrawCircle(f); });
    };
    auto ellipse = [&](const DAEN& f) {
        Item(f.header.group, f.header.layer, [&] { return IsRectEllipse(a, b, &f); }, [&] { d.DrawEllipse(f); });
    };
    auto word = [&](const S_WORD& f) {
        Item(f.header.group, f.header.layer, [&] { return IsRectWord(a, b, &f); }, [&] { d.DrawWord(f); });
    };
    // WordOf's result is a temporary that lives until `word` returns, which is long enough because
    // the figure is drawn inside that call.
    auto item = [&](const TEXT& t) { word(CWinDriver::WordOf(t)); };
    // Does not go through Item, because a hatching's layer comes from its boundary and not from
    // one header; the order of message, layer test and rectangle test is the same.
    auto hatching = [&](const HATCH& f) {
        Next();
        if (HatchingShown(f) && IsRectHatching(a, b, &f) != 0) d.DrawHatching(f);
    };
    // Shared by the elements made of just lines and circles. A null array counts as empty whatever
    // its count says, `room` is the number of figures the record can hold, and the whole element
    // makes one progress step.
    auto linesAndCircles = [&](const LINE* lines, int32_t lineCount, const CIRL* circles, int32_t circleCount,
                               int room) {
        for (int32_t i = 0; lines != nullptr && i < Within(lineCount, room); ++i) line(lines[i]);
        for (int32_t i = 0; circles != nullptr && i < Within(circleCount, room); ++i) circle(circles[i]);
        Progress();
    };

    // 1, 2: the solid fills, of the list and of the blocks.
    for (int32_t n = 0; n < CHatchingList::No; ++n) {
        // Other patterns are passed over without a progress step; they get theirs in section 16,
        // so each hatching of the list steps once in all.
        if (CHatchingList::data[n].head.pattern != kHatchSolidFill) continue;
        hatching(CHatchingList::data[n]);
        Progress();
    }
    for (int32_t n = 0; n < CObjectList::No; ++n) {
        const OBJECT& o = CObjectList::data[n];
        // A block can carry a count without an array, so the pointer is tested before the first
        // element is read.
        for (int32_t i = 0; o.hatchings != nullptr && i < o.counts.hatch_count; ++i) {
            if (o.hatchings[i].head.pattern == kHatchSolidFill) hatching(o.hatchings[i]);
        }
        Progress();
    }
    // 3: bitmaps.
    CBitmapList bitmaps;
    for (int32_t n = 0; n < CBitmapList::No; ++n) {
        const BMPDATA& f = CBitmapList::data[n];
        Item(f.header.group, f.header.layer, [&] { return bitmaps.Selected(a, b, &f); }, [&] { d.DrawBitmap(f); });
        Progress();
    }
    // 4-8: the single figures, page by page.
    job_.RewindStore();
    // A reference and not a copy, so the callbacks below read the list as it stands after the
    // latest page turn.
    SNG_LST& s = CSingleList::data;
    // `i` counts the records of the kind over all its pages, `p` the place within the page in
    // memory. When p reaches kPageRecords the next page is fetched and p goes on from the place
    // NextPage returns. The turn is made only when another record is due, so a count that fills
    // its last page exactly asks for no page after it. Next runs before the turn, so a stop spares
    // that fetch.
    auto singles = [&](int kind, auto one) {
        int p = 0;
        for (int32_t i = 0; i < s.pos.count[kind]; ++i) {
            Next();
            if (p == kPageRecords) p = job_.NextPage(kind);
            const int at = p++;
            one(at);
            Progress();
        }
    };
    // The message was dispatched above; each figure is then tested and drawn.
    auto drawn = [&](int group, int layer, auto touches, auto draw) {
        // Item would call Next again and dispatch two messages for each figure, so only its two
        // tests are repeated here.
        if (Shown(group, layer) && touches() != 0) draw();
    };
    singles(kSinglePoints, [&](int p) {
        const PTDT& f = s.points[p];
        drawn(f.header.group, f.header.layer, [&] { return IsRectPoint(a, b, &f); }, [&] { d.DrawPoint(f); });
    });
    singles(kSingleLines, [&](int p) {
        const LINE& f = s.lines[p];
        drawn(f.header.group, f.header.layer, [&] { return IsRectLine(a, b, &f); }, [&] { d.DrawLine(f); });
    });
    singles(kSingleCircles, [&](int p) {
        const CIRL& f = s.circles[p];
        drawn(f.header.group, f.header.layer, [&] { return IsRectCircle(a, b, &f); }, [&] { d.DrawCircle(f); });
    });
    singles(kSingleEllipses, [&](int p) {
        const DAEN& f = s.ellipses[p];
        drawn(f.header.group, f.header.layer, [&] { return IsRectEllipse(a, b, &f); }, [&] { d.DrawEllipse(f); });
    });
    singles(kSingleTexts, [&](int p) {
        const S_WORD& f = s.words[p];
        drawn(f.header.group, f.header.layer, [&] { return IsRectWord(a, b, &f); }, [&] { d.DrawWord(f); });
    });
    // 9-15: grids, pillars, walls, openings, steel, fittings, signs.
    for (int32_t n = 0; n < CStreetList::No && n < kStreetCapacity; ++n) {
        // The index is held below kStreetCapacity as well as below the list's own count.
        const STREET& g = CStreetList::data[n];
        for (int32_t i = 0; i < Within(g.point_count, kStreetFigures); ++i) point(g.points[i]);
        for (int32_t i = 0; i < Within(g.line_count, kStreetFigures); ++i) line(g.lines[i]);
        for (int32_t i = 0; i < Within(g.circle_count, kStreetFigures); ++i) circle(g.circles[i]);
        for (int32_t i = 0; i < Within(g.text_count, kStreetFigures); ++i) item(g.texts[i]);
        Progress();
    }
    for (int32_t n = 0; n < CPillarList::No; ++n) {
        const PILLAR& e = CPillarList::data[n];
        linesAndCircles(e.lines, e.line_count, e.circles, e.circle_count, kElementFigures);
    }
    for (int32_t n = 0; n < CWallList::No; ++n) {
        const WALL& e = CWallList::data[n];
        linesAndCircles(e.lines, e.line_count, e.circles, e.circle_count, kElementFigures);
    }
    for (int32_t n = 0; n < COpenwallList::No; ++n) {
        const OPEN& e = COpenwallList::data[n];
        linesAndCircles(e.lines, e.line_count, e.circles, e.circle_count, kElementFigures);
    }
    for (int32_t n = 0; n < CSteelList::No; ++n) {
        const STEEL& e = CSteelList::data[n];
        linesAndCircles(e.lines, e.counts.line_count, e.circles, e.counts.circle_count, kElementFigures);
    }
    for (int32_t n = 0; n < CArcObjList::No; ++n) {
        const ARCOBJ& e = CArcObjList::data[n];
        for (int32_t i = 0; i < Within(e.counts.line_count, kArcObjFigures); ++i) {
            // A fitting's line on a negative layer is its construction.
            if (e.lines[i].header.layer < 0) {
                // A skipped construction line still dispatches its message, so a long run of them
                // does not hold up a cancel. Only lines are tested this way; a fitting's circles
                // go straight to the layer test.
                Next();
                continue;
            }
            line(e.lines[i]);
        }
        for (int32_t i = 0; i < Within(e.counts.circle_count, kArcObjFigures); ++i) circle(e.circles[i]);
        Progress();
    }
    for (int32_t n = 0; n < CSignList::No; ++n) {
        const SIGN& e = CSignList::data[n];
        // Each kind of figure in a sign has a room of its own, unlike the grids above, where one
        // limit serves all four kinds.
        for (int32_t i = 0; i < Within(e.counts.line_count, kSignLines); ++i) line(e.lines[i]);
        for (int32_t i = 0; i < Within(e.counts.circle_count, kSignCircles); ++i) circle(e.circles[i]);
        for (int32_t i = 0; i < Within(e.counts.text_count, kSignTexts); ++i) item(e.texts[i]);
        Progress();
    }
    // 16: the other hatchings.
    for (int32_t n = 0; n < CHatchingList::No; ++n) {
        // The exact opposite of the test in the first walk, so a hatching is drawn in one of the
        // two and never in both. The block hatchings below are divided in the same way.
        if (CHatchingList::data[n].head.pattern == kHatchSolidFill) continue;
        hatching(CHatchingList::data[n]);
        Progress();
    }
    // 17: blocks.
    for (int32_t n = 0; n < CObjectList::No; ++n) {
        OBJECT& o = CObjectList::data[n];
        const OBJ_COUNT& c = o.counts;
        // The counts of a block are used as they stand, with no fixed room to hold them to, so
        // each must match the length of its array. Only a null array is caught here.
        for (int32_t i = 0; o.points != nullptr && i < c.point_count; ++i) point(o.points[i]);
        for (int32_t i = 0; o.lines != nullptr && i < c.line_count; ++i) line(o.lines[i]);
        for (int32_t i = 0; o.circles != nullptr && i < c.circle_count; ++i) circle(o.circles[i]);
        for (int32_t i = 0; o.ellipses != nullptr && i < c.ellipse_count; ++i) ellipse(o.ellipses[i]);
        for (int32_t i = 0; o.texts != nullptr && i < c.text_count; ++i) word(o.texts[i]);
        for (int32_t i = 0; o.splines != nullptr && i < c.spline_count; ++i) {
            const SPLN& f = o.splines[i];
            Item(f.header.group, f.header.layer, [&] { return IsRectSpline(a, b, &f); }, [&] { d.DrawSpline(f); });
        }
        for (int32_t i = 0; o.polylines != nullptr && i < c.polyline_count; ++i) {
            const POLY& f = o.polylines[i];
            Item(f.header.group, f.header.layer, [&] { return IsRectPolyline(a, b, &f); },
                 [&] { d.DrawPolyline(f); });
        }
        // Inside a block, labels and balloons go by their own header, whereas those of the
        // separate lists further down go by the header of their text.
        for (int32_t i = 0; o.labels != nullptr && i < c.label_count; ++i) {
            const LABEL& f = o.labels[i];
            Item(f.header.group, f.header.layer, [&] { return IsRectLabel(a, b, &f); }, [&] { d.DrawLabel(f); });
        }
        for (int32_t i = 0; o.balloons != nullptr && i < c.balloon_count; ++i) {
            const BALLOON& f = o.balloons[i];
            Item(f.header.group, f.header.layer, [&] { return IsRectBalloon(a, b, &f); },
                 [&] { d.DrawBalloon(f); });
        }
        for (int32_t i = 0; o.measures != nullptr && i < c.measure_count; ++i) {
            MEASURE& f = o.measures[i];
            // A measure is placed by the group and layer of its first text; its other figures
            // follow that one answer.
            Item(f.texts[0].header.group, f.texts[0].header.layer, [&] { return IsRectMeasure(a, b, &f); },
                 [&] { d.DrawMeasure(f); });
        }
        for (int32_t i = 0; o.hatchings != nullptr && i < c.hatch_count; ++i) {
            if (o.hatchings[i].head.pattern != kHatchSolidFill) hatching(o.hatchings[i]);
        }
        Progress();
    }
    // 18, 19: stairs and bodies.
    for (int32_t n = 0; n < CStairList::No; ++n) {
        const STAIR& e = CStairList::data[n];
        // No fixed figure count applies to a stair, so INT32_MAX is passed as the room and the
        // stair's own counts govern.
        linesAndCircles(e.lines, e.line_count, e.circles, e.circle_count, INT32_MAX);
    }
    for (int32_t n = 0; n < CKutaiList::No; ++n) {
        const KUTAI& e = CKutaiList::data[n];
        linesAndCircles(e.lines, e.line_count, e.circles, e.circle_count, kElementFigures);
    }
    // 20: multi-line texts, line by line.
    CMtextList mtexts;
    // One buffer serves every line of every text; GetStext fills it anew, and its answer is tested
    // before the buffer is used.
    S_WORD text{};
    for (int32_t n = 0; n < CMtextList::No; ++n) {
        const MTEXT& t = CMtextList::data[n];
        // One message and one layer test serve the whole text, so a cancel takes effect between
        // texts and not between their lines. The sheet test is made for each line, so a text that
        // runs off the paper still prints the lines that touch it.
        Next();
        if (Shown(t.head.header.group, t.head.header.layer)) {
            const int lines = mtexts.GetLineno(&t);
            for (int j = 0; j < lines; ++j) {
                if (mtexts.GetStext(&t, j, &text) != 0 && IsRectWord(a, b, &text) != 0) d.DrawWord(text);
            }
        }
        Progress();
    }
    // 21-34: one element at a time.
    for (int32_t n = 0; n < CMeasureList::No; ++n) {
        // From here to the end an element is tested as a whole: if it touches the sheet, the
        // driver gets all of it.
        MEASURE& f = CMeasureList::data[n];
        Item(f.texts[0].header.group, f.texts[0].header.layer, [&] { return IsRectMeasure(a, b, &f); },
             [&] { d.DrawMeasure(f); });
        Progress();
    }
    for (int32_t n = 0; n < CSplineList::No; ++n) {
        const SPLN& f = CSplineList::data[n];
        Item(f.header.group, f.header.layer, [&] { return IsRectSpline(a, b, &f); }, [&] { d.DrawSpline(f); });
        Progress();
    }
    for (int32_t n = 0; n < CPolyList::No; ++n) {
        const POLY& f = CPolyList::data[n];
        Item(f.header.group, f.header.layer, [&] { return IsRectPolyline(a, b, &f); }, [&] { d.DrawPolyline(f); });
        Progress();
    }
    // Labels and balloons of their lists go by their text's layer.
    for (int32_t n = 0; n < CLabelList::No; ++n) {
        const LABEL& f = CLabelList::data[n];
        Item(f.text.header.group, f.text.header.layer, [&] { return IsRectLabel(a, b, &f); },
             [&] { d.DrawLabel(f); });
        Progress();
    }
    for (int32_t n = 0; n < CBalloonList::No; ++n) {
        const BALLOON& f = CBalloonList::data[n];
        Item(f.text.header.group, f.text.header.layer, [&] { return IsRectBalloon(a, b, &f); },
             [&] { d.DrawBalloon(f); });
        Progress();
    }
    for (int32_t n = 0; n < CIsoLineList::No; ++n) {
        const CONTOUR& f = CIsoLineList::data[n];
        Item(f.head.header.group, f.head.header.layer, [&] { return IsRectContour(a, b, &f); },
             [&] { d.DrawContour(f); });
        Progress();
    }
    for (int32_t n = 0; n < CSurveyPtList::No; ++n) {
        const SURVEY& f = CSurveyPtList::data[n];
        Item(f.head.figure_group, f.head.figure_layer, [&] { return IsRectSurvey(a, b, &f); },
             [&] { d.DrawSurvey(f); });
        Progress();
    }
    for (int32_t n = 0; n < CCrossList::No; ++n) {
        const SECTION& f = CCrossList::data[n];
        // The first pen of the section's head supplies its group and layer.
        Item(f.head.pens[0].group, f.head.pens[0].layer, [&] { return IsRectSection(a, b, &f); },
             [&] { d.DrawSection(f); });
        Progress();
    }
    for (int32_t n = 0; n < CSheetFrameList::No; ++n) {
        const PAPER_FRAME& f = CSheetFrameList::data[n];
        // The casts narrow group and layer to signed 16 bits before the layer test: 65535 would be
        // handed on as -1. Rebar dimensions and marks below are treated alike.
        Item(static_cast<int16_t>(f.group), static_cast<int16_t>(f.layer), [&] { return IsRectPframe(a, b, &f); },
             [&] { d.DrawPaperFrame(f); });
        Progress();
    }
    for (int32_t n = 0; n < CRebarList::No; ++n) {
        const RCBONE& f = CRebarList::data[n];
        Item(f.head.group, f.head.layer, [&] { return IsRectRcbone(a, b, &f); }, [&] { d.DrawRebar(f); });
        Progress();
    }
    for (int32_t n = 0; n < CRebarDimList::No; ++n) {
        const RCBMSR& f = CRebarDimList::data[n];
        Item(static_cast<int16_t>(f.group), static_cast<int16_t>(f.layer), [&] { return IsRectRcbmsr(a, b, &f); },
             [&] { d.DrawRebarDim(f); });
        Progress();
    }
    for (int32_t n = 0; n < CRebarMarkList::No; ++n) {
        const RCBSIGN& f = CRebarMarkList::data[n];
        Item(static_cast<int16_t>(f.group), static_cast<int16_t>(f.layer), [&] { return IsRectRcbsign(a, b, &f); },
             [&] { d.DrawRebarMark(f); });
        Progress();
    }
    for (int32_t n = 0; n < CClosoidList::No; ++n) {
        const CLOSOID& f = CClosoidList::data[n];
        Item(f.head.header.group, f.head.header.layer, [&] { return IsRectClosoid(a, b, &f); },
             [&] { d.DrawClothoid(f); });
        Progress();
    }
    for (int32_t n = 0; n < CRouteList::No; ++n) {
        const ROAD& f = CRouteList::data[n];
        Item(f.head.header.group, f.head.header.layer, [&] { return IsRectRoad(a, b, &f); },
             [&] { d.DrawRoad(f); });
        Progress();
    }
}
