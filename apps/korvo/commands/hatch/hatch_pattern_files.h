// The pattern parameter dialogs' settings files in the home's DATA folder:
// raw dumps of fixed fields, little-endian, without a header, one file per
// dialog (the brick kinds 160 and 170 share "p_mezi.dat", the symbol kinds
// 130 and 140 "hch_symbol.dat").
//
// A file is taken only whole: exactly its length, every number finite and
// every index within its list (the point shape and the mixed line kind
// 0-6, the size flag 0 or 1). A missing, short, long or damaged file gives
// the dialog's defaults, which pass its own checks, so that a list never
// selects or indexes past its items. A file is written whole to a
// temporary file renamed into place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hatch/hatch_records.h"

namespace hatch_files {

enum class PatternFile {
    kSingle,  // p_single.dat
    kCross,   // p_cross.dat
    kNLine,   // p_nline.dat
    kBrick,   // p_mezi.dat
    kCircle,  // p_cirl.dat
    kPoint,   // p_point.dat
    kMixed,   // p_mixed.dat
    kRubble,  // p_wari.dat
    kZigzag,  // p_zigu.dat
    kGround,  // p_tiban.dat
    kInsulation,  // p_dan2.dat
    kSymbol,  // hch_symbol.dat
};
constexpr int kPatternFiles = 12;

enum class FieldType { kDouble, kInt };

// One field of a file, in file order. `items` is the number of entries of
// the list an index field selects (0 for a plain number).
struct FieldLayout {
    const char* name;
    FieldType type;
    double fallback;
    int items;
};

struct FileLayout {
    const char* file;  // its name in DATA
    std::vector<FieldLayout> fields;
    size_t Bytes() const;
    // The field's position in `fields`, -1 for none.
    int Field(const char* name) const;
};

const FileLayout& Layout(PatternFile file);

// A file's values, one per field in file order; whole numbers for the int
// fields.
using Values = std::vector<double>;

Values Defaults(PatternFile file);
// Finite numbers, whole numbers in the int fields and indices within their
// lists, one value per field.
bool Sound(PatternFile file, const Values& values);
std::vector<uint8_t> Encode(PatternFile file, const Values& values);
// The values of `bytes` when they are exactly the file's length and sound.
bool Decode(PatternFile file, const std::vector<uint8_t>& bytes, Values* values);

enum class FileRead { kRead, kMissing, kDamaged };
// The file's values, or its defaults when it is missing or not sound.
Values Read(PatternFile file, const std::string& path, FileRead* how = nullptr);
// false when the file cannot be written; it is then as it was.
bool Write(PatternFile file, const std::string& path, const Values& values);
// The file in the home's DATA folder.
std::string HomeFile(PatternFile file);
std::string HomeFile(const char* name);

// "hch_4line.dat": the four-line dialog's size flag (0 原寸, 1 印刷サイズ)
// and its whole pattern block.
#pragma pack(push, 1)
struct FOUR_LINE_FILE {
    int32_t flag;
    B_HATCH_4LINE block;
};
#pragma pack(pop)
static_assert(sizeof(FOUR_LINE_FILE) == 118, "hch_4line.dat is 118 bytes");

constexpr const char* kFourLineFileName = "hch_4line.dat";
constexpr int kLineKinds = 16;
constexpr int kMaxLineWidth = 10;

// What a new home's file holds: four sets of solid lines of width 1 at 45,
// -45, 0 and 90 degrees, 5 mm apart, in black, red, blue and green, at
// print size.
FOUR_LINE_FILE FourLineDefaults();
// Exactly 118 bytes with a flag of 0 or 1 and finite pitches and angles.
// Colours, line kinds and widths are not refused here: the dialog checks
// each before it selects or indexes with it.
FileRead ReadFourLine(const std::string& path, FOUR_LINE_FILE* record);
bool WriteFourLine(const std::string& path, const FOUR_LINE_FILE& record);

}  // namespace hatch_files
