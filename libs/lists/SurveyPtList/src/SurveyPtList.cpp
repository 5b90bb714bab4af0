// The survey store: appending, deleting, figure edits, drawing, the
// rectangle test and extents.
#include "SurveyPtList/SurveyPtList.h"

#include <algorithm>
#include <functional>

#include "draw/draw.h"
#include "geomkit/recttests.h"
#include "listcommon/civil_list.h"
#include "listcommon/drawing_window.h"
#include "listcommon/figure_edits.h"
#include "survey_records.h"
#include "zeminfo/zeminfo.h"

// The record array and its count are what TheStore() hands to each Store it makes. The code below
// takes the number of records from the store's Count() and then indexes data directly, so every
// index has to be checked against that count first.
SURVEY* CSurveyPtList::data = nullptr;
int32_t CSurveyPtList::No = 0;

namespace {

using listcommon::FigureSlots;
using listcommon::UsableCount;
using surveylist::PointCount;

// The slots of one figure type in a block.
FigureSlots<PTDT> SlotsOf(SRV_FIG& b, const PTDT*) { return {b.points, b.point_count, kSurveyPoints}; }
// The unnamed pointer is never read; its type alone picks the overload. That lets Holds pass a
// null pointer where ModifyIn passes the real figure.
FigureSlots<LINE> SlotsOf(SRV_FIG& b, const LINE*) { return {b.lines, b.line_count, kSurveyLines}; }
FigureSlots<CIRL> SlotsOf(SRV_FIG& b, const CIRL*) { return {b.circles, b.circle_count, kSurveyCircles}; }
FigureSlots<S_WORD> SlotsOf(SRV_FIG& b, const S_WORD*) { return {b.texts, b.text_count, kSurveyTexts}; }

// Figure cannot be deduced from the arguments, so callers name it. An unsound survey answers false
// before its blocks are indexed, since its figure pointer may be null.
template <typename Figure>
bool Holds(SURVEY& s, long id) {
    if (!surveylist::IsSound(s)) return false;
    for (int32_t i = 0; i < PointCount(s); ++i) {
        if (listcommon::IndexOfId(SlotsOf(s.figures[i], static_cast<const Figure*>(nullptr)), id) >= 0) return true;
    }
    return false;
}

// Shared body of the four Modify overloads that take an index. A null figure or a bad index gives
// 0, while an unsound survey gives 1, the same answer as a survey in which nothing matched.
template <typename Figure>
int ModifyIn(long i, long id, const Figure* f) {
    if (f == nullptr || !listcommon::IsIndexIn(i, surveylist::TheStore().Count())) return 0;
    SURVEY& s = CSurveyPtList::data[i];
    if (!surveylist::IsSound(s)) return 1;
    for (int32_t k = 0; k < PointCount(s); ++k) {
        // The walk ends at the first block where a figure was replaced, so a later block that
        // repeats the id keeps its figure.
        if (listcommon::ReplaceFigure(SlotsOf(s.figures[k], f), id, *f, CSurveyPtList::kKindCode)) break;
    }
    return 1;
}

// Finds the survey first, then hands over to the indexed Modify, which searches that survey again
// by the same id. Surveys after the first match are not looked at.
template <typename Figure>
int ModifyFirstHolding(CSurveyPtList& list, const Figure* f) {
    if (f == nullptr) return 0;
    const long used = surveylist::TheStore().Count();
    const long id = f->header.id;
    for (long i = 0; i < used; ++i) {
        if (Holds<Figure>(CSurveyPtList::data[i], id)) return list.Modify(static_cast<int>(i), f->header.id, f);
    }
    return 0;
}

// Calls `visit(figures, count, slots)` for the points, lines, circles and
// texts of every block of `s`.
template <typename Visit>
void ForEachKindInUse(SURVEY* s, Visit visit) {
    // The counts are passed on as stored, not limited to the slots, so a visitor has to limit them
    // itself before it indexes the figures.
    for (int32_t i = 0; i < PointCount(*s); ++i) {
        SRV_FIG& b = s->figures[i];
        visit(b.points, b.point_count, kSurveyPoints);
        visit(b.lines, b.line_count, kSurveyLines);
        visit(b.circles, b.circle_count, kSurveyCircles);
        visit(b.texts, b.text_count, kSurveyTexts);
    }
}

// Calls `visit(from's figures, to's figures, in use)` for the points,
// lines, circles and texts of two blocks of equal counts.
template <typename Visit>
void ForEachSlotPair(const SRV_FIG& from, SRV_FIG& to, Visit visit) {
    // Only the counts of `from` are read, limited to the slots. `to` must therefore hold the same
    // figures in the same slots, as a fresh copy and its source do.
    visit(from.points, to.points, UsableCount(from.point_count, kSurveyPoints));
    visit(from.lines, to.lines, UsableCount(from.line_count, kSurveyLines));
    visit(from.circles, to.circles, UsableCount(from.circle_count, kSurveyCircles));
    visit(from.texts, to.texts, UsableCount(from.text_count, kSurveyTexts));
}

// A display copy of a survey, its arrays released with it.
class ShownSurvey {
public:
    ShownSurvey() = default;
    // The destructor frees the arrays, so a copied object would free the same ones a second time.
    ShownSurvey(const ShownSurvey&) = delete;
    ShownSurvey& operator=(const ShownSurvey&) = delete;
    ~ShownSurvey() { surveylist::ReleaseArrays(&survey); }
    SURVEY survey{};
};

// Paints `r` on the drawing window through a display copy whose colours
// `recolour` sets.
template <typename Recolour>
int Paint(const SURVEY* r, Recolour recolour) {
    // A missing window surface counts as success and is found before anything is allocated.
    // Recolouring touches only the display copy, between conversion and drawing, so the colours of
    // `r` stay as they are.
    if (r == nullptr || !surveylist::IsSound(*r)) return 0;
    listcommon::DrawingWindow window;
    if (window.Draw() == nullptr) return 1;
    ShownSurvey shown;
    // The copy needs arrays as long as those of `r` before the conversion is called. Each return
    // from here on releases them through ShownSurvey's destructor.
    if (!surveylist::NewArrays(PointCount(*r), &shown.survey)) return 0;
    CZemInfo zem;
    if (!zem.BasToDspSurvey(r, &shown.survey)) return 0;
    recolour(&shown.survey);
    window.Draw()->Survey(&shown.survey);
    return 1;
}

// The point where a survey's box starts: entry 0's point in drawing units.
DPT StartOf(const SURVEY& s) {
    // Reads entry 0 without a check, so callers must have passed HasBox. With a factor of 1000, a
    // stored x of 2.5 gives 2500, which matches the units of the figure blocks taken into the same
    // box.
    const double f = surveylist::UnitFactor(s.head);
    return DPT{f * s.points[0].position.x, f * s.points[0].position.y};
}

// Widens the box by the figures of every block that count for the extent:
// point figures, both ends of lines and the centres of circles.
void TakeFigures(const SURVEY& s, listcommon::FigureBox* box) {
    // The survey must be sound. Circles have their own loop because only the centre may count: one
    // centred at x 100 with radius 5 widens the box to 100, not to 105.
    for (int32_t i = 0; i < PointCount(s); ++i) {
        const SRV_FIG& b = s.figures[i];
        box->TakeAll(b.points, b.point_count, kSurveyPoints);
        box->TakeAll(b.lines, b.line_count, kSurveyLines);
        for (int32_t k = 0; k < UsableCount(b.circle_count, kSurveyCircles); ++k) {
            box->Take(DPT{b.circles[k].x, b.circles[k].y});
        }
    }
}

// Soundness alone is not enough here: a survey with no points is sound, yet has no entry 0 for
// StartOf to read.
bool HasBox(const SURVEY& s) { return surveylist::IsSound(s) && PointCount(s) > 0; }

}  // namespace

CSurveyPtList::CSurveyPtList() = default;

CSurveyPtList::~CSurveyPtList() = default;

int CSurveyPtList::FreeMemory() {
    surveylist::TheStore().Free();
    return 1;
}

int CSurveyPtList::MakeSurvey(SURVEY* r) {
    if (r == nullptr) return 0;
    // A stored survey handed in keeps its ids: two surveys never share one.
    const std::less<const SURVEY*> before;
    // True when `r` lies in the half-open range of records in use: with No 3, data + 2 is inside
    // and data + 3 is not. std::less orders pointers into unrelated arrays, which a plain < does
    // not guarantee, and the max keeps a negative No from putting the end before the start. The
    // answer is taken before the append because the append changes the list it is compared with.
    const bool own = data != nullptr && !before(r, data) && before(r, data + std::max<int32_t>(No, 0));
    return surveylist::TheStore().AppendGivingId(r, [own](const SURVEY& stored, SURVEY* caller) {
        if (own) return;
        caller->head.id = stored.head.id;
        // A survey without points has no arrays, so there are no headers to hand back.
        if (caller->figures == nullptr || stored.figures == nullptr) return;
        // The copy differs from the caller's blocks only in the ids and kind
        // codes of the figures in use: their headers are all it hands back.
        for (int32_t i = 0; i < PointCount(stored); ++i) {
            const SRV_FIG& from = stored.figures[i];
            SRV_FIG& to = caller->figures[i];
            ForEachSlotPair(from, to, [](const auto* a, auto* b, int32_t in_use) {
                for (int32_t k = 0; k < in_use; ++k) b[k].header = a[k].header;
            });
        }
    });
}

int CSurveyPtList::TakeSurvey(SURVEY* r) {
    if (r == nullptr) return 0;
    const std::less<const SURVEY*> before;
    // A stored survey is refused because two records would then own the same arrays, and both
    // would release them.
    if (data != nullptr && !before(r, data) && before(r, data + std::max<int32_t>(No, 0))) return 0;
    return surveylist::TheStore().Take(r) != nullptr ? 1 : 0;
}

bool CSurveyPtList::NewArrays(int32_t n, SURVEY* s) { return surveylist::NewArrays(n, s, true); }

void CSurveyPtList::ReleaseArrays(SURVEY* s) { surveylist::ReleaseArrays(s); }

int CSurveyPtList::Delete(long i) {
    // The result of Erase is dropped, so a survey that cannot be painted does not stop the
    // removal.
    return surveylist::TheStore().Delete(i, [this](const SURVEY& r) { Erase(&r); }) ? 1 : 0;
}

int CSurveyPtList::Modify(int i, int id, const PTDT* f) { return ModifyIn(i, id, f); }
int CSurveyPtList::Modify(int i, int id, const LINE* f) { return ModifyIn(i, id, f); }
int CSurveyPtList::Modify(int i, int id, const CIRL* f) { return ModifyIn(i, id, f); }
int CSurveyPtList::Modify(int i, int id, const S_WORD* f) { return ModifyIn(i, id, f); }
int CSurveyPtList::Modify(const PTDT* f) { return ModifyFirstHolding(*this, f); }
int CSurveyPtList::Modify(const LINE* f) { return ModifyFirstHolding(*this, f); }
int CSurveyPtList::Modify(const CIRL* f) { return ModifyFirstHolding(*this, f); }
int CSurveyPtList::Modify(const S_WORD* f) { return ModifyFirstHolding(*this, f); }

int CSurveyPtList::Draw(const SURVEY* r) {
    return Paint(r, [](SURVEY* shown) {
        shown->head.text_colour = listcommon::ShownColour(shown->head.text_colour);
        shown->head.figure_colour = listcommon::ShownColour(shown->head.figure_colour);
        ForEachKindInUse(shown, [](auto* figures, uint8_t count, int32_t slots) {
            listcommon::ShowOwnColours(figures, count, slots);
        });
    });
}

// Takes the same path as Draw and differs only in the colours, so both paint the same converted
// figures.
int CSurveyPtList::Erase(const SURVEY* r) {
    return Paint(r, [](SURVEY* shown) {
        shown->head.text_colour = listcommon::BackgroundColour();
        shown->head.figure_colour = listcommon::BackgroundColour();
        ForEachKindInUse(shown, [](auto* figures, uint8_t count, int32_t slots) {
            listcommon::PaintInBackground(figures, count, slots);
        });
    });
}

int CSurveyPtList::IsRectData(long i, const DPT* c1, const DPT* c2) {
    if (c1 == nullptr || c2 == nullptr || !listcommon::IsIndexIn(i, surveylist::TheStore().Count())) return 0;
    const SURVEY& s = data[i];
    if (!surveylist::IsSound(s)) return 0;
    // Sorts the corners and adds the margin. Corners (10, 5) and (2, 8) give lo (1.999, 4.999) and
    // hi (10.001, 8.001); two equal corners still leave a small square to hit.
    const DPT lo{std::min(c1->x, c2->x) - 0.001, std::min(c1->y, c2->y) - 0.001};
    const DPT hi{std::max(c1->x, c2->x) + 0.001, std::max(c1->y, c2->y) + 0.001};
    for (int32_t k = 0; k < PointCount(s); ++k) {
        const SRV_FIG& b = s.figures[k];
        // Each count is limited to the block's slots, since other code may change blocks in place
        // and a count that is too large would read past the array.
        for (int32_t j = 0; j < UsableCount(b.point_count, kSurveyPoints); ++j) {
            if (IsRectPoint(&lo, &hi, &b.points[j])) return 1;
        }
        for (int32_t j = 0; j < UsableCount(b.line_count, kSurveyLines); ++j) {
            if (IsRectLine(&lo, &hi, &b.lines[j])) return 1;
        }
        for (int32_t j = 0; j < UsableCount(b.circle_count, kSurveyCircles); ++j) {
            if (IsRectCircle(&lo, &hi, &b.circles[j])) return 1;
        }
        for (int32_t j = 0; j < UsableCount(b.text_count, kSurveyTexts); ++j) {
            if (IsRectWord(&lo, &hi, &b.texts[j])) return 1;
        }
    }
    return 0;
}

int CSurveyPtList::GetOutsideRect(const SURVEY* r, DPT* min, DPT* max) {
    // The null test has to come first because HasBox takes a reference.
    if (r == nullptr || !HasBox(*r)) return 0;
    listcommon::FigureBox box;
    box.Take(StartOf(*r));
    TakeFigures(*r, &box);
    return box.WriteTo(min, max) ? 1 : 0;
}

int CSurveyPtList::GetOutsideRect(long i, DPT* min, DPT* max) {
    // The index is checked before the address is formed; the overload for a record then deals with
    // unsound and empty surveys.
    if (!listcommon::IsIndexIn(i, surveylist::TheStore().Count())) return 0;
    return GetOutsideRect(&data[i], min, max);
}

int CSurveyPtList::GetOutsideRect(DPT* min, DPT* max) {
    const long used = surveylist::TheStore().Count();
    if (used == 0) return 0;
    // With surveys of 0, 4 and 2 points, the box starts at entry 0 of the second one. The start
    // point of the third is not taken, so an entry there without figures does not widen the box.
    const SURVEY* first = std::find_if(data, data + used, HasBox);
    if (first == data + used) return 0;
    listcommon::FigureBox box;
    box.Take(StartOf(*first));
    for (long i = 0; i < used; ++i) {
        // HasBox was tested only up to the first match, so each survey needs its own soundness
        // test before its blocks are read.
        if (surveylist::IsSound(data[i])) TakeFigures(data[i], &box);
    }
    return box.WriteTo(min, max) ? 1 : 0;
}
