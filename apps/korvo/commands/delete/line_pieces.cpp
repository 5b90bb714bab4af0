#include "delete/line_pieces.h"

#include <cmath>

#include "draw/draw.h"
#include "drawset/drawdata.h"
#include "shared/command_shared.h"
#include "shared/shown_line.h"
#include "shared/undo_step.h"

using namespace command_shared;

namespace line_pieces {

namespace {
constexpr int kLineKind = 1;
}  // namespace

std::vector<LINE> HeldLines() {
    // A module's object reads the one work buffer every module shares.
    struct Reader : CDrawData {
        using CWorkList::GetLine;
    } reader;
    std::vector<LINE> lines;
    const int32_t n = CWorkList::data.pos.count[kLineKind];
    lines.reserve(static_cast<size_t>(n > 0 ? n : 0));
    for (int32_t i = 0; i < n; ++i) {
        LINE l{};
        if (reader.GetLine(i, &l) == 1 && l.header.flag == 0) lines.push_back(l);
    }
    return lines;
}

void AddPiece(const LINE& line, const DPT& a, const DPT& b, std::vector<LINE>* out) {
    if (a.x == b.x && a.y == b.y) return;
    LINE piece = line;
    SetStart(&piece, a);
    SetEnd(&piece, b);
    piece.length = std::hypot(b.x - a.x, b.y - a.y);
    piece.angle = std::atan2(b.y - a.y, b.x - a.x);
    out->push_back(piece);
}

bool RecordHeldRemoval() {
    // The history reads the pages itself, all of them in one step: a take
    // may have spilled past the page in memory.
    CUndoStep taken;
    taken.AddBlock(CUndoStep::kReplaces, 1);
    return taken.Open();
}

bool CommitPieces(const std::vector<LINE>& pieces, bool join) {
    bool all = true;
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    for (const LINE& piece : pieces) {
        LINE shown = ToWindow(piece);
        if (CommitShownLine(&shown, join) == 0) {
            all = false;
            continue;
        }
        join = true;
        const LINE drawn = InCommittedColour(shown);
        draw.Line(&drawn);
    }
    return all;
}

}  // namespace line_pieces
