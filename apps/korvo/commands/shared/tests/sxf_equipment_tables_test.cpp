// Every value of the equipment tables, row by row. The tables are composed
// from the rows their layer groups and drawings share; the expectation,
// sxf_equipment_tables.txt, is the tables as they stood written out in
// full, one line a row: category|sub-folder|drawing|index|code|
// description|colour|line kind|number.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sjis.h"
#include "shared/sxf_pen_tables.h"

namespace sxf_equipment_tables_test {

namespace {

std::string Written() {
    int count = 0;
    const sxf::PenTable* tables = sxf::EquipmentTables(&count);
    std::string out;
    for (int t = 0; t < count; ++t) {
        const sxf::PenTable& table = tables[t];
        for (int r = 0; r < table.count; ++r) {
            const sxf::PenRow& row = table.rows[r];
            char values[64];
            std::snprintf(values, sizeof values, "%06X|%d|%d", static_cast<unsigned>(row.colour), row.line_kind,
                          row.number);
            out += std::string(table.category) + "|" + (table.folder != nullptr ? table.folder : "") + "|" +
                   table.drawing + "|" + std::to_string(r) + "|" + row.suffix + "|" + row.description + "|" + values +
                   "\n";
        }
    }
    return out;
}

}  // namespace

TEST(SxfEquipmentTables, EveryRowHoldsTheValuesTheTablesStatedInFull) {
    std::ifstream file(KORVO_EQUIPMENT_ROWS, std::ios::binary);
    ASSERT_TRUE(file.good()) << KORVO_EQUIPMENT_ROWS;
    std::stringstream expected;
    expected << file.rdbuf();
    std::string written;
    ASSERT_TRUE(SjisToUtf8(Written(), &written));
    EXPECT_EQ(written, expected.str());
}

}  // namespace sxf_equipment_tables_test
