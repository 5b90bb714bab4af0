// Scaling a survey: its points in their own unit and every figure built for
// them; the sizes in its head describe how the figures were built and stay.
#include "records/civil.h"
#include "scale_rules.h"
#include "zoom/zoom.h"

namespace {

// The slots in use: the count taken within the block's slots.
int InUse(uint8_t count, int slots) { return count > slots ? slots : count; }

// The unit of the entries in the figures' unit: 1000 for metres.
double UnitFactor(const SURVEY& survey) { return (survey.head.options & 0xF0) == 0 ? 1000.0 : 1.0; }

}  // namespace

int CZoom::_zmsurvey(const DPT* centre, SURVEY* survey) const { return _zmsurvey(fx_, fy_, centre, survey); }

int CZoom::_zmsurvey(double fx, double fy, const DPT* centre, SURVEY* survey) const {
    if (centre == nullptr || survey == nullptr) return 0;
    const int32_t n = survey->head.point_count;
    if (n > 0 && (survey->points == nullptr || survey->figures == nullptr)) return 0;
    const zoom_rules::Factors f{fx, fy};
    // The centre in the entries' unit: an entry p stands at unit × p.
    const double unit = UnitFactor(*survey);
    const DPT entryCentre{centre->x / unit, centre->y / unit};
    for (int32_t i = 0; i < n; ++i) {
        PT_SRV& entry = survey->points[i];
        entry.position = zoom_rules::ScalePoint(entry.position, entryCentre, f);
        entry.anchor = zoom_rules::ScalePoint(entry.anchor, entryCentre, f);
        SRV_FIG& block = survey->figures[i];
        block.position = zoom_rules::ScalePoint(block.position, *centre, f);
        for (int k = 0; k < InUse(block.point_count, kSurveyPoints); ++k) _zmptdt(fx, fy, centre, &block.points[k]);
        for (int k = 0; k < InUse(block.line_count, kSurveyLines); ++k) _zmline(fx, fy, centre, &block.lines[k]);
        for (int k = 0; k < InUse(block.circle_count, kSurveyCircles); ++k) {
            _zmcirl(fx, fy, centre, &block.circles[k]);
        }
        for (int k = 0; k < InUse(block.text_count, kSurveyTexts); ++k) _zmword(fx, fy, centre, &block.texts[k]);
    }
    return 1;
}
