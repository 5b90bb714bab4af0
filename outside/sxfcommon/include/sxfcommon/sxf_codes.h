// The SXF code tables: the fixed codes of the pre-defined colours, line
// types and widths, and the numbering of the entries a file declares, by
// which its features name their layer, colour, line type, width and font.
//
// Codes by table type:
//   1 layer                  1, 2, ... in order; at most 256
//   2 pre-defined colour     fixed by name, 1-16
//   3 user-defined colour    17, 18, ... in order; at most 240
//   4 pre-defined line type  fixed by name, 1-15
//   5 user-defined line type 17, 18, ... in order; at most 16
//   6 line width             fixed 1-9 for the pre-defined widths, else
//                            11, 12, ... in order; at most 16 in all
//   7 text font              1, 2, ... in order; at most 1024
// Code 0 is "none" in every table: no feature carries a negative code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sxfcommon/sxf_structs.h"

// Table types of the API.
enum SxfTableType {
    kSxfTableLayer = 1,
    kSxfTablePredefinedColour = 2,
    kSxfTableUserColour = 3,
    kSxfTablePredefinedFont = 4,
    kSxfTableUserFont = 5,
    kSxfTableWidth = 6,
    kSxfTableTextFont = 7,
};

constexpr int kSxfMaxLayers = 256;
constexpr int kSxfPredefinedColours = 16;
constexpr int kSxfMaxUserColours = 240;
constexpr int kSxfPredefinedFonts = 15;
constexpr int kSxfMaxUserFonts = 16;
constexpr int kSxfMaxWidths = 16;
constexpr int kSxfMaxTextFonts = 1024;
constexpr int kSxfPredefinedWidths = 9;

// First code of the user-defined colours and line types.
constexpr int kSxfFirstUserCode = 17;
// First code of a width that is not pre-defined.
constexpr int kSxfFirstUserWidthCode = 11;

// A width matches a pre-defined one when it differs by less than this (mm):
// far below the 0.05 mm between the closest fixed widths, far above the
// rounding of a width written with 6 decimals.
constexpr double kSxfWidthTolerance = 1e-4;

struct SxfPredefinedColour {
    int code;
    const char* name;
    uint8_t red, green, blue;
};

struct SxfPredefinedFont {
    int code;
    const char* name;
    int segments;  // 0 for continuous
    double pitch[10];
};

// ---- Fixed codes ----

// The 16 pre-defined colours in code order (element i has code i + 1). The
// values of codes 9-16 are the ones a P21 file carries; codes 1-8 travel by
// name, and their values are what the names say.
const SxfPredefinedColour* SxfPredefinedColours();

// The 15 pre-defined line types in code order, with the dash and gap
// lengths the program draws them with.
const SxfPredefinedFont* SxfPredefinedFonts();

// The code of a pre-defined colour or line type name (exact, case and
// spaces included), 0 when the name is not one of them.
int SxfPredefinedColourCode(const char* name);
int SxfPredefinedFontCode(const char* name);

// The name of a fixed code, nullptr when the code is not one.
const char* SxfPredefinedColourName(int code);
const char* SxfPredefinedFontName(int code);

// The fixed code 1-9 of a width within kSxfWidthTolerance, else 0.
int SxfPredefinedWidthCode(double width);
// The width of a fixed code 1-9, 0 for any other code.
double SxfPredefinedWidth(int code);

// Whether a user-defined line type keeps to the segment rule: 2, 4, 6 or 8
// pitches, all above 0 and finite.
bool SxfUserFontIsValid(int segment, const double* pitch);

// ---- Symbols, papers, composite kinds ----

// Point marker codes 1-7 by the names P21 carries ("asterisk" ... "x").
const char* SxfMarkerName(int code);
int SxfMarkerCode(const char* name);

// Arrow codes 1-11 (a dimension's code1, a leader's arr_code) by their
// symbol names ("blanked arrow" ... "unfilled arrow").
const char* SxfArrowName(int code);
int SxfArrowCode(const char* name);

// The paper of a sheet type 0-4 (A0-A4) as it lies: x and y in mm, x the
// longer side when landscape (orient 1), the shorter when portrait. False
// for a free size (9) or any other type, whose size is the file's.
bool SxfSheetSize(int type, int orient, int* x, int* y);

// The P21 name of a sheet's paper: "A<n>_horizontal" (landscape),
// "A<n>_vertical" (portrait), "FREE" for type 9 and any other type.
std::string SxfSheetPaperName(int type, int orient);
// The type and orientation of a P21 paper name; false when it is none, in
// which case the sheet is taken as a free size.
bool SxfSheetFromPaperName(const std::string& paper, int* type, int* orient);

// The P21 name prefix of a composite figure's kind 1-4 ("$$SXF_FM_",
// "$$SXF_FG_", "$$SXF_G_", "$$SXF_P_"); nullptr for any other kind.
const char* SxfCompositePrefix(int kind);
// The kind whose prefix begins `name`, 0 when none does.
int SxfCompositeKindOfName(const char* name);

// ---- The entries of one file ----
//
// The tables of one file being read or written. Reading numbers every entry
// in the order of its records, as the file's features count them. Writing
// takes every entry the program gives and answers the code its features
// carry: a repeated layer name gets a layer of its own named "<name>_2",
// "<name>_3", ...; a repeated width, pre-defined colour or user colour gets
// the code of its first entry and no second record; a user line type that
// breaks the segment rule is the pre-defined continuous line type.
//
// An entry beyond a table's capacity, a pre-defined name that is not one, a
// width that is not a positive number: the entry gets code 0 and is counted
// in Dropped(). Reading a feature's code, Resolve() turns any code no entry
// holds into 0.
class SxfCodeTables {
public:
    enum class Mode { kRead, kWrite };

    // What an entry added to a table became.
    struct Entry {
        int code = 0;            // the code features carry; 0 when dropped
        bool newRecord = false;  // writing: a record is to be written for it
        // Writing: the table type of that record, which differs from the one
        // asked for when a broken user line type became continuous.
        int recordType = 0;
    };

    explicit SxfCodeTables(Mode mode) : mode_(mode) {}

    Mode GetMode() const { return mode_; }

    // Table 1. `name` is the name asked for; Layers()[code - 1] holds the
    // name the layer got.
    Entry AddLayer(const std::string& name, int lflag);
    Entry AddPredefinedColour(const std::string& name);
    Entry AddUserColour(int red, int green, int blue);
    Entry AddPredefinedFont(const std::string& name);
    // `pitch` holds the first min(segment, 8) pitches.
    Entry AddUserFont(const std::string& name, int segment, const double* pitch);
    Entry AddWidth(double width);
    Entry AddTextFont(const std::string& name);

    // The entry that holds a code of a table type, or 0 when none does.
    int Resolve(int tableType, int code) const;

    struct Layer {
        std::string name;
        int lflag = 1;
    };
    struct UserColour {
        int red = 0, green = 0, blue = 0;
    };
    struct UserFont {
        std::string name;
        int segment = 0;
        double pitch[kSxfMaxPitches] = {};
    };
    struct Width {
        int code = 0;
        double width = 0;
    };
    struct Coded {  // a pre-defined colour or line type
        int code = 0;
        std::string name;
    };

    // The entries in the order they were added, each table on its own.
    // Layer i has code i + 1, user colour i 17 + i, user line type i
    // 17 + i, text font i code i + 1.
    const std::vector<Layer>& Layers() const { return layers_; }
    const std::vector<Coded>& PredefinedColours() const { return colours_; }
    const std::vector<UserColour>& UserColours() const { return userColours_; }
    const std::vector<Coded>& PredefinedFonts() const { return fonts_; }
    const std::vector<UserFont>& UserFonts() const { return userFonts_; }
    const std::vector<Width>& Widths() const { return widths_; }
    const std::vector<std::string>& TextFonts() const { return textFonts_; }

    // Entries that got code 0 (beyond capacity, unknown names, bad values).
    int Dropped() const { return dropped_; }

private:
    Entry Drop();
    bool HasLayerName(const std::string& name) const;

    Mode mode_;
    std::vector<Layer> layers_;
    std::vector<Coded> colours_;
    std::vector<UserColour> userColours_;
    std::vector<Coded> fonts_;
    std::vector<UserFont> userFonts_;
    std::vector<Width> widths_;
    std::vector<std::string> textFonts_;
    int nextWidthCode_ = kSxfFirstUserWidthCode;
    int dropped_ = 0;
};
