// The bar-dimension store: appending, deleting, painting, the figure edits,
// the rectangle test, extents and the file section.
#include "RebarDimList/RebarDimList.h"

#include "dim_records.h"
#include "draw/draw.h"
#include "listcommon/civil_list.h"
#include "listcommon/drawing_window.h"
#include "listcommon/figures.h"
#include "zeminfo/zeminfo.h"

RCBMSR* CRebarDimList::data = nullptr;
int32_t CRebarDimList::No = 0;

namespace rebardimlist {

struct DimTraits {
    using Record = RCBMSR;

    static bool IsSound(const RCBMSR& m) {
        return m.point_count <= kBarDimPoints && m.line_count <= kBarDimLines && m.circle_count <= kBarDimCircles &&
               m.text_count <= kBarDimTexts;
    }
    static bool CopyArrays(const RCBMSR&, RCBMSR*) { return true; }
    static void ReleaseArrays(RCBMSR*) {}
    static int32_t Seed(const RCBMSR& m) {
        listcommon::IdSeedSum sum;
        for (int32_t k = 0; k < listcommon::UsableCount(m.line_count, kBarDimLines); ++k) sum.AddLine(m.lines[k]);
        return sum.Sum();
    }
    static int32_t FigureCount(const RCBMSR& m) {
        return m.point_count + m.line_count + m.circle_count + m.text_count;
    }
    static void Number(RCBMSR* m, int32_t first) {
        m->id = first;
        listcommon::FigureNumbers numbers(first, CRebarDimList::kKindCode);
        numbers.Number(m->points, m->point_count, kBarDimPoints);
        numbers.Number(m->lines, m->line_count, kBarDimLines);
        numbers.Number(m->circles, m->circle_count, kBarDimCircles);
        numbers.Number(m->texts, m->text_count, kBarDimTexts);
    }
};

}  // namespace rebardimlist

namespace {

using listcommon::FigureSlots;
using rebardimlist::DimTraits;

listcommon::CivilStoreState<RCBMSR> state;

listcommon::CivilStore<DimTraits> Store() { return {CRebarDimList::data, CRebarDimList::No, state}; }

// The figures of one kind of a dimension, and their count written back.
struct DimSlots {
    static FigureSlots<PTDT> Of(RCBMSR& m, const PTDT*) { return {m.points, m.point_count, kBarDimPoints}; }
    static FigureSlots<LINE> Of(RCBMSR& m, const LINE*) { return {m.lines, m.line_count, kBarDimLines}; }
    static FigureSlots<CIRL> Of(RCBMSR& m, const CIRL*) { return {m.circles, m.circle_count, kBarDimCircles}; }
    static FigureSlots<TEXT> Of(RCBMSR& m, const TEXT*) { return {m.texts, m.text_count, kBarDimTexts}; }
    static void SetCount(RCBMSR& m, const PTDT*, int32_t n) { m.point_count = static_cast<uint8_t>(n); }
    static void SetCount(RCBMSR& m, const LINE*, int32_t n) { m.line_count = static_cast<uint8_t>(n); }
    static void SetCount(RCBMSR& m, const CIRL*, int32_t n) { m.circle_count = static_cast<uint8_t>(n); }
    static void SetCount(RCBMSR& m, const TEXT*, int32_t n) { m.text_count = static_cast<uint8_t>(n); }
};

using Edits = listcommon::SlotEdits<RCBMSR, DimSlots>;

// Paints a display copy of `m` in its own colours or in the background.
void Paint(const RCBMSR& m, bool erase) {
    listcommon::DrawingWindow window;
    if (window.Draw() == nullptr) return;
    RCBMSR shown;
    CZemInfo zem;
    if (!zem.BasToDspRcbmsr(&m, &shown)) return;
    listcommon::Recolour(shown.points, shown.point_count, kBarDimPoints, erase);
    listcommon::Recolour(shown.lines, shown.line_count, kBarDimLines, erase);
    listcommon::Recolour(shown.circles, shown.circle_count, kBarDimCircles, erase);
    listcommon::Recolour(shown.texts, shown.text_count, kBarDimTexts, erase);
    window.Draw()->Rcbmsr(&shown);
}

void AddToBox(const RCBMSR& m, listcommon::FigureBox* box) {
    box->TakeAll(m.points, m.point_count, kBarDimPoints);
    box->TakeAll(m.lines, m.line_count, kBarDimLines);
    box->TakeAll(m.circles, m.circle_count, kBarDimCircles);
    box->TakeAll(m.texts, m.text_count, kBarDimTexts);
}

}  // namespace

long rebardimlist::StoredCount() { return Store().Count(); }

CRebarDimList::CRebarDimList() = default;

CRebarDimList::~CRebarDimList() = default;

int CRebarDimList::FreeMemory() {
    Store().Free();
    return 1;
}

int CRebarDimList::MakeRcbmsr(RCBMSR* m) {
    if (m == nullptr) return 0;
    return Store().AppendGivingId(m, [](const RCBMSR& stored, RCBMSR* caller) { caller->id = stored.id; });
}

int CRebarDimList::Delete(long i) {
    return Store().Delete(i, [this](const RCBMSR& m) { Erase(&m); }) ? 1 : 0;
}

int CRebarDimList::Remove(int i, const PTDT* p) { return Edits::Remove(data, Store().Count(), i, p); }
int CRebarDimList::Remove(int i, const LINE* l) { return Edits::Remove(data, Store().Count(), i, l); }
int CRebarDimList::Remove(int i, const CIRL* c) { return Edits::Remove(data, Store().Count(), i, c); }
int CRebarDimList::Remove(int i, const TEXT* t) { return Edits::Remove(data, Store().Count(), i, t); }

int CRebarDimList::Modify(int i, int id, const PTDT* p) {
    return Edits::Modify(data, Store().Count(), i, id, p, kKindCode);
}
int CRebarDimList::Modify(int i, int id, const LINE* l) {
    return Edits::Modify(data, Store().Count(), i, id, l, kKindCode);
}
int CRebarDimList::Modify(int i, int id, const CIRL* c) {
    return Edits::Modify(data, Store().Count(), i, id, c, kKindCode);
}
int CRebarDimList::Modify(int i, int id, const TEXT* t) {
    return Edits::Modify(data, Store().Count(), i, id, t, kKindCode);
}
int CRebarDimList::Modify(const PTDT* p) { return Edits::Modify(data, Store().Count(), p, kKindCode); }
int CRebarDimList::Modify(const LINE* l) { return Edits::Modify(data, Store().Count(), l, kKindCode); }
int CRebarDimList::Modify(const CIRL* c) { return Edits::Modify(data, Store().Count(), c, kKindCode); }
int CRebarDimList::Modify(const TEXT* t) { return Edits::Modify(data, Store().Count(), t, kKindCode); }

int CRebarDimList::Draw(const RCBMSR* m) {
    if (m == nullptr) return 0;
    Paint(*m, false);
    return 1;
}

int CRebarDimList::Erase(const RCBMSR* m) {
    if (m == nullptr) return 0;
    Paint(*m, true);
    return 1;
}

int CRebarDimList::IsRectData(long i, const DPT* c1, const DPT* c2) {
    if (c1 == nullptr || c2 == nullptr || !listcommon::IsIndexIn(i, Store().Count())) return 0;
    const RCBMSR& m = data[i];
    const listcommon::RectProbe probe(c1, c2);
    for (int32_t k = 0; k < listcommon::UsableCount(m.point_count, kBarDimPoints); ++k) {
        if (probe.Touches(m.points[k])) return 1;
    }
    if (probe.AnyLine(m.lines, m.line_count, kBarDimLines)) return 1;
    if (probe.AnyCircle(m.circles, m.circle_count, kBarDimCircles)) return 1;
    for (int32_t k = 0; k < listcommon::UsableCount(m.text_count, kBarDimTexts); ++k) {
        if (probe.Touches(m.texts[k])) return 1;
    }
    return 0;
}

int CRebarDimList::GetOutsideRect(const RCBMSR* m, DPT* min, DPT* max) {
    return listcommon::RecordBox(m, AddToBox, min, max);
}

int CRebarDimList::GetOutsideRect(long i, DPT* min, DPT* max) {
    return listcommon::IndexBox(data, Store().Count(), i, AddToBox, min, max);
}

int CRebarDimList::GetOutsideRect(DPT* min, DPT* max) {
    return listcommon::ListBox(data, Store().Count(), AddToBox, min, max);
}

int CRebarDimList::ReadZemformat(CFile* f) {
    return listcommon::ReadRebarSection(f, [this] { FreeMemory(); }, [&] { return Read_50_Zemformat(f); });
}

int CRebarDimList::Read_50_Zemformat(CFile* f) {
    auto store = Store();
    return listcommon::ReadFlatSection(f, store);
}

int CRebarDimList::WriteZemformat(CFile* f) {
    return listcommon::WriteCivilSection(f, [&] { return Write_50_Zemformat(f); });
}

int CRebarDimList::Write_50_Zemformat(CFile* f) {
    auto store = Store();
    return listcommon::WriteFlatSection(f, store);
}
