// Placeholders that let the converter link while its passes are being written.
// Each is weak: the pass's own definition replaces it. This file goes once
// every pass is in.
#include "SxfPort/SxfPortBase.h"
#include "zeminfo/table_copy.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

// Gives the linker a weak body for members of CSxfProgressDlg and CSxfPortBase, so that callers
// resolve before the real bodies exist. The bodies do no work: apart from the constructor, which
// stores the edition, they ignore their arguments, write nothing through pointers and return a
// zero, false or empty value. The choice between a body here and an ordinary definition is made
// symbol by symbol at link time, among the object files that take part in the link, so real and
// placeholder members can be mixed in one program. A 0 is therefore no proof that work was tried,
// and in the section writers it is also the failure answer.
#define PENDING __attribute__((weak))

PENDING int CSxfProgressDlg::Create(const SxfEdition& edition) { return 0; }
PENDING void CSxfProgressDlg::Destroy() {  }
PENDING int CSxfProgressDlg::SetMessage(const char* text) { return 0; }
PENDING int CSxfProgressDlg::SetFileName(const char* text) { return 0; }
PENDING int CSxfProgressDlg::SetPos(int n) { return 0; }
PENDING int CSxfProgressDlg::SetRange(int n) { return 0; }
PENDING int CSxfProgressDlg::CheckMessage() { return 0; }
PENDING int CSxfPortBase::ReadFile(const char* src, const char* out) { return 0; }
PENDING int CSxfPortBase::WriteFile(const char* dst) { return 0; }
PENDING bool CSxfPortBase::Converting() { return false; }
// The name is ignored, so "object.dat" and "sheet.dat" get the same answer, and WriteCounted
// cannot tell its two work files apart until the real definition is linked.
PENDING std::string CSxfPortBase::WorkPath(const char* name) const { return std::string(); }
// 0 is the stop answer. The section writers test this first and return 0 before they touch the
// output, so with this body linked even a real writer adds nothing: WriteRebarMarkList, which
// otherwise puts 11 counts of 4 bytes, 44 in all, puts none.
PENDING int CSxfPortBase::AdvanceStep() { return 0; }
// The section writers return this result as their own and use 1 for success, so it must not be 1,
// or a failed section would pass for a written one. The reason they build, a message, a newline
// and the file's path, is dropped here.
PENDING int CSxfPortBase::Fail(const std::string& reason) { return 0; }
// Leaves tbl as it was. WriteTable and WriteSheetFrameList read tbl->head without a check, so a
// table must be in place before either gets past AdvanceStep.
PENDING int CSxfPortBase::AllocTable(bool forWriting) { return 0; }
PENDING void CSxfPortBase::ReleaseTable() {  }
PENDING int CSxfPortBase::DeleteWrkFile() { return 0; }
PENDING int CSxfPortBase::ReadTable() { return 0; }
// The code lookups from here to GetFont give 0 for whatever code comes in, so two different codes
// can no longer be told apart by their results.
PENDING int CSxfPortBase::GetLayer(int code) { return 0; }
PENDING unsigned long CSxfPortBase::GetColor(int code) { return 0; }
PENDING int CSxfPortBase::GetLkind(int code) { return 0; }
PENDING int CSxfPortBase::GetWide(int code) { return 0; }
PENDING int CSxfPortBase::GetFont(int code) { return 0; }
PENDING int CSxfPortBase::WriteLayer() { return 0; }
PENDING int CSxfPortBase::WriteColor() { return 0; }
PENDING int CSxfPortBase::WriteLineType() { return 0; }
PENDING int CSxfPortBase::WriteWide() { return 0; }
PENDING int CSxfPortBase::WriteFont() { return 0; }
PENDING int CSxfPortBase::GetColorCode(unsigned long colour) { return 0; }
// Exchange is one name over many type pairs, and the compiler picks the body from the static
// pointer types, their order and the optional leading int. Each combination is a symbol of its
// own: a real body for this one leaves the form with g, and the form with the pointers swapped, at
// their placeholders. The record passed for the result is not touched, so it holds whatever the
// caller put there.
PENDING int CSxfPortBase::Exchange(Point_Marker_StructDF* s, PTDT* r) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, Point_Marker_StructDF* s, PTDT* r) { return 0; }
PENDING int CSxfPortBase::Exchange(Line_StructDF* s, LINE* r) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, Line_StructDF* s, LINE* r) { return 0; }
PENDING int CSxfPortBase::Exchange(Polyline_StructDF* s, POLY* r) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, Polyline_StructDF* s, POLY* r) { return 0; }
PENDING int CSxfPortBase::Exchange(Circle_StructDF* s, CIRL* r) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, Circle_StructDF* s, CIRL* r) { return 0; }
// CIRL is paired with both the circle and the arc structure, as DAEN is below with the ellipse and
// the ellipse arc. The type of s alone tells the two apart, so a bare nullptr for s would be
// ambiguous.
PENDING int CSxfPortBase::Exchange(Arc_StructDF* s, CIRL* r) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, Arc_StructDF* s, CIRL* r) { return 0; }
PENDING int CSxfPortBase::Exchange(Ellipse_StructDF* s, DAEN* r) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, Ellipse_StructDF* s, DAEN* r) { return 0; }
PENDING int CSxfPortBase::Exchange(Ellipse_Arc_StructDF* s, DAEN* r) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, Ellipse_Arc_StructDF* s, DAEN* r) { return 0; }
PENDING int CSxfPortBase::Exchange(Spline_StructDF* s, SPLN* r) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, Spline_StructDF* s, SPLN* r) { return 0; }
PENDING int CSxfPortBase::Exchange(PTDT* r, Point_Marker_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, PTDT* r, Point_Marker_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(LINE* r, Line_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, LINE* r, Line_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(POLY* r, Polyline_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, POLY* r, Polyline_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(CIRL* r, Circle_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, CIRL* r, Circle_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(CIRL* r, Arc_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, CIRL* r, Arc_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(DAEN* r, Ellipse_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, DAEN* r, Ellipse_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(DAEN* r, Ellipse_Arc_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, DAEN* r, Ellipse_Arc_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(SPLN* r, Spline_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, SPLN* r, Spline_StructDF* s) { return 0; }
// A second source type for the same SPLN: the spline record pairs with a polyline structure as
// well as with a spline structure, but only in this argument order.
PENDING int CSxfPortBase::Exchange(SPLN* r, Polyline_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, SPLN* r, Polyline_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(Text_StructDF* s, S_WORD* r) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, Text_StructDF* s, S_WORD* r) { return 0; }
PENDING int CSxfPortBase::Exchange(S_WORD* r, Text_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, S_WORD* r, Text_StructDF* s) { return 0; }
// Has the same parameter types as the Exchange above that takes S_WORD first, so it cannot be an
// overload of it and needs a name of its own.
PENDING int CSxfPortBase::Exchange2(S_WORD* r, Text_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange2(int g, S_WORD* r, Text_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(Label_StructDF* s, LABEL* r) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, Label_StructDF* s, LABEL* r) { return 0; }
PENDING int CSxfPortBase::Exchange(Balloon_StructDF* s, BALLOON* r) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, Balloon_StructDF* s, BALLOON* r) { return 0; }
PENDING int CSxfPortBase::Exchange(LABEL* r, Label_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, LABEL* r, Label_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(BALLOON* r, Balloon_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, BALLOON* r, Balloon_StructDF* s) { return 0; }
// Four dimension structures share the one MEASURE record, in both argument orders and with or
// without g, which makes sixteen separate symbols to replace.
PENDING int CSxfPortBase::Exchange(LinearDim_StructDF* s, MEASURE* r) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, LinearDim_StructDF* s, MEASURE* r) { return 0; }
PENDING int CSxfPortBase::Exchange(AngularDim_StructDF* s, MEASURE* r) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, AngularDim_StructDF* s, MEASURE* r) { return 0; }
PENDING int CSxfPortBase::Exchange(RadiusDim_StructDF* s, MEASURE* r) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, RadiusDim_StructDF* s, MEASURE* r) { return 0; }
PENDING int CSxfPortBase::Exchange(DiameterDim_StructDF* s, MEASURE* r) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, DiameterDim_StructDF* s, MEASURE* r) { return 0; }
PENDING int CSxfPortBase::Exchange(MEASURE* r, LinearDim_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, MEASURE* r, LinearDim_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(MEASURE* r, AngularDim_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, MEASURE* r, AngularDim_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(MEASURE* r, RadiusDim_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, MEASURE* r, RadiusDim_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(MEASURE* r, DiameterDim_StructDF* s) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, MEASURE* r, DiameterDim_StructDF* s) { return 0; }
PENDING int CSxfPortBase::GetGroupName(const char* path) { return 0; }
PENDING int CSxfPortBase::GetGroupNo(const char* name) { return 0; }
// WriteSheetFrameList stores this result in the paper frame's group before the frame is laid out,
// so a 0 from here would go into the written record.
PENDING int CSxfPortBase::GetSheetNo() { return 0; }
PENDING int CSxfPortBase::ReadSheet(CFile* file) { return 0; }
PENDING int CSxfPortBase::ReadFrame(CFile* file) { return 0; }
PENDING int CSxfPortBase::ReadObject(CFile* file) { return 0; }
// The section writers take an open output and answer 1 when the section is written, 0 when it is
// not. The real bodies append at the current position, so the order of the calls is the order of
// the sections in the file.
PENDING int CSxfPortBase::WriteTable(CFile* out) { return 0; }
PENDING int CSxfPortBase::WriteSingleList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WriteStreetList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WritePillarList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WriteWallList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WriteOpenwallList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WriteSteelList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WriteArcObjList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WriteSignList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WriteHatchingList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WriteStairList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WriteKutaiList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WriteMtextList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WriteMeasureList(CFile* out) { return 0; }
// The real body also frees the bitmap's pixel and palette buffers and clears the pointers to them,
// even when the write fails. This one leaves them held.
PENDING int CSxfPortBase::WriteBitmapList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WriteSplineList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WritePolyList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WriteLabelList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WriteBalloonList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WriteIsoLineList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WriteSurveyPtList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WriteCrossList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WriteRcbList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WriteRebarDimList(CFile* out) { return 0; }
PENDING int CSxfPortBase::WriteRebarMarkList(CFile* out) { return 0; }
PENDING int CSxfPortBase::SeekObject(const char* name, CFile* file) { return 0; }
PENDING int CSxfPortBase::WriteObjectList(CFile* out) { return 0; }
PENDING int CSxfPortBase::GetBlockno() { return 0; }
// The record behind head is not filled in, so a caller has nothing to read from it after a 0.
PENDING int CSxfPortBase::GetRegno(const char* name, OBJ_PARAM* head) { return 0; }
// The int 0 converts to 0.0, so a length multiplied by this rate collapses to 0.
PENDING double CSxfPortBase::GetRate(const char* name) { return 0; }
PENDING int CSxfPortBase::GetNestBlock0(OBJ_PARAM* head, LINK* links) { return 0; }
PENDING int CSxfPortBase::GetNestBlock1(OBJ_PARAM* parent, LINK* link) { return 0; }
PENDING int CSxfPortBase::GetNestBlock2(OBJ_PARAM* parent, LINK* link) { return 0; }
PENDING int CSxfPortBase::GetNestBlock3(OBJ_PARAM* parent, LINK* link) { return 0; }
PENDING int CSxfPortBase::GetNestBlock4(OBJ_PARAM* parent, LINK* link) { return 0; }
PENDING int CSxfPortBase::GetNestBlock5(OBJ_PARAM* parent, LINK* link) { return 0; }
PENDING int CSxfPortBase::GetNestBlock6(OBJ_PARAM* parent, LINK* link) { return 0; }
PENDING int CSxfPortBase::GetNestBlock7(OBJ_PARAM* parent, LINK* link) { return 0; }
PENDING int CSxfPortBase::GetNestBlock8(OBJ_PARAM* parent, LINK* link) { return 0; }
PENDING int CSxfPortBase::GetNestBlock9(OBJ_PARAM* parent, LINK* link) { return 0; }
// Returns a structure by value, so the 0 of its neighbours would not do; DPT{} gives a
// value-initialised point instead of one with indeterminate coordinates.
PENDING DPT CSxfPortBase::GetBasept(LINK* link, int level, int entry) { return DPT{}; }
PENDING int CSxfPortBase::WriteSheetFrameList(CFile* out) { return 0; }
PENDING int CSxfPortBase::Exchange(Externally_Defined_Hatch_StructDF* s, HATCH* r) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, Externally_Defined_Hatch_StructDF* s, HATCH* r) { return 0; }
PENDING int CSxfPortBase::Exchange(Fill_area_style_colour_StructDF* s, HATCH* r) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, Fill_area_style_colour_StructDF* s, HATCH* r) { return 0; }
PENDING int CSxfPortBase::Exchange(Fill_area_style_hatching_StructDF* s, HATCH* r) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, Fill_area_style_hatching_StructDF* s, HATCH* r) { return 0; }
PENDING int CSxfPortBase::Exchange(Fill_area_style_tiles_Struct* s, HATCH* r) { return 0; }
PENDING int CSxfPortBase::Exchange(int g, Fill_area_style_tiles_Struct* s, HATCH* r) { return 0; }
PENDING int CSxfPortBase::ReArrange(HATCH* r) { return 0; }
PENDING int CSxfPortBase::MakePattern(HATCH* r) { return 0; }
PENDING int CSxfPortBase::MakeSolidPattern(HATCH* r) { return 0; }
PENDING int CSxfPortBase::MakeLine(LINE* line) { return 0; }
// The two LinePattern forms differ in their parameter lists, so they are replaced separately, as
// are the two Sym1Pattern forms below.
PENDING int CSxfPortBase::LinePattern(double pitch, double angle) { return 0; }
PENDING int CSxfPortBase::LinePattern(DPT* base, H_FIG* header, double pitch, double angle) { return 0; }
PENDING int CSxfPortBase::Ln4Pattern(HATCH* r) { return 0; }
PENDING int CSxfPortBase::SetRegion(HATCH* r) { return 0; }
// Answers 0 for any point, whatever region SetRegion was given before.
PENDING int CSxfPortBase::InsideRegion(DPT* p) { return 0; }
PENDING int CSxfPortBase::InsideRegion2(DPT* p) { return 0; }
PENDING int CSxfPortBase::EffectiveArea(DPT* a, DPT* b) { return 0; }
// Nothing is stored in out, whatever max allows, so its entries keep their earlier contents.
PENDING int CSxfPortBase::GetCrsPoint(LINE* line, DPT* out, int max) { return 0; }
PENDING int CSxfPortBase::CrossedFrame(HATCH* r) { return 0; }
PENDING int CSxfPortBase::Sym1Pattern(HATCH* r) { return 0; }
PENDING int CSxfPortBase::Sym1Pattern(double a, double b, double theta, double d, double e, double f, double x) { return 0; }
PENDING int CSxfPortBase::Sym2Pattern(HATCH* r) { return 0; }
PENDING int CSxfPortBase::SymPattern(LINE* segment, double theta, double a, double b, double c, double d) { return 0; }
PENDING int CSxfPortBase::WriteSheet() { return 0; }
PENDING int CSxfPortBase::WriteFrame() { return 0; }
PENDING int CSxfPortBase::WriteObject() { return 0; }
PENDING int CSxfPortBase::WriteObjElement(int regNo) { return 0; }
PENDING int CSxfPortBase::WriteElement() { return 0; }
PENDING int CSxfPortBase::CheckGroup(int group) { return 0; }
// With the form taking a name further up, GetGroupNo has three overloads chosen by pointer type. A
// string literal selects the name form, while a bare nullptr fits all three and does not compile.
PENDING int CSxfPortBase::GetGroupNo(LINK* link) { return 0; }
PENDING int CSxfPortBase::GetGroupNo(OBJ_PARAM* head) { return 0; }
// Sets edition_ alone; other members get their default initialisers, and a plain number or pointer
// without one is left indeterminate unless the object's storage was zeroed first.
PENDING CSxfPortBase::CSxfPortBase(const SxfEdition& edition) : edition_(edition) {}
// The empty body still destroys the members and bases. It is replaced separately from the
// constructor, so a real constructor that takes a resource no member releases needs the real
// destructor linked with it.
PENDING CSxfPortBase::~CSxfPortBase() {}
// Needed even though it is empty: once the class declares a destructor, code that destroys a
// dialog refers to this symbol, and the link fails without a definition.
PENDING CSxfProgressDlg::~CSxfProgressDlg() {}
