#include "civil/survey_work_file.h"

#include <cmath>
#include <cstring>

#include "civil/work_files.h"

namespace survey_work {

namespace {

using civil_work::Reader;
using civil_work::Writer;

bool TextField(Writer* w, const std::string& text) { return w->Text(text, kTextBytes); }
bool TextField(Reader* r, std::string* text) { return r->Text(text, kTextBytes); }

// Looks for the zero only within the field, so a name or text that passes can be read as a C
// string without running past its end.
bool Ends(const char* field, size_t size) { return std::memchr(field, '\0', size) != nullptr; }

// The table handed over in memory, and the path it stands for.
struct HandedTable {
    // A null table means that nothing is handed over.
    std::string path;
    std::shared_ptr<const SurveyTable> table;
};
HandedTable& Handed() {
    static HandedTable handed;
    return handed;
}
void Forget(const std::string& path) {
    if (Handed().path == path) Handed() = HandedTable{};
}

// What Writer::Text takes into a text field.
bool Fits(const std::string& text) { return text.size() < kTextBytes && text.find('\0') == std::string::npos; }

// Declared ahead because TableAt and ReadTable call it before its definition further down.
bool ReadTableFile(const std::string& path, SurveyTable* table);

// Every form written to the file: the table handed over for the path no
// longer stands for it.
bool Save(const std::string& path, const std::string& bytes) {
    // Done before the write, so even a failed save leaves no old table answering for the path.
    Forget(path);
    return civil_work::Save(path, bytes);
}

bool PointSound(const PT_SRV& p) {
    return Ends(p.name, sizeof p.name) && std::isfinite(p.anchor.x) && std::isfinite(p.anchor.y) &&
           std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.elevation);
}

bool FigureSound(const SRV_FIG& f) {
    // The counts are checked first because the loop below indexes the texts by text_count.
    if (f.point_count > kSurveyPoints || f.line_count > kSurveyLines || f.circle_count > kSurveyCircles ||
        f.text_count > kSurveyTexts) {
        return false;
    }
    for (int t = 0; t < f.text_count; ++t) {
        if (!Ends(f.texts[t].text, sizeof f.texts[t].text)) return false;
    }
    return std::isfinite(f.position.x) && std::isfinite(f.position.y);
}

}  // namespace

std::string Path() { return civil_work::PrivateFile("survey"); }

void Remove(const std::string& path) {
    Forget(path);
    civil_work::Remove(path);
}

bool HandOverTable(const std::string& path, SurveyTable table) {
    // All rows are checked before anything changes: a refused table leaves the file and the
    // earlier hand-over as they were.
    for (const SurveyTableRow& row : table.rows) {
        if (!Fits(row.name) || !Fits(row.x) || !Fits(row.y) || !Fits(row.z)) return false;
    }
    // A file of an earlier form at the path is not what it stands for now.
    civil_work::Remove(path);
    // Replaces the earlier table whatever its path; a caller still holding that one from TableAt
    // keeps it alive through its own pointer.
    Handed() = HandedTable{path, std::make_shared<const SurveyTable>(std::move(table))};
    return true;
}

std::shared_ptr<const SurveyTable> TableAt(const std::string& path) {
    // Shares the handed table without copying its rows, where ReadTable gives the caller a copy.
    if (Handed().table != nullptr && Handed().path == path) return Handed().table;
    auto table = std::make_shared<SurveyTable>();
    if (!ReadTableFile(path, table.get())) return nullptr;
    return table;
}

bool WriteTable(const std::string& path, const SurveyTable& table) {
    Writer w;
    // Room for the whole form at once: 2 rows take 13 + 2 * 1028 = 2069 bytes.
    w.Reserve(kTableHeadBytes + table.rows.size() * kTableRowBytes);
    w.Put(table.kind);
    w.Put(table.point_size);
    const int32_t n = static_cast<int32_t>(table.rows.size());
    w.Put(n);
    for (const SurveyTableRow& row : table.rows) {
        // A refused text returns before Save, so neither the file nor a handed table is touched.
        if (!TextField(&w, row.name) || !TextField(&w, row.x) || !TextField(&w, row.y) || !TextField(&w, row.z)) return false;
        w.Put(row.kind);
    }
    return Save(path, w.Bytes());
}

bool ReadTable(const std::string& path, SurveyTable* table) {
    if (Handed().table != nullptr && Handed().path == path) {
        *table = *Handed().table;
        return true;
    }
    return ReadTableFile(path, table);
}

namespace {

bool ReadTableFile(const std::string& path, SurveyTable* table) {
    std::string bytes;
    if (!civil_work::ReadAll(path, &bytes)) return false;
    Reader r(bytes);
    SurveyTable read;
    int32_t n = 0;
    if (!r.Get(&read.kind) || !r.Get(&read.point_size) || !r.Get(&n)) return false;
    // The bytes left must match the count exactly, 2056 for 2 rows, before the resize; a wrong
    // count therefore cannot cause a huge allocation. The 64-bit product cannot overflow for an
    // int32 count.
    if (n < 0 || r.Left() != static_cast<uint64_t>(n) * kTableRowBytes) return false;
    read.rows.resize(static_cast<size_t>(n));
    for (SurveyTableRow& row : read.rows) {
        if (!TextField(&r, &row.name) || !TextField(&r, &row.x) || !TextField(&r, &row.y) || !TextField(&r, &row.z) || !r.Get(&row.kind)) {
            return false;
        }
    }
    *table = std::move(read);
    return true;
}

}  // namespace

bool WriteRecord(const std::string& path, const SurveyRecordForm& record) {
    // The file has a single count for both lists, so unequal lists could not be told apart on
    // reading.
    if (record.points.size() != record.figures.size()) return false;
    Writer w;
    w.Put(record.head);
    // All points come first and then all figures, not in pairs; ReadRecord relies on this order.
    for (const PT_SRV& p : record.points) w.Put(p);
    for (const SRV_FIG& f : record.figures) w.Put(f);
    return Save(path, w.Bytes());
}

bool ReadRecord(const std::string& path, bool single, SurveyRecordForm* record) {
    std::string bytes;
    if (!civil_work::ReadAll(path, &bytes)) return false;
    Reader r(bytes);
    SurveyRecordForm read;
    if (!r.Get(&read.head)) return false;
    const int32_t count = read.head.point_count;
    // A whole record may have no points, but the single change needs at least one.
    if (count < 0 || (single && count < 1)) return false;
    // With a head count of 5, a single change must have 1735 bytes left and a whole record 8675.
    const uint64_t n = single ? 1 : static_cast<uint64_t>(count);
    if (r.Left() != n * kRecordPointBytes) return false;
    read.points.resize(n);
    read.figures.resize(n);
    for (PT_SRV& p : read.points) {
        if (!r.Get(&p) || !PointSound(p)) return false;
    }
    for (SRV_FIG& f : read.figures) {
        if (!r.Get(&f) || !FigureSound(f)) return false;
    }
    *record = std::move(read);
    return true;
}

bool WriteChange(const std::string& path, const SurveyChange& change) {
    Writer w;
    w.Put(change.kind);
    if (!TextField(&w, change.name) || !TextField(&w, change.x) || !TextField(&w, change.y) || !TextField(&w, change.z)) return false;
    return Save(path, w.Bytes());
}

bool ReadChange(const std::string& path, SurveyChange* change) {
    std::string bytes;
    // The exact size is 4 + 4 * 256 = 1028 bytes, so a shorter or longer file is refused before
    // parsing.
    if (!civil_work::ReadAll(path, &bytes) || bytes.size() != kChangeBytes) return false;
    Reader r(bytes);
    SurveyChange read;
    if (!r.Get(&read.kind) || !TextField(&r, &read.name) || !TextField(&r, &read.x) || !TextField(&r, &read.y) || !TextField(&r, &read.z)) {
        return false;
    }
    *change = std::move(read);
    return true;
}

bool WriteTextSettings(const std::string& path, const SurveyTextSettings& settings) {
    Writer w;
    w.Put(settings.font);
    w.Put(settings.width);
    w.Put(settings.height);
    return Save(path, w.Bytes());
}

bool ReadTextSettings(const std::string& path, SurveyTextSettings* settings) {
    std::string bytes;
    if (!civil_work::ReadAll(path, &bytes) || bytes.size() != kTextSettingsBytes) return false;
    Reader r(bytes);
    SurveyTextSettings read;
    if (!r.Get(&read.font) || !r.Get(&read.width) || !r.Get(&read.height)) return false;
    const auto size_sound = [](double v) { return std::isfinite(v) && v > 0; };
    if (read.font < 0 || !size_sound(read.width) || !size_sound(read.height)) return false;
    *settings = read;
    return true;
}

bool WriteTraverse(const std::string& path, const SurveyTraverse& t) {
    Writer w;
    if (!TextField(&w, t.name)) return false;
    // The order in these lists is the order in the file: 256 bytes of name, 4 integers and 6
    // doubles make the 320 of kTraverseBytes.
    for (int32_t v : {t.kind, t.font, t.draw_line, t.show_name}) w.Put(v);
    for (double v : {t.angle, t.distance, t.point_size, t.width, t.height, t.elevation}) w.Put(v);
    return Save(path, w.Bytes());
}

bool ReadTraverse(const std::string& path, SurveyTraverse* traverse) {
    std::string bytes;
    if (!civil_work::ReadAll(path, &bytes) || bytes.size() != kTraverseBytes) return false;
    Reader r(bytes);
    SurveyTraverse t;
    if (!TextField(&r, &t.name)) return false;
    for (int32_t* v : {&t.kind, &t.font, &t.draw_line, &t.show_name}) {
        if (!r.Get(v)) return false;
    }
    for (double* v : {&t.angle, &t.distance, &t.point_size, &t.width, &t.height, &t.elevation}) {
        // Only finiteness is tested here; the sign of the distance and sizes is checked by the
        // dialog before it sends.
        if (!r.Get(v) || !std::isfinite(*v)) return false;
    }
    *traverse = std::move(t);
    return true;
}

bool WritePositions(const std::string& path, const std::vector<DPT>& positions) {
    Writer w;
    for (const DPT& p : positions) w.Put(p);
    return Save(path, w.Bytes());
}

bool AppendPosition(const std::string& path, const DPT& position, bool first) {
    std::vector<DPT> positions;
    // A later position needs a readable file already there; if the read fails, nothing is written.
    // Otherwise the whole list is rewritten with one more entry.
    if (!first && !ReadPositions(path, &positions)) return false;
    positions.push_back(position);
    return WritePositions(path, positions);
}

bool ReadPositions(const std::string& path, std::vector<DPT>* positions) {
    std::string bytes;
    // The form has no count, so the size gives it: 48 bytes are 3 positions, and 50 are refused.
    if (!civil_work::ReadAll(path, &bytes) || bytes.size() % sizeof(DPT) != 0) return false;
    std::vector<DPT> read(bytes.size() / sizeof(DPT));
    // An empty vector may have a null data pointer, which memcpy must not be given even for 0
    // bytes.
    if (!read.empty()) std::memcpy(read.data(), bytes.data(), bytes.size());
    for (const DPT& p : read) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    }
    *positions = std::move(read);
    return true;
}

}  // namespace survey_work
