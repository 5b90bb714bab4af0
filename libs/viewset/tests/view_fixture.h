// A drawing with its display list and a view window on a recording surface,
// for the tests of painting, pan, zoom, saved views and recentring. The
// drawing and its builders are those of the drawing-file tests.
#pragma once

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zemfiletest/drawing_fixture.h"
#include "draw/draw.h"
#include "listcommon/window_surface.h"
#include "platform/dc.h"
#include "platform/home.h"
#include "platform/window.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

namespace viewset_test {

// The protected and private parts the tests reach.
class ViewList : public CDisplayList {
public:
    using CDisplayList::DrawBorder;
    using CDisplayList::DrawGrid;
    using CDisplayList::ext_zoom;
    using CDisplayList::EofLine;
    using CDisplayList::NextLine;
    using CDisplayList::PrtNewData;
    using CDisplayList::RemoveLine;
    using CDisplayList::RenewLine;
    using CDisplayList::SaveLine;
    using CDisplayList::TopDisplayList;
    // Returned by reference, so a test can set the position as well as read it.
    static DPT& LastPointed() { return CDisplayList::last_ms; }
    static VIRFIG& Marks() { return CDisplayList::virfig; }
};

// The tests open no real window: this handle only leads to the recording surface bound to it in
// SetUp.
constexpr HWND kViewWindow = 0x7a01;
constexpr int kLayers = 8;
// SetUp passes this for every kind of the display list; a kind with more records than this spills
// to a file.
constexpr int kDisplayCapacity = 1000;

class ViewTest : public zemfile_test::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        CZemInfo zem;
        _TABLE* table = CZemInfo::_tbl;
        // The layer count is set before the allocation, and the layer entries are written only
        // after it.
        table->head.layers = kLayers;
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        for (int l = 0; l < kLayers; ++l) table->layer[l].state = kStateEditable;
        std::strcpy(table->head.drawing.paper, "A3");
        // Grid and scroll bars are off, so that paints and window requests hold nothing a test did
        // not ask for. A test that needs them turns them on itself.
        table->head.drawing.grid_shown = 0;
        table->head.drawing.scroll_bars = 0;
        CZemInfo::WndRect = RECT{0, 0, 800, 600};
        CZemInfo::Move = MV_DSP{0, 0};
        CZemInfo::f_dsp = F_DSP{};
        // Negative coordinates stand for no pointed position; a view change puts them back to
        // this.
        CZemInfo::ms.pt[2] = DPT{-1, -1};
        CPenSpec::hfig = H_FIG{};
        CDraw::BkColor = 0xFFFFFF;
        CDraw::AgColor = 0;
        CDisplayList::N_zoom = 1;
        ViewList::LastPointed() = DPT{0, 0};
        std::memset(&ViewList::Marks(), 0, sizeof(VIRFIG));
        BMDI& mdi = CZemInfo::b_mdi;
        mdi.count = 1;
        mdi.wnd[0].window = kViewWindow;
        UseDrawingPath("C:\\plans\\A-101.zem");
        // Saved views are files under TEMP and outlive a test, so leftovers would add to the
        // counts of the next one.
        ForgetSavedViews();
        listcommon::testing::BindDrawingWindow(kViewWindow, &surface);
        // The static counter gives each test a display list section of its own name.
        display_name = "DisplayList.test." + std::to_string(++displays_);
        const int c = kDisplayCapacity;
        ASSERT_EQ(view.AllocateMemory(display_name.c_str(), c, c, c, c, c, c, c, c), 1);
        // Last, so that requests made during the setup are not counted as the test's own.
        ClearWindowRequests();
    }
    void TearDown() override {
        // The display list goes while its window is still bound and the drawing below it still
        // exists.
        view.FreeMemory();
        listcommon::testing::BindDrawingWindow(kViewWindow, nullptr);
        DrawingTest::TearDown();
    }

    static void UseDrawingPath(const char* path) {
        // The whole buffer is cleared first; otherwise the tail of a longer earlier path would
        // remain behind the terminator.
        std::memset(CZemInfo::b_mdi.wnd[0].path, 0, sizeof CZemInfo::b_mdi.wnd[0].path);
        std::strcpy(CZemInfo::b_mdi.wnd[0].path, path);
    }

    // Every drawing's saved views, gone.
    static void ForgetSavedViews() {
        std::string dir;
        ASSERT_TRUE(HomePath("TEMP\\", &dir));
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            // An rfind at position 0 tests for a prefix, so other files in TEMP are left alone.
            if (entry.path().filename().string().rfind("reg_dsp_", 0) == 0) {
                std::filesystem::remove(entry.path());
            }
        }
    }

    static void SetRates(double r) {
        // Only the groups counted at the time of the call are set, so a test that adds groups must
        // raise the count first.
        for (int g = 0; g < CZemInfo::_tbl->head.groups; ++g) {
            CZemInfo::xRate[g] = r;
            CZemInfo::yRate[g] = r;
        }
    }

    // The primitives of the last paint: what the surface recorded since the
    // window was last cleared.
    std::vector<CRecordingSurface::Primitive> LastPaint() const {
        const auto& log = surface.Log();
        size_t start = 0;
        for (size_t i = 0; i < log.size(); ++i) {
            // The last fill wins, so start ends just behind the latest clearing. With no fill in
            // the log, start stays 0 and the whole log is returned.
            if (log[i].kind == CRecordingSurface::Kind::FillRect) start = i + 1;
        }
        return std::vector<CRecordingSurface::Primitive>(log.begin() + static_cast<long>(start),
                                                         log.end());
    }

    // Declared before the view, so the surface is destroyed after it.
    CRecordingSurface surface{800, 600};
    ViewList view;
    std::string display_name;  // the display list's section

private:
    static inline int displays_ = 0;
};

}  // namespace viewset_test
