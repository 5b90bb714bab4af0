/*
 * Puts the program's command modules together: one function calls the install function of each
 * module in a fixed order, without conditions. Three helpers connect constraint bars to the wall,
 * structure and reinforcing bar families by filling function members in each family's shared hooks
 * object. The families then reach a bar through their hooks alone, and this is where the concrete
 * bar is chosen. Each helper runs after the install of the command it serves.
 */
#include "command_modules.h"

#include "array/array_command_register.h"
#include "drawing/array_point_command_register.h"
#include "shared/constraint_bar.h"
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
#include "delete/delete_command_register.h"
#include "delete/object_delete_command_register.h"
#include "delete/range_delete_command_register.h"
#include "delete/batch_trim_command_register.h"
#include "delete/cross_delete_command_register.h"
#include "delete/part_delete_command_register.h"
#include "delete/equal_divide_command_register.h"
#include "layer/coord_group_command_register.h"
#include "machine/bolt_plan_command_register.h"
#include "machine/gear_command_register.h"
#include "machine/hole_command_register.h"
#include "machine/spring_command_register.h"
#include "machine/nut_command_register.h"
#include "machine/thread_command_register.h"
#include "machine/tolerance_command_register.h"
#include "machine/finish_symbol_command_register.h"
#include "machine/pin_command_register.h"
#include "layer/layer_command_register.h"
#include "layer/layer_delete_command_register.h"
#include "objects/library_command_register.h"
#include "hatch/hatch_command_register.h"
#include "hatch/hatch_commit_register.h"
#include "fitting/fitting_command_register.h"
#include "dimension/dimension_command_register.h"
#include "dimension/ruler_command_register.h"
#include "dimension/radius_dim_command_register.h"
#include "dimension/leader_dim_command_register.h"
#include "dimension/angle_dim_command_register.h"
#include "dimension/arc_dim_command_register.h"
#include "dimension/dim_change_command_register.h"
#include "edit/batch_join_command_register.h"
#include "edit/center_split_command_register.h"
#include "edit/chamfer_command_register.h"
#include "edit/circle_stretch_command_register.h"
#include "edit/copy_command_register.h"
#include "edit/divide_join_command_register.h"
#include "edit/envelope_command_register.h"
#include "edit/join_command_register.h"
#include "edit/line_divide_command_register.h"
#include "edit/line_stretch_command_register.h"
#include "edit/parallel_divide_command_register.h"
#include "edit/point_symmetry_command_register.h"
#include "edit/line_cut_command_register.h"
#include "edit/scale_command_register.h"
#include "edit/select_move_command_register.h"
#include "edit/stretch_command_register.h"
#include "select/attr_change_command_register.h"
#include "select/rect_move_command_register.h"
#include "select/resize_command_register.h"
#include "select/rotate_command_register.h"
#include "select/selection_mode_register.h"
#include "settings/settings_register.h"
#include "civil/civil_settings_register.h"
#include "civil/section_command_register.h"
#include "civil/survey_point_command_register.h"
#include "shape/coord_line_command_register.h"
#include "shape/flag_label_command_register.h"
#include "shape/frame_offset_command_register.h"
#include "shape/label_balloon_command_register.h"
#include "shape/offset_line_command_register.h"
#include "shape/point_command_register.h"
#include "shape/polyline_command_register.h"
#include "shape/quick_draw_command_register.h"
#include "shape/regular_polygon_command_register.h"
#include "text/mtext_command_register.h"
#include "text/text_align_command_register.h"
#include "text/text_center_command_register.h"
#include "text/distance_text_command_register.h"
#include "text/single_text_command_register.h"
#include "text/text_change_command_register.h"
#include "text/text_move_command_register.h"
#include "text/text_search_command_register.h"
#include "structure/arch_symbol_command_register.h"
#include "structure/body_command_register.h"
#include "structure/grid_line_command_register.h"
#include "structure/pillar_command_register.h"
#include "structure/structure_frame.h"
#include "structure/stair_command_register.h"
#include "structure/steel_param_register.h"
#include "structure/steel_pillar_command_register.h"
#include "wall/wall_command_register.h"
#include "objects/image_command_register.h"
#include "objects/object_command_register.h"
// Reinforcing bars.
#include "rebar/assembly_bar_command_register.h"
#include "rebar/rebar_command_register.h"
#include "rebar/rebar_dim_command_register.h"
#include "rebar/rebar_mark_command_register.h"
// The bolt and screw side view.
#include "machine/bolt_side_command_register.h"
// Shafts, bearings, tapped holes, welding symbols and V-pulleys.
#include "machine/bearing_command_register.h"
#include "machine/pulley_command_register.h"
#include "machine/shaft_command_register.h"
#include "machine/tapped_hole_command_register.h"
#include "machine/weld_symbol_command_register.h"
// Contour lines and earth and stone marks.
#include "civil/contour_command_register.h"
#include "civil/earth_pattern_command_register.h"
// Slopes, clothoids and road scale marks.
#include "civil/slope_command_register.h"
#include "civil/clothoid_command_register.h"
#include "civil/road_mark_command_register.h"

namespace {

// The wall module's constraint bar (the shared one of its own) is bound
// where the program puts its modules together: the wall family keeps hooks.
void InstallWallConstraintBar() {
    // Taken by reference, because the assignments must land in the object the wall family reads; a
    // copy would be dropped at the end of this function.
    WallCommandHooks& hooks = WallHooks();
    // The lambda captures nothing and asks WallConstraintBar() anew on each call, so the bar is
    // fetched when the hook is used and not while the modules are being registered.
    hooks.bar_setup = [](int id) { return WallConstraintBar().Setup(id); };
    hooks.bar_show = [](int on) { return WallConstraintBar().ShowBar(on); };
    hooks.bar_aligning = [] { return WallConstraintBar().Aligning(); };
}

// The bodies' outline takes the constraint bar too, an instance of its
// own, bound here for the same reason.
void InstallBodyConstraintBar() {
    // Being static, the bar outlives this function, which the hooks need since they use it long
    // after the return. It also lets the lambdas name it without a capture. It is constructed when
    // this function first runs, and a second call would bind the same bar again.
    static CConstraintBar bar;
    StructureHooks& hooks = StructureFrameHooks();
    hooks.bar_setup = [](int id) { return bar.Setup(id); };
    hooks.bar_show = [](int on) { return bar.ShowBar(on); };
    // Setup, ShowBar and Aligning all pass their result back through the hooks here, so the
    // outline code can act on the bar's answers.
    hooks.bar_aligning = [] { return bar.Aligning(); };
}

// The bar module's constraint bar (the typed length, angle and offset of a
// bar's end): an instance of its own, bound here.
void InstallRebarConstraintBar() {
    // A different object from the static of the same name in the helper above: each function has
    // its own, so what one bar object holds does not reach the other.
    static CConstraintBar bar;
    RebarCommandHooks& hooks = RebarHooks();
    // This lambda and the next have no return, so the results of Setup and ShowBar end here. No
    // aligning hook is bound for this family either; code copied from the body helper has to allow
    // for both differences.
    hooks.bar_setup = [](int id) { bar.Setup(id); };
    hooks.bar_show = [](int on) { bar.ShowBar(on); };
}

}  // namespace

// A new module needs its header above and its call here. The compiler accepts a header without the
// call, and the module would then simply not be installed by this function. The bars of the body
// and rebar helpers are constructed during this call and not at program load. No result is looked
// at, so one install has no way to stop the ones after it short of an exception or ending the
// program.
void RegisterCommandModules() {
    // Drawing.
    InstallFigureCommand();
    InstallTwoSideLengthCommand();
    InstallHvLineCommand();
    InstallDoubleLineCommand();
    InstallMirrorCommand();
    // Separate from InstallArrayCommand further down among the selection edits. Despite the
    // similar names these are two modules, and each needs its own call.
    InstallArrayPointCommand();
    InstallLoopMarkCommand();
    InstallTangentCircleCommand();
    InstallTangentLineCommand();
    InstallDivisionPointCommand();
    InstallPerpendicularCommand();
    InstallMedianLineCommand();
    InstallLineDeformCommand();
    InstallGradientLineCommand();
    // Shapes.
    InstallQuickDrawCommand();
    InstallPolylineCommand();
    InstallLabelBalloonCommand();
    InstallFlagLabelCommand();
    InstallFrameOffsetCommand();
    InstallOffsetLineCommand();
    InstallCoordLineCommand();
    InstallPointCommand();
    InstallRegularPolygonCommand();
    // Editing.
    InstallStretchCommand();
    InstallChamferCommand();
    InstallJoinCommand();
    InstallSelectMoveCommand();
    InstallPointSymmetryCommand();
    InstallScaleCommand();
    InstallCopyCommand();
    InstallDivideJoinCommand();
    InstallParallelDivideCommand();
    InstallLineDivideCommand();
    InstallEnvelopeCommand();
    InstallCenterSplitCommand();
    InstallLineCutCommand();
    InstallBatchJoinCommand();
    InstallLineStretchCommand();
    InstallCircleStretchCommand();
    // Selection edits.
    InstallAttrChangeCommand();
    InstallResizeCommand();
    InstallRectMoveCommand();
    InstallArrayCommand();
    InstallRotateCommand();
    InstallSelectionMode();
    // Deleting.
    InstallDeleteCommand();
    // Not the counterpart of InstallObjectCommand in one module: that one is installed on its own
    // further down, so removing or moving either call leaves the other as it is.
    InstallObjectDeleteCommand();
    InstallRangeDeleteCommand();
    InstallBatchTrimCommand();
    InstallPartDeleteCommand();
    InstallCrossDeleteCommand();
    InstallEqualDivideCommand();
    // Layers and coordinate groups.
    InstallLayerCommand();
    InstallCoordGroupCommand();
    // Deleting layers is installed here with the layer commands and not in the deleting block
    // above, in line with its header, which lies in the layer folder.
    InstallLayerDeleteCommand();
    // Texts.
    InstallSingleTextCommand();
    InstallMtextCommand();
    InstallDistanceTextCommand();
    InstallTextChangeCommand();
    InstallTextMoveCommand();
    InstallTextAlignCommand();
    InstallTextCenterCommand();
    InstallTextSearchCommand();
    // Hatching.
    InstallHatchCommand();
    InstallHatchRegeneration();
    // From here to the end of the block the calls belong to fitting and dimensions, with headers
    // from those two folders. The heading above covers only the hatching calls.
    InstallFittingCommand();
    InstallDimensionCommand();
    InstallRulerCommand();
    InstallRadiusDimCommand();
    InstallLeaderDimCommand();
    InstallAngleDimCommand();
    InstallArcDimCommand();
    InstallDimChangeCommand();
    // Walls and openings.
    InstallWallCommand();
    // Comes after InstallWallCommand, so nothing that call may write to the wall hooks can replace
    // the three bar members set here. Keep the two in this order.
    InstallWallConstraintBar();
    // Grid lines, pillars, steel, stairs, bodies and architectural symbols.
    InstallStructureHooks();
    InstallArchSymbolCommand();
    InstallGridLineCommand();
    InstallPillarCommand();
    InstallStairCommand();
    InstallBodyCommand();
    // Sets three members of the hooks object that the whole structure family shares. Code that
    // assigned that object as a whole after this point would drop the bar again, so hooks added
    // later should be set member by member.
    InstallBodyConstraintBar();
    InstallSteelParamDialog();
    InstallSteelPillarCommand();
    // The object commands have their header in the objects folder, as do the library and image
    // commands that follow; they are not part of the structure family that the heading above
    // names.
    InstallObjectCommand();
    // The parts library.
    InstallLibraryCommand();
    InstallImageCommand();
    // Settings.
    InstallSettingsDialogs();
    // Civil engineering.
    InstallCivilSettingsDialogs();
    // The civil commands are installed in two places: survey points and sections here, and the
    // contour, soil pattern, slope, clothoid and road scale calls at the end of the function. A
    // change to the whole family has to cover both.
    InstallSurveyPointCommand();
    InstallSectionCommand();
    // Machine parts.
    InstallBoltPlanCommand();
    // The machine parts are spread as well: this block, then the bolt side view, then tapped
    // holes, shafts, bearings, weld symbols and pulleys after the reinforcing bars.
    InstallSpringCommand();
    InstallGearCommand();
    InstallHoleCommand();
    InstallToleranceCommand();
    InstallNutCommand();
    InstallThreadCommand();
    InstallPinCommand();
    InstallFinishSymbolCommand();
    // Reinforcing bars.
    InstallRebarCommand();
    // Follows InstallRebarCommand for the same reason as the wall's bar: the two members bound
    // here are written after whatever that install puts in the hooks. The dimension, mark and
    // assembly installs still come after it, so they must leave these two members alone.
    InstallRebarConstraintBar();
    InstallRebarDimCommand();
    InstallRebarMarkCommand();
    InstallAssemblyBarCommand();
    // The bolt and screw side view.
    InstallBoltSideCommand();
    // Shafts, bearings, tapped holes, welding symbols and V-pulleys.
    InstallTappedHoleCommand();
    InstallShaftCommand();
    InstallBearingCommand();
    InstallWeldSymbolCommand();
    InstallPulleyCommand();
    // Contour lines and earth and stone marks (their fill is the
    // hatching family's).
    InstallContourCommand();
    InstallSoilPatternCommand();
    InstallPatternFill();
    // Slopes, clothoids and road scale marks.
    InstallSlopeCommand();
    InstallClothoidCommand();
    InstallRoadScaleCommand();
}
