// CSV files of the civil tables: a header line, then one line per row, the
// cells joined by "," and every line ended by CR LF, in the program's code
// page (CP932). A cell holding a comma, a double quote, a CR or an LF is
// put in double quotes with its inner quotes doubled, so that a name never
// spills into the next cell; other cells go as they are (a trail byte 0x5C
// of a two-byte character is no escape).
//
// The file is written whole beside the target and renamed into place: a
// failed write leaves the old file, and the result names the cause.
#pragma once

#include <string>
#include <vector>

using CsvRow = std::vector<std::string>;

// The header lines of the civil tables.
namespace civil_csv {
inline const CsvRow kSurveyHeader = {"測点名", "Ｘ座標", "Ｙ座標", "標高"};
inline const CsvRow kCrossSectionHeader = {"点名称", "追加距離", "地盤高"};
inline const CsvRow kLongSectionHeader = {"測点名", "追加距離", "地盤高", "計画高", "切土高", "盛土高"};
inline const CsvRow kSectionEditHeader = {"測点名", "追加距離", "高さ"};
}  // namespace civil_csv

struct CsvWrite {
    bool ok = false;
    std::string error;  // when not ok: the file and the cause, for the user
};

class CCsvFile {
public:
    // One cell as it is written.
    static std::string Cell(const std::string& text);
    // The whole file's bytes.
    static std::string Text(const CsvRow& header, const std::vector<CsvRow>& rows);
    // The file at `path` made anew with those bytes.
    static CsvWrite Write(const std::string& path, const CsvRow& header, const std::vector<CsvRow>& rows);
};
