// The record total of the live drawing and each window's last seen total:
// what tells the auto save whether a drawing changed since it was opened or
// written into its own file.
#include "CrossList/CrossList.h"
#include "IsoLineList/IsoLineList.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarList/RebarList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "RouteList/RouteList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "arcset/arcset.h"
#include "balloonset/balloonset.h"
#include "bitmapset/bitmapset.h"
#include "bodyset/bodyset.h"
#include "clothoidset/clothoidset.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "main_frame.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "polyset/polyset.h"
#include "signset/signset.h"
#include "singleset/singleset.h"
#include "splineset/splineset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

// Adds up the live drawing's record counts and hands the sum to the child frame that shows it.
// NoteLiveTotal takes the window from record 0 of the window table, finds its frame through
// FrameOfDrawingWindow and gives it a fresh RecordTotal. The counts are static members that
// describe the live drawing alone, so another window's drawing must be swapped in before its total
// can be taken.
int64_t CMainFrame::RecordTotal() {
    int64_t total = 0;
    for (int kind = 0; kind < kSingleKinds; ++kind) total += CSingleList::data.pos.count[kind];
    // Placed objects count, their masters do not.
    const int32_t lists[] = {
        CStreetList::No,   CObjectList::No,    CHatchingList::No,   CWallList::No,       CPillarList::No,
        CArcObjList::No,   COpenwallList::No,  CSteelList::No,      CSignList::No,       CStairList::No,
        CKutaiList::No,    CMtextList::No,     CMeasureList::No,    CBitmapList::No,     CSplineList::No,
        CPolyList::No,     CLabelList::No,     CBalloonList::No,    CIsoLineList::No,    CSurveyPtList::No,
        CCrossList::No,    CSheetFrameList::No, CRebarList::No,     CRebarDimList::No,   CRebarMarkList::No,
        CClosoidList::No,  CRouteList::No,
    };
    // A list missing from the array above adds nothing to the total. The sum tells amounts only: 3
    // walls and 2 arcs give 5, and so do 2 walls and 3 arcs.
    for (const int32_t no : lists) total += no;
    return total;
}

CChildFrame* CMainFrame::FrameOfDrawingWindow(HWND window) {
    // Zero is caught before the lookup.
    CWnd* view = window != 0 ? CWnd::FromHandle(window) : nullptr;
    // A parent of another class also gives null, so callers must test the result.
    return view != nullptr ? dynamic_cast<CChildFrame*>(view->GetParent()) : nullptr;
}

// The saves call this only after WriteFile returned 1, and save as only for the 5.0 type, since an
// older version is written as a copy.
void CMainFrame::NoteLiveTotal() {
    if (CChildFrame* frame = FrameOfDrawingWindow(CZemInfo::b_mdi.wnd[0].window)) frame->SetLastSeenTotal(RecordTotal());
    // Runs even when no frame was found.
    NoteLiveSaved();
}
