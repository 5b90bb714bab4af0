// Deleting a placed object: its figures erased from the drawing window
// (drawn again in the background colour), its link and its figures gone.
#include <vector>

#include "block_store.h"
#include "draw/draw.h"
#include "listcommon/drawing_window.h"
#include "listcommon/store.h"
#include "objset/objset.h"
#include "zeminfo/zeminfo.h"

namespace {

// Takes one placed object off the screen and out of the store. Delete first checks that the object
// may be removed and that its arrays can be read, then lets Eraser convert the figures to window
// coordinates, recolour those copies and draw them over the old ones. Only then does it remove the
// link, found through the object's head, and after it the object itself, whose slot the earlier
// steps still read.
void Blank(H_FIG* h) { h->colour = static_cast<int32_t>(CDraw::BkColor); }
void Blank(H_WRD* h) { h->colour = static_cast<int32_t>(CDraw::BkColor); }

// Runs on a converted copy. Usable bounds each count by kArrowFigures before it serves as a loop
// limit.
void BlankArrow(ARROW* a) {
    for (int32_t k = 0; k < objset::Usable(a->point_count, kArrowFigures); ++k) Blank(&a->points[k].header);
    for (int32_t k = 0; k < objset::Usable(a->line_count, kArrowFigures); ++k) Blank(&a->lines[k].header);
    for (int32_t k = 0; k < objset::Usable(a->circle_count, kArrowFigures); ++k) Blank(&a->circles[k].header);
}

// Draws every figure of a placed object once more in the background colour.
class Eraser {
public:
    explicit Eraser(CDraw* draw) : draw_(draw) {}

    // The counts are used as they stand, so the object must have passed IsSound, as Delete sees
    // to. A figure that cannot be converted is skipped and the rest are still drawn.
    void Erase(const OBJECT& o) {
        const OBJ_COUNT& n = o.counts;
        for (int32_t k = 0; k < n.point_count; ++k) Point(o.points[k]);
        for (int32_t k = 0; k < n.line_count; ++k) Line(o.lines[k]);
        for (int32_t k = 0; k < n.circle_count; ++k) Circle(o.circles[k]);
        for (int32_t k = 0; k < n.ellipse_count; ++k) Ellipse(o.ellipses[k]);
        for (int32_t k = 0; k < n.text_count; ++k) {
            S_WORD shown{};
            if (!zem_.BasToDspWord(&o.texts[k], &shown)) continue;
            Blank(&shown.header);
            draw_->Word(&shown);
        }
        for (int32_t k = 0; k < n.spline_count; ++k) Spline(o.splines[k]);
        for (int32_t k = 0; k < n.polyline_count; ++k) Polyline(o.polylines[k]);
        for (int32_t k = 0; k < n.label_count; ++k) Label(o.labels[k]);
        for (int32_t k = 0; k < n.balloon_count; ++k) Balloon(o.balloons[k]);
        for (int32_t k = 0; k < n.measure_count; ++k) Measure(o.measures[k]);
        for (int32_t k = 0; k < n.hatch_count; ++k) Hatching(o.hatchings[k]);
    }

private:
    void Point(const PTDT& f) {
        PTDT shown{};
        if (!zem_.BasToDspPoint(&f, &shown)) return;
        // The colour is set after the conversion, which fills the header from the stored figure.
        Blank(&shown.header);
        draw_->Point(&shown);
    }
    void Line(const LINE& f) {
        LINE shown{};
        if (!zem_.BasToDspLine(&f, &shown)) return;
        Blank(&shown.header);
        draw_->Line(&shown);
    }
    void Circle(const CIRL& f) {
        CIRL shown{};
        if (!zem_.BasToDspCircle(&f, &shown)) return;
        Blank(&shown.header);
        draw_->Circle(&shown);
    }
    void Ellipse(const DAEN& f) {
        DAEN shown{};
        if (!zem_.BasToDspEllipse(&f, &shown)) return;
        Blank(&shown.header);
        draw_->Ellipse(&shown);
    }
    // A copy of `f` with a point buffer of its own, converted to the window,
    // blanked by `blank` and painted by `paint`.
    template <typename Record, typename Blank>
    void Pointed(const Record& f, int (CZemInfo::*convert)(const Record*, Record*), Blank blank,
                 void (CDraw::*paint)(const Record*)) {
        const int32_t n = objset::PointCount(f);
        std::vector<DPT> points(static_cast<size_t>(n > 0 ? n : 0));
        // The plain copy still shares the stored figure's points. SetPoints gives it `points`
        // instead; otherwise the conversion would write window coordinates into the stored figure.
        Record shown = f;
        objset::SetPoints(&shown, points.data());
        if (!(zem_.*convert)(&f, &shown)) return;
        blank(&shown);
        (draw_->*paint)(&shown);
    }
    void Spline(const SPLN& f) {
        Pointed(f, &CZemInfo::BasToDspSpline, [](SPLN* s) { Blank(&s->header); }, &CDraw::Spline);
    }
    void Polyline(const POLY& f) {
        Pointed(f, &CZemInfo::BasToDspPolyline, [](POLY* p) { Blank(&p->header); }, &CDraw::Polyline);
    }
    void Label(const LABEL& f) {
        Pointed(
            f, &CZemInfo::BasToDspLabel,
            [](LABEL* l) {
                // Header, text and arrowhead carry a colour each; one left out would be drawn
                // visibly again.
                Blank(&l->header);
                Blank(&l->text.header);
                BlankArrow(&l->arrow);
            },
            &CDraw::Label);
    }
    void Balloon(const BALLOON& f) {
        Pointed(
            f, &CZemInfo::BasToDspBalloon,
            [](BALLOON* b) {
                Blank(&b->header);
                Blank(&b->circle.header);
                Blank(&b->text.header);
                BlankArrow(&b->arrow);
            },
            &CDraw::Balloon);
    }
    void Measure(const MEASURE& f) {
        MEASURE shown{};
        if (!zem_.BasToDspMeasure(&f, &shown)) return;
        for (int32_t k = 0; k < objset::Usable(shown.point_count, kMeasurePoints); ++k) Blank(&shown.points[k].header);
        for (int32_t k = 0; k < objset::Usable(shown.line_count, kMeasureLines); ++k) Blank(&shown.lines[k].header);
        for (int32_t k = 0; k < objset::Usable(shown.circle_count, kMeasureCircles); ++k) {
            Blank(&shown.circles[k].header);
        }
        for (int32_t k = 0; k < objset::Usable(shown.text_count, kMeasureTexts); ++k) Blank(&shown.texts[k].header);
        draw_->Measure(&shown);
    }
    // A solid fill as one polygon through its points; any other hatching by
    // the figures that draw it. The outline is not drawn.
    void Hatching(const HATCH& h) {
        if (h.head.pattern == kHatchSolidFill) {
            std::vector<DPT> vertices;
            for (int32_t k = 0; k < h.point_count; ++k) {
                PTDT shown{};
                // One vertex that cannot be converted drops the whole polygon, as the rest would
                // enclose another shape.
                if (!zem_.BasToDspPoint(&h.points[k], &shown)) return;
                vertices.push_back({shown.x, shown.y});
            }
            POLYGON polygon{};
            Blank(&polygon.header);
            polygon.count = static_cast<int32_t>(vertices.size());
            // Taken after the last push_back, which may move the vector's memory.
            polygon.points = vertices.data();
            draw_->Polygon(&polygon);
            return;
        }
        for (int32_t k = 0; k < h.point_count; ++k) Point(h.points[k]);
        for (int32_t k = 0; k < h.line_count; ++k) Line(h.lines[k]);
        for (int32_t k = 0; k < h.circle_count; ++k) Circle(h.circles[k]);
        for (int32_t k = 0; k < h.ellipse_count; ++k) Ellipse(h.ellipses[k]);
    }

    CDraw* draw_;
    CZemInfo zem_;
};

// The link of a placed object: the first whose head equals its head, else
// the first with its objNo, else the link at its own index.
long LinkOf(const OBJ_PARAM& head, long index) {
    const long links = objset::LinkCount();
    for (long k = 0; k < links; ++k) {
        if (objset::SameHead(CObjectList::insert[k].head, head)) return k;
    }
    // A second pass, so that an equal head further on wins over an earlier link that shares only
    // the obj_no: with obj_no 5 alone matching at link 0 and the equal head at link 2, the result
    // is 2.
    for (long k = 0; k < links; ++k) {
        if (CObjectList::insert[k].head.obj_no == head.obj_no) return k;
    }
    // May lie past the last link, in which case RemoveLink does nothing.
    return index;
}

}  // namespace

int CObjectList::Delete(long i) {
    // The index is tested before data[i] is read, and IsSound before Eraser walks the arrays.
    if (!objset::OwnsPlaced() || !listcommon::IsIndexIn(i, objset::PlacedCount()) || !objset::IsSound(data[i])) {
        return 0;
    }
    {
        listcommon::DrawingWindow window;
        // Without a drawing to paint on, the object is still deleted.
        if (window.Draw() != nullptr) Eraser(window.Draw()).Erase(data[i]);
    }
    // Link order is kept here while RemovePlaced moves the last object into slot i: objects A B C
    // D less B become A D C, links A C D. So an object's link need not stand at its index, and
    // LinkOf compares heads first.
    objset::RemoveLink(LinkOf(data[i].head, i), true);
    objset::RemovePlaced(i);
    objset::ReleaseEmptyPlaced();
    return 1;
}
