// The SFC form written as the API's calls come: each table record when it
// is first registered (the layers kept until the end), each feature as it
// comes, and an assembly's closing record after its members, when the next
// assembly opens or the file ends.
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

#include "sxf_sfc_fields.h"
#include "sxfcommon/sxf_forms.h"

namespace sxfcommon {
namespace {

// Builds the record of one set of fields.
class SfcOut {
public:
    explicit SfcOut(const char* name) : rec_(name) {}

    SfcRecord& record() { return rec_; }
    bool ok() const { return ok_ && rec_.ok(); }

    void Fail() { ok_ = false; }
    void Int(int32_t& value) { rec_.Int(value); }
    void Code(int32_t& value, int) { rec_.Int(value); }
    void Len(double& value) { rec_.Length(value); }
    void Ang(double& value) { rec_.Angle(value); }
    void Str(char* field) {
        size_t n = 0;
        while (n < static_cast<size_t>(kSxfStringBytes) && field[n] != '\0') ++n;
        rec_.String(std::string_view(field, n));
    }
    void Points(int32_t& count, std::vector<double>& x, std::vector<double>& y) {
        const size_t n = x.size() < y.size() ? x.size() : y.size();
        rec_.Int(static_cast<long long>(n));
        rec_.LengthList(x.data(), n);
        rec_.LengthList(y.data(), n);
        count = static_cast<int32_t>(n);
    }
    void Holes(int32_t& count, std::vector<int32_t>& ids) {
        rec_.Int(static_cast<long long>(ids.size()));
        std::vector<int> values(ids.begin(), ids.end());
        rec_.IntList(values.data(), values.size());
        count = static_cast<int32_t>(ids.size());
    }
    void Pitches(int32_t& segment, double* pitch) {
        const int n = segment < 0 ? 0 : (segment < kSxfMaxPitches ? segment : kSxfMaxPitches);
        rec_.LengthList(pitch, static_cast<size_t>(n));
    }
    void LineSet(Fill_area_style_hatching_StructDF& r, int i) {
        rec_.HatchLineSet(r.hatch_color[i], r.hatch_type[i], r.hatch_line_width[i],
                          r.hatch_start_x[i], r.hatch_start_y[i], r.hatch_spacing[i],
                          r.hatch_angle[i]);
    }
    // Always the full block.
    bool ShortText() const { return false; }

private:
    SfcRecord rec_;
    bool ok_ = true;
};

bool IsCurveMember(FeatureKind kind) {
    return kind == FeatureKind::Polyline || kind == FeatureKind::Arc ||
           kind == FeatureKind::EllipseArc || kind == FeatureKind::Spline;
}

// A composite curve's member carries no codes of its own: the curve's
// closing record has them.
template <typename R>
void ClearCodes(R& r) {
    if constexpr (std::is_same_v<R, Polyline_StructDF> || std::is_same_v<R, Arc_StructDF> ||
                  std::is_same_v<R, Ellipse_Arc_StructDF> || std::is_same_v<R, Spline_StructDF>) {
        r.layer = 0;
        r.color = 0;
        r.type = 0;
        r.line_width = 0;
    }
}

class SfcFormWriter final : public FormWriter {
public:
    explicit SfcFormWriter(TextSink* sink) : FormWriter(sink), out_(sink) {}

    bool Begin(const SxfHeader& header) override {
        SxfHeader h = header;
        h.form = SxfForm::kSfc;
        return out_.WriteHeader(h);
    }

    int OpenAssembly(int type, const void* record) override {
        if (finished_ || record == nullptr || type < kSxfAssemblySheet || type > kSxfAssemblyCurve) {
            ++counts_.refusedRecords;
            return -1;
        }
        CloseOpen();
        if (sheetWritten_) {
            // Everything after the sheet's closing record would be read as
            // the members of no assembly: the sheet is the last.
            ++counts_.refusedRecords;
            return -1;
        }
        open_.emplace();
        open_->type = type;
        switch (type) {
            case kSxfAssemblySheet: std::memcpy(&open_->sheet, record, sizeof open_->sheet); break;
            case kSxfAssemblyFigure: std::memcpy(&open_->figure, record, sizeof open_->figure); break;
            case kSxfAssemblyCurve:
                std::memcpy(&open_->curve, record, sizeof open_->curve);
                open_->curveId = ++curves_;
                return open_->curveId;
        }
        return 0;
    }

    bool WriteFeature(const Feature& feature) override {
        if (finished_ || !open_) {
            ++counts_.strayFeatures;
            return false;
        }
        const FeatureKind kind = feature.kind();
        if (open_->type == kSxfAssemblyCurve && !IsCurveMember(kind)) {
            ++counts_.refusedRecords;
            return false;
        }
        const SxfRecordKind* k = SxfFeatureKindOfApiName(ApiName(kind));
        if (k == nullptr) {
            ++counts_.refusedRecords;
            return false;
        }
        Feature copy = feature;
        SfcOut out(k->sfcName);
        const bool member = open_->type == kSxfAssemblyCurve;
        VisitRecord(
            [&](auto& r) {
                if (member) ClearCodes(r);
                sfc::Fields(out, r, copy);
            },
            copy.record);
        return Put(out, kind == FeatureKind::Attribute ? SfcMarker::kVer30 : SfcMarker::kVer20);
    }

    bool Finish() override {
        if (!finished_) {
            CloseOpen();
            for (TableEntry& layer : layers_) {
                SfcOut out(SxfTableKind(kSxfTableLayer)->sfcName);
                sfc::Fields(out, std::get<Layer_StructDF>(layer.record));
                Put(out, SfcMarker::kVer20);
            }
            layers_.clear();
            out_.WriteTrailer();
            finished_ = true;
        }
        return sink_->ok();
    }

protected:
    bool EmitTable(const TableEntry& entry) override {
        if (finished_) return false;
        if (entry.type() == kSxfTableLayer) {
            layers_.push_back(entry);
            return true;
        }
        TableEntry copy = entry;
        SfcOut out(SxfTableKind(copy.type())->sfcName);
        std::visit([&](auto& r) { sfc::Fields(out, r); }, copy.record);
        return Put(out, SfcMarker::kVer20);
    }

private:
    bool Put(SfcOut& out, SfcMarker marker) {
        counts_.cutStrings += out.record().cutStrings();
        if (!out.ok()) {
            ++counts_.refusedRecords;
            return false;
        }
        return out_.WriteRecord(out.record(), marker);
    }

    // The closing record of the open assembly, after its members.
    void CloseOpen() {
        if (!open_) return;
        Assembly& a = *open_;
        SfcOut out(SxfAssemblyKind(a.type)->sfcName);
        switch (a.type) {
            case kSxfAssemblySheet: {
                // A paper of A0-A4 given without its size is written with
                // it (y before x when portrait), as the P21 box is: a
                // reader may go by the numbers, not by the type.
                int x = a.sheet.x, y = a.sheet.y;
                if ((x <= 0 || y <= 0) && SxfSheetSize(a.sheet.type, a.sheet.orient, &x, &y)) {
                    a.sheet.x = x;
                    a.sheet.y = y;
                }
                sfc::Fields(out, a.sheet);
                break;
            }
            case kSxfAssemblyFigure: sfc::Fields(out, a.figure); break;
            case kSxfAssemblyCurve: sfc::Fields(out, a.curve); break;
        }
        Put(out, SfcMarker::kVer20);
        if (a.type == kSxfAssemblySheet) sheetWritten_ = true;
        open_.reset();
    }

    SfcWriter out_;
    std::optional<Assembly> open_;
    std::vector<TableEntry> layers_;
    int curves_ = 0;
    bool sheetWritten_ = false;
    bool finished_ = false;
};

}  // namespace

std::unique_ptr<FormWriter> NewSfcFormWriter(TextSink* sink) {
    return std::make_unique<SfcFormWriter>(sink);
}

}  // namespace sxfcommon
