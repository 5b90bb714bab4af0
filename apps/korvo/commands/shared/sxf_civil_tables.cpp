// The civil tables of the drawing standard: the categories "道路詳細設計"
// to the first "管路詳細設計" (part 1) and "道路本体設計" to the second
// "管路詳細設計" (part 2). Their keys and rows are entered here, each key
// with its table in tree order; the builders walk this one key table, part
// 1 before part 2, so a key entered in both parts takes part 2's rows.
//
// None is entered yet: a civil drawing has no pens until its table is.
#include "shared/sxf_pen_tables.h"

namespace sxf {

const CivilTable* CivilTables(int* count) {
    if (count != nullptr) *count = 0;
    return nullptr;
}

}  // namespace sxf
