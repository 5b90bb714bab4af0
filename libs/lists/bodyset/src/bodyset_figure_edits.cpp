// Edits of single lines of a body's own figures; its outlines are not
// touched.
#include "geomkit/texts.h"
#include "listcommon/figure_edits.h"
#include "listcommon/figures.h"
#include "listcommon/store.h"
#include "bodyset/bodyset.h"
#include "platform/clock.h"
#include "platform/ids.h"

using listcommon::EditResult;
using listcommon::FigureSlots;
using listcommon::IsIndexIn;

namespace {

FigureSlots<LINE> LinesOf(KUTAI& body) { return {body.lines, body.line_count, kElementFigures}; }

// The id an added line proposes: the tick count plus the rounded sum of its
// midpoint's coordinates plus the number of lines before it.
int32_t AddedLineId(const LINE& line, int32_t before) {
    const int32_t sum = cutup((line.x1 + line.x2) / 2 + (line.y1 + line.y2) / 2);
    return NextId(listcommon::WrapAdd(listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), sum), before));
}

}  // namespace

int CKutaiList::Remove(long i, LINE* line) {
    if (!IsIndexIn(i, No) || line == nullptr) return 0;
    KUTAI& body = data[i];
    FigureSlots<LINE> slots = LinesOf(body);
    if (listcommon::IndexOfId(slots, line->header.id) < 0) return 1;
    listcommon::FigureEraser().Lines(line, 1, 1);
    ForgetSeed(body);
    listcommon::RemoveById(slots, line->header.id);
    body.line_count = slots.count;
    CountSeed(body);
    return 1;
}

int CKutaiList::Modify(long i, long id, LINE* line, int n) {
    if (!IsIndexIn(i, No)) return 0;
    KUTAI& body = data[i];
    FigureSlots<LINE> slots = LinesOf(body);
    ForgetSeed(body);
    const EditResult result = listcommon::ReplaceLineById(slots, id, line, n);
    body.line_count = slots.count;
    CountSeed(body);
    return result == EditResult::kRefused ? 0 : 1;
}

// The added line keeps its own flag byte and gets an id of its own.
int CKutaiList::Add(long i, LINE* line) {
    if (!IsIndexIn(i, No) || line == nullptr) return 0;
    KUTAI& body = data[i];
    FigureSlots<LINE> slots = LinesOf(body);
    ForgetSeed(body);
    const bool done = listcommon::AddLineIfNew(slots, *line);
    if (done) {
        body.line_count = slots.count;
        body.lines[slots.count - 1].header.id = AddedLineId(*line, slots.count - 1);
    }
    CountSeed(body);
    return done ? 1 : 0;
}
