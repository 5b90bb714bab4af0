// The six structure modules side by side: one row per module naming what
// the shared frame asks of each (its ids, its menu and items, its pen, its
// steps, its window, its dialogs), and a fixture that drives the row's
// module on the recording surface with every module's dialog hooks as the
// program installs them (or empty, for the cases without windows).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "draw/draw.h"
#include "navigate/navigate.h"
#include "platform/dialog.h"
#include "platform/ui.h"
#include "structure/tests/structure_fixture.h"
#include "zeminfo/zeminfo.h"

// What a module answers on the menu for one of its commands.
struct FrameCommand {
    int id;
    int checked;                   // the position checked on its menu
    std::vector<unsigned> greyed;  // the items greyed, by id
};

// A command switch item chosen for the running command.
enum class SameCommand {
    kRestarts,  // the command starts again from its beginning
    kBeeps,     // refused with a beep
    kIgnored    // nothing happens
};

// One dialog a module shows: the command that shows it at its start.
struct FrameDialog {
    int dialog;   // resource id
    int command;  // the command that shows it at Start
    CDialog& (*window)();
    // Makes the shown values ones the decide refuses (null: it refuses none).
    void (*refuse)(CDialog& dialog);
    // Makes them ones it takes (null: left out), and the module's step after.
    void (*accept)(CDialog& dialog);
    int step_after;
    // Where `command` is clicked before the dialog shows (base points).
    std::vector<DPT> clicks{};
};

struct FrameRow {
    const char* name;
    ModuleBinding (*bind)();
    std::vector<FrameCommand> commands;
    std::vector<int> foreign;  // ids next to the module's that are not its own
    unsigned menu;
    const char* pen_name;
    H_FIG (*pen)();
    H_FIG (*finish)();         // the finish lines' pen; null for none
    int finish_min_width;
    int (*step)();
    unsigned reset_item;
    unsigned parameter_item;   // 0: none on the menu
    bool greyed_parameter_beeps;
    unsigned first_switch;     // the items from here on start these commands
    std::vector<int> switch_ids;
    SameCommand same;
    unsigned pen_item;         // pen palette, then layer, touch layer, touch attribute
    int window_command;        // a command that picks by window; 0 none
    bool release_cancels;      // Esc runs the module's cancel (the symbols' does not)
    bool cancel_repaints;      // the cancel counts the screen as repainted
    void (*install)();         // the module's dialog hooks as the program binds them
    void (*reset)();           // and unbound
    std::vector<FrameDialog> dialogs;
    // A placing step: `placing` started, its dialog's record (null: none)
    // decided and these base points clicked; whether the right button there
    // gives the step up instead of showing the menu.
    int placing = 0;
    std::vector<uint8_t> (*placing_record)() = nullptr;
    std::vector<DPT> placing_clicks{};
    bool placing_right_cancels = false;
};

inline std::ostream& operator<<(std::ostream& out, const FrameRow& row) { return out << row.name; }

// A module with no operation: the fixture binds the row's module instead.
struct NoFrameModule : CDrawData {};

class FrameTableTest : public StructureSurfaceTest<NoFrameModule>, public testing::WithParamInterface<FrameRow> {
protected:
    static constexpr HWND kWindow = 0x5f77;
    FrameTableTest() : StructureSurfaceTest(kWindow, "/home/user/frame_table.zem") {}

    void SetUp() override {
        StructureSurfaceTest::SetUp();
        SetMessageBeepHook([this](UINT) { ++beeps; });
        for (const FrameRow* r : all_rows) r->reset();
        module = GetParam().bind();
        kept_pens_ = CPenSpec::_pen;
        kept_grey_ = CZemInfo::b_mode.grey_dialogs;
    }
    void TearDown() override {
        if (module.release) module.release();
        module = ModuleBinding{};
        for (const FrameRow* r : all_rows) {
            r->reset();
            for (const FrameDialog& d : r->dialogs) {
                CDialog& w = d.window();
                if (w.GetSafeHwnd() != 0) w.DestroyWindow();
            }
        }
        CPenSpec::_pen = kept_pens_;
        CZemInfo zem;
        zem.ClearTouchLayerFlag();
        zem.ClearTouchAttrFlag();
        CZemInfo::b_mode.grey_dialogs = kept_grey_;
        SetMessageBeepHook(nullptr);
        StructureSurfaceTest::TearDown();
    }

    const FrameRow& Row() const { return GetParam(); }
    int Step() const { return Row().step(); }

    // A pen bar header whose every attribute differs from `other`'s.
    static H_FIG PenUnlike(const H_FIG& other, int seed) {
        H_FIG h{};
        h.group = static_cast<int16_t>(other.group == 1 ? 2 : 1);
        h.layer = static_cast<int16_t>((other.layer + 1 + seed) % 7 + 1);
        h.colour = other.colour ^ (0x010203 * (seed + 1));
        h.line_kind = static_cast<uint8_t>((other.line_kind + 1 + seed) % 6 + 1);
        h.line_width = static_cast<uint8_t>((other.line_width + 1 + seed) % 5 + 1);
        return h;
    }
    static bool SamePen(const H_FIG& a, const H_FIG& b) {
        return a.group == b.group && a.layer == b.layer && a.colour == b.colour && a.line_kind == b.line_kind &&
               a.line_width == b.line_width;
    }

    // A rectangle with corners a and b (within a pixel) in the log: drawn
    // inverted (`inverted`) or over in the background colour.
    bool RectangleDrawn(POINT a, POINT b, bool inverted) const {
        const long x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        const long y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        for (const auto& p : surface.Log()) {
            if (p.points.size() < 4) continue;
            if (inverted != (p.rop2 != R2_COPYPEN)) continue;
            if (!inverted && p.colour != static_cast<COLORREF>(CDraw::BkColor)) continue;
            long lx = p.points[0].x, hx = lx, ly = p.points[0].y, hy = ly;
            for (const POINT& q : p.points) {
                lx = std::min<long>(lx, q.x), hx = std::max<long>(hx, q.x);
                ly = std::min<long>(ly, q.y), hy = std::max<long>(hy, q.y);
            }
            if (std::labs(lx - x0) <= 1 && std::labs(hx - x1) <= 1 && std::labs(ly - y0) <= 1 &&
                std::labs(hy - y1) <= 1) {
                return true;
            }
        }
        return false;
    }

    // The command of dialog `d` started and taken as far as the dialog.
    void BringUp(const FrameDialog& d) {
        ASSERT_EQ(module.start(d.command), 1);
        for (const DPT& p : d.clicks) ClickAt(p.x, p.y);
        ASSERT_TRUE(d.window().IsWindowVisible()) << d.dialog;
    }

    // The inverted figures still on the screen that nothing drew over in
    // the background colour afterwards.
    size_t InvertedLeft(std::vector<CRecordingSurface::Primitive>* which = nullptr) const {
        size_t left = 0;
        const auto& log = surface.Log();
        for (const auto& p : surface.XorLeft()) {
            size_t last = 0;
            for (size_t k = 0; k < log.size(); ++k) {
                if (log[k].rop2 == R2_NOT && SameShape(log[k], p)) last = k;
            }
            bool covered = false;
            for (size_t k = last + 1; k < log.size() && !covered; ++k) {
                covered = log[k].rop2 == R2_COPYPEN && log[k].colour == static_cast<COLORREF>(CDraw::BkColor) &&
                          SameShape(log[k], p);
            }
            left += covered ? 0 : 1;
            if (!covered && which != nullptr) which->push_back(p);
        }
        return left;
    }
    static bool SameShape(const CRecordingSurface::Primitive& a, const CRecordingSurface::Primitive& b) {
        if (a.kind != b.kind || a.points.size() != b.points.size()) return false;
        for (size_t k = 0; k < a.points.size(); ++k) {
            if (std::labs(a.points[k].x - b.points[k].x) > 1 || std::labs(a.points[k].y - b.points[k].y) > 1) {
                return false;
            }
        }
        return std::labs(a.box.left - b.box.left) <= 1 && std::labs(a.box.top - b.box.top) <= 1 &&
               std::labs(a.box.right - b.box.right) <= 1 && std::labs(a.box.bottom - b.box.bottom) <= 1;
    }

    // The messages the window layer posted, handled (the close box posts
    // its cancel).
    static void Pump() {
        for (int i = 0; i < 5; ++i) CheckMessage();
    }

    // Whether the guide buffer still holds `text`.
    static bool GuideBufferHolds(const char* text) {
        return std::strncmp(CNavigate::buf_navi.text, text, sizeof CNavigate::buf_navi.text) == 0;
    }
    static void FillGuideBuffer(const char* text) {
        CNavigate::buf_navi = MSG_NAVI{};
        CNavigate::buf_navi.x = 7;
        std::strncpy(CNavigate::buf_navi.text, text, sizeof CNavigate::buf_navi.text - 1);
    }

    static std::vector<const FrameRow*> all_rows;
    int beeps = 0;

private:
    static inline PEN_TABLE kept_pens_{};  // 782 kB: off the stack
    uint8_t kept_grey_ = 0;
};
