// Scaling the paper frame: its lines and texts; the settings it was built
// from stay as they are.
#include "records/annotation.h"
#include "zoom/zoom.h"

namespace {

// The slots in use: the count taken within the record's slots.
int32_t InUse(int32_t count, int32_t slots) { return count < 0 ? 0 : (count > slots ? slots : count); }

}  // namespace

int CZoom::_zmpfrm(const DPT* centre, PAPER_FRAME* frame) const { return _zmpfrm(fx_, fy_, centre, frame); }

int CZoom::_zmpfrm(double fx, double fy, const DPT* centre, PAPER_FRAME* frame) const {
    if (centre == nullptr || frame == nullptr) return 0;
    const int32_t lines = InUse(frame->line_count, kFrameLines);
    const int32_t texts = InUse(frame->text_count, kFrameTexts);
    for (int32_t k = 0; k < lines; ++k) _zmline(fx, fy, centre, &frame->lines[k]);
    for (int32_t k = 0; k < texts; ++k) _zmword(fx, fy, centre, &frame->texts[k]);
    return 1;
}
