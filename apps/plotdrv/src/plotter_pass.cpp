// The plotter pass: its frame, the figure step, the pen set-up, the solid
// fills, and the walk from the single figures to the pattern hatchings.
#include "plotter_pass.h"

#include <charconv>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/ui.h"
#include "records/plotter_settings.h"
#include "pass_common.h"
#include "zeminfo/zeminfo.h"

namespace {

using Dialect = CPlotterDriver::Dialect;

// to_chars ignores the locale, so the decimal sign is a point in every language setting. A value
// too long for the buffer adds nothing.
void Number(std::string& out, double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    out.append(text, result.ec == std::errc() ? result.ptr : text);
}

// `widths`: the packed record's floats, read byte for byte.
void PenCommands(std::string& out, const void* widths, int count) {
    for (int i = 0; i < count; ++i) {
        float width = 0;
        // The floats of a packed record may be unaligned, so they are copied out rather than read
        // through a float pointer.
        std::memcpy(&width, static_cast<const char*>(widths) + i * sizeof width, sizeof width);
        out += "PW";
        Number(out, width);
        out += ',' + std::to_string(i + 1) + ";PC" + std::to_string(i + 1) + ",0,0,0;";
    }
}

using pass_common::Within;

}  // namespace

std::string PenSetupCommands(const IO_PARA& settings) {
    const Dialect d = CPlotterDriver::DialectOf(settings.hpgl_type);
    if (d != Dialect::kHpgl2a && d != Dialect::kMhgl2) return std::string();
    // The pens the driver selects: 1-5 by line width, the text pen 16, or
    // the colour number + 1 of the sixteen colour-mode pens.
    constexpr int kPens = 16;
    std::string out = "WU0;";
    // The two tests are not exclusive. A mode that is neither of the two values sends both sets,
    // and the colour widths, coming second, replace the line widths on the same pen numbers.
    if (settings.width_mode != plotter_settings::kFollowColour) PenCommands(out, settings.line_widths, kPens);
    if (settings.width_mode != plotter_settings::kFollowLineWidth) PenCommands(out, settings.colour_widths, kPens);
    return out;
}

// Run sends these after the last figure, or after "PU;" when the plot is stopped. The SP commands
// put the pen away before PG ends the page.
std::string ClosingCommands(const IO_PARA& settings) {
    switch (CPlotterDriver::DialectOf(settings.hpgl_type)) {
    case Dialect::kMhgl:
    case Dialect::kRpgl3:
    case Dialect::kEpgl: return "NR;";
    case Dialect::kHpgl: return "SP;PG;";
    case Dialect::kMhgl2:
    case Dialect::kHpgl2a:
    case Dialect::kHpgl2b: return "PUSP0PG;";
    case Dialect::kUnknown: break;
    }
    return std::string();
}

// This reads the drawing table when called, so the table must be loaded before a pass is
// constructed. Without a table the set-up holds just the settings.
PlotterSetup PlotterSetupOfDrawing(const IO_PARA& settings) {
    PlotterSetup setup;
    setup.settings = settings;
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr) return setup;
    const int w = table->head.drawing.paper_width, h = table->head.drawing.paper_height;
    // About the centre the sheet's halves are whole millimetres.
    const bool centre = std::strncmp(settings.origin, plotter_settings::kOriginCentre, sizeof settings.origin) == 0;
    // Integer halving drops an odd millimetre: a width of 297 becomes 2 * 148 = 296 about the
    // centre and stays 297 otherwise.
    setup.paper_width = centre ? 2 * (w / 2) : w;
    setup.paper_height = centre ? 2 * (h / 2) : h;
    for (int k = 0; k < kLineKindCount; ++k) {
        const LKIND_REC& kind = table->lkind[k];
        setup.patterns[k] = {kind.pattern[0], kind.pattern[1], kind.pattern[2]};
    }
    return setup;
}

CPlotterPass::CPlotterPass(CPlotJob& job)
    : job_(job), setup_(PlotterSetupOfDrawing(job.Settings().plotter)), driver_(setup_) {}

int CPlotterPass::Run() {
    try {
        Send(PenSetupCommands(setup_.settings));
        // The walk of the single figures starts at record 0 of each kind without loading a page,
        // so the store has to stand at its beginning first.
        job_.RewindStore();
        // Solid fills go out before the lines and texts, so that those are drawn over the filled
        // areas.
        SolidFills();
        SingleFigures();
        StructuralLists();
        PatternFigures();
        Blocks();
        Stairs();
        Bodies();
        MultiLineTexts();
        Dimensions();
        Splines();
        Polylines();
        Labels();
        Balloons();
        Contours();
        Surveys();
        Sections();
        PaperFrames();
        Rebars();
        RebarDimensions();
        RebarMarks();
        Clothoids();
        Roads();
        Send(ClosingCommands(setup_.settings));
        // Set before the final wait, because a stop may still arrive during it. The handler then
        // leaves out the closing commands, which would otherwise go out twice.
        closed_ = true;
        // The last figures leave the line before the channel closes.
        while (!device_failed_ && job_.Port().Ready() == 0) Wait();
    } catch (const Stop&) {
        stopped_ = true;
        // Send does not look at the stop request, so it can be called here without throwing Stop
        // again. PU comes first because the stop may have left the pen down in the middle of a
        // figure.
        if (!closed_) Send("PU;" + ClosingCommands(setup_.settings));
    }
    // Whatever is left below a full chunk is written now. This must follow the last Send.
    FlushSpool();
    // What the channel still holds after a stop (the rest of the last
    // figure, pen-up and the closing commands) goes to the plotter: left
    // without them it keeps its pen down and its sheet in. A plotter that
    // takes nothing for a while is left as it is.
    const bool whole = !stopped_ || DrainAfterStop();
    // The channel is asked before it is closed. After an incomplete drain, the answer tells
    // whether the plotter stopped between two commands or inside one, and so which text is shown.
    const bool between = whole || job_.Port().TakenEndsACommand();
    job_.Port().Close();
    if (stopped_) {
        if (whole) {
            Tell("作図を中止しました");
        } else if (between) {
            Tell("作図を中止しました (プロッタが終わりのコマンドを受け取っていません)");
        } else {
            Tell("作図を中止しました (プロッタはコマンドの途中です)");
        }
        return 0;
    }
    if (!device_failed_ && !spool_failed_) MessageBeep(0xFFFFFFFF);
    // After a device or spool failure the text naming the cause stays as the last status. The
    // result is still 1, since every list was walked.
    if (!device_failed_ && !spool_failed_) Tell("作図を終了しました");
    return 1;
}

// This is where the walk can be stopped: Stop unwinds from here to Run, so a figure's commands are
// either handed over whole or not begun.
void CPlotterPass::Wait() {
    for (;;) {
        if (job_.Stopping()) throw Stop{};
        CheckMessage();
        // The message just dispatched may itself be the cancel, so the request is looked at again
        // before anything more is sent.
        if (job_.Stopping()) throw Stop{};
        // With the device given up there is no channel to wait for. The message was still
        // dispatched, so the window answers while the spool file is being filled.
        if (device_failed_) return;
        const int ready = job_.Port().Ready();
        // A failed write may first show while the channel is polled, so the failure is tested
        // after Ready and before its answer is used.
        if (job_.Port().WriteFailed()) {
            device_failed_ = true;
            Tell("プロッタへ書けません (" + job_.Port().LineError() + ")。スプールファイルにだけ書きます");
            return;
        }
        if (ready != 0) return;
        // The short sleep keeps the loop from using a whole processor while the plotter is busy.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Wait cannot serve here, as it would throw at once on the stop request that is still set. This
// loop ignores the request and ends by the clock instead.
bool CPlotterPass::DrainAfterStop() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopDrainMs);
    bool told = false;
    for (;;) {
        if (device_failed_) return false;
        const int ready = job_.Port().Ready();
        if (job_.Port().WriteFailed()) {
            device_failed_ = true;
            return false;
        }
        if (ready != 0) return true;
        // The deadline is tested after the channel, so a channel that empties at the last moment
        // still counts as drained.
        if (std::chrono::steady_clock::now() >= end) return false;
        // The status is given once, on the first try that finds the channel busy, and not on every
        // millisecond of the wait.
        if (!told) Tell("作図を中止しています");
        told = true;
        CheckMessage();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool CPlotterPass::Shown(int group, int layer) const {
    return pass_common::Shown(job_.PrintChoice(), group, layer);
}

void CPlotterPass::Send(const std::string& bytes) {
    if (bytes.empty()) return;
    // A failed device skips just this part, and the same bytes still go on to the spool below. In
    // the call where the write fails, the spool gets them too.
    if (!device_failed_) {
        job_.Port().Write(bytes.data(), bytes.size());
        if (job_.Port().WriteFailed()) {
            device_failed_ = true;
            Tell("プロッタへ書けません (" + job_.Port().LineError() + ")。スプールファイルにだけ書きます");
        }
    }
    if (spool_failed_ || !job_.Spool().IsOpen()) return;
    spool_pending_ += bytes;
    // The bytes are appended before the size is tested, so a written piece can be larger than
    // kSpoolChunk by part of the last figure.
    if (spool_pending_.size() >= kSpoolChunk) FlushSpool();
}

void CPlotterPass::FlushSpool() {
    CFile& spool = job_.Spool();
    if (spool_pending_.empty() || spool_failed_ || !spool.IsOpen()) return;
    try {
        spool.Write(spool_pending_.data(), static_cast<UINT>(spool_pending_.size()));
    } catch (const CFileException& e) {
        // Once this is set, Send and FlushSpool pass over the spool file, so the failure is
        // reported once and the plot continues.
        spool_failed_ = true;
        Tell("スプールファイルに書けません: " + e.m_strFileName + " (" + std::strerror(e.m_lOsError) + ")");
    }
    // The buffer is emptied after a failure too, so bytes that could not be written are not kept.
    spool_pending_.clear();
}

// A group outside the table gets a default-made GroupScale. PlotCircle uses the result to choose
// between an arc and chords.
CPlotterDriver::GroupScale CPlotterPass::GroupOf(int group) const {
    CPlotterDriver::GroupScale scale;
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || group < 0 || group >= table->head.groups) return scale;
    if (CZemInfo::xRate != nullptr && CZemInfo::yRate != nullptr) {
        scale.x_rate = CZemInfo::xRate[group];
        scale.y_rate = CZemInfo::yRate[group];
    }
    // The origin is divided by the size of one plotter step to match the records, which are
    // already in steps. An origin of 100 with a unit of 0.025 becomes 4000.
    const double step = setup_.settings.plotter_unit;
    if (step > 0) {
        scale.origin_x = table->group[group].origin_x / step;
        scale.origin_y = table->group[group].origin_y / step;
    }
    return scale;
}

// Texts take the group's horizontal scale alone. An unknown group, or a missing table, leaves the
// text at scale 1.
double CPlotterPass::TextScale(int group) const {
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || group < 0 || group >= table->head.groups) return 1;
    return table->group[group].scale_x;
}

// ---- Parts shared by the walks

void CPlotterPass::Point(const PTDT& point, bool test) {
    Figure(point.header.group, point.header.layer, test, [&](std::string& o) { return driver_.PlotPoint(o, point); });
}

void CPlotterPass::Line(LINE& line, bool test) {
    Figure(line.header.group, line.header.layer, test, [&](std::string& o) { return driver_.PlotLine(o, line); });
}

// The group's scale is looked up inside the step, so a circle that fails the layer test costs no
// lookup.
void CPlotterPass::Circle(const CIRL& circle, bool test) {
    Figure(circle.header.group, circle.header.layer, test,
           [&](std::string& o) { return driver_.PlotCircle(o, circle, GroupOf(circle.header.group)); });
}

void CPlotterPass::Ellipse(const DAEN& ellipse, bool test) {
    Figure(ellipse.header.group, ellipse.header.layer, test,
           [&](std::string& o) { return driver_.PlotEllipse(o, ellipse); });
}

void CPlotterPass::Word(const S_WORD& word, bool test) {
    Figure(word.header.group, word.header.layer, test,
           [&](std::string& o) { return driver_.PlotText(o, word, TextScale(word.header.group)); });
}

// The converted word is a temporary that lives until Word returns, which is long enough because
// the figure is built and sent within that call.
void CPlotterPass::Item(const TEXT& item, bool test) { Word(CWinDriver::WordOf(item), test); }

void CPlotterPass::Chain(const H_FIG& header, const DPT* points, int32_t count, bool test) {
    // The pieces run between neighbours and the chain is not closed: four points give three
    // pieces, and fewer than two give none. Each piece waits for the channel on its own, so a long
    // chain can be stopped midway.
    for (int32_t i = 0; points != nullptr && i + 1 < count; ++i) {
        LINE piece{};
        piece.header = header;
        piece.x1 = points[i].x;
        piece.y1 = points[i].y;
        piece.x2 = points[i + 1].x;
        piece.y2 = points[i + 1].y;
        Line(piece, test);
    }
}

// ---- Solid fills

void CPlotterPass::Fill(const HATCH& hatching, bool progress) {
    Wait();
    if (hatching.head.pattern == kHatchSolidFill && hatching.points != nullptr && hatching.point_count > 0) {
        const PTDT& first = hatching.points[0];
        // The first vertex's group and layer decide for the whole area. The other vertices'
        // headers are not looked at.
        if (Shown(first.header.group, first.header.layer)) {
            // The outline is copied because FillPolygon takes plain points, while the hatching
            // stores full point records.
            std::vector<DPT> vertices(static_cast<size_t>(hatching.point_count));
            for (int32_t i = 0; i < hatching.point_count; ++i) {
                vertices[static_cast<size_t>(i)] = {hatching.points[i].x, hatching.points[i].y};
            }
            out_.clear();
            CPlotterDriver::FillPolygon(out_, vertices.data(), hatching.point_count);
            Send(out_);
        }
    }
    // Progress moves even when nothing was filled, so every entry of the hatching list is counted
    // whatever its pattern or layer.
    if (progress) job_.StepProgress();
}

void CPlotterPass::SolidFills() {
    for (int32_t n = 0; n < CHatchingList::No; ++n) Fill(CHatchingList::data[n], true);
    for (int32_t n = 0; n < CObjectList::No; ++n) {
        const OBJECT& block = CObjectList::data[n];
        for (int32_t i = 0; block.hatchings != nullptr && i < block.counts.hatch_count; ++i) {
            // Block hatchings are filtered before the call, so those with another pattern cost no
            // wait. They also leave the progress count alone.
            if (block.hatchings[i].head.pattern == kHatchSolidFill) Fill(block.hatchings[i], false);
        }
    }
}

// ---- Single figures, page by page

void CPlotterPass::SingleFigures() {
    SNG_LST& d = CSingleList::data;
    // `count` covers all pages of a kind, while `p` is the place within the loaded page. `i`
    // therefore counts the records and `p` starts afresh from what NextPage answers.
    auto walk = [&](int kind, auto one) {
        int p = 0;
        for (int32_t i = 0; i < d.pos.count[kind]; ++i) {
            Wait();
            // The next page is loaded when another record is due, not when the page becomes full.
            // A kind that ends exactly on a page boundary loads nothing further.
            if (p == kPageRecords) p = job_.NextPage(kind);
            one(p);
            ++p;
            job_.StepProgress();
        }
    };
    // The wait is made above; each figure is then sent directly.
    walk(kSinglePoints, [&](int p) {
        // The record is looked up anew for each figure, as loading a page can replace what the
        // arrays hold.
        const PTDT& f = d.points[p];
        Direct(f.header.group, f.header.layer, true, [&](std::string& o) { return driver_.PlotPoint(o, f); });
    });
    walk(kSingleLines, [&](int p) {
        LINE& f = d.lines[p];
        Direct(f.header.group, f.header.layer, true, [&](std::string& o) { return driver_.PlotLine(o, f); });
    });
    walk(kSingleCircles, [&](int p) {
        const CIRL& f = d.circles[p];
        Direct(f.header.group, f.header.layer, true,
               [&](std::string& o) { return driver_.PlotCircle(o, f, GroupOf(f.header.group)); });
    });
    walk(kSingleEllipses, [&](int p) {
        const DAEN& f = d.ellipses[p];
        Direct(f.header.group, f.header.layer, true, [&](std::string& o) { return driver_.PlotEllipse(o, f); });
    });
    walk(kSingleTexts, [&](int p) {
        const S_WORD& f = d.words[p];
        Direct(f.header.group, f.header.layer, true,
               [&](std::string& o) { return driver_.PlotText(o, f, TextScale(f.header.group)); });
    });
}

// ---- Grids to signs

void CPlotterPass::StructuralLists() {
    for (int32_t n = 0; n < CStreetList::No && n < kStreetCapacity; ++n) {
        STREET& grid = CStreetList::data[n];
        // Each stored count is passed through Within together with the capacity of its array, so
        // that a bad count does not lead past the end.
        for (int32_t i = 0; i < Within(grid.point_count, kStreetFigures); ++i) {
            Point(grid.points[i], true);
            job_.StepProgress();
        }
        for (int32_t i = 0; i < Within(grid.line_count, kStreetFigures); ++i) {
            Line(grid.lines[i], true);
            job_.StepProgress();
        }
        for (int32_t i = 0; i < Within(grid.circle_count, kStreetFigures); ++i) {
            Circle(grid.circles[i], true);
            job_.StepProgress();
        }
        for (int32_t i = 0; i < Within(grid.text_count, kStreetFigures); ++i) {
            Item(grid.texts[i], true);
            job_.StepProgress();
        }
    }
    // Pillars, walls, openings and steel members share this walk. Progress moves once per element,
    // however many figures it has.
    auto linesAndCircles = [&](LINE* lines, int32_t lineCount, CIRL* circles, int32_t circleCount) {
        for (int32_t i = 0; i < Within(lineCount, kElementFigures); ++i) Line(lines[i], true);
        for (int32_t i = 0; i < Within(circleCount, kElementFigures); ++i) Circle(circles[i], true);
        job_.StepProgress();
    };
    for (int32_t n = 0; n < CPillarList::No; ++n) {
        PILLAR& e = CPillarList::data[n];
        linesAndCircles(e.lines, e.line_count, e.circles, e.circle_count);
    }
    for (int32_t n = 0; n < CWallList::No; ++n) {
        WALL& e = CWallList::data[n];
        linesAndCircles(e.lines, e.line_count, e.circles, e.circle_count);
    }
    for (int32_t n = 0; n < COpenwallList::No; ++n) {
        OPEN& e = COpenwallList::data[n];
        // An opening without its sill shows none of its figures.
        if (e.param.sill == 1) {
            linesAndCircles(e.lines, e.line_count, e.circles, e.circle_count);
        } else {
            // The skipped opening still counts as one element, so the progress total comes out the
            // same.
            job_.StepProgress();
        }
    }
    for (int32_t n = 0; n < CSteelList::No; ++n) {
        STEEL& e = CSteelList::data[n];
        linesAndCircles(e.lines, e.counts.line_count, e.circles, e.counts.circle_count);
    }
    for (int32_t n = 0; n < CArcObjList::No; ++n) {
        ARCOBJ& e = CArcObjList::data[n];
        for (int32_t i = 0; i < Within(e.counts.line_count, kArcObjFigures); ++i) {
            // A fitting's line on a negative layer is its construction.
            if (e.lines[i].header.layer < 0) {
                // The wait is kept for a skipped line, so the window still answers and a stop is
                // still noticed through a long run of them.
                Wait();
                continue;
            }
            Line(e.lines[i], true);
        }
        for (int32_t i = 0; i < Within(e.counts.circle_count, kArcObjFigures); ++i) {
            Circle(e.circles[i], true);
            job_.StepProgress();
        }
        // A fitting counts once for itself in addition to once per circle. Its lines are not
        // counted.
        job_.StepProgress();
    }
    for (int32_t n = 0; n < CSignList::No; ++n) {
        SIGN& e = CSignList::data[n];
        for (int32_t i = 0; i < Within(e.counts.line_count, kSignLines); ++i) Line(e.lines[i], true);
        for (int32_t i = 0; i < Within(e.counts.circle_count, kSignCircles); ++i) Circle(e.circles[i], true);
        // Texts are sent last, after the sign's lines and circles.
        for (int32_t i = 0; i < Within(e.counts.text_count, kSignTexts); ++i) Item(e.texts[i], true);
        job_.StepProgress();
    }
}

void CPlotterPass::PatternFigures() {
    for (int32_t n = 0; n < CHatchingList::No; ++n) {
        HATCH& h = CHatchingList::data[n];
        // Solid hatchings were already sent and counted by SolidFills. Taking them here would draw
        // their stored figures over the fill.
        if (h.head.pattern == kHatchSolidFill) continue;
        // The arrays of a hatching may be absent, so each loop tests its pointer before using the
        // count.
        for (int32_t i = 0; h.points != nullptr && i < h.point_count; ++i) {
            Point(h.points[i], true);
            job_.StepProgress();
        }
        for (int32_t i = 0; h.lines != nullptr && i < h.line_count; ++i) {
            Line(h.lines[i], true);
            job_.StepProgress();
        }
        for (int32_t i = 0; h.circles != nullptr && i < h.circle_count; ++i) {
            Circle(h.circles[i], true);
            job_.StepProgress();
        }
        for (int32_t i = 0; h.ellipses != nullptr && i < h.ellipse_count; ++i) {
            Ellipse(h.ellipses[i], true);
            job_.StepProgress();
        }
    }
}
