// A placed-part module under test as the routers drive it, on the
// recording surface at rate 1 with the view scrolled by half a pixel (whole
// base units on whole pixels): the program's resources, the block store
// empty before and after each case, the module's dialog replaced by a
// recorder of what the module asked of it, and the mouse driven at base
// points.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "korvo_resources.h"
#include "machine/placed_part.h"
#include "objset/objset.h"
#include "shared/tests/command_surface_fixture.h"

template <typename Module>
class PlacedPartTest : public CommandSurfaceTest {
protected:
    PlacedPartTest(HWND window, const char* path) : CommandSurfaceTest(window, path) {}

    static inline const ResourceModule* const kResources[] = {&korvo_resources, &korvo_dialogs_a, &korvo_dialogs_b};

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        for (const ResourceModule* m : kResources) RegisterResourceModule(m);
        CZemInfo::Move.y = -0.5;
        CObjectList().FreeMemory();
        saved_hooks_ = Module::Shared().dialog;
        placed_part::DialogHooks& hooks = Module::Shared().dialog;
        hooks = placed_part::DialogHooks{};
        hooks.show_for = [this](int id) { asked.push_back({1, id}); };
        hooks.show = [this](int mode) { asked.push_back({mode, 0}); };
        module = BindModule<Module>();
    }
    void TearDown() override {
        if (module.release) module.release();
        Module::Shared().dialog = saved_hooks_;
        for (const ResourceModule* m : kResources) UnregisterResourceModule(m);
        CZemInfo::Move.y = 0;
        CObjectList().FreeMemory();
        CommandSurfaceTest::TearDown();
    }

    void Start() {
        ASSERT_EQ(module.start(Module::kCommand), 1);
        asked.clear();
        ClearUiRecord();
    }
    // The dialog's decide with `record`.
    int Decide(const B_PART& record) { return SendRecord(Module::kCommand, 902, &record, sizeof record); }

    static POINT W(double x, double y) {
        return POINT{static_cast<int>(std::lround(x + 210)), static_cast<int>(std::lround(148.5 + 0.5 - y))};
    }
    void MoveTo(double x, double y) {
        const POINT p = W(x, y);
        Move(p.x, p.y);
    }
    void ClickAt(double x, double y) {
        const POINT p = W(x, y);
        MoveClick(p.x, p.y);
    }
    // Placed at (x, y) and turned towards (tx, ty).
    void Place(double x, double y, double tx, double ty) {
        MoveTo(x + 3, y + 3);
        ClickAt(x, y);
        MoveTo(tx + 1, ty + 1);
        ClickAt(tx, ty);
    }

    static placed_part::Step Step() { return Module::Shared().step; }
    static int Blocks() { return CObjectList::No; }
    static int Masters() { return CObjectList::no_mstr; }
    static const OBJECT& Master(int i) { return CObjectList::master[i]; }
    static const LINK& Link(int i) { return CObjectList::insert[i]; }

    // What the module asked of its dialog: {1, id} shown for id, {0, 0}
    // hidden.
    std::vector<std::pair<int, int>> asked;

private:
    placed_part::DialogHooks saved_hooks_;
};

// A record of kind `kind` with `values` from offset 204.
inline B_PART PartRecord(const char* kind, std::initializer_list<double> values, int option = 0,
                         const char* text = "") {
    B_PART r{};
    std::strncpy(r.kind, kind, sizeof r.kind - 1);
    std::strncpy(r.text, text, sizeof r.text - 1);
    r.option = option;
    int k = 0;
    for (double v : values) r.value[k++] = v;
    return r;
}
