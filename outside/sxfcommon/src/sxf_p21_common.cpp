// The instance helpers of the P21 form: the small groups of instances every
// template is made of, written and read back the same way by the form and by
// the annotations.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "sxf_p21_internal.h"
#include "math/pi.h"

namespace sxfcommon {
namespace {

constexpr double kPi = korvo_math::kPiExact;
// Multiplying turns degrees into radians and dividing turns them back; the records hold degrees,
// while the math functions and the P21 angles take radians.
constexpr double kRadPerDeg = kPi / 180.0;

// Text longer than the field is cut by CutOnCharacter, and the rest of the field is zeroed so that
// nothing of an earlier text stays behind the new one.
void CopyName(char* field, const std::string& text) {
    const std::string_view cut = CutOnCharacter(text, kSxfMaxStringBytes);
    std::memcpy(field, cut.data(), cut.size());
    std::memset(field + cut.size(), 0, kSxfStringBytes - cut.size());
}

// The limit on n is there because the field need not hold a terminating zero.
std::string NameOf(const char* field) {
    size_t n = 0;
    while (n < kSxfMaxStringBytes && field[n] != '\0') ++n;
    return std::string(field, n);
}

// Both tables are in the order of the anchor numbers: 1 to 3 are the bottom row from left to
// right, 4 to 6 the middle, 7 to 9 the top. Writing and reading both index them, so a changed
// order changes the meaning of every anchor.
const char* const kRowNames[3] = {"baseline", "middleline", "topline"};
const char* const kColumnNames[3] = {"left", "centre", "right"};

// Any number outside 1 to 9 counts as 1, bottom left, so the row and column worked out from the
// result always lie within the tables.
int ValidAnchor(int b_pnt) { return b_pnt >= 1 && b_pnt <= 9 ? b_pnt : 1; }

}  // namespace

// ---- Text fields and anchors --------------------------------------------------

namespace {

// A text feature and a dimension's text block hold the same fields but the
// colour, which the block takes from its feature.
template <class Text>
P21TextFields FieldsOf(const Text& text, int colour) {
    P21TextFields f;
    f.font = text.font;
    f.colour = colour;
    f.str = NameOf(text.str);
    f.x = text.text_x;
    f.y = text.text_y;
    f.height = text.height;
    f.width = text.width;
    f.spc = text.spc;
    f.angle = text.angle;
    f.slant = text.slant;
    f.b_pnt = text.b_pnt;
    f.direct = text.direct;
    return f;
}

}  // namespace

P21TextFields TextFieldsOf(const Text_StructDF& text) { return FieldsOf(text, text.color); }

P21TextFields TextFieldsOf(const Sxf_Dim_Text& text, int colour) { return FieldsOf(text, colour); }

// The block has no colour of its own, so f.colour is dropped here; the caller has to keep it for
// the feature.
void TextFieldsTo(const P21TextFields& f, Sxf_Dim_Text* out) {
    out->font = f.font;
    CopyName(out->str, f.str);
    out->text_x = f.x;
    out->text_y = f.y;
    out->height = f.height;
    out->width = f.width;
    out->spc = f.spc;
    out->angle = f.angle;
    out->slant = f.slant;
    out->b_pnt = f.b_pnt;
    out->direct = f.direct;
}

void TextFieldsTo(const P21TextFields& f, Text_StructDF* out) {
    out->font = f.font;
    out->color = f.colour;
    CopyName(out->str, f.str);
    out->text_x = f.x;
    out->text_y = f.y;
    out->height = f.height;
    out->width = f.width;
    out->spc = f.spc;
    out->angle = f.angle;
    out->slant = f.slant;
    out->b_pnt = f.b_pnt;
    out->direct = f.direct;
}

// Gives the step from the anchor point to the point where the literal is placed. The writer adds
// it and the reader subtracts it, so both must use the same height and angle or the text moves on
// each round trip.
void P21AnchorShift(int b_pnt, double height, double angleDegrees, double* dx, double* dy) {
    const int row = (ValidAnchor(b_pnt) - 1) / 3;
    // The literal stands on the baseline: a bottom anchor is half a height
    // below it, a middle one half a height above, a top one a height above.
    const double along = row == 0 ? height / 2 : row == 1 ? -height / 2 : -height;
    // The step runs across the writing direction, along its upward normal (-sin, cos). For anchor
    // 7 with height 10 it is -10: at 0 degrees that gives (0, -10), at 90 degrees (10, 0).
    const double a = angleDegrees * kRadPerDeg;
    *dx = -std::sin(a) * along;
    *dy = std::cos(a) * along;
}

// Anchor 6 gives i = 5, thus row 1 and column 2: "$$SXF_middleline right". P21AnchorOfName has to
// be kept in step with this spelling.
std::string P21AnchorName(int b_pnt) {
    const int i = ValidAnchor(b_pnt) - 1;
    return std::string("$$SXF_") + kRowNames[i / 3] + " " + kColumnNames[i % 3];
}

// The row is always written as "baseline", so this name tells the column only: anchors 3, 6 and 9
// all give "baseline right".
std::string P21AlignmentName(int b_pnt) {
    const int i = ValidAnchor(b_pnt) - 1;
    return std::string("baseline ") + kColumnNames[i % 3];
}

// Returns 0 for a name of another form, which the caller must tell apart from the anchors 1 to 9.
// "$$SXF_topline centre" is row 2, column 1, so 2 * 3 + 1 + 1 = 8.
int P21AnchorOfName(std::string_view name) {
    // "$$SXF_<row> <column>", as P21AnchorName writes it; read without
    // making the nine names, since every text of a file asks.
    constexpr std::string_view kPrefix = "$$SXF_";
    if (name.substr(0, kPrefix.size()) != kPrefix) return 0;
    name.remove_prefix(kPrefix.size());
    for (int row = 0; row < 3; ++row) {
        const std::string_view rowName = kRowNames[row];
        // The length is tested first, so that reading the character after the row name stays
        // inside the text.
        if (name.size() <= rowName.size() || name.substr(0, rowName.size()) != rowName ||
            name[rowName.size()] != ' ') {
            continue;
        }
        const std::string_view rest = name.substr(rowName.size() + 1);
        for (int column = 0; column < 3; ++column) {
            if (rest == kColumnNames[column]) return row * 3 + column + 1;
        }
    }
    return 0;
}

// ---- Writing ------------------------------------------------------------------

namespace {

// A code that is not in the map gives 0, the value used throughout the writer for "no instance";
// RefOrOmitted then writes an omitted argument for it.
int Lookup(const std::map<int, int>& map, int code) {
    const auto it = map.find(code);
    return it == map.end() ? 0 : it->second;
}

void RefOrOmitted(P21Args& args, int instance) {
    if (instance > 0) {
        args.Ref(instance);
    } else {
        args.Omitted();
    }
}

}  // namespace

int P21WriteContext::Colour(int code) const { return Lookup(colourByCode, code); }
int P21WriteContext::Font(int code) const { return Lookup(fontByCode, code); }
int P21WriteContext::Width(int code) const { return Lookup(widthByCode, code); }
int P21WriteContext::TextFont(int code) const { return Lookup(textFontByCode, code); }

// The instance is written at the first request and shared by later ones. A write that returned 0
// is not remembered, so the next request tries again.
int P21WriteContext::ExternalSource() {
    if (externalSource_ == 0) {
        P21Args a("EXTERNAL_SOURCE");
        a.BeginTyped("IDENTIFIER").String("scadec").End();
        externalSource_ = out->Write(a);
    }
    return externalSource_;
}

int P21WriteContext::Point(double x, double y) {
    P21Args a("CARTESIAN_POINT");
    a.String(" ").BeginList().Length(x).Length(y).End();
    return out->Write(a);
}

int P21WriteContext::Direction(double dx, double dy) {
    P21Args a("DIRECTION");
    a.String(" ").BeginList().Length(dx).Length(dy).End();
    return out->Write(a);
}

// The angle passes through SfcDegrees first, so the direction is worked out from the value that
// its text form would hold and not from digits the text would drop.
int P21WriteContext::DirectionOfAngle(double degrees) {
    const double a = SfcDegrees(degrees) * kRadPerDeg;
    P21Args args("DIRECTION");
    args.String(" ").BeginList().ShortReal(std::cos(a)).ShortReal(std::sin(a)).End();
    return out->Write(args);
}

// A point is required, but a missing direction is written as omitted, which
// P21ReadContext::Placement reads as 0 degrees.
int P21WriteContext::Placement(int point, int direction) {
    if (point == 0) return 0;
    P21Args a("AXIS2_PLACEMENT_2D");
    a.String(" ").Ref(point);
    RefOrOmitted(a, direction);
    return out->Write(a);
}

int P21WriteContext::Placement(double x, double y, double degrees) {
    const int point = Point(x, y);
    const int direction = DirectionOfAngle(degrees);
    // The direction must be tested here: passed on as 0 it would be written as omitted, and a
    // failed write would quietly turn the placement to 0 degrees.
    if (point == 0 || direction == 0) return 0;
    return Placement(point, direction);
}

// The entity takes font, width and colour in that order, unlike the parameters. The reader takes
// arguments 1, 2 and 3 in the same order.
int P21WriteContext::CurveStyle(int colour, int type, int width) {
    P21Args a("CURVE_STYLE");
    a.String(" ");
    RefOrOmitted(a, Font(type));
    RefOrOmitted(a, Width(width));
    RefOrOmitted(a, Colour(colour));
    return out->Write(a);
}

// Passing 0 through lets callers nest these calls and test the last result: a failed CurveStyle
// gives no assignment, and Occurrence then writes nothing.
int P21WriteContext::StyleAssignment(int style) {
    if (style == 0) return 0;
    P21Args a("PRESENTATION_STYLE_ASSIGNMENT");
    a.BeginList().Ref(style).End();
    return out->Write(a);
}

int P21WriteContext::SymbolStyle(int colour) {
    P21Args c("SYMBOL_COLOUR");
    RefOrOmitted(c, Colour(colour));
    const int symbolColour = out->Write(c);
    if (symbolColour == 0) return 0;
    P21Args s("SYMBOL_STYLE");
    s.String(" ").Ref(symbolColour);
    return out->Write(s);
}

// Joins the caller's parts with the three that each occurrence needs into one complex instance.
// Without a style assignment or an item it returns 0 and writes nothing.
int P21WriteContext::Occurrence(std::vector<std::string> parts, std::string_view itemName,
                                int assignment, int item) {
    if (assignment == 0 || item == 0) return 0;
    P21Args name("REPRESENTATION_ITEM");
    name.String(itemName);
    P21Args styled("STYLED_ITEM");
    styled.BeginList().Ref(assignment).End().Ref(item);
    // The texts are put together outside the writer, so each has to be checked here before it
    // becomes part of the complex instance.
    if (!name.ok() || !styled.ok()) return 0;
    parts.push_back("GEOMETRIC_REPRESENTATION_ITEM()");
    parts.push_back(name.Text());
    parts.push_back(styled.Text());
    return out->Write(P21Complex(std::move(parts)));
}

int P21WriteContext::StyledCurve(int geometry, int colour, int type, int width,
                                 std::string_view itemName, std::vector<std::string> extraParts) {
    if (geometry == 0) return 0;
    const int assignment = StyleAssignment(CurveStyle(colour, type, width));
    std::vector<std::string> parts = {"ANNOTATION_CURVE_OCCURRENCE()", "ANNOTATION_OCCURRENCE()",
                                      "DRAUGHTING_ANNOTATION_OCCURRENCE()"};
    for (std::string& p : extraParts) parts.push_back(std::move(p));
    return Occurrence(std::move(parts), itemName, assignment, geometry);
}

// Writes a text from the bottom up: placement and extent, the literal, its style, then the
// occurrence that ties literal and style together. A failure on the way returns 0, but instances
// already written stay in the output.
int P21WriteContext::TextOccurrence(const P21TextFields& text, std::string_view itemName,
                                    std::vector<std::string> extraParts) {
    double dx = 0, dy = 0;
    // The record holds the anchor point while the literal stands on its baseline, so the step is
    // added before the placement is written. TextOccurrence of the reader undoes it.
    P21AnchorShift(text.b_pnt, text.height, text.angle, &dx, &dy);
    const int placement = Placement(text.x + dx, text.y + dy, text.angle);
    P21Args extentArgs("PLANAR_EXTENT");
    extentArgs.String(" ").Length(text.width).Length(text.height);
    const int extent = out->Write(extentArgs);
    if (placement == 0 || extent == 0) return 0;

    P21Args literal("TEXT_LITERAL_WITH_EXTENT");
    // The first string carries the full anchor, row and column; the alignment further on repeats
    // the column only. The reader prefers the first and falls back on the second.
    literal.String(P21AnchorName(text.b_pnt)).String(text.str).Ref(placement);
    literal.String(P21AlignmentName(text.b_pnt)).Enum(text.direct == 2 ? "DOWN" : "RIGHT");
    RefOrOmitted(literal, TextFont(text.font));
    literal.Ref(extent);
    const int literalId = out->Write(literal);

    P21Args fontStyle("TEXT_STYLE_FOR_DEFINED_FONT");
    RefOrOmitted(fontStyle, Colour(text.colour));
    const int fontStyleId = out->Write(fontStyle);
    if (literalId == 0 || fontStyleId == 0) return 0;

    P21Args base("TEXT_STYLE");
    base.String(" ").Ref(fontStyleId);
    P21Args box("TEXT_STYLE_WITH_BOX_CHARACTERISTICS");
    box.BeginList();
    box.BeginTyped("BOX_HEIGHT").Length(text.height).End();
    // The box is 0.8 of the text height wide, so a height of 5 gives 4. The text's whole width is
    // in the extent and not here.
    box.BeginTyped("BOX_WIDTH").Length(text.height * 0.8).End();
    box.BeginTyped("BOX_SLANT_ANGLE").Angle(text.slant * kRadPerDeg).End();
    // The whole angle is the placement's direction; the box is not turned
    // against it.
    box.BeginTyped("BOX_ROTATE_ANGLE").ShortReal(0.0).End();
    box.End();
    P21Args spacing("TEXT_STYLE_WITH_SPACING");
    spacing.BeginTyped("LENGTH_MEASURE").Length(text.spc).End();
    // All three parts are checked before they are joined, since a style lacking one of them would
    // lose the box or the spacing on reading.
    if (!base.ok() || !box.ok() || !spacing.ok()) return 0;
    const int style = out->Write(P21Complex({base.Text(), box.Text(), spacing.Text()}));
    const int assignment = StyleAssignment(style);

    std::vector<std::string> parts = {"ANNOTATION_OCCURRENCE()", "ANNOTATION_TEXT_OCCURRENCE()",
                                      "DRAUGHTING_ANNOTATION_OCCURRENCE()"};
    for (std::string& p : extraParts) parts.push_back(std::move(p));
    return Occurrence(std::move(parts), itemName, assignment, literalId);
}

// Three instances hang on one another: the symbol, a target with placement and scales, and the
// defined symbol that refers to both. The entity and its name come from the caller, so one path
// serves several kinds of symbol.
int P21WriteContext::DefinedSymbol(std::string_view symbolEntity, std::string_view symbolName,
                                   double x, double y, double degrees, double scaleX,
                                   double scaleY) {
    P21Args sym(symbolEntity);
    sym.String(symbolName);
    const int symbol = out->Write(sym);
    const int placement = Placement(x, y, degrees);
    if (symbol == 0 || placement == 0) return 0;
    P21Args target("SYMBOL_TARGET");
    // The scales are plain factors that go through the Angle formatting as they are; no conversion
    // to radians takes place.
    target.String(" ").Ref(placement).Angle(scaleX).Angle(scaleY);
    const int targetId = out->Write(target);
    if (targetId == 0) return 0;
    P21Args defined("DEFINED_SYMBOL");
    defined.String(" ").Ref(symbol).Ref(targetId);
    return out->Write(defined);
}

// The list of items gets every occurrence that was written; a layer list gets it as well if the
// layer is in range. An occurrence without a valid layer goes to the dummy list if the caller
// asked for that, and otherwise to no layer.
void P21WriteContext::AddItem(int occurrence, int layer, bool dummy) {
    if (occurrence == 0) return;
    if (items != nullptr) items->push_back(occurrence);
    if (layer >= 1 && layer <= kSxfMaxLayers) {
        // Layers count from 1 and the list grows as needed: a first item on layer 3 makes three
        // lists and goes into index 2.
        if (layerItems.size() < static_cast<size_t>(layer)) layerItems.resize(layer);
        layerItems[layer - 1].push_back(occurrence);
    } else if (dummy) {
        dummyLayerItems.push_back(occurrence);
    }
}

// ---- Reading ------------------------------------------------------------------

namespace {

// Indexed by the number of a P21Name. The empty text at 0 keeps that number free, so that
// NameTable can use 0 as the mark of an empty slot.
const std::string_view kNameTexts[] = {
    std::string_view(),
#define SXF_P21_NAME_TEXT(id, text) std::string_view(text),
    SXF_P21_READ_NAMES(SXF_P21_NAME_TEXT)
#undef SXF_P21_NAME_TEXT
};
constexpr size_t kNameCount = sizeof kNameTexts / sizeof kNameTexts[0];
static_assert(kNameCount <= 256, "a name is one byte");

std::string_view TextOf(P21Name name) { return kNameTexts[static_cast<size_t>(name)]; }

// The names the reader knows, found by their length and three of their
// characters; names that meet in a slot take the next free one.
class NameTable {
public:
    NameTable() {
        // The loop starts at 1 because id 0 is no name. There are at most 255 ids for 1024 slots,
        // so the search for a free slot always ends.
        for (size_t id = 1; id < kNameCount; ++id) {
            size_t slot = Hash(kNameTexts[id]);
            while (slots_[slot] != 0) slot = (slot + 1) & kMask;
            slots_[slot] = static_cast<uint8_t>(id);
        }
    }

    P21Name Find(std::string_view text) const {
        // Hash reads the first, middle and last characters, so an empty text must not reach it.
        if (text.empty()) return P21Name::kOther;
        for (size_t slot = Hash(text);; slot = (slot + 1) & kMask) {
            const uint8_t id = slots_[slot];
            // An empty slot ends the search: a known name was put in the first free slot from its
            // hash onward, so it cannot lie behind a gap. This holds because no name is ever
            // removed.
            if (id == 0) return P21Name::kOther;
            const std::string_view known = kNameTexts[id];
            if (known.size() == text.size() && SameBytes(known.data(), text.data(), text.size())) {
                return static_cast<P21Name>(id);
            }
        }
    }

private:
    static constexpr size_t kSlots = 1024;  // a few times the names: few meet
    static constexpr size_t kMask = kSlots - 1;

    // Two texts of n bytes alike, compared a word at a time: names are
    // short, and a call to memcmp would cost more than the comparing.
    static bool SameBytes(const char* a, const char* b, size_t n) {
        if (n >= 8) {
            // Whole words are compared up to the last one, which is taken from the end and may
            // overlap. For n = 11 that is bytes 0 to 7, then 3 to 10; for n = 8 the loop does not
            // run and the last word covers all.
            for (size_t i = 0; i + 8 < n; i += 8) {
                if (Load<uint64_t>(a + i) != Load<uint64_t>(b + i)) return false;
            }
            return Load<uint64_t>(a + n - 8) == Load<uint64_t>(b + n - 8);
        }
        if (n >= 4) {
            // Two words cover 4 to 7 bytes, overlapping in the middle: for n = 5, bytes 0 to 3 and
            // 1 to 4.
            return Load<uint32_t>(a) == Load<uint32_t>(b) &&
                   Load<uint32_t>(a + n - 4) == Load<uint32_t>(b + n - 4);
        }
        for (size_t i = 0; i < n; ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }

    template <typename T>
    static T Load(const char* p) {
        T value;
        // The characters may start at any address, so the word is copied out; reading through a
        // cast pointer would break the alignment and aliasing rules.
        std::memcpy(&value, p, sizeof value);
        return value;
    }

    static size_t Hash(std::string_view text) {
        const auto at = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(text[i])); };
        uint32_t h = static_cast<uint32_t>(text.size()) * 0x9E3779B1u;
        h ^= at(0) * 0x85EBCA77u;
        h ^= at(text.size() / 2) * 0xC2B2AE3Du;
        h ^= at(text.size() - 1) * 0x27D4EB2Fu;
        h ^= h >> 15;
        h *= 0x2C1B3C6Du;
        h ^= h >> 13;
        return h & kMask;
    }

    uint8_t slots_[kSlots] = {};
};

}  // namespace

P21Name P21NameOf(std::string_view text) {
    // The table is built at the first call and only read afterwards; the language makes that first
    // construction safe between threads.
    static const NameTable table;
    return table.Find(text);
}

// Each array has a slot per instance of the document, found by its position, so the list of
// instances must not change while the context is in use. A layer of -1 means that none was
// assigned yet.
P21ReadContext::P21ReadContext(const Document& document)
    : doc(document), pointsLeft_(kPointsPerInstance * document.instances.size()) {
    const size_t n = doc.instances.size();
    firstName_.resize(n + 1);
    names_.reserve(n + n / 4);
    code_.assign(n, 0);
    layer_.assign(n, -1);
    invisible_.assign(n, 0);
}

// Names the entities of one instance per call, in document order, so that later lookups compare a
// byte and not a text. Once an instance has been named, Part and CodeOf read its stored names;
// until then they go by the text.
void P21ReadContext::NameNext() {
    const size_t position = classified_;
    if (position >= doc.instances.size()) return;
    const Instance& inst = doc.instances[position];
    // A document that fits in memory holds far fewer entities than 2^32;
    // should one not, the instances past it are looked up by their text.
    if (names_.size() + inst.parts.size() > UINT32_MAX) return;
    firstName_[position] = static_cast<uint32_t>(names_.size());
    // The entities lie in the tokenizer's arena among their arguments, far
    // apart for the cache: ask for those a few instances ahead while these
    // are named.
    constexpr size_t kAhead = 48;
    if (position + kAhead < doc.instances.size()) {
        const Instance& later = doc.instances[position + kAhead];
        const uintptr_t first = reinterpret_cast<uintptr_t>(later.parts.data());
        const uintptr_t last = first + later.parts.size() * sizeof(Entity);
        for (uintptr_t p = first; p < last; p += 64) __builtin_prefetch(reinterpret_cast<const void*>(p));
    }
    for (const Entity& e : inst.parts) {
        // The tokenizer keeps a name's text once for all its entities, so
        // the text's address mostly tells the name without a look at its
        // bytes. The same address and length are always the same text.
        Seen& seen = seen_[(reinterpret_cast<uintptr_t>(e.name.data()) >> 3) % kSeen];
        // An entry whose text is null counts as unfilled, so an empty entry never passes for a
        // match with a name that has no data.
        if (seen.text != e.name.data() || seen.size != e.name.size() || seen.text == nullptr) {
            seen.text = e.name.data();
            seen.size = e.name.size();
            seen.name = P21NameOf(e.name);
        }
        names_.push_back(seen.name);
    }
    // This moves on only when all names of the instance are stored, since the lookups trust every
    // position below classified_.
    classified_ = position + 1;
}

const Entity* P21ReadContext::Part(const Instance& instance, P21Name name) const {
    const size_t position = PositionOf(instance);
    // NameNext has not named this instance, so the stored names do not cover it and the texts are
    // compared instead.
    if (position >= classified_) return Part(instance, TextOf(name));
    const P21Name* names = names_.data() + firstName_[position];
    const size_t count = instance.parts.size();
    // Stored names and parts run in step, so k is the index in both. If a name occurs twice, the
    // first part is returned.
    for (size_t k = 0; k < count; ++k) {
        if (names[k] == name) return &instance.parts[k];
    }
    return nullptr;
}

const Entity* P21ReadContext::Part(const Instance& instance, std::string_view name) {
    for (const Entity& e : instance.parts) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

// Takes a plain number or a typed value around exactly one number. On false the value is left as
// it was, so callers may set a default beforehand.
bool P21ReadContext::Number(const Arg& arg, double* value) {
    if (arg.IsNumber()) {
        *value = arg.real;
        return true;
    }
    // A measure written as a typed value: POSITIVE_LENGTH_MEASURE(0.25).
    if (arg.kind == Arg::Kind::Typed && arg.items.size() == 1 && arg.items[0].IsNumber()) {
        *value = arg.items[0].real;
        return true;
    }
    return false;
}

// The position is the distance of the found instance from the start of the document's array; an id
// that is not there gives kNoPosition.
size_t P21ReadContext::PositionOfId(int64_t id) const {
    const Instance* found = doc.Find(id);
    return found != nullptr ? static_cast<size_t>(found - doc.instances.data()) : kNoPosition;
}

// The id is looked up only if PositionOf gives no position, which spares the search for most
// instances that lie in the document itself.
size_t P21ReadContext::SlotOf(const Instance& instance) const {
    const size_t position = PositionOf(instance);
    return position != kNoPosition ? position : PositionOfId(instance.id);
}

void P21ReadContext::SetCode(const Instance& instance, int code) {
    const size_t position = SlotOf(instance);
    if (position != kNoPosition) code_[position] = code;
}

// The first layer to claim an item keeps it, as a later one finds layer_ no longer negative. A
// code of 0 claims too: an item given 0 and then 5 stays at 0, and LayerOf reports no layer.
void P21ReadContext::AssignLayer(ArgList items, int code) {
    // A layer lists thousands of items over the whole file: their places
    // are asked for a few items ahead.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i + kAhead < items.size() && items[i + kAhead].kind == Arg::Kind::Ref) {
            const size_t later = PositionOfId(items[i + kAhead].integer);
            if (later != kNoPosition) __builtin_prefetch(&layer_[later]);
        }
        const Arg& item = items[i];
        if (item.kind != Arg::Kind::Ref) continue;
        const size_t position = PositionOfId(item.integer);
        if (position != kNoPosition && layer_[position] < 0) layer_[position] = code;
    }
}

void P21ReadContext::MarkInvisible(const Arg& item) {
    if (item.kind != Arg::Kind::Ref) return;
    const size_t position = PositionOfId(item.integer);
    if (position != kNoPosition) invisible_[position] = 1;
}

int P21ReadContext::LayerOf(const Instance& instance) const {
    const size_t position = SlotOf(instance);
    // Both -1, never assigned, and 0, assigned without a valid layer, come back as 0.
    return position != kNoPosition && layer_[position] > 0 ? layer_[position] : 0;
}

bool P21ReadContext::Invisible(const Instance& instance) const {
    const size_t position = SlotOf(instance);
    return position != kNoPosition && invisible_[position] != 0;
}

int P21ReadContext::CodeOf(const Arg& ref, P21Name a, P21Name b) const {
    if (ref.kind != Arg::Kind::Ref) return 0;
    const Instance* found = doc.Find(ref.integer);
    return found != nullptr ? CodeOf(*found, a, b) : 0;
}

// One array holds the codes of colours, fonts, widths, text fonts and curves alike. The entity
// name therefore has to be checked against the wanted kind: a reference to a colour with code 3
// must not pass for line type 3.
int P21ReadContext::CodeOf(const Instance& instance, P21Name a, P21Name b) const {
    // Codes are kept for simple instances only.
    if (instance.complex) return 0;
    const size_t position = SlotOf(instance);
    if (position == kNoPosition) return 0;
    // The test for parts matters because an instance without any has no names of its own, and its
    // firstName_ entry would point to the names of the next one.
    const P21Name name = position < classified_ && !instance.parts.empty()
                             ? names_[firstName_[position]]
                             : NameOf(instance, 0);
    return name == a || name == b ? code_[position] : 0;
}

int P21ReadContext::ColourOf(const Arg& ref) const {
    return CodeOf(ref, P21Name::kDraughtingPreDefinedColour, P21Name::kColourRgb);
}
int P21ReadContext::FontOf(const Arg& ref) const {
    return CodeOf(ref, P21Name::kDraughtingPreDefinedCurveFont, P21Name::kCurveStyleFont);
}
int P21ReadContext::WidthOf(const Arg& ref) const {
    // CodeOf takes two names since colours and line types come in a predefined and a user form;
    // where there is one form it is passed twice.
    return CodeOf(ref, P21Name::kLengthMeasureWithUnit, P21Name::kLengthMeasureWithUnit);
}
int P21ReadContext::TextFontOf(const Arg& ref) const {
    return CodeOf(ref, P21Name::kExternallyDefinedTextFont, P21Name::kExternallyDefinedTextFont);
}
int P21ReadContext::CurveIdOf(const Arg& ref) const {
    return CodeOf(ref, P21Name::kCompositeCurve, P21Name::kCompositeCurve);
}
int P21ReadContext::CurveIdOf(const Instance& curve) const {
    return CodeOf(curve, P21Name::kCompositeCurve, P21Name::kCompositeCurve);
}

namespace {

// The entity `name` of the instance `ref` points to.
const Entity* Target(const P21ReadContext& c, const Arg& ref, int depth, P21Name name) {
    const Instance* found = c.Resolve(ref, depth);
    return found != nullptr ? c.Part(*found, name) : nullptr;
}

double DegreesOf(double dx, double dy) {
    // atan2 gives -180 to 180 degrees, so the direction (0, -1) comes out as -90 and is turned
    // into 270.
    double d = SfcDegrees(std::atan2(dy, dx) / kRadPerDeg);
    // Angles come back in [0, 360), as the program's records hold them.
    if (d < 0) d += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360.0, which has to become 0 to stay
    // inside the range.
    if (d >= 360.0) d -= 360.0;
    return d;
}

}  // namespace

// Writes the radians with 17 significant digits, enough for a double to read back unchanged, where
// the angle itself was first cut to the digits of its text form.
P21Args& AddRadians(P21Args& a, double degrees) {
    const double radians = SfcDegrees(degrees) * kRadPerDeg;
    // A value that is not finite would print as a word, so it is left to Angle and never reaches
    // Raw.
    if (!std::isfinite(radians)) return a.Angle(radians);
    char text[40];
    std::snprintf(text, sizeof text, "%.17G", radians);
    std::string r = text;
    const size_t e = r.find('E');
    // A real in a P21 file needs a decimal point, which %G drops from whole values: "0" becomes
    // "0." and "1E-05" becomes "1.E-05", with the point before the exponent.
    if (r.find('.') == std::string::npos) r.insert(e == std::string::npos ? r.size() : e, ".");
    return a.Raw(r);
}

// Rounds an angle by writing it with AppendAngle and reading the text back, so that what is
// computed from it agrees with the written value. An angle that cannot be written is returned
// unchanged.
double SfcDegrees(double degrees) {
    // Most angles of a drawing are 0, which every number of digits holds.
    if (degrees == 0) return degrees;
    std::string text;
    if (!AppendAngle(&text, degrees)) return degrees;
    return std::strtod(text.c_str(), nullptr);
}


namespace {

// Argument 0 is the instance's name and the pair is in the list after it. Further items of the
// list are ignored. If the second number is missing, the first may already be stored, so callers
// must not use the pair on false.
bool PairOf(const Entity* e, double* a, double* b) {
    if (e == nullptr || e->args.size() < 2) return false;
    const Arg& list = e->args[1];
    if (list.kind != Arg::Kind::List || list.items.size() < 2) return false;
    return P21ReadContext::Number(list.items[0], a) && P21ReadContext::Number(list.items[1], b);
}

}  // namespace

bool P21ReadContext::Point(const Arg& ref, int depth, double* x, double* y) const {
    return PairOf(Target(*this, ref, depth, P21Name::kCartesianPoint), x, y);
}

bool P21ReadContext::Direction(const Arg& ref, int depth, double* dx, double* dy) const {
    return PairOf(Target(*this, ref, depth, P21Name::kDirection), dx, dy);
}

// Each step down a reference passes a greater depth on to Resolve. A reader extended with another
// level has to do the same.
bool P21ReadContext::Placement(const Arg& ref, int depth, double* x, double* y,
                               double* degrees) const {
    const Entity* e = Target(*this, ref, depth, P21Name::kAxis2Placement2d);
    if (e == nullptr || e->args.size() < 3) return false;
    if (!Point(e->args[1], depth + 1, x, y)) return false;
    *degrees = 0;
    // An omitted direction is valid and means 0 degrees, while one that is present but unreadable
    // fails the whole placement.
    if (e->args[2].kind == Arg::Kind::Omitted) return true;
    double dx = 0, dy = 0;
    if (!Direction(e->args[2], depth + 1, &dx, &dy)) return false;
    *degrees = DegreesOf(dx, dy);
    return true;
}

bool P21ReadContext::CurveStyle(const Arg& ref, int depth, int* colour, int* type,
                                int* width) const {
    const Instance* style = Resolve(ref, depth);
    return style != nullptr && CurveStyle(*style, colour, type, width);
}

// A font, width or colour that cannot be found gives 0 and the style still counts as read; false
// means that there is no usable CURVE_STYLE at all.
bool P21ReadContext::CurveStyle(const Instance& style, int* colour, int* type, int* width) const {
    const Entity* e = Part(style, P21Name::kCurveStyle);
    if (e == nullptr || e->args.size() < 4) return false;
    *type = FontOf(e->args[1]);
    *width = WidthOf(e->args[2]);
    *colour = ColourOf(e->args[3]);
    return true;
}

// The item is required, the style is not: true with a null firstStyle means an occurrence whose
// style could not be followed. Only the first assignment and its first style are looked at.
bool P21ReadContext::StyledItem(const Instance& occurrence, int depth, const Instance** item,
                                const Instance** firstStyle) const {
    const Entity* styled = Part(occurrence, P21Name::kStyledItem);
    if (styled == nullptr || styled->args.size() < 2) return false;
    *item = Resolve(styled->args[1], depth + 1);
    if (*item == nullptr) return false;
    *firstStyle = nullptr;
    const Arg& styles = styled->args[0];
    if (styles.kind == Arg::Kind::List && !styles.items.empty()) {
        const Entity* psa =
            Target(*this, styles.items[0], depth + 1, P21Name::kPresentationStyleAssignment);
        if (psa != nullptr && !psa->args.empty() && psa->args[0].kind == Arg::Kind::List &&
            !psa->args[0].items.empty() && psa->args[0].items[0].kind == Arg::Kind::Ref) {
            *firstStyle = Resolve(psa->args[0].items[0], depth + 2);
        }
    }
    return true;
}

// The reverse of the writer's TextOccurrence. Everything is gathered in a local and handed over at
// the end, so a false leaves the caller's fields as they were.
bool P21ReadContext::TextOccurrence(const Instance& occurrence, int depth,
                                    P21TextFields* out) const {
    const Instance* item = nullptr;
    const Instance* style = nullptr;
    if (!StyledItem(occurrence, depth, &item, &style)) return false;
    const Entity* literal = Part(*item, P21Name::kTextLiteralWithExtent);
    if (literal == nullptr || literal->args.size() < 7) return false;
    const ArgList a = literal->args;
    if (a[0].kind != Arg::Kind::String || a[1].kind != Arg::Kind::String) return false;

    P21TextFields f;
    f.b_pnt = P21AnchorOfName(a[0].text);
    if (f.b_pnt == 0) {
        // No anchor name: the alignment tells the column, the row is the
        // baseline's.
        f.b_pnt = 1;
        if (a[3].kind == Arg::Kind::String) {
            for (int column = 0; column < 3; ++column) {
                // The first three anchors have the alignment names of the three columns, so
                // "baseline right" gives 3; an unknown alignment stays at 1.
                if (a[3].text == P21AlignmentName(column + 1)) f.b_pnt = column + 1;
            }
        }
    }
    f.str = a[1].text;
    double px = 0, py = 0;
    if (!Placement(a[2], depth + 1, &px, &py, &f.angle)) return false;
    f.direct = a[4].kind == Arg::Kind::Enum && a[4].text == "DOWN" ? 2 : 1;
    f.font = TextFontOf(a[5]);
    const Entity* extent = Target(*this, a[6], depth + 1, P21Name::kPlanarExtent);
    // The height is needed below to get back to the anchor, so a text without a readable extent is
    // refused and not given a default size.
    if (extent == nullptr || extent->args.size() < 3 || !Number(extent->args[1], &f.width) ||
        !Number(extent->args[2], &f.height)) {
        return false;
    }

    // What follows is optional: without a style, or without one of its parts, the colour, slant or
    // spacing keeps the value P21TextFields starts with.
    if (style != nullptr) {
        const Entity* base = Part(*style, P21Name::kTextStyle);
        if (base != nullptr && base->args.size() >= 2) {
            const Entity* forFont =
                Target(*this, base->args[1], depth + 3, P21Name::kTextStyleForDefinedFont);
            if (forFont != nullptr && !forFont->args.empty()) f.colour = ColourOf(forFont->args[0]);
        }
        const Entity* box = Part(*style, P21Name::kTextStyleWithBoxCharacteristics);
        if (box != nullptr && !box->args.empty() && box->args[0].kind == Arg::Kind::List) {
            for (const Arg& c : box->args[0].items) {
                double v = 0;
                if (c.kind != Arg::Kind::Typed || !Number(c, &v)) continue;
                if (c.text == "BOX_SLANT_ANGLE") f.slant = v / kRadPerDeg;
                // The box's turn is added to the placement's angle, because the record has a
                // single angle. The writer puts 0 here, so its own files come back unchanged. This
                // must precede the anchor shift, which uses the sum.
                if (c.text == "BOX_ROTATE_ANGLE") f.angle += v / kRadPerDeg;
            }
        }
        const Entity* spacing = Part(*style, P21Name::kTextStyleWithSpacing);
        if (spacing != nullptr && !spacing->args.empty()) Number(spacing->args[0], &f.spc);
    }

    double dx = 0, dy = 0;
    P21AnchorShift(f.b_pnt, f.height, f.angle, &dx, &dy);
    // The step that the writer added is taken off again. With height 10, anchor 7 and angle 0 the
    // literal at (0, -10) gives the anchor (0, 0).
    f.x = px - dx;
    f.y = py - dy;
    *out = std::move(f);
    return true;
}

// The results are stored as they are found, so after a false some of them may be set and none
// should be used.
bool P21ReadContext::DefinedSymbol(const Arg& ref, int depth, std::string* symbolName, double* x,
                                   double* y, double* degrees, double* scaleX,
                                   double* scaleY) const {
    const Entity* defined = Target(*this, ref, depth, P21Name::kDefinedSymbol);
    if (defined == nullptr || defined->args.size() < 3) return false;
    const Arg& definition = defined->args[1];
    // The symbol is named either in place, by a typed value around a string, or through a
    // reference to an instance whose first argument is the name. The writer uses the second form;
    // both are read.
    if (definition.kind == Arg::Kind::Typed && !definition.items.empty() &&
        definition.items[0].kind == Arg::Kind::String) {
        *symbolName = definition.items[0].text;
    } else {
        const Instance* symbol = Resolve(definition, depth + 1);
        if (symbol == nullptr || symbol->args().empty() ||
            symbol->args()[0].kind != Arg::Kind::String) {
            return false;
        }
        *symbolName = symbol->args()[0].text;
    }
    const Entity* target = Target(*this, defined->args[2], depth + 1, P21Name::kSymbolTarget);
    if (target == nullptr || target->args.size() < 4) return false;
    // The tests run in order and stop at the first failure, so the scales are read only once the
    // placement has been.
    return Placement(target->args[1], depth + 2, x, y, degrees) &&
           Number(target->args[2], scaleX) && Number(target->args[3], scaleY);
}

}  // namespace sxfcommon
