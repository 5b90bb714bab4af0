// What the two section builders share: the figures they build, gathered
// apart from the caller's record until the build is known to fit; the unit
// factor; group scales; pens and text styles; text boxes and number texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/civil.h"
#include "section_parts.h"

namespace crosslist {

// The figures of a build, list by list (main group, table group, blocks).
struct BuiltFigures {
    std::vector<LINE> lines[kFigureLists];
    std::vector<S_WORD> texts[kFigureLists];
};

// What a builder reads and changes of the record: the head and a copy of
// the rows; the caller's record changes only when the build fits.
struct BuildInput {
    SECTION_HEAD head;
    std::vector<STATION_ROW> rows;
    // The rows and datum level as given, in their own unit: the texts show
    // these, so that a value is not rounded after a trip through the unit
    // factor.
    std::vector<STATION_ROW> given;
    double givenDatum;
    uint8_t used[kSectionBlocks];
    char names[kSectionBlocks][sizeof(PROFILE_BLOCK::name)];
};

BuildInput InputOf(const SECTION& s);

// 1000 when the station values are metres (high nibble of the type 0), 1
// when they are already drawing millimetres.
double UnitFactor(uint8_t sectionType);

// Multiplies (divides) every row's distance and values and the datum
// level by f.
void ScaleRows(BuildInput* in, double f);
void UnscaleRows(BuildInput* in, double f);

// Scale x and y of a coordinate group; 1 for a group the drawing table does
// not hold or a scale of 0 or not a number, so that sizes stay finite.
struct Scales {
    double x;
    double y;
};
Scales ScalesOf(int32_t group);

// A line from (x1, y1) to (x2, y2), otherwise zero.
LINE LineBetween(double x1, double y1, double x2, double y2);
// Group, layer and colour of a pen (and its line kind's low byte).
void TakePen(const SECTION_PEN& pen, bool withKind, LINE* line);
// Group, layer and colour of a text style (and its font, for texts).
void TakeStyle(const SECTION_TEXT_STYLE& style, LINE* line);
void TakeStyle(const SECTION_TEXT_STYLE& style, S_WORD* text);

// A zero-filled text of `text` (cut on a character boundary to the field),
// character width w and height h.
S_WORD TextOf(const std::string& text, double w, double h);
// The corners of a horizontal box at (x, y) of n characters of width w and
// height h, moved left by half its width when centred.
void PlaceHorizontally(S_WORD* text, double x, double y, int32_t n, bool centred);

// set_sform with `decimals` decimals.
std::string NumberText(int decimals, double value);
// A zero-ended field of at most `size` bytes as a string.
std::string FieldText(const char* field, size_t size);
// Characters of a Shift-JIS text (a double-byte character counts one).
int32_t CharactersOf(const std::string& text);

// Builders; false when the build cannot be made (too many ticks).
bool BuildCrossSection(BuildInput* in, BuiltFigures* out);
bool BuildLongitudinalSection(BuildInput* in, BuiltFigures* out);

}  // namespace crosslist
