// The element lists in the order of their sections in the drawing file, and
// a view of each list that reaches its section reader and writer and its
// extent (which the lists keep for the drawing's own classes).
#pragma once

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
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "polyset/polyset.h"
#include "signset/signset.h"
#include "splineset/splineset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"

namespace zemfile {

template <typename List>
class SectionOf : public List {
public:
    using List::GetOutsideRect;
    using List::ReadZemformat;
    using List::WriteZemformat;
    static long Count() { return static_cast<long>(List::No); }
};

template <typename... Lists>
struct ListChain {
    // Calls `step` with a view of every list in file order while it answers
    // true; false when one answered false.
    template <typename Step>
    static bool Each(Step step) {
        return (RunStep<Lists>(step) && ...);
    }

private:
    template <typename List, typename Step>
    static bool RunStep(Step& step) {
        SectionOf<List> list;
        return step(list);
    }
};

using Chain = ListChain<CStreetList, CPillarList, CWallList, COpenwallList, CSteelList, CArcObjList, CSignList,
                        CHatchingList, CObjectList, CStairList, CKutaiList, CMtextList, CMeasureList, CBitmapList,
                        CSplineList, CPolyList, CLabelList, CBalloonList, CIsoLineList, CSurveyPtList, CCrossList,
                        CSheetFrameList, CRebarList, CRebarDimList, CRebarMarkList, CClosoidList, CRouteList>;

}  // namespace zemfile
