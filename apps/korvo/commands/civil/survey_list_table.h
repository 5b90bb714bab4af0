// The table 1009 places: a heading row "測点", "Ｘ", "Ｙ", "標高" and a row
// per picked point (its name, x, y and elevation as its record keeps
// them), each column as wide as its longest value plus one character, the
// rows 1.5 character heights apart, framed and ruled.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "records/civil.h"
#include "records/figures.h"

namespace survey_list_table {

// At most so many points: the heading and four texts a point fill one
// page of the work buffer's block 1.
constexpr int kMostPoints = 24;

using Row = std::array<std::string, 4>;

// The texts of a point's row, the numbers at `decimals` decimals.
Row RowOf(const PT_SRV& point, int decimals);

struct Table {
    std::vector<S_WORD> texts;  // the 4 headings, then 4 a row
    std::vector<LINE> lines;    // the frame, the row rules, the column rules
};
// The table whose first heading starts at `origin` (base millimetres of
// the pen's group), characters `w` wide and `h` high; the texts take the
// pen's group, layer and colour and `font`, the lines the whole pen.
Table Build(const std::vector<Row>& rows, const DPT& origin, double w, double h, const H_FIG& pen, int font);

}  // namespace survey_list_table
