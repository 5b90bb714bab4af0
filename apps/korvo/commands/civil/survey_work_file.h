// The survey working file that hands data between the survey module and
// its dialogs: a file of this process under TEMP (the process id in its
// name), removed at exit. It holds one of these forms at a time, all
// little-endian, texts zero-padded:
//
// - table form (dialog -> module): byte kind (0x10 millimetres | 1 names
//   shown), double point size in paper millimetres, int32 N, then N rows of
//   1,028 bytes: name, x, y and z texts of 256 bytes each, int32 symbol kind.
// - record form (module -> dialogs): the 61-byte survey head, N points of
//   91 bytes and N point items of 1,644 bytes. N is the head's point count,
//   or 1 for the single change, whose head still counts the whole record.
// - change form (dialog -> module): int32 symbol kind, then the name, x, y
//   and z texts of 256 bytes each.
// - text settings form (dialog -> module): int32 font index, double
//   character width, double character height (paper millimetres).
// - traverse form (dialog 278 -> module): name text (256), int32 symbol
//   kind, font index, line flag, name flag, then doubles: angle (radians),
//   distance, point size, character width and height (millimetres),
//   elevation.
// - collected points form (module -> module): N positions of 16 bytes.
//
// Every reader checks the file's length against its counts before it
// allocates anything and every text's zero inside its field; a file that
// fails is refused whole and the caller's data stays as it was.
//
// The table form the point dialog hands to its module in this process is
// kept in memory instead (HandOverTable): the file would hold a thousand
// bytes a row for texts of a few, written and read back at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/civil.h"

struct SurveyTableRow {
    std::string name;
    std::string x;
    std::string y;
    std::string z;
    int32_t kind = 0;
};

struct SurveyTable {
    uint8_t kind = 0;          // 0x10 millimetres, 1 names shown
    double point_size = 0.0;   // paper millimetres
    std::vector<SurveyTableRow> rows;
};

// A survey record as the record form holds it.
struct SurveyRecordForm {
    SURVEY_HEAD head{};
    std::vector<PT_SRV> points;
    std::vector<SRV_FIG> figures;  // as many as points
};

// The change form: one point as dialog 275 gives it back.
struct SurveyChange {
    int32_t kind = 0;
    std::string name;
    std::string x;
    std::string y;
    std::string z;
};

// The text settings form: the texts of the list table, the leader and the
// measure.
struct SurveyTextSettings {
    int32_t font = 0;  // index into the drawing's font list
    double width = 0.0;
    double height = 0.0;
};

// The traverse form: one point of a traverse as dialog 278 gives it.
struct SurveyTraverse {
    std::string name;
    int32_t kind = 1;
    int32_t font = 0;
    int32_t draw_line = 1;
    int32_t show_name = 0;
    double angle = 0.0;     // radians
    double distance = 0.0;  // millimetres
    double point_size = 0.0;
    double width = 0.0;
    double height = 0.0;
    double elevation = 0.0;
};

namespace survey_work {

constexpr size_t kTextSettingsBytes = 20;
constexpr size_t kTraverseBytes = 320;
constexpr size_t kTextBytes = 256;
constexpr size_t kTableHeadBytes = 13;
constexpr size_t kTableRowBytes = 4 * kTextBytes + 4;
constexpr size_t kRecordPointBytes = sizeof(PT_SRV) + sizeof(SRV_FIG);
constexpr size_t kChangeBytes = 4 + 4 * kTextBytes;
static_assert(kTableRowBytes == 1028 && kRecordPointBytes == 1735 && kChangeBytes == 1028, "working file forms");

// The working file of this process: <home>/TEMP/survey.<pid>.dat. The first
// call arranges its removal at exit.
std::string Path();
// Removes the file now (after a plot, at a cancel); nothing when absent.
void Remove(const std::string& path);

// Each writer makes the file anew; false when it cannot be written whole
// (a text too long for its field is refused, not cut).
bool WriteTable(const std::string& path, const SurveyTable& table);
bool WriteRecord(const std::string& path, const SurveyRecordForm& record);
bool WriteChange(const std::string& path, const SurveyChange& change);
bool WriteTextSettings(const std::string& path, const SurveyTextSettings& settings);
bool WriteTraverse(const std::string& path, const SurveyTraverse& traverse);
bool WritePositions(const std::string& path, const std::vector<DPT>& positions);
// One more collected position at the end; the first of a collection
// (`first`) starts the file anew.
bool AppendPosition(const std::string& path, const DPT& position, bool first);

// The table form for `path` handed over in memory, no file written, with
// the refusal WriteTable makes (a text too long for its field). It stands
// until the next hand-over, a WriteTable or a Remove of the path (one table
// at a time; the commands run on one thread).
bool HandOverTable(const std::string& path, SurveyTable table);
// The table handed over for `path`, else the table form read from the file
// there (by ReadTable's rules); null when neither is had.
std::shared_ptr<const SurveyTable> TableAt(const std::string& path);

// Each reader fills its result only from a sound file (ReadTable: or from
// the table handed over for the path).
bool ReadTable(const std::string& path, SurveyTable* table);
// `single`: the single change, one point whatever the head counts.
bool ReadRecord(const std::string& path, bool single, SurveyRecordForm* record);
bool ReadChange(const std::string& path, SurveyChange* change);
bool ReadPositions(const std::string& path, std::vector<DPT>* positions);
// Exactly the form's bytes, a font index not below 0 and sizes that are
// finite numbers above 0.
bool ReadTextSettings(const std::string& path, SurveyTextSettings* settings);
// Exactly the form's bytes, the name ended inside its field and every
// number finite.
bool ReadTraverse(const std::string& path, SurveyTraverse* traverse);

}  // namespace survey_work
