// The drawing a DXF writer writes, given kind by kind: every record in the
// form the lists hold it in memory, with its arrays. Two sources stand
// behind it: the drawing now loaded (the lists' records, read in place) and
// a saved native drawing file of version 5.0, read one record at a time
// through checked sections, so that the file's writer never touches the
// lists and a damaged file is refused with its reason.
//
// A visit calls `visit` once per record, in list order, and answers true
// when every record was visited; false when `visit` answered false (the
// caller stopped it) or the source failed (then Reason() says why). A
// record handed to `visit`, and every array it points to, stays valid only
// during that call. Each visit may be made any number of times.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "records/annotation.h"
#include "records/blocks.h"
#include "records/civil.h"
#include "records/drawing_state.h"
#include "records/figures.h"
#include "records/outside_lists.h"
#include "records/structural.h"

namespace dxfport {

template <typename Record>
using DxfVisit = std::function<bool(const Record& record)>;

// One placed block as the BLOCKS writer takes it: its link's head (name,
// master, overrides and placement), the master that head names, when the
// source has it, whether the link also places nested blocks, and the
// placed object in drawing coordinates, made when asked (its arrays stay
// valid during the visit).
struct DxfPlacedBlock {
    OBJ_PARAM head{};
    const OBJECT* master = nullptr;
    bool nested = false;
    std::function<OBJECT()> placed;
};

class DxfDrawingSource {
public:
    virtual ~DxfDrawingSource() = default;

    // The drawing table: the four counts, the drawing header, groups,
    // layers, the two attribute areas, fonts and pens. False (Reason())
    // when the table cannot be had or claims more than 1,024 records of a
    // kind.
    virtual bool ReadTable(_TABLE* table) = 0;

    // The single figures of the store, in store order.
    virtual bool Points(const DxfVisit<PTDT>& visit) = 0;
    virtual bool Lines(const DxfVisit<LINE>& visit) = 0;
    virtual bool Circles(const DxfVisit<CIRL>& visit) = 0;
    virtual bool Ellipses(const DxfVisit<DAEN>& visit) = 0;
    virtual bool Texts(const DxfVisit<S_WORD>& visit) = 0;

    // The composite elements written as blocks.
    virtual bool Grids(const DxfVisit<STREET>& visit) = 0;
    virtual bool Steels(const DxfVisit<STEEL>& visit) = 0;
    virtual bool ArcObjects(const DxfVisit<ARCOBJ>& visit) = 0;
    virtual bool Signs(const DxfVisit<SIGN>& visit) = 0;
    virtual bool Hatchings(const DxfVisit<HATCH>& visit) = 0;
    // Placed blocks, in list order. The loaded drawing gives its placed
    // objects with their links and masters; a saved file, which keeps only
    // masters and links, gives each link with its master and, when asked,
    // expanded from its masters.
    virtual bool PlacedBlocks(const DxfVisit<DxfPlacedBlock>& visit) = 0;
    // The same placed objects, each expanded into drawing coordinates with
    // its nested blocks; the head is its insert link's.
    bool PlacedObjects(const DxfVisit<OBJECT>& visit) {
        return PlacedBlocks([&](const DxfPlacedBlock& b) { return visit(b.placed()); });
    }
    virtual bool Measures(const DxfVisit<MEASURE>& visit) = 0;
    virtual bool Splines(const DxfVisit<SPLN>& visit) = 0;
    virtual bool Polylines(const DxfVisit<POLY>& visit) = 0;
    virtual bool Labels(const DxfVisit<LABEL>& visit) = 0;
    virtual bool Balloons(const DxfVisit<BALLOON>& visit) = 0;
    virtual bool Contours(const DxfVisit<CONTOUR>& visit) = 0;
    virtual bool Surveys(const DxfVisit<SURVEY>& visit) = 0;
    virtual bool CrossSections(const DxfVisit<SECTION>& visit) = 0;
    virtual bool PaperFrames(const DxfVisit<PAPER_FRAME>& visit) = 0;
    virtual bool Rebars(const DxfVisit<RCBONE>& visit) = 0;
    virtual bool RebarDimensions(const DxfVisit<RCBMSR>& visit) = 0;
    virtual bool RebarMarks(const DxfVisit<RCBSIGN>& visit) = 0;
    virtual bool Clothoids(const DxfVisit<CLOSOID>& visit) = 0;
    virtual bool Roads(const DxfVisit<ROAD>& visit) = 0;

    // The elements written as their plain lines and circles (and the
    // multi-line texts, line by line as texts).
    virtual bool Pillars(const DxfVisit<PILLAR>& visit) = 0;
    virtual bool Walls(const DxfVisit<WALL>& visit) = 0;
    virtual bool Openings(const DxfVisit<OPEN>& visit) = 0;
    virtual bool Stairs(const DxfVisit<STAIR>& visit) = 0;
    virtual bool Bodies(const DxfVisit<KUTAI>& visit) = 0;
    virtual bool MultiTexts(const DxfVisit<MTEXT>& visit) = 0;

    // The number of images (bitmaps), which DXF does not get.
    virtual bool CountImages(int* count) = 0;

    // True for a saved file: its painted hatchings (pattern 125) get no
    // block, in the hatching section and inside placed objects alike.
    virtual bool Saved() const = 0;

    // Why the last visit or ReadTable failed; empty when none did.
    const std::string& Reason() const { return reason_; }

protected:
    void Fail(std::string reason) { reason_ = std::move(reason); }

private:
    std::string reason_;
};

// The drawing now loaded: CZemInfo::_tbl, the figure store of the process
// and the element lists, read in place and never changed.
std::unique_ptr<DxfDrawingSource> DxfLoadedDrawing();

// The saved native drawing at `path`. Nothing is read until the first
// call; a file that cannot be opened, is not of version 5.0 or whose
// sections do not follow each other is refused by ReadTable and by every
// visit, with its reason.
std::unique_ptr<DxfDrawingSource> DxfSavedDrawing(const std::string& path);

}  // namespace dxfport
