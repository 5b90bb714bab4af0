/*
 * Turns the counts, names and scales of the drawing table into a byte string, so that images taken
 * before and after an open edit is ended can be compared as plain strings.
 */
#include "layer/layer_edit_end.h"

#include "shared/undo_step.h"
#include "zeminfo/zeminfo.h"

std::string ListedTable(bool groups) {
    std::string image;
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr) return image;
    const auto add = [&image](const void* bytes, size_t n) { image.append(static_cast<const char*>(bytes), n); };
    if (groups) {
        add(&t->head.groups, sizeof t->head.groups);
        // The count is added as stored, but the loop also stops at the table's capacity and skips
        // a missing array.
        for (int g = 0; t->group != nullptr && g < t->head.groups && g < CZemInfo::TableCapacity(0); ++g) {
            add(&t->group[g].scale_x, sizeof(double));
            add(&t->group[g].scale_y, sizeof(double));
        }
    }
    add(&t->head.layers, sizeof t->head.layers);
    for (int l = 0; t->layer != nullptr && l < t->head.layers && l < CZemInfo::TableCapacity(1); ++l)
        add(t->layer[l].name, sizeof t->layer[l].name);
    return image;
}

void EndOpenLayerEdit() { CUndoStep::BeforeUnrecordedChange(); }

bool TableMovedUnderTheLists() {
    // The image must be taken before the call below, which may itself change the table.
    const std::string shown = ListedTable(true);
    if (!CUndoStep::BeforeUnrecordedChange()) return false;
    return ListedTable(true) != shown;
}
