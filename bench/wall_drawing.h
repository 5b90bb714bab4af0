// The drawing the wall cases of korvo_bench build in the stores: kLines
// lines below 10,000 walls 2 thick with a finish of 0.5, each from (x, y)
// to (x + 10, y), 20 apart along x in rows of 100 that lie 20 apart along
// y; and the active window entry naming a drawing of the case's own, so
// that the undo history is the case's.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

#include "bench_support.h"
#include "drawset/drawdata.h"
#include "wallset/wallset.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace wall_drawing {

const int32_t kLines = bench::DrawingSize(1000000);
constexpr int kWalls = 10000;
constexpr int kRowWalls = 100;

using Clock = std::chrono::steady_clock;
inline double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The mean times of the case and of its yardstick over the iterations, in
// ms, and their ratio: the counters `what`_ms, yardstick_ms and
// `what`_per_yardstick.
inline void CountRatio(benchmark::State& state, const std::string& what, double whole_ms, double yard_ms) {
    const double n = static_cast<double>(state.iterations());
    state.counters[what + "_ms"] = whole_ms / n;
    state.counters["yardstick_ms"] = yard_ms / n;
    state.counters[what + "_per_yardstick"] = whole_ms / std::max(1e-9, yard_ms);
}

class Painter : public CDrawData {
public:
    int SaveSingleLine(int n, LINE* r) { return CSingleList::SaveLine(n, r); }
    int EofSingleLine() { return CSingleList::EofLine(); }
};

inline LINE Seg(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    return l;
}

// A side of the wall from p to q, d either side of the guide.
inline STRAIGHT_SIDE Side(DPT p, DPT q, double d) {
    const double len = std::hypot(q.x - p.x, q.y - p.y);
    const double nx = -(q.y - p.y) / len * d, ny = (q.x - p.x) / len * d;
    STRAIGHT_SIDE s{};
    s.lines[0] = Seg(p.x + nx, p.y + ny, q.x + nx, q.y + ny);
    s.lines[1] = Seg(p.x - nx, p.y - ny, q.x - nx, q.y - ny);
    s.lines[2] = Seg(p.x + nx, p.y + ny, p.x - nx, p.y - ny);
    s.lines[3] = Seg(q.x + nx, q.y + ny, q.x - nx, q.y - ny);
    return s;
}

// The wall of the drawing from p to q, not yet in the list.
inline WALL Wall(DPT p, DPT q) {
    WALL w{};
    w.param.start = p;
    w.param.end = q;
    w.param.thickness = 2;
    w.param.offset = 1;
    w.frame[0].straight = Side(p, q, 1);
    w.frame[1].straight = Side(p, q, 1.5);
    return w;
}
inline bool AddWall(const WALL& w) {
    B_WALL param = w.param;
    FRAME1 frame{{w.frame[0].straight, w.frame[1].straight}};
    return CWallList().MakeWall(&param, &frame) == 1;
}
// Wall n of the drawing's rows.
inline WALL RowWall(int n) {
    const double x = n % kRowWalls * 20.0, y = n / kRowWalls * 20.0;
    return Wall({x, y}, {x + 10, y});
}

// The work buffer, the single-figure store and the display list made under
// names ending in `tag`, and the drawing's lines saved; false when a store
// is missing.
inline bool LinesInStores(Painter& painter, CWorkList& work, const std::string& tag) {
    if (work.AllocateMemory(("WorkList." + tag).c_str()) != 1 ||
        painter.CSingleList::AllocateMemory(("SingleList." + tag).c_str(), 1000, kLines, 1000, 1000, 1000) != 1 ||
        painter.CDisplayList::AllocateMemory(("DisplayList." + tag).c_str(), 1000, kLines + 200000, 1000, 1000,
                                             1000, 1000, 1000, 1000) != 1) {
        return false;
    }
    SNG_LST& s = CSingleList::data;
    s.pos.count[kSingleLines] = s.pos.page[kSingleLines] = s.pos.window[kSingleLines] = 0;
    LINE batch[100];
    for (int32_t i = 0; i < kLines; i += 100) {
        for (int k = 0; k < 100; ++k) {
            batch[k] = Seg((i + k) % 1000, -100 - (i + k) / 1000 % 500, (i + k) % 1000 + 10, -95);
            batch[k].header.id = i + k;
        }
        painter.SaveSingleLine(100, batch);
        ++s.pos.page[kSingleLines];
    }
    s.pos.count[kSingleLines] = kLines;
    painter.EofSingleLine();
    return true;
}

// The active window entry names `path` on `window` while this lives.
class ActiveDrawing {
public:
    ActiveDrawing(HWND window, const char* path) : saved_(CZemInfo::b_mdi.wnd[0]) {
        BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
        std::memset(active.path, 0, sizeof active.path);
        std::strncpy(active.path, path, sizeof active.path - 1);
        active.window = window;
    }
    ~ActiveDrawing() { CZemInfo::b_mdi.wnd[0] = saved_; }
    ActiveDrawing(const ActiveDrawing&) = delete;
    ActiveDrawing& operator=(const ActiveDrawing&) = delete;

private:
    BMDI_WND saved_;
};

}  // namespace wall_drawing
