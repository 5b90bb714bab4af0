// Edits of single figures inside a sign: removing a line, circle or text
// by its id, and putting a given figure in place of the one with an id.
// Each looks only among the figures of its own kind: a sign's first line,
// first circle and first text share one id.
#include <algorithm>

#include "geomkit/texts.h"
#include "listcommon/figure_edits.h"
#include "listcommon/figures.h"
#include "listcommon/staging.h"
#include "listcommon/store.h"
#include "platform/clock.h"
#include "platform/ids.h"
#include "sign_internal.h"
#include "signset/signset.h"

using listcommon::FigureSlots;

namespace {

FigureSlots<LINE> SlotsOf(SIGN& rec, const LINE*) { return {rec.lines, rec.counts.line_count, kSignLines}; }
FigureSlots<CIRL> SlotsOf(SIGN& rec, const CIRL*) {
    return {rec.circles, rec.counts.circle_count, kSignCircles};
}
FigureSlots<TEXT> SlotsOf(SIGN& rec, const TEXT*) { return {rec.texts, rec.counts.text_count, kSignTexts}; }

void SetCount(SIGN& rec, const LINE*, int32_t n) { rec.counts.line_count = n; }
void SetCount(SIGN& rec, const CIRL*, int32_t n) { rec.counts.circle_count = n; }
void SetCount(SIGN& rec, const TEXT*, int32_t n) { rec.counts.text_count = n; }

void Erase(const LINE& line) { listcommon::FigureEraser().Lines(&line, 1, 1); }
void Erase(const CIRL& circle) { listcommon::FigureEraser().Circles(&circle, 1, 1); }
void Erase(const TEXT& text) { listcommon::FigureEraser().Text(text); }

// The point whose rounded x + y a replaced figure's new id adds to the tick
// count: a line's start, a circle's centre, a text's first corner x with
// its third corner y.
int32_t ReferenceOf(const LINE& line) { return cutup(line.x1 + line.y1); }
int32_t ReferenceOf(const CIRL& circle) { return cutup(circle.x + circle.y); }
int32_t ReferenceOf(const TEXT& text) { return cutup(text.c1.x + text.c3.y); }

// The figure as a sign stores it: its kind code, and a text ended within
// its field.
void AsSignFigure(LINE* line) { line->header.flag = CSignList::kKindCode; }
void AsSignFigure(CIRL* circle) { circle->header.flag = CSignList::kKindCode; }
void AsSignFigure(TEXT* text) {
    text->header.kind = CSignList::kKindCode;
    listcommon::CopyFieldText(text->text, kTextItemBytes, text->text, kTextItemBytes);
}

// Removes the first figure of `given`'s kind with its id from `rec`,
// erasing it; false when none has the id.
template <typename Figure>
bool RemoveFrom(SIGN& rec, const Figure& given) {
    FigureSlots<Figure> slots = SlotsOf(rec, &given);
    Figure removed;
    if (!listcommon::RemoveById(slots, given.header.id, &removed)) return false;
    Erase(removed);
    SetCount(rec, &given, slots.count);
    return true;
}

// Puts `given` in place of the first figure of its kind with the id `id`;
// false when none has it.
template <typename Figure>
bool ReplaceIn(SIGN& rec, int id, const Figure& given) {
    FigureSlots<Figure> slots = SlotsOf(rec, &given);
    const int32_t k = listcommon::IndexOfId(slots, id);
    if (k < 0) return false;
    Figure figure = given;
    AsSignFigure(&figure);
    figure.header.id = NextId(listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), ReferenceOf(figure)));
    slots.figures[k] = figure;
    return true;
}

// The first sign, in slot order, holding a figure of `given`'s kind with
// its id; -1 for none.
template <typename Figure>
long OwnerOf(SIGN* signs, long count, const Figure& given) {
    for (long i = 0; i < count; ++i) {
        if (listcommon::IndexOfId(SlotsOf(signs[i], &given), given.header.id) >= 0) return i;
    }
    return -1;
}

}  // namespace

template <typename Edit>
int CSignList::EditSign(long i, Edit edit) {
    if (!listcommon::IsIndexIn(i, Used())) return 0;
    const int32_t before = signset::SeedOf(data[i]);
    if (edit(data[i])) Reseed(data[i], before);
    return 1;
}

int CSignList::Remove(int i, LINE* line) {
    if (line == nullptr) return 0;
    return EditSign(i, [&](SIGN& rec) { return RemoveFrom(rec, *line); });
}

int CSignList::Remove(int i, CIRL* circle) {
    if (circle == nullptr) return 0;
    return EditSign(i, [&](SIGN& rec) { return RemoveFrom(rec, *circle); });
}

int CSignList::Remove(int i, TEXT* text) {
    if (text == nullptr) return 0;
    return EditSign(i, [&](SIGN& rec) { return RemoveFrom(rec, *text); });
}

int CSignList::Modify(int i, int id, LINE* line) {
    if (line == nullptr) return 0;
    return EditSign(i, [&](SIGN& rec) { return ReplaceIn(rec, id, *line); });
}

int CSignList::Modify(int i, int id, CIRL* circle) {
    if (circle == nullptr) return 0;
    return EditSign(i, [&](SIGN& rec) { return ReplaceIn(rec, id, *circle); });
}

int CSignList::Modify(int i, int id, TEXT* text) {
    if (text == nullptr) return 0;
    return EditSign(i, [&](SIGN& rec) { return ReplaceIn(rec, id, *text); });
}

int CSignList::Modify(LINE* line) {
    if (line == nullptr) return 0;
    const long i = OwnerOf(data, Used(), *line);
    return i < 0 ? 0 : Modify(static_cast<int>(i), line->header.id, line);
}

int CSignList::Modify(CIRL* circle) {
    if (circle == nullptr) return 0;
    const long i = OwnerOf(data, Used(), *circle);
    return i < 0 ? 0 : Modify(static_cast<int>(i), circle->header.id, circle);
}

int CSignList::Modify(TEXT* text) {
    if (text == nullptr) return 0;
    const long i = OwnerOf(data, Used(), *text);
    return i < 0 ? 0 : Modify(static_cast<int>(i), text->header.id, text);
}
