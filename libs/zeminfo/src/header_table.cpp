// The staged drawing table of a header read, the defaults file that old
// headers start from, and the hand-over files of TEMP.
#include <cmath>
#include <cstring>
#include <limits>

#include "header_internal.h"
#include "platform/home.h"

namespace zeminfo_header {

namespace {

constexpr int kMostRecords = std::numeric_limits<int16_t>::max();  // counts are shorts

// The image ends up with exactly `records` elements, zeroed where a null table gives nothing to
// copy, so later code can index it without asking whether the table existed. A table that is not
// null must hold at least `records` records, since that many are read whatever its head says.
template <typename Record>
void CopyRecords(std::vector<Record>* image, const Record* table, int records) {
    image->assign(static_cast<size_t>(records), Record{});
    if (table && records > 0)
        std::memcpy(image->data(), table, sizeof(Record) * static_cast<size_t>(records));
}

// Copies the whole image, not just the records the head counts, so the table must have room for
// image.size() records. A null table or an empty image is passed over.
template <typename Record>
void StoreRecords(Record* table, const std::vector<Record>& image) {
    if (table && !image.empty()) std::memcpy(table, image.data(), sizeof(Record) * image.size());
}

// Makes room for `count` records (negative as 0); the count to store, or -1
// when the table cannot take that many.
template <typename Record>
int MakeRoom(std::vector<Record>* records, int count, int limit) {
    if (count < 0) count = 0;
    if (count > limit) return -1;
    // Records are only added, never dropped. With 100 records and a count of 40 the vector keeps
    // all 100 and only the stored count becomes 40; with a count of 120, 20 zeroed records are
    // appended.
    if (records->size() < static_cast<size_t>(count)) records->resize(static_cast<size_t>(count));
    return count;
}

// NaN, infinities, zero and negative values all become 1.0, which leaves sizes as they are.
double UsableScale(double scale) { return std::isfinite(scale) && scale > 0 ? scale : 1.0; }

// The vector must already hold `count` records, so the matching Set...Count call comes first. A
// count of 0 succeeds without touching the file.
template <typename Record>
bool ReadRecords(HeaderFile* file, std::vector<Record>* records, int count) {
    return count <= 0 || file->Read(records->data(), sizeof(Record) * static_cast<uint64_t>(count));
}

}  // namespace

// Takes a private copy of the table, so that a read which fails halfway leaves the real one
// untouched. The copy is changed through the Set...Count calls and the vectors; Reserve must then
// succeed before Store writes it back. A live image is sized by the current capacities, another by
// the fixed kForeignTableRecords.
TableImage::TableImage(const _TABLE* table, bool isLive) : live(isLive), head(table->head) {
    int groups = live ? CZemInfo::TableCapacity(0) : CZemInfo::kForeignTableRecords;
    CopyRecords(&group, table->group, groups);
    CopyRecords(&layer, table->layer,
                live ? CZemInfo::TableCapacity(1) : CZemInfo::kForeignTableRecords);
    CopyRecords(&font, table->font,
                live ? CZemInfo::TableCapacity(2) : CZemInfo::kForeignTableRecords);
    CopyRecords(&pen, table->pen,
                live ? CZemInfo::TableCapacity(3) : CZemInfo::kForeignTableRecords);
    std::memcpy(lkind, table->lkind, sizeof(lkind));
    std::memcpy(line_width, table->line_width, sizeof(line_width));
    if (live) {
        // The rates are static members of CZemInfo that go with the live table. For any other
        // table x_rate and y_rate stay empty, so each use of them is guarded by `live`.
        CopyRecords(&x_rate, CZemInfo::xRate, groups);
        CopyRecords(&y_rate, CZemInfo::yRate, groups);
    }
}

// A live table can grow up to what the short counts can express; a foreign one cannot be
// reallocated here, so its fixed room is the limit.
int TableImage::Limit() const { return live ? kMostRecords : CZemInfo::kForeignTableRecords; }

// A refused count changes neither the head nor the records.
bool TableImage::SetGroupCount(int count) {
    int stored = MakeRoom(&group, count, Limit());
    if (stored < 0) return false;
    head.groups = static_cast<int16_t>(stored);
    // The rates grow along with the groups because TakeOldGroupScales indexes both with the same
    // group number. Testing x_rate alone is enough, as the two are always resized together.
    if (live && x_rate.size() < group.size()) {
        x_rate.resize(group.size());
        y_rate.resize(group.size());
    }
    return true;
}

bool TableImage::SetLayerCount(int count) {
    int stored = MakeRoom(&layer, count, Limit());
    if (stored >= 0) head.layers = static_cast<int16_t>(stored);
    return stored >= 0;
}

bool TableImage::SetFontCount(int count) {
    int stored = MakeRoom(&font, count, Limit());
    if (stored >= 0) head.fonts = static_cast<int16_t>(stored);
    return stored >= 0;
}

bool TableImage::SetPenCount(int count) {
    int stored = MakeRoom(&pen, count, Limit());
    if (stored >= 0) head.pens = static_cast<int16_t>(stored);
    return stored >= 0;
}

// Old headers give one scale per group, used here for both axes: 0.5 sets scale_x and scale_y to
// 0.5, while 0 becomes 1.0. Groups from kOldGroupCount on have no old value and get 1.0.
// SetGroupCount must have run before, since head.groups bounds the indexing.
void TableImage::TakeOldGroupScales(const double (&scale)[kOldGroupCount]) {
    for (int g = 0; g < head.groups; ++g) {
        double value = g < kOldGroupCount ? UsableScale(scale[g]) : 1.0;
        group[g].scale_x = group[g].scale_y = value;
        if (live) x_rate[g] = y_rate[g] = value;
    }
}

bool TableImage::Reserve(_TABLE* table) const {
    if (!live) {
        // The caller's table has room for kForeignTableRecords records each.
        return table->group && table->layer && table->font && table->pen;
    }
    // The allocation calls take no counts, so the wanted ones are lent to the table's head while
    // they run. The old head is put back on success and on failure alike; the new counts take
    // effect only in Store, together with their records.
    TABLE_HEAD kept = table->head;
    table->head.groups = head.groups;
    table->head.layers = head.layers;
    table->head.fonts = head.fonts;
    table->head.pens = head.pens;
    CZemInfo state;
    bool grown = state.AllocLocalMemory1() && state.AllocLocalMemory2() &&
                 state.AllocLocalMemory3() && state.AllocLocalMemory4();
    table->head = kept;
    return grown;
}

void TableImage::Store(_TABLE* table) const {
    // The window handle belongs to the receiving table and has to survive the copy of the head,
    // whose own handle may come from a file.
    HWND window = table->head.drawing.window;
    table->head = head;
    table->head.drawing.window = window;
    StoreRecords(table->group, group);
    StoreRecords(table->layer, layer);
    StoreRecords(table->font, font);
    StoreRecords(table->pen, pen);
    std::memcpy(table->lkind, lkind, sizeof(lkind));
    std::memcpy(table->line_width, line_width, sizeof(line_width));
    if (live) {
        StoreRecords(CZemInfo::xRate, x_rate);
        StoreRecords(CZemInfo::yRate, y_rate);
    }
}

void LoadInitParam(TableImage* image) {
    std::string path;
    if (!HomePath(kInitParamFile, &path)) return;
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite)) return;

    HeaderFile in(&file);
    // All reading goes into a copy, so a missing, short or oversized file leaves the caller's
    // image as it was.
    TableImage trial = *image;
    TABLE_HEAD head{};
    bool ok = in.ReadRecord(&head) && trial.SetGroupCount(head.groups) &&
              trial.SetLayerCount(head.layers) && trial.SetFontCount(head.fonts) &&
              trial.SetPenCount(head.pens);
    // The order is that of the file: groups, layers, lkind, line widths, fonts, pens. The fields
    // have no tags, so swapping two reads would shift everything after them.
    ok = ok && ReadRecords(&in, &trial.group, trial.head.groups) &&
         ReadRecords(&in, &trial.layer, trial.head.layers) &&
         in.Read(trial.lkind, sizeof(trial.lkind)) &&
         in.Read(trial.line_width, sizeof(trial.line_width)) &&
         ReadRecords(&in, &trial.font, trial.head.fonts) &&
         ReadRecords(&in, &trial.pen, trial.head.pens);
    if (!ok) return;
    // Of the file's head only the drawing part is taken over; the counts were already set, and the
    // other fields keep the image's values.
    trial.head.drawing = head.drawing;
    *image = std::move(trial);
}

// The bytes are the head followed directly by the records. With no records the file still gets its
// head, as has_layer_sets is set either way.
void HandOver::SetLayerSets(const LAYSET_HEAD& head, const std::vector<LAYSET_REC>& records) {
    has_layer_sets = true;
    layer_sets.resize(sizeof(LAYSET_HEAD) + records.size() * sizeof(LAYSET_REC));
    std::memcpy(layer_sets.data(), &head, sizeof(head));
    if (!records.empty())
        std::memcpy(layer_sets.data() + sizeof(head), records.data(),
                    records.size() * sizeof(LAYSET_REC));
}

// The bytes are a short count followed by the first `count` records. `count` must lie between 0
// and 32767 and must not exceed records.size().
void HandOver::SetPens(const std::vector<SXFPEN_REC>& records, int count) {
    has_pens = true;
    int16_t stored = static_cast<int16_t>(count);
    pens.resize(sizeof(stored) + static_cast<size_t>(count) * sizeof(SXFPEN_REC));
    std::memcpy(pens.data(), &stored, sizeof(stored));
    if (count > 0)
        std::memcpy(pens.data() + sizeof(stored), records.data(),
                    static_cast<size_t>(count) * sizeof(SXFPEN_REC));
}

namespace {

// Writes the new content but does not commit it; that is left to WriteHandOver. The size is
// checked first because CFile::Write takes a UINT, and its exception is turned into false.
bool OpenHandOver(CAtomicFile* file, const char* name, const std::vector<uint8_t>& bytes) {
    std::string path;
    if (bytes.size() > std::numeric_limits<UINT>::max()) return false;
    if (!HomePath(name, &path) || !file->Open(path.c_str())) return false;
    try {
        if (!bytes.empty()) file->File().Write(bytes.data(), static_cast<UINT>(bytes.size()));
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

}  // namespace

// Both files are written in full before either replaces its old version,
// so that a failure leaves the old pair in place as far as the file system
// allows. They are TEMP's, which a start empties: not flushed to the disk.
bool WriteHandOver(const HandOver& files) {
    CAtomicFile layerSets;
    CAtomicFile pens;
    if (files.has_layer_sets && !OpenHandOver(&layerSets, kLayerSetFile, files.layer_sets))
        return false;
    if (files.has_pens && !OpenHandOver(&pens, kPenFile, files.pens)) return false;
    // Both contents are written by now, so only the replacing itself can still fail.
    if (files.has_layer_sets && !layerSets.CommitUnflushed()) return false;
    if (files.has_pens && !pens.CommitUnflushed()) return false;
    return true;
}

}  // namespace zeminfo_header
