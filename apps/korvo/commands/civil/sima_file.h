// SIMA survey files (*.sim): the survey points of the "A01" records, the
// cross sections of "I01" and "I02", the longitudinal stations of "H01".
//
// One lenient reader for the three dialogs that read them. A line ends in
// CR LF, LF, CR or the end of the file. A record code counts only at the
// start of a line, without regard to case: a block begins at its "x00" line
// and ends at its first "x99" line, and only the records between are taken
// (the others are skipped, however long or odd). A line is split at its
// commas, and the text after the last comma is a field too, so a record
// without a trailing comma keeps its last field. Blanks and tabs are removed
// from the fields taken; the numbers stay texts as they stand. The lines
// taken are read in one pass, sixteen bytes at a time.
//
// A taken record must be sound, or the whole file is refused naming the
// line and the reason, and the caller's table is left as it was: at most
// 999 bytes, no NUL, valid CP932, enough fields, every coordinate, distance
// and height a finite number (an elevation or a height may be empty), a
// station kind 1 or 2. A name longer than its record field is taken cut on
// a whole CP932 character; the result counts the cut names and keeps the
// first lines they stood on, for the end message.
//
// The reader holds at most the file and what it takes: a file larger than
// kMaxFileBytes is refused before it is read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One point of the "A01" records: name, X, Y and elevation texts, views
// into the table that holds the point.
struct SimaPoint {
    std::string_view name;
    std::string_view x;
    std::string_view y;
    std::string_view elevation;  // may be empty
};

// The points of a file's "A01" records in file order. The table keeps the
// file's bytes, and its points' texts are views of them (a name cut is a
// shorter view; only a field that held blanks is kept apart without them),
// so that a read makes no text of its own for a point. Moved, never
// copied: the views stay put.
class SimaPointTable {
public:
    SimaPointTable() = default;
    SimaPointTable(SimaPointTable&&) = default;
    SimaPointTable& operator=(SimaPointTable&&) = default;
    SimaPointTable(const SimaPointTable&) = delete;
    SimaPointTable& operator=(const SimaPointTable&) = delete;

    size_t size() const { return points_.size(); }
    bool empty() const { return points_.empty(); }
    const SimaPoint& operator[](size_t i) const { return points_[i]; }
    std::vector<SimaPoint>::const_iterator begin() const { return points_.begin(); }
    std::vector<SimaPoint>::const_iterator end() const { return points_.end(); }

private:
    friend class CSimaFile;
    std::unique_ptr<std::string> bytes_;
    std::vector<std::unique_ptr<std::string>> kept_;
    std::vector<SimaPoint> points_;
};

// One ground point of a cross section ("I02"): name, added distance, height.
struct SimaSectionRow {
    std::string name;
    std::string distance;
    std::string height;  // may be empty
};

// One cross section ("I01") with the rows that follow it. Two I01 records
// of one name make one section: its rows in file order, the reference
// values of the later record.
struct SimaSection {
    std::string name;
    std::string distance;  // the reference distance; may be empty
    std::string height;    // the reference height; may be empty
    std::vector<SimaSectionRow> rows;
};

// One station of a longitudinal section ("H01").
struct SimaStation {
    std::string name;
    std::string distance;
    std::string ground;  // may be empty
    std::string kind;    // "1", "2" or empty
};

enum class SimaResult {
    kDone,     // the file was read; the caller's table takes what it gives
    kNothing,  // a sound file without a record of the kind asked for (an empty file too)
    kMissing,  // the file cannot be opened or read
    kDamaged,  // a taken record is damaged: `line` and `reason` say which and why
};

struct SimaRead {
    SimaResult result = SimaResult::kNothing;
    int line = 0;        // kDamaged: the 1-based line of the damaged record
    std::string reason;  // kDamaged or kMissing: why, one sentence in the program's code page
    int cut_names = 0;   // names taken cut to their record field
    std::vector<int> cut_lines;  // the first kCutLinesKept lines of them

    bool Ok() const { return result == SimaResult::kDone; }
};

class CSimaFile {
public:
    static constexpr size_t kMaxLineBytes = 999;
    static constexpr uint64_t kMaxFileBytes = uint64_t{1} << 30;
    static constexpr size_t kCutLinesKept = 5;
    // The bytes a name may keep, its record field less the zero.
    static constexpr size_t kPointNameBytes = 48;
    static constexpr size_t kRowNameBytes = 49;
    static constexpr size_t kSectionNameBytes = 148;

    // From the bytes of a file. `out` is written only when the result is kDone.
    static SimaRead ParsePoints(std::string bytes, SimaPointTable* out);
    static SimaRead ParseSections(std::string_view bytes, std::vector<SimaSection>* out);
    static SimaRead ParseStations(std::string_view bytes, std::vector<SimaStation>* out);

    // From the file at `path`, by the same rules.
    static SimaRead ReadPoints(const std::string& path, SimaPointTable* out);
    static SimaRead ReadSections(const std::string& path, std::vector<SimaSection>* out);
    static SimaRead ReadStations(const std::string& path, std::vector<SimaStation>* out);

    // The file named in one sentence for the user: what went wrong with
    // `path` (kMissing, kDamaged with its line, kNothing), or for kDone the
    // names that were cut and the first lines they stood on; empty when
    // there is nothing to tell.
    static std::string Message(const std::string& path, const SimaRead& read);
};
