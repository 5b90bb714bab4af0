// The delete commands under test as the routers drive them, on the pick
// fixture's drawing (rate 1: window = base x + 210, 148.5 - base y):
// figures given in window pixels are put into the store, the display list
// is rebuilt from the drawing, and what the drawing holds is read back in
// window pixels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "shared/tests/command_surface_fixture.h"

struct WinLine {
    double x1, y1, x2, y2;
    bool operator==(const WinLine& o) const {
        auto near = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
        return near(x1, o.x1) && near(y1, o.y1) && near(x2, o.x2) && near(y2, o.y2);
    }
    bool operator<(const WinLine& o) const {
        return std::tie(x1, y1, x2, y2) < std::tie(o.x1, o.y1, o.x2, o.y2);
    }
};
inline std::ostream& operator<<(std::ostream& os, const WinLine& l) {
    return os << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ")";
}

class DeleteCommandTest : public CommandSurfaceTest {
protected:
    DeleteCommandTest(HWND window, const char* path) : CommandSurfaceTest(window, path) {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ClearUiRecord();
    }

    // Figures in window pixels, each with its own id (from 1001), layer
    // `layer`, group 0.
    struct Scene {
        std::vector<WinLine> lines = {};
        std::vector<DPT> points = {};
        std::vector<DPT> circles = {};  // centre; radius circle_radius
        std::vector<DPT> ellipses = {};  // centre; axes 30 and 15
        std::vector<DPT> texts = {};     // lower left corner; 40 x 10
        std::vector<int> line_layers = {};  // per line, 0 when not given
        double circle_radius = 20;
    };
    void Put(const Scene& s) {
        int32_t id = 1001;
        std::vector<LINE> lines;
        for (size_t i = 0; i < s.lines.size(); ++i) {
            const WinLine& w = s.lines[i];
            const DPT a = B(w.x1, w.y1), b = B(w.x2, w.y2);
            const int layer = i < s.line_layers.size() ? s.line_layers[i] : 0;
            LINE l = Ln(0, a.x, a.y, b.x, b.y, layer);
            l.length = std::hypot(b.x - a.x, b.y - a.y);
            l.header.id = id++;
            lines.push_back(l);
        }
        std::vector<PTDT> points;
        for (const DPT& p : s.points) {
            const DPT b = B(p.x, p.y);
            PTDT r = Pt(0, b.x, b.y);
            r.header.id = id++;
            points.push_back(r);
        }
        std::vector<CIRL> circles;
        for (const DPT& c : s.circles) {
            const DPT b = B(c.x, c.y);
            CIRL r = Ci(0, b.x, b.y, s.circle_radius);
            r.header.id = id++;
            circles.push_back(r);
        }
        std::vector<DAEN> ellipses;
        for (const DPT& e : s.ellipses) {
            const DPT b = B(e.x, e.y);
            DAEN r = El(0, b.x, b.y, 30, 15);
            r.header.id = id++;
            ellipses.push_back(r);
        }
        std::vector<S_WORD> texts;
        for (const DPT& t : s.texts) {
            const DPT b = B(t.x, t.y);
            S_WORD r = Tx(0, b.x, b.y, 40, 10);
            r.header.id = id++;
            texts.push_back(r);
        }
        PickWork w;
        w.Store(lines);
        w.Store(points);
        w.Store(circles);
        w.Store(ellipses);
        w.Store(texts);
        pick.GetDataFromList();
    }

    // The store's lines in window pixels, sorted.
    std::vector<WinLine> WindowLines() {
        std::vector<WinLine> out;
        for (int32_t i = 0; i < Lines(); ++i) {
            const LINE l = StoredLine(i);
            out.push_back(WinLine{l.x1 + 210, 148.5 - l.y1, l.x2 + 210, 148.5 - l.y2});
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<WinLine> Sorted(std::vector<WinLine> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    static int32_t Count(int kind) { return CSingleList::data.pos.count[kind]; }
};
