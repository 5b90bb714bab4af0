// Base <-> display conversions of labels and balloons: the leader as a
// polyline, the balloon's circle, the text, and the arrowhead's figures.
#include "geometry_internal.h"
#include "zeminfo/zeminfo.h"

using namespace zeminfo_geometry;

namespace {

// Labels and balloons begin with a polyline head: the leader.
template <typename Direction, typename Record>
bool ConvertLeader(CZemInfo* z, const Record& src, Record* dst) {
    // Both POLY views borrow the records' own vertex arrays, so the polyline conversion writes its
    // vertices straight into the caller's `leader_points`; only the header and count, held by
    // value in `to`, have to be carried back afterwards.
    const POLY from{src.header, src.leader_count, src.leader_points};
    POLY to{dst->header, dst->leader_count, dst->leader_points};
    if (Direction::Convert(z, &from, &to) == 0) return false;
    dst->header = to.header;
    dst->leader_count = to.count;
    return true;
}

// Expects `dst` to be a copy of `src` already, since only the figures within the three counts are
// written here. Each list is converted before the results are combined: if a line is refused, the
// circles are still converted and the answer is false.
template <typename Direction>
bool ConvertArrowFigures(CZemInfo* z, const ARROW& src, ARROW* dst) {
    const bool points = ConvertEach<Direction>(z, src.points, dst->points, src.point_count);
    const bool lines = ConvertEach<Direction>(z, src.lines, dst->lines, src.line_count);
    const bool circles = ConvertEach<Direction>(z, src.circles, dst->circles, src.circle_count);
    return points && lines && circles;
}

template <typename Direction>
int ConvertLabel(CZemInfo* z, const LABEL& src, LABEL* dst) {
    // Runs before the first write, so a record refused here leaves `dst` untouched. The
    // destination's array is tested against the source's count, because that many vertices will be
    // written to it.
    if (!IsSound(src) || !HasArray(src.leader_count, dst->leader_points)) return 0;
    // Must precede ConvertArrowFigures: copied later, the arrow would put source coordinates back
    // over the converted ones.
    dst->arrow = src.arrow;
    dst->leader_flag = src.leader_flag;
    // Separate variables instead of one && chain, which would stop at the first refusal and leave
    // the remaining parts unconverted.
    const bool leader = ConvertLeader<Direction>(z, src, dst);
    const bool text = Direction::Convert(z, &src.text, &dst->text) != 0;
    const bool arrow = ConvertArrowFigures<Direction>(z, src.arrow, &dst->arrow);
    return leader && text && arrow ? 1 : 0;
}

template <typename Direction>
int ConvertBalloon(CZemInfo* z, const BALLOON& src, BALLOON* dst) {
    if (!IsSound(src) || !HasArray(src.leader_count, dst->leader_points)) return 0;
    dst->arrow = src.arrow;
    dst->leader_flag = src.leader_flag;
    const bool leader = ConvertLeader<Direction>(z, src, dst);
    // The circle and the text carry headers of their own, so either can be refused while the
    // leader succeeds; the balloon then answers 0 with its other parts converted.
    const bool circle = Direction::Convert(z, &src.circle, &dst->circle) != 0;
    const bool text = Direction::Convert(z, &src.text, &dst->text) != 0;
    const bool arrow = ConvertArrowFigures<Direction>(z, src.arrow, &dst->arrow);
    return leader && circle && text && arrow ? 1 : 0;
}

}  // namespace

int CZemInfo::BasToDspLabel(const LABEL* src, LABEL* dst) {
    return ConvertLabel<ToDisplay>(this, *src, dst);
}

int CZemInfo::DspToBasLabel(const LABEL* src, LABEL* dst) {
    return ConvertLabel<ToBase>(this, *src, dst);
}

int CZemInfo::BasToDspBalloon(const BALLOON* src, BALLOON* dst) {
    return ConvertBalloon<ToDisplay>(this, *src, dst);
}

int CZemInfo::DspToBasBalloon(const BALLOON* src, BALLOON* dst) {
    return ConvertBalloon<ToBase>(this, *src, dst);
}

// The angle overloads turn the leader's group.
int CZemInfo::BasToDspLabel(double angle, const LABEL* src, LABEL* dst) {
    // The lambda calls the overload without an angle while the leader's group has `angle` in place
    // of its own. Text or arrow figures in another group therefore still convert with that group's
    // angle.
    return ConvertWithAngle(src->header.group, angle, [&] { return BasToDspLabel(src, dst); });
}

int CZemInfo::DspToBasLabel(double angle, const LABEL* src, LABEL* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return DspToBasLabel(src, dst); });
}

int CZemInfo::BasToDspBalloon(double angle, const BALLOON* src, BALLOON* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return BasToDspBalloon(src, dst); });
}

int CZemInfo::DspToBasBalloon(double angle, const BALLOON* src, BALLOON* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return DspToBasBalloon(src, dst); });
}
