// The corner commands under test as the routers drive them, on the pick
// fixture's drawing (rate 1: window = base x + 210, 148.5 - base y): lines
// and circles given in window pixels are put into the drawing and on the
// screen, and what the drawing holds is read back in window pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/tests/command_surface_fixture.h"

struct Seg {
    double x1, y1, x2, y2;
};
// Lines as text for a failure's message.
inline std::string LinesText(const std::vector<Seg>& lines) {
    std::string s;
    for (const Seg& l : lines) {
        s += "(" + std::to_string(l.x1) + "," + std::to_string(l.y1) + ")-(" + std::to_string(l.x2) + "," +
             std::to_string(l.y2) + ") ";
    }
    return s;
}
// A circle in window pixels; angles as stored (base, counter-clockwise).
struct Arc {
    double x, y, r, start, end;
};

class CornerTest : public CommandSurfaceTest {
protected:
    using CommandSurfaceTest::CommandSurfaceTest;

    // Lines take ids from 101 and the colour 0x0000ff (and the element
    // flags `flags` gives), circles ids from 201.
    void Draw(const std::vector<Seg>& lines, const std::vector<Arc>& circles = {},
              const std::vector<uint8_t>& flags = {}) {
        std::vector<LINE> stored, shown;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Seg& s = lines[i];
            const DPT a = B(s.x1, s.y1), b = B(s.x2, s.y2);
            LINE base = Ln(0, a.x, a.y, b.x, b.y);
            LINE on_screen = Ln(0, s.x1, s.y1, s.x2, s.y2);
            base.header.id = on_screen.header.id = static_cast<int32_t>(101 + i);
            base.header.colour = on_screen.header.colour = 0x0000ff;
            if (i < flags.size()) base.header.flag = on_screen.header.flag = flags[i];
            stored.push_back(base);
            shown.push_back(on_screen);
        }
        std::vector<CIRL> stored_c, shown_c;
        for (size_t i = 0; i < circles.size(); ++i) {
            const Arc& c = circles[i];
            const DPT centre = B(c.x, c.y);
            CIRL base = Ci(0, centre.x, centre.y, c.r, c.start, c.end);
            base.header.id = static_cast<int32_t>(201 + i);
            stored_c.push_back(base);
            shown_c.push_back(Shown(base));
        }
        PickWork w;
        w.Store(stored);
        w.Show(shown);
        w.Store(stored_c);
        w.Show(shown_c);
    }
    std::vector<Seg> WindowLines() {
        std::vector<Seg> out;
        for (int32_t i = 0; i < Lines(); ++i) {
            const LINE l = StoredLine(i);
            out.push_back(Seg{l.x1 + 210, 148.5 - l.y1, l.x2 + 210, 148.5 - l.y2});
        }
        return out;
    }
    int32_t StoredCircles() const { return CSingleList::data.pos.count[2]; }
    std::vector<Arc> WindowCircles() {
        struct Probe : CDrawData {
            using CSingleList::GetCircle;
        } probe;
        std::vector<Arc> out;
        for (int32_t i = 0; i < StoredCircles(); ++i) {
            CIRL c{};
            EXPECT_EQ(probe.GetCircle(i, &c), 1);
            out.push_back(Arc{c.x + 210, 148.5 - c.y, c.radius, c.start, c.end});
        }
        return out;
    }
};
