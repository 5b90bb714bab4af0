// How the survey point module commits the lines, texts and polylines its
// tables, leaders and measures make: through the work buffer's block 2,
// one undo step, drawn in their own colours at once.
#include <cmath>
#include <cstring>

#include "civil/survey_point_command.h"
#include "civil/survey_point_state.h"
#include "polyset/polyset.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "shared/work_block.h"

namespace {

// Indexes into the work buffer's pos.count, one count for each kind of record.
constexpr int kLineKind = 1;
constexpr int kTextKind = 4;

// Lines and texts are tested separately, each against half a page. HoldFigures copies into the
// buffer's arrays without a further bound, so this test must come first.
template <typename R>
bool Fits(const std::vector<R>& records) {
    return records.size() <= static_cast<size_t>(kWorkHalfPage);
}

// A move changes neither the length nor the angle, so those fields stay as they are.
void Shift(LINE* l, const DPT& by) {
    l->x1 += by.x;
    l->y1 += by.y;
    l->x2 += by.x;
    l->y2 += by.y;
}

void Shift(S_WORD* t, const DPT& by) {
    for (DPT* c : {&t->c1, &t->c2, &t->c3, &t->c4}) {
        c->x += by.x;
        c->y += by.y;
    }
}

}  // namespace

// Each text's corners are converted to the window on a copy, leaving the caller's texts alone. A
// text that cannot be converted gets no frame, and the other one is still tried.
void CSurveyPointCommand::ShowFrames(const S_WORD texts[2]) {
    CZemInfo zem;
    for (int k = 0; k < 2; ++k) {
        S_WORD shown = texts[k];
        if (zem.BasToDspWord(&texts[k], &shown) != 1) continue;
        const DPT corner[4] = {shown.c1, shown.c2, shown.c3, shown.c4};
        Feedback().Box(corner, texts[k].header.colour);
    }
}

// Fills the cleared pages, sets both counts, then records them and copies block 1 to block 2. If
// either of the last two steps fails, the buffer and pages are cleared again. Lists that do not
// fit are refused before the buffer is touched.
bool CSurveyPointCommand::HoldFigures(const std::vector<LINE>& lines, const std::vector<S_WORD>& texts) {
    if (!Fits(lines) || !Fits(texts)) return false;
    work_block::ClearPages();
    WRK_LST& d = CWorkList::data;
    std::copy(lines.begin(), lines.end(), d.line);
    std::copy(texts.begin(), texts.end(), d.word);
    d.pos.count[kLineKind] = static_cast<int32_t>(lines.size());
    d.pos.count[kTextKind] = static_cast<int32_t>(texts.size());
    if (RecordMemoryFile() != 1 || Copy1blkTo2blk() != 1) {
        ClearBuffer();
        work_block::ClearPages();
        return false;
    }
    return true;
}

// The shift is applied to copies, so the caller's lists stay unmoved. `by` does not apply to
// `polyline`, whose points must already be in place. The result is false when nothing was made,
// and the undo step is then not committed.
bool CSurveyPointCommand::CommitFigures(const std::vector<LINE>& lines, const std::vector<S_WORD>& texts,
                                        const DPT& by, POLY* polyline) {
    std::vector<LINE> moved_lines = lines;
    std::vector<S_WORD> moved_texts = texts;
    for (LINE& l : moved_lines) Shift(&l, by);
    for (S_WORD& t : moved_texts) Shift(&t, by);
    CUndoStep step;
    bool made = false;
    if (!moved_lines.empty() || !moved_texts.empty()) {
        if (HoldFigures(moved_lines, moved_texts) && SaveDataToList() == 1) {
            step.AddBlockTwo(CUndoStep::kMakes);
            made = true;
        }
    }
    // A polyline with figures is made after they have been saved, so a leader whose texts fail
    // gets no line either. With both lists empty it is made on its own.
    if (polyline != nullptr && (made || (moved_lines.empty() && moved_texts.empty()))) {
        if (CPolyList().MakePolyline(polyline) == 1) {
            step.Add(CUndoStep::kMakes, kObjPoly, polyline);
            made = true;
        }
    }
    // Runs after success and failure alike, so the figures held for the commit do not stay in the
    // work buffer.
    ClearBuffer();
    work_block::ClearPages();
    CWorkList::obj = OBJ_LST{};
    if (!made) return false;
    step.Commit();
    GetDataFromList();
    CClientDC dc(command_shared::DrawingWindow());
    CDraw draw(&dc);
    CZemInfo zem;
    for (const LINE& l : moved_lines) {
        LINE shown = command_shared::InCommittedColour(command_shared::ToWindow(l));
        draw.Line(&shown);
    }
    for (const S_WORD& t : moved_texts) {
        S_WORD shown = t;
        if (zem.BasToDspWord(&t, &shown) == 1) {
            shown = command_shared::InCommittedColour(shown);
            draw.Word(&shown);
        }
    }
    if (polyline != nullptr) {
        // The copy still shares its points with the committed polyline. It is pointed at a
        // separate list of window points, which must outlive the drawing call, so the drawing's
        // own coordinates are not overwritten.
        POLY shown = *polyline;
        std::vector<DPT> points;
        for (int32_t k = 0; k < polyline->count; ++k) {
            points.push_back(command_shared::ToWindow(polyline->points[k], polyline->header.group));
        }
        shown.points = points.data();
        shown = command_shared::InCommittedColour(shown);
        draw.Polyline(&shown);
    }
    return true;
}
