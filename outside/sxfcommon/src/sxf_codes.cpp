/*
 * Translates between the fixed SXF names, codes and values, and keeps the tables that give codes
 * to layers, colours, line fonts, widths and text fonts. The lookup functions hold no state: they
 * search constant arrays in which a code is the row's position plus one. SxfCodeTables builds on
 * them: an Add call stores a row, reuses one or refuses, and Resolve then tells whether a code has
 * a row. Write mode merges repeated colours, predefined fonts and widths and renames repeated
 * layers, while other modes store repeats as they come. Several codes are positions, so the order
 * of Add calls decides them, and rows must be added before Resolve can find them.
 */
#include "sxfcommon/sxf_codes.h"

#include <cmath>
#include <cstring>

#include "platform/sjis.h"
#include "sxfcommon/sxf_structs.h"

namespace {

// Rows must stay in code order without gaps: SxfPredefinedColourName reads row code - 1 and does
// not look at the code stored in it.
const SxfPredefinedColour kColours[kSxfPredefinedColours] = {
    {1, "black", 0, 0, 0},
    {2, "red", 255, 0, 0},
    {3, "green", 0, 255, 0},
    {4, "blue", 0, 0, 255},
    {5, "yellow", 255, 255, 0},
    {6, "magenta", 255, 0, 255},
    {7, "cyan", 0, 255, 255},
    {8, "white", 255, 255, 255},
    {9, "deeppink", 192, 0, 128},
    {10, "brown", 192, 128, 64},
    {11, "orange", 255, 128, 0},
    {12, "lightgreen", 128, 192, 128},
    {13, "lightblue", 0, 128, 255},
    {14, "lavender", 128, 64, 255},
    {15, "lightgray", 192, 192, 192},
    {16, "darkgray", 128, 128, 128},
};

// The third value is the count of lengths in the braces, 0 for the continuous line. Row order
// matters as it does for the colours, since SxfPredefinedFontName indexes by code - 1.
const SxfPredefinedFont kFonts[kSxfPredefinedFonts] = {
    {1, "continuous", 0, {}},
    {2, "dashed", 2, {6, 1.5}},
    {3, "dashed spaced", 2, {6, 6}},
    {4, "long dashed dotted", 4, {12, 1.5, 0.25, 1.5}},
    {5, "long dashed double-dotted", 6, {12, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {6, "long dashed triplicate-dotted", 8, {12, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {7, "dotted", 2, {0.25, 1.5}},
    {8, "chain", 4, {12, 1.5, 3.5, 1.5}},
    {9, "chain double dash", 6, {12, 1.5, 3.5, 1.5, 3.5, 1.5}},
    {10, "dashed dotted", 4, {6, 1.5, 0.25, 1.5}},
    {11, "double-dashed dotted", 6, {6, 1.5, 6, 1.5, 0.25, 1.5}},
    {12, "dashed double-dotted", 6, {6, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {13, "double-dashed double-dotted", 8, {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {14, "dashed triplicate-dotted", 8, {6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {15, "double-dashed triplicate-dotted", 10,
     {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
};

// A width's code is its index plus one, so 0.13 is code 1 and 2.0 is code 9.
const double kWidths[kSxfPredefinedWidths] = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};

constexpr int kContinuousCode = 1;

// At most 256 bytes, cut on a whole character.
std::string FitName(const std::string& name, size_t limit = kSxfStringBytes - 1) {
    size_t end = 0;
    while (end < name.size()) {
        size_t len = SjisCharLength(name, end);
        // The test comes before the step, so a character that would cross the limit is left out
        // whole. With a limit of 256, a two-byte character starting at offset 255 would end at
        // 257, and the cut falls at 255.
        if (end + len > limit) break;
        end += len;
    }
    return name.substr(0, end);
}

int ClampComponent(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

}  // namespace

const SxfPredefinedColour* SxfPredefinedColours() { return kColours; }

const SxfPredefinedFont* SxfPredefinedFonts() { return kFonts; }

// The match is exact, case included. 0 stands for a null or unknown name, which works because real
// codes start at 1.
int SxfPredefinedColourCode(const char* name) {
    if (name == nullptr) return 0;
    for (const SxfPredefinedColour& c : kColours) {
        if (std::strcmp(c.name, name) == 0) return c.code;
    }
    return 0;
}

int SxfPredefinedFontCode(const char* name) {
    if (name == nullptr) return 0;
    for (const SxfPredefinedFont& f : kFonts) {
        if (std::strcmp(f.name, name) == 0) return f.code;
    }
    return 0;
}

const char* SxfPredefinedColourName(int code) {
    return code >= 1 && code <= kSxfPredefinedColours ? kColours[code - 1].name : nullptr;
}

const char* SxfPredefinedFontName(int code) {
    return code >= 1 && code <= kSxfPredefinedFonts ? kFonts[code - 1].name : nullptr;
}

// The comparison uses a tolerance because a width may come from decimal text or arithmetic and
// miss the table value by a little. A width of 0.25 matches index 2 and gives code 3; a width near
// none of the nine gives 0.
int SxfPredefinedWidthCode(double width) {
    if (!std::isfinite(width)) return 0;
    for (int i = 0; i < kSxfPredefinedWidths; ++i) {
        if (std::fabs(width - kWidths[i]) < kSxfWidthTolerance) return i + 1;
    }
    return 0;
}

double SxfPredefinedWidth(int code) {
    return code >= 1 && code <= kSxfPredefinedWidths ? kWidths[code - 1] : 0.0;
}

// Checking the segment count first also bounds the loop, so at most eight pitches are read from
// the caller's array. The rule is narrower than the predefined table, where row 15 has ten
// lengths.
bool SxfUserFontIsValid(int segment, const double* pitch) {
    if (segment != 2 && segment != 4 && segment != 6 && segment != 8) return false;
    if (pitch == nullptr) return false;
    for (int i = 0; i < segment; ++i) {
        // Written as !(pitch > 0), so zero and negative lengths both fail.
        if (!std::isfinite(pitch[i]) || !(pitch[i] > 0)) return false;
    }
    return true;
}

// ---- Symbols, papers, composite kinds ----

namespace {

// The position in this list is the marker's code, so a name put in the middle would renumber those
// after it. The same holds for kArrows and kPrefixes.
const char* const kMarkers[] = {"asterisk", "circle", "dot", "plus", "square", "triangle", "x"};

const char* const kArrows[] = {
    "blanked arrow", "blanked box", "blanked dot",     "dimension origin",
    "filled box",    "filled arrow", "filled dot",     "integral symbol",
    "open arrow",    "slash",        "unfilled arrow",
};

// N is deduced from the array, so the range check follows the list when names are added. A code
// outside 1 to N gives null.
template <size_t N>
const char* NameOf(const char* const (&names)[N], int code) {
    return code >= 1 && code <= static_cast<int>(N) ? names[code - 1] : nullptr;
}

template <size_t N>
int CodeOf(const char* const (&names)[N], const char* name) {
    if (name == nullptr) return 0;
    for (size_t i = 0; i < N; ++i) {
        if (std::strcmp(names[i], name) == 0) return static_cast<int>(i) + 1;
    }
    return 0;
}

// ISO A sizes, landscape: long side, short side.
const int kPapers[5][2] = {{1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210}};

const char* const kPrefixes[] = {"$$SXF_FM_", "$$SXF_FG_", "$$SXF_G_", "$$SXF_P_"};

}  // namespace

const char* SxfMarkerName(int code) { return NameOf(kMarkers, code); }
int SxfMarkerCode(const char* name) { return CodeOf(kMarkers, name); }
const char* SxfArrowName(int code) { return NameOf(kArrows, code); }
int SxfArrowCode(const char* name) { return CodeOf(kArrows, name); }

// An orient of 0 is portrait and any other value landscape: type 3 gives 297 by 420 for orient 0
// and 420 by 297 for orient 1. For an unknown type the outputs are left untouched; either pointer
// may be null.
bool SxfSheetSize(int type, int orient, int* x, int* y) {
    if (type < 0 || type > 4) return false;
    bool portrait = orient == 0;
    if (x != nullptr) *x = kPapers[type][portrait ? 1 : 0];
    if (y != nullptr) *y = kPapers[type][portrait ? 0 : 1];
    return true;
}

std::string SxfSheetPaperName(int type, int orient) {
    if (type < 0 || type > 4) return "FREE";
    return "A" + std::to_string(type) + (orient == 0 ? "_vertical" : "_horizontal");
}

// Compares against the ten names SxfSheetPaperName can build, so the two functions cannot drift
// apart. "A3_vertical" gives type 3, orient 0. "FREE" matches none and returns false with the
// outputs unchanged.
bool SxfSheetFromPaperName(const std::string& paper, int* type, int* orient) {
    for (int t = 0; t <= 4; ++t) {
        for (int o = 0; o <= 1; ++o) {
            if (paper == SxfSheetPaperName(t, o)) {
                if (type != nullptr) *type = t;
                if (orient != nullptr) *orient = o;
                return true;
            }
        }
    }
    return false;
}

const char* SxfCompositePrefix(int kind) { return NameOf(kPrefixes, kind); }

int SxfCompositeKindOfName(const char* name) {
    if (name == nullptr) return 0;
    // No prefix begins another, so the first that matches is the one.
    for (int kind = 1; kind <= 4; ++kind) {
        const char* prefix = kPrefixes[kind - 1];
        // Only the start is compared, so "$$SXF_G_abc" is kind 3, and so is the bare prefix.
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0) return kind;
    }
    return 0;
}

// ---- SxfCodeTables ----

SxfCodeTables::Entry SxfCodeTables::Drop() {
    // The Add methods refuse through here, so dropped_ counts the refusals of all tables together.
    ++dropped_;
    return Entry{};
}

bool SxfCodeTables::HasLayerName(const std::string& name) const {
    for (const Layer& layer : layers_) {
        if (layer.name == name) return true;
    }
    return false;
}

SxfCodeTables::Entry SxfCodeTables::AddLayer(const std::string& name, int lflag) {
    if (static_cast<int>(layers_.size()) >= kSxfMaxLayers) return Drop();
    std::string own = FitName(name);
    // The name is compared after fitting, because two long names that differ only past the limit
    // become equal once cut.
    if (mode_ == Mode::kWrite && HasLayerName(own)) {
        // A repeated name is a layer of its own: the first free "_n" from 2,
        // the base cut on a whole character so that the suffix fits.
        for (int n = 2;; ++n) {
            std::string suffix = "_" + std::to_string(n);
            // Adding "A" three times gives "A", "A_2" and "A_3". A 256-byte name of single-byte
            // characters keeps 254 bytes before "_2". The search ends because each n gives a
            // different candidate and the table is finite.
            std::string candidate = FitName(own, kSxfStringBytes - 1 - suffix.size()) + suffix;
            if (!HasLayerName(candidate)) {
                own = candidate;
                break;
            }
        }
    }
    layers_.push_back(Layer{own, lflag});
    return Entry{static_cast<int>(layers_.size()), true, kSxfTableLayer};
}

// The code comes from the fixed table, not from the row's position: "red" is 2 even when it is
// added first. Outside write mode a repeated name takes another slot under the same code.
SxfCodeTables::Entry SxfCodeTables::AddPredefinedColour(const std::string& name) {
    int code = SxfPredefinedColourCode(name.c_str());
    if (code == 0) return Drop();
    if (mode_ == Mode::kWrite) {
        for (const Coded& c : colours_) {
            if (c.code == code) return Entry{code, false, kSxfTablePredefinedColour};
        }
    }
    if (static_cast<int>(colours_.size()) >= kSxfPredefinedColours) return Drop();
    colours_.push_back(Coded{code, name});
    return Entry{code, true, kSxfTablePredefinedColour};
}

SxfCodeTables::Entry SxfCodeTables::AddUserColour(int red, int green, int blue) {
    // Clamping comes before the comparison, so in write mode a red of 300 and one of 255 find the
    // same row.
    UserColour colour{ClampComponent(red), ClampComponent(green), ClampComponent(blue)};
    if (mode_ == Mode::kWrite) {
        for (size_t i = 0; i < userColours_.size(); ++i) {
            const UserColour& c = userColours_[i];
            if (c.red == colour.red && c.green == colour.green && c.blue == colour.blue) {
                return Entry{kSxfFirstUserCode + static_cast<int>(i), false, kSxfTableUserColour};
            }
        }
    }
    if (static_cast<int>(userColours_.size()) >= kSxfMaxUserColours) return Drop();
    userColours_.push_back(colour);
    return Entry{kSxfFirstUserCode + static_cast<int>(userColours_.size()) - 1, true,
                 kSxfTableUserColour};
}

SxfCodeTables::Entry SxfCodeTables::AddPredefinedFont(const std::string& name) {
    int code = SxfPredefinedFontCode(name.c_str());
    if (code == 0) return Drop();
    if (mode_ == Mode::kWrite) {
        for (const Coded& f : fonts_) {
            if (f.code == code) return Entry{code, false, kSxfTablePredefinedFont};
        }
    }
    // A file read may repeat names; the converter's table holds 16 entries.
    constexpr int kPredefinedFontSlots = 16;
    if (static_cast<int>(fonts_.size()) >= kPredefinedFontSlots) return Drop();
    fonts_.push_back(Coded{code, name});
    return Entry{code, true, kSxfTablePredefinedFont};
}

SxfCodeTables::Entry SxfCodeTables::AddUserFont(const std::string& name, int segment,
                                                const double* pitch) {
    if (mode_ == Mode::kWrite && !SxfUserFontIsValid(segment, pitch)) {
        // The replacement is a predefined font, so the entry carries code 1 and is marked new only
        // the first time. Its recordType tells the caller which kind of record the code belongs
        // to.
        Entry entry = AddPredefinedFont(SxfPredefinedFontName(kContinuousCode));
        entry.recordType = kSxfTablePredefinedFont;
        return entry;
    }
    if (static_cast<int>(userFonts_.size()) >= kSxfMaxUserFonts) return Drop();
    // Reading numbers every record, broken or not, so that the codes after
    // it stay the file's; the converter takes only the valid ones.
    UserFont font;
    font.name = FitName(name);
    // The segment count is kept as given, even when it is larger than the number of pitches copied
    // below.
    font.segment = segment;
    if (pitch != nullptr && segment > 0) {
        int n = segment < kSxfMaxPitches ? segment : kSxfMaxPitches;
        for (int i = 0; i < n; ++i) font.pitch[i] = pitch[i];
    }
    userFonts_.push_back(font);
    return Entry{kSxfFirstUserCode + static_cast<int>(userFonts_.size()) - 1, true,
                 kSxfTableUserFont};
}

SxfCodeTables::Entry SxfCodeTables::AddWidth(double width) {
    if (!std::isfinite(width) || !(width > 0)) return Drop();
    int fixed = SxfPredefinedWidthCode(width);
    if (mode_ == Mode::kWrite) {
        for (const Width& w : widths_) {
            // The first stored width stands for later ones within the tolerance, so their exact
            // values are not kept.
            if (std::fabs(w.width - width) < kSxfWidthTolerance) {
                return Entry{w.code, false, kSxfTableWidth};
            }
        }
    }
    if (static_cast<int>(widths_.size()) >= kSxfMaxWidths) return Drop();
    // A standard width keeps its fixed code; another takes the next free number. This runs after
    // the capacity check, so a refused width uses up no number.
    int code = fixed != 0 ? fixed : nextWidthCode_++;
    widths_.push_back(Width{code, width});
    return Entry{code, true, kSxfTableWidth};
}

// Names are not compared with earlier ones in either mode: the same font added twice gets two
// codes.
SxfCodeTables::Entry SxfCodeTables::AddTextFont(const std::string& name) {
    if (static_cast<int>(textFonts_.size()) >= kSxfMaxTextFonts) return Drop();
    textFonts_.push_back(FitName(name));
    return Entry{static_cast<int>(textFonts_.size()), true, kSxfTableTextFont};
}

// Returns the code itself when a row backs it and 0 otherwise. Layer and text font codes are
// positions, so a range check is enough; predefined and width codes have to be searched for.
int SxfCodeTables::Resolve(int tableType, int code) const {
    if (code <= 0) return 0;
    switch (tableType) {
    case kSxfTableLayer:
        return code <= static_cast<int>(layers_.size()) ? code : 0;
    case kSxfTablePredefinedColour:
    case kSxfTableUserColour:
        // A feature's colour is either kind; its code tells which.
        if (code < kSxfFirstUserCode) {
            // Being a valid predefined code is not enough: code 2 resolves to 0 until "red" has
            // been added to this table.
            for (const Coded& c : colours_) {
                if (c.code == code) return code;
            }
            return 0;
        }
        // User codes run on from kSxfFirstUserCode without gaps. With two user colours stored, the
        // first two codes resolve and the third gives 0.
        return code - kSxfFirstUserCode < static_cast<int>(userColours_.size()) ? code : 0;
    case kSxfTablePredefinedFont:
    case kSxfTableUserFont:
        if (code < kSxfFirstUserCode) {
            for (const Coded& f : fonts_) {
                if (f.code == code) return code;
            }
            return 0;
        }
        return code - kSxfFirstUserCode < static_cast<int>(userFonts_.size()) ? code : 0;
    case kSxfTableWidth:
        for (const Width& w : widths_) {
            if (w.code == code) return code;
        }
        return 0;
    case kSxfTableTextFont:
        return code <= static_cast<int>(textFonts_.size()) ? code : 0;
    default:
        return 0;
    }
}

// ---- Record names ----

namespace {

// Returns the first row that matches, as a pointer into kSxfRecordKinds that the caller does not
// own, or null when none does.
template <typename Match>
const SxfRecordKind* FindKind(Match match) {
    for (const SxfRecordKind& kind : kSxfRecordKinds) {
        if (match(kind)) return &kind;
    }
    return nullptr;
}

}  // namespace

// Searches the rows of every class, unlike the lookups below, which accept one class each.
const SxfRecordKind* SxfRecordKindOfSfcName(const char* sfcName) {
    if (sfcName == nullptr) return nullptr;
    return FindKind([&](const SxfRecordKind& k) { return std::strcmp(k.sfcName, sfcName) == 0; });
}

const SxfRecordKind* SxfFeatureKindOfApiName(const char* apiName) {
    // An empty name is turned away before the search, so it can never match a row whose API name
    // is empty.
    if (apiName == nullptr || *apiName == '\0') return nullptr;
    return FindKind([&](const SxfRecordKind& k) {
        return k.cls == SxfRecordClass::kFeature && std::strcmp(k.apiName, apiName) == 0;
    });
}

// The class is tested along with the type, so a row of another class with the same type number is
// not returned.
const SxfRecordKind* SxfTableKind(int type) {
    return FindKind(
        [&](const SxfRecordKind& k) { return k.cls == SxfRecordClass::kTable && k.type == type; });
}

const SxfRecordKind* SxfAssemblyKind(int type) {
    return FindKind([&](const SxfRecordKind& k) {
        return k.cls == SxfRecordClass::kAssembly && k.type == type;
    });
}
