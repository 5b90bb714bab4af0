// One element of every kind, each list pointed at its own copy of the
// shared composite scene until the case ends: the scene the element walks of
// several families (the object delete, a coordinate group's picture) are
// tested on. Mixed into the family's own fixture, which offers Use<List>,
// UseBlocks and UseGrids.
#pragma once

#include <vector>

#include "composite_scene.h"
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

// Fills typed vectors from one composite scene and hands them to the element lists through the
// fixture it derives from. The base is a template parameter, so each family keeps its own set-up
// and only has to offer the Use functions; its constructors are inherited. Nothing happens at
// construction: a test calls UseScene itself, and until then the vectors are empty. Data flows one
// way, from scene_ into a vector and from there to a list, so the vectors must outlive the use of
// the lists.
template <typename Fixture>
class EveryKindSceneTest : public Fixture {
protected:
    using Fixture::Fixture;

    // Every list given the scene's element of its kind (two hatchings), the
    // placed block with its insertion link.
    void UseScene() {
        // A reference, so the copies below are taken from scene_ as it stands at this call: a test
        // that alters an element there must do so before UseScene, as a later change does not
        // reach the vectors.
        composite_scene::Scene& s = scene_;
        // The grid goes over in a temporary list that ends with this statement; unlike the other
        // kinds, no member here keeps a copy.
        this->UseGrids({*s.grid});
        // Each vector is filled before it is handed over. Growing one afterwards can move its
        // storage, so a test that needs more elements should hand the vector over again.
        walls_ = {s.wall};
        // Fixture is a dependent base: without this-> the name would not be looked up in it, and
        // without the template keyword the < would be read as less-than.
        this->template Use<CWallList>(walls_);
        pillars_ = {s.pillar};
        this->template Use<CPillarList>(pillars_);
        openings_ = {s.opening};
        this->template Use<COpenwallList>(openings_);
        steels_ = {s.steel};
        this->template Use<CSteelList>(steels_);
        fittings_ = {s.fitting};
        this->template Use<CArcObjList>(fittings_);
        signs_ = {s.sign};
        this->template Use<CSignList>(signs_);
        // Scene order is kept, so hatchings[0] is at index 0 and hatchings[1] at index 1.
        hatchings_ = {s.hatchings[0], s.hatchings[1]};
        this->template Use<CHatchingList>(hatchings_);
        blocks_ = {s.block};
        // assign replaces what was there, so a second call still leaves one link, with its fields
        // value-initialised.
        links_.assign(1, LINK{});
        // The link carries the same head as the block, which ties the two records together.
        links_[0].head = s.block.head;
        this->UseBlocks(blocks_, links_);
        stairs_ = {s.stair};
        this->template Use<CStairList>(stairs_);
        bodies_ = {s.body};
        this->template Use<CKutaiList>(bodies_);
        measures_ = {s.measure};
        this->template Use<CMeasureList>(measures_);
        mtexts_ = {s.mtext};
        this->template Use<CMtextList>(mtexts_);
        bitmaps_ = {s.bitmap};
        this->template Use<CBitmapList>(bitmaps_);
        splines_ = {s.spline};
        this->template Use<CSplineList>(splines_);
        polys_ = {s.poly};
        this->template Use<CPolyList>(polys_);
        labels_ = {s.label};
        this->template Use<CLabelList>(labels_);
        balloons_ = {s.balloon};
        this->template Use<CBalloonList>(balloons_);
        contours_ = {s.contour};
        this->template Use<CIsoLineList>(contours_);
        surveys_ = {s.survey};
        this->template Use<CSurveyPtList>(surveys_);
        sections_ = {s.section};
        this->template Use<CCrossList>(sections_);
        frames_ = {*s.frame};
        this->template Use<CSheetFrameList>(frames_);
        bars_ = {s.bar};
        this->template Use<CRebarList>(bars_);
        bar_dimensions_ = {s.barDimension};
        this->template Use<CRebarDimList>(bar_dimensions_);
        bar_marks_ = {s.barMark};
        this->template Use<CRebarMarkList>(bar_marks_);
        clothoids_ = {s.clothoid};
        this->template Use<CClosoidList>(clothoids_);
        roads_ = {s.road};
        this->template Use<CRouteList>(roads_);
    }
    composite_scene::Scene scene_;
    // Members of this class are destroyed before the Fixture base, so the base's destructor must
    // not read elements through them; TearDown still can.
    std::vector<WALL> walls_;
    std::vector<PILLAR> pillars_;
    std::vector<OPEN> openings_;
    std::vector<STEEL> steels_;
    std::vector<ARCOBJ> fittings_;
    std::vector<SIGN> signs_;
    std::vector<HATCH> hatchings_;
    std::vector<OBJECT> blocks_;
    std::vector<LINK> links_;
    std::vector<STAIR> stairs_;
    std::vector<KUTAI> bodies_;
    std::vector<MEASURE> measures_;
    std::vector<MTEXT> mtexts_;
    std::vector<BMPDATA> bitmaps_;
    std::vector<SPLN> splines_;
    std::vector<POLY> polys_;
    std::vector<LABEL> labels_;
    std::vector<BALLOON> balloons_;
    std::vector<CONTOUR> contours_;
    std::vector<SURVEY> surveys_;
    std::vector<SECTION> sections_;
    std::vector<PAPER_FRAME> frames_;
    std::vector<RCBONE> bars_;
    std::vector<RCBMSR> bar_dimensions_;
    std::vector<RCBSIGN> bar_marks_;
    std::vector<CLOSOID> clothoids_;
    std::vector<ROAD> roads_;
};
