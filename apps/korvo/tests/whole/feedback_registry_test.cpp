// Every command of the registry, started through the dispatcher on the
// recording surface with the modules registered alone (no dialog bound):
// its first feedback drawn by the gesture the command begins with (a move,
// a click on a line's end, a move away), then ended each way a command is
// ended from outside: Esc, a repaint and a move before Esc, another
// command's start, the cancel of a switch to another drawing window.
// Afterwards nothing the command drew inverted is left on the screen and no
// undo step is recorded.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dispatcher_services.h"
#include "mode_dispatcher.h"
#include "module_registry.h"
#include "navigate/navigate.h"
#include "platform/window.h"
#include "pen_palette_command_register.h"
#include "platform/wnd.h"
#include "listcommon/window_surface.h"
#include "shared/module_record.h"
#include "shared/tests/command_surface_fixture.h"
#include "array/array_command_register.h"
#include "civil/section_command_register.h"
#include "civil/survey_point_command_register.h"
#include "delete/batch_trim_command_register.h"
#include "delete/cross_delete_command_register.h"
#include "delete/delete_command_register.h"
#include "delete/equal_divide_command_register.h"
#include "delete/object_delete_command_register.h"
#include "delete/part_delete_command_register.h"
#include "delete/range_delete_command_register.h"
#include "dimension/angle_dim_command_register.h"
#include "dimension/arc_dim_command_register.h"
#include "dimension/dim_change_command_register.h"
#include "dimension/dimension_command_register.h"
#include "dimension/leader_dim_command_register.h"
#include "dimension/radius_dim_command_register.h"
#include "dimension/ruler_command_register.h"
#include "drawing/array_point_command_register.h"
#include "drawing/division_point_command_register.h"
#include "drawing/double_line_command_register.h"
#include "drawing/figure_command_register.h"
#include "drawing/gradient_line_command_register.h"
#include "drawing/hv_line_command_register.h"
#include "drawing/line_deform_command_register.h"
#include "drawing/loop_mark_command_register.h"
#include "drawing/median_line_command_register.h"
#include "drawing/mirror_command_register.h"
#include "drawing/perpendicular_command_register.h"
#include "drawing/tangent_circle_command_register.h"
#include "drawing/tangent_line_command_register.h"
#include "drawing/two_side_length_command_register.h"
#include "edit/batch_join_command_register.h"
#include "edit/center_split_command_register.h"
#include "edit/chamfer_command_register.h"
#include "edit/circle_stretch_command_register.h"
#include "edit/copy_command_register.h"
#include "edit/divide_join_command_register.h"
#include "edit/envelope_command_register.h"
#include "edit/join_command_register.h"
#include "edit/line_cut_command_register.h"
#include "edit/line_divide_command_register.h"
#include "edit/line_stretch_command_register.h"
#include "edit/parallel_divide_command_register.h"
#include "edit/point_symmetry_command_register.h"
#include "edit/scale_command_register.h"
#include "edit/select_move_command_register.h"
#include "edit/stretch_command_register.h"
#include "fitting/fitting_command_register.h"
#include "hatch/hatch_command_register.h"
#include "layer/coord_group_command_register.h"
#include "layer/layer_command_register.h"
#include "layer/layer_delete_command_register.h"
#include "machine/bolt_plan_command_register.h"
#include "machine/gear_command_register.h"
#include "machine/hole_command_register.h"
#include "machine/spring_command_register.h"
#include "machine/nut_command_register.h"
#include "machine/thread_command_register.h"
#include "machine/tolerance_command_register.h"
#include "machine/finish_symbol_command_register.h"
#include "machine/pin_command_register.h"
#include "machine/bolt_side_command_register.h"
#include "machine/bolt_side_figures.h"
#include "objects/image_command_register.h"
#include "objects/library_command_register.h"
#include "objects/object_command_register.h"
#include "select/attr_change_command_register.h"
#include "select/rect_move_command_register.h"
#include "select/resize_command_register.h"
#include "select/rotate_command_register.h"
#include "select/selection_mode_register.h"
#include "shape/coord_line_command_register.h"
#include "shape/flag_label_command_register.h"
#include "shape/frame_offset_command_register.h"
#include "shape/label_balloon_command_register.h"
#include "shape/offset_line_command_register.h"
#include "shape/point_command_register.h"
#include "shape/polyline_command_register.h"
#include "shape/quick_draw_command_register.h"
#include "shape/regular_polygon_command_register.h"
#include "structure/arch_symbol_command_register.h"
#include "structure/body_command_register.h"
#include "structure/grid_line_command_register.h"
#include "structure/pillar_command_register.h"
#include "structure/stair_command_register.h"
#include "structure/steel_pillar_command_register.h"
#include "text/distance_text_command_register.h"
#include "text/mtext_command_register.h"
#include "text/single_text_command_register.h"
#include "text/text_align_command_register.h"
#include "text/text_center_command_register.h"
#include "text/text_change_command_register.h"
#include "text/text_move_command_register.h"
#include "text/text_search_command_register.h"
#include "wall/wall_command_register.h"
#include "rebar/assembly_bar_command_register.h"
#include "rebar/rebar_command_register.h"
#include "rebar/rebar_dim_command_register.h"
#include "rebar/rebar_mark_command_register.h"
#include "dimension/tests/dim_test_support.h"
// Contour lines and earth and stone marks.
#include "civil/contour_command_register.h"
#include "civil/earth_pattern_command_register.h"
#include "civil/clothoid_command_register.h"
#include "civil/road_mark_command_register.h"
#include "civil/slope_command_register.h"
#include "civil/slope_shape.h"

namespace {

constexpr HWND kWindow = 0x5e57;

void RegisterEveryModule() {
    RegisterPenPaletteCommand();
    RegisterArrayCommand();
    RegisterBatchTrimCommand();
    RegisterCrossDeleteCommand();
    RegisterDeleteCommand();
    RegisterEqualDivideCommand();
    RegisterObjectDeleteCommand();
    RegisterPartDeleteCommand();
    RegisterRangeDeleteCommand();
    RegisterAngleDimCommand();
    RegisterArcDimCommand();
    RegisterDimChangeCommand();
    RegisterDimensionCommand();
    RegisterLeaderDimCommand();
    RegisterRadiusDimCommand();
    RegisterRulerCommand();
    RegisterArrayPointCommand();
    RegisterDivisionPointCommand();
    RegisterDoubleLineCommand();
    RegisterFigureCommand();
    RegisterGradientLineCommand();
    RegisterHvLineCommand();
    RegisterLineDeformCommand();
    RegisterLoopMarkCommand();
    RegisterMedianLineCommand();
    RegisterMirrorCommand();
    RegisterPerpendicularCommand();
    RegisterTangentCircleCommand();
    RegisterTangentLineCommand();
    RegisterTwoSideLengthCommand();
    RegisterBatchJoinCommand();
    RegisterCenterSplitCommand();
    RegisterChamferCommand();
    RegisterCircleStretchCommand();
    RegisterCopyCommand();
    RegisterDivideJoinCommand();
    RegisterEnvelopeCommand();
    RegisterJoinCommand();
    RegisterLineCutCommand();
    RegisterLineDivideCommand();
    RegisterLineStretchCommand();
    RegisterParallelDivideCommand();
    RegisterPointSymmetryCommand();
    RegisterScaleCommand();
    RegisterSelectMoveCommand();
    RegisterStretchCommand();
    RegisterFittingCommand();
    RegisterHatchCommand();
    RegisterCoordGroupCommand();
    RegisterLayerCommand();
    RegisterLayerDeleteCommand();
    RegisterImageCommand();
    RegisterLibraryCommand();
    RegisterObjectCommand();
    RegisterAttrChangeCommand();
    RegisterRectMoveCommand();
    RegisterResizeCommand();
    RegisterRotateCommand();
    RegisterSelectionMode();
    RegisterCoordLineCommand();
    RegisterFlagLabelCommand();
    RegisterFrameOffsetCommand();
    RegisterLabelBalloonCommand();
    RegisterOffsetLineCommand();
    RegisterPointCommand();
    RegisterPolylineCommand();
    RegisterQuickDrawCommand();
    RegisterRegularPolygonCommand();
    RegisterArchSymbolCommand();
    RegisterBodyCommand();
    RegisterGridLineCommand();
    RegisterPillarCommand();
    RegisterStairCommand();
    RegisterSteelPillarCommand();
    RegisterDistanceTextCommand();
    RegisterMtextCommand();
    RegisterSingleTextCommand();
    RegisterTextAlignCommand();
    RegisterTextCenterCommand();
    RegisterTextChangeCommand();
    RegisterTextMoveCommand();
    RegisterTextSearchCommand();
    RegisterWallCommand();
    RegisterSurveyPointCommand();
    RegisterSectionCommand();
    RegisterBoltPlanCommand();
    RegisterSpringCommand();
    RegisterGearCommand();
    RegisterHoleCommand();
    RegisterToleranceCommand();
    RegisterNutCommand();
    RegisterThreadCommand();
    RegisterPinCommand();
    RegisterFinishSymbolCommand();
    RegisterRebarCommand();
    RegisterRebarDimCommand();
    RegisterRebarMarkCommand();
    RegisterAssemblyBarCommand();
    // The bolt and screw side view.
    RegisterBoltSideCommand();
    // Contour lines and earth and stone marks.
    RegisterContourCommand();
    RegisterSoilPatternCommand();
    // Slopes, clothoids and road scale marks.
    RegisterSlopeCommand();
    RegisterClothoidCommand();
    RegisterRoadScaleCommand();
}

// What ends a command in each case.
enum Ending { kEsc, kRepaintThenEsc, kAnotherCommand, kWindowSwitch, kEndings };
const char* const kEndingNames[kEndings] = {"Esc", "a repaint, then Esc", "another command", "a window switch"};

// Commands whose first click already makes what they make (a delete at
// the cursor): only moved over, so that no step is theirs.
const std::set<int> kFirstClickCommits = {408};

// The dimensions wait for their dialog's decision before they show
// anything: the parameters decided as dialog 312 sends them.
void DecideDimension(int id) {
    const B_MEASURE b = dim_test::CommandParams();
    const TOLERANCE tolerance{};
    uint8_t payload[sizeof b + sizeof tolerance + 256] = {};
    std::memcpy(payload, &b, sizeof b);
    std::memcpy(payload + sizeof b, &tolerance, sizeof tolerance);
    std::strcpy(reinterpret_cast<char*>(payload + sizeof b + sizeof tolerance), "MS Gothic");
    DDE_BUF record = DialogRecord(id, 902, payload, sizeof payload);
    CModeDispatcher().DispatchEvent(id, &record);
}

// The bar commands wait for their dialog's decide too: the values as the
// bar dialogs send them (a pitch, no hooks, a section size).
void DecideRebar(int id) {
    B_RCBDECIDE v{};
    v.bar.layout = static_cast<uint8_t>(id == 1032 ? 2 : id == 1033 ? 3 : id == 1029 ? 0 : 1);
    v.bar.pitch = 20;
    v.bar.size = 5;
    v.start.shape = id == 1035 ? 1 : 0;
    v.start.length = 10;
    DDE_BUF record = DialogRecord(id, 901, &v, sizeof v);
    CModeDispatcher().DispatchEvent(id, &record);
}

// The bolt and screw side view waits for its dialog's decide: its first
// kind at the preset's sizes, without a nut.
void DecideBoltSide(int id) {
    const B_BOLT bolt = bolt_side_figures::Preset(0);
    DDE_BUF record = DialogRecord(id, 902, &bolt, sizeof bolt);
    CModeDispatcher().DispatchEvent(id, &record);
}

// The slopes, clothoids and road marks wait for their dialog's values:
// two slope rows of 2 cm, a slope text of 3 mm, a clothoid of R 50, A 80,
// road marks every 10 m.
void DecideCivil(int id) {
    DDE_BUF record{};
    if (id == 1019) {
        const slope_shape::HandOver rows{true, {{"0.02", "1.5", "0.01"}, {"0.02", "1", "0"}}};
        const std::string path = slope_shape::Path();
        if (!slope_shape::Write(path, rows)) return;
        record = DialogRecord(id, 902, path.c_str(), path.size() + 1);
    } else if (id == 1020) {
        SlopeTextParameters p{3, 3, {}, 2};
        record = DialogRecord(id, 902, &p, sizeof p);
    } else if (id == 1042) {
        const CLOSOID_CURVE curve{50, 80, 128, 50};
        record = DialogRecord(id, 902, &curve, sizeof curve);
    } else if (id == 1050) {
        const RoadMarkParameters p{10, 2, 2.5, 2.5, 0};
        record = DialogRecord(id, 902, &p, sizeof p);
    } else {
        return;
    }
    CModeDispatcher().DispatchEvent(id, &record);
}

class FeedbackRegistryTest : public CommandSurfaceTest {
protected:
    FeedbackRegistryTest() : CommandSurfaceTest(kWindow, "/home/user/every_command.zem") {}
    void SetUp() override {
        CommandSurfaceTest::SetUp();
        // A drawing window of its own on the recording surface, which the
        // guide under the cursor draws its signs on, as the program's.
        ASSERT_TRUE(view_.CreateEx(0, nullptr, "drawing", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0));
        listcommon::testing::BindDrawingWindow(kWindow, nullptr);
        listcommon::testing::BindDrawingWindow(view_.m_hWnd, &surface);
        CZemInfo::b_mdi.wnd[0].window = view_.m_hWnd;
        ASSERT_EQ(CNavigate::Create(&view_, 1), 1);
        // A whole repaint asked for (the Esc of a module without a release
        // of its own) is carried out before what is left is looked at.
        SetWindowRequestHook([this](const WindowRequest& r) {
            if (r.kind == WindowRequest::Kind::kInvalidate && r.window == view_.m_hWnd && r.whole) repaint_asked_ = true;
        });
        CModuleRegistry::UnregisterAll();
        ResetDispatcherServices();
        // The guide under the cursor as the program has it; no frame, no
        // companions, no menus.
        DispatcherServices& s = Services();
        s.prt_windows = [](int, int) {};
        s.status_text = [](int, const char*) {};
        s.set_cursor = [](UINT) {};
        s.track_popup = [](UINT) {};
        s.cursor_snap = [](int, int) { return 0; };
        s.left_click_hook = [](unsigned, int, int) { return 0; };
        s.right_click_hook = [](CWnd*, unsigned, int, int) { return 0; };
        s.get_task_hwnd = [](int, HWND* out) {
            *out = 0;
            return 0;
        };
        RegisterEveryModule();
        CZemInfo::b_snap.end = 1;
    }
    void TearDown() override {
        CModuleRegistry::UnregisterAll();
        ResetDispatcherServices();
        SetWindowRequestHook(nullptr);
        CUndoStack::FreeMemory(view_.m_hWnd);
        listcommon::testing::BindDrawingWindow(view_.m_hWnd, nullptr);
        listcommon::testing::BindDrawingWindow(kWindow, &surface);
        view_.DestroyWindow();
        CommandSurfaceTest::TearDown();
    }
    // The window painted afresh as the drawing window paints: the drawing,
    // then the running command's feedback.
    void Paint() {
        surface.Clear();
        // The window layer's fill has wiped the guide's signs, which the
        // drawing window's paint forgets before anything is drawn.
        CNavigate::WindowPainted(view_.m_hWnd);
        CClientDC dc(view_.m_hWnd);
        CModeDispatcher().Redraw(&dc);
    }

    // The drawing the commands meet: lines crossing and meeting at their
    // ends, stored and shown.
    void Drawing() {
        std::vector<LINE> lines;
        const int ends[][4] = {{110, 148, 340, 148}, {200, 60, 200, 250}, {340, 148, 340, 60}, {110, 250, 340, 60}};
        for (const auto& e : ends) {
            const DPT a = B(e[0], e[1]), b = B(e[2], e[3]);
            lines.push_back(Ln(0, a.x, a.y, b.x, b.y));
        }
        pick.Store(lines);
        pick.GetDataFromList();
    }
    void Mouse(UINT message, int x, int y) { CModeDispatcher().OnMouse(&view_, static_cast<int>(message), 0, x, y); }

    // What is wrong after `id` was started, given its first feedback and
    // ended by `ending`; empty when nothing.
    std::string Run(int id, Ending ending) {
        std::memset(&CWorkList::data, 0, sizeof(WRK_LST));
        CZemInfo::ms = MS_LST{};
        CZemInfo::f_dsp.repainted = 1;
        Drawing();
        CUndoStack::FreeMemory(view_.m_hWnd);
        surface.Clear();
        CNavigate::WindowPainted(view_.m_hWnd);
        CModeDispatcher().StartCommand(id);
        if (id >= 500 && id <= 507) DecideDimension(id);
        if (id == 1029 || id == 1030 || id == 1032 || id == 1033 || id == 1035 || id == 1036) DecideRebar(id);
        if (id == 800) DecideBoltSide(id);
        DecideCivil(id);
        Mouse(WM_MOUSEMOVE, 111, 149);
        if (kFirstClickCommits.count(id) == 0) {
            Mouse(WM_MOUSEMOVE, 110, 148);
            Mouse(WM_LBUTTONDOWN, 110, 148);
        }
        Mouse(WM_MOUSEMOVE, 260, 100);
        Mouse(WM_MOUSEMOVE, 265, 105);
        const int steps = CUndoStack::UndoSteps();
        if (!surface.XorLeft().empty()) shown_.insert(id);
        const char* owner = CModuleRegistry::OwnerName(id);
        repaint_asked_ = false;
        switch (ending) {
            case kEsc: CModeDispatcher().StartCommand(323); break;
            case kRepaintThenEsc: {
                Paint();
                Mouse(WM_MOUSEMOVE, 270, 110);
                Mouse(WM_MOUSEMOVE, 275, 115);
                CModeDispatcher().StartCommand(323);
                break;
            }
            case kAnotherCommand:
                // The layer and group delete, which shows nothing but its
                // dialog; under it, the single delete.
                CModeDispatcher().StartCommand(std::strcmp(owner, "CLayerDeleteCommand") == 0 ? 404 : 406);
                break;
            default: CModeDispatcher().CancelMode(); break;
        }
        if (repaint_asked_) Paint();
        std::string wrong;
        if (!surface.XorLeft().empty()) wrong += std::to_string(surface.XorLeft().size()) + " inverted figures left; ";
        if (CNavigate::SquareShown() || CNavigate::CrossShown()) wrong += "a guide sign counted as shown; ";
        if (steps > 0) wrong += std::to_string(steps) + " undo steps before the end; ";
        if (CUndoStack::UndoSteps() != steps) wrong += "the end changed the history; ";
        CModeDispatcher().StartCommand(323);
        return wrong;
    }

    CWnd view_;
    bool repaint_asked_ = false;
    // The commands whose gesture showed something inverted.
    std::set<int> shown_;
};

TEST_F(FeedbackRegistryTest, EveryCommandEndedFromOutsideLeavesNothingOnTheScreenAndNoStep) {
    std::vector<int> ids;
    for (int id = 1; id < 2000; ++id) {
        if (CModuleRegistry::Ready(id)) ids.push_back(id);
    }
    ASSERT_TRUE(CModuleRegistry::Ready(100) && CModuleRegistry::Ready(500)) << "the families' modules registered";
    for (int id : ids) {
        for (int e = 0; e < kEndings; ++e) {
            const std::string wrong = Run(id, static_cast<Ending>(e));
            if (!wrong.empty()) {
                ADD_FAILURE() << id << " (" << CModuleRegistry::OwnerName(id) << "), " << kEndingNames[e] << ": "
                              << wrong;
            }
        }
    }
    // The dimensions, decided, show their marks and bands: the test sees
    // the feedback it takes off.
    for (int id : {500, 501, 502, 506}) EXPECT_EQ(shown_.count(id), 1u) << id << " showed nothing";
    // So do the bars by points, the section row and the hook range, decided.
    for (int id : {1030, 1032, 1035}) EXPECT_EQ(shown_.count(id), 1u) << id << " showed nothing";
    // And the slope, the clothoid's direction and the road's rubber line.
    for (int id : {1019, 1042, 1050}) EXPECT_EQ(shown_.count(id), 1u) << id << " showed nothing";
}

}  // namespace
