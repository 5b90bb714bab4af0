// The bar-mark store: appending, deleting, painting, the figure edits, the
// rectangle test, extents and the file section.
#include "RebarMarkList/RebarMarkList.h"

#include "draw/draw.h"
#include "listcommon/civil_list.h"
#include "listcommon/drawing_window.h"
#include "listcommon/figures.h"
#include "zeminfo/zeminfo.h"

RCBSIGN* CRebarMarkList::data = nullptr;
int32_t CRebarMarkList::No = 0;

namespace {

using listcommon::FigureSlots;

struct MarkTraits {
    using Record = RCBSIGN;

    static bool IsSound(const RCBSIGN& s) {
        return s.line_count <= kBarMarkLines && s.circle_count <= kBarMarkCircles && s.text_count <= kBarMarkTexts;
    }
    static bool CopyArrays(const RCBSIGN&, RCBSIGN*) { return true; }
    static void ReleaseArrays(RCBSIGN*) {}
    static int32_t Seed(const RCBSIGN& s) {
        listcommon::IdSeedSum sum;
        for (int32_t k = 0; k < listcommon::UsableCount(s.line_count, kBarMarkLines); ++k) sum.AddLine(s.lines[k]);
        return sum.Sum();
    }
    static int32_t FigureCount(const RCBSIGN& s) { return s.line_count + s.circle_count + s.text_count; }
    static void Number(RCBSIGN* s, int32_t first) {
        s->id = first;
        listcommon::FigureNumbers numbers(first, CRebarMarkList::kKindCode);
        numbers.Number(s->lines, s->line_count, kBarMarkLines);
        numbers.Number(s->circles, s->circle_count, kBarMarkCircles);
        numbers.Number(s->texts, s->text_count, kBarMarkTexts);
    }
};

listcommon::CivilStoreState<RCBSIGN> state;

listcommon::CivilStore<MarkTraits> Store() { return {CRebarMarkList::data, CRebarMarkList::No, state}; }

// The figures of one kind of a mark, and their count written back.
struct MarkSlots {
    static FigureSlots<LINE> Of(RCBSIGN& s, const LINE*) { return {s.lines, s.line_count, kBarMarkLines}; }
    static FigureSlots<CIRL> Of(RCBSIGN& s, const CIRL*) { return {s.circles, s.circle_count, kBarMarkCircles}; }
    static FigureSlots<TEXT> Of(RCBSIGN& s, const TEXT*) { return {s.texts, s.text_count, kBarMarkTexts}; }
    static void SetCount(RCBSIGN& s, const LINE*, int32_t n) { s.line_count = static_cast<uint8_t>(n); }
    static void SetCount(RCBSIGN& s, const CIRL*, int32_t n) { s.circle_count = static_cast<uint8_t>(n); }
    static void SetCount(RCBSIGN& s, const TEXT*, int32_t n) { s.text_count = static_cast<uint8_t>(n); }
};

using Edits = listcommon::SlotEdits<RCBSIGN, MarkSlots>;

// Paints a display copy of `s` in its own colours or in the background.
void Paint(const RCBSIGN& s, bool erase) {
    listcommon::DrawingWindow window;
    if (window.Draw() == nullptr) return;
    RCBSIGN shown;
    CZemInfo zem;
    if (!zem.BasToDspRcbsign(&s, &shown)) return;
    listcommon::Recolour(shown.lines, shown.line_count, kBarMarkLines, erase);
    listcommon::Recolour(shown.circles, shown.circle_count, kBarMarkCircles, erase);
    listcommon::Recolour(shown.texts, shown.text_count, kBarMarkTexts, erase);
    window.Draw()->Rcbsign(&shown);
}

// Adds a mark's figures to the box; an empty box starts at the first
// line's start, else at the first circle's centre, else at the first
// text's first corner.
void AddToBox(const RCBSIGN& s, listcommon::FigureBox* box) {
    const int32_t lines = listcommon::UsableCount(s.line_count, kBarMarkLines);
    const int32_t circles = listcommon::UsableCount(s.circle_count, kBarMarkCircles);
    const int32_t texts = listcommon::UsableCount(s.text_count, kBarMarkTexts);
    if (!box->Found()) {
        if (lines > 0) {
            box->Take(DPT{s.lines[0].x1, s.lines[0].y1});
        } else if (circles > 0) {
            box->Take(DPT{s.circles[0].x, s.circles[0].y});
        } else if (texts > 0) {
            box->Take(s.texts[0].c1);
        }
    }
    box->TakeAll(s.lines, lines, kBarMarkLines);
    box->TakeAll(s.circles, circles, kBarMarkCircles);
    box->TakeAll(s.texts, texts, kBarMarkTexts);
}

}  // namespace

CRebarMarkList::CRebarMarkList() = default;

CRebarMarkList::~CRebarMarkList() = default;

int CRebarMarkList::FreeMemory() {
    Store().Free();
    return 1;
}

int CRebarMarkList::MakeRcbsign(RCBSIGN* s) {
    if (s == nullptr) return 0;
    return Store().AppendGivingId(s, [](const RCBSIGN& stored, RCBSIGN* caller) { caller->id = stored.id; });
}

int CRebarMarkList::Delete(long i) {
    return Store().Delete(i, [this](const RCBSIGN& s) { Erase(&s); }) ? 1 : 0;
}

int CRebarMarkList::Remove(int i, const LINE* l) { return Edits::Remove(data, Store().Count(), i, l); }
int CRebarMarkList::Remove(int i, const CIRL* c) { return Edits::Remove(data, Store().Count(), i, c); }
int CRebarMarkList::Remove(int i, const TEXT* t) { return Edits::Remove(data, Store().Count(), i, t); }

int CRebarMarkList::Modify(int i, int id, const LINE* l) {
    return Edits::Modify(data, Store().Count(), i, id, l, kKindCode);
}
int CRebarMarkList::Modify(int i, int id, const CIRL* c) {
    return Edits::Modify(data, Store().Count(), i, id, c, kKindCode);
}
int CRebarMarkList::Modify(int i, int id, const TEXT* t) {
    return Edits::Modify(data, Store().Count(), i, id, t, kKindCode);
}
int CRebarMarkList::Modify(const LINE* l) { return Edits::Modify(data, Store().Count(), l, kKindCode); }
int CRebarMarkList::Modify(const CIRL* c) { return Edits::Modify(data, Store().Count(), c, kKindCode); }
int CRebarMarkList::Modify(const TEXT* t) { return Edits::Modify(data, Store().Count(), t, kKindCode); }

int CRebarMarkList::Draw(const RCBSIGN* s) {
    if (s == nullptr) return 0;
    Paint(*s, false);
    return 1;
}

int CRebarMarkList::Erase(const RCBSIGN* s) {
    if (s == nullptr) return 0;
    Paint(*s, true);
    return 1;
}

int CRebarMarkList::IsRectData(long i, const DPT* c1, const DPT* c2) {
    if (c1 == nullptr || c2 == nullptr || !listcommon::IsIndexIn(i, Store().Count())) return 0;
    const RCBSIGN& s = data[i];
    const listcommon::RectProbe probe(c1, c2);
    if (probe.AnyLine(s.lines, s.line_count, kBarMarkLines)) return 1;
    if (probe.AnyCircle(s.circles, s.circle_count, kBarMarkCircles)) return 1;
    for (int32_t k = 0; k < listcommon::UsableCount(s.text_count, kBarMarkTexts); ++k) {
        if (probe.Touches(s.texts[k])) return 1;
    }
    return 0;
}

int CRebarMarkList::GetOutsideRect(const RCBSIGN* s, DPT* min, DPT* max) {
    return listcommon::RecordBox(s, AddToBox, min, max);
}

int CRebarMarkList::GetOutsideRect(long i, DPT* min, DPT* max) {
    return listcommon::IndexBox(data, Store().Count(), i, AddToBox, min, max);
}

int CRebarMarkList::GetOutsideRect(DPT* min, DPT* max) {
    return listcommon::ListBox(data, Store().Count(), AddToBox, min, max);
}

int CRebarMarkList::ReadZemformat(CFile* f) {
    return listcommon::ReadRebarSection(f, [this] { FreeMemory(); }, [&] { return Read_50_Zemformat(f); });
}

int CRebarMarkList::Read_50_Zemformat(CFile* f) {
    auto store = Store();
    return listcommon::ReadFlatSection(f, store);
}

int CRebarMarkList::WriteZemformat(CFile* f) {
    return listcommon::WriteCivilSection(f, [&] { return Write_50_Zemformat(f); });
}

int CRebarMarkList::Write_50_Zemformat(CFile* f) {
    auto store = Store();
    return listcommon::WriteFlatSection(f, store);
}
