// What the survey list's sources share: the record traits of the civil
// store, the store itself, the unit of a survey's entries, and how a
// drawing file keeps its surveys.
#pragma once

#include <cstddef>
#include <cstdint>

#include "SurveyPtList/SurveyPtList.h"
#include "listcommon/civil_list.h"
#include "listcommon/store.h"
#include "platform/file.h"
#include "records/civil.h"

namespace surveylist {

// ---------------------------------------------------------------- records

// The entries of a survey are in metres unless the high nibble of its
// options byte is set: building figures and starting extents multiply them
// by this factor.
double UnitFactor(const SURVEY_HEAD& head);

// The point count of a survey, 0 when negative.
inline int32_t PointCount(const SURVEY& s) { return s.head.point_count < 0 ? 0 : s.head.point_count; }

// A survey whose count is not negative and whose arrays are there for it.
bool IsSound(const SURVEY& s);

// Gives `s` new zero-filled arrays of `n` entries and `n` blocks (the
// pointers it held are overwritten, not released); false, both null, when
// memory cannot be had. `huge`: arrays of many megabytes are asked for in
// huge pages, for a survey built where it will be stored.
bool NewArrays(int32_t n, SURVEY* s, bool huge = false);
// Releases both arrays of `s` and nulls its pointers.
void ReleaseArrays(SURVEY* s);

struct SurveyTraits {
    using Record = SURVEY;
    static constexpr uint8_t kKindCode = CSurveyPtList::kKindCode;
    static bool IsSound(const SURVEY& s) { return surveylist::IsSound(s); }
    static bool CopyArrays(const SURVEY& from, SURVEY* to);
    static void ReleaseArrays(SURVEY* s) { surveylist::ReleaseArrays(s); }
    // cutup(x + y) of every entry's point, as stored.
    static int32_t Seed(const SURVEY& s);
    // The figures of every block in use, within its slots.
    static int32_t FigureCount(const SURVEY& s);
    // Entry by entry: its points, lines, circles, texts; the survey's id is
    // the first one.
    static void Number(SURVEY* s, int32_t first);
};

using Store = listcommon::CivilStore<SurveyTraits>;

// The store over CSurveyPtList's static members.
Store TheStore();

// ---------------------------------------------------------------- file forms

// How a 5.0 file keeps its surveys, by the first service-pack mark in its
// first 100 bytes.
enum class FileForm {
    kAbsent,       // no mark: the file has no survey section
    kOld,          // "ServicePack" alone: 308-byte heads, entries only
    kShownPoints,  // "+ServicePack": the current layout, every point read as shown
    kCurrent,      // "++ServicePack", "+++ServicePack": the current layout as stored
};

// The form of an open file, which is left where it was; file errors throw.
FileForm FormOfFile(CFile* file);
// The form of the file at `path`; false when it cannot be read.
bool FormOfPath(const char* path, FileForm* form);

// The head of a survey in the old layout. Its one group, layer and colour
// serve both the texts and the figures; old surveys are in drawing units.
#pragma pack(push, 1)
struct OldSurveyHead {
    int32_t id;
    uint8_t unused4;
    int16_t group;
    int16_t layer;
    int32_t colour;
    uint8_t font;
    uint8_t unused14[257];
    uint8_t names_shown;  // not 0: the names are shown
    double char_width;
    double char_height;
    uint8_t unused288[8];
    double symbol_size;
    int32_t point_count;
};
#pragma pack(pop)
static_assert(sizeof(OldSurveyHead) == 308, "OldSurveyHead is 308 bytes");
static_assert(offsetof(OldSurveyHead, colour) == 9 && offsetof(OldSurveyHead, font) == 13 &&
                  offsetof(OldSurveyHead, names_shown) == 271 && offsetof(OldSurveyHead, char_width) == 272 &&
                  offsetof(OldSurveyHead, symbol_size) == 296 && offsetof(OldSurveyHead, point_count) == 304,
              "OldSurveyHead field offsets");

}  // namespace surveylist
