// The wall module under test as the routers drive it, on the recording
// surface at rate 1.
//
// WallSurfaceTest is what every fixture of the module's cases shares: the
// program's resources, the view's scroll (half a pixel unless a fixture
// asks for none), empty wall, opening, fitting and pillar lists, the
// module's binding with its popups recorded and answered 1, and the mouse
// driven at base points.
//
// WallModuleTest adds the hooks the create commands call (the constraint
// bar's shows and its horizontal/vertical box, the cursor), the wall
// dialog's 決定 sent as the dialog sends it, and walls appended from a guide
// for the cases that need some in the drawing.
#pragma once

#include <cmath>
#include <cstring>
#include <vector>

#include "arcset/arcset.h"
#include "korvo_resources.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "shared/tests/command_surface_fixture.h"
#include "wall/wall_command.h"
#include "wall/wall_command_state.h"
#include "wall/wall_commands.h"
#include "wallset/wallset.h"

// The tests read the family's state between events, as its units do.
using wall_command::Shared;

class WallSurfaceTest : public CommandSurfaceTest {
protected:
    // `scroll` is the view's vertical scroll: half a pixel puts whole base
    // units on whole pixels.
    WallSurfaceTest(HWND window, const char* path, double scroll = -0.5)
        : CommandSurfaceTest(window, path), scroll_(scroll) {}

    static inline const ResourceModule* const kResources[] = {&korvo_resources, &korvo_dialogs_a, &korvo_dialogs_b};

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        for (const ResourceModule* m : kResources) RegisterResourceModule(m);
        CZemInfo::Move.y = scroll_;
        FreeLists();
        ResetWallHooks();
        WallHooks().popup = [this](unsigned menu, int, int, unsigned, bool) {
            popups.push_back(menu);
            return 1;
        };
        module = BindModule<CWallCommand>();
    }
    void TearDown() override {
        module.release();
        ResetWallHooks();
        // The dialogs outlive the case; their windows must not outlive the
        // window layer.
        CWallCommand::WallDialog().DestroyWindow();
        CWallCommand::OpeningDialog().DestroyWindow();
        for (const ResourceModule* m : kResources) UnregisterResourceModule(m);
        CZemInfo::Move.y = 0;
        FreeLists();
        CommandSurfaceTest::TearDown();
    }
    static void FreeLists() {
        CWallList().FreeMemory();
        COpenwallList().FreeMemory();
        CArcObjList().FreeMemory();
        CPillarList().FreeMemory();
    }

    // The command started, with what the start recorded forgotten.
    void Start(int id) {
        ASSERT_EQ(module.start(id), 1);
        ClearUiRecord();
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

    std::vector<unsigned> popups;

private:
    double scroll_;
};

class WallModuleTest : public WallSurfaceTest {
protected:
    WallModuleTest() : WallSurfaceTest(kWindow, "/home/user/walls.zem") {}

    static constexpr HWND kWindow = 0x5c61;

    void SetUp() override {
        WallSurfaceTest::SetUp();
        WallCommandHooks& hooks = WallHooks();
        hooks.bar_show = [this](int on) {
            bar_shows.push_back(on);
            return 1;
        };
        hooks.bar_aligning = [this] { return aligning; };
        hooks.set_cursor = [this](int x, int y) { cursor.push_back(POINT{x, y}); };
    }

    // The command started, with what the start recorded forgotten.
    void Start(int id) {
        WallSurfaceTest::Start(id);
        bar_shows.clear();
    }
    // The wall dialog's 決定 with these parameters and switches.
    int Decide(const B_WALL& params, int continuous = 0, int auto_side = 0) {
        WALL_DECIDE decide{};
        decide.continuous = continuous;
        decide.auto_side = auto_side;
        decide.params = params;
        return SendRecord(CWallCommand::kCreate, CWallCommand::kDecide, &decide, sizeof decide);
    }
    // A constraint-bar record of the module carrying one or two doubles.
    int SendBar(int code, double value = 0) {
        const double values[2] = {value, value};
        return SendRecord(CWallCommand::kCreate, code, values, sizeof values);
    }

    // Parameters of a plain wall: `thickness` with the guide at `shift`
    // from one face, finishes f1 and f2 on the faces, f3 beyond the ends.
    static B_WALL Params(double thickness, double shift, double f1 = 0, double f2 = 0, double f3 = 0) {
        B_WALL p{};
        std::strcpy(p.kind, "RC壁");
        p.thickness = thickness;
        p.offset = shift;
        p.finish1 = f1;
        p.finish2 = f2;
        p.finish_run_on = f3;
        return p;
    }

    // A straight wall along the guide p-q appended to the list as the
    // module lays one: its body at `shift` from the guide on the right and
    // thickness - shift on the left (centred for shift = thickness / 2).
    // Its index.
    long AppendWall(const DPT& p, const DPT& q, double thickness, double shift, double f1 = 0, double f2 = 0,
                    double f3 = 0) {
        CWallCommand cmd;
        B_WALL params = Params(thickness, shift, f1, f2, f3);
        params.start = p;
        params.end = q;
        params.group = Shared().wall_pen.group;
        const B_WALL kept = Shared().wall_param;
        Shared().wall_param = params;
        // The centred outline of the guide moved to the left by what the
        // wall stands out on the left beyond its centre.
        const double a = std::atan2(q.y - p.y, q.x - p.x);
        const double move = thickness / 2 - shift;
        const DPT left{std::cos(a + CWallCommand::kRightAngle) * move, std::sin(a + CWallCommand::kRightAngle) * move};
        SetOutlineHeaders();
        cmd.BuildOutline(DPT{p.x + left.x, p.y + left.y}, DPT{q.x + left.x, q.y + left.y});
        FRAME1 frame{};
        std::memcpy(&frame, &CWorkList::data.line[0], sizeof frame);
        Shared().wall_param = kept;
        CWorkList::data.pos.count[1] = 0;
        EXPECT_EQ(CWallList().MakeWall(&params, &frame), 1);
        return CWallList::No - 1;
    }

    // An arc wall about `centre` along the guide arc of `radius` from angle
    // a0 to a1 (counter-clockwise), centred on its guide, with finish f
    // outside both faces. Its index.
    long AppendArcWall(const DPT& centre, double radius, double a0, double a1, double thickness, double f = 0) {
        B_WALL params = Params(thickness, thickness / 2, f, f);
        params.group = Shared().wall_pen.group;
        params.start = DPT{centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)};
        params.end = DPT{centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)};
        FRAME2 frame{};
        const double radii[2][2] = {{radius + thickness / 2, radius - thickness / 2},
                                    {radius + thickness / 2 + f, radius - thickness / 2 - f}};
        for (int side = 0; side < 2; ++side) {
            ARC_SIDE& s = frame.sides[side];
            const H_FIG pen = side == 0 ? Shared().wall_pen : Shared().finish_pen;
            for (int k = 0; k < 2; ++k) {
                CIRL& c = s.faces[k];
                c.header = pen;
                c.x = centre.x;
                c.y = centre.y;
                c.radius = radii[side][k];
                c.start = a0;
                c.end = a1;
            }
            const double angles[2] = {a0, a1};
            for (int k = 0; k < 2; ++k) {
                LINE& l = s.caps[k];
                l.header = pen;
                l.x1 = centre.x + radii[side][0] * std::cos(angles[k]);
                l.y1 = centre.y + radii[side][0] * std::sin(angles[k]);
                l.x2 = centre.x + radii[side][1] * std::cos(angles[k]);
                l.y2 = centre.y + radii[side][1] * std::sin(angles[k]);
            }
        }
        EXPECT_EQ(CWallList().MakeWall(&params, &frame), 1);
        return CWallList::No - 1;
    }

    // The buffer's outline lines 0-7 as a frame, and lines 100-107.
    static FRAME1 BufferFrame(int from = 0) {
        FRAME1 f{};
        std::memcpy(&f, &CWorkList::data.line[from], sizeof f);
        return f;
    }
    // The headers the module gives the outline lines.
    static void SetOutlineHeaders() {
        for (int k = 0; k < 8; ++k) {
            CWorkList::data.line[k].header = k < 4 ? Shared().wall_pen : Shared().finish_pen;
        }
    }

    int aligning = 0;
    std::vector<int> bar_shows;
    std::vector<POINT> cursor;
};

