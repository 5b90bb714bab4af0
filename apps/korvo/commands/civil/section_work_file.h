// The section working file that carries station tables between the
// section module and its dialogs, "TEMP/section.<pid>.dat" of this process
// (work_files.h). Little-endian, texts zero-padded, numbers as texts:
//
// - table file (dialogs 321 and 439 -> module): name (256), type byte
//   (0x10 millimetres in the high nibble, the section type in the low),
//   text offset and datum level (doubles), int32 c, then c records of
//   name, distance and height texts of 256 bytes each, the first the
//   reference record.
// - longitudinal table file (dialog 333 -> module): type byte, ten switch
//   bytes, datum level, int32 n, then n rows of 1,281 bytes: name,
//   distance and ground texts (256 each), 256 zero bytes (the empty
//   column between ground and plan), the station kind byte and the plan
//   text (256).
// - hand-over file (module -> dialog 439): by command, the type byte, the
//   text offset (not for 1018), the datum level, int32 n, the picked
//   profile's 50-byte name field (1016 and 1018), then n rows of 562 bytes:
//   the 50-byte name field, distance and height texts of 256 bytes.
//
// Every reader checks the file's length against its count before it
// allocates, and every text's zero inside its field; a file that fails is
// refused whole and the caller's table stays as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SectionTextRow {
    std::string name;
    std::string distance;
    std::string height;  // empty: no height in this column
};

struct SectionTable {
    std::string name;
    uint8_t type = 0;
    double text_offset = 0.0;
    double datum_level = 0.0;
    SectionTextRow reference;
    std::vector<SectionTextRow> rows;  // the record count is rows + 1
};

struct LongStationRow {
    std::string name;
    std::string distance;
    std::string ground;
    uint8_t kind = 1;  // 1 station, 2 change point
    std::string plan;
};

struct LongTable {
    uint8_t type = 0;
    uint8_t switches[10] = {};  // 0: ground heights drawn, 1: plan heights drawn
    double datum_level = 0.0;
    std::vector<LongStationRow> rows;
};

struct SectionHandOver {
    int command = 1016;  // 1016, 1046, 1047 or 1018: which header
    uint8_t type = 0;
    double text_offset = 0.0;  // not in the 1018 header
    double datum_level = 0.0;
    std::string profile;       // the picked profile's name (1016 and 1018)
    std::vector<SectionTextRow> rows;
};

namespace section_work {

constexpr size_t kTextBytes = 256;
constexpr size_t kNameFieldBytes = 50;
constexpr size_t kTableHeadBytes = 277;
constexpr size_t kTableRecordBytes = 3 * kTextBytes;
constexpr size_t kLongHeadBytes = 23;
constexpr size_t kLongRowBytes = 5 * kTextBytes + 1;
constexpr size_t kHandOverRowBytes = kNameFieldBytes + 2 * kTextBytes;
static_assert(kTableRecordBytes == 768 && kLongRowBytes == 1281 && kHandOverRowBytes == 562, "section file forms");

// The working file of this process, removed at exit.
std::string Path();

// Writers make the file anew; false when it cannot be written whole or a
// text does not fit its field (refused, not cut).
bool WriteTable(const std::string& path, const SectionTable& table);
bool WriteLongTable(const std::string& path, const LongTable& table);
bool WriteHandOver(const std::string& path, const SectionHandOver& hand_over);

bool ReadTable(const std::string& path, SectionTable* table);
bool ReadLongTable(const std::string& path, LongTable* table);
// `command` chooses the header the file was written with.
bool ReadHandOver(const std::string& path, int command, SectionHandOver* hand_over);

}  // namespace section_work
