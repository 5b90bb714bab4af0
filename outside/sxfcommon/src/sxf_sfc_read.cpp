// The SFC form read into the drawing: the tables first, since a file names
// its layers last, then the features gathered into the assembly that the
// next closing record closes, their codes resolved against the tables.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "sxf_file_header.h"
#include "sxf_sfc_fields.h"
#include "sxfcommon/sxf_forms.h"

namespace sxfcommon {
namespace {

// Walks the arguments of one record. The first fault stops it: whatever
// follows is left alone and the record is refused.
class SfcIn {
public:
    SfcIn(ArgList args, const SxfCodeTables* tables)
        : args_(args), tables_(tables) {}

    // True when the record was read whole, its argument count exact.
    bool Done() const { return ok_ && next_ == args_.size(); }

    void Fail() { ok_ = false; }

    void Int(int32_t& value) {
        const Arg* arg = Next();
        if (arg == nullptr) return;
        if (!IntOf(*arg, &value)) Fail();
    }

    void Code(int32_t& value, int table) {
        Int(value);
        if (ok_ && tables_ != nullptr) value = tables_->Resolve(table, value);
    }

    void Len(double& value) {
        const Arg* arg = Next();
        if (arg == nullptr) return;
        if (!RealOf(*arg, &value)) Fail();
    }
    void Ang(double& value) { Len(value); }

    void Str(char* field) {
        std::memset(field, 0, kSxfStringBytes);
        const Arg* arg = Next();
        if (arg == nullptr) return;
        if (arg->kind != Arg::Kind::String) {
            Fail();
            return;
        }
        // The tokenizer has cut the text to its limit on a whole character.
        const size_t n = arg->text.size() < kSxfMaxStringBytes ? arg->text.size() : kSxfMaxStringBytes;
        std::memcpy(field, arg->text.data(), n);
    }

    // A count, then as many values in each of two lists: a count beyond
    // either list refuses the record; values past the count are left.
    void Points(int32_t& count, std::vector<double>& x, std::vector<double>& y) {
        Int(count);
        LengthList(&x);
        LengthList(&y);
        if (!ok_) return;
        if (count < 0 || static_cast<size_t>(count) > x.size() ||
            static_cast<size_t>(count) > y.size()) {
            Fail();
            return;
        }
        x.resize(count);
        y.resize(count);
    }

    void Holes(int32_t& count, std::vector<int32_t>& ids) {
        Int(count);
        const Arg* arg = Next();
        if (arg == nullptr) return;
        if (arg->kind != Arg::Kind::List || count < 0 ||
            static_cast<size_t>(count) > arg->items.size()) {
            Fail();
            return;
        }
        ids.resize(count);
        for (int32_t i = 0; i < count && ok_; ++i) {
            int32_t id = 0;
            if (!IntOf(arg->items[i], &id)) Fail();
            ids[i] = id;
        }
    }

    // A user line type's pitches. A list shorter than its segment count
    // leaves the entry with segment 0: it keeps its code, and no reader
    // takes it for a sound line type.
    void Pitches(int32_t& segment, double* pitch) {
        std::vector<double> values;
        LengthList(&values);
        if (!ok_) return;
        const size_t n = values.size() < static_cast<size_t>(kSxfMaxPitches)
                             ? values.size()
                             : static_cast<size_t>(kSxfMaxPitches);
        for (size_t i = 0; i < n; ++i) pitch[i] = values[i];
        const int32_t wanted = segment < kSxfMaxPitches ? segment : kSxfMaxPitches;
        if (wanted > 0 && static_cast<size_t>(wanted) > values.size()) segment = 0;
    }

    void LineSet(Fill_area_style_hatching_StructDF& r, int i) {
        const Arg* arg = Next();
        if (arg == nullptr) return;
        if (arg->kind != Arg::Kind::List || arg->items.size() != 7) {
            Fail();
            return;
        }
        const ArgList v = arg->items;
        int32_t colour = 0, type = 0, width = 0;
        double x = 0, y = 0, spacing = 0, angle = 0;
        if (!IntOf(v[0], &colour) || !IntOf(v[1], &type) || !IntOf(v[2], &width) ||
            !RealOf(v[3], &x) || !RealOf(v[4], &y) || !RealOf(v[5], &spacing) ||
            !RealOf(v[6], &angle)) {
            Fail();
            return;
        }
        if (tables_ != nullptr) {
            colour = tables_->Resolve(kSxfTablePredefinedColour, colour);
            type = tables_->Resolve(kSxfTablePredefinedFont, type);
            width = tables_->Resolve(kSxfTableWidth, width);
        }
        r.hatch_color[i] = colour;
        r.hatch_type[i] = type;
        r.hatch_line_width[i] = width;
        r.hatch_start_x[i] = x;
        r.hatch_start_y[i] = y;
        r.hatch_spacing[i] = spacing;
        r.hatch_angle[i] = angle;
    }

    // The short text block: nothing after its flag of 0.
    bool ShortText() const { return ok_ && next_ == args_.size(); }

private:
    const Arg* Next() {
        if (!ok_) return nullptr;
        if (next_ >= args_.size()) {
            Fail();
            return nullptr;
        }
        return &args_[next_++];
    }

    void LengthList(std::vector<double>* values) {
        values->clear();
        const Arg* arg = Next();
        if (arg == nullptr) return;
        if (arg->kind != Arg::Kind::List) {
            Fail();
            return;
        }
        values->reserve(arg->items.size());
        for (const Arg& item : arg->items) {
            double v = 0;
            if (!RealOf(item, &v)) {
                Fail();
                return;
            }
            values->push_back(v);
        }
    }

    static bool RealOf(const Arg& arg, double* value) {
        if (!arg.IsNumber() || !std::isfinite(arg.real)) return false;
        *value = arg.real;
        return true;
    }

    // An integer, or a real that holds a whole number ("1.0" from a lax
    // writer), within the record's 32 bits.
    static bool IntOf(const Arg& arg, int32_t* value) {
        if (arg.kind == Arg::Kind::Integer) {
            if (arg.integer < std::numeric_limits<int32_t>::min() ||
                arg.integer > std::numeric_limits<int32_t>::max())
                return false;
            *value = static_cast<int32_t>(arg.integer);
            return true;
        }
        if (arg.kind == Arg::Kind::Real && std::isfinite(arg.real) &&
            arg.real == std::floor(arg.real) && std::fabs(arg.real) <= 2147483647.0) {
            *value = static_cast<int32_t>(arg.real);
            return true;
        }
        return false;
    }

    ArgList args_;
    const SxfCodeTables* tables_;
    size_t next_ = 0;
    bool ok_ = true;
};

template <typename R>
bool ReadTableRecord(const Instance& inst, R* record) {
    std::memset(record, 0, sizeof *record);
    SfcIn in(inst.args(), nullptr);
    sfc::Fields(in, *record);
    return in.Done();
}

// Adds one table record to the tables and, unless dropped, to the drawing.
void ReadTable(const Instance& inst, int type, SxfCodeTables* tables, Drawing* out) {
    TableEntry entry;
    SxfCodeTables::Entry added;
    bool read = !inst.hasBad;
    switch (type) {
        case kSxfTableLayer: {
            Layer_StructDF r;
            read = read && ReadTableRecord(inst, &r);
            if (read) added = tables->AddLayer(r.name, r.lflag);
            entry.record = r;
            break;
        }
        case kSxfTablePredefinedColour: {
            Predefined_Colour_StructDF r;
            read = read && ReadTableRecord(inst, &r);
            if (read) added = tables->AddPredefinedColour(r.name);
            entry.record = r;
            break;
        }
        case kSxfTableUserColour: {
            Userdefined_Colour_StructDF r;
            read = read && ReadTableRecord(inst, &r);
            if (read) added = tables->AddUserColour(r.red, r.green, r.blue);
            entry.record = r;
            break;
        }
        case kSxfTablePredefinedFont: {
            Predefined_Font_StructDF r;
            read = read && ReadTableRecord(inst, &r);
            if (read) added = tables->AddPredefinedFont(r.name);
            entry.record = r;
            break;
        }
        case kSxfTableUserFont: {
            Userdefined_Font_StructDF r;
            read = read && ReadTableRecord(inst, &r);
            if (read) added = tables->AddUserFont(r.name, r.segment, r.pitch);
            entry.record = r;
            break;
        }
        case kSxfTableWidth: {
            Line_Width_StructDF r;
            read = read && ReadTableRecord(inst, &r);
            if (read) added = tables->AddWidth(r.width);
            entry.record = r;
            break;
        }
        case kSxfTableTextFont: {
            Text_Font_StructDF r;
            read = read && ReadTableRecord(inst, &r);
            if (read) added = tables->AddTextFont(r.name);
            entry.record = r;
            break;
        }
        default: return;
    }
    if (!read || added.code == 0) {
        // The tables counted their own drops; a record that could not be
        // read at all is one more.
        if (!read) ++out->counts.droppedEntries;
        return;
    }
    entry.code = added.code;
    out->tables[type].push_back(entry);
}

template <typename R>
bool ReadAssemblyRecord(const Instance& inst, const SxfCodeTables& tables, R* record) {
    std::memset(record, 0, sizeof *record);
    if (inst.hasBad) return false;
    SfcIn in(inst.args(), &tables);
    sfc::Fields(in, *record);
    return in.Done();
}

bool ReadFeature(const Instance& inst, FeatureKind kind, const SxfCodeTables& tables,
                 Feature* feature) {
    if (inst.hasBad) return false;
    *feature = FeatureFromApiRecord(kind, nullptr);
    SfcIn in(inst.args(), &tables);
    VisitRecord([&](auto& r) { sfc::Fields(in, r, *feature); }, feature->record);
    return in.Done();
}

}  // namespace

bool ReadSfcDrawing(const Document& doc, Drawing* out, std::string* reason) {
    *out = Drawing();
    ReadHeaderFields(doc, out);
    out->counts.damagedRecords = static_cast<int>(doc.counts.skipped);
    out->counts.cutStrings = static_cast<int>(doc.counts.stringsCut);
    if (doc.features.empty()) {
        // A P21 file read as SFC is told as the other form it is.
        if (reason != nullptr) {
            *reason = doc.instances.empty() ? "SFCのフィーチャコメントがありません。"
                                            : "P21 のファイルです。SFC のフィーチャコメントがありません。";
        }
        return false;
    }

    // Every table first, so that features before the layers find them.
    // Each record's kind is looked up once, for both walks.
    const size_t n = doc.features.size();
    std::vector<const SxfRecordKind*> kinds(n);
    // A file writes its features in runs of one kind: a name like the one
    // before it takes that one's kind without a search.
    // The tokenizer keeps one text of a name for its records, so a like
    // name is mostly the same text.
    std::string_view previous;
    // A record's entity lies in the tokenizer's arena among its arguments:
    // those a few records ahead are asked for while this one is looked at.
    constexpr size_t kAhead = 16;
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(doc.features[i + kAhead].parts.data());
        const std::string_view name = doc.features[i].name();
        const bool same = i > 0 && ((name.data() == previous.data() && name.size() == previous.size()) ||
                                    name == previous);
        kinds[i] = same ? kinds[i - 1] : SxfRecordKindOfSfcName(std::string(name).c_str());
        previous = name;
    }
    SxfCodeTables tables(SxfCodeTables::Mode::kRead);
    for (size_t i = 0; i < n; ++i) {
        const SxfRecordKind* k = kinds[i];
        if (k != nullptr && k->cls == SxfRecordClass::kTable)
            ReadTable(doc.features[i], k->type, &tables, out);
    }
    // How many records stand before the next assembly, so that an
    // assembly's features are gathered in one allocation: a feature is
    // large, and growing the list moves every one before it.
    std::vector<size_t> untilAssembly(n + 1, 0);
    for (size_t i = n; i-- > 0;) {
        const bool assembly = kinds[i] != nullptr && kinds[i]->cls == SxfRecordClass::kAssembly;
        untilAssembly[i] = assembly ? 0 : untilAssembly[i + 1] + 1;
    }
    out->counts.droppedEntries += tables.Dropped();

    std::vector<Feature> pending;
    int curves = 0;
    // The program's kind of the last record kind met, looked up once a run.
    const SxfRecordKind* lastKind = nullptr;
    bool lastKnown = false;
    FeatureKind lastFeatureKind{};
    for (size_t i = 0; i < n; ++i) {
        const Instance& inst = doc.features[i];
        const SxfRecordKind* k = kinds[i];
        if (pending.capacity() == 0) pending.reserve(untilAssembly[i]);
        if (k == nullptr) {
            ++out->counts.unknownFeatures;
            continue;
        }
        if (k->cls == SxfRecordClass::kTable) continue;
        if (k->cls == SxfRecordClass::kAssembly) {
            Assembly a;
            a.type = k->type;
            bool read = false;
            switch (k->type) {
                case kSxfAssemblySheet: read = ReadAssemblyRecord(inst, tables, &a.sheet); break;
                case kSxfAssemblyFigure: read = ReadAssemblyRecord(inst, tables, &a.figure); break;
                case kSxfAssemblyCurve:
                    read = ReadAssemblyRecord(inst, tables, &a.curve);
                    // A refused curve keeps its number, so that the hatches
                    // after it still name the file's curves.
                    a.curveId = ++curves;
                    break;
                default: break;
            }
            if (!read) {
                // Its members go with it, counted as features of no
                // assembly: a sheet of a few hundred features lost shows
                // as that, not as one record.
                ++out->counts.refusedFeatures;
                out->counts.strayFeatures += static_cast<int>(pending.size());
                pending.clear();
                continue;
            }
            a.features = std::move(pending);
            pending.clear();
            out->assemblies.push_back(std::move(a));
            continue;
        }
        if (!k->taken) {
            ++out->counts.unsupportedFeatures;
            continue;
        }
        if (k != lastKind) {
            lastKind = k;
            lastKnown = KindOfApiName(k->apiName, &lastFeatureKind);
        }
        if (!lastKnown) {
            ++out->counts.unsupportedFeatures;
            continue;
        }
        // Read in its place: a feature is large, and the room is reserved.
        Feature& feature = pending.emplace_back();
        if (!ReadFeature(inst, lastFeatureKind, tables, &feature)) {
            pending.pop_back();
            ++out->counts.refusedFeatures;
            continue;
        }
    }
    out->counts.strayFeatures += static_cast<int>(pending.size());
    return true;
}

}  // namespace sxfcommon
