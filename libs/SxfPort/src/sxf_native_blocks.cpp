// The block section of the native file: every composite figure of kind 3
// (drawing group) or 4 (part) becomes a master with its figures, and every
// placement on the sheet becomes inserts, with the placements found inside
// the placed composite, down to nine levels, as the insert's nested levels.
//
// A master's head holds 49 bytes of its composite's name: longer names are
// cut on a whole character, and every look-up by name (registry,
// composites) compares the cut names, so a placement still finds its
// master. Levels grow to whatever they collect.
#include <cmath>
#include <cstring>
#include <memory>
#include <algorithm>
#include <string>
#include <vector>

#include "SxfPort/SxfPortBase.h"
#include "measureset/measureset.h"
#include "platform/clock.h"
#include "platform/sjis.h"
#include "sxf_native_io.h"
#include "sxf_work_records.h"
#include "math/pi.h"

using sxfwork::Kind;
using sxfwork::OutBuf;
using sxfwork::WorkIn;

namespace {

using korvo_math::kPi;
// A placement at depth d is stored in levels[d - 1]. CollectNested stops descending at depth 9, so
// the highest index it fills is 8.
constexpr int kNestLevels = 10;
// Entries of the nested levels of the whole section: a composite that
// places another many times over nine levels would otherwise grow without
// bound.
constexpr size_t kMaxNestEntries = 1000000;
// This and the next name are compared as prefixes: a sheet placement that belongs to a group and
// starts with either one gives no insert.
constexpr char kRasterGroup[] = "$$RASTER$$";
constexpr char kContourGroup[] = "$$CONTOUR$$";

// A composite's name as a head holds it: 49 bytes at most, cut on a whole
// character.
std::string HeadName(const char* name) {
    // The length is bounded by the field size, so a name without a terminator is not read past its
    // field.
    const std::string_view text(name, strnlen(name, kSxfStringBytes));
    size_t keep = 0;
    // With 48 single-byte characters followed by a two-byte one, next becomes 50, which exceeds
    // 49. The loop stops with keep at 48 rather than splitting the last character.
    for (auto it = SjisChars(text).begin(); it != SjisChars(text).end(); ++it) {
        const size_t next = it.offset() + (*it).size();
        if (next > sizeof(OBJ_PARAM::name) - 1) break;
        keep = next;
    }
    return std::string(text.substr(0, keep));
}

// The whole field is zeroed first and at most its size less one is copied, so a head's name is
// always terminated and SameHeadName can compare it.
void SetName(OBJ_PARAM* head, const std::string& name) {
    std::memset(head->name, 0, sizeof head->name);
    std::memcpy(head->name, name.data(), std::min(name.size(), sizeof head->name - 1));
}

bool SameHeadName(const OBJ_PARAM& head, const std::string& name) {
    return std::strncmp(head.name, name.c_str(), sizeof head.name) == 0;
}

// The placement's attributes on a head: every figure keeps its own.
void Place(OBJ_PARAM* head, const Sfigloc_StructDF& p, int16_t group) {
    // Name and registration numbers are not touched here. GetRegno clears the whole head, so it
    // has to run before this function, not after it.
    head->group = group;
    head->layer = head->line_kind = head->line_width = -1;
    head->colour = -1;
    head->point = DPT{p.x, p.y};
    // Degrees become radians: 90 gives π/2.
    head->angle = p.angle / 180 * kPi;
    head->x_scale = p.ratio_x;
    head->y_scale = p.ratio_y;
}

// The k figures built replace the last k of the record's own figures of
// that kind; its counts stay.
template <typename Figure>
void ReplaceLast(Figure* own, int ownCount, int capacity, const Figure* built, int k, const H_FIG& header) {
    for (int j = 0; j < k; ++j) {
        // With ownCount 5 and k 2 the slots are 3 and 4. When more was built than the record owns,
        // the leading figures fall on negative slots and are dropped: ownCount 1 and k 2 leaves
        // only built[1], in slot 0.
        const int slot = ownCount - k + j;
        if (slot < 0 || slot >= capacity) continue;
        own[slot] = built[j];
        own[slot].header = header;
    }
}

// Rebuilds the arrowheads of a label's or balloon's request at 1/r.
void RebuildArrow(ARROW* own, const H_FIG& header, double r) {
    // The rebuild runs on a copy with zeroed counts, so that afterwards the counts tell how many
    // figures were built. Only figures go back to the record; its own size and scales keep their
    // values. At r = 2 a size of 3 is built as 1.5.
    ARROW scratch = *own;
    scratch.point_count = scratch.line_count = scratch.circle_count = 0;
    scratch.size /= r;
    scratch.scale1 /= r;
    scratch.scale2 /= r;
    CMeasureList measures;
    measures.MakeArrow(&scratch);
    ReplaceLast(own->points, own->point_count, kArrowFigures, scratch.points, scratch.point_count, header);
    ReplaceLast(own->lines, own->line_count, kArrowFigures, scratch.lines, scratch.line_count, header);
    ReplaceLast(own->circles, own->circle_count, kArrowFigures, scratch.circles, scratch.circle_count, header);
}

// A dimension keeps its arrow data in its own fields, so an ARROW is put together from them first.
// The record's stored arrow size and end scales stay as they were; only the trailing figures
// change.
void RebuildArrow(MEASURE* m, double r) {
    ARROW scratch{};
    // For kind 503 the first arrow's kind and direction stay at the zeros of the initialiser.
    if (m->kind != 503) {
        scratch.kind1 = m->arrow_kind1;
        scratch.dir1 = m->arrow_dir1;
    }
    scratch.kind2 = m->arrow_kind2;
    scratch.dir2 = m->arrow_dir2;
    scratch.size = m->arrow_size / r;
    scratch.scale1 = m->end_scale1 / r;
    scratch.scale2 = m->end_scale2 / r;
    // Definition points 2 and 3 are where the dimension's arrows stand.
    scratch.tip1 = m->def_points[2];
    scratch.tip2 = m->def_points[3];
    CMeasureList measures;
    // Kind 505 is built by MakeArrow2, which also gets the dimension's first circle.
    if (m->kind == 505) {
        scratch.circles[0] = m->circles[0];
        measures.MakeArrow2(&scratch);
    } else {
        measures.MakeArrow(&scratch);
    }
    H_FIG header{};
    // The last assignment that applies wins: a circle's header goes before a line's, and a line's
    // before a point's. A dimension with none of them gives a zeroed header.
    if (m->point_count > 0) header = m->points[0].header;
    if (m->line_count > 0) header = m->lines[0].header;
    if (m->circle_count > 0) header = m->circles[0].header;
    ReplaceLast(m->points, m->point_count, kMeasurePoints, scratch.points, scratch.point_count, header);
    ReplaceLast(m->lines, m->line_count, kMeasureLines, scratch.lines, scratch.line_count, header);
    ReplaceLast(m->circles, m->circle_count, kMeasureCircles, scratch.circles, scratch.circle_count, header);
}

// A master's record of `kind` adjusted to the master's size rate.
void Adjust(Kind kind, std::vector<char>& payload, double r) {
    // GetRate also gives 1 when it finds no usable rate, so such a master's records are copied
    // unchanged. Kinds not named below are never changed either.
    if (r == 1) return;
    if (kind == Kind::kPoint) {
        PTDT p;
        std::memcpy(&p, payload.data(), sizeof p);
        p.size /= r;
        std::memcpy(payload.data(), &p, sizeof p);
    } else if (kind == Kind::kMeasure) {
        // Records are copied out of the byte buffer and back, because the buffer promises no
        // alignment for the structure. The payload's length does not change, so the records behind
        // it are not affected.
        auto m = std::make_unique<MEASURE>();
        std::memcpy(m.get(), payload.data(), sizeof(MEASURE));
        RebuildArrow(m.get(), r);
        std::memcpy(payload.data(), m.get(), sizeof(MEASURE));
    } else if (kind == Kind::kLabel || kind == Kind::kBalloon) {
        H_FIG header;
        std::memcpy(&header, payload.data(), sizeof header);
        // In both kinds the ARROW is the last part of the payload, so it is found from the end,
        // whatever precedes it. The figure header is at the front.
        const size_t arrowAt = payload.size() - sizeof(ARROW);
        ARROW arrow;
        std::memcpy(&arrow, payload.data() + arrowAt, sizeof arrow);
        RebuildArrow(&arrow, header, r);
        std::memcpy(payload.data() + arrowAt, &arrow, sizeof arrow);
    }
}

// The master's kinds in the order of its counts.
constexpr Kind kMasterKinds[11] = {Kind::kPoint,   Kind::kLine,     Kind::kCircle, Kind::kEllipse,
                                   Kind::kText,    Kind::kSpline,   Kind::kPolyline, Kind::kLabel,
                                   Kind::kBalloon, Kind::kMeasure,  Kind::kHatch};

}  // namespace

// ---------------------------------------------------------------- look-ups

int CSxfPortBase::ReadBlockComposites() {
    // The list is read once and kept until WriteObjectList resets the flag, which it does before
    // and after its work.
    if (blockCompositesRead_) return 1;
    blockComposites_.clear();
    const std::string path = WorkPath("object.dat");
    sxfwork::WorkFile objects;
    if (!objects.Open(path)) return Fail(std::string(sxfwork::kReasonWorkOpen) + "\n" + path);
    // The bytes the counted sections mapped already, or the file.
    const sxfwork::WorkIndex* mapped =
        workSources_ != nullptr && workSources_->objects.loaded ? &workSources_->objects : nullptr;
    // One generic walk serves both the mapped bytes and the file, so the two sources give the same
    // list.
    const auto walk = [&](auto& in) {
        const int32_t n = in.Int();
        sxfwork::CheckedBytes(in, n, sizeof(Sfigorg_StructDF) + sxfwork::kNameBytes);
        for (int32_t i = 0; i < n; ++i) {
            Sfigorg_StructDF org;
            in.Read(&org, sizeof org);
            // The last byte is forced to zero before the field is used as a C string; a name that
            // fills the field loses that byte.
            org.name[kSxfStringBytes - 1] = 0;
            BlockComposite c;
            c.name = org.name;
            c.key = HeadName(org.name);
            c.kind = org.flag;
            // This is the position right behind the composite's own structure. WriteObjectList
            // seeks back to it once for each kind of figure.
            c.firstRecord = in.Position();
            char name[sxfwork::kNameBytes + 1];
            for (sxfwork::ReadName(in, name); std::strcmp(name, sxfwork::kEof) != 0; sxfwork::ReadName(in, name)) {
                const Kind kind = sxfwork::KindOf(name);
                if (kind == Kind::kLocate) {
                    Sfigloc_StructDF p;
                    in.Read(&p, sizeof p);
                    p.name[kSxfStringBytes - 1] = 0;
                    c.placements.push_back(p);
                } else {
                    // Figures are only passed over here. Their payloads are read again when the
                    // master is written.
                    sxfwork::TakePayload(in, kind, nullptr);
                }
            }
            blockComposites_.push_back(std::move(c));
        }
    };
    const std::string failure = sxfwork::Guard(objects.File(), [&]() {
        if (mapped != nullptr) {
            sxfwork::MemIn in(mapped->bytes.data(), mapped->bytes.size(), mapped->path);
            walk(in);
        } else {
            WorkIn in(objects.File());
            walk(in);
        }
    });
    // A list read halfway is discarded and the flag stays false, so no look-up works on part of
    // the composites and a later call starts again.
    if (!failure.empty()) {
        blockComposites_.clear();
        return Fail(failure);
    }
    blockCompositesRead_ = true;
    return 1;
}

// Names that agree in their first 49 bytes share a key, and the first composite in file order is
// found. The pointer leads into blockComposites_ and holds only until that list changes.
const CSxfPortBase::BlockComposite* CSxfPortBase::FindComposite(const char* name) const {
    const std::string key = HeadName(name);
    for (const BlockComposite& c : blockComposites_)
        if (c.key == key) return &c;
    return nullptr;
}

// The result is the largest number of placements in any single composite. It is 0 both when there
// are none and when the file could not be read.
int CSxfPortBase::GetBlockno() {
    if (!ReadBlockComposites()) return 0;
    size_t most = 0;
    for (const BlockComposite& c : blockComposites_) most = std::max(most, c.placements.size());
    return static_cast<int>(most);
}

// The rate comes from the composite that places `name`, not from `name` itself: the first one that
// has a group number and holds such a placement decides. Group scales of 50 and 100 give 75. Names
// are compared here in full, not cut, so callers must pass the uncut name.
double CSxfPortBase::GetRate(const char* name) {
    if (!ReadBlockComposites()) return 1;
    for (const BlockComposite& c : blockComposites_) {
        const int g = GetGroupNo(c.name.c_str());
        if (g < 0) continue;
        for (const Sfigloc_StructDF& p : c.placements) {
            if (std::strcmp(p.name, name) != 0) continue;
            const double rate = (tbl->group[g].scale_x + tbl->group[g].scale_y) / 2;
            // A rate that cannot be divided by leaves the sizes as they are.
            return std::isfinite(rate) && rate > 0 ? rate : 1;
        }
    }
    return 1;
}

int CSxfPortBase::GetRegno(const char* name, OBJ_PARAM* head) {
    // On a miss the head stays all zero, with an empty name and nest_no 0. The callers here ignore
    // the result and rely on that. The registry holds masters only and is filled while they are
    // written, so inserts must come after them.
    std::memset(head, 0, sizeof *head);
    const std::string key = HeadName(name);
    for (const OBJ_PARAM& r : registry_)
        if (SameHeadName(r, key)) {
            *head = r;
            return 1;
        }
    return 0;
}

// ---------------------------------------------------------------- nesting

int CSxfPortBase::GetNestBlock0(OBJ_PARAM* head, LINK* links) {
    // Each placement directly inside the named composite becomes a link of its own. `links` must
    // have room for all of them; WriteObjectList sizes the table by the same placement list before
    // the call.
    const BlockComposite* c = FindComposite(head->name);
    if (!c) return 0;
    int filled = 0;
    for (const Sfigloc_StructDF& p : c->placements) {
        LINK& link = links[filled];
        GetRegno(p.name, &link.head);
        Place(&link.head, p, head->group);
        OBJ_PARAM parent{};
        SetName(&parent, HeadName(p.name));
        parent.nest_no = link.head.nest_no;
        parent.group = head->group;
        // No entry contains the first nested level, which -1 marks. GetBasept then falls back to
        // the link's own point.
        nestContainer_ = -1;
        GetNestBlock1(&parent, &link);
        ++filled;
    }
    return filled;
}

// The walk goes depth first, but entries are stored by depth: all placements at one depth share a
// level, and the container index tells which entry of the level above holds each of them.
int CSxfPortBase::CollectNested(const OBJ_PARAM* parent, LINK* link, int depth) {
    const BlockComposite* c = FindComposite(parent->name);
    if (!c) return 1;
    // The index comes from the link's place in nestLinks_, so `link` must point into that vector,
    // and nestTable_ must run parallel to it.
    const size_t at = static_cast<size_t>(link - nestLinks_.data());
    if (at >= nestTable_.size()) return 0;
    // The member changes with every descent below, so this call keeps its own value for all its
    // entries and puts it back at the end.
    const int32_t container = nestContainer_;
    for (const Sfigloc_StructDF& p : c->placements) {
        // The count runs over all links of the section, not per link. At the limit the walk ends
        // with what it has, and the section is still written.
        if (nestEntries_ >= kMaxNestEntries) {
            ++skipped_.droppedFigures;
            return 1;
        }
        std::vector<NestEntry>& level = nestTable_[at].levels[depth - 1];
        NestEntry e{};
        GetRegno(p.name, &e.head);
        Place(&e.head, p, parent->group);
        // The parent's number replaces the one GetRegno found, so all entries below one link carry
        // the link's nest_no.
        e.head.nest_no = parent->nest_no;
        e.container = container;
        level.push_back(e);
        ++nestEntries_;
        // Entries at depth 9 are stored but not expanded. This limit also ends the descent for a
        // composite that places itself, directly or through others.
        if (depth < kNestLevels - 1) {
            OBJ_PARAM next{};
            SetName(&next, HeadName(p.name));
            next.nest_no = parent->nest_no;
            next.group = parent->group;
            // This is the index of the entry just added. If it is the third at depth 1, the index
            // is 2, and its children in levels[1] get container 2.
            nestContainer_ = static_cast<int32_t>(level.size() - 1);
            CollectNested(&next, link, depth + 1);
        }
    }
    nestContainer_ = container;
    return 1;
}

int CSxfPortBase::GetNestBlock1(OBJ_PARAM* parent, LINK* link) { return CollectNested(parent, link, 1); }

// Gives the point an entry's own point is relative to: that of its container one level up, or the
// link's point at level 0 and for any index out of range.
DPT CSxfPortBase::GetBasept(LINK* link, int level, int entry) {
    const size_t at = static_cast<size_t>(link - nestLinks_.data());
    if (level <= 0 || at >= nestTable_.size() || level >= kNestLevels) return link->head.point;
    const std::vector<NestEntry>& here = nestTable_[at].levels[level];
    if (entry < 0 || static_cast<size_t>(entry) >= here.size()) return link->head.point;
    const int32_t up = here[static_cast<size_t>(entry)].container;
    const std::vector<NestEntry>& above = nestTable_[at].levels[level - 1];
    if (up < 0 || static_cast<size_t>(up) >= above.size()) return link->head.point;
    return above[static_cast<size_t>(up)].head.point;
}

// ---------------------------------------------------------------- the section

int CSxfPortBase::WriteObjectList(CFile* out) {
    if (!AdvanceStep()) return 0;
    const std::string sheetPath = WorkPath("sheet.dat"), objectsPath = WorkPath("object.dat");
    sxfwork::WorkFile sheet, objects;
    if (!sheet.Open(sheetPath)) return Fail(std::string(sxfwork::kReasonWorkOpen) + "\n" + sheetPath);
    if (!objects.Open(objectsPath)) return Fail(std::string(sxfwork::kReasonWorkOpen) + "\n" + objectsPath);
    // The composites are read afresh for each section, so a list left from an earlier look-up is
    // not reused.
    blockCompositesRead_ = false;
    registry_.clear();
    nestEntries_ = 0;
    if (!ReadBlockComposites()) return 0;

    const std::string failure = sxfwork::Guard(out, [&]() {
        // Registration numbers wrap around with the tick count they come from.
        const uint32_t t0 = GetTickCount();
        OutBuf o(out);
        WorkIn fileIn(objects.File());
        const sxfwork::WorkIndex* mapped =
            workSources_ != nullptr && workSources_->objects.loaded ? &workSources_->objects : nullptr;
        sxfwork::MemIn mappedIn(mapped != nullptr ? mapped->bytes.data() : nullptr,
                                mapped != nullptr ? mapped->bytes.size() : 0, objectsPath);
        // The number of masters is known only at the end, so a zero is written here and
        // overwritten later at this position.
        const ULONGLONG mAt = out->GetPosition();
        int32_t masters = 0;
        o.Put(&masters, sizeof masters);
        std::vector<char> payload;
        for (size_t i = 0; i < blockComposites_.size(); ++i) {
            const BlockComposite& c = blockComposites_[i];
            if (c.kind != 3 && c.kind != 4) continue;
            OBJ_PARAM head{};
            SetName(&head, c.key);
            if (c.key.size() < c.name.size()) ++skipped_.cutNames;
            // The index counts skipped composites too, so numbers are distinct but may have gaps:
            // with t0 = 5000 and a composite of another kind at index 1, the masters get 5000 and
            // 5002.
            head.reg_no = head.obj_no = head.nest_no = static_cast<int32_t>(t0 + static_cast<uint32_t>(i));
            registry_.push_back(head);
            const double r = GetRate(c.name.c_str());
            // The counts go in front of the records: the records are
            // gathered first.
            OBJ_COUNT counts{};
            // The counts are addressed as an array from point_count on. OBJ_COUNT must therefore
            // hold eleven consecutive 32-bit counts in the order of kMasterKinds.
            int32_t* count = &counts.point_count;
            std::vector<char> records;
            // Each pass reads the composite from its first record and takes one kind, so records
            // come out grouped by kind and in file order within it. Placements are not among the
            // master kinds; they appear only in the inserts.
            const auto gather = [&](auto& in, int k) {
                in.Seek(c.firstRecord);
                char name[sxfwork::kNameBytes + 1];
                for (sxfwork::ReadName(in, name); std::strcmp(name, sxfwork::kEof) != 0;
                     sxfwork::ReadName(in, name)) {
                    const Kind kind = sxfwork::KindOf(name);
                    if (kind != kMasterKinds[k]) {
                        sxfwork::TakePayload(in, kind, nullptr);
                        continue;
                    }
                    payload.clear();
                    sxfwork::TakePayload(in, kind, &payload);
                    Adjust(kind, payload, r);
                    records.insert(records.end(), payload.begin(), payload.end());
                    ++count[k];
                    CheckMessage();
                }
            };
            for (int k = 0; k < 11; ++k) {
                if (mapped != nullptr) {
                    gather(mappedIn, k);
                } else {
                    gather(fileIn, k);
                }
            }
            o.Put(&head, sizeof head);
            o.Put(&counts, sizeof counts);
            o.Put(records.data(), records.size());
            ++masters;
        }

        int32_t inserts = 0;
        std::vector<char> links;
        const auto writeLink = [&](LINK& link, size_t at) {
            NestLink& nest = nestTable_[at];
            int32_t n = 0;
            // The number of levels is one past the deepest level that holds anything.
            for (int k = 0; k < kNestLevels; ++k)
                if (!nest.levels[k].empty()) n = k + 1;
            link.level_count = n;
            sxfwork::RecordBuffer buf(links);
            buf.PutInt(n);
            buf.Put(&link.head, sizeof link.head);
            for (int k = 0; k < n; ++k) {
                std::vector<NestEntry>& level = nest.levels[k];
                buf.PutInt(static_cast<int32_t>(level.size()));
                for (size_t e = 0; e < level.size(); ++e) {
                    // Levels must be handled from the outermost inwards: each point is made
                    // absolute in place, and the next level adds it as its base. With the link at
                    // x = 100, an entry at 10 becomes 110 and its child at 5 becomes 115.
                    const DPT base = GetBasept(&link, k, static_cast<int>(e));
                    level[e].head.point.x += base.x;
                    level[e].head.point.y += base.y;
                    buf.Put(&level[e].head, sizeof level[e].head);
                }
            }
            o.Put(links.data(), links.size());
            links.clear();
        };
        const auto clearTable = [&](size_t n) {
            // Both vectors get the same size, at least one element, so index 0 exists even for an
            // empty composite. References to links must be taken after this call, since it
            // replaces the elements.
            nestLinks_.assign(std::max<size_t>(n, 1), LINK{});
            nestTable_.assign(std::max<size_t>(n, 1), NestLink{});
        };
        // Output still held in the buffer is not part of the file position, so it has to go out
        // before the place of the insert count is noted.
        o.Flush();
        const ULONGLONG insertsAt = out->GetPosition();
        o.Put(&inserts, sizeof inserts);
        if (masters > 0) {
            WorkIn sheetIn(sheet.File());
            sxfwork::WalkSheet(sheetIn, [&](const char*, Kind kind) {
                // The handler returns false for a record it has not read, and true once it has
                // consumed the placement.
                if (kind != Kind::kLocate) return false;
                Sfigloc_StructDF p;
                sheetIn.Read(&p, sizeof p);
                p.name[kSxfStringBytes - 1] = 0;
                CheckMessage();
                const int g = GetGroupNo(p.name);
                // A placement that has a group number is opened up: each placement inside its
                // composite becomes an insert. Any other placement is itself one insert, with
                // group -1.
                if (g >= 0) {
                    if (std::strncmp(p.name, kRasterGroup, sizeof kRasterGroup - 1) == 0 ||
                        std::strncmp(p.name, kContourGroup, sizeof kContourGroup - 1) == 0)
                        return true;
                    const BlockComposite* c = FindComposite(p.name);
                    clearTable(c ? c->placements.size() : 0);
                    OBJ_PARAM head{};
                    SetName(&head, HeadName(p.name));
                    head.group = static_cast<int16_t>(g);
                    const int filled = GetNestBlock0(&head, nestLinks_.data());
                    inserts += filled;
                    for (int l = 0; l < filled; ++l) writeLink(nestLinks_[static_cast<size_t>(l)], static_cast<size_t>(l));
                } else {
                    ++inserts;
                    clearTable(1);
                    LINK& link = nestLinks_[0];
                    GetRegno(p.name, &link.head);
                    Place(&link.head, p, -1);
                    OBJ_PARAM parent = link.head;
                    // The name is set from the placement because GetRegno leaves it empty when the
                    // composite is no master, and the nested look-up goes by this name.
                    SetName(&parent, HeadName(p.name));
                    nestContainer_ = -1;
                    GetNestBlock1(&parent, &link);
                    writeLink(link, 0);
                }
                return true;
            });
        }
        // The buffer must be empty before the file is repositioned, or its remaining bytes would
        // land at the wrong place. The final seek to the end lets later output follow this
        // section.
        o.Flush();
        out->Seek(static_cast<LONGLONG>(mAt), CFile::begin);
        out->Write(&masters, sizeof masters);
        out->Seek(static_cast<LONGLONG>(insertsAt), CFile::begin);
        out->Write(&inserts, sizeof inserts);
        out->SeekToEnd();
    });
    // This runs after a failure as well, since Guard hands the failure back as text; no links or
    // composites stay behind for the next section.
    nestLinks_.clear();
    nestTable_.clear();
    registry_.clear();
    blockComposites_.clear();
    blockCompositesRead_ = false;
    return failure.empty() ? 1 : Fail(failure);
}
