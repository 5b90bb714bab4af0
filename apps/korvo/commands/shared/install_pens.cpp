/*
 * Copies a pen set into the drawing table first and only then makes it the current pen settings,
 * so a refusal leaves both unchanged.
 */
#include "shared/install_pens.h"

#include <cstring>

#include "zeminfo/zeminfo.h"

bool InstallPenTable(const PEN_TABLE& pens) {
    const int32_t count = pens.count;  // packed: by value
    _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || count < 0 || count > kPenTableCapacity) return false;
    // The new count is entered before the allocation, which takes no size of its own; the old one
    // is kept to put back on failure.
    const int16_t kept = table->head.pens;
    table->head.pens = static_cast<int16_t>(count);
    CZemInfo zem;
    if (count > 0 && (!zem.AllocLocalMemory4() || table->pen == nullptr)) {
        table->head.pens = kept;
        return false;
    }
    if (count > 0) std::memcpy(table->pen, pens.pen, sizeof(SXFPEN_REC) * static_cast<size_t>(count));
    CPenSpec penSettings;
    penSettings.SetPenSpec(&pens);
    penSettings.SetLayInfo();
    return true;
}
