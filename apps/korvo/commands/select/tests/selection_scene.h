// The scene of the selection edits' module tests: lines and circles laid
// out in window pixels (rate 1), the mouse as the routers deliver it, the
// drawing's lines read back in window pixels, and a round pillar, whose
// curves cannot become polylines.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "pillarset/pillarset.h"
#include "polyset/polyset.h"
#include "shared/tests/command_surface_fixture.h"

using Segment = std::array<double, 4>;

class SelectionSceneTest : public CommandSurfaceTest {
protected:
    using CommandSurfaceTest::CommandSurfaceTest;

    void TearDown() override {
        // Polylines and pillars the cases made or left.
        CPolyList().FreeMemory();
        CPillarList().FreeMemory();
        CommandSurfaceTest::TearDown();
        // The beeps and boxes of a case are its own.
        ClearUiRecord();
    }

    // Lines of the drawing given in window coordinates (ids 101 on).
    void AddLines(const std::vector<Segment>& ends) {
        std::vector<LINE> lines;
        for (const auto& e : ends) {
            const DPT a = B(e[0], e[1]);
            const DPT b = B(e[2], e[3]);
            LINE l = Ln(0, a.x, a.y, b.x, b.y);
            l.header.id = 101 + static_cast<int32_t>(lines.size());
            l.header.colour = 0x00ff00;
            lines.push_back(l);
        }
        pick.Store(lines);
        pick.GetDataFromList();
    }
    void AddCircle(double x, double y, double r) {
        const DPT c = B(x, y);
        pick.Store(std::vector<CIRL>{Ci(0, c.x, c.y, r)});
        pick.GetDataFromList();
    }
    // A round pillar of radius 5 about window point (x, y).
    void AddRoundPillar(double x, double y) {
        B_PILLAR pillar{};
        std::strcpy(pillar.material, "SRC");
        CIRL round[2] = {Ci(0, B(x, y).x, B(x, y).y, 5), Ci(0, B(x, y).x, B(x, y).y, 4)};
        ASSERT_EQ(CPillarList().MakePillar(&pillar, round), 1);
        pick.GetDataFromList();
    }
    void Move(int x, int y, unsigned flags = 0) {
        CZemInfo::ms.pt[2] = DPT{static_cast<double>(x), static_cast<double>(y)};
        module.on_mouse(512, flags, x, y);
    }
    void Click(int x, int y, unsigned flags = 0) {
        Move(x, y);
        module.on_mouse(513, flags, x, y);
    }
    void Select(int x1, int y1, int x2, int y2, unsigned flags = 0) {
        Click(x1, y1);
        Move(x2, y2);
        Click(x2, y2, flags);
    }
    // The drawing's lines as window coordinates, in store order.
    std::vector<Segment> WindowLines() {
        std::vector<Segment> out;
        for (int32_t i = 0; i < Lines(); ++i) {
            const LINE l = StoredLine(i);
            out.push_back({l.x1 + 210, 148.5 - l.y1, l.x2 + 210, 148.5 - l.y2});
        }
        return out;
    }
    static void ExpectLines(const std::vector<Segment>& got, const std::vector<Segment>& want, const char* what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < want.size(); ++i) {
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(got[i][k], want[i][k], 1e-6) << what << " line " << i << " " << k;
            }
        }
    }
    int32_t Circles() const { return CSingleList::data.pos.count[2]; }
};
