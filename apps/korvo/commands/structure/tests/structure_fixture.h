// A structure command module under test as the routers drive it, on the
// recording surface at rate 1: the program's resources, the view scrolled by
// half a pixel (whole base units on whole pixels), every list these modules
// touch empty before and after each case, the frame's hooks with the
// menus recorded and answered 1, and the mouse driven at base points.
//
// A module's fixture derives from StructureSurfaceTest<Module> and destroys
// its own dialogs' windows in TearDown (the dialogs outlive the case, their
// windows must not outlive the window layer).
#pragma once

#include <cmath>
#include <cstdlib>
#include <vector>

#include "arcset/arcset.h"
#include "bodyset/bodyset.h"
#include "gridset/gridset.h"
#include "korvo_resources.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "shared/tests/command_surface_fixture.h"
#include "signset/signset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "structure/structure_frame.h"
#include "wallset/wallset.h"

template <typename Module>
class StructureSurfaceTest : public CommandSurfaceTest {
protected:
    StructureSurfaceTest(HWND window, const char* path, double scroll = -0.5)
        : CommandSurfaceTest(window, path), scroll_(scroll) {}

    static inline const ResourceModule* const kResources[] = {&korvo_resources, &korvo_dialogs_a, &korvo_dialogs_b};

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        for (const ResourceModule* m : kResources) RegisterResourceModule(m);
        CZemInfo::Move.y = scroll_;
        FreeLists();
        ResetStructureHooks();
        StructureHooks& hooks = StructureFrameHooks();
        hooks.popup = [this](const StructurePopup& popup) {
            popups.push_back(popup);
            return 1;
        };
        hooks.start_command = [this](int id) { started.push_back(id); };
        module = BindModule<Module>();
    }
    void TearDown() override {
        if (module.release) module.release();
        ResetStructureHooks();
        for (const ResourceModule* m : kResources) UnregisterResourceModule(m);
        CZemInfo::Move.y = 0;
        FreeLists();
        CommandSurfaceTest::TearDown();
    }
    static void FreeLists() {
        CStreetList().FreeMemory();
        CPillarList().FreeMemory();
        CSteelList().FreeMemory();
        CStairList().FreeMemory();
        CKutaiList().FreeMemory();
        CSignList().FreeMemory();
        CWallList().FreeMemory();
        COpenwallList().FreeMemory();
        CArcObjList().FreeMemory();
    }

    // The command started, with what the start recorded forgotten.
    void Start(int id) {
        ASSERT_EQ(module.start(id), 1);
        ClearUiRecord();
        popups.clear();
    }
    // Window point of base point (x, y) at rate 1: the nearest pixel.
    static POINT W(double x, double y) {
        return POINT{static_cast<int>(std::lround(x + 210)),
                     static_cast<int>(std::lround(148.5 - CZemInfo::Move.y - y))};
    }
    void MoveTo(double x, double y) {
        const POINT p = W(x, y);
        Move(p.x, p.y);
    }
    void ClickAt(double x, double y) {
        const POINT p = W(x, y);
        MoveClick(p.x, p.y);
    }
    void RightClickAt(double x, double y) {
        const POINT p = W(x, y);
        RightClick(p.x, p.y);
    }

    // 1 when an inverted figure no larger than the guide's signs (the
    // cursor's cross, the found point's square) is still on the screen about
    // the window point of base point (x, y).
    bool SignLeftAt(double x, double y) const {
        const POINT at = W(x, y);
        for (const auto& p : surface.XorLeft()) {
            if (p.points.empty()) continue;
            bool near = true;
            for (const POINT& q : p.points) near = near && std::abs(q.x - at.x) <= 6 && std::abs(q.y - at.y) <= 6;
            if (near) return true;
        }
        return false;
    }

    std::vector<StructurePopup> popups;  // the menus the module asked for
    std::vector<int> started;            // the interrupt tools it started

private:
    double scroll_;
};
