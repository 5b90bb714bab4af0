// The P21 form's reader: the instances of the SXF templates into the
// drawing. Every instance is read before any is followed, so references may
// point forward; the tables, layers, invisibility list and composite curves
// are gathered first, then the assemblies are taken in the order their
// representations stand in the file. An item outside the templates is
// skipped and counted; one that refers to a missing instance or into a
// cycle is refused and counted.
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sxf_file_header.h"
#include "sxf_p21_internal.h"
#include "sxfcommon/sxf_codes.h"
#include "math/pi.h"

namespace sxfcommon {
namespace {

constexpr double kPi = korvo_math::kPiExact;
// Trimming parameters of circles and ellipses arrive in radians while the records hold degrees, so
// a parameter of kPi / 2 becomes 90.
constexpr double kDegPerRad = 180.0 / kPi;

using C = P21ReadContext;

// Only kTaken means that the Feature was filled and may be kept; on the rest the caller discards
// it and hands the outcome to Count. From Marker and Curve, kUnknown also tells Item to go on to
// the next reader, whereas kRefused ends the attempt. kStructure is for an item that rightly
// stands in a list but draws nothing, so Count leaves it out of the statistics.
enum class Outcome { kTaken, kUnknown, kUnsupported, kRefused, kStructure };

// The field must have room for kSxfStringBytes bytes, since the whole of it is written: first the
// text, cut to at most kSxfMaxStringBytes, then zeros to the end. A shorter name therefore leaves
// no stale bytes behind it.
void CopyName(char* field, const std::string& text) {
    const std::string_view cut = CutOnCharacter(text, kSxfMaxStringBytes);
    std::memcpy(field, cut.data(), cut.size());
    std::memset(field + cut.size(), 0, kSxfStringBytes - cut.size());
}

// An empty string counts as blank, because the loop finds nothing against it. Only the ASCII space
// is skipped, so a tab or a full-width space makes the string non-blank.
bool IsBlank(const std::string& s) {
    for (char ch : s) {
        if (ch != ' ') return false;
    }
    return true;
}

// Accepts a null entity as well as an index past the end, and gives null for both. Callers rely on
// this to pass the result of Part straight in and test once for a missing entity or argument.
const Arg* ArgAt(const Entity* e, size_t i) {
    return e != nullptr && i < e->args.size() ? &e->args[i] : nullptr;
}

// On failure *out is left as it was. Figure, Sheet and Placement ignore the result for that
// reason: their string simply stays empty and the name lookup that follows decides what to do.
bool StringAt(const Entity* e, size_t i, std::string* out) {
    const Arg* a = ArgAt(e, i);
    if (a == nullptr) return false;
    if (a->kind == Arg::Kind::String) {
        *out = a->text;
        return true;
    }
    // IDENTIFIER('name') and the like.
    if (a->kind == Arg::Kind::Typed && a->items.size() == 1 &&
        a->items[0].kind == Arg::Kind::String) {
        *out = a->items[0].text;
        return true;
    }
    return false;
}

// Reads one document into one drawing, in a single call of Run. The lists gathered here hold
// pointers into the document's instances and entities, not copies, so the document must stay alive
// and unchanged while the reader works.
class Reader {
public:
    Reader(const Document& doc, Drawing* out) : doc_(doc), out_(out), c_(doc) {}

    // The order matters. Gather fills the lists the later steps walk; the tables set the codes
    // that styles refer to; layers must be assigned before an item asks LayerOf; and the title
    // blocks are added to a sheet that ReadAssemblies has to have built. The entries the tables
    // refused are added last, when no more can be added to them, on top of those Drop has counted
    // already.
    void Run() {
        Gather();
        ReadTables();
        ReadLayers();
        ReadAssemblies();
        ReadTitleBlocks();
        out_->counts.droppedEntries += tables_.Dropped();
    }

private:
    // One walk over the instances: their names, the invisibility list,
    // which occurrence styles each item, the composite curves' ids, and the
    // instances the later steps take in file order.
    void Gather() {
        // Composite curves met so far. It doubles as the source of their ids, which run from 1 in
        // file order.
        int curves = 0;
        // The styled items are only collected during the walk. Their targets may stand further on
        // in the file and have no name yet, so NameOf can be asked about them only once the walk
        // is over.
        std::vector<std::pair<const Entity*, const Instance*>> styled;
        for (const Instance& inst : doc_.instances) {
            // Called once for each instance, in file order and ahead of the NameOf calls on its
            // parts, so it must stay at the top of the loop, before anything can skip to the next
            // part.
            c_.NameNext();
            const size_t count = inst.parts.size();
            for (size_t k = 0; k < count; ++k) {
                const Entity& e = inst.parts[k];
                const P21Name n = c_.NameOf(inst, k);
                if (n == P21Name::kStyledItem) {
                    styled.emplace_back(&e, &inst);
                } else if (n == P21Name::kDraughtingSubfigureRepresentation ||
                           n == P21Name::kDrawingSheetRevision) {
                    assemblies_.push_back(&inst);
                } else if (n == P21Name::kContract) {
                    anchors_.push_back(&inst);
                } else if (inst.complex) {
                    // In a complex instance only the entities tested above matter. The kinds
                    // GatherSimple takes are read later through parts[0], which is the right
                    // entity only when the instance has a single one.
                    continue;
                } else {
                    GatherSimple(inst, e, n, &curves);
                }
            }
        }
        // Only a composite curve's occurrence is looked up by its item: a
        // file without composite curves need not follow its styled items.
        if (curves == 0) return;
        for (const auto& [e, inst] : styled) {
            // STYLED_ITEM is read here as a partial entity of a complex instance, which carries
            // its own attributes without the inherited name: the styles at 0 and the item at 1.
            const Arg* item = ArgAt(e, 1);
            const Instance* target =
                item != nullptr && item->kind == Arg::Kind::Ref ? doc_.Find(item->integer) : nullptr;
            if (target != nullptr && !target->complex &&
                c_.NameOf(*target, 0) == P21Name::kCompositeCurve) {
                // emplace does not overwrite, so when several occurrences style the same curve the
                // first in the file gives its colour, line type, width and visibility.
                styledBy_.emplace(item->integer, inst);
            }
        }
    }

    // The rest of Gather's walk, for the only entity of a simple instance.
    void GatherSimple(const Instance& inst, const Entity& e, P21Name n, int* curves) {
        // Pointers are kept rather than records being read at once, because a layer, font or title
        // may refer to instances further on. Invisibility marks and curve ids are set at once:
        // ReadLayers asks for the marks, and a curve's id has to exist before any assembly that
        // could refer to it is read.
        switch (n) {
            case P21Name::kInvisibility: {
                const Arg* list = ArgAt(&e, 0);
                if (list != nullptr && list->kind == Arg::Kind::List) {
                    for (const Arg& a : list->items) c_.MarkInvisible(a);
                }
                break;
            }
            case P21Name::kCompositeCurve:
                c_.SetCode(inst, ++*curves);
                assemblies_.push_back(&inst);
                break;
            case P21Name::kPresentationLayerAssignment: layers_.push_back(&inst); break;
            case P21Name::kDrawingSheetRevisionUsage: usages_.push_back(&e); break;
            case P21Name::kDraughtingTitle: titles_.push_back(&e); break;
            case P21Name::kDraughtingPreDefinedColour:
            case P21Name::kColourRgb:
            case P21Name::kDraughtingPreDefinedCurveFont:
            case P21Name::kCurveStyleFont:
            case P21Name::kLengthMeasureWithUnit:
            case P21Name::kExternallyDefinedTextFont: tableInstances_.push_back(&inst); break;
            default: break;
        }
    }

    // Adds a record to the drawing's table under the code that SxfCodeTables gave it. Callers also
    // pass that code to SetCode, even when it is 0, so that the instance and its table entry
    // agree.
    template <typename R>
    void Keep(int type, int code, const R& record) {
        if (code == 0) return;  // the tables counted it
        TableEntry entry;
        entry.code = code;
        entry.record = record;
        out_->tables[type].push_back(entry);
    }

    // For entries too malformed to be offered to the code tables. Those the tables turn down are
    // counted by the tables themselves and added at the end of Run, so an entry is not counted
    // twice.
    void Drop() { ++out_->counts.droppedEntries; }

    // Entries are taken in file order, and each branch does the same four things: check the
    // arguments, fill the record, obtain a code, then attach the code to the instance and keep the
    // record. A malformed entry is dropped before SetCode, and the rest of the table is still
    // read.
    void ReadTables() {
        for (const Instance* table : tableInstances_) {
            const Instance& inst = *table;
            const Entity& e = inst.parts[0];
            const std::string_view n = e.name;
            std::string name;
            if (n == "DRAUGHTING_PRE_DEFINED_COLOUR") {
                if (!StringAt(&e, 0, &name)) {
                    Drop();
                    continue;
                }
                PredefinedColour(inst, name);
            } else if (n == "COLOUR_RGB") {
                double rgb[3];
                // The three components have to be readable even when the name alone will settle
                // the colour below; otherwise the entry is dropped.
                if (!StringAt(&e, 0, &name) || e.args.size() < 4 || !C::Number(e.args[1], &rgb[0]) ||
                    !C::Number(e.args[2], &rgb[1]) || !C::Number(e.args[3], &rgb[2])) {
                    Drop();
                    continue;
                }
                // A predefined colour may be written as an RGB colour whose name carries this
                // six-character prefix. If the rest of the name is a known predefined colour, the
                // entry goes to that table and its RGB values are ignored. With an unknown rest it
                // stays a user colour.
                if (name.compare(0, 6, "$$SXF_") == 0 &&
                    SxfPredefinedColourCode(name.c_str() + 6) != 0) {
                    PredefinedColour(inst, name.substr(6));
                    continue;
                }
                Userdefined_Colour_StructDF r{};
                int* fields[3] = {&r.red, &r.green, &r.blue};
                for (int k = 0; k < 3; ++k) {
                    // Components run from 0 to 1 in the file and from 0 to 255 in the record. 0.5
                    // gives 127.5, which rounds to 128. The result is limited while still a
                    // double, so 1.2, which gives 306, is stored as 255 and a negative value as 0.
                    const double v = std::round(rgb[k] * 255.0);
                    *fields[k] = v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v);
                }
                const int code = tables_.AddUserColour(r.red, r.green, r.blue).code;
                c_.SetCode(inst, code);
                Keep(kSxfTableUserColour, code, r);
            } else if (n == "DRAUGHTING_PRE_DEFINED_CURVE_FONT") {
                if (!StringAt(&e, 0, &name)) {
                    Drop();
                    continue;
                }
                Predefined_Font_StructDF r{};
                CopyName(r.name, name);
                const int code = tables_.AddPredefinedFont(name).code;
                c_.SetCode(inst, code);
                Keep(kSxfTablePredefinedFont, code, r);
            } else if (n == "CURVE_STYLE_FONT") {
                UserFont(inst, e);
            } else if (n == "LENGTH_MEASURE_WITH_UNIT") {
                Line_Width_StructDF r{};
                if (e.args.empty() || !C::Number(e.args[0], &r.width)) {
                    Drop();
                    continue;
                }
                const int code = tables_.AddWidth(r.width).code;
                c_.SetCode(inst, code);
                Keep(kSxfTableWidth, code, r);
            } else if (n == "EXTERNALLY_DEFINED_TEXT_FONT") {
                if (!StringAt(&e, 0, &name)) {
                    Drop();
                    continue;
                }
                Text_Font_StructDF r{};
                CopyName(r.name, name);
                const int code = tables_.AddTextFont(name).code;
                c_.SetCode(inst, code);
                Keep(kSxfTableTextFont, code, r);
            }
        }
    }

    // Shared by the two ways a predefined colour can be written: its own entity, and an RGB colour
    // with the marked name. Both give the same record and attach the code to the instance that
    // styles refer to.
    void PredefinedColour(const Instance& inst, const std::string& name) {
        Predefined_Colour_StructDF r{};
        CopyName(r.name, name);
        const int code = tables_.AddPredefinedColour(name).code;
        c_.SetCode(inst, code);
        Keep(kSxfTablePredefinedColour, code, r);
    }

    void UserFont(const Instance& inst, const Entity& e) {
        Userdefined_Font_StructDF r{};
        std::string name;
        const Arg* list = ArgAt(&e, 1);
        if (!StringAt(&e, 0, &name) || list == nullptr || list->kind != Arg::Kind::List) {
            Drop();
            return;
        }
        CopyName(r.name, name);
        // Two pitches a pattern; a pattern beyond the table's eight pitches
        // still counts, so that the tables see the broken rule.
        int segment = 0;
        // One unreadable pattern drops the whole font: leaving it out would shift the later dashes
        // and gaps. The return comes before SetCode, so the instance gets no code and nothing is
        // kept.
        for (const Arg& p : list->items) {
            const Entity* pattern = nullptr;
            if (const Instance* target = c_.Resolve(p, 0)) {
                pattern = c_.Part(*target, P21Name::kCurveStyleFontPattern);
            }
            double dash = 0, gap = 0;
            if (pattern == nullptr || pattern->args.size() < 2 ||
                !C::Number(pattern->args[0], &dash) || !C::Number(pattern->args[1], &gap)) {
                Drop();
                return;
            }
            // Both pitches of a pattern must fit, hence the + 1. With room for eight, patterns one
            // to four fill pitches 0 to 7. A fifth is not stored but still raises segment to 10,
            // and that count is what AddUserFont is given.
            if (segment + 1 < kSxfMaxPitches) {
                r.pitch[segment] = dash;
                r.pitch[segment + 1] = gap;
            }
            segment += 2;
        }
        r.segment = segment;
        const int code = tables_.AddUserFont(name, segment, r.pitch).code;
        c_.SetCode(inst, code);
        Keep(kSxfTableUserFont, code, r);
    }

    void ReadLayers() {
        for (const Instance* layer : layers_) {
            const Instance& inst = *layer;
            const Entity& e = inst.parts[0];
            std::string name;
            const Arg* items = ArgAt(&e, 2);
            if (!StringAt(&e, 0, &name) || items == nullptr || items->kind != Arg::Kind::List) {
                Drop();
                continue;
            }
            int code = 0;
            // The dummy layer stands for no layer at all: it gets no table entry, and its items
            // are assigned code 0. They still count as assigned, so a later layer that lists one
            // of them does not take it over.
            if (name != kP21DummyLayerName) {
                Layer_StructDF r{};
                CopyName(r.name, name);
                // The flag is 1 for a shown layer and 0 for a hidden one. The invisibility list
                // can stand anywhere in the file, which is why Gather has to have walked the whole
                // of it by now.
                r.lflag = c_.Invisible(inst) ? 0 : 1;
                code = tables_.AddLayer(name, r.lflag).code;
                Keep(kSxfTableLayer, code, r);
            }
            // An item in two layers stays in the first.
            c_.AssignLayer(items->items, code);
        }
    }

    void ReadAssemblies() {
        for (const Instance* inst : assemblies_) {
            // Gather puts three kinds of instance in this list, so what is neither a figure nor a
            // sheet is a composite curve. A new kind added there needs a branch of its own here.
            if (const Entity* e = c_.Part(*inst, P21Name::kDraughtingSubfigureRepresentation)) {
                Figure(*e);
            } else if (const Entity* sheet = c_.Part(*inst, P21Name::kDrawingSheetRevision)) {
                Sheet(*inst, *sheet);
            } else {
                CompositeCurve(*inst);
            }
        }
    }

    void Count(Outcome o) {
        switch (o) {
            case Outcome::kUnknown: ++out_->counts.unknownFeatures; break;
            case Outcome::kUnsupported: ++out_->counts.unsupportedFeatures; break;
            case Outcome::kRefused: ++out_->counts.refusedFeatures; break;
            default: break;
        }
    }

    // The style and visibility come from the occurrence that styles the curve, found through
    // styledBy_. Without one, or with one that cannot be read, the codes stay 0; the flag stays 1,
    // shown, unless the occurrence is marked invisible. The assembly is added even if its members
    // fail.
    void CompositeCurve(const Instance& inst) {
        Assembly a;
        a.type = kSxfAssemblyCurve;
        a.curveId = c_.CurveIdOf(inst);
        int colour = 0, type = 0, width = 0, flag = 1;
        const auto styled = styledBy_.find(inst.id);
        if (styled != styledBy_.end()) {
            const Instance* item = nullptr;
            const Instance* style = nullptr;
            if (c_.StyledItem(*styled->second, 0, &item, &style) && style != nullptr) {
                c_.CurveStyle(*style, &colour, &type, &width);
            }
            if (c_.Invisible(*styled->second)) flag = 0;
        }
        a.curve.color = colour;
        a.curve.type = type;
        a.curve.line_width = width;
        a.curve.flag = flag;
        const Arg* segments = ArgAt(&inst.parts[0], 1);
        if (segments == nullptr || segments->kind != Arg::Kind::List) {
            // The curve keeps its id for the hatches, without members.
            ++out_->counts.refusedFeatures;
        } else {
            a.features.reserve(segments->items.size());
            for (const Arg& s : segments->items) {
                const Instance* segment = c_.Resolve(s, 0);
                const Entity* e =
                    segment != nullptr ? c_.Part(*segment, P21Name::kCompositeCurveSegment) : nullptr;
                // The segment's third argument is the curve it runs along, so a segment with fewer
                // arguments has no parent and is refused below.
                const Instance* parent = e != nullptr && e->args.size() >= 3
                                             ? c_.Resolve(e->args[2], 1)
                                             : nullptr;
                Feature f;
                // A composite curve is no member of one, least of all of itself.
                const Outcome o = parent == nullptr || c_.Part(*parent, P21Name::kCompositeCurve) != nullptr
                                      ? Outcome::kRefused
                                      : Curve(*parent, 2, 0, 0, 0, 0, &f);
                if (o == Outcome::kTaken) {
                    a.features.push_back(std::move(f));
                } else {
                    Count(o == Outcome::kStructure ? Outcome::kUnknown : o);
                }
            }
        }
        out_->assemblies.push_back(std::move(a));
    }

    // Reads the items of a figure or sheet into the assembly. With a non-null box, planar boxes
    // are handed back through it instead of being read as features, and the last one listed wins.
    // Figure passes null, so there a box goes through Item like anything else. A missing list
    // leaves the assembly empty and counts nothing.
    void Items(const Arg* list, Assembly* a, const Instance** box) {
        if (list == nullptr || list->kind != Arg::Kind::List) return;
        a->features.reserve(a->features.size() + list->items.size());
        // The items are a set: one listed again is the same item. Each list
        // marks its items with a number of its own.
        if (listedIn_.empty()) listedIn_.assign(doc_.instances.size(), 0);
        // Marks start at 1, so the zeros in listedIn_ mean never listed. As each list has a fresh
        // number, the array needs no clearing in between, and an item listed by both a figure and
        // the sheet is read for each. A repeat within one list is skipped without being counted.
        const uint32_t mark = ++lists_;
        const ArgList refs = list->items;
        for (size_t i = 0; i < refs.size(); ++i) {
            Prefetch(refs, i);
            const Arg& ref = refs[i];
            const Instance* item = c_.Resolve(ref, 0);
            if (item == nullptr) {
                ++out_->counts.refusedFeatures;
                continue;
            }
            const size_t position = c_.PositionOf(*item);
            if (listedIn_[position] == mark) continue;
            listedIn_[position] = mark;
            if (box != nullptr && c_.Has(*item, P21Name::kPlanarBox)) {
                *box = item;
                continue;
            }
            // Read in its place: the room is reserved.
            Feature& f = a->features.emplace_back();
            const Outcome o = Item(*item, &f);
            if (o != Outcome::kTaken) {
                a->features.pop_back();
                Count(o);
            }
        }
    }

    // Each item's instances are read one after another, each found through
    // the one before: while item i is read, the instances of the items a
    // little further on are asked for, so that the memory is at hand.
    void Prefetch(ArgList refs, size_t i) const {
        // The two distances work together. An instance is asked for eight items ahead, so that
        // four items later, when its parts are looked at, it has had time to arrive. kBehind
        // covers 32 steps of 64 bytes before the entity. These are hints only: changing them
        // affects speed, not the drawing.
        constexpr size_t kInstanceAhead = 8, kEntityAhead = 4, kBehind = 2048;
        if (i + kInstanceAhead < refs.size()) {
            if (const Instance* later = c_.Resolve(refs[i + kInstanceAhead], 0)) {
                __builtin_prefetch(later);
            }
        }
        if (i + kEntityAhead < refs.size()) {
            const Instance* soon = c_.Resolve(refs[i + kEntityAhead], 0);
            if (soon != nullptr && !soon->parts.empty()) {
                // Writers put a feature's geometry and style just before its
                // occurrence, and the tokenizer keeps them in that order. Only
                // addresses are asked for: nothing there is read.
                const uintptr_t end = reinterpret_cast<uintptr_t>(soon->parts.data());
                // The test against end stops the subtraction from wrapping below address zero.
                for (uintptr_t back = 0; back < kBehind && back <= end; back += 64) {
                    __builtin_prefetch(reinterpret_cast<const void*>(end - back));
                }
            }
        }
    }

    void Figure(const Entity& e) {
        Assembly a;
        a.type = kSxfAssemblyFigure;
        std::string name;
        StringAt(&e, 0, &name);
        // The kind is coded as a prefix of the figure's name. It moves into the flag and the
        // prefix is cut off; Placement cuts it the same way, so that a placement and its figure
        // end up with the same name.
        int kind = SxfCompositeKindOfName(name.c_str());
        if (kind != 0) {
            name = name.substr(std::strlen(SxfCompositePrefix(kind)));
        } else {
            kind = 1;  // a figure without a kind prefix is taken as a partial drawing
        }
        CopyName(a.figure.name, name);
        a.figure.flag = kind;
        Items(ArgAt(&e, 1), &a, nullptr);
        out_->assemblies.push_back(std::move(a));
    }

    void Sheet(const Instance& inst, const Entity& e) {
        Assembly a;
        a.type = kSxfAssemblySheet;
        std::string paper;
        StringAt(&e, 0, &paper);
        int type = 9, orient = 1;
        // Both values are set again on failure, since the call was given their addresses and may
        // have changed one before giving up.
        if (!SxfSheetFromPaperName(paper, &type, &orient)) {
            type = 9;
            orient = 1;
        }
        a.sheet.type = type;
        a.sheet.orient = orient;
        const Instance* box = nullptr;
        Items(ArgAt(&e, 1), &a, &box);
        int x = 0, y = 0;
        double bx = 0, by = 0;
        const Entity* b = box != nullptr ? c_.Part(*box, P21Name::kPlanarBox) : nullptr;
        // A planar box states the sheet's size and takes precedence over the size that follows
        // from the paper name. The limit of 1e9 keeps the rounded values within an int and also
        // turns away NaN, which fails the comparison. For example, 419.6 becomes 420. If either
        // side is unusable, both come from SxfSheetSize.
        if (b != nullptr && b->args.size() >= 3 && C::Number(b->args[1], &bx) &&
            C::Number(b->args[2], &by) && std::fabs(bx) < 1e9 && std::fabs(by) < 1e9) {
            x = static_cast<int>(std::lround(bx));
            y = static_cast<int>(std::lround(by));
        } else {
            SxfSheetSize(type, orient, &x, &y);
        }
        a.sheet.x = x;
        a.sheet.y = y;
        CopyName(a.sheet.name, TitleOf(inst.id));
        out_->assemblies.push_back(std::move(a));
    }

    // The title of the drawing revision the sheet is used in; a blank title
    // is an empty name.
    std::string TitleOf(int64_t sheet) const {
        // Joins two lists: a usage ties the sheet to a drawing revision, and a title lists the
        // revisions it names. The first title that lists the revision ends the search, even if it
        // is blank; if none does, the sheet's next usage is tried.
        for (const Entity* u : usages_) {
            if (u->args.size() < 2 || u->args[0].kind != Arg::Kind::Ref ||
                u->args[0].integer != sheet || u->args[1].kind != Arg::Kind::Ref) {
                continue;
            }
            const int64_t revision = u->args[1].integer;
            for (const Entity* t : titles_) {
                std::string title;
                if (t->args.empty() || t->args[0].kind != Arg::Kind::List || !StringAt(t, 2, &title)) {
                    continue;
                }
                for (const Arg& r : t->args[0].items) {
                    if (r.kind == Arg::Kind::Ref && r.integer == revision) {
                        return IsBlank(title) ? std::string() : title;
                    }
                }
            }
        }
        return std::string();
    }

    // One item of a figure's or the sheet's list.
    Outcome Item(const Instance& item, Feature* f) {
        // The partial entities tell the template; one look at each.
        bool subfigure = false, text = false, symbol = false, curve = false, annotation = false;
        const size_t count = item.parts.size();
        for (size_t k = 0; k < count; ++k) {
            switch (c_.NameOf(item, k)) {
                case P21Name::kAxis2Placement2d: return Outcome::kStructure;
                case P21Name::kCurveDimension: return Outcome::kUnsupported;
                case P21Name::kAnnotationSubfigureOccurrence: subfigure = true; break;
                case P21Name::kAnnotationTextOccurrence: text = true; break;
                case P21Name::kAnnotationSymbolOccurrence: symbol = true; break;
                case P21Name::kAnnotationCurveOccurrence: curve = true; break;
                case P21Name::kDimensionCurve:
                case P21Name::kProjectionCurve:
                case P21Name::kLeaderCurve:
                case P21Name::kDraughtingCallout: annotation = true; break;
                default: break;
            }
        }
        // Dimension, projection and leader curves are annotation curve occurrences as well.
        // Without this test they would be read as plain curves and lose their part in a dimension
        // or leader, so they go straight to the annotation reader.
        if (!annotation) {
            if (subfigure) return Placement(item, f);
            if (text) return Text(item, f);
            if (symbol) {
                const Outcome o = Marker(item, f);
                // A symbol that is no point marker, such as an arrowhead, is not an error here: it
                // falls through to the annotation reader below. The same holds for a curve of a
                // kind that Curve does not know.
                if (o != Outcome::kUnknown) return o;
            }
            if (curve) {
                const Instance* geometry = nullptr;
                const Instance* style = nullptr;
                if (!c_.StyledItem(item, 0, &geometry, &style)) return Outcome::kRefused;
                int colour = 0, type = 0, width = 0;
                if (style != nullptr) c_.CurveStyle(*style, &colour, &type, &width);
                const Outcome o =
                    Curve(*geometry, 1, c_.LayerOf(item), colour, type, width, f);
                if (o != Outcome::kUnknown) return o;
            }
        }
        // The sign of the result carries the outcome: positive for taken, negative for refused,
        // zero for an item that is no annotation the reader knows.
        const int taken = ReadP21Annotation(c_, item, f);
        return taken > 0 ? Outcome::kTaken : taken < 0 ? Outcome::kRefused : Outcome::kUnknown;
    }

    Outcome Text(const Instance& item, Feature* f) {
        P21TextFields fields;
        if (!c_.TextOccurrence(item, 0, &fields)) return Outcome::kRefused;
        Text_StructDF r{};
        r.layer = c_.LayerOf(item);
        TextFieldsTo(fields, &r);
        f->record = r;
        return Outcome::kTaken;
    }

    Outcome Marker(const Instance& item, Feature* f) {
        const Instance* symbol = nullptr;
        const Instance* style = nullptr;
        if (!c_.StyledItem(item, 0, &symbol, &style)) return Outcome::kRefused;
        if (c_.Part(*symbol, P21Name::kExternallyDefinedSymbol) != nullptr) return Outcome::kUnsupported;
        if (c_.Part(*symbol, P21Name::kDefinedSymbol) == nullptr) return Outcome::kUnknown;
        const Entity* d = c_.Part(*symbol, P21Name::kDefinedSymbol);
        // Only the point markers are ours; other symbols go to the
        // annotations.
        const Arg* definition = ArgAt(d, 1);
        if (definition == nullptr) return Outcome::kRefused;
        // The definition may be written in place as a typed value or be a reference to an instance
        // of its own; both forms are tested for the point marker.
        if (definition->kind == Arg::Kind::Typed) {
            if (definition->text != "PRE_DEFINED_POINT_MARKER_SYMBOL") return Outcome::kUnknown;
        } else {
            const Instance* def = c_.Resolve(*definition, 1);
            if (def == nullptr) return Outcome::kRefused;
            if (c_.Part(*def, P21Name::kPreDefinedPointMarkerSymbol) == nullptr) return Outcome::kUnknown;
        }
        // DefinedSymbol takes a reference argument, while only the resolved symbol is at hand, so
        // a reference to it is built here.
        Arg ref;
        ref.kind = Arg::Kind::Ref;
        ref.integer = symbol->id;
        std::string name;
        double x = 0, y = 0, degrees = 0, sx = 0, sy = 0;
        if (!c_.DefinedSymbol(ref, 1, &name, &x, &y, &degrees, &sx, &sy)) return Outcome::kRefused;
        Point_Marker_StructDF r{};
        r.marker_code = SxfMarkerCode(name.c_str());
        // Code 0 means that the name is not a known marker. The symbol has already been recognised
        // as a point marker, so this is a refusal and not kUnknown.
        if (r.marker_code == 0) return Outcome::kRefused;
        r.layer = c_.LayerOf(item);
        if (style != nullptr) {
            const Entity* s = c_.Part(*style, P21Name::kSymbolStyle);
            const Arg* colourRef = ArgAt(s, 1);
            // The colour lies two steps from the style: the symbol style names a symbol colour,
            // which names the colour. A break on the way leaves the colour code at 0 and the
            // marker is still taken.
            const Instance* sc = colourRef != nullptr ? c_.Resolve(*colourRef, 3) : nullptr;
            const Entity* colour = sc != nullptr ? c_.Part(*sc, P21Name::kSymbolColour) : nullptr;
            if (const Arg* c = ArgAt(colour, 0)) r.color = c_.ColourOf(*c);
        }
        r.start_x = x;
        r.start_y = y;
        r.rotate_angle = degrees;
        r.scale = sx;
        f->record = r;
        return Outcome::kTaken;
    }

    // Follows the occurrence to its mapped item, then to the symbol target, which gives position,
    // angle and the two ratios. A break on that path refuses the item, since the figure could not
    // be placed. The style is fetched but has no bearing on the record.
    Outcome Placement(const Instance& item, Feature* f) {
        const Instance* mapped = nullptr;
        const Instance* style = nullptr;
        if (!c_.StyledItem(item, 0, &mapped, &style)) return Outcome::kRefused;
        const Entity* m = c_.Part(*mapped, P21Name::kMappedItem);
        if (m == nullptr || m->args.size() < 2) return Outcome::kRefused;
        const Entity* target = nullptr;
        if (const Instance* t = c_.Resolve(m->args[1], 1)) target = c_.Part(*t, P21Name::kSymbolTarget);
        double x = 0, y = 0, degrees = 0, rx = 0, ry = 0;
        if (target == nullptr || target->args.size() < 4 ||
            !c_.Placement(target->args[1], 2, &x, &y, &degrees) ||
            !C::Number(target->args[2], &rx) || !C::Number(target->args[3], &ry)) {
            return Outcome::kRefused;
        }
        std::string name;
        StringAt(c_.Part(item, P21Name::kRepresentationItem), 0, &name);
        int kind = SxfCompositeKindOfName(name.c_str());
        // The occurrence's own name is used if it carries a kind prefix. Otherwise the name comes
        // from the figure itself, by way of the representation map; that name may lack a prefix
        // too, and is then kept whole.
        if (kind == 0) {
            // The figure's own name, through the map.
            const Instance* map = c_.Resolve(m->args[0], 1);
            const Arg* rep = ArgAt(map != nullptr ? c_.Part(*map, P21Name::kSymbolRepresentationMap) : nullptr, 1);
            const Instance* r = rep != nullptr ? c_.Resolve(*rep, 2) : nullptr;
            if (r == nullptr ||
                !StringAt(c_.Part(*r, P21Name::kDraughtingSubfigureRepresentation), 0, &name)) {
                return Outcome::kRefused;
            }
            kind = SxfCompositeKindOfName(name.c_str());
        }
        if (kind != 0) name = name.substr(std::strlen(SxfCompositePrefix(kind)));
        Sfigloc_StructDF r{};
        r.layer = c_.LayerOf(item);
        CopyName(r.name, name);
        r.x = x;
        r.y = y;
        r.angle = degrees;
        r.ratio_x = rx;
        r.ratio_y = ry;
        f->record = r;
        return Outcome::kTaken;
    }

    // A trimming value: a parameter (radians as degrees for the conics) or
    // a point.
    bool TrimParameter(const Arg& list, double* value) const {
        if (list.kind != Arg::Kind::List) return false;
        for (const Arg& a : list.items) {
            if (a.kind == Arg::Kind::Typed && a.text == "PARAMETER_VALUE" && C::Number(a, value)) {
                return true;
            }
            if (a.IsNumber()) {
                *value = a.real;
                return true;
            }
        }
        return false;
    }

    bool TrimPoint(const Arg& list, int depth, double* x, double* y) const {
        if (list.kind != Arg::Kind::List) return false;
        for (const Arg& a : list.items) {
            // The first reference decides: if it is not a readable point, the search ends there
            // with false.
            if (a.kind == Arg::Kind::Ref) return c_.Point(a, depth, x, y);
        }
        return false;
    }

    // CIRCLE or ELLIPSE: centre, the placement's angle, the radii.
    bool Conic(const Instance& basis, int depth, bool* ellipse, double* cx, double* cy,
               double* degrees, double* rx, double* ry) const {
        const Entity* circle = c_.Part(basis, P21Name::kCircle);
        const Entity* e = circle != nullptr ? circle : c_.Part(basis, P21Name::kEllipse);
        if (e == nullptr) return false;
        *ellipse = circle == nullptr;
        // An ellipse has a second radius after the first, hence one argument more. For a circle
        // *ry is set equal to *rx. *ellipse is set before the remaining checks, and the other
        // outputs may be partly written when the result is false.
        const size_t need = *ellipse ? 4 : 3;
        if (e->args.size() < need || !c_.Placement(e->args[1], depth + 1, cx, cy, degrees) ||
            !C::Number(e->args[2], rx)) {
            return false;
        }
        *ry = *rx;
        return !*ellipse || C::Number(e->args[3], ry);
    }

    // Turns a geometry into the record of its kind, with layer and style codes passed through
    // unchanged. depth is how many references were followed to reach the geometry, and grows with
    // each further one, so that a chain of references cannot go on without end. kUnknown means
    // that the kind is not handled; a known kind with bad arguments is kRefused.
    Outcome Curve(const Instance& geometry, int depth, int layer, int colour, int type, int width,
                  Feature* f) {
        if (c_.Part(geometry, P21Name::kClothoid) != nullptr) return Outcome::kUnsupported;
        bool ellipse = false;
        double cx = 0, cy = 0, degrees = 0, rx = 0, ry = 0;
        if (const Entity* t = c_.Part(geometry, P21Name::kTrimmedCurve)) {
            if (t->args.size() < 5) return Outcome::kRefused;
            const Instance* basis = c_.Resolve(t->args[1], depth + 1);
            if (basis == nullptr) return Outcome::kRefused;
            if (const Entity* line = c_.Part(*basis, P21Name::kLine)) {
                Line_StructDF r{layer, colour, type, width, 0, 0, 0, 0};
                // Points are preferred because they give the ends directly. If either is missing,
                // both ends are worked out from the parameters, replacing a start that may already
                // have been read.
                if (!TrimPoint(t->args[2], depth + 1, &r.start_x, &r.start_y) ||
                    !TrimPoint(t->args[3], depth + 1, &r.end_x, &r.end_y)) {
                    // Trimmed by parameters: along the line's vector.
                    double px = 0, py = 0, dx = 0, dy = 0, magnitude = 0, t1 = 0, t2 = 0;
                    const Instance* vector =
                        line->args.size() >= 3 ? c_.Resolve(line->args[2], depth + 2) : nullptr;
                    const Entity* v = vector != nullptr ? c_.Part(*vector, P21Name::kVector) : nullptr;
                    if (v == nullptr || v->args.size() < 3 ||
                        !c_.Point(line->args[1], depth + 2, &px, &py) ||
                        !c_.Direction(v->args[1], depth + 3, &dx, &dy) ||
                        !C::Number(v->args[2], &magnitude) || !TrimParameter(t->args[2], &t1) ||
                        !TrimParameter(t->args[3], &t2)) {
                        return Outcome::kRefused;
                    }
                    const double length = std::hypot(dx, dy);
                    if (!(length > 0)) return Outcome::kRefused;
                    // The direction is brought to unit length before the magnitude applies. From
                    // (10, 0) with direction (3, 4) and magnitude 10, length is 5 and the step per
                    // parameter (6, 8), so parameters 0 and 2 give the ends (10, 0) and (22, 16).
                    const double ux = dx / length * magnitude, uy = dy / length * magnitude;
                    r.start_x = px + t1 * ux;
                    r.start_y = py + t1 * uy;
                    r.end_x = px + t2 * ux;
                    r.end_y = py + t2 * uy;
                }
                f->record = r;
                return Outcome::kTaken;
            }
            double start = 0, end = 0;
            if (!Conic(*basis, depth + 1, &ellipse, &cx, &cy, &degrees, &rx, &ry)) {
                // A circle or ellipse that could not be read is refused; a basis of some other
                // kind is merely unknown, which lets Item try the annotation reader.
                return c_.Part(*basis, P21Name::kCircle) != nullptr || c_.Part(*basis, P21Name::kEllipse) != nullptr
                           ? Outcome::kRefused
                           : Outcome::kUnknown;
            }
            if (!TrimParameter(t->args[2], &start) || !TrimParameter(t->args[3], &end)) {
                return Outcome::kRefused;
            }
            // Only an explicit F gives direction 1; other values give 0.
            const int direction =
                t->args[4].kind == Arg::Kind::Enum && t->args[4].text == "F" ? 1 : 0;
            if (ellipse) {
                // The ellipse record has a field for the placement's angle, so its parameters are
                // converted without it. An arc record has none, and the angle goes into both ends:
                // a parameter of kPi / 2 on a placement turned by 30 gives 120.
                f->record = Ellipse_Arc_StructDF{layer, colour, type, width, cx, cy, rx, ry,
                                                 direction, degrees, SfcDegrees(start * kDegPerRad),
                                                 SfcDegrees(end * kDegPerRad)};
            } else {
                // A circle's parameters count from its placement's axis.
                f->record = Arc_StructDF{layer, colour, type, width, cx, cy, rx, direction,
                                         SfcDegrees(start * kDegPerRad + degrees),
                                         SfcDegrees(end * kDegPerRad + degrees)};
            }
            return Outcome::kTaken;
        }
        if (c_.Part(geometry, P21Name::kCircle) != nullptr || c_.Part(geometry, P21Name::kEllipse) != nullptr) {
            if (!Conic(geometry, depth, &ellipse, &cx, &cy, &degrees, &rx, &ry)) {
                return Outcome::kRefused;
            }
            if (ellipse) {
                f->record = Ellipse_StructDF{layer, colour, type, width, cx, cy, rx, ry, degrees};
            } else {
                f->record = Circle_StructDF{layer, colour, type, width, cx, cy, rx};
            }
            return Outcome::kTaken;
        }
        if (const Entity* p = c_.Part(geometry, P21Name::kPolyline)) {
            const Arg* list = ArgAt(p, 1);
            if (list == nullptr || list->kind != Arg::Kind::List) return Outcome::kRefused;
            if (!Points(*list, depth, 1, f)) return Outcome::kRefused;
            // The coordinates stay in the feature's own x and y; the record holds their number and
            // null pointers.
            Polyline_StructDF r{layer, colour, type, width, static_cast<int32_t>(f->x.size()),
                                nullptr, nullptr};
            f->record = r;
            return Outcome::kTaken;
        }
        if (const Entity* b = c_.Part(geometry, P21Name::kBezierCurve)) {
            const Arg* degree = ArgAt(b, 1);
            const Arg* list = ArgAt(b, 2);
            const Arg* closedArg = ArgAt(b, 4);
            if (degree == nullptr || !degree->IsNumber() || degree->real != 3 || list == nullptr ||
                list->kind != Arg::Kind::List || closedArg == nullptr) {
                return Outcome::kRefused;
            }
            const size_t m = list->items.size();
            // The spline's own points stand at every third control point.
            if (m != 0 && (m - 1) % 3 != 0) return Outcome::kRefused;
            if (!Points(*list, depth, 3, f)) return Outcome::kRefused;
            const bool closed = closedArg->kind == Arg::Kind::Enum && closedArg->text == "T";
            // In a closed spline the last point repeats the first, so it is taken off and the 0 in
            // the record tells that the curve closes. The count below must be taken after this.
            if (closed && f->x.size() >= 2) {
                f->x.pop_back();
                f->y.pop_back();
            }
            Spline_StructDF r{layer, colour, type, width, closed ? 0 : 1,
                              static_cast<int32_t>(f->x.size()), nullptr, nullptr};
            f->record = r;
            return Outcome::kTaken;
        }
        return Outcome::kUnknown;
    }

    // Reads every step-th point of the list, starting with the first; those between are not looked
    // at. On false, the feature may hold some of the points, so the caller must refuse it.
    bool Points(const Arg& list, int depth, size_t step, Feature* f) const {
        if (list.items.size() > static_cast<size_t>(INT32_MAX)) return false;
        // Charged before any point is read, with the division rounded up to match the loop: seven
        // entries at a step of 3 cost (7 + 2) / 3 = 3 points.
        if (!c_.SpendPoints((list.items.size() + step - 1) / step)) return false;
        f->x.clear();
        f->y.clear();
        for (size_t i = 0; i < list.items.size(); i += step) {
            double x = 0, y = 0;
            if (!c_.Point(list.items[i], depth + 1, &x, &y)) return false;
            f->x.push_back(x);
            f->y.push_back(y);
        }
        return true;
    }

    void ReadTitleBlocks() {
        // With several sheets the last one gets the title blocks. The pointer holds because no
        // assembly is added from here on.
        Assembly* sheet = nullptr;
        for (Assembly& a : out_->assemblies) {
            if (a.type == kSxfAssemblySheet) sheet = &a;
        }
        for (const Instance* inst : anchors_) {
            Feature f;
            // A contract that is no title block gives 0 and is passed over without being counted.
            // One that is read but has no sheet to go to counts as stray.
            const int taken = ReadP21Annotation(c_, *inst, &f);
            if (taken < 0) {
                ++out_->counts.refusedFeatures;
            } else if (taken > 0) {
                if (sheet != nullptr) {
                    sheet->features.push_back(std::move(f));
                } else {
                    ++out_->counts.strayFeatures;
                }
            }
        }
    }

    const Document& doc_;
    Drawing* out_;
    P21ReadContext c_;
    SxfCodeTables tables_{SxfCodeTables::Mode::kRead};
    // Keyed by the id of a composite curve, giving the occurrence that styles it.
    std::unordered_map<int64_t, const Instance*> styledBy_;
    // By instance position: the number of the item list that took it last.
    std::vector<uint32_t> listedIn_;
    uint32_t lists_ = 0;
    std::vector<const Instance*> tableInstances_, layers_, assemblies_, anchors_;
    std::vector<const Entity*> usages_, titles_;
};

}  // namespace

// Returns false only when the document has no instances. Damaged, unknown or refused items do not
// make the reading fail: they show in out->counts, which a caller has to look at to know whether
// the drawing is whole. reason may be null and is not touched on success.
bool ReadP21Drawing(const Document& doc, Drawing* out, std::string* reason) {
    *out = Drawing();
    // The header and the counts of damaged records and cut strings are filled in before the test
    // for instances, so they are there for the caller even when the result is false.
    ReadHeaderFields(doc, out);
    out->counts.damagedRecords = static_cast<int>(doc.counts.skipped);
    out->counts.cutStrings = static_cast<int>(doc.counts.stringsCut);
    if (doc.instances.empty()) {
        // An SFC file read as P21 is told as the other form it is.
        if (reason != nullptr) {
            *reason = doc.features.empty() ? "P21のインスタンスがありません。"
                                           : "SFC のファイルです。P21 のインスタンスがありません。";
        }
        return false;
    }
    Reader(doc, out).Run();
    return true;
}

}  // namespace sxfcommon
