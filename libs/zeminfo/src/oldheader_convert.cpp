// The figure and text headers of the older drawing files, their line-kind
// numbering and the packed dash lengths of their line records.
#include <cmath>
#include <cstring>

#include "zeminfo/zeminfo.h"

namespace {

// Old line kinds: 0 solid, 1 dotted, 4 dashed, 2 and 5 one-dot chain,
// 3 and 6 two-dot chain. The current numbering has three pitches per family
// (1-3 dotted, 4-6 dashed, 7-9 one-dot, 10-12 two-dot); an old kind reads as
// the first pitch of its family.
constexpr int kNewKindOfOld[] = {0, 1, 7, 10, 4, 7, 10};

// An old text's decoration is a style value in bits 1-4 (10 frame, 20
// circle, 30 underline); a value counts when all of its bits are set, the
// largest first.
uint8_t NewTextFlags(uint8_t old) {
    uint8_t flags = (old & kOldTextVertical) ? kTextVertical : 0;
    if ((old & kOldTextUnderline) == kOldTextUnderline)
        flags |= kTextUnderline;
    else if ((old & kOldTextCircle) == kOldTextCircle)
        flags |= kTextCircle;
    else if ((old & kOldTextFrame) == kOldTextFrame)
        flags |= kTextFrame;
    return flags;
}

uint8_t OldTextFlags(uint8_t flags) {
    uint8_t old = (flags & kTextVertical) ? kOldTextVertical : 0;
    if (flags & kTextUnderline)
        old |= kOldTextUnderline;
    else if (flags & kTextCircle)
        old |= kOldTextCircle;
    else if (flags & kTextFrame)
        old |= kOldTextFrame;
    return old;
}

// One dash length as a packed word: low byte the whole millimetres, high
// byte the tenths digit; hundredths are dropped.
uint16_t PackLength(double length) {
    double whole = std::floor(length);
    double tenths = std::floor(static_cast<double>((length - whole) * 10.0));
    if (!std::isfinite(whole) || !std::isfinite(tenths)) return 0;
    // Both parts are taken to their low 8 bits, also beyond the int range.
    auto low8 = [](double v) {
        double m = std::fmod(v, 256.0);
        if (m < 0) m += 256.0;
        return static_cast<uint16_t>(m);
    };
    return static_cast<uint16_t>(low8(whole) | (low8(tenths) << 8));
}

}  // namespace

int CZemInfo::GetNewLkind(int oldKind) {
    if (oldKind < 0 || oldKind > 6) return 0;
    return kNewKindOfOld[oldKind];
}

int CZemInfo::GetOldLkind(int kind) {
    if (kind >= 1 && kind <= 3) return 1;
    if (kind >= 4 && kind <= 6) return 4;
    if (kind >= 7 && kind <= 9) return 2;
    if (kind >= 10 && kind <= 12) return 3;
    return 0;
}

int CZemInfo::GetNewFigHeader(const H_FIG20* old, H_FIG* header) {
    std::memset(header, 0, sizeof(*header));
    header->id = old->id;
    header->group = old->group;
    header->layer = old->layer;
    header->colour = old->colour;
    header->line_kind = static_cast<uint8_t>(GetNewLkind(old->line_kind));
    header->line_width = old->line_width;
    return 1;
}

int CZemInfo::GetNewFigHeader(const H_FIG35* old, H_FIG* header) {
    std::memset(header, 0, sizeof(*header));
    header->id = old->id;
    header->flag = old->flag;
    header->group = old->group;
    header->layer = old->layer;
    header->colour = old->colour;
    header->line_kind = static_cast<uint8_t>(GetNewLkind(old->line_kind));
    header->line_width = old->line_width;
    return 1;
}

int CZemInfo::GetNewFigHeader(const H_FIG40* old, H_FIG* header) {
    header->id = old->id;
    header->flag = old->flag;
    header->group = old->group;
    header->layer = old->layer;
    header->colour = old->colour;
    header->line_kind = old->line_kind;
    header->line_width = old->line_width;
    return 1;
}

int CZemInfo::GetOldFigHeader(const H_FIG* header, H_FIG20* old) {
    old->id = header->id;
    old->layer = static_cast<uint8_t>(header->layer);
    old->group = static_cast<uint8_t>(header->group);
    old->colour = header->colour;
    old->line_kind = static_cast<uint8_t>(GetOldLkind(header->line_kind));
    old->line_width = header->line_width;
    return 1;
}

int CZemInfo::GetOldFigHeader(const H_FIG* header, H_FIG35* old) {
    old->id = header->id;
    old->flag = header->flag;
    old->layer = static_cast<uint8_t>(header->layer);
    old->group = static_cast<uint8_t>(header->group);
    old->colour = header->colour;
    old->line_kind = static_cast<uint8_t>(GetOldLkind(header->line_kind));
    old->line_width = header->line_width;
    return 1;
}

int CZemInfo::GetOldFigHeader(const H_FIG* header, H_FIG40* old) {
    old->id = header->id;
    old->flag = header->flag;
    old->group = static_cast<uint8_t>(header->group);
    old->layer = header->layer;
    old->colour = header->colour;
    old->line_kind = header->line_kind;
    old->line_width = header->line_width;
    return 1;
}

int CZemInfo::GetNewWrdHeader(const HWRD* old, H_WRD* header) {
    std::memset(header, 0, sizeof(*header));
    header->id = old->id;
    header->flags = NewTextFlags(old->flags);
    header->kind = old->kind;
    header->group = old->group;
    header->layer = old->layer;
    header->colour = old->colour;
    return 1;
}

int CZemInfo::GetNewWrdHeader(const H_WRD40* old, H_WRD* header) {
    header->id = old->id;
    header->flags = old->flags;
    header->kind = old->kind;
    header->group = old->group;
    header->layer = old->layer;
    header->colour = old->colour;
    header->font = old->font;
    return 1;
}

int CZemInfo::GetOldWrdHeader(const H_WRD* header, HWRD* old) {
    std::memset(old, 0, sizeof(*old));
    old->id = header->id;
    old->flags = OldTextFlags(header->flags);
    old->kind = header->kind;
    old->layer = static_cast<uint8_t>(header->layer);
    old->group = static_cast<uint8_t>(header->group);
    old->colour = header->colour;
    return 1;
}

int CZemInfo::GetOldWrdHeader(const H_WRD* header, H_WRD40* old) {
    old->id = header->id;
    old->flags = header->flags;
    old->kind = header->kind;
    old->group = static_cast<uint8_t>(header->group);
    old->layer = header->layer;
    old->colour = header->colour;
    old->font = header->font;
    return 1;
}

// The dash lengths come from the line kinds of the live table, whatever
// table a writer was given: they are the pitches the user has set.
int CZemInfo::SetLsize(int oldKind, P_LEN* lengths) {
    std::memset(lengths, 0, sizeof(*lengths));
    if (!_tbl) return 1;
    const LKIND_REC* kinds = _tbl->lkind;
    switch (oldKind) {
    case 1:
    case 4: {
        const LKIND_REC& kind = kinds[oldKind];  // dotted 1, dashed 4
        lengths->len[0] = PackLength(kind.pattern[0]);
        lengths->len[1] = PackLength(kind.pattern[1]);
        break;
    }
    case 2:
    case 3:
    case 5:
    case 6: {
        const LKIND_REC& kind = kinds[(oldKind == 2 || oldKind == 5) ? 7 : 10];
        lengths->len[0] = PackLength(kind.pattern[1]);  // gap
        lengths->len[1] = PackLength(kind.pattern[2]);  // short stroke
        lengths->len[2] = PackLength(kind.pattern[0]);  // long stroke
        break;
    }
    default:
        break;
    }
    return 1;
}
