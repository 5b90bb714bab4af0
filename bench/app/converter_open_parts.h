// The yardstick of a converter's open to first paint: its parts, each
// measured alone on the drawing the open just made: the conversion of the
// source into a file of its own, CZemFile::ReadFile of the converted
// drawing, GetDataFromList and one CDrawData::Redraw on a raster surface of
// the live drawing window's size. The DXF and the P21 open cases time their
// parts through it, so both yardsticks are the same sum.
#pragma once

#include <benchmark/benchmark.h>

#include <QWidget>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ZemFile/ZemFile.h"
#include "app/app_bench.h"
#include "drawset/drawdata.h"
#include "dxf_yardsticks.h"
#include "platform/dc.h"
#include "platform/raster_surface.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

namespace converter_open_parts {

class Parts {
public:
    // Times one round of the parts. `convert(own)` converts the source into
    // `own` and answers the converter's result (1 when it succeeded);
    // `converted` is the drawing the program's open converted, read again.
    // Answers the reason to skip the case with, or nullptr.
    template <class Convert>
    const char* TimeOnce(Convert convert, const std::string& own, const std::string& converted) {
        const auto c0 = Clock::now();
        const int converted_ok = convert(own);
        const auto c1 = Clock::now();
        std::remove(own.c_str());
        if (converted_ok != 1) return "the converter refused the anchor";
        CZemFile reader;
        const auto r0 = Clock::now();
        if (reader.ReadFile(converted.c_str(), CZemInfo::_tbl) != 1) return "the converted drawing could not be read";
        const auto r1 = Clock::now();
        CDisplayList().GetDataFromList();
        const auto d1 = Clock::now();
        const QWidget* window = app_bench::LiveDrawingWidget();
        CRasterSurface surface(window->width(), window->height());
        CDC dc(&surface);
        const auto w0 = Clock::now();
        CDrawData().Redraw(&dc);
        const auto w1 = Clock::now();
        convert_.push_back(Seconds(c0, c1));
        read_.push_back(Seconds(r0, r1));
        display_.push_back(Seconds(r1, d1));
        redraw_.push_back(Seconds(w0, w1));
        return nullptr;
    }

    // The last round's parts together.
    double LastSum() const { return convert_.back() + read_.back() + display_.back() + redraw_.back(); }

    // The medians of the parts and their sum as the case's counters; the
    // conversion's under `convert_counter`.
    void Report(benchmark::State& state, const char* convert_counter) const {
        using dxf_yardsticks::Median;
        state.counters[convert_counter] = Median(convert_) * 1e3;
        state.counters["zem_read_ms"] = Median(read_) * 1e3;
        state.counters["display_list_ms"] = Median(display_) * 1e3;
        state.counters["redraw_ms"] = Median(redraw_) * 1e3;
        state.counters["yardstick_ms"] = (Median(convert_) + Median(read_) + Median(display_) + Median(redraw_)) * 1e3;
    }

private:
    using Clock = std::chrono::steady_clock;
    static double Seconds(Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    }
    std::vector<double> convert_, read_, display_, redraw_;
};

}  // namespace converter_open_parts
