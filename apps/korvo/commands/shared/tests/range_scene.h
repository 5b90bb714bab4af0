// A scene for commands that cut, trim or release what lies in a range, driven
// as the routers drive them, on the pick fixture's drawing (rate 1: window = base x + 210,
// 148.5 - base y): lines, circles and texts given in window pixels are put
// into the drawing and on the screen, walls, pillars and openings into
// their lists, and what the drawing holds is read back in window pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "shared/tests/command_surface_fixture.h"
#include "shared/tests/wall_frames.h"
#include "wallset/wallset.h"

struct Seg {
    double x1, y1, x2, y2;
};
inline bool operator<(const Seg& a, const Seg& b) {
    return std::tie(a.x1, a.y1, a.x2, a.y2) < std::tie(b.x1, b.y1, b.x2, b.y2);
}
inline std::string LinesText(const std::vector<Seg>& lines) {
    std::string s;
    for (const Seg& l : lines) {
        s += "(" + std::to_string(l.x1) + "," + std::to_string(l.y1) + ")-(" + std::to_string(l.x2) + "," +
             std::to_string(l.y2) + ") ";
    }
    return s;
}
// A circle in window pixels; angles as stored.
struct Round {
    double x, y, r;
};
// A text's box in window pixels: left, bottom, width and height.
struct Box {
    double x, y, w, h;
};

class RangeSceneTest : public CommandSurfaceTest {
protected:
    using CommandSurfaceTest::CommandSurfaceTest;

    void TearDown() override {
        CommandSurfaceTest::TearDown();
        CWallList().FreeMemory();
        CPillarList().FreeMemory();
        COpenwallList().FreeMemory();
        ClearUiRecord();
    }

    // Lines take ids from 101 and the colour 0x0000ff, circles ids from
    // 201, texts from 301, all in group `group`.
    void Draw(const std::vector<Seg>& lines, const std::vector<Round>& circles = {}, const std::vector<Box>& texts = {},
              int group = 0) {
        std::vector<LINE> stored, shown;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Seg& s = lines[i];
            const DPT a = B(s.x1, s.y1), b = B(s.x2, s.y2);
            LINE base = Ln(group, a.x, a.y, b.x, b.y);
            base.header.id = static_cast<int32_t>(101 + i);
            base.header.colour = 0x0000ff;
            stored.push_back(base);
            shown.push_back(ShownLine(base));
        }
        std::vector<CIRL> stored_c, shown_c;
        for (size_t i = 0; i < circles.size(); ++i) {
            const DPT centre = B(circles[i].x, circles[i].y);
            CIRL base = Ci(group, centre.x, centre.y, circles[i].r);
            base.header.id = static_cast<int32_t>(201 + i);
            stored_c.push_back(base);
            shown_c.push_back(Shown(base));
        }
        std::vector<S_WORD> stored_t, shown_t;
        for (size_t i = 0; i < texts.size(); ++i) {
            const DPT at = B(texts[i].x, texts[i].y);
            S_WORD base = Tx(group, at.x, at.y, texts[i].w, texts[i].h);
            base.header.id = static_cast<int32_t>(301 + i);
            stored_t.push_back(base);
            shown_t.push_back(Shown(base));
        }
        pick.Store(stored);
        pick.Store(stored_c);
        pick.Store(stored_t);
        pick.GetDataFromList();
    }
    LINE ShownLine(const LINE& base) {
        LINE out = base;
        EXPECT_EQ(zem.BasToDspLine(&base, &out), 1);
        return out;
    }

    // The drawing's single lines in window pixels, sorted.
    std::vector<Seg> WindowLines() {
        std::vector<Seg> out;
        for (int32_t i = 0; i < Lines(); ++i) {
            const LINE l = StoredLine(i);
            out.push_back(Seg{l.x1 + 210, 148.5 - l.y1, l.x2 + 210, 148.5 - l.y2});
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    void ExpectLines(std::vector<Seg> want, const std::string& what) {
        const std::vector<Seg> got = WindowLines();
        std::sort(want.begin(), want.end());
        ASSERT_EQ(got.size(), want.size()) << what << ": " << LinesText(got);
        for (size_t i = 0; i < got.size(); ++i) {
            const bool same = std::fabs(got[i].x1 - want[i].x1) < 1e-6 && std::fabs(got[i].y1 - want[i].y1) < 1e-6 &&
                              std::fabs(got[i].x2 - want[i].x2) < 1e-6 && std::fabs(got[i].y2 - want[i].y2) < 1e-6;
            EXPECT_TRUE(same) << what << ": got " << LinesText(got) << " want " << LinesText(want);
        }
    }
    // Undone and redone twice, the drawing as `before` and `after` each time.
    void UndoRedo(const std::vector<Seg>& before, const std::vector<Seg>& after) {
        for (int round = 0; round < 2; ++round) {
            CUndoStack undo;
            ASSERT_EQ(undo.Undo(), 1);
            ExpectLines(before, "undone");
            ASSERT_EQ(undo.Redo(), 1);
            ExpectLines(after, "redone");
        }
    }
    static int32_t Circles() { return CSingleList::data.pos.count[2]; }
    static int32_t Texts() { return CSingleList::data.pos.count[4]; }

    // A straight wall of thickness 10 along base points s to e, its figures
    // made from its frame.
    static void AddWall(DPT s, DPT e) {
        B_WALL param{};
        param.start = s;
        param.end = e;
        param.thickness = 10;
        FRAME1 frame = StraightWallFrame(s, e, 5);
        ASSERT_EQ(CWallList().MakeWall(&param, &frame), 1);
    }
    // A square pillar of half side h about base point p.
    static void AddPillar(DPT p, double h) { ASSERT_EQ(MakeSquarePillar(p, h), 1); }
    // A straight opening of width w across a horizontal wall of thickness
    // 10 along y = `y`, centred at base x = `x`.
    static void AddOpening(double x, double y, double w) {
        auto seg = [](double x1, double y1, double x2, double y2) { return Ln(0, x1, y1, x2, y2); };
        B_OPEN param{};
        param.sill = 1;
        param.width = w;
        FRAME1 frame{};
        for (STRAIGHT_SIDE& side : frame.sides) {
            side.lines[0] = seg(x - w / 2, y + 5, x + w / 2, y + 5);
            side.lines[1] = seg(x + w / 2, y - 5, x - w / 2, y - 5);
            side.lines[2] = seg(x - w / 2, y + 5, x - w / 2, y - 5);
            side.lines[3] = seg(x + w / 2, y + 5, x + w / 2, y - 5);
        }
        ASSERT_EQ(COpenwallList().MakeOpenwall(&param, &frame), 1);
    }
};
