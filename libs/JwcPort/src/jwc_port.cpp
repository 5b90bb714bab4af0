// The converter object: its own drawing table and the colour and line-kind
// maps between the native and the JWC numbering.
#include <cstring>
#include <vector>

#include "JwcPort/JwcPort.h"
#include "jwc_internal.h"

CJwcPort::CJwcPort() { AllocLocalMemory(); }

CJwcPort::~CJwcPort() { ReleaseLocalMemory(); }

int CJwcPort::AllocLocalMemory() {
    // b_tbl is borrowed from the object store_ owns, so it must not be used once store_ has been
    // reset.
    store_ = std::make_unique<CTableCopy>();
    b_tbl = store_->Table();
    return 1;
}

int CJwcPort::ReleaseLocalMemory() {
    // Clearing the pointer lets CopyTable and UsableGroup, which test it for null, refuse work
    // after the release.
    b_tbl = nullptr;
    store_.reset();
    return 1;
}

namespace {

template <typename Record>
bool CountFits(int count, const Record* records) {
    // An empty list may come with a null pointer; a list with entries may not.
    return count >= 0 && count <= CJwcPort::kTableCapacity && (count == 0 || records != nullptr);
}

}  // namespace

int CJwcPort::CopyTable(const _TABLE* table) {
    if (table == nullptr || b_tbl == nullptr) return 0;
    const TABLE_HEAD& h = table->head;
    if (!CountFits(h.groups, table->group) || !CountFits(h.layers, table->layer) ||
        !CountFits(h.fonts, table->font) || !CountFits(h.pens, table->pen))
        return 0;
    // All four counts have passed by now, so a refused table leaves this object's own table
    // untouched.
    b_tbl->head = h;
    std::copy(table->group, table->group + h.groups, b_tbl->group);
    std::copy(table->layer, table->layer + h.layers, b_tbl->layer);
    std::memcpy(b_tbl->lkind, table->lkind, sizeof b_tbl->lkind);
    std::memcpy(b_tbl->line_width, table->line_width, sizeof b_tbl->line_width);
    std::copy(table->font, table->font + h.fonts, b_tbl->font);
    std::copy(table->pen, table->pen + h.pens, b_tbl->pen);
    return 1;
}

const GROUP_REC* CJwcPort::UsableGroup(int group) const {
    if (b_tbl == nullptr || group < 0 || group >= b_tbl->head.groups) return nullptr;
    const GROUP_REC& g = b_tbl->group[group];
    const double sx = g.scale_x;
    const double sy = g.scale_y;
    // Null also stands for a group whose scale is zero, infinite or not a number, so callers can
    // divide by both scales of the group they get. Negative scales pass.
    if (!jwcport::Divisor(sx) || !jwcport::Divisor(sy)) return nullptr;
    return &g;
}

// ---------------------------------------------------------------- maps

namespace {

struct ColourPair {
    int jwc;
    unsigned long colour;
};
constexpr ColourPair kColours[] = {
    {1, 0xFFFF00}, {2, 0xFFFFFF}, {3, 0x00FF00}, {4, 0x00FFFF}, {5, 0xFF00FF}, {6, 0xFF0000},
};

}  // namespace

unsigned long CJwcPort::GetZemColor(int jwcColour) const {
    for (const ColourPair& pair : kColours)
        if (pair.jwc == jwcColour) return pair.colour;
    return 0x000000;
}

int CJwcPort::GetJwcColor(unsigned long colour) const {
    for (const ColourPair& pair : kColours)
        if (pair.colour == colour) return pair.jwc;
    // Unlisted colours become 2, so the maps are not exact inverses: an unknown JWC number gives
    // 0x000000, which comes back as 2, not as the number it was.
    return 2;
}

int CJwcPort::GetZemLkind(int jwcKind) const {
    switch (jwcKind) {
    case 1: return 0;
    case 2: return 1;
    case 3: case 4: return 4;
    case 5: case 6: return 7;
    case 7: case 8: return 10;
    default: return 0;
    }
}

// Several native kinds share one JWC kind, and GetZemLkind merges pairs as well, so a round trip
// may change the number: JWC 4 becomes native 4 and returns as 3.
int CJwcPort::GetJwcLkind(int kind) const {
    switch (kind) {
    case 0: return 1;
    case 1: case 2: case 3: return 2;
    case 4: case 5: case 6: return 3;
    case 7: case 8: case 9: return 5;
    case 10: case 11: case 12: return 7;
    default: return 1;
    }
}
