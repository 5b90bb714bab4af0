// 1010 "引き出し線": a survey point picked, a bend and an end placed (each
// segment locked near the multiples of 45 degrees), and the leader
// committed as a polyline with the point's "X=" and "Y=" texts along its
// second segment, one undo step.
#include "civil/survey_leader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "PeerLink/PeerLink.h"
#include "PenSpec/PenSpec.h"
#include "civil/survey_point_command.h"
#include "civil/survey_point_state.h"
#include "geomkit/texts.h"
#include "shared/command_shared.h"
#include "math/pi.h"

namespace survey_leader {

namespace {

int Length(const std::string& text) { return str_length(reinterpret_cast<const unsigned char*>(text.c_str())); }

void SetText(S_WORD* t, const std::string& s) { std::snprintf(t->text, sizeof t->text, "%s", s.c_str()); }

// The text turned a half turn about its middle: its corners change places.
void HalfTurn(S_WORD* t) {
    const DPT m{(t->c1.x + t->c3.x) / 2, (t->c1.y + t->c3.y) / 2};
    const auto turned = [&m](const DPT& c) { return DPT{2 * m.x - c.x, 2 * m.y - c.y}; };
    const DPT c1 = turned(t->c1), c2 = turned(t->c2), c3 = turned(t->c3), c4 = turned(t->c4);
    t->c1 = c1;
    t->c2 = c2;
    t->c3 = c3;
    t->c4 = c4;
}

// Whether a text runs from right to left; a vertical one (whose ends the
// rounding of the locked direction leaves a hair apart) does not.
bool Backwards(const S_WORD& t, double length) { return t.c1.x - t.c2.x > 1e-9 * std::max(length, 1.0); }

}  // namespace

DPT Lock(const DPT& s, const DPT& p) {
    const double d = std::hypot(p.x - s.x, p.y - s.y);
    double a = std::atan2(p.y - s.y, p.x - s.x);
    constexpr double kWithin = 0.08726646259971667;
    constexpr double kPi = korvo_math::kPi;
    for (const double locked : {0.0, kPi / 4, kPi / 2, 3 * kPi / 4, kPi, -kPi / 4, -kPi / 2, -3 * kPi / 4, -kPi}) {
        if (std::fabs(a - locked) <= kWithin) {
            a = locked;
            break;
        }
    }
    return DPT{s.x + d * std::cos(a), s.y + d * std::sin(a)};
}

void LayOut(const DPT& bend, const DPT& end, const std::string& x_string, const std::string& y_string, double w,
            double h, double gap, S_WORD* x_text, S_WORD* y_text) {
    const double theta = std::atan2(end.y - bend.y, end.x - bend.x);
    const double length = std::max(Length(x_string), Length(y_string)) * w;
    const DPT u{std::cos(theta), std::sin(theta)};
    const DPT n{-u.y, u.x};  // the left of the segment
    const DPT f{end.x - length * u.x, end.y - length * u.y};
    const auto at = [](const DPT& p, const DPT& v, double k) { return DPT{p.x + k * v.x, p.y + k * v.y}; };
    x_text->c1 = at(f, n, h + gap);
    x_text->c2 = at(end, n, h + gap);
    x_text->c3 = at(end, n, gap);
    x_text->c4 = at(f, n, gap);
    y_text->c1 = at(f, n, -gap);
    y_text->c2 = at(end, n, -gap);
    y_text->c3 = at(end, n, -(h + gap));
    y_text->c4 = at(f, n, -(h + gap));
    SetText(x_text, x_string);
    SetText(y_text, y_string);
    // Read left to right: a text running backwards is turned, and the one
    // now above takes "X=".
    if (Backwards(*x_text, length)) {
        HalfTurn(x_text);
        SetText(x_text, y_string);
    }
    if (Backwards(*y_text, length)) {
        HalfTurn(y_text);
        SetText(y_text, x_string);
    }
    for (S_WORD* t : {x_text, y_text}) t->angle = std::atan2(t->c2.y - t->c1.y, t->c2.x - t->c1.x);
}

}  // namespace survey_leader

using namespace survey_module;

namespace {

std::string Coordinate(const char* label, double value) {
    char number[50] = {};
    set_sform(CPeerLink::prt_pos, number, value);
    return std::string(label) + number;
}

// `to` locked from `from` as the window shows their group.
DPT Locked(const DPT& from, const DPT& to) {
    const int group = CPenSpec::hfig.group;
    return Upright(survey_leader::Lock(Upright(from, group), Upright(to, group)), group);
}

// The vertex a click at (x, y) gives after `from`: snapped, then locked;
// one on `from` itself beeps (false).
bool NextVertex(CWorkList& module, int x, int y, const DPT& from, DPT* at) {
    *at = Locked(from, command_shared::ClickPoint(module, x, y));
    if (at->x != from.x || at->y != from.y) return true;
    command_shared::RefuseBeep();
    return false;
}

// The two texts along the segment from `bend` to `end`, as the drawing
// keeps them; false when the group cannot show them.
bool LeaderTexts(const DPT& bend, const DPT& end, S_WORD texts[2]) {
    const int group = CPenSpec::hfig.group;
    const S_WORD x = texts[0], y = texts[1];
    survey_leader::LayOut(Upright(bend, group), Upright(end, group), x.text, y.text, x.width, x.height,
                          CZemInfo::b_mode.dim_text_offset, &texts[0], &texts[1]);
    return StoreUpright(&texts[0]) && StoreUpright(&texts[1]);
}

LINE Segment(const DPT& from, const DPT& to) {
    LINE l{};
    l.header.group = CPenSpec::hfig.group;
    command_shared::SetStart(&l, from);
    command_shared::SetEnd(&l, to);
    return l;
}

}  // namespace

int CSurveyPointCommand::PickLeaderPoint() {
    SurveyState& g = Now();
    if (!ValidPoint(g.rec, g.point)) return 0;
    double w = 0, h = 0;
    if (!TextSize(&w, &h)) return 1;
    const SURVEY& s = CSurveyPtList::data[g.rec];
    const DPT position = s.figures[g.point].position;
    UnmarkHover();
    // The point as drawn, in the pen's group; its texts give the drawing
    // position in millimetres of the record's group.
    const DPT shown = command_shared::ToWindow(position, s.head.figure_group);
    g.leader[0] = command_shared::ToBase(shown.x, shown.y, CPenSpec::hfig.group);
    g.vertices = 1;
    for (S_WORD& t : g.words) t = PenText(g.text.font, w, h);
    std::snprintf(g.words[0].text, sizeof g.words[0].text, "%s", Coordinate("X=", position.x).c_str());
    std::snprintf(g.words[1].text, sizeof g.words[1].text, "%s", Coordinate("Y=", position.y).c_str());
    g.step = kStepThird;
    g.rec = -1;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CSurveyPointCommand::TrackLeader(int x, int y) {
    SurveyState& g = Now();
    if (g.vertices < 1) return 0;
    Feedback().TakeOff(CFeedback::kBand);
    const int group = CPenSpec::hfig.group;
    const DPT from = g.leader[g.vertices - 1];
    g.band_end = Locked(from, command_shared::ToBase(x, y, group));
    Feedback().Line(command_shared::ToWindow(Segment(from, g.band_end)));
    S_WORD texts[2] = {g.words[0], g.words[1]};
    if (g.step == kStepTexts && LeaderTexts(from, g.band_end, texts)) ShowFrames(texts);
    return 1;
}

int CSurveyPointCommand::PlaceLeaderBend(int x, int y) {
    SurveyState& g = Now();
    if (g.vertices != 1) return 0;
    DPT bend{};
    if (!NextVertex(*this, x, y, g.leader[0], &bend)) return 1;
    // The first segment stays shown as placed until the leader is made.
    Feedback().TakeOff(CFeedback::kBand);
    Feedback().Line(command_shared::ToWindow(Segment(g.leader[0], bend)), CFeedback::kKept);
    g.leader[1] = bend;
    g.vertices = 2;
    g.step = kStepTexts;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CSurveyPointCommand::PlaceLeaderEnd(int x, int y) {
    SurveyState& g = Now();
    if (g.vertices != 2) return 0;
    DPT end{};
    if (!NextVertex(*this, x, y, g.leader[1], &end)) return 1;
    Feedback().TakeOff();
    g.leader[2] = end;
    g.vertices = 3;
    // The texts follow the segment as committed, whatever the snap did to
    // the click since the last move.
    S_WORD texts[2] = {g.words[0], g.words[1]};
    POLY leader{};
    leader.header = CPenSpec::hfig;
    leader.count = 3;
    leader.points = g.leader;
    if (!LeaderTexts(g.leader[1], end, texts) || !CommitFigures({}, {texts[0], texts[1]}, DPT{0, 0}, &leader)) {
        command_shared::RefuseBeep();
    }
    g.step = kStepSecond;
    g.vertices = 0;
    g.rec = -1;
    for (S_WORD& t : g.words) t = S_WORD{};
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}
