/*
 * Supplies the steps both section builders share. InputOf copies a record into a BuildInput, whose
 * rows the builders scale to drawing units, draw from and then scale back with the same factor.
 * The remaining helpers turn pen and style settings, sizes and numbers into LINE and S_WORD
 * records.
 */
#include "build_common.h"

#include <cmath>
#include <cstring>

#include "geomkit/texts.h"
#include "listcommon/staging.h"
#include "zeminfo/zeminfo.h"

namespace crosslist {

BuildInput InputOf(const SECTION& s) {
    BuildInput in;
    in.head = s.head;
    if (s.head.row_count > 0) in.rows.assign(s.rows, s.rows + s.head.row_count);
    // Must be taken before any ScaleRows call. The builders index given and rows with the same r,
    // so both need the same length and order.
    in.given = in.rows;
    in.givenDatum = s.head.datum_level;
    for (int k = 0; k < kSectionBlocks; ++k) {
        in.used[k] = s.blocks[k].used;
        listcommon::CopyFieldText(in.names[k], sizeof in.names[k], s.blocks[k].name, sizeof s.blocks[k].name);
    }
    return in;
}

// Only the high nibble decides: type 0x03 gives 1000, type 0x12 gives 1.
double UnitFactor(uint8_t sectionType) { return (sectionType & 0xF0) == 0 ? 1000.0 : 1.0; }

void ScaleRows(BuildInput* in, double f) {
    for (STATION_ROW& row : in->rows) {
        row.distance *= f;
        for (int k = 0; k < kStationValues; ++k) row.values[k] *= f;
    }
    in->head.datum_level *= f;
}

// Undoes the factor only. A shift added between the two calls stays, divided by f: 500 added at f
// = 1000 remains as 0.5.
void UnscaleRows(BuildInput* in, double f) {
    for (STATION_ROW& row : in->rows) {
        row.distance /= f;
        for (int k = 0; k < kStationValues; ++k) row.values[k] /= f;
    }
    in->head.datum_level /= f;
}

namespace {

// The builders divide by these scales, so zero, infinity and NaN become 1; a negative scale passes
// unchanged.
double UsableScale(double scale) { return std::isfinite(scale) && scale != 0 ? scale : 1.0; }

}  // namespace

Scales ScalesOf(int32_t group) {
    CZemInfo zem;
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || table->group == nullptr || group < 0 || group >= table->head.groups) return {1, 1};
    return {UsableScale(table->group[group].scale_x), UsableScale(table->group[group].scale_y)};
}

LINE LineBetween(double x1, double y1, double x2, double y2) {
    LINE line{};
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    return line;
}

void TakePen(const SECTION_PEN& pen, bool withKind, LINE* line) {
    line->header.group = static_cast<int16_t>(pen.group);
    line->header.layer = static_cast<int16_t>(pen.layer);
    line->header.colour = pen.colour;
    if (withKind) line->header.line_kind = static_cast<uint8_t>(pen.line_kind & 0xFF);
}

void TakeStyle(const SECTION_TEXT_STYLE& style, LINE* line) {
    line->header.group = static_cast<int16_t>(style.group);
    line->header.layer = static_cast<int16_t>(style.layer);
    line->header.colour = style.colour;
}

void TakeStyle(const SECTION_TEXT_STYLE& style, S_WORD* text) {
    text->header.group = static_cast<int16_t>(style.group);
    text->header.layer = static_cast<int16_t>(style.layer);
    text->header.colour = style.colour;
    text->header.font = static_cast<int16_t>(style.font);
}

S_WORD TextOf(const std::string& text, double w, double h) {
    S_WORD word;
    std::memset(&word, 0, sizeof word);
    // The + 1 counts the ending zero in the source size.
    listcommon::CopyFieldText(word.text, sizeof word.text, text.c_str(), text.size() + 1);
    word.width = w;
    word.height = h;
    return word;
}

void PlaceHorizontally(S_WORD* text, double x, double y, int32_t n, bool centred) {
    // For n = 4, width 2.5 and x = 100, the length is 10; centred, the box runs from 95 to 105. y
    // is its c1-c2 edge.
    const double length = n * text->width;
    const double left = centred ? x - length / 2 : x;
    text->c1 = DPT{left, y};
    text->c2 = DPT{left + length, y};
    text->c3 = DPT{left + length, y - text->height};
    text->c4 = DPT{left, y - text->height};
}

std::string NumberText(int decimals, double value) {
    char buffer[64] = {};
    set_sform(decimals, buffer, value);
    return std::string(buffer);
}

// strnlen stops at size, so a field filled to its last byte needs no ending zero.
std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

int32_t CharactersOf(const std::string& text) {
    return str_length(reinterpret_cast<const unsigned char*>(text.c_str()));
}

}  // namespace crosslist
