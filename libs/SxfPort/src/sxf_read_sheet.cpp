// The reader's first phase: the coordinate groups from the composite
// figures, the sheet, the composite curves and the composite figures, each
// feature converted into its native record and filed in a work file
// (sxf_work_records.h) for the second phase.
//
// Every failed work-file write ends the conversion with a reason that names
// the file. Features a pass does not take where they stand, placements that
// cannot be applied and raster images that cannot be read are counted for
// the end message; nothing of that kind ends the conversion.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RasterPort/RasterPort.h"
#include "SxfPort/SxfPortBase.h"
#include "platform/sjis.h"
#include "sxf_work_records.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

using sxfwork::FreeArrays;
using sxfwork::FreePoints;
using sxfwork::Kind;
using sxfwork::RecordBuffer;

using korvo_math::kPi;
constexpr char kRasterPrefix[] = "$$RASTER$$";
constexpr size_t kRasterPrefixBytes = sizeof kRasterPrefix - 1;
constexpr char kSheetGroup[] = "sheet";
// The group table holds 1,024 groups; one is kept for "sheet".
constexpr int kGroupCapacity = 1024;
// The largest pixel block a raster image may have, and the first size
// tried: most images fit it, and a larger one is read again at its size.
constexpr uint64_t kRasterPixelCap = 65000000;
constexpr uint64_t kRasterFirstTry = 4 << 20;
// Reads the library answers negative in a row before a loop gives up: a
// library that neither hands out a record nor reaches its end flag must not
// keep a pass running for ever.
constexpr int kMaxFailedReads = 1 << 20;

const char* const kReasonWorkWrite = "作業ファイルに書き込めません。";
const char* const kReasonTooManyGroups = "部分図と図面グループが多すぎます（1,023個まで）。";
const char* const kReasonOpen = "SXFファイルを開けません。";
const char* const kRasterLeftOut = "読み込まなかったラスター画像：";

// Copies a zero-ended text of at most `size` - 1 bytes, cut on a whole
// CP932 character.
void CopyCut(char* to, size_t size, const char* from) {
    const std::string_view text(from, strnlen(from, size + 256));
    size_t keep = 0;
    for (auto it = SjisChars(text).begin(); it != SjisChars(text).end(); ++it) {
        const size_t next = it.offset() + (*it).size();
        if (next > size - 1) break;
        keep = next;
    }
    std::memcpy(to, from, keep);
    std::memset(to + keep, 0, size - keep);
}

bool Finite(double v) { return std::isfinite(v); }

// A placement whose ratios or position cannot place a group.
bool RefusedPlacement(const Sfigloc_StructDF& p) {
    return !Finite(p.x) || !Finite(p.y) || !Finite(p.angle) || !Finite(p.ratio_x) || !Finite(p.ratio_y) ||
           p.ratio_x == 0 || p.ratio_y == 0;
}

// Only a plain file name is read beside the SXF file: no folder of its
// own, no way up and out.
bool PlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    for (std::string_view ch : SjisChars(name))
        if (ch.size() == 1 && (ch[0] == '/' || ch[0] == '\\' || ch[0] == ':')) return false;
    return true;
}

// The group fields a converted record carries, at their offsets in its
// work-file payload, set from `from` to `to`.
void MoveGroup(char* payload, size_t bytes, Kind kind, int16_t from, int16_t to) {
    const auto at = [&](size_t offset) {
        if (offset + sizeof(int16_t) > bytes) return;
        int16_t g = 0;
        std::memcpy(&g, payload + offset, sizeof g);
        if (g == from) std::memcpy(payload + offset, &to, sizeof to);
    };
    const auto arrow = [&](size_t base) {
        for (int k = 0; k < kArrowFigures; ++k) {
            at(base + offsetof(ARROW, points) + sizeof(PTDT) * k + offsetof(H_FIG, group));
            at(base + offsetof(ARROW, lines) + sizeof(LINE) * k + offsetof(H_FIG, group));
            at(base + offsetof(ARROW, circles) + sizeof(CIRL) * k + offsetof(H_FIG, group));
        }
    };
    const auto points = [&]() {
        int32_t n = 0;
        std::memcpy(&n, payload + sizeof(H_FIG), sizeof n);
        return sxfwork::kPolyHead + sizeof(DPT) * static_cast<size_t>(n > 0 ? n : 0);
    };
    switch (kind) {
    case Kind::kText: at(offsetof(H_WRD, group)); return;
    case Kind::kLabel: {
        at(offsetof(H_FIG, group));
        const size_t body = points();
        at(body + 1 + offsetof(H_WRD, group));
        arrow(body + 1 + sizeof(S_WORD));
        return;
    }
    case Kind::kBalloon: {
        at(offsetof(H_FIG, group));
        const size_t body = points();
        at(body + offsetof(H_FIG, group));
        at(body + sizeof(CIRL) + 1 + offsetof(H_WRD, group));
        arrow(body + sizeof(CIRL) + 1 + sizeof(S_WORD));
        return;
    }
    default: at(offsetof(H_FIG, group)); return;
    }
}

// A converted sheet figure held until the groups are settled.
struct HeldRecord {
    size_t payload;  // offset of its payload in the held bytes
    size_t bytes;
    Kind kind;
};

}  // namespace

template <class Record, class Take>
void CSxfPortBase::ReadAssemblies(int type, Take take) {
    int end = 0;
    for (int failed = 0; end != 1 && failed < kMaxFailedReads;) {
        CheckMessage();
        void* record = nullptr;
        const int id = edition_.read_assembly_name(type, &record, &end);
        if (id < 0 || !record) {
            ++failed;
            continue;
        }
        failed = 0;
        Record r;
        std::memcpy(&r, record, sizeof r);
        edition_.delete_assembly(type, record);
        take(id, r);
    }
}

template <class Take>
void CSxfPortBase::ReadFeatures(Take take) {
    int end = 0;
    for (int lost = 0; end != 1 && lost < kMaxFailedReads;) {
        CheckMessage();
        char name[kSxfStringBytes] = {};
        void* feature = nullptr;
        if (edition_.read_next_feature(name, &feature, &end) < 0 || !feature) {
            ++lost;
            continue;
        }
        lost = 0;
        take(name, feature);
        edition_.delete_feature(name, feature);
    }
}

// ---------------------------------------------------------------- groups

int CSxfPortBase::GetGroupName(const char* path) {
    if (!dlg.goOn) return 0;
    char author[100] = {}, organisation[100] = {}, system[100] = {}, version[100] = {};
    if (edition_.open(path, 0, 0.001, 0.001, 0.001, 2, 1, author, organisation, system, version) < 0) {
        return Fail(sxfwork::LibraryReason(edition_, kReasonOpen, path));
    }
    tbl->head.groups = 0;
    refusedGroups_.clear();
    bool sheetNamed = false;
    bool tooMany = false;
    ReadAssemblies<Sfigorg_StructDF>(2, [&](int, Sfigorg_StructDF& org) {
        org.name[kSxfStringBytes - 1] = 0;
        const int32_t kind = org.flag;
        // Only a composite that makes a group can be the sheet's group: a
        // part named "sheet" leaves the sheet a group of its own.
        if (std::strcmp(org.name, kSheetGroup) == 0 && kind >= 1 && kind <= 3) sheetNamed = true;
        if (kind >= 1 && kind <= 3) {
            if (tbl->head.groups >= kGroupCapacity - 1) {
                tooMany = true;
            } else {
                GROUP_REC& g = tbl->group[tbl->head.groups++];
                std::memset(&g, 0, sizeof g);
                std::memcpy(g.name, org.name, sizeof g.name);
                g.flags = kind == 1 ? 0x01 : kind == 2 ? 0x11 : 0x21;
                g.scale_x = g.scale_y = 1.0;
            }
        }
        // The composite's features are left unread: the library hands out
        // each assembly on its own, and the groups need only the names.
    });
    edition_.close();
    if (tooMany) return Fail(std::string(kReasonTooManyGroups) + "\n" + path);
    if (!sheetNamed) {
        GROUP_REC& g = tbl->group[tbl->head.groups++];
        std::memset(&g, 0, sizeof g);
        std::memcpy(g.name, kSheetGroup, sizeof kSheetGroup);
        g.flags = 0x01;
        g.scale_x = g.scale_y = 1.0;
    }
    return 1;
}

// A group's name is the bytes in front of its last one, which holds the
// layer of the group's placement.
int CSxfPortBase::GetGroupNo(const char* name) {
    for (int g = 0; g < tbl->head.groups; ++g)
        if (std::strncmp(tbl->group[g].name, name, sizeof tbl->group[g].name - 1) == 0) return g;
    return -1;
}

int CSxfPortBase::GetSheetNo() {
    const int g = GetGroupNo(kSheetGroup);
    return g < 0 ? tbl->head.groups : g;
}

// ---------------------------------------------------------------- features

int CSxfPortBase::ConvertFeature(int g, const char* name, void* record, bool annotations,
                                 std::vector<char>* out) {
    RecordBuffer buf(*out);
    // A feature converted in its group, or outside any group for g < 0.
    const auto convert = [&](auto* s, auto* r) { return g < 0 ? Exchange(s, r) : Exchange(g, s, r); };
    const auto simple = [&](auto* s, auto rec, auto put) {
        const int done = convert(s, &rec);
        if (done) {
            buf.Name(name);
            put(rec);
        }
        return done;
    };
    // A record holding point arrays: written when converted, freed either way.
    const auto owning = [&](auto* s, auto& rec, auto put) {
        const int done = convert(s, &rec);
        if (done) {
            buf.Name(name);
            put(rec);
        }
        FreePoints(rec);
        return done;
    };
    const auto fixed = [&](const auto& rec) { buf.Put(&rec, sizeof rec); };
    const Kind kind = sxfwork::KindOf(name);
    int done = 0;
    switch (kind) {
    case Kind::kPoint: done = simple(static_cast<Point_Marker_StructDF*>(record), PTDT{}, fixed); break;
    case Kind::kLine: done = simple(static_cast<Line_StructDF*>(record), LINE{}, fixed); break;
    case Kind::kCircle:
        done = std::strcmp(name, "ARC") == 0 ? simple(static_cast<Arc_StructDF*>(record), CIRL{}, fixed)
                                             : simple(static_cast<Circle_StructDF*>(record), CIRL{}, fixed);
        break;
    case Kind::kEllipse:
        done = std::strcmp(name, "ELLIPSE_ARC") == 0
                   ? simple(static_cast<Ellipse_Arc_StructDF*>(record), DAEN{}, fixed)
                   : simple(static_cast<Ellipse_StructDF*>(record), DAEN{}, fixed);
        break;
    case Kind::kText: {
        // A text without characters has no size to place it by: it is
        // dropped and counted rather than written with a character size of 0.
        auto* s = static_cast<Text_StructDF*>(record);
        S_WORD r{};
        done = convert(s, &r);
        if (done && r.text[0] == '\0') {
            ++skipped_.emptyTexts;
            done = 0;
        } else if (done) {
            buf.Name(name);
            fixed(r);
        }
        break;
    }
    case Kind::kPolyline: {
        POLY r{};
        done = owning(static_cast<Polyline_StructDF*>(record), r, [&](const POLY& p) { buf.Poly(p); });
        break;
    }
    case Kind::kSpline: {
        SPLN r{};
        done = owning(static_cast<Spline_StructDF*>(record), r, [&](const SPLN& p) { buf.Spline(p); });
        break;
    }
    case Kind::kLabel: {
        auto r = std::make_unique<LABEL>();
        done = owning(static_cast<Label_StructDF*>(record), *r, [&](const LABEL& l) { buf.Label(l); });
        break;
    }
    case Kind::kBalloon: {
        auto r = std::make_unique<BALLOON>();
        done = owning(static_cast<Balloon_StructDF*>(record), *r,
                      [&](const BALLOON& b) { buf.Balloon(b); });
        break;
    }
    case Kind::kMeasure: {
        if (!annotations) return 0;
        auto r = std::make_unique<MEASURE>();
        if (std::strcmp(name, "LINEAR_DIMENSION") == 0) {
            done = convert(static_cast<LinearDim_StructDF*>(record), r.get());
        } else if (std::strcmp(name, "ANGULAR_DIMENSION") == 0) {
            done = convert(static_cast<AngularDim_StructDF*>(record), r.get());
        } else if (std::strcmp(name, "RADIUS_DIMENSION") == 0) {
            done = convert(static_cast<RadiusDim_StructDF*>(record), r.get());
        } else {
            done = convert(static_cast<DiameterDim_StructDF*>(record), r.get());
        }
        if (done) {
            buf.Name(name);
            buf.Put(r.get(), sizeof(MEASURE));
        }
        break;
    }
    case Kind::kHatch: {
        if (!annotations) return 0;
        HATCH r{};
        const int refusedBefore = skipped_.hatchesWithoutPattern;
        if (std::strcmp(name, "EXTERNALLY_DEFINED_HATCH") == 0) {
            done = convert(static_cast<Externally_Defined_Hatch_StructDF*>(record), &r);
        } else if (std::strcmp(name, "FILL_AREA_STYLE_COLOUR") == 0) {
            done = convert(static_cast<Fill_area_style_colour_StructDF*>(record), &r);
        } else if (std::strcmp(name, "FILL_AREA_STYLE_HATCHING") == 0) {
            done = convert(static_cast<Fill_area_style_hatching_StructDF*>(record), &r);
        } else {
            done = convert(static_cast<Fill_area_style_tiles_Struct*>(record), &r);
        }
        if (done) {
            // A pattern that put nothing inside its boundary (tiles larger
            // than the frame) leaves a hatching the program does not keep:
            // told like a refused pattern, once.
            const int32_t figures = r.point_count + r.line_count + r.circle_count + r.ellipse_count;
            if (figures == 0 && skipped_.hatchesWithoutPattern == refusedBefore) ++skipped_.hatchesWithoutPattern;
            buf.Name(name);
            buf.Hatch(r);
        }
        FreeArrays(r);
        break;
    }
    default: return 0;
    }
    return done ? 1 : -1;
}

// ---------------------------------------------------------------- the sheet

int CSxfPortBase::ReadSheet(CFile* file) {
    if (!AdvanceStep()) return 0;
    // The sheet's figures are held until its placements have settled the
    // groups: a group removed in front of "sheet" moves its index down, and
    // the figures must carry the index the written table gives it.
    std::vector<char> held;
    std::vector<HeldRecord> figures;
    const int sheetBefore = GetSheetNo();
    CZemInfo zem;
    ReadAssemblies<Sheet_StructDF>(1, [&](int, Sheet_StructDF& sheet) {
        sheet.name[kSxfStringBytes - 1] = 0;
        DRAW_HEADER& d = tbl->head.drawing;
        CopyCut(reinterpret_cast<char*>(d.reserved), sizeof d.reserved, sheet.name);
        if (sheet.type >= 0 && sheet.type <= 4) {
            std::memset(d.paper, 0, sizeof d.paper);
            d.paper[0] = 'A';
            d.paper[1] = static_cast<char>('0' + sheet.type);
        } else if (sheet.type == 9) {
            std::memset(d.paper, 0, sizeof d.paper);
            std::memcpy(d.paper, "FREE", 4);
            d.paper_width = sheet.x;
            d.paper_height = sheet.y;
        }
        if (sheet.orient == 1) d.orientation = kLandscape;
        if (sheet.orient == 0) d.orientation = kPortrait;
        int w = d.paper_width, h = d.paper_height;
        zem.GetPaperSize(d.paper, d.orientation, &w, &h);
        d.paper_width = w;
        d.paper_height = h;

        ReadFeatures([&](const char* name, void* feature) {
            RecordBuffer buf(held);
            if (std::strcmp(name, "SFIG_LOCATE") == 0) {
                Sfigloc_StructDF p;
                std::memcpy(&p, feature, sizeof p);
                p.name[kSxfStringBytes - 1] = 0;
                const int g = GetGroupNo(p.name);
                if (RefusedPlacement(p)) {
                    // Dividing by such a ratio is what the program would do
                    // next: the group keeps scale 1 and is not placed.
                    ++skipped_.refusedPlacements;
                    if (g >= 0) refusedGroups_.emplace_back(p.name);
                } else {
                    if (g >= 0) {
                        // The byte behind the name: the layer the group is placed on.
                        char* groupName = tbl->group[g].name;
                        groupName[sizeof tbl->group[g].name - 1] = static_cast<char>(p.layer & 0xFF);
                        tbl->group[g].origin_x = p.x;
                        tbl->group[g].origin_y = p.y;
                        tbl->group[g].angle = p.angle / 180 * kPi;
                        tbl->group[g].scale_x = p.ratio_x;
                        tbl->group[g].scale_y = p.ratio_y;
                    }
                    buf.Name(name);
                    buf.Put(&p, sizeof p);
                }
            } else if (std::strcmp(name, "ATTRIBUTE") == 0) {
                buf.Name(name);
                buf.Put(feature, sxfwork::kAttribute);
            } else {
                const size_t at = held.size() + sxfwork::kNameBytes;
                const int done = ConvertFeature(sheetBefore, name, feature, false, &held);
                if (done > 0) figures.push_back({at, held.size() - at, sxfwork::KindOf(name)});
                if (done == 0) ++skipped_.droppedFigures;
            }
        });
    });

    // The groups: to the paper's centre, and those that cannot be shown
    // (a scale not above 0, a refused placement) removed.
    const double halfW = tbl->head.drawing.paper_width / 2.0;
    const double halfH = tbl->head.drawing.paper_height / 2.0;
    int kept = 0;
    for (int g = 0; g < tbl->head.groups; ++g) {
        GROUP_REC& grp = tbl->group[g];
        bool refused = false;
        for (const std::string& r : refusedGroups_)
            if (std::strncmp(r.c_str(), grp.name, sizeof grp.name - 1) == 0) refused = true;
        const bool unusable =
            refused || !(grp.scale_x > 0) || !(grp.scale_y > 0) || !Finite(grp.scale_x) || !Finite(grp.scale_y);
        if (unusable && std::strncmp(grp.name, kSheetGroup, sizeof grp.name) == 0) {
            // The sheet's figures need their group: it stays, at scale 1.
            grp.scale_x = grp.scale_y = 1.0;
            refusedGroups_.erase(std::remove(refusedGroups_.begin(), refusedGroups_.end(), kSheetGroup),
                                 refusedGroups_.end());
        } else if (unusable) {
            if (!refused) refusedGroups_.emplace_back(grp.name, strnlen(grp.name, sizeof grp.name - 1));
            continue;
        }
        GROUP_REC moved = grp;
        moved.origin_x -= halfW;
        moved.origin_y -= halfH;
        tbl->group[kept++] = moved;
    }
    for (int g = kept; g < tbl->head.groups; ++g) std::memset(&tbl->group[g], 0, sizeof tbl->group[g]);
    tbl->head.groups = static_cast<int16_t>(kept);

    const int sheetAfter = GetSheetNo();
    if (sheetAfter != sheetBefore)
        for (const HeldRecord& r : figures)
            MoveGroup(held.data() + r.payload, r.bytes, r.kind, static_cast<int16_t>(sheetBefore),
                      static_cast<int16_t>(sheetAfter));
    try {
        RecordBuffer(held).Name(sxfwork::kEof);
        sxfwork::FlushTo(file, held);
    } catch (const CFileException&) {
        return Fail(std::string(kReasonWorkWrite) + "\n" + file->GetFilePath());
    }
    return 1;
}

// ---------------------------------------------------------------- composite curves

int CSxfPortBase::ReadFrame(CFile* file) {
    if (!AdvanceStep()) return 0;
    try {
        file->Seek(4, CFile::begin);
        int32_t curves = 0;
        std::vector<char> bytes;
        ReadAssemblies<Ccurve_Org_StructDF>(3, [&](int id, Ccurve_Org_StructDF& curve) {
            RecordBuffer buf(bytes);
            buf.PutInt(id);
            buf.Put(&curve, sizeof curve);
            const int32_t colourCode = curve.color;
            const int32_t typeCode = curve.type;
            const int32_t widthCode = curve.line_width;
            const auto attributes = [&](H_FIG& h) {
                h.id = id;
                h.colour = static_cast<int32_t>(GetColor(colourCode));
                h.line_kind = static_cast<uint8_t>(GetLkind(typeCode));
                h.line_width = static_cast<uint8_t>(GetWide(widthCode));
            };
            ReadFeatures([&](const char* name, void* feature) {
                if (std::strcmp(name, "POLYLINE") == 0) {
                    POLY r{};
                    if (Exchange(static_cast<Polyline_StructDF*>(feature), &r)) {
                        attributes(r.header);
                        buf.Name(name);
                        buf.Poly(r);
                    }
                    FreePoints(r);
                } else if (std::strcmp(name, "ARC") == 0) {
                    CIRL r{};
                    if (Exchange(static_cast<Arc_StructDF*>(feature), &r)) {
                        attributes(r.header);
                        buf.Name(name);
                        buf.Put(&r, sizeof r);
                    }
                } else if (std::strcmp(name, "ELLIPSE_ARC") == 0) {
                    DAEN r{};
                    if (Exchange(static_cast<Ellipse_Arc_StructDF*>(feature), &r)) {
                        attributes(r.header);
                        buf.Name(name);
                        buf.Put(&r, sizeof r);
                    }
                } else if (std::strcmp(name, "SPLINE") == 0) {
                    SPLN r{};
                    if (Exchange(static_cast<Spline_StructDF*>(feature), &r)) {
                        attributes(r.header);
                        buf.Name(name);
                        buf.Spline(r);
                    }
                    FreePoints(r);
                } else {
                    ++skipped_.droppedFigures;
                }
            });
            buf.Name(sxfwork::kEof);
            sxfwork::FlushTo(file, bytes);
            ++curves;
        });
        file->Seek(0, CFile::begin);
        file->Write(&curves, sizeof curves);
        file->SeekToEnd();
    } catch (const CFileException&) {
        return Fail(std::string(kReasonWorkWrite) + "\n" + file->GetFilePath());
    }
    return 1;
}

// ---------------------------------------------------------------- composite figures

int CSxfPortBase::ReadObject(CFile* file) {
    rasterRead = 0;
    rasterNote_.clear();
    if (!AdvanceStep()) return 0;
    try {
        file->Seek(4, CFile::begin);
        int32_t composites = 0;
        std::vector<char> bytes;
        ReadAssemblies<Sfigorg_StructDF>(2, [&](int, Sfigorg_StructDF& org) {
            org.name[kSxfStringBytes - 1] = 0;
            RecordBuffer buf(bytes);
            buf.Put(&org, sizeof org);

            const int32_t kind = org.flag;
            const bool plain = kind == 3 || kind == 4;
            bool refused = false;
            for (const std::string& r : refusedGroups_)
                if (r == org.name) refused = true;
            // A composite that names no group draws on the sheet.
            int g = -1;
            if (!plain) {
                g = GetGroupNo(org.name);
                if (g < 0) g = GetSheetNo();
            }
            const bool raster = std::strncmp(org.name, kRasterPrefix, kRasterPrefixBytes) == 0;
            // Every frame of a raster composite frames the one image its name
            // names, and a later frame replaces an earlier: the image is read
            // once, after the composite, on the last frame that can hold it
            // (four vertices), or on the last one when none can.
            POLY frame{};
            std::vector<DPT> corners;
            bool framed = false;

            ReadFeatures([&](const char* name, void* feature) {
                if (std::strcmp(name, "SFIG_LOCATE") == 0) {
                    Sfigloc_StructDF p;
                    std::memcpy(&p, feature, sizeof p);
                    p.name[kSxfStringBytes - 1] = 0;
                    if (RefusedPlacement(p)) {
                        ++skipped_.refusedPlacements;
                    } else {
                        buf.Name(name);
                        buf.Put(&p, sizeof p);
                    }
                } else if (refused && !plain) {
                    ++skipped_.droppedFigures;
                } else if (raster && std::strcmp(name, "POLYLINE") == 0) {
                    POLY r{};
                    auto* s = static_cast<Polyline_StructDF*>(feature);
                    const bool taken = plain ? Exchange(s, &r) : Exchange(g, s, &r);
                    const bool holds = taken && r.count >= 4 && r.points != nullptr;
                    if (taken && (holds || corners.size() < 4)) {
                        frame = r;
                        corners.assign(r.points, r.points + (holds ? 4 : 0));
                        framed = true;
                    }
                    FreePoints(r);
                } else if (ConvertFeature(plain ? -1 : g, name, feature, true, &bytes) == 0) {
                    ++skipped_.droppedFigures;
                }
                if (bytes.size() >= (1 << 20)) sxfwork::FlushTo(file, bytes);
            });
            if (framed) {
                frame.points = corners.empty() ? nullptr : corners.data();
                frame.count = static_cast<int32_t>(corners.size());
                ReadRaster(org.name + kRasterPrefixBytes, frame, GetGroupNo(org.name));
            }
            buf.Name(sxfwork::kEof);
            sxfwork::FlushTo(file, bytes);
            ++composites;
        });
        file->Seek(0, CFile::begin);
        file->Write(&composites, sizeof composites);
        file->SeekToEnd();
    } catch (const CFileException&) {
        return Fail(std::string(kReasonWorkWrite) + "\n" + file->GetFilePath());
    }
    return 1;
}

// ---------------------------------------------------------------- raster image

int CSxfPortBase::ReadRaster(const char* name, const POLY& frame, int group) {
    const std::string file(name);
    const auto leftOut = [&]() {
        ++skipped_.rasterLeftOut;
        if (!rasterNote_.empty()) rasterNote_ += "\n";
        rasterNote_ += std::string(kRasterLeftOut) + file;
        return 0;
    };
    if (!PlainFileName(file) || frame.count < 4 || !frame.points) return leftOut();
    std::string folder = imageFolder_;
    if (folder.empty()) {
        folder.assign(srcPath, strnlen(srcPath, sizeof srcPath));
        const size_t slash = folder.rfind('/');
        folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
    }
    const std::string path = folder + file;

    // The pixel buffer is sized to the image: a first read into a modest
    // buffer, and one more at the cap when the image is larger.
    BMPDATA image{};
    std::vector<uint8_t> palette(CRasterPort::kPaletteBytes);
    std::vector<uint8_t> pixels;
    int read = 0;
    for (uint64_t capacity : {kRasterFirstTry, kRasterPixelCap}) {
        pixels.assign(static_cast<size_t>(capacity), 0);
        image = BMPDATA{};
        image.palette = reinterpret_cast<RGBQUAD*>(palette.data());
        image.pixels = pixels.data();
        CRasterPort port(&image, capacity, palette.size());
        read = port.ReadFile(path.c_str());
        if (read || port.LastError() != CRasterPort::kTooLarge) break;
    }
    const BITMAPINFOHEADER info = image.info_header;
    const int bits = info.biBitCount;
    if (!read || info.biWidth <= 0 || info.biHeight == 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 24))
        return leftOut();
    const uint64_t w = static_cast<uint64_t>(info.biWidth);
    const uint64_t h = static_cast<uint64_t>(info.biHeight < 0 ? -static_cast<int64_t>(info.biHeight) : info.biHeight);
    const uint64_t row = (w * static_cast<uint64_t>(bits) + 31) / 32 * 4;
    if (row * h > pixels.size()) return leftOut();
    pixels.resize(static_cast<size_t>(row * h));
    pixels.shrink_to_fit();

    bmpPixels_ = std::move(pixels);
    bmpPalette_ = std::move(palette);
    bmp = image;
    bmp.palette = reinterpret_cast<RGBQUAD*>(bmpPalette_.data());
    bmp.pixels = bmpPixels_.data();
    bmp.header.layer = frame.header.layer;
    bmp.header.group = frame.header.group;
    if (group >= 0) bmp.header.group = static_cast<int16_t>(group);
    bmp.corners[0] = frame.points[1];
    bmp.corners[1] = frame.points[2];
    bmp.corners[2] = frame.points[3];
    bmp.corners[3] = frame.points[0];
    rasterRead = 1;
    return 1;
}
