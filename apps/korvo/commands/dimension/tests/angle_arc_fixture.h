// The angle and arc-length dimension modules under test on a recording
// surface: the pick fixture's drawing (rate 1: window = base x + 210,
// 148.5 - base y), the modules' hooks recording what they ask for, the
// dialog's decision as the module receives it, and the dimensions they
// commit compared without their ids.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "dimension/angle_dim_command.h"
#include "dimension/arc_dim_command.h"
#include "dimension/dimension_build.h"
#include "dimension/tests/dim_test_support.h"
#include "measureset/measureset.h"
#include "shared/tests/command_surface_fixture.h"

// A line given in window pixels.
inline LINE WLine(int id, double x1, double y1, double x2, double y2, int group = 0) {
    LINE l = Ln(group, x1, y1, x2, y2);
    l.header.id = id;
    l.header.colour = 0x0000ff;
    l.length = std::hypot(x2 - x1, y2 - y1);
    l.angle = std::atan2(y2 - y1, x2 - x1);
    return l;
}

class AngleArcTest : public CommandSurfaceTest {
protected:
    explicit AngleArcTest(HWND window) : CommandSurfaceTest(window, "/home/user/dimensions.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        saved_decimals_ = CZemInfo::msr_pos;
        saved_offset_ = CZemInfo::b_mode.dim_text_offset;
        CZemInfo::msr_pos = 2;
        CZemInfo::b_mode.dim_text_offset = 1;
        CZemInfo::f_dsp.repainted = 1;
        CMeasureList().FreeMemory();
        ResetAngleDimHooks();
        ResetArcDimHooks();
        const int commands[] = {505, 507};
        DimModuleHooks* both[] = {&AngleDimHooks(), &ArcDimHooks()};
        for (int k = 0; k < 2; ++k) {
            DimModuleHooks& hooks = *both[k];
            const int command = commands[k];
            hooks.open_dialog = [this](int id) { opened.push_back(id); };
            hooks.show_dialog = [this, command](int show) { shown.push_back(command * 10 + show); };
            hooks.popup = [this](int, int, const std::vector<unsigned>& greyed, unsigned checked) {
                popups.push_back(greyed);
                checks.push_back(checked);
                return 1;
            };
            hooks.start_dimension = [this](int id) { started.push_back(id); };
        }
    }
    void TearDown() override {
        if (module.cancel) module.cancel();
        CWorkList::data.mode = 0;
        ResetAngleDimHooks();
        ResetArcDimHooks();
        CMeasureList().FreeMemory();
        CZemInfo::msr_pos = saved_decimals_;
        CZemInfo::b_mode.dim_text_offset = saved_offset_;
        CommandSurfaceTest::TearDown();
        ClearUiRecord();
    }

    // The dialog's 決定 for `command` with `tolerance`: arrows of kind 1
    // inward, both extension lines, sizes in paper millimetres.
    int Decide(int command, const TOLERANCE& tolerance = TOLERANCE{}, bool comma = false) {
        B_MEASURE block{};
        block.kind = static_cast<int16_t>(command);
        block.arrow1 = block.arrow2 = 1;
        block.dir1 = block.dir2 = 1;
        block.ext1_on = block.ext2_on = 1;
        block.comma = comma ? 1 : 0;
        block.dist1 = 2;
        block.dist2 = 1.5;
        block.arrow_size = 2.5;
        block.ext_len1 = 8;
        block.ext_len2 = 7;
        block.text_height = 3.5;
        block.text_width = 2.5;
        const dim_test::Decision decision(block, tolerance, "ＭＳ ゴシック");
        return SendRecord(command, 902, decision.payload, sizeof decision.payload);
    }

    // Lines and circles given in window pixels, in the store (base) and
    // on the display list.
    void DrawLines(const std::vector<LINE>& window_lines) {
        std::vector<LINE> stored;
        for (const LINE& l : window_lines) {
            LINE b = l;
            b.x1 = l.x1 - 210, b.y1 = 148.5 - l.y1;
            b.x2 = l.x2 - 210, b.y2 = 148.5 - l.y2;
            b.angle = std::atan2(b.y2 - b.y1, b.x2 - b.x1);
            stored.push_back(b);
        }
        pick.Store(stored);
        pick.Show(window_lines);
    }
    void DrawCircles(const std::vector<CIRL>& window_circles) {
        std::vector<CIRL> stored;
        for (const CIRL& c : window_circles) {
            CIRL b = c;
            b.x = c.x - 210, b.y = 148.5 - c.y;
            stored.push_back(b);
        }
        pick.Store(stored);
        pick.Show(window_circles);
    }
    static int Dimensions() { return CMeasureList::No; }
    static const MEASURE& Dimension(int i) { return CMeasureList::data[i]; }
    // A dimension with its ids and kind codes cleared, as an undo and a
    // redo give it back with new ones.
    static MEASURE WithoutIds(MEASURE m) {
        for (int i = 0; i < kMeasurePoints; ++i) m.points[i].header.id = 0;
        for (int i = 0; i < kMeasureLines; ++i) m.lines[i].header.id = 0;
        for (int i = 0; i < kMeasureCircles; ++i) m.circles[i].header.id = 0;
        for (int i = 0; i < kMeasureTexts; ++i) m.texts[i].header.id = 0;
        return m;
    }
    // The drawing's dimensions without ids.
    static std::vector<MEASURE> Drawing() {
        std::vector<MEASURE> all;
        for (int i = 0; i < CMeasureList::No; ++i) all.push_back(WithoutIds(CMeasureList::data[i]));
        return all;
    }
    static bool Same(const std::vector<MEASURE>& a, const std::vector<MEASURE>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (std::memcmp(&a[i], &b[i], sizeof(MEASURE)) != 0) return false;
        }
        return true;
    }
    // Undone and redone twice: the drawing before the steps, then after.
    void ExpectUndoRedoTwice(int steps, const std::vector<MEASURE>& before) {
        const std::vector<MEASURE> after = Drawing();
        CUndoStack undo;
        for (int round = 0; round < 2; ++round) {
            for (int s = 0; s < steps; ++s) ASSERT_EQ(undo.Undo(), 1) << "round " << round;
            EXPECT_TRUE(Same(Drawing(), before)) << "undone, round " << round;
            for (int s = 0; s < steps; ++s) ASSERT_EQ(undo.Redo(), 1) << "round " << round;
            EXPECT_TRUE(Same(Drawing(), after)) << "redone, round " << round;
        }
    }

    std::vector<int> opened;
    std::vector<int> shown;
    std::vector<std::vector<unsigned>> popups;
    std::vector<unsigned> checks;
    std::vector<int> started;

private:
    int16_t saved_decimals_ = 0;
    double saved_offset_ = 0;
};
