// The frame store: making, deleting, painting, the figure edits, the
// rectangle test and extents.
#include "SheetFrameList/SheetFrameList.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "draw/draw.h"
#include "geomkit/recttests.h"
#include "geomkit/texts.h"
#include "listcommon/attached_lists.h"
#include "listcommon/figure_edits.h"
#include "listcommon/store.h"
#include "platform/clock.h"
#include "platform/dc.h"
#include "platform/ids.h"
#include "platform/memory.h"
#include "zeminfo/zeminfo.h"

// TakeBlock sets data to block and FreeMemory clears both. Delete only lowers No, so the block
// outlives the frame and serves the next one.
PAPER_FRAME* CSheetFrameList::data = nullptr;
int32_t CSheetFrameList::No = 0;
PAPER_FRAME* CSheetFrameList::block = nullptr;

namespace {

using listcommon::FigureSlots;
using listcommon::UsableCount;

// Painting, the rectangle test and the extents take their loop bounds from these two and not from
// the raw counts, since Draw, Erase and GetOutsideRect accept a caller's record that never passed
// CountsFit.
int32_t LinesIn(const PAPER_FRAME& f) { return UsableCount(f.line_count, kFrameLines); }
int32_t TextsIn(const PAPER_FRAME& f) { return UsableCount(f.text_count, kFrameTexts); }

bool CountsFit(const PAPER_FRAME& f) {
    return listcommon::CountFits(f.line_count, kFrameLines) && listcommon::CountFits(f.text_count, kFrameTexts);
}

FigureSlots<LINE> LinesOf(PAPER_FRAME& f) { return {f.lines, f.line_count, kFrameLines}; }
FigureSlots<S_WORD> TextsOf(PAPER_FRAME& f) { return {f.texts, f.text_count, kFrameTexts}; }

// The drawing window's painter for the span of one call; nothing is painted
// without a window surface (tests, converters, companion programs).
class FramePainter {
public:
    // Without a window surface draw_ stays null, and Line and Text then return at once; callers
    // need no check of their own.
    FramePainter() : zem_(std::make_unique<CZemInfo>()) {
        const HWND window = CZemInfo::_tbl ? CZemInfo::_tbl->head.drawing.window : 0;
        if (GetWindowSurface(window) == nullptr) return;
        dc_ = std::make_unique<CClientDC>(window);
        draw_ = std::make_unique<CDraw>(dc_.get());
    }
    // CDraw was given the raw pointer to the device context, so it goes first, while that context
    // still exists.
    ~FramePainter() {
        draw_.reset();
        dc_.reset();
    }
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    void Line(const LINE& line, bool erase) {
        if (!draw_) return;
        LINE shown;
        if (!zem_->BasToDspLine(&line, &shown)) return;
        // Only the display copy is recoloured; the stored line keeps its own colour.
        shown.header.colour = ColourOf(shown.header.colour, erase);
        draw_->Line(&shown);
    }

    void Text(const S_WORD& word, bool erase) {
        if (!draw_) return;
        // The text is ended in a copy, so a text that fills its whole field cannot be read past
        // its end and the caller's record stays as it was.
        S_WORD given = word;
        given.text[kTextBytes - 1] = 0;
        S_WORD shown;
        std::memset(&shown, 0, sizeof shown);
        if (!zem_->BasToDspWord(&given, &shown)) return;
        shown.header.colour = ColourOf(shown.header.colour, erase);
        draw_->Word(&shown);
    }

private:
    // Erasing paints in the background colour; drawing shows a figure of
    // the background colour in AgColor so that it never vanishes.
    static int32_t ColourOf(int32_t own, bool erase) {
        // Erasing is decided first: a figure of the background colour was shown in AgColor, and it
        // too must be painted over in BkColor.
        if (erase) return static_cast<int32_t>(CDraw::BkColor);
        if (static_cast<COLORREF>(own) == CDraw::BkColor) return static_cast<int32_t>(CDraw::AgColor);
        return own;
    }

    std::unique_ptr<CZemInfo> zem_;
    std::unique_ptr<CClientDC> dc_;
    std::unique_ptr<CDraw> draw_;
};

// The id a replaced line gets: the tick count plus cutup(x1 + y1).
int32_t ReplacementId(const LINE& line) {
    // The tick count as an int32 turns negative after about 24.8 days, and near that point a plain
    // signed addition could overflow, which is undefined; hence WrapAdd. The sum is only a
    // proposal: the id used is what NextId answers.
    return NextId(listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), cutup(line.x1 + line.y1)));
}

// A replaced text: the tick count plus cutup of the first corner's x and
// the third corner's y.
int32_t ReplacementId(const S_WORD& word) {
    return NextId(listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), cutup(word.c1.x + word.c3.y)));
}

// The kind code sits in flag for a line and in kind for a text; the overloads let ReplaceById
// treat both alike.
void MarkOwned(LINE* line) { line->header.flag = CSheetFrameList::kKindCode; }
void MarkOwned(S_WORD* word) { word->header.kind = CSheetFrameList::kKindCode; }

// Overwrites the first figure of `slots` with the id `id` by `given`, with
// the kind code and a new id. False when none has the id.
template <typename Figure>
bool ReplaceById(FigureSlots<Figure> slots, long id, const Figure& given) {
    const int32_t k = listcommon::IndexOfId(slots, id);
    if (k < 0) return false;
    Figure& stored = slots.figures[k];
    // The assignment also brings over the id and kind code of `given`, so both must be set after
    // it.
    stored = given;
    MarkOwned(&stored);
    stored.header.id = ReplacementId(given);
    return true;
}

}  // namespace

// The answer is never above 1, so the index checks built on it let only frame 0 through, and a
// negative No counts as no frame.
long CSheetFrameList::Count() { return data != nullptr && No >= 1 ? 1 : 0; }

bool CSheetFrameList::TakeBlock() {
    // The block is allocated once and then reused. A reused block still holds the previous frame,
    // which MakePframe overwrites in full.
    if (block == nullptr) {
        block = static_cast<PAPER_FRAME*>(VirtualAlloc(nullptr, sizeof(PAPER_FRAME), MEM_COMMIT | MEM_RESERVE,
                                                      PAGE_READWRITE));
    }
    if (block == nullptr) return false;
    data = block;
    return true;
}

int CSheetFrameList::FreeMemory() {
    // MEM_RELEASE wants size 0 and the very address VirtualAlloc returned, so the private block is
    // freed and not the public data pointer.
    if (block != nullptr) VirtualFree(block, 0, MEM_RELEASE);
    block = nullptr;
    data = nullptr;
    No = 0;
    return 1;
}

int CSheetFrameList::MakePframe(PAPER_FRAME* f) {
    // The tests run from left to right: null comes before the counts are read, and TakeBlock comes
    // last so that a refused call allocates nothing.
    if (f == nullptr || Count() != 0 || !CountsFit(*f) || !TakeBlock()) return 0;
    const int32_t lines = f->line_count;
    const int32_t texts = f->text_count;
    // With 14 lines, 14 texts and s = 1000, the lines get 1000 to 1013 and the texts 1014 to 1027.
    // An empty frame still needs one id for itself, hence the minimum of 1.
    const int32_t s = ReserveIds(static_cast<int32_t>(GetTickCount()), std::max(1, lines + texts));
    f->id = s;
    // The copy is made after the frame's id is set, so both records carry it, and before the
    // figures are marked, so the caller's figures stay unchanged.
    std::memcpy(data, f, sizeof(PAPER_FRAME));
    for (int32_t k = 0; k < lines; ++k) {
        MarkOwned(&data->lines[k]);
        data->lines[k].header.id = s + k;
    }
    for (int32_t k = 0; k < texts; ++k) {
        MarkOwned(&data->texts[k]);
        data->texts[k].header.id = s + lines + k;
    }
    // Set last, so the frame counts as stored only once its figures are numbered.
    No = 1;
    return 1;
}

int CSheetFrameList::Delete(long i) {
    if (i != 0 || Count() != 1) return 0;
    // The figures are read from the block for erasing, so this comes before the frame is given up;
    // the memory itself is kept.
    Erase(data);
    No = 0;
    return 1;
}

void CSheetFrameList::Paint(const PAPER_FRAME& f, bool erase) {
    // One painter serves the whole frame, so the window's device context is set up once and not
    // for each figure.
    FramePainter painter;
    for (int32_t k = 0; k < LinesIn(f); ++k) painter.Line(f.lines[k], erase);
    for (int32_t k = 0; k < TextsIn(f); ++k) painter.Text(f.texts[k], erase);
}

int CSheetFrameList::Draw(const PAPER_FRAME* f) {
    if (f == nullptr) return 0;
    Paint(*f, false);
    return 1;
}

int CSheetFrameList::Erase(const PAPER_FRAME* f) {
    if (f == nullptr) return 0;
    Paint(*f, true);
    return 1;
}

int CSheetFrameList::Remove(int i, const LINE* l) {
    if (!listcommon::IsIndexIn(i, Count()) || l == nullptr) return 0;
    FigureSlots<LINE> slots = LinesOf(data[i]);
    LINE removed;
    // RemoveById hands back the removed line, so it can still be erased although another line may
    // already have taken its slot.
    if (listcommon::RemoveById(slots, l->header.id, &removed)) {
        FramePainter().Line(removed, true);
        data[i].line_count = slots.count;
    }
    return 1;
}

int CSheetFrameList::Remove(int i, const S_WORD* w) {
    if (!listcommon::IsIndexIn(i, Count()) || w == nullptr) return 0;
    FigureSlots<S_WORD> slots = TextsOf(data[i]);
    const int32_t k = listcommon::IndexOfId(slots, w->header.id);
    if (k >= 0) {
        // The text is painted out straight from its slot, so this must come before RemoveAt, which
        // lets the last text take that slot.
        FramePainter().Text(slots.figures[k], true);
        listcommon::RemoveAt(slots, k);
        data[i].text_count = slots.count;
    }
    return 1;
}

int CSheetFrameList::Modify(int i, int id, const LINE* l) {
    if (!listcommon::IsIndexIn(i, Count()) || l == nullptr) return 0;
    ReplaceById(LinesOf(data[i]), id, *l);
    return 1;
}

int CSheetFrameList::Modify(int i, int id, const S_WORD* w) {
    if (!listcommon::IsIndexIn(i, Count()) || w == nullptr) return 0;
    ReplaceById(TextsOf(data[i]), id, *w);
    return 1;
}

int CSheetFrameList::Modify(const LINE* l) {
    if (l == nullptr) return 0;
    // The stored line gets a new id when it is replaced, so the id in `l` should not be relied on
    // to find it again.
    for (long i = 0; i < Count(); ++i) {
        if (listcommon::IndexOfId(LinesOf(data[i]), l->header.id) >= 0) {
            return Modify(static_cast<int>(i), l->header.id, l);
        }
    }
    return 0;
}

int CSheetFrameList::Modify(const S_WORD* w) {
    if (w == nullptr) return 0;
    for (long i = 0; i < Count(); ++i) {
        if (listcommon::IndexOfId(TextsOf(data[i]), w->header.id) >= 0) {
            return Modify(static_cast<int>(i), w->header.id, w);
        }
    }
    return 0;
}

int CSheetFrameList::IsRectData(long i, const DPT* c1, const DPT* c2) {
    if (!listcommon::IsIndexIn(i, Count()) || c1 == nullptr || c2 == nullptr) return 0;
    // Corners (6, 1) and (4, -1) give lo (3.999, -1.001) and hi (6.001, 1.001). Even a rectangle
    // of no size becomes 0.002 wide, so a single point can touch a line.
    const DPT lo{std::min(c1->x, c2->x) - 0.001, std::min(c1->y, c2->y) - 0.001};
    const DPT hi{std::max(c1->x, c2->x) + 0.001, std::max(c1->y, c2->y) + 0.001};
    const PAPER_FRAME& f = data[i];
    for (int32_t k = 0; k < LinesIn(f); ++k) {
        if (IsRectLine(&lo, &hi, &f.lines[k])) return 1;
    }
    for (int32_t k = 0; k < TextsIn(f); ++k) {
        if (IsRectWord(&lo, &hi, &f.texts[k])) return 1;
    }
    return 0;
}

int CSheetFrameList::GetOutsideRect(const PAPER_FRAME* f, DPT* min, DPT* max) {
    if (f == nullptr || min == nullptr || max == nullptr) return 0;
    // Starting from a point of the frame and not from (0, 0) keeps the origin out of the box. A
    // line from (0, 5) to (10, -5) gives (0, -5) and (10, 5). With no line in use the box is this
    // one point and the answer is still 1.
    DPT lo{f->lines[0].x1, f->lines[0].y1};
    DPT hi = lo;
    for (int32_t k = 0; k < LinesIn(*f); ++k) {
        listcommon::WidenToPoint({f->lines[k].x1, f->lines[k].y1}, &lo, &hi);
        listcommon::WidenToPoint({f->lines[k].x2, f->lines[k].y2}, &lo, &hi);
    }
    *min = lo;
    *max = hi;
    return 1;
}

int CSheetFrameList::GetOutsideRect(long i, DPT* min, DPT* max) {
    // The check comes before data[i] is formed, as data may be null while no frame is stored.
    if (!listcommon::IsIndexIn(i, Count())) return 0;
    return GetOutsideRect(&data[i], min, max);
}

int CSheetFrameList::GetOutsideRect(DPT* min, DPT* max) {
    if (Count() < 1) return 0;
    // The list holds at most one frame, so its box is that of frame 0. The argument must be 0L: a
    // plain 0 would fit the index form and the pointer form equally well and not compile.
    return GetOutsideRect(0L, min, max);
}
