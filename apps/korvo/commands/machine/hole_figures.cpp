/*
 * Turns a hole's record into lines and arcs about the base point. Build finds the kind by name,
 * checks the values that kind needs and calls the one function that draws it; StemOf, IsSection
 * and IsDrilled search the same names. Sections start at the surface, y 0, and go down into
 * negative y.
 */
#include "machine/hole_figures.h"

#include <cmath>
#include <cstring>
#include "math/pi.h"


namespace hole_figures {

using part_figures::Figures;
using part_figures::MakeArc;
using part_figures::MakeLine;

// The order is shared with kStems and Kind. Plan kinds must stay in front, since IsSection takes
// everything from kCounterbore on as a section and the dialog splits the list at kPlanKinds.
const char* const kKindNames[kKinds] = {"キリ", "長円", "ザグリ", "貫通し", "貫通しでない"};
const char* const kStems[kKinds] = {"hole1_1", "hole1_2", "hole2_1", "hole2_2", "hole2_3"};

namespace {

enum Kind { kDrilled, kSlot, kCounterbore, kThrough, kBlind };
constexpr double kQuarterTurn = korvo_math::kPi / 2;
constexpr double kHalfTurn = korvo_math::kPi;
constexpr double kThirty = 0.5235987755983;

int KindOf(const B_PART& record) {
    // strcmp needs a terminator inside the array; without one the kind counts as unknown.
    if (std::memchr(record.kind, 0, sizeof record.kind) == nullptr) return -1;
    for (int k = 0; k < kKinds; ++k) {
        if (std::strcmp(record.kind, kKindNames[k]) == 0) return k;
    }
    return -1;
}

bool Positive(double v) { return std::isfinite(v) && v > 0; }

void Drilled(double r, double s, bool tapped, double t, Figures* out) {
    if (tapped) {
        out->Add(MakeArc(s, 0, r - t, 0, 0, 2));
        out->Add(MakeArc(s, 0, r, 0, 0, 0));
    } else {
        out->Add(MakeArc(s, 0, r, 0, 0, 2));
    }
}

void Slot(double a, double b, Figures* out) {
    // A is the slot's whole length and B its width: A 30 and B 10 put the arc centres at -10 and
    // 10, and the ends at -15 and 15.
    const double h = a / 2 - b / 2;
    out->Add(MakeLine(-h, b / 2, h, b / 2, 2));
    out->Add(MakeLine(-h, -b / 2, h, -b / 2, 2));
    out->Add(MakeArc(-h, 0, b / 2, kQuarterTurn, -kQuarterTurn, 2));
    out->Add(MakeArc(h, 0, b / 2, -kQuarterTurn, kQuarterTurn, 2));
}

void Counterbore(double a, double b, double c, double d, bool tapped, double t, Figures* out) {
    // D is measured from the surface, not from the counterbore's floor: B 5 and D 25 draw the
    // narrow hole from -5 to -25.
    const double big = a / 2, h = b, q = c / 2, l = d;
    out->Add(MakeLine(-big, 0, -big, -h, 2));
    out->Add(MakeLine(big, 0, big, -h, 2));
    out->Add(MakeLine(-big, -h, big, -h, 2));
    // When tapped, the thick lines move in to the minor radius, and the nominal radius is drawn
    // thinner below.
    const double minor = tapped ? q - t : q;
    out->Add(MakeLine(-minor, -h, -minor, -l, 2));
    out->Add(MakeLine(minor, -h, minor, -l, 2));
    out->Add(MakeLine(-minor, -l, minor, -l, 2));
    if (tapped) {
        out->Add(MakeLine(-q, -h, -q, -l, 1));
        out->Add(MakeLine(q, -h, q, -l, 1));
        out->Add(MakeLine(-q, -l, q, -l, 1));
    }
}

void Through(double r, double l, bool tapped, double t, Figures* out) {
    const int wall = tapped ? 1 : 2;
    out->Add(MakeLine(-r, 0, -r, -l, wall));
    out->Add(MakeLine(r, 0, r, -l, wall));
    if (tapped) {
        out->Add(MakeLine(-r + t, 0, -r + t, -l, 2));
        out->Add(MakeLine(r - t, 0, r - t, -l, 2));
    }
}

void Blind(double r, double depth, bool tapped, double t, Figures* out) {
    // The depth includes the drill point. A 10 and B 20 give a point about 2.89 high, so the
    // straight wall ends at about -17.11 and the tip at -20.
    const double p = r * std::tan(kThirty), e = depth - p;
    if (!tapped) {
        out->Add(MakeLine(-r, 0, -r, -e, 2));
        out->Add(MakeLine(r, 0, r, -e, 2));
        out->Add(MakeLine(-r, -e, r, -e, 2));
        out->Add(MakeLine(-r, -e, 0, -e - p, 2));
        out->Add(MakeLine(r, -e, 0, -e - p, 2));
        return;
    }
    // The thread stops one point height above the end of the straight wall, at about -14.23 in the
    // same example, while the tip stays at -20.
    const double m = r - t;
    out->Add(MakeLine(-r, 0, -r, -e + p, 1));
    out->Add(MakeLine(r, 0, r, -e + p, 1));
    out->Add(MakeLine(-r, -e + p, r, -e + p, 2));
    out->Add(MakeLine(-m, 0, -m, -e, 2));
    out->Add(MakeLine(m, 0, m, -e, 2));
    out->Add(MakeLine(-m, -e, m, -e, 2));
    out->Add(MakeLine(-m, -e, 0, -e - p, 2));
    out->Add(MakeLine(m, -e, 0, -e - p, 2));
}

}  // namespace

std::string StemOf(const char* name) {
    // A null name ends the loop before any comparison and gives an empty stem.
    for (int k = 0; k < kKinds && name != nullptr; ++k) {
        if (std::strcmp(name, kKindNames[k]) == 0) return kStems[k];
    }
    return std::string();
}

// An unknown kind is -1, hence neither a section nor drilled.
bool IsSection(const B_PART& record) { return KindOf(record) >= kCounterbore; }
bool IsDrilled(const B_PART& record) { return KindOf(record) == kDrilled; }

double PitchAngle(const B_PART& record, const DPT& p, DPT* q) {
    const double pitch = std::fabs(record.value[5]) / 180 * kHalfTurn;
    if (pitch != 0 && std::isfinite(pitch)) {
        // Rounds down, also below zero: with a pitch of 30 degrees, a cursor at 50 gives 30 and
        // one at -10 gives -30.
        return std::floor(std::atan2(q->y - p.y, q->x - p.x) / pitch) * pitch;
    }
    *q = part_figures::CaughtEnd(p, *q);
    // Measured after the catch, so the angle agrees with the point handed back in q.
    return std::atan2(q->y - p.y, q->x - p.x);
}

bool Build(const B_PART& record, Figures* out) {
    const int kind = KindOf(record);
    // All seven values must be finite, even those the kind does not use.
    for (int k = 0; k < 7; ++k) {
        if (!std::isfinite(record.value[k])) return false;
    }
    const double a = record.value[0], b = record.value[1], c = record.value[2], d = record.value[3];
    const double s = record.value[4], t = record.value[6];
    // The dialog's KindChanged disables the tapped check for a slot without clearing the flag, so
    // the flag is ignored here.
    const bool tapped = record.option != 0 && kind != kSlot;
    const double r = a / 2;
    if (kind < 0 || !Positive(a)) return false;
    if (kind >= kCounterbore && !Positive(b)) return false;
    if (kind == kCounterbore && (!Positive(c) || !Positive(d))) return false;
    // A thread needs a depth that leaves a minor diameter.
    const double threaded = kind == kCounterbore ? c / 2 : r;
    // With a threaded radius of 5, a thread depth of 4 passes and one of 5 is refused. The
    // counterbore's thread is in its narrow hole, so C counts there instead of A.
    if (tapped && (!Positive(t) || !(threaded - t > 0))) return false;
    switch (kind) {
        case kDrilled: Drilled(r, s, tapped, t, out); break;
        case kSlot: Slot(a, b, out); break;
        case kCounterbore: Counterbore(a, b, c, d, tapped, t, out); break;
        case kThrough: Through(r, b, tapped, t, out); break;
        case kBlind: Blind(r, b, tapped, t, out); break;
    }
    return !out->failed;
}

}  // namespace hole_figures
