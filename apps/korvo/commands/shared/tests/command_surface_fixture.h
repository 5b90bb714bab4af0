// A command module under test as the routers drive it: the pick fixture's
// drawing with its window on a recording surface, the active window entry
// naming a drawing of its own (so the undo history is the test's), the
// module's binding and the mouse and guide calls. Everything the module
// stored is dropped again after each case; what the user was told (beeps,
// message boxes) is counted from the case's start.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pick_fixture.h"
#include "UndoStack/UndoStack.h"
#include "listcommon/window_surface.h"
#include "platform/raster_surface.h"
#include "platform/ui.h"
#include "command_module.h"
#include "shared/module_record.h"
#include "drawset/drawdata.h"
#include "navigate/navigate.h"

class CommandSurfaceTest : public PickFixture {
protected:
    CommandSurfaceTest(HWND window, const char* path) : window_(window), path_(path) {}

    void SetUp() override {
        PickFixture::SetUp();
        ClearUiRecord();
        saved_entry_ = CZemInfo::b_mdi.wnd[0];
        BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
        std::memset(active.path, 0, sizeof active.path);
        std::strncpy(active.path, path_, sizeof active.path - 1);
        active.window = window_;
        listcommon::testing::BindDrawingWindow(window_, &surface);
        CPenSpec::hfig = H_FIG{};
        // Each case starts on a window without guide signs.
        CNavigate::WindowPainted(kNoWindow);
    }
    void TearDown() override {
        if (module.release) module.release();
        CUndoStack::FreeMemory(window_);
        for (int kind = 0; kind < kWorkKinds; ++kind) CSingleList::data.pos.count[kind] = 0;
        for (int kind = 0; kind < 8; ++kind) CDisplayList::data.count[kind] = 0;
        listcommon::testing::BindDrawingWindow(window_, nullptr);
        CZemInfo::b_mdi.wnd[0] = saved_entry_;
        CNavigate::WindowPainted(kNoWindow);
        PickFixture::TearDown();
    }

    void Move(int x, int y) { module.on_mouse(WM_MOUSEMOVE, 0, x, y); }
    void Click(int x, int y) { module.on_mouse(WM_LBUTTONDOWN, 0, x, y); }
    void MoveClick(int x, int y) {
        Move(x, y);
        Click(x, y);
    }
    void RightClick(int x, int y) { module.on_mouse(WM_RBUTTONDOWN, 0, x, y); }
    // A record of the module's dialog (kind 6): `bytes` of `payload` behind
    // the 16-byte head.
    int SendRecord(int command, int code, const void* payload = nullptr, size_t bytes = 0) {
        DDE_BUF r = DialogRecord(command, code, payload, bytes);
        return module.on_command(&r);
    }
    std::string Guide() {
        char text[200] = {};
        return module.get_guide(text) == 1 ? std::string(text) : std::string();
    }
    // Lines in the drawing, and line i of them.
    int32_t Lines() const { return CSingleList::data.pos.count[1]; }
    LINE StoredLine(int32_t i) {
        struct Probe : CDrawData {
            using CSingleList::GetLine;
        } probe;
        LINE l{};
        EXPECT_EQ(probe.GetLine(i, &l), 1);
        return l;
    }
    // The beeps since the case began.
    static int Beeps() {
        int beeps = 0;
        for (const UiRecordEntry& e : UiRecord()) beeps += e.kind == UiRecordEntry::Kind::kBeep ? 1 : 0;
        return beeps;
    }
    // Base point of a window point (rate 1: window = base x + 210, 148.5 - base y).
    static DPT B(double x, double y) { return DPT{x - 210, 148.5 - y}; }

    CRecordingSurface surface{800, 600};
    ModuleBinding module;

private:
    HWND window_;
    const char* path_;
    BMDI_WND saved_entry_{};
};
