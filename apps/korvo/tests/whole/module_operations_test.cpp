// Which operations the routers hand each module once every family is
// installed as the program installs it. A module's registration says which
// of its class's operations are never called; this table is what the
// program called before that moved beside the modules, and what it must go
// on calling: a letter per operation offered, '.' where none is.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "command_modules.h"
#include "module_registry.h"
#include "pen_palette_command_register.h"

namespace module_operations_test {

namespace {

// S start, M mouse and guide, C command records, D redraw, R release (Esc),
// P popup, X cancel, H hide dialogs, N pen, F feedback set.
constexpr struct {
    // The order of these entries is the column order of the strings in kExpected, since Offered()
    // appends one character per entry as it walks them. Moving an entry shifts that column in all
    // rows, and adding an operation here makes each row one character longer.
    ModuleOp op;
    char letter;
} kOps[] = {{kOpStart, 'S'},   {kOpMouse, 'M'}, {kOpCommand, 'C'},    {kOpRedraw, 'D'},  {kOpRelease, 'R'},
            {kOpPopup, 'P'},   {kOpCancel, 'X'}, {kOpHideDialog, 'H'}, {kOpSyncPen, 'N'}, {kOpFeedback, 'F'}};

// Rows are looked up by name, so their order has no effect on the test. A name listed twice would
// not be reported: the later row replaces the earlier one when the test copies the table into a
// map.
constexpr struct {
    // Must be spelled exactly as CModuleRegistry::OwnerName() returns it, because the two strings
    // are the keys that are matched.
    const char* name;
    // One character for each entry of kOps, ten in all. "S.C....H.." has letters in columns 0, 2
    // and 7, so the module is offered start, command records and hide dialogs and nothing else.
    // The strings are compared whole, so a dropped '.' fails the row even when the letters are
    // right.
    const char* offered;
} kExpected[] = {
    {"CAngleDimCommand", "SMCDRPXH.F"},
    {"CArcDimCommand", "SMCDRPX..F"},
    {"CArchSymbolCommand", "SMCDRPXHNF"},
    {"CArrayCommand", "SMCDRPXH.F"},
    {"CArrayPointCommand", "SMCDRPXH.F"},
    {"CAssemblyBarCommand", "SMCDR.XH.F"},
    {"CAttrChangeCommand", "SMCDRPXH.F"},
    {"CBatchJoinCommand", "SM.D.PX..F"},
    {"CBatchTrimCommand", "SM.DR.X..F"},
    {"CBearingCommand", "SMCDR.X.NF"},
    {"CBodyCommand", "SMCDRPX.NF"},
    {"CBoltPlanCommand", "SMCDR.XHNF"},
    {"CBoltSideCommand", "SMCDR.X.NF"},
    {"CCenterSplitCommand", "SMCDRPXH.F"},
    {"CChamferCommand", "SMCDRPXH.."},
    {"CCircleStretchCommand", "SM.D.PX..F"},
    {"CClothoidCommand", "SMCDR.X.NF"},
    {"CContourCommand", "SMCDR.XH.F"},
    {"CCoordGroupCommand", "SMCDR.X..F"},
    {"CCoordLineCommand", "SMC.R..H.."},
    {"CCopyCommand", "SMCDRPXH.F"},
    {"CCrossDeleteCommand", "SM.DR.X..F"},
    {"CDeleteCommand", "SM..R.X..F"},  // its hover mark joined the feedback set
    {"CDimChangeCommand", "SMCDR.X..F"},
    {"CDimensionCommand", "SMCDRPXHNF"},
    {"CDistanceTextCommand", "SMCDRPXH.F"},
    {"CDivideJoinCommand", "SMCDRPXH.F"},
    {"CDivisionPointCommand", "SMCDR..H.F"},  // its marks joined the feedback set
    {"CDoubleLineCommand", "SMCDR.XH.F"},
    {"CEnvelopeCommand", "SM...PX..F"},
    {"CEqualDivideCommand", "SM..R.XH.F"},
    {"CFigureCommand", "SMCDRPXH.F"},
    {"CFinishSymbolCommand", "SMCDR.XH.F"},
    {"CFittingCommand", "SMCDRPXHNF"},
    {"CFlagLabelCommand", "SMCDRPXHNF"},
    {"CFrameOffsetCommand", "SMCDRPXH.F"},
    {"CGearCommand", "SMCDR.XH.F"},
    {"CGradientLineCommand", "SMCDRPX..F"},
    {"CGridLineCommand", "SMCDRPXHNF"},
    {"CHatchCommand", "SMCDRPXHNF"},
    {"CHoleCommand", "SMCDR.XHNF"},
    {"CHvLineCommand", "SMC.RPXH.F"},
    {"CImageCommand", "SMCDR.XH.F"},
    {"CJoinCommand", "SM.DRPX..."},
    {"CLabelBalloonCommand", "SMCDRPXHNF"},
    {"CLayerCommand", "S.C....H.."},
    {"CLayerDeleteCommand", "SMC.R..H.."},
    {"CLeaderDimCommand", "SMC.RPXH.F"},
    {"CLibraryCommand", "SMCDRPX..F"},
    {"CLineCutCommand", "SMCDRPXH.F"},
    {"CLineDeformCommand", "SM.D.PX..F"},
    {"CLineDivideCommand", "SMCDRPXH.F"},
    {"CLineStretchCommand", "SM.D.PX..F"},
    {"CLoopMarkCommand", "SMCDRPXH.F"},
    {"CMedianLineCommand", "SM.D.PX..F"},
    {"CMirrorCommand", "SMCDRPXH.F"},
    {"CMtextCommand", "SMCDRPXH.F"},
    {"CNutCommand", "SMCDR.XHNF"},
    {"CObjectCommand", "SMCDRPX..F"},
    {"CObjectDeleteCommand", "SM.DR.X..F"},
    {"COffsetLineCommand", "SMCDRPXH.F"},
    {"CParallelDivideCommand", "SMCDRPXH.F"},
    {"CPartDeleteCommand", "SM.DR.X..F"},
    {"CPenPaletteCommand", "S.C....H.."},
    {"CPerpendicularCommand", "SM.D.PX..F"},
    {"CPillarCommand", "SMCDRPXHNF"},
    {"CPinCommand", "SMCDR.XHNF"},
    {"CPointCommand", "SMC.R.X..F"},
    {"CPointSymmetryCommand", "SMCDRPXH.F"},
    {"CPolylineCommand", "SMCDRPXH.F"},
    {"CPulleyCommand", "SMCDR.X.NF"},
    {"CQuickDrawCommand", "SMCDRPXH.F"},
    {"CRadiusDimCommand", "SMCDRPXH.F"},
    {"CRangeDeleteCommand", "SM..R.X..F"},
    {"CRebarCommand", "SMCDRPXHNF"},
    {"CRebarDimCommand", "SMCDRPXHNF"},
    {"CRebarMarkCommand", "SMCDRPXHNF"},
    {"CRectMoveCommand", "SMCDRPXH.F"},
    {"CRegularPolygonCommand", "SMCDR.XH.F"},
    {"CResizeCommand", "SMCDRPXH.F"},
    {"CRoadScaleCommand", "SMCDR.X.NF"},
    {"CRotateCommand", "SMCDRPXH.F"},
    {"CRulerCommand", "SMCDRPXH.F"},
    {"CScaleCommand", "SMCDRPXH.F"},
    {"CSectionCommand", "SMCDRPXH.F"},
    {"CSelectMoveCommand", "SMCDRPXH.F"},
    {"CSelectionMode", ".M.DRPX..F"},
    {"CShaftCommand", "SMCDR.X.NF"},
    {"CSingleTextCommand", "SMCDRPXH.F"},
    {"CSlopeCommand", "SMCDR.XH.F"},
    {"CSoilPatternCommand", "SMCDR.XH.."},
    {"CSpringCommand", "SMCDR.XHNF"},
    {"CStairCommand", "SMCDRPXHNF"},
    {"CSteelPillarCommand", "SMCDRPXHNF"},
    {"CStretchCommand", "SM.D.PX..F"},
    {"CSurveyPointCommand", "SMCDRPXH.F"},
    {"CTangentCircleCommand", "SMCDRPXH.F"},
    {"CTangentLineCommand", "SM.DRPX..F"},
    {"CTappedHoleCommand", "SMCDR.X.NF"},
    {"CTextAlignCommand", "SM.D.PX..F"},
    {"CTextCenterCommand", "SM.D.PX..F"},
    {"CTextChangeCommand", "SMCDRPXH.F"},
    {"CTextMoveCommand", "SMCDRPX..F"},
    {"CTextSearchCommand", "SMCDRPX..."},
    {"CThreadCommand", "SMCDR.XHNF"},
    {"CToleranceCommand", "SMCDR.XHNF"},
    {"CTwoSideLengthCommand", "SMCDR.XH.F"},
    {"CWallCommand", "SMCDRPXHNF"},
    {"CWeldSymbolCommand", "SMCDR.X..F"},
};

// Builds a module's row by asking the registry for each operation in turn. Only whether the lookup
// gives null counts; nothing that is found gets called.
std::string Offered(const char* name) {
    std::string out;
    for (const auto& op : kOps) out += CModuleRegistry::FindByName(name, op.op) != nullptr ? op.letter : '.';
    return out;
}

}  // namespace

// Registers the modules, collects a row for each owner found and compares both ways: the loop over
// the table finds rows that are missing or differ, the size check finds modules the table does not
// list.
TEST(ModuleOperations, EveryModuleIsHandedWhatItWasHandedBefore) {
    // The registry is shared by the whole process, so registrations left by an earlier test would
    // otherwise show up in the rows.
    CModuleRegistry::UnregisterAll();
    RegisterPenPaletteCommand();
    RegisterCommandModules();
    std::map<std::string, std::string> actual;
    // Several ids may belong to one module; its row is then simply written again. A module whose
    // ids all lie at 2000 or above would not be seen here and would fail as missing, so the bound
    // has to grow with the ids.
    for (int id = 0; id < 2000; ++id) {
        if (const char* name = CModuleRegistry::OwnerName(id)) actual[name] = Offered(name);
    }
    actual["CSelectionMode"] = Offered("CSelectionMode");  // mode 0, which nothing starts
    std::map<std::string, std::string> expected;
    for (const auto& row : kExpected) expected[row.name] = row.offered;
    // For a module the scan did not find, actual[name] inserts an empty string, which differs from
    // its row and fails under its name. EXPECT lets the loop go on, so one run lists all the rows
    // that differ.
    for (const auto& [name, offered] : expected) EXPECT_EQ(actual[name], offered) << name;
    // By now the loop has put each expected name into the map, so the sizes differ only when the
    // scan found a module without a row. A newly registered module therefore needs a row in
    // kExpected.
    EXPECT_EQ(actual.size(), expected.size());
    CModuleRegistry::UnregisterAll();
}

}  // namespace module_operations_test
