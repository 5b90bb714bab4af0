/*
 * Turns the station tables into the bytes of the working file and back. Each writer gathers the
 * whole file in memory and saves it as its last step, so a text too long for its field returns
 * false before the file is touched. Each reader fills a local table and moves it to the caller
 * only once everything has passed. The fields carry no tags, so a writer and its reader must
 * handle them in the same order and widths.
 */
#include "civil/section_work_file.h"

#include <cmath>

#include "civil/work_files.h"

namespace section_work {

namespace {

using civil_work::Reader;
using civil_work::Writer;

bool PutRecord(Writer* w, const SectionTextRow& row) {
    return w->Text(row.name, kTextBytes) && w->Text(row.distance, kTextBytes) && w->Text(row.height, kTextBytes);
}

bool GetRecord(Reader* r, SectionTextRow* row) {
    return r->Text(&row->name, kTextBytes) && r->Text(&row->distance, kTextBytes) && r->Text(&row->height, kTextBytes);
}

bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

bool HasTextOffset(int command) { return command != 1018; }
// With HasTextOffset this sets the hand-over header for writer and reader alike: 71 bytes for
// 1016, 63 for 1018, 21 for 1046 and 1047. A change here moves both sides together.
bool HasProfile(int command) { return command == 1016 || command == 1018; }

}  // namespace

std::string Path() { return civil_work::PrivateFile("section"); }

bool WriteTable(const std::string& path, const SectionTable& table) {
    Writer w;
    if (!w.Text(table.name, kTextBytes)) return false;
    w.Put(table.type);
    w.Put(table.text_offset);
    w.Put(table.datum_level);
    // The reference record is counted too: three rows give 4, and a table without rows still gives
    // 1.
    const int32_t count = static_cast<int32_t>(table.rows.size() + 1);
    w.Put(count);
    if (!PutRecord(&w, table.reference)) return false;
    for (const SectionTextRow& row : table.rows) {
        if (!PutRecord(&w, row)) return false;
    }
    return civil_work::Save(path, w.Bytes());
}

bool ReadTable(const std::string& path, SectionTable* table) {
    std::string bytes;
    if (!civil_work::ReadAll(path, &bytes)) return false;
    Reader r(bytes);
    SectionTable read;
    int32_t count = 0;
    if (!r.Text(&read.name, kTextBytes) || !r.Get(&read.type) || !r.Get(&read.text_offset) ||
        !r.Get(&read.datum_level) || !r.Get(&count)) {
        return false;
    }
    // A count of 4 needs exactly 3,072 bytes after the head. The sign is tested first because a
    // negative count would turn into a huge unsigned one, and the product is taken in 64 bits so
    // that it cannot wrap. The resize below is thereby bounded by the real file size.
    if (count < 1 || r.Left() != static_cast<uint64_t>(count) * kTableRecordBytes) return false;
    if (!Finite(read.text_offset, read.datum_level) || !GetRecord(&r, &read.reference)) return false;
    read.rows.resize(static_cast<size_t>(count - 1));
    for (SectionTextRow& row : read.rows) {
        if (!GetRecord(&r, &row)) return false;
    }
    *table = std::move(read);
    return true;
}

bool WriteLongTable(const std::string& path, const LongTable& table) {
    Writer w;
    w.Put(table.type);
    w.Put(table.switches, sizeof table.switches);
    w.Put(table.datum_level);
    const int32_t n = static_cast<int32_t>(table.rows.size());
    w.Put(n);
    for (const LongStationRow& row : table.rows) {
        if (!w.Text(row.name, kTextBytes) || !w.Text(row.distance, kTextBytes) || !w.Text(row.ground, kTextBytes)) {
            return false;
        }
        // ReadLongTable skips the same width without looking at it; dropping it on one side alone
        // would shift the kind byte and the plan text.
        w.Zeros(kTextBytes);
        w.Put(row.kind);
        if (!w.Text(row.plan, kTextBytes)) return false;
    }
    return civil_work::Save(path, w.Bytes());
}

bool ReadLongTable(const std::string& path, LongTable* table) {
    std::string bytes;
    if (!civil_work::ReadAll(path, &bytes)) return false;
    Reader r(bytes);
    LongTable read;
    int32_t n = 0;
    if (!r.Get(&read.type) || !r.Get(read.switches, sizeof read.switches) || !r.Get(&read.datum_level) ||
        !r.Get(&n)) {
        return false;
    }
    // Unlike in the table file, a count of zero is valid here, and then nothing may follow the
    // head. Two rows need 2,562 bytes.
    if (n < 0 || r.Left() != static_cast<uint64_t>(n) * kLongRowBytes || !std::isfinite(read.datum_level)) {
        return false;
    }
    read.rows.resize(static_cast<size_t>(n));
    for (LongStationRow& row : read.rows) {
        if (!r.Text(&row.name, kTextBytes) || !r.Text(&row.distance, kTextBytes) ||
            !r.Text(&row.ground, kTextBytes) || !r.Skip(kTextBytes) || !r.Get(&row.kind) ||
            !r.Text(&row.plan, kTextBytes)) {
            return false;
        }
    }
    *table = std::move(read);
    return true;
}

bool WriteHandOver(const std::string& path, const SectionHandOver& h) {
    Writer w;
    w.Put(h.type);
    if (HasTextOffset(h.command)) w.Put(h.text_offset);
    w.Put(h.datum_level);
    const int32_t n = static_cast<int32_t>(h.rows.size());
    w.Put(n);
    if (HasProfile(h.command) && !w.Text(h.profile, kNameFieldBytes)) return false;
    for (const SectionTextRow& row : h.rows) {
        // The name field is 50 bytes wide here, not 256, so PutRecord does not fit these rows.
        if (!w.Text(row.name, kNameFieldBytes) || !w.Text(row.distance, kTextBytes) ||
            !w.Text(row.height, kTextBytes)) {
            return false;
        }
    }
    return civil_work::Save(path, w.Bytes());
}

bool ReadHandOver(const std::string& path, int command, SectionHandOver* hand_over) {
    std::string bytes;
    if (!civil_work::ReadAll(path, &bytes)) return false;
    Reader r(bytes);
    SectionHandOver read;
    // The command is not stored in the file; it comes from the caller and must be the one used for
    // writing.
    read.command = command;
    int32_t n = 0;
    if (!r.Get(&read.type) || (HasTextOffset(command) && !r.Get(&read.text_offset)) || !r.Get(&read.datum_level) ||
        !r.Get(&n)) {
        return false;
    }
    // Must be taken before the length test, since the profile name lies between the count and the
    // rows and the bytes left have to be those of the rows alone.
    if (HasProfile(command) && !r.Text(&read.profile, kNameFieldBytes)) return false;
    // For 1018 the text offset was not read and is still 0.0, which passes the finite test.
    if (n < 0 || r.Left() != static_cast<uint64_t>(n) * kHandOverRowBytes ||
        !Finite(read.text_offset, read.datum_level)) {
        return false;
    }
    read.rows.resize(static_cast<size_t>(n));
    for (SectionTextRow& row : read.rows) {
        if (!r.Text(&row.name, kNameFieldBytes) || !r.Text(&row.distance, kTextBytes) ||
            !r.Text(&row.height, kTextBytes)) {
            return false;
        }
    }
    *hand_over = std::move(read);
    return true;
}

}  // namespace section_work
