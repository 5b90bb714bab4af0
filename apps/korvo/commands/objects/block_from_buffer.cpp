#include "objects/block_from_buffer.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "objset/objset.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/sjis.h"

namespace block_from_buffer {

namespace {

// Every head of the nesting levels of `link`, as visit(level, head), level
// by level; a missing array or a negative count holds none.
template <typename Visit>
void EachNestedHead(const LINK& link, Visit visit) {
    const int32_t count = link.level_count;
    const int32_t levels = link.levels == nullptr || count < 0 ? 0 : count;
    for (int32_t k = 0; k < levels; ++k) {
        NEST_LEVEL level;
        std::memcpy(&level, &link.levels[k], sizeof level);
        if (level.heads == nullptr) continue;
        for (int32_t h = 0; h < level.head_count; ++h) {
            OBJ_PARAM head;
            std::memcpy(&head, &level.heads[h], sizeof head);
            visit(k, head);
        }
    }
}

// Every registration number the insertion places: its own and its
// nested heads'.
std::vector<int32_t> PlacedNumbers(const LINK& insertion) {
    const int32_t own = insertion.head.reg_no;
    std::vector<int32_t> numbers{own};
    EachNestedHead(insertion, [&numbers](int32_t, const OBJ_PARAM& head) {
        const int32_t number = head.reg_no;
        numbers.push_back(number);
    });
    return numbers;
}

// The bytes of the file at `from` written into `to`; false when a read or
// write fails.
bool CopyInto(const std::string& from, CFile& to) {
    try {
        CFile source;
        if (!source.Open(from.c_str(), CFile::modeRead | CFile::shareDenyWrite)) return false;
        std::vector<unsigned char> block(1 << 16);
        for (;;) {
            const UINT got = source.Read(block.data(), static_cast<UINT>(block.size()));
            if (got == 0) break;
            to.Write(block.data(), got);
        }
        return true;
    } catch (const CFileException&) {
        return false;
    }
}

// A scratch file of this process in TEMP, removed when it goes.
class Scratch {
public:
    Scratch()
        : path_(HomeDir() + "TEMP/symbol_add." + std::to_string(static_cast<long>(getpid())) + ".zem") {}
    ~Scratch() { DeleteFile(path_.c_str()); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const char* Path() const { return path_.c_str(); }

private:
    std::string path_;
};

}  // namespace

std::vector<Group> NestingGroups(const LINK* insertions, int32_t count) {
    std::vector<Group> groups(1);
    if (insertions == nullptr || count <= 0) return groups;
    for (int32_t i = 0; i < count; ++i) {
        LINK link;
        std::memcpy(&link, &insertions[i], sizeof link);
        groups[0].push_back(link.head);
    }
    for (int32_t i = 0; i < count; ++i) {
        LINK link;
        std::memcpy(&link, &insertions[i], sizeof link);
        // Level k of an insertion goes with group k + 1; the groups reach
        // down to the deepest level that holds heads.
        EachNestedHead(link, [&groups](int32_t k, const OBJ_PARAM& head) {
            const size_t group = static_cast<size_t>(k) + 1;
            if (groups.size() < group + 1) groups.resize(group + 1);
            groups[group].push_back(head);
        });
    }
    return groups;
}

template <typename T>
T* BlockCopies::Keep(const T* from, int32_t* count) {
    if (*count <= 0 || from == nullptr) {
        *count = 0;
        return nullptr;
    }
    const size_t bytes = static_cast<size_t>(*count) * sizeof(T);
    arrays_.emplace_back(bytes);
    std::memcpy(arrays_.back().data(), from, bytes);
    return reinterpret_cast<T*>(arrays_.back().data());
}

template <typename Record>
Record BlockCopies::WithPoints(Record record) {
    int32_t n = record.count;
    record.points = Keep(record.points, &n);
    record.count = n;
    return record;
}

template <typename Record>
Record BlockCopies::WithLeader(Record record) {
    int32_t n = record.leader_count;
    record.leader_points = Keep(record.leader_points, &n);
    record.leader_count = n;
    return record;
}

void BlockCopies::Add(const SPLN& spline) { splines_.push_back(WithPoints(spline)); }
void BlockCopies::Add(const POLY& polyline) { polylines_.push_back(WithPoints(polyline)); }
void BlockCopies::Add(const LABEL& label) { labels_.push_back(WithLeader(label)); }
void BlockCopies::Add(const BALLOON& balloon) { balloons_.push_back(WithLeader(balloon)); }

void BlockCopies::Add(const MEASURE& dimension) { dimensions_.push_back(dimension); }

void BlockCopies::Add(const HATCH& hatching) {
    HATCH copy = hatching;
    int32_t n = copy.boundary_line_count;
    copy.boundary_lines = Keep(copy.boundary_lines, &n);
    copy.boundary_line_count = n;
    n = copy.boundary_circle_count;
    copy.boundary_circles = Keep(copy.boundary_circles, &n);
    copy.boundary_circle_count = n;
    n = copy.point_count;
    copy.points = Keep(copy.points, &n);
    copy.point_count = n;
    n = copy.line_count;
    copy.lines = Keep(copy.lines, &n);
    copy.line_count = n;
    n = copy.circle_count;
    copy.circles = Keep(copy.circles, &n);
    copy.circle_count = n;
    n = copy.ellipse_count;
    copy.ellipses = Keep(copy.ellipses, &n);
    copy.ellipse_count = n;
    hatchings_.push_back(copy);
}

namespace {
template <typename T>
T* Or(std::vector<T>& v) {
    return v.empty() ? nullptr : v.data();
}
int32_t Count(size_t n) { return static_cast<int32_t>(n); }
}  // namespace

OBJECT BlockCopies::Master(const OBJ_PARAM& head) {
    OBJECT o;
    std::memset(static_cast<void*>(&o), 0, sizeof o);
    o.head = head;
    OBJ_COUNT n{};
    n.point_count = Count(points.size());
    n.line_count = Count(lines.size());
    n.circle_count = Count(circles.size());
    n.ellipse_count = Count(ellipses.size());
    n.text_count = Count(texts.size());
    n.spline_count = Count(splines_.size());
    n.polyline_count = Count(polylines_.size());
    n.label_count = Count(labels_.size());
    n.balloon_count = Count(balloons_.size());
    n.measure_count = Count(dimensions_.size());
    n.hatch_count = Count(hatchings_.size());
    o.counts = n;
    o.points = Or(points);
    o.lines = Or(lines);
    o.circles = Or(circles);
    o.ellipses = Or(ellipses);
    o.texts = Or(texts);
    o.splines = Or(splines_);
    o.polylines = Or(polylines_);
    o.labels = Or(labels_);
    o.balloons = Or(balloons_);
    o.measures = Or(dimensions_);
    o.hatchings = Or(hatchings_);
    return o;
}

Insertion::Insertion(const OBJ_PARAM& head, std::vector<Group> groups) : groups_(std::move(groups)) {
    std::memset(static_cast<void*>(&link), 0, sizeof link);
    for (Group& g : groups_) {
        NEST_LEVEL level;
        level.head_count = Count(g.size());
        level.heads = g.empty() ? nullptr : g.data();
        levels_.push_back(level);
    }
    link.level_count = Count(levels_.size());
    link.levels = levels_.empty() ? nullptr : levels_.data();
    link.head = head;
}

OBJ_PARAM NewHead(const char* name, DPT base) {
    OBJ_PARAM head;
    std::memset(&head, 0, sizeof head);
    if (name != nullptr) std::strncpy(head.name, name, sizeof head.name - 1);
    head.group = head.layer = head.line_kind = head.line_width = -1;
    head.colour = -1;
    head.point = base;
    head.angle = 0.0;
    head.x_scale = 1.0;
    head.y_scale = 1.0;
    return head;
}

bool SamePathIgnoringCase(const char* a, const char* b) {
    const std::string_view x = a == nullptr ? "" : a;
    const std::string_view y = b == nullptr ? "" : b;
    if (x.size() != y.size()) return false;
    size_t i = 0;
    while (i < x.size()) {
        const size_t n = SjisCharLength(x, i);
        if (n == 1) {
            const auto cx = static_cast<unsigned char>(x[i]);
            const auto cy = static_cast<unsigned char>(y[i]);
            if (cx < 0x80 && cy < 0x80 ? std::tolower(cx) != std::tolower(cy) : cx != cy) return false;
        } else if (x.compare(i, n, y, i, n) != 0) {
            return false;
        }
        i += std::max<size_t>(n, 1);
    }
    return true;
}

bool AddToSymbolFile(const char* path, const LINK& insertion, const OBJECT* masters, int32_t count) {
    if (path == nullptr || path[0] == '\0') return false;
    // The target is opened for its replacement first: a file marked
    // read-only, or a folder that takes no file, is refused before any work.
    CAtomicFile save;
    if (!save.Open(path)) return false;
    // The additions are made on a scratch copy, so that the file either
    // stays as it was or takes all of them at once.
    Scratch scratch;
    if (!CopyFile(path, scratch.Path(), FALSE)) return false;
    const std::vector<int32_t> placed = PlacedNumbers(insertion);
    CObjectList list;
    for (int32_t i = 0; masters != nullptr && i < count; ++i) {
        OBJECT master;
        std::memcpy(static_cast<void*>(&master), &masters[i], sizeof master);
        const int32_t number = master.head.reg_no;
        if (std::find(placed.begin(), placed.end(), number) == placed.end()) continue;
        if (list.AddMaster(scratch.Path(), &master) != 1) return false;
    }
    if (list.AddObject(scratch.Path(), &insertion) != 1) return false;
    if (!CopyInto(scratch.Path(), save.File())) return false;
    return save.Commit() != FALSE;
}

std::string SymbolFileFailure(const char* path) {
    return std::string("シンボルファイルにオブジェクトを追加できませんでした。ファイルは元のままです。\n") +
           (path == nullptr ? "" : path);
}

}  // namespace block_from_buffer
