// The cuts at a rectangle: 420 keeps what lies outside the range, 421 what
// lies inside it; only single lines are cut at the border, every other
// figure is kept or removed whole.
#include <algorithm>
#include <cmath>
#include <set>

#include "delete/line_pieces.h"
#include "delete/range_delete_command.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;
using namespace line_pieces;

namespace {

constexpr int kLineKind = 1;

double Distance(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

std::vector<LINE> CRangeDeleteCommand::CutPieces(const LINE& line, double group_angle, const DPT& c1, const DPT& c2,
                                                 bool inside) {
    const DPT origin{0, 0};
    LINE turned = line;
    CZemInfo().Rotate(group_angle, &origin, &turned);
    const double x_min = std::fmin(c1.x, c2.x), x_max = std::fmax(c1.x, c2.x);
    const double y_min = std::fmin(c1.y, c2.y), y_max = std::fmax(c1.y, c2.y);
    auto in_range = [&](double x, double y) { return x >= x_min && x <= x_max && y >= y_min && y <= y_max; };
    const bool start_in = in_range(turned.x1, turned.y1);
    const bool end_in = in_range(turned.x2, turned.y2);

    // The four sides in order, and the crossing with each that has one,
    // turned back into the line's own frame.
    const DPT corners[4] = {c1, DPT{c2.x, c1.y}, c2, DPT{c1.x, c2.y}};
    std::vector<DPT> crossings;
    for (int k = 0; k < 4; ++k) {
        LINE side{};
        SetStart(&side, corners[k]);
        SetEnd(&side, corners[(k + 1) % 4]);
        DPT out[4] = {};
        if (PtCrsLineLine(&side, &turned, out) != 0) crossings.push_back(PtRotate(-group_angle, &origin, &out[0]));
    }

    const DPT a = StartOf(line), b = EndOf(line);
    std::vector<LINE> pieces;
    if (crossings.empty()) return pieces;
    if (inside) {
        if (crossings.size() == 1) {
            if (!start_in && !end_in) return pieces;
            const DPT kept = end_in ? b : a;
            AddPiece(line, crossings[0], kept, &pieces);
        } else {
            AddPiece(line, crossings[0], crossings[1], &pieces);
        }
        return pieces;
    }
    if (crossings.size() == 1) {
        if (!start_in && !end_in) return pieces;
        const DPT outside = end_in ? a : b;
        AddPiece(line, outside, crossings[0], &pieces);
    } else if (crossings.size() == 2) {
        const DPT& x1 = crossings[0];
        const DPT& x2 = crossings[1];
        AddPiece(line, a, Distance(a, x1) < Distance(a, x2) ? x1 : x2, &pieces);
        AddPiece(line, b, Distance(b, x1) < Distance(b, x2) ? x1 : x2, &pieces);
    }
    return pieces;
}

int CRangeDeleteCommand::CutInside() {
    DPT c1 = CZemInfo::ms.pt[0], c2 = CZemInfo::ms.pt[1];
    GetDspFigure(&c1, &c2);
    if (CWorkList::data.pos.count[kLineKind] < 1) return 0;
    const int group = GetSelectedGroup();
    DPT b1{}, b2{};
    BaseCorners(group, &b1, &b2);
    // What is removed and recorded is the store's figures of that group
    // that touch the range, so that no element's figure is cut into
    // single lines or recorded as removed while its element stays.
    ClearBuffer();
    if (GetSngFigure(group, &b1, &b2) != 1) return 0;
    std::vector<LINE> pieces;
    for (const LINE& line : HeldLines()) {
        for (const LINE& piece : CutPieces(line, GroupAngle(line.header.group), b1, b2, false)) pieces.push_back(piece);
    }
    RemoveDataFromList(&b1, &b2);
    line_pieces::RecordHeldRemoval();
    if (!CommitPieces(pieces)) RefuseBeep();
    return 1;
}

int CRangeDeleteCommand::CutOutside() {
    DPT c1 = CZemInfo::ms.pt[0], c2 = CZemInfo::ms.pt[1];
    GetDspFigure(&c1, &c2);
    const int group = GetSelectedGroup();
    DPT b1{}, b2{};
    BaseCorners(group, &b1, &b2);
    // The pieces inside are worked out before anything goes.
    ClearBuffer();
    GetInsideExtent(&b1, &b2);
    std::vector<LINE> pieces;
    for (const LINE& line : HeldLines()) {
        for (const LINE& piece : CutPieces(line, GroupAngle(line.header.group), b1, b2, true)) pieces.push_back(piece);
    }
    ClearBuffer();
    GetOutsideExtent(&b1, &b2);
    // A line the cut-out leaves (a locked layer, an inactive group) keeps
    // its length: only the removed lines come back as pieces.
    std::set<int32_t> removed;
    for (const LINE& line : HeldLines()) {
        const int32_t id = line.header.id;
        removed.insert(id);
    }
    pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                                [&](const LINE& piece) {
                                    const int32_t id = piece.header.id;
                                    return removed.count(id) == 0;
                                }),
                 pieces.end());
    if (ExistData() == 1) {
        RemoveOutsideRect(&b1, &b2);
        line_pieces::RecordHeldRemoval();
    }
    if (!CommitPieces(pieces)) RefuseBeep();
    const HWND window = DrawingWindow();
    if (window != 0) InvalidateRect(window, nullptr, TRUE);
    return pieces.empty() ? 0 : 1;
}
