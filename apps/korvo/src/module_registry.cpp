/*
 * Maps command ids and module names to registered modules and decides which of their operations a
 * caller may reach. Fixed rows give each module its ids, and the row index then ties together the
 * offered operations, the binding and the operations kept back, all in one process-wide table
 * built on first use. A lookup turns an id and a route, or a name, into a row, and Offered hands
 * out the binding only if its checks pass. Callers therefore take a null result to mean that there
 * is nothing to call. The id map is complete before any module registers; the bindings come and
 * go.
 */
#include "module_registry.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

// One row: the module's class and its command ids ("a,b,c-d").
struct ModuleRow {
    // The key for registration and for the broadcast lists below. It is compared as text, so the
    // spelling must agree in all of them.
    const char* name;
    // Both ends of a range count: "103-105" stands for 103, 104 and 105.
    const char* ids;
};

// The position of a row is its index in every array of Table, and nothing outside depends on the
// number, so rows may be moved. An id listed in two rows would go to the later one, because the
// map entry is overwritten, while a name listed twice would be found at the earlier one.
constexpr ModuleRow kRows[] = {
    // The selection mode runs while no command does (mode 0); nothing
    // starts it.
    {"CSelectionMode", "0"},
    {"CQuickDrawCommand", "100,101,103-105"},
    {"CTangentLineCommand", "102"},
    {"CCoordLineCommand", "106"},
    {"CPointCommand", "107"},
    {"CFigureCommand", "108,109,111-113,116-118,141"},
    {"CHvLineCommand", "110"},
    {"CPolylineCommand", "114"},
    {"CHatchCommand", "119,120"},
    {"CFrameOffsetCommand", "121"},
    {"CTangentCircleCommand", "122-128"},
    {"CGradientLineCommand", "131"},
    {"CLabelBalloonCommand", "132,133"},
    {"CDoubleLineCommand", "134"},
    {"CTwoSideLengthCommand", "135"},
    {"CRegularPolygonCommand", "136"},
    {"COffsetLineCommand", "137"},
    {"CLoopMarkCommand", "138-140"},
    {"CArrayPointCommand", "142,143"},
    {"CJoinCommand", "200,204"},
    {"CLineStretchCommand", "202,203"},
    {"CPerpendicularCommand", "205,215"},
    {"CBatchJoinCommand", "206"},
    {"CMedianLineCommand", "207,216"},
    {"CLineDeformCommand", "208"},
    {"CStretchCommand", "209"},
    {"CLineCutCommand", "210"},
    {"CResizeCommand", "211,268,269"},
    {"CEnvelopeCommand", "212"},
    {"CCircleStretchCommand", "213,214"},
    {"CMirrorCommand", "250,251"},
    {"CPointSymmetryCommand", "252,253"},
    {"CRotateCommand", "254,255"},
    {"CArrayCommand", "256,257"},
    {"CSelectMoveCommand", "258,259"},
    {"CAttrChangeCommand", "260,274,275"},
    {"CChamferCommand", "261,265"},
    {"CCopyCommand", "262"},
    {"CDivideJoinCommand", "263"},
    {"CParallelDivideCommand", "264"},
    {"CRectMoveCommand", "266,267"},
    {"CObjectCommand", "270,271,703-705"},
    {"CLineDivideCommand", "301,302"},
    {"CRulerCommand", "303,314-322"},
    {"CScaleCommand", "304,305"},
    {"CCenterSplitCommand", "306"},
    {"CLayerCommand", "307,308"},
    {"CCoordGroupCommand", "309"},
    {"CPenPaletteCommand", "310"},
    {"CDivisionPointCommand", "312,313"},
    {"CDeleteCommand", "404,408"},
    {"CCrossDeleteCommand", "405"},
    {"CLayerDeleteCommand", "406"},
    {"CPartDeleteCommand", "407"},
    {"CRangeDeleteCommand", "420-422,429,430"},
    {"CBatchTrimCommand", "423-428"},
    {"CEqualDivideCommand", "431,432"},
    {"CDimensionCommand", "500-502"},
    {"CRadiusDimCommand", "503,506"},
    {"CLeaderDimCommand", "504"},
    {"CAngleDimCommand", "505"},
    {"CArcDimCommand", "507"},
    {"CDimChangeCommand", "508,509"},
    {"CSingleTextCommand", "520"},
    {"CMtextCommand", "521"},
    {"CTextChangeCommand", "522"},
    {"CTextMoveCommand", "523,524"},
    {"CTextAlignCommand", "525-530"},
    {"CDistanceTextCommand", "531,532"},
    {"CTextCenterCommand", "533-535"},
    {"CTextSearchCommand", "539,540"},
    {"CGridLineCommand", "600-604"},
    {"CWallCommand", "606-620,648"},
    {"CPillarCommand", "622-625"},
    {"CFittingCommand", "629-632"},
    {"CObjectDeleteCommand", "633"},
    {"CSteelPillarCommand", "635-638"},
    {"CArchSymbolCommand", "639-646"},
    {"CBodyCommand", "649-651"},
    {"CStairCommand", "652-654"},
    {"CLibraryCommand", "700-702"},
    {"CImageCommand", "706-709"},
    {"CBoltSideCommand", "800"},
    {"CNutCommand", "801"},
    {"CShaftCommand", "802"},
    {"CBearingCommand", "803"},
    {"CPinCommand", "804"},
    {"CTappedHoleCommand", "805"},
    {"CPulleyCommand", "808"},
    {"CToleranceCommand", "809"},
    {"CFinishSymbolCommand", "810"},
    {"CBoltPlanCommand", "811"},
    {"CSpringCommand", "812"},
    {"CGearCommand", "813"},
    {"CWeldSymbolCommand", "815"},
    {"CHoleCommand", "818"},
    {"CThreadCommand", "819"},
    {"CContourCommand", "1000-1002"},
    {"CSurveyPointCommand", "1003,1004,1006-1014,1045"},
    {"CSectionCommand", "1015-1018,1046-1049"},
    {"CSlopeCommand", "1019-1021"},
    {"CRebarCommand", "1029-1037,1039"},
    {"CRebarMarkCommand", "1038"},
    {"CAssemblyBarCommand", "1040"},
    {"CRebarDimCommand", "1041"},
    {"CClothoidCommand", "1042"},
    {"CFlagLabelCommand", "1043"},
    {"CRoadScaleCommand", "1050"},
    {"CSoilPatternCommand", "1052"},
};
// Sizes the arrays of Table at compile time, so a new row needs no other change there.
constexpr int kRowCount = static_cast<int>(sizeof kRows / sizeof kRows[0]);

// HideAllDialogs' order.
constexpr const char* kHideOrder[] = {
    "CTwoSideLengthCommand", "CRegularPolygonCommand", "CDoubleLineCommand",    "CPenPaletteCommand",
    "CLayerCommand",         "CRulerCommand",          "CDivisionPointCommand", "CRectMoveCommand",
    "CScaleCommand",         "CSelectMoveCommand",     "CMirrorCommand",        "CPointSymmetryCommand",
    "CRotateCommand",        "CArrayCommand",          "CAttrChangeCommand",    "CCopyCommand",
    "CCenterSplitCommand",   "CDivideJoinCommand",     "CParallelDivideCommand", "CLineDivideCommand",
    "CChamferCommand",       "CResizeCommand",         "CSingleTextCommand",    "CMtextCommand",
    "CTextChangeCommand",    "CDistanceTextCommand",   "CDimensionCommand",     "CLeaderDimCommand",
    "CRadiusDimCommand",     "CAngleDimCommand",       "CLineCutCommand",       "CLabelBalloonCommand",
    "CQuickDrawCommand",     "CFigureCommand",         "CCoordLineCommand",     "CHvLineCommand",
    "CPolylineCommand",      "CFrameOffsetCommand",    "CLayerDeleteCommand",   "CGridLineCommand",
    "CPillarCommand",        "CWallCommand",           "CSteelPillarCommand",   "CArchSymbolCommand",
    "CFittingCommand",       "CHatchCommand",          "CStairCommand",         "CImageCommand",
    "CContourCommand",       "CSurveyPointCommand",    "CSectionCommand",       "CSlopeCommand",
    "CRebarCommand",         "CRebarDimCommand",       "CRebarMarkCommand",     "CAssemblyBarCommand",
    "CFlagLabelCommand",     "CLoopMarkCommand",       "COffsetLineCommand",    "CArrayPointCommand",
    "CEqualDivideCommand",   "CSoilPatternCommand",   "CTangentCircleCommand",
    // The placed parts: a dialog left over a file dialog could otherwise
    // send its decide into a drawing opened meanwhile.
    "CBoltPlanCommand",      "CSpringCommand",         "CGearCommand",          "CHoleCommand",
    "CToleranceCommand",     "CNutCommand",            "CThreadCommand",        "CPinCommand",
    "CFinishSymbolCommand"};
// Checks the number of entries, not their spelling. A name without a row in kRows would still
// compile; FindByName then returns null for it and the dispatcher's loop passes over it.
static_assert(sizeof kHideOrder / sizeof kHideOrder[0] == 72, "72 modules hide their dialogs");

// The pen palette's broadcast of a new current pen.
constexpr const char* kPenOrder[] = {"CGridLineCommand", "CPillarCommand",    "CWallCommand",
                                     "CSteelPillarCommand", "CFittingCommand", "CArchSymbolCommand",
                                     "CHatchCommand",    "CDimensionCommand", "CStairCommand",
                                     "CBodyCommand",     "CRebarCommand",     "CLabelBalloonCommand",
                                     "CFlagLabelCommand"};
// These 13 names also stand in the pen bar's list, but in another order: here CRebarCommand comes
// before CLabelBalloonCommand, there after it.
static_assert(sizeof kPenOrder / sizeof kPenOrder[0] == 13, "13 modules take the palette's pen");

// The pen bar's broadcast of a change of the current pen.
constexpr const char* kPenBarOrder[] = {
    "CGridLineCommand", "CPillarCommand", "CWallCommand", "CSteelPillarCommand",
    "CFittingCommand", "CArchSymbolCommand", "CHatchCommand", "CDimensionCommand",
    "CStairCommand", "CBodyCommand", "CLabelBalloonCommand", "CRebarCommand",
    "CRebarMarkCommand", "CRebarDimCommand", "CFlagLabelCommand", "CClothoidCommand",
    "CRoadScaleCommand", "CBoltSideCommand", "CBoltPlanCommand", "CNutCommand",
    "CShaftCommand", "CBearingCommand", "CPinCommand", "CTappedHoleCommand",
    "CPulleyCommand", "CToleranceCommand", "CSpringCommand", "CHoleCommand",
    "CThreadCommand"};
// Being in this list or the palette's is what gives a row kOpSyncPen. A module that fills in
// sync_pen but stands in neither is not found for that operation.
static_assert(sizeof kPenBarOrder / sizeof kPenBarOrder[0] == 29, "29 modules follow the pen bar");

// Takes the list by reference to an array so that its length is deduced and no count can get out
// of step. The name must not be null, since it goes straight to strcmp.
template <size_t N>
bool Listed(const char* const (&list)[N], const char* name) {
    for (const char* entry : list) {
        if (std::strcmp(entry, name) == 0) return true;
    }
    return false;
}

// One entry per row in each array. The offers and the id map are fixed by the constructor;
// registration changes just the bindings and never_called.
struct Table {
    // Bit mask of ModuleOp values that the routers may ask of the row, whether or not a module is
    // registered.
    std::array<unsigned, kRowCount> offers{};
    // Empty until the row's module registers. Find returns pointers into this array, so a caller
    // must not keep one across Unregister or UnregisterAll.
    std::array<std::optional<ModuleBinding>, kRowCount> bindings{};
    // What each registration keeps back of its class.
    std::array<unsigned, kRowCount> never_called{};
    // Holds each id of a range singly, so a lookup needs no range test. The exceptions that depend
    // on the route are made in RowOf, not here.
    std::unordered_map<int, int> row_of_id;

    Table() {
        for (int row = 0; row < kRowCount; ++row) {
            const char* name = kRows[row].name;
            // Every row gets these eight, the selection mode included; RowOf is what keeps id 0
            // from being started.
            unsigned ops = kOpStart | kOpFeedback | kOpMouse | kOpCommand | kOpRedraw | kOpRelease | kOpCancel | kOpPopup;
            if (Listed(kHideOrder, name)) ops |= kOpHideDialog;
            if (Listed(kPenOrder, name) || Listed(kPenBarOrder, name)) ops |= kOpSyncPen;
            offers[row] = ops;
            // "a,b-c" into the id map.
            const char* p = kRows[row].ids;
            // Each pass reads one number or range. The text may hold only digits, commas and
            // hyphens: with another character after a number, p would stop moving and the loop
            // would not end.
            while (*p != '\0') {
                char* end = nullptr;
                const long first = std::strtol(p, &end, 10);
                long last = first;
                // Reading resumes behind the hyphen, since strtol would take "-105" as a negative
                // number. For "103-105" first is 103, last becomes 105 and end moves to the
                // character after it.
                if (*end == '-') last = std::strtol(end + 1, &end, 10);
                for (long id = first; id <= last; ++id) row_of_id[static_cast<int>(id)] = row;
                // Steps over a comma, or stays on the terminating zero, which ends the loop.
                p = *end == ',' ? end + 1 : end;
            }
        }
    }
};

// A function-local static is built at the first call, so a module may register during static
// initialization whatever the order of the translation units.
Table& TheTable() {
    static Table table;
    return table;
}

// Linear search by text. A null or unknown name gives -1, which the callers turn into 0, false or
// a null pointer.
int RowOfName(const char* name) {
    if (name == nullptr) return -1;
    for (int row = 0; row < kRowCount; ++row) {
        if (std::strcmp(kRows[row].name, name) == 0) return row;
    }
    return -1;
}

// The row a router reaches with `id`, or -1.
int RowOf(int id, ModuleRoute route) {
    // InTable and Ready ask by the start route too, so 0 counts as an id outside the table there,
    // while the other routes reach the selection mode's row with it.
    if (id == 0 && route == ModuleRoute::kStart) return -1;
    if (route != ModuleRoute::kStart) {
        // The ruler runs as 303 whichever id started it; the division points
        // run as 312, and Esc also finds them under 313.
        if (id >= 314 && id <= 322) return -1;
        if (id == 313 && route != ModuleRoute::kRelease) return -1;
        // A record for 640 finds no module, although CArchSymbolCommand owns the id and is reached
        // with it on the other routes.
        if (id == 640 && route == ModuleRoute::kRecord) return -1;
    }
    // Looks up with find so that an unknown id adds no entry to the map.
    const Table& table = TheTable();
    const auto it = table.row_of_id.find(id);
    return it == table.row_of_id.end() ? -1 : it->second;
}

// Whether the binding holds the operation (a module class may lack one the
// routers would call; they then skip it).
bool Holds(const ModuleBinding& b, ModuleOp op) {
    switch (op) {
        case kOpStart: return b.start != nullptr;
        // Either function is enough, so a caller that asked for kOpMouse must test the one it is
        // about to call.
        case kOpMouse: return b.on_mouse != nullptr || b.get_guide != nullptr;
        case kOpCommand: return b.on_command != nullptr;
        case kOpRedraw: return b.redraw != nullptr;
        case kOpRelease: return b.release != nullptr;
        case kOpCancel: return b.cancel != nullptr;
        case kOpPopup: return b.on_popup != nullptr;
        case kOpHideDialog: return b.hide_dialog != nullptr;
        case kOpSyncPen: return b.sync_pen != nullptr;
        // Both are required: a module with only one of the pair counts as having no feedback.
        case kOpFeedback: return b.take_feedback_off != nullptr && b.feedback_repainted != nullptr;
    }
    // Reached by a value that is none of the cases, such as two flags joined; it finds nothing.
    return false;
}

// The common gate of Find and FindByName. It accepts -1, so both can pass on a failed row search
// unchecked.
const ModuleBinding* Offered(int row, ModuleOp op) {
    if (row < 0) return nullptr;
    const Table& table = TheTable();
    // The row must offer the operation, the registration must not keep it back, and a binding must
    // be present. The last test has to come before the optional is dereferenced below.
    if ((table.offers[row] & op) == 0 || (table.never_called[row] & op) != 0 || !table.bindings[row].has_value()) {
        return nullptr;
    }
    const ModuleBinding& binding = *table.bindings[row];
    return Holds(binding, op) ? &binding : nullptr;
}

}  // namespace

// Returns 0 and changes nothing for a name without a row. never_called is a mask of ModuleOp bits
// that lookups refuse even where the binding has the function.
int CModuleRegistry::Register(const char* name, const ModuleBinding& binding, unsigned never_called) {
    const int row = RowOfName(name);
    if (row < 0) return 0;
    // Registering again replaces the earlier binding and its mask together. Withheld ids are left
    // as they are.
    TheTable().bindings[row] = binding;
    TheTable().never_called[row] = never_called;
    return 1;
}

// Returns 1 for any name in the rows, even if it was not registered. The mask goes back to 0 with
// the binding; ids withheld for the module stay withheld.
int CModuleRegistry::Unregister(const char* name) {
    const int row = RowOfName(name);
    if (row < 0) return 0;
    TheTable().bindings[row].reset();
    TheTable().never_called[row] = 0;
    return 1;
}

namespace {
// Ids whose module is registered but whose companion program is missing.
std::set<int>& WithheldIds() {
    // Kept by id and not by row, so part of a module can be held back: with 703 to 705 withheld,
    // 270 and 271 of CObjectCommand can still be ready.
    static std::set<int> ids;
    return ids;
}
}  // namespace

// Unlike Unregister, this also forgets the withheld ids. The offers and the id map stay, so
// InTable answers as before.
void CModuleRegistry::UnregisterAll() {
    for (auto& binding : TheTable().bindings) binding.reset();
    TheTable().never_called.fill(0);
    WithheldIds().clear();
}

// Looks at the binding alone: true even if some of the module's ids are withheld.
bool CModuleRegistry::IsRegistered(const char* name) {
    const int row = RowOfName(name);
    return row >= 0 && TheTable().bindings[row].has_value();
}

// Names the row's module whether or not it is registered. The route matters: 316 gives
// "CRulerCommand" for kStart and null for the other routes.
const char* CModuleRegistry::OwnerName(int id, ModuleRoute route) {
    const int row = RowOf(id, route);
    return row < 0 ? nullptr : kRows[row].name;
}

// Does not look at the withheld ids. A command that is already running can thus still be cancelled
// or released after its id is withheld; the dispatcher checks Ready before it starts one.
const ModuleBinding* CModuleRegistry::Find(int id, ModuleRoute route, ModuleOp op) {
    return Offered(RowOf(id, route), op);
}

const ModuleBinding* CModuleRegistry::FindByName(const char* name, ModuleOp op) {
    return Offered(RowOfName(name), op);
}

// True also for an id whose module is not registered. The dispatcher needs that difference: an id
// in the table that is not ready is refused, while one outside it may be an inline command.
bool CModuleRegistry::InTable(int id) { return RowOf(id, ModuleRoute::kStart) >= 0; }

// False for an id outside the table as well, so a caller that must tell the two apart asks InTable
// first.
bool CModuleRegistry::Ready(int id) {
    const int row = RowOf(id, ModuleRoute::kStart);
    return row >= 0 && TheTable().bindings[row].has_value() && WithheldIds().count(id) == 0;
}

// Both ends are included, and a range with first above last does nothing. Repeating a call is
// harmless because the ids are a set, and ids outside the table may be passed, since Ready is
// false for them anyway.
void CModuleRegistry::Withhold(int first, int last, bool withheld) {
    for (int id = first; id <= last; ++id) {
        if (withheld)
            WithheldIds().insert(id);
        else
            WithheldIds().erase(id);
    }
}

// The array has no end mark, so a caller that walks it needs the count. The returned list is
// static and includes modules that are not registered; FindByName sorts those out.
const char* const* CModuleRegistry::HideOrder(int* count) {
    if (count != nullptr) *count = static_cast<int>(sizeof kHideOrder / sizeof kHideOrder[0]);
    return kHideOrder;
}

const char* const* CModuleRegistry::PenBroadcastOrder(int* count) {
    if (count != nullptr) *count = static_cast<int>(sizeof kPenOrder / sizeof kPenOrder[0]);
    return kPenOrder;
}

const char* const* CModuleRegistry::PenBarBroadcastOrder(int* count) {
    if (count != nullptr) *count = static_cast<int>(sizeof kPenBarOrder / sizeof kPenBarOrder[0]);
    return kPenBarOrder;
}
