// 1012 "角度/距離計測表示": a start and an end point of one survey record
// picked, the line between them committed (one undo step), then its
// direction and length placed as texts along it at the foot of the
// cursor (another step); the next measure starts at once.
#include "civil/survey_measure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "PeerLink/PeerLink.h"
#include "PenSpec/PenSpec.h"
#include "civil/survey_point_command.h"
#include "civil/survey_point_state.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "shared/command_shared.h"
#include "math/pi.h"

namespace survey_measure {

namespace {

int Length(const std::string& text) { return str_length(reinterpret_cast<const unsigned char*>(text.c_str())); }

double Degrees(double radians) {
    const double a = radians * (180 / korvo_math::kPi);
    return a < 0 ? a + 360 : a;
}

}  // namespace

std::string AngleDegrees(double radians, int decimals) {
    char text[50] = {};
    set_sform(decimals, text, Degrees(radians));
    return text;
}

std::string AngleText(double radians, int decimals, bool dms) {
    std::string text = AngleDegrees(radians, decimals);
    if (!dms) return text;
    const double a = Degrees(radians);
    int degrees = static_cast<int>(std::floor(a));
    int minutes = static_cast<int>(std::floor(60 * (a - degrees)));
    int seconds = cutup((60 * (a - degrees) - minutes) * 60);
    if (seconds >= 60) {
        seconds = 0;
        ++minutes;
    }
    if (minutes >= 60) {
        minutes = 0;
        ++degrees;
    }
    char part[80] = {};
    std::snprintf(part, sizeof part, " (%d°%d'%d\")", degrees, minutes, seconds);
    return text + part;
}

void LayOut(const LINE& line, const DPT& foot, const std::string& angle, const std::string& degrees,
            const std::string& distance, double w, double h, double gap, S_WORD* angle_text,
            S_WORD* distance_text) {
    const DPT u{std::cos(line.angle), std::sin(line.angle)};
    const DPT n{-u.y, u.x};
    // The longer of the two ends at the foot; the angle's seconds part may
    // run on past it.
    const double length = w * std::max(Length(distance), Length(degrees));
    const DPT p{foot.x - length * u.x, foot.y - length * u.y};
    const auto at = [](const DPT& from, const DPT& v, double k) { return DPT{from.x + k * v.x, from.y + k * v.y}; };
    const DPT angle_end = at(p, u, Length(angle) * w);
    angle_text->c1 = at(p, n, gap + h);
    angle_text->c2 = at(angle_end, n, gap + h);
    angle_text->c3 = at(angle_end, n, gap);
    angle_text->c4 = at(p, n, gap);
    const DPT distance_end = at(p, u, Length(distance) * w);
    distance_text->c1 = at(p, n, -gap);
    distance_text->c2 = at(distance_end, n, -gap);
    distance_text->c3 = at(distance_end, n, -(gap + h));
    distance_text->c4 = at(p, n, -(gap + h));
    std::snprintf(angle_text->text, sizeof angle_text->text, "%s", angle.c_str());
    std::snprintf(distance_text->text, sizeof distance_text->text, "%s", distance.c_str());
    angle_text->angle = line.angle;
    distance_text->angle = line.angle;
}

}  // namespace survey_measure

using namespace survey_module;

namespace {

// The drawing position of point `point` of record `record` in base
// coordinates of the pen's group, as the window shows it.
DPT InPenGroup(int record, int point) {
    const SURVEY& s = CSurveyPtList::data[record];
    const DPT shown = command_shared::ToWindow(s.figures[point].position, s.head.figure_group);
    return command_shared::ToBase(shown.x, shown.y, CPenSpec::hfig.group);
}

}  // namespace

int CSurveyPointCommand::PickMeasureStart() {
    SurveyState& g = Now();
    if (!ValidPoint(g.rec, g.point)) return 0;
    UnmarkHover();
    g.pick_rec = g.rec;
    g.picks.assign(1, g.point);
    g.measured = LINE{};
    command_shared::SetStart(&g.measured, InPenGroup(g.rec, g.point));
    g.step = kStepThird;
    g.rec = -1;
    return 1;
}

int CSurveyPointCommand::PickMeasureEnd() {
    SurveyState& g = Now();
    if (!ValidPoint(g.rec, g.point) || g.rec != g.pick_rec || g.picks.size() != 1) return 0;
    const DPT from = command_shared::StartOf(g.measured);
    const DPT to = InPenGroup(g.rec, g.point);
    // Two points drawn at one place give no line to measure.
    if (to.x == from.x && to.y == from.y) {
        command_shared::RefuseBeep();
        return 1;
    }
    UnmarkHover();
    g.picks.push_back(g.point);
    LINE line{};
    line.header = CPenSpec::hfig;
    command_shared::SetStart(&line, from);
    command_shared::SetEnd(&line, to);
    line.length = std::hypot(to.x - from.x, to.y - from.y);
    line.angle = std::atan2(to.y - from.y, to.x - from.x);
    if (!CommitFigures({line}, {}, DPT{0, 0})) {
        command_shared::RefuseBeep();
        return 1;
    }
    g.measured = line;
    for (S_WORD& t : g.words) t = PenText(g.text.font);
    g.step = kStepTexts;
    g.rec = -1;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

namespace {

// The two texts laid out at the foot of window point (x, y) on the line.
bool MeasureTexts(int x, int y, double w, double h, S_WORD texts[2]) {
    SurveyState& g = Now();
    const int group = CPenSpec::hfig.group;
    // Laid out as the window shows the line; the angle stays the line's own.
    const DPT cursor = Upright(command_shared::ToBase(x, y, group), group);
    const LINE line = Upright(g.measured);
    LINE foot{};
    GetVerticalLine(&cursor, &line, &foot);
    const int decimals = CPeerLink::prt_pos;
    char distance[50] = {};
    set_sform(decimals, distance, g.measured.length);
    texts[0] = g.words[0];
    texts[1] = g.words[1];
    for (int k = 0; k < 2; ++k) {
        texts[k].width = w;
        texts[k].height = h;
    }
    survey_measure::LayOut(line, command_shared::EndOf(foot),
                           survey_measure::AngleText(g.measured.angle, decimals, CZemInfo::b_mode.angle_dms != 0),
                           survey_measure::AngleDegrees(g.measured.angle, decimals), distance, w, h,
                           CZemInfo::b_mode.dim_text_offset, &texts[0], &texts[1]);
    return StoreUpright(&texts[0]) && StoreUpright(&texts[1]);
}

}  // namespace

int CSurveyPointCommand::TrackMeasureTexts(int x, int y) {
    Feedback().TakeOff(CFeedback::kBand);
    double w = 0, h = 0;
    S_WORD texts[2];
    if (TextSize(&w, &h) && MeasureTexts(x, y, w, h, texts)) ShowFrames(texts);
    return 1;
}

int CSurveyPointCommand::PlaceMeasureTexts(int x, int y) {
    SurveyState& g = Now();
    Feedback().TakeOff(CFeedback::kBand);
    double w = 0, h = 0;
    S_WORD texts[2];
    if (!TextSize(&w, &h) || !MeasureTexts(x, y, w, h, texts)) return 1;
    if (!CommitFigures({}, {texts[0], texts[1]}, DPT{0, 0})) command_shared::RefuseBeep();
    g.step = kStepSecond;
    g.rec = -1;
    g.pick_rec = -1;
    g.picks.clear();
    g.measured = LINE{};
    for (S_WORD& t : g.words) t = S_WORD{};
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}
