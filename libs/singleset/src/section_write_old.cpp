// The writers of versions 3.56 and 2.0. Both write the store's figures and
// then the figures of the elements the version has no section for, each
// kind in the old record forms; 2.0 puts its header behind the figures.
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "section_flatten.h"
#include "section_format.h"
#include "section_io.h"
#include "section_text.h"
#include "zeminfo/zeminfo.h"

using namespace section;

namespace {

// ---------------------------------------------------------------- counts

// How many records of each kind the writer puts out: the store's own and
// those of the elements, counted by the same walk that writes them.
struct OldCounts {
    // 64 bits wide, so that store and element records can be added up first and FitInts can judge
    // the sum afterwards. The slot without a store kind stays 0.
    int64_t count[kKindSlots] = {};

    bool FitInts() const {
        for (int64_t n : count)
            if (n > std::numeric_limits<int32_t>::max()) return false;
        return true;
    }
};

OldCounts CountOldRecords(OldTarget target) {
    // With no output given, the figures are counted and nothing is written. PutOldFigures later
    // runs the same Flatten steps and compares its totals with these.
    OldFigureOut counter(target, nullptr);
    FlattenPoints(counter);
    FlattenLines(counter);
    FlattenCircles(counter);
    FlattenEllipses(counter);
    FlattenTexts(counter);
    OldCounts counts;
    for (int k = 0; k < kStoreKinds; ++k) {
        // The store has five kinds and the old blocks six slots, so the store's index has to be
        // mapped. With 3 stored lines and 4 from elements, the line slot gets 7.
        Kind slot = kStoreKindSlot[k];
        counts.count[slot] = CSingleList::data.pos.count[k] + counter.Count(slot);
    }
    return counts;
}

// The six counts of the old blocks; the fifth kind is never written.
void PutCounts6(SectionOut& out, const OldCounts& counts) {
    // The narrowing cast keeps the value because both writers call FitInts before they get here.
    for (int64_t n : counts.count) out.PutInt(static_cast<int32_t>(n));
}

// ---------------------------------------------------------------- header parts of 3.56

PAPER_BLOCK30 PaperBlock30(const _TABLE& table) {
    PAPER_BLOCK30 block{};
    const DRAW_HEADER& d = table.head.drawing;
    CopyText(block.paper, sizeof block.paper, d.paper, sizeof d.paper);
    // Decimals and zoom come from CZemInfo::b_mode, so they are the values in force at the time of
    // writing and do not depend on the table passed in.
    block.scale_decimals = CZemInfo::b_mode.scale_decimals;
    block.dim_decimals = CZemInfo::b_mode.dim_decimals;
    block.zoom_factor = CZemInfo::b_mode.zoom_factor;
    block.grid_x = d.grid_x;
    block.grid_y = d.grid_y;
    block.orientation = d.orientation;
    return block;
}

NOTES_BLOCK NotesBlock(const char* tag) {
    NOTES_BLOCK block{};
    std::memcpy(block.tag, tag, std::min(strlen(tag), sizeof block.tag - 1));
    return block;
}

// The drawing may have fewer groups than the old arrays, or more: with 4 groups the result is 4,
// with 16 it is 10.
int OldGroups(const _TABLE& table) { return std::min<int>(table.head.groups, kOldGroupCount); }
int OldLayers(const _TABLE& table) { return std::min<int>(table.head.layers, kOldLayerCount); }

// Every one of the ten groups shows the same layers: the drawing's first
// 256, each with its state and name.
std::unique_ptr<LAYER_AREA30> LayerArea30(const _TABLE& table) {
    auto area = std::make_unique<LAYER_AREA30>();
    // All ten groups are marked editable here, including those the drawing lacks; LayerArea20
    // marks just the drawing's own.
    std::fill(std::begin(area->group_state), std::end(area->group_state), kStateEditable);
    for (auto& group : area->layer) {
        for (int l = 0; l < OldLayers(table); ++l) {
            group[l].state = table.layer[l].state;
            CopyText(group[l].name, sizeof group[l].name, table.layer[l].name,
                     sizeof table.layer[l].name);
        }
    }
    // Groups the drawing lacks keep the 0 that make_unique left.
    for (int g = 0; g < OldGroups(table); ++g) area->scale[g] = table.group[g].scale_x;
    return area;
}

void PutLayerSets30(SectionOut& out, const LayerSets& sets) {
    LAYSET_HEAD head = sets.head;
    CopyText(head.current, sizeof head.current, sets.head.current, sizeof sets.head.current);
    out.PutRecord(head);
    for (const LAYSET_REC& set : sets.records) {
        LAYSET_REC30 old{};
        CopyText(old.name, sizeof old.name, set.name, sizeof set.name);
        std::fill(std::begin(old.group_state), std::end(old.group_state), kStateEditable);
        // The set's states are repeated for each old group. The length is that of the old array,
        // so just the leading states that fit are taken.
        for (auto& states : old.state) std::memcpy(states, set.state, sizeof states);
        out.PutRecord(old);
    }
}

// ---------------------------------------------------------------- header parts of 2.0

PAPER_BLOCK20 PaperBlock20(const _TABLE& table) {
    PAPER_BLOCK20 block{};
    const DRAW_HEADER& d = table.head.drawing;
    CopyText(block.paper, sizeof block.paper, d.paper, sizeof d.paper);
    block.scale_decimals = CZemInfo::b_mode.scale_decimals;
    block.dim_decimals = CZemInfo::b_mode.dim_decimals;
    block.zoom_factor = CZemInfo::b_mode.zoom_factor;
    block.grid_x = d.grid_x;
    block.grid_y = d.grid_y;
    return block;
}

// The x scales of groups 0 to 9; a group the drawing does not have gets 0,
// as in the 3.x layer area.
void PutGroupScales20(SectionOut& out, const _TABLE& table) {
    double scale[kOldGroupCount] = {};
    for (int g = 0; g < OldGroups(table); ++g) scale[g] = table.group[g].scale_x;
    out.Put(scale, sizeof scale);
}

// The drawing's groups (up to ten) are shown, each with the drawing's first
// 256 layers; layer names keep at most 14 bytes.
std::unique_ptr<LAYER_AREA20> LayerArea20(const _TABLE& table) {
    auto area = std::make_unique<LAYER_AREA20>();
    for (int g = 0; g < OldGroups(table); ++g) {
        area->group_state[g] = kStateEditable;
        for (int l = 0; l < OldLayers(table); ++l) {
            LAYER20& layer = area->layer[g][l];
            layer.state = table.layer[l].state;
            CopyText(layer.name, sizeof layer.name, table.layer[l].name, sizeof table.layer[l].name);
        }
    }
    return area;
}

// 2.0 keeps every kind in whole pages of 100 records.
uint64_t PageFill(int64_t count) { return (kPageRecords - count % kPageRecords) % kPageRecords; }

// Indexed by Kind. The fifth slot has no record form, and its 0 is not used as a size because
// PutOldFigures does not ask for that kind.
constexpr uint32_t kRecordBytes20[kKindSlots] = {sizeof(PTDT20), sizeof(LINE20), sizeof(CIRL20),
                                                 sizeof(DAEN20), 0, sizeof(WORD20)};

}  // namespace

// ---------------------------------------------------------------- the figures

bool CSingleList::SectionIo::PutOldFigures(CSingleList& store, OldFigureOut& out,
                                           const int64_t (&counts)[kKindSlots], SectionOut& file,
                                           bool wholePages) {
    if (!Rewind(store)) return false;
    // The counts are already put out when the figures follow. If a kind's total differs from its
    // count, the two would contradict each other, so the write is given up.
    auto written = [&](Kind kind) {
        int64_t n = out.Count(kind);
        if (n != counts[kind]) return false;
        // 250 records need 50 empty ones to fill the third page; 300 or 0 need none, which is what
        // the outer remainder in PageFill takes care of.
        if (wholePages) file.PutZeros(PageFill(n) * kRecordBytes20[kind]);
        return true;
    };
    bool done =
        WalkKind<PTDT>(store, [&](const PTDT* r, int n) { for (int i = 0; i < n; ++i) out.Point(r[i]); });
    if (!done) return false;
    // The element records of a kind follow the store's own and come before its page fill, so that
    // all records of the kind lie in one run. The blocks below keep the same order.
    FlattenPoints(out);
    if (!written(kPoints)) return false;
    done = WalkKind<LINE>(store, [&](const LINE* r, int n) { for (int i = 0; i < n; ++i) out.Line(r[i]); });
    if (!done) return false;
    FlattenLines(out);
    if (!written(kLines)) return false;
    done = WalkKind<CIRL>(store, [&](const CIRL* r, int n) { for (int i = 0; i < n; ++i) out.Circle(r[i]); });
    if (!done) return false;
    FlattenCircles(out);
    if (!written(kCircles)) return false;
    done = WalkKind<DAEN>(store,
                          [&](const DAEN* r, int n) { for (int i = 0; i < n; ++i) out.Ellipse(r[i]); });
    if (!done) return false;
    FlattenEllipses(out);
    if (!written(kEllipses)) return false;
    done = WalkKind<S_WORD>(store,
                            [&](const S_WORD* r, int n) { for (int i = 0; i < n; ++i) out.Text(r[i]); });
    if (!done) return false;
    FlattenTexts(out);
    return written(kTexts);
}

int CSingleList::Write_35_Zemformat(CFile* file, _TABLE* table) {
    LayerSets sets;
    if (!LoadLayerSets(&sets)) return SectionIo::Refuse(kSectionLayerSets);
    // Counted before any output: the counts stand ahead of the figures, and a refusal here leaves
    // the file untouched.
    OldCounts counts = CountOldRecords(OldTarget::k356);
    if (!counts.FitInts() || !LivePensUsable()) return SectionIo::Refuse(kSectionBadCounts);

    PagingWatch watch;
    SectionOut out(file);
    PutTagArea(out, kTag356, nullptr);
    out.PutRecord(PaperBlock30(*table));
    out.PutRecord(NotesBlock(kTag356));
    out.PutRecord(*LayerArea30(*table));
    PutLayerSets30(out, sets);
    PutOldPens(out);
    PutCounts6(out, counts);
    OldFigureOut figures(OldTarget::k356, &out);
    // The last argument is false: 3.56 packs its records without page fill.
    if (!SectionIo::PutOldFigures(*this, figures, counts.count, out, false) || watch.Failed())
        return SectionIo::Refuse(kSectionStore);
    out.Flush();
    return SectionIo::Succeed();
}

int CSingleList::Write_20_Zemformat(CFile* file, _TABLE* table) {
    // No layer sets and no pens go into a 2.0 section, so neither is loaded or checked.
    OldCounts counts = CountOldRecords(OldTarget::k20);
    if (!counts.FitInts()) return SectionIo::Refuse(kSectionBadCounts);

    PagingWatch watch;
    SectionOut out(file);
    PutCounts6(out, counts);
    // The figures start at a fixed offset. The six counts take 24 of the bytes before it and zeros
    // fill the rest.
    out.PutZeros(kOldFiguresOffset - kKindSlots * sizeof(int32_t));
    OldFigureOut figures(OldTarget::k20, &out);
    if (!SectionIo::PutOldFigures(*this, figures, counts.count, out, true) || watch.Failed())
        return SectionIo::Refuse(kSectionStore);
    // The header parts start where the figures end, so their place follows from the counts: the
    // fixed offset plus the whole pages of each kind.
    out.PutRecord(PaperBlock20(*table));
    // The 2.0 section does not open with a tag area; its version tag is put here.
    out.PutRecord(NotesBlock(kTag20));
    PutGroupScales20(out, *table);
    out.PutRecord(*LayerArea20(*table));
    out.Flush();
    return SectionIo::Succeed();
}
