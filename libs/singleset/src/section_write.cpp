// Writing the header and the single-figure section: the choice of writer,
// the checks made before anything is written, and the writers of 5.0 and
// 4.0.
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/home.h"
#include "records/form_copies.h"
#include "section_coords.h"
#include "section_format.h"
#include "section_io.h"
#include "section_text.h"
#include "zeminfo/zeminfo.h"

using namespace section;

namespace section {

// ---------------------------------------------------------------- checks

bool LoadLayerSets(LayerSets* sets) {
    // Returns false when the home path cannot be made, the file does not open or its contents do
    // not fit together. *sets may then be partly filled, so use it only after true.
    std::string path;
    CFile file;
    if (!HomePath(kLayerSetFile, &path) ||
        !file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite))
        return false;
    try {
        const uint64_t length = file.GetLength();
        if (file.Read(&sets->head, sizeof sets->head) != sizeof sets->head) return false;
        // A negative count has to be caught before the multiplication below, where the cast to
        // uint64_t would turn it into an enormous size.
        if (sets->head.count < 0) return false;
        const uint64_t bytes = static_cast<uint64_t>(sets->head.count) * sizeof(LAYSET_REC);
        // The head was read in full, so length is at least its size and the subtraction cannot
        // wrap. The second test keeps the cast to UINT below from cutting the size. Bytes behind
        // the last record are tolerated.
        if (bytes > length - sizeof sets->head || bytes > std::numeric_limits<UINT>::max())
            return false;
        sets->records.resize(static_cast<size_t>(sets->head.count));
        return bytes == 0 ||
               file.Read(sets->records.data(), static_cast<UINT>(bytes)) == static_cast<UINT>(bytes);
    } catch (const CFileException&) {
        return false;
    }
}

namespace {

// A count of 0 passes even with a null array. The live arrays have a known capacity that bounds
// their count; for other arrays only the sign and the null pointer can be checked, so their length
// is up to the caller.
bool TableCountUsable(int count, const void* records, const void* liveRecords, int table) {
    if (count < 0) return false;
    if (count > 0 && records == nullptr) return false;
    return records != liveRecords || count <= CZemInfo::TableCapacity(table);
}

}  // namespace

bool TableUsable(const _TABLE* table) {
    if (table == nullptr) return false;
    CZemInfo zem;
    const _TABLE* live = CZemInfo::_tbl;
    const TABLE_HEAD& h = table->head;
    return TableCountUsable(h.groups, table->group, live->group, 0) &&
           TableCountUsable(h.layers, table->layer, live->layer, 1) &&
           TableCountUsable(h.fonts, table->font, live->font, 2) &&
           TableCountUsable(h.pens, table->pen, live->pen, 3);
}

// PutOldPens takes its pens from the live table whatever table the caller passed, so TableUsable
// on the passed table is not enough; the 4.0 and 3.56 writers ask this too.
bool LivePensUsable() {
    CZemInfo zem;
    const _TABLE* live = CZemInfo::_tbl;
    return TableCountUsable(live->head.pens, live->pen, live->pen, 3);
}

bool StoreCountsUsable() {
    for (int32_t count : CSingleList::data.pos.count)
        if (count < 0) return false;
    return true;
}

// ---------------------------------------------------------------- header parts

void PutTagArea(SectionOut& out, const char* tag, const char* mark) {
    // The area goes out at its full fixed size. The tag is cut to leave room for a zero byte, and
    // a mark starts right behind that byte: a tag of 7 bytes puts the mark at byte 8.
    char area[kTagAreaBytes] = {};
    size_t length = strnlen(tag, kTagAreaBytes - 1);
    std::memcpy(area, tag, length);
    if (mark != nullptr) {
        size_t at = length + 1;
        std::memcpy(area + at, mark, std::min(strlen(mark), kTagAreaBytes - 1 - at));
    }
    out.Put(area, sizeof area);
}

void PutLayerSets(SectionOut& out, const LayerSets& sets) {
    out.PutRecord(sets.head);
    if (!sets.records.empty()) out.Put(sets.records.data(), sets.records.size() * sizeof(LAYSET_REC));
}

void PutOldPens(SectionOut& out) {
    const _TABLE& live = *CZemInfo::_tbl;
    const int pens = live.head.pens;
    out.PutInt(pens);
    for (int i = 0; i < pens; ++i) {
        const SXFPEN_REC& pen = live.pen[i];
        OLD_PEN old{};
        CopyText(old.name, sizeof old.name, pen.name, sizeof pen.name);
        old.value = static_cast<uint8_t>(pen.value);
        old.layer_index = static_cast<uint8_t>(pen.layer_index);
        old.line_width = pen.line_width;
        old.line_kind = pen.line_kind;
        old.colour = pen.colour;
        out.PutRecord(old);
    }
}

}  // namespace section

namespace {

ZemVersion VersionToWrite() { return ZemVersionOfTag(CZemInfo::version); }

// ---------------------------------------------------------------- 5.0

void PutTableArea50(SectionOut& out, const _TABLE& table) {
    // The drawing header is replaced for the file, so this works on a copy and the caller's table
    // stays as it is.
    TABLE_HEAD head = table.head;
    head.drawing = DrawHeaderForFile(head.drawing);
    out.PutRecord(head);
    out.Put(table.group, sizeof(GROUP_REC) * head.groups);
    out.Put(table.layer, sizeof(LAYER_REC) * head.layers);
    out.Put(table.lkind, kLineKindAreaBytes);
    out.Put(table.line_width, kLineWidthBytes);
    out.Put(table.font, sizeof(FONT_REC) * head.fonts);
    // A reader finds a pen's layer by its name. A pen without one (every
    // pen of a 4.0 or older drawing) is filed with the name of the layer its
    // index gives, so that the read gives that layer back rather than the
    // first unnamed one.
    for (int i = 0; i < head.pens; ++i) {
        SXFPEN_REC pen = table.pen[i];
        const int32_t layer = pen.layer_index;
        // With 3 layers, an unnamed pen of index 2 gets the name of the third layer and one of
        // index 3 stays unnamed. When head.layers is 0, as for a part, no pen is given a name
        // here.
        if (pen.layer_name[0] == 0 && layer >= 0 && layer < head.layers)
            CopyText(pen.layer_name, sizeof pen.layer_name, table.layer[layer].name, sizeof table.layer[layer].name);
        out.PutRecord(pen);
    }
}

void PutCounts5(SectionOut& out) {
    for (int32_t count : CSingleList::data.pos.count) out.PutInt(count);
}

// ---------------------------------------------------------------- 4.0

// The 4.0 table area: every table at its fixed capacity, the drawing's
// records first, zeros behind; group origins measured from the sheet's
// centre.
std::unique_ptr<TABLE_AREA40> MakeTableArea40(const _TABLE& table) {
    auto area = std::make_unique<TABLE_AREA40>();
    const TABLE_HEAD& h = table.head;
    area->drawing = DrawHeaderForFile(h.drawing);
    // Groups past the capacity are left out, as are layers and fonts below; the cap also keeps the
    // copies inside the fixed arrays.
    const int groups = std::min<int>(h.groups, kTableArea40Groups);
    std::copy(table.group, table.group + groups, area->group);
    for (int g = 0; g < groups; ++g) {
        // On paper 420 wide, an origin_x of 10 becomes 220.
        area->group[g].origin_x += h.drawing.paper_width / 2.0;
        area->group[g].origin_y += h.drawing.paper_height / 2.0;
    }
    std::copy(table.layer, table.layer + std::min<int>(h.layers, kTableArea40Layers), area->layer);
    std::memcpy(area->lkind, table.lkind, kLineKindAreaBytes);
    std::memcpy(area->line_width, table.line_width, kLineWidthBytes);
    std::copy(table.font, table.font + std::min<int>(h.fonts, kTableArea40Fonts), area->font);
    return area;
}

// The store's figures in the 4.0 forms, moved to the sheet's centre with
// the scales of the groups the 4.0 table area holds.
class Records40 {
public:
    explicit Records40(const _TABLE& table) : table_(table) {}

    PTDT40 Point(const PTDT& p) {
        PTDT40 r{};
        // The header comes first in each of these conversions: the move depends on the group
        // number in the converted header, not on the one in the store's record.
        zem_.GetOldFigHeader(&p.header, &r.header);
        forms::CopyPoint(p, &r, Mover{this, r.header.group});
        r.angle = p.angle;
        return r;
    }
    LINE40 Line(const LINE& l) {
        LINE40 r{};
        zem_.GetOldFigHeader(&l.header, &r.header);
        forms::CopyLine(l, &r, Mover{this, r.header.group});
        return r;
    }
    CIRL40 Circle(const CIRL& c) {
        CIRL40 r{};
        zem_.GetOldFigHeader(&c.header, &r.header);
        forms::CopyCircle(c, &r, Mover{this, r.header.group});
        return r;
    }
    DAEN40 Ellipse(const DAEN& e) {
        DAEN40 r{};
        zem_.GetOldFigHeader(&e.header, &r.header);
        forms::CopyEllipse(e, &r, Mover{this, r.header.group});
        return r;
    }
    WORD40 Text(const S_WORD& t) {
        WORD40 r{};
        zem_.GetOldWrdHeader(&t.header, &r.header);
        // Texts have a header form of their own, and their corners are moved one by one; height,
        // width, spacing and the angles are taken over as they are.
        const DPT* corners[4] = {&t.c1, &t.c2, &t.c3, &t.c4};
        for (int i = 0; i < 4; ++i) r.corner[i] = Move(corners[i]->x, corners[i]->y, r.header.group);
        r.height = t.height;
        r.width = t.width;
        r.spacing = t.spacing;
        r.angle = t.angle;
        r.slant = t.slant;
        CopyText(r.text, sizeof r.text, t.text, sizeof t.text);
        return r;
    }

private:
    // The group is the one the 4.0 header names (its low byte); a group the
    // table area has no record for moves with scale 1.
    DPT Move(double x, double y, int group) const {
        return To40({x, y}, ShiftOfGroup(table_, group, kTableArea40Groups));
    }
    // Moves the positions of a figure of `group`.
    struct Mover {
        const Records40* forms;
        int group;
        DPT operator()(const DPT& p) const { return forms->Move(p.x, p.y, group); }
    };

    CZemInfo zem_;
    const _TABLE& table_;
};

}  // namespace

// ---------------------------------------------------------------- members

int CSingleList::WriteZemformat(CFile* file, _TABLE* table) {
    CZemInfo zem;
    // The refusals made here come before the first byte is written. The counts matter because the
    // writers use them as loop limits and block sizes.
    if (file == nullptr) return SectionIo::Refuse(kSectionFileError);
    if (!TableUsable(table) || !StoreCountsUsable()) return SectionIo::Refuse(kSectionBadCounts);
    switch (VersionToWrite()) {
        case ZemVersion::k20:
            return Write_20_Zemformat(file, table);
        case ZemVersion::k353:
        // The four 3.5x versions share one writer, which files them all under the 3.56 tag.
        case ZemVersion::k354:
        case ZemVersion::k355:
        case ZemVersion::k356:
            return Write_35_Zemformat(file, table);
        case ZemVersion::k40:
            return Write_40_Zemformat(file, table);
        case ZemVersion::k50:
            return Write_50_Zemformat(file, table);
        default:
            return SectionIo::Refuse(kSectionUnknownVersion);
    }
}

int CSingleList::WriteZemformat(CFile* file) {
    CZemInfo zem;
    // Just 5.0 gets the table without layers; for the other versions the live table goes as it is.
    // Both paths run through the other overload and so through its checks.
    if (VersionToWrite() != ZemVersion::k50) return WriteZemformat(file, CZemInfo::_tbl);
    // Parts are filed without layers; the live table keeps its own.
    _TABLE part = *CZemInfo::_tbl;
    part.head.layers = 0;
    return WriteZemformat(file, &part);
}

int CSingleList::Write_50_Zemformat(CFile* file, _TABLE* table) {
    LayerSets sets;
    // Loaded ahead of any output, so that a missing or damaged layer-set file refuses the write
    // while the file is still untouched.
    if (!LoadLayerSets(&sets)) return SectionIo::Refuse(kSectionLayerSets);
    PagingWatch watch;
    SectionOut out(file);
    PutTagArea(out, kTag50, kServicePackMark);
    PutTableArea50(out, *table);
    PutLayerSets(out, sets);
    PutCounts5(out);
    auto whole = [&](const auto* records, int n) { out.Put(records, sizeof(*records) * n); };
    // The chain stops at the first step that fails. Rewind leads it, since the walks must start at
    // the first page.
    bool paged = SectionIo::Rewind(*this) && SectionIo::WalkKind<PTDT>(*this, whole) &&
                 SectionIo::WalkKind<LINE>(*this, whole) &&
                 SectionIo::WalkKind<CIRL>(*this, whole) &&
                 SectionIo::WalkKind<DAEN>(*this, whole) &&
                 SectionIo::WalkKind<S_WORD>(*this, whole);
    // Leaving here skips Flush, so what is still gathered is dropped.
    if (!paged || watch.Failed()) return SectionIo::Refuse(kSectionStore);
    // The destructor writes nothing, so without this call the tail of the section would be lost.
    out.Flush();
    return SectionIo::Succeed();
}

int CSingleList::Write_40_Zemformat(CFile* file, _TABLE* table) {
    LayerSets sets;
    if (!LoadLayerSets(&sets)) return SectionIo::Refuse(kSectionLayerSets);
    if (!LivePensUsable()) return SectionIo::Refuse(kSectionBadCounts);
    PagingWatch watch;
    SectionOut out(file);
    PutTagArea(out, kTag40, nullptr);
    out.PutRecord(*MakeTableArea40(*table));
    PutLayerSets(out, sets);
    PutOldPens(out);
    // The counts can precede the figures because each stored record becomes exactly one 4.0
    // record.
    PutCounts5(out);
    Records40 forms(*table);
    // Turns a converter of one record into the callback that WalkKind calls with a run of records.
    // convert is captured by copy because the parameter is gone once each returns.
    auto each = [&](auto convert) {
        return [&, convert](const auto* records, int n) {
            for (int i = 0; i < n; ++i) out.PutRecord(convert(records[i]));
        };
    };
    bool paged =
        SectionIo::Rewind(*this) &&
        SectionIo::WalkKind<PTDT>(*this, each([&](const PTDT& r) { return forms.Point(r); })) &&
        SectionIo::WalkKind<LINE>(*this, each([&](const LINE& r) { return forms.Line(r); })) &&
        SectionIo::WalkKind<CIRL>(*this, each([&](const CIRL& r) { return forms.Circle(r); })) &&
        SectionIo::WalkKind<DAEN>(*this, each([&](const DAEN& r) { return forms.Ellipse(r); })) &&
        SectionIo::WalkKind<S_WORD>(*this, each([&](const S_WORD& r) { return forms.Text(r); }));
    if (!paged || watch.Failed()) return SectionIo::Refuse(kSectionStore);
    out.Flush();
    return SectionIo::Succeed();
}
