// 1006 "文字移動": a survey point's name text picked by the point, placed
// by its first corner and turned about it; the third click stores the new
// text in its record and the corner as the point's name anchor.
#include "civil/survey_text_move.h"

#include <cmath>
#include <cstring>

#include "civil/civil_group.h"
#include "civil/survey_point_command.h"
#include "civil/survey_point_state.h"
#include "geomkit/texts.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "shared/work_block.h"

namespace survey_text_move {

void Frame(const DPT& d, double angle, int n, double w, double h, DPT corner[4]) {
    const double c = std::cos(angle), s = std::sin(angle);
    corner[0] = d;
    corner[1] = DPT{d.x + n * w * c, d.y - n * w * s};
    corner[2] = DPT{corner[1].x + h * s, corner[1].y + h * c};
    corner[3] = DPT{d.x + h * s, d.y + h * c};
}

double Direction(const DPT& d, DPT c, bool lock) {
    if (lock) {
        if (std::fabs(c.x - d.x) <= 5) c.x = d.x;
        if (std::fabs(c.y - d.y) <= 5) c.y = d.y;
    }
    return std::atan2(d.y - c.y, c.x - d.x);
}

}  // namespace survey_text_move

using namespace survey_module;

namespace {

using C = CSurveyPointCommand;

// The record and point being moved; null when they are gone.
SURVEY* Picked() { return ValidPoint(Now().rec, Now().point) ? &CSurveyPtList::data[Now().rec] : nullptr; }

// The frame of the picked name at window point `d` turned by `angle`,
// sized by the record's characters in its point group.
void NameFrame(const SURVEY& s, const DPT& d, double angle, DPT corner[4]) {
    const int group = s.head.figure_group;
    const PT_SRV& p = s.points[Now().point];
    char name[sizeof p.name + 1] = {};
    std::memcpy(name, p.name, sizeof p.name);
    const int n = str_length(reinterpret_cast<const unsigned char*>(name));
    survey_text_move::Frame(d, angle, n, s.head.char_width * CZemInfo::xRate[group],
                            s.head.char_height * CZemInfo::yRate[group], corner);
}

void ShowFrame(const SURVEY& s, const DPT& d, double angle) {
    NameFrame(s, d, angle, Now().frame);
    C::Feedback().Box(Now().frame, Now().moving.header.colour);
}

// The window point a click at (x, y) takes: the snap point, else (x, y).
DPT Snapped(CWorkList& module, int x, int y) {
    DPT p{static_cast<double>(x), static_cast<double>(y)};
    DPT snapped = p;
    if (module.Snap(POINT{x, y}, &snapped) != -1) p = snapped;
    return p;
}

bool GroupShown(int group) { return civil_group::Entry(group) != nullptr && CZemInfo::xRate != nullptr; }

}  // namespace

int CSurveyPointCommand::PickNameText() {
    SURVEY* s = Picked();
    if (s == nullptr) return 0;
    const SRV_FIG& f = s->figures[Now().point];
    // A point whose name is not drawn has no text to move.
    if (f.text_count < 1 || !GroupShown(s->head.figure_group)) {
        command_shared::RefuseBeep();
        return 0;
    }
    UnmarkHover();
    work_block::ClearPages();
    Now().moving = f.texts[0];
    Now().step = kStepSecond;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CSurveyPointCommand::TrackTextPosition(int x, int y) {
    const SURVEY* s = Picked();
    if (s == nullptr) return 0;
    Feedback().TakeOff(CFeedback::kBand);
    const int group = s->head.figure_group;
    CZemInfo::ms.pt[1] = command_shared::ToBase(x, y, group);
    // The frame keeps the text's direction and follows the cursor with its
    // first corner.
    ShowFrame(*s, command_shared::ToWindow(CZemInfo::ms.pt[1], group), Now().moving.angle);
    return 1;
}

int CSurveyPointCommand::PlaceTextBase(int x, int y) {
    const SURVEY* s = Picked();
    if (s == nullptr) return 0;
    Feedback().TakeOff(CFeedback::kBand);
    const DPT p = Snapped(*this, x, y);
    Now().text_base = command_shared::ToBase(p.x, p.y, s->head.figure_group);
    Now().step = kStepThird;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CSurveyPointCommand::TrackTextAngle(int x, int y) {
    const SURVEY* s = Picked();
    if (s == nullptr) return 0;
    Feedback().TakeOff(CFeedback::kBand);
    const DPT d = command_shared::ToWindow(Now().text_base, s->head.figure_group);
    const double angle = survey_text_move::Direction(d, DPT{static_cast<double>(x), static_cast<double>(y)}, true);
    ShowFrame(*s, d, angle);
    return 1;
}

int CSurveyPointCommand::PlaceNameText(int x, int y) {
    SURVEY* s = Picked();
    if (s == nullptr) return 0;
    Feedback().TakeOff(CFeedback::kBand);
    const int group = s->head.figure_group;
    const DPT d = command_shared::ToWindow(Now().text_base, group);
    // The click itself is snapped, not locked to the base's row or column.
    const double angle = survey_text_move::Direction(d, Snapped(*this, x, y), false);
    CZemInfo zem;
    const S_WORD& old = s->figures[Now().point].texts[0];
    S_WORD shown = old;
    S_WORD placed = old;
    if (zem.BasToDspWord(&old, &shown) != 1) {
        command_shared::RefuseBeep();
        return 0;
    }
    DPT corner[4];
    NameFrame(*s, d, angle, corner);
    shown.c1 = corner[0];
    shown.c2 = corner[1];
    shown.c3 = corner[2];
    shown.c4 = corner[3];
    if (zem.DspToBasWord(&shown, &placed) != 1 || !std::isfinite(placed.angle) || !std::isfinite(placed.c3.x) ||
        !std::isfinite(placed.c3.y)) {
        command_shared::RefuseBeep();
        return 0;
    }
    placed.header = old.header;  // the id, font and look stay

    CUndoStep step;
    const SurveyCopy before(*s);
    step.Add(CUndoStep::kReplaces, kObjSurvey, &before.record);
    CSurveyPtList list;
    list.Erase(s);
    s->figures[Now().point].texts[0] = placed;
    // A record in metres keeps its anchor in metres.
    const bool metres = (s->head.options & 0x10) == 0;
    s->points[Now().point].anchor =
        metres ? DPT{Now().text_base.x / 1000, Now().text_base.y / 1000} : Now().text_base;
    list.Draw(s);
    GetDataFromList();
    step.Add(CUndoStep::kMakes, kObjSurvey, s);
    step.Commit();

    Now().step = kStepFirst;
    Now().rec = -1;
    Now().point = 0;
    Now().moving = S_WORD{};
    CZemInfo::ms.state = 0;
    CWorkList::obj = OBJ_LST{};
    return 1;
}
