// The histories, their files and the replay.
#include "UndoStack/UndoStack.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "SheetFrameList/SheetFrameList.h"
#include "platform/clock.h"
#include "platform/home.h"
#include "platform/ids.h"
#include "platform/os_path.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "objset/objset.h"
#include "polyset/polyset.h"
#include "splineset/splineset.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

void (*CUndoStack::CancelCommand)() = nullptr;
void (*CUndoStack::BeforeChange)() = nullptr;

namespace {

// Entry kinds: the five single-figure kinds (0 points ... 4 texts), and an
// element kind of the work buffer's order behind kElement.
constexpr int32_t kElement = 100;
// One coordinate group's table entry as an edit left it (mark 1) or found
// it (mark 2): an int32 group index and the GROUP_REC. Nothing is removed
// or appended for it; the replay writes the entry of the mark it brings
// back into the drawing table.
constexpr int32_t kGroupEntry = 99;
constexpr size_t kGroupEntryBytes = sizeof(int32_t) + sizeof(GROUP_REC);
// The id kept for an element appended again that carries none.
constexpr int32_t kNoId = INT32_MIN;
constexpr size_t kSingleSize[kWorkKinds] = {sizeof(PTDT), sizeof(LINE), sizeof(CIRL), sizeof(DAEN),
                                            sizeof(S_WORD)};

// The frame before each record's bytes in the file.
#pragma pack(push, 1)
struct FrameHead {
    int32_t step;
    int32_t kind;
    int32_t mark;
    uint32_t size;
};
#pragma pack(pop)
static_assert(sizeof(FrameHead) == 16, "a frame head is 16 bytes");

struct Entry {
    int32_t kind;
    int32_t mark;
    uint64_t offset;  // of the record's bytes in the file
    uint32_t size;
    int32_t id;  // the id the record has in the drawing while it is there
    uint32_t whole;  // an element's full length, which its frame repeats
};
using Entries = std::vector<Entry>;

struct Step {
    int32_t id;
    Entries entries;
};

struct History {
    std::string path;
    std::vector<Step> steps;
    size_t done = 0;  // steps in effect; those behind can be redone
    // The steps that could be redone when the last step opened, which its
    // opening dropped: a withdrawn step gives them back, so that a change
    // given up (a preview left with Esc) leaves the redo list as it was.
    // Forgotten once another step opens or a step is replayed.
    std::vector<Step> dropped;
    uint64_t length = 0;
    int32_t next_step = 1;
    bool broken = false;
    uint64_t changes = 0;  // records kept, steps taken back or made again
};

// A record is kept without the zeros it ends in (most of a text record is
// the unused rest of its text field, most of a wall its unused figure
// slots) and read back to its full size: a single figure's is its kind's,
// an element's is written before its bytes.
size_t KeptSize(const char* record, size_t size) {
    while (size >= sizeof(uint64_t)) {
        uint64_t tail;
        std::memcpy(&tail, record + size - sizeof tail, sizeof tail);
        if (tail != 0) break;
        size -= sizeof tail;
    }
    while (size > 0 && record[size - 1] == 0) --size;
    return size;
}

// Writes all of `bytes` at the file's end; false when the file takes less.
bool WriteAll(int fd, const char* bytes, size_t size) {
    constexpr size_t kMostAtOnce = size_t{1} << 30;
    while (size > 0) {
        const ssize_t wrote = ::write(fd, bytes, std::min(size, kMostAtOnce));
        if (wrote <= 0) return false;
        bytes += wrote;
        size -= static_cast<size_t>(wrote);
    }
    return true;
}

// The records of one step on their way to the end of its history's file,
// as the frames the file holds. They gather in a buffer that goes to the
// file each time it fills: a large step is written in a few writes without
// ever being held whole, and its records cost no allocation each. The
// history learns of them only once they are all written (MoveEntries);
// Abandon cuts the file back to where they began.
class Pending {
public:
    Pending(const History& h, int32_t step) : path_(h.path), start_(h.length), step_(step) {}
    ~Pending() {
        if (fd_ >= 0) ::close(fd_);
    }
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;

    // Room in the index for `records` more records.
    void Reserve(size_t records) { records_.reserve(records_.size() + records); }
    // A single figure of `kind` (0 to 4).
    void AddFigure(int32_t kind, int32_t mark, const char* record, int32_t id) {
        const size_t kept = KeptSize(record, kSingleSize[kind]);
        Head(kind, mark, kept, id);
        Put(record, kept);
    }
    // An element, kElement + its kind, in the bytes of its stored form.
    void AddElement(int32_t kind, int32_t mark, const std::vector<char>& bytes, int32_t id) {
        const size_t kept = KeptSize(bytes.data(), bytes.size());
        const uint32_t whole = static_cast<uint32_t>(bytes.size());
        Head(kind, mark, sizeof(uint32_t) + kept, id, whole);
        Put(&whole, sizeof whole);
        Put(bytes.data(), kept);
    }
    // An element whose stored form is its record itself (a kind without
    // attached arrays), `kept` of its `whole` bytes taken straight from the
    // record: the same frame AddElement writes for the record's bytes, with
    // neither the record copied whole nor its zero tail read again.
    void AddPlainElement(int32_t kind, int32_t mark, const char* record, size_t kept, size_t whole, int32_t id) {
        const uint32_t size = static_cast<uint32_t>(whole);
        Head(kind, mark, sizeof(uint32_t) + kept, id, size);
        Put(&size, sizeof size);
        Put(record, kept);
    }
    bool empty() const { return records_.empty(); }
    // The frames not written yet to the file. False when some frame could
    // not be written whole.
    bool Finish() {
        Flush();
        if (failed_ || fd_ < 0) return false;
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    // The file cut back to where the frames began. Were the cut to fail,
    // what is left is never read: the index never points past the
    // history's length.
    void Abandon() {
        if (fd_ < 0 && written_ == 0) return;
        if (fd_ < 0) fd_ = ::open(OsPath(path_).c_str(), O_WRONLY | O_CLOEXEC);
        if (fd_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(start_)) != 0) {
            // left behind, never read
        }
    }
    // The bytes of all the frames.
    uint64_t Length() const { return length_; }
    // The records, indexed where they were written, added to `entries`.
    void MoveEntries(Entries* entries) {
        if (entries->empty()) {
            *entries = std::move(records_);
        } else {
            entries->insert(entries->end(), records_.begin(), records_.end());
        }
        records_.clear();
    }

private:
    static constexpr size_t kBuffer = size_t{1} << 20;

    // A frame begins with its head; the record's bytes follow.
    void Head(int32_t kind, int32_t mark, size_t size, int32_t id, uint32_t whole = 0) {
        const FrameHead head{step_, kind, mark, static_cast<uint32_t>(size)};
        Put(&head, sizeof head);
        records_.push_back(Entry{kind, mark, start_ + length_, static_cast<uint32_t>(size), id, whole});
    }
    void Put(const void* bytes, size_t n) {
        const char* b = static_cast<const char*>(bytes);
        length_ += n;
        if (n >= kBuffer) {
            // A record as large as the buffer (an image's rows) goes to the
            // file from where it lies, after what gathered before it:
            // gathering it would only copy it once more.
            Flush();
            Write(b, n);
            return;
        }
        buffer_.insert(buffer_.end(), b, b + n);
        if (buffer_.size() >= kBuffer) Flush();
    }
    // The buffer to the file's end, the file opened at the first.
    void Flush() {
        if (!buffer_.empty()) Write(buffer_.data(), buffer_.size());
        buffer_.clear();
    }
    // Bytes to the file's end, the file opened at the first.
    void Write(const char* bytes, size_t n) {
        if (failed_ || n == 0) return;
        if (fd_ < 0) fd_ = ::open(OsPath(path_).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        failed_ = fd_ < 0 || !WriteAll(fd_, bytes, n);
        if (!failed_) written_ += n;
    }

    std::string path_;
    uint64_t start_;  // the file's length before the frames
    int32_t step_;
    std::vector<char> buffer_;
    Entries records_;
    uint64_t length_ = 0;   // of the frames so far
    uint64_t written_ = 0;  // of those in the file
    int fd_ = -1;
    bool failed_ = false;
};

std::map<HWND, History>& Histories() {
    static std::map<HWND, History> histories;
    return histories;
}

int g_window_numbers = 0;  // window numbers given in this process

HWND ActiveWindow() {
    const HWND w = CZemInfo::b_mdi.wnd[0].window;
    return w;
}

// The drawing's file name without its folder; "noname" for none.
std::string FileNameOf(const BMDI_WND& entry) {
    const size_t n = strnlen(entry.path, sizeof(entry.path));
    std::string path(entry.path, n);
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() ? std::string("noname") : name;
}

// The active window's history, made at its first use with the next window
// number.
History& Active() {
    const HWND w = ActiveWindow();
    auto found = Histories().find(w);
    if (found != Histories().end()) return found->second;
    History& h = Histories()[w];
    std::string temp;
    const int number = ++g_window_numbers;
    // Without a home folder the path stays empty: nothing can be written,
    // and the first step breaks the history.
    if (HomePath("TEMP\\", &temp) && !temp.empty()) {
        if (temp.back() != '/') temp += '/';
        h.path = temp + FileNameOf(CZemInfo::b_mdi.wnd[0]) + "." + std::to_string(number) + ".UnRedo";
    }
    return h;
}

int32_t IdOf(const std::vector<char>& bytes) {
    int32_t id = 0;
    if (bytes.size() >= sizeof(id)) std::memcpy(&id, bytes.data(), sizeof(id));
    return id;
}

template <typename T>
void Put(std::vector<char>* out, const T& value) {
    const char* p = reinterpret_cast<const char*>(&value);
    out->insert(out->end(), p, p + sizeof(T));
}

// POLY and SPLN in their stored form: head, count, points.
std::vector<char> PolyBytes(const POLY& p) {
    std::vector<char> out;
    Put(&out, p.header);
    const int32_t n = p.count;
    Put(&out, n);
    if (n > 0) {
        const char* pts = reinterpret_cast<const char*>(p.points);
        out.insert(out.end(), pts, pts + n * sizeof(DPT));
    }
    return out;
}
std::vector<char> SplineBytes(const SPLN& s) {
    std::vector<char> out;
    Put(&out, s.header);
    Put(&out, s.type);
    Put(&out, s.reserved);
    const int32_t n = s.count;
    Put(&out, n);
    if (n > 0) {
        const char* pts = reinterpret_cast<const char*>(s.points);
        out.insert(out.end(), pts, pts + n * sizeof(DPT));
    }
    return out;
}

// Element kinds the history replays: every kind of the buffer. Placed
// blocks come back from their insertion links, so a placed block is kept
// as its link.
bool Replayable(int kind) { return kind >= 0 && kind < kObjKinds && kind != kObjObject; }

// Kinds kept by the work buffer's own record layout (the polylines,
// splines, paper frame and links keep the forms they had before).
bool General(int kind) { return kind != kObjPoly && kind != kObjSpline && kind != kObjFrame && kind != kObjLink; }

// Walls and pillars that a step took away (mark 2) come back with the
// figures they were recorded with: those are the figures the drawing had,
// cut and joined as they were then and with the figures a user took out of
// them still out; rebuilt from their frames they would lose both. Those a
// step made (mark 1) were recorded before their commit cut them: they are
// made again from their frames and cut and fitted as the commit did.
bool KeptAsRecorded(int kind) { return kind == kObjWall || kind == kObjPillar; }

// Kinds whose coming and going changes how the walls, pillars and bodies
// around them are cut, and the body, which the pillars about it cut: every
// element is then cut and joined again. A wall cuts nothing, and the
// neighbours a new or changed wall was fitted to are in its step as they
// were and as they are: only the walls made again are cut and fitted.
bool Cuts(int kind) { return kind == kObjPillar || kind == kObjKutai || kind == kObjOpen || kind == kObjArcObj; }

// A link in its stored form: level count, head, then per level its head
// count and heads.
bool LinkBytes(const LINK& link, std::vector<char>* out) {
    const int32_t levels = link.level_count;
    if (levels < 0 || (levels > 0 && link.levels == nullptr)) return false;
    Put(out, levels);
    Put(out, link.head);
    for (int32_t l = 0; l < levels; ++l) {
        NEST_LEVEL level;
        std::memcpy(&level, &link.levels[l], sizeof level);
        const int32_t heads = level.head_count;
        if (heads < 0 || (heads > 0 && level.heads == nullptr)) return false;
        Put(out, heads);
        const char* h = reinterpret_cast<const char*>(level.heads);
        out->insert(out->end(), h, h + static_cast<size_t>(heads) * sizeof(OBJ_PARAM));
    }
    return true;
}

// The drawing's placement whose head is `head` (placement number and all,
// so a copy that still bears its original's number is not taken for it):
// its link; null for none.
const LINK* DrawingLinkOf(const OBJ_PARAM& head) {
    if (CObjectList::insert == nullptr) return nullptr;
    for (long i = 0; i < CObjectList::No; ++i) {
        const OBJ_PARAM placed = CObjectList::insert[i].head;
        if (std::memcmp(&placed, &head, sizeof head) == 0) return &CObjectList::insert[i];
    }
    return nullptr;
}

// Whether the master `head` names, placed by `head` alone, gives back the
// placed block `counts` describes: a block with nothing nested in it holds
// as many figures as its master.
bool PlacedWholeByItsMaster(const OBJ_PARAM& head, const OBJ_COUNT& counts) {
    if (CObjectList::master == nullptr) return false;
    for (long m = 0; m < CObjectList::no_mstr; ++m) {
        const OBJECT& master = CObjectList::master[m];
        if (master.head.reg_no != head.reg_no) continue;
        const OBJ_COUNT held = master.counts;
        return std::memcmp(&held, &counts, sizeof counts) == 0;
    }
    return false;
}

// A placed block that comes without its insertion link, kept as the link
// that places it again: the drawing's own (nested blocks included) while
// the placement is there, else, for a block taken away (mark 2), one made
// from its head when its master alone gives it back. False when neither
// can place it: an added block (mark 1) that the drawing does not hold,
// or a taken-away block with blocks nested in it and its link gone.
bool PlacedBlockBytes(const OBJECT& placed, int mark, std::vector<char>* out) {
    const OBJ_PARAM head = placed.head;
    LINK link{};
    if (const LINK* own = DrawingLinkOf(head)) {
        std::memcpy(&link, own, sizeof link);
    } else {
        const OBJ_COUNT counts = placed.counts;
        if (mark != 2 || !PlacedWholeByItsMaster(head, counts)) return false;
        link.head = head;
    }
    out->clear();
    if (!LinkBytes(link, out)) return false;
    // Its texts as the block holds them: a text changed inside the block
    // (a replacement) is not its master's, which placing it again writes.
    const int32_t count = placed.counts.text_count;
    const S_WORD* texts = placed.texts;
    if (count < 0 || (count > 0 && texts == nullptr)) return false;
    Put(out, count);
    const char* t = reinterpret_cast<const char*>(texts);
    out->insert(out->end(), t, t + static_cast<size_t>(count) * sizeof(S_WORD));
    return true;
}

// The id an element entry is found by: a link's placement number, else the
// record's first field (the polyline's, spline's and frame's id).
int32_t ElementId(int kind, const std::vector<char>& bytes) {
    if (kind != kObjLink) return IdOf(bytes);
    int32_t obj_no = 0;
    const size_t at = sizeof(int32_t) + offsetof(OBJ_PARAM, obj_no);
    if (bytes.size() >= at + sizeof obj_no) std::memcpy(&obj_no, bytes.data() + at, sizeof obj_no);
    return obj_no;
}

// One element record of the work buffer as bytes; false when it cannot be
// kept (a count without its points).
bool ElementBytes(int kind, const char* record, std::vector<char>* out) {
    switch (kind) {
        case kObjPoly: {
            POLY p;
            std::memcpy(&p, record, sizeof p);
            if (p.count < 0 || (p.count > 0 && p.points == nullptr)) return false;
            *out = PolyBytes(p);
            return true;
        }
        case kObjSpline: {
            SPLN s;
            std::memcpy(&s, record, sizeof s);
            if (s.count < 0 || (s.count > 0 && s.points == nullptr)) return false;
            *out = SplineBytes(s);
            return true;
        }
        case kObjFrame:
            out->assign(record, record + sizeof(PAPER_FRAME));
            return true;
        case kObjLink: {
            LINK link;
            std::memcpy(&link, record, sizeof link);
            out->clear();
            return LinkBytes(link, out);
        }
        default:
            return CWorkList::ElementRecordBytes(kind, record, out);
    }
}

// The store, the display list and the work buffer's pages, through the
// work buffer's own paging.
class Lists : public CWorkList {
public:
    // Block `block` of the work buffer's single figures and elements; false
    // when a page could not be read or an element kind cannot be kept.
    bool Block(int block, int mark, Pending* out) {
        if (TopWorkList() == kPagingFailed) return false;
        // Room in the index for the whole block at once.
        size_t records = 0;
        for (int kind = 0; kind < kWorkKinds; ++kind) {
            const int32_t n = CWorkList::data.pos.count[kind];
            if (n > 0) records += static_cast<size_t>(n);
        }
        for (int kind = 0; kind < kObjKinds; ++kind) {
            const int32_t n = CWorkList::obj.num[kind];
            if (n > 0) records += static_cast<size_t>(n);
        }
        out->Reserve(records);
        for (int kind = 0; kind < kWorkKinds; ++kind) {
            const int32_t held = CWorkList::data.pos.count[kind];
            const int32_t n = std::max<int32_t>(held, 0);
            const size_t size = kSingleSize[kind];
            int i = 0;
            for (int32_t j = 0; j < n; ++j) {
                if (i == kWorkHalfPage) {
                    i = NextOf(kind, block == 1);
                    if (i != 0) return false;
                }
                const char* r = PageOf(kind) + (block == 1 ? i : i + kWorkHalfPage) * size;
                int32_t id;
                std::memcpy(&id, r, sizeof id);
                out->AddFigure(kind, mark, r, id);
                ++i;
            }
        }
        for (int kind = 0; kind < kObjKinds; ++kind) {
            const int32_t n = CWorkList::obj.num[kind];
            const char* records = static_cast<const char*>(block == 1 ? obj.blk1[kind] : obj.blk2[kind]);
            if (n <= 0 || records == nullptr) continue;
            if (kind == kObjObject) {
                const void* links = block == 1 ? obj.blk1[kObjLink] : obj.blk2[kObjLink];
                if (links != nullptr && obj.num[kObjLink] >= n) continue;  // kept through the links
                if (!Unlinked(block, mark, out)) return false;
                continue;
            }
            if (!Replayable(kind)) return false;
            const size_t size = WorkObjRecordSize(kind);
            std::vector<char> bytes;
            for (int32_t j = 0; j < n; ++j) {
                const char* record = records + j * size;
                // Most of a wall is the zeros of its unused figure slots,
                // which an array copy never wrote into its fresh slot.
                // A copy that wrote the slot can tell where its zeros begin.
                const long zeros = block == 2 ? CWorkList::ZeroPast(kind, j) : -1;
                const long plain = kind == kObjFrame ? -1
                                   : zeros >= 0  ? CWorkList::PlainObjRecordBytes(kind, record, zeros)
                                                 : CWorkList::PlainObjRecordBytes(kind, record);
                if (plain >= 0) {
                    out->AddPlainElement(kElement + kind, mark, record, static_cast<size_t>(plain), size,
                                         CWorkList::ElementRecordId(kind, record));
                    continue;
                }
                if (!ElementBytes(kind, record, &bytes)) return false;
                const int32_t id =
                    General(kind) ? CWorkList::ElementRecordId(kind, record) : ElementId(kind, bytes);
                out->AddElement(kElement + kind, mark, bytes, id);
            }
        }
        return true;
    }

    // The block's placed blocks that none of its links places (by
    // placement number), each kept as the link that places it again.
    bool Unlinked(int block, int mark, Pending* out) {
        const char* objects = static_cast<const char*>(block == 1 ? obj.blk1[kObjObject] : obj.blk2[kObjObject]);
        const LINK* links = static_cast<const LINK*>(block == 1 ? obj.blk1[kObjLink] : obj.blk2[kObjLink]);
        const int32_t linked = links == nullptr ? 0 : std::max<int32_t>(obj.num[kObjLink], 0);
        const size_t size = WorkObjRecordSize(kObjObject);
        for (int32_t j = 0; j < obj.num[kObjObject]; ++j) {
            OBJECT placed;
            std::memcpy(&placed, objects + j * size, sizeof placed);
            const int32_t number = placed.head.obj_no;
            bool has_link = false;
            for (int32_t l = 0; l < linked && !has_link; ++l) has_link = links[l].head.obj_no == number;
            if (has_link) continue;
            std::vector<char> bytes;
            if (!PlacedBlockBytes(placed, mark, &bytes)) return false;
            out->AddElement(kElement + kObjLink, mark, bytes, number);
        }
        return true;
    }

    // Finds in the store, for each wanted record of a single-figure kind,
    // the record with its id, else one equal to it apart from the id, each
    // stored record for one wanted record only. One walk of the kind finds
    // them all, so a large step costs what the drawing's size costs once.
    // False when one is missing or the store cannot be read.
    bool FindSingles(int kind, const std::vector<std::pair<int32_t, const std::vector<char>*>>& wanted,
                     std::vector<long>* indices) {
        if (wanted.empty()) return true;
        const size_t size = kSingleSize[kind];
        const int32_t n = CSingleList::data.pos.count[kind];
        // The kind's records where the store holds them, read once.
        std::vector<std::pair<const char*, int32_t>> runs;
        std::vector<std::vector<char>> copies;
        const int read = CSingleList::ReadRuns(kind, [&](const char* bytes, int32_t count, bool kept) {
            if (!kept) {
                copies.emplace_back(bytes, bytes + static_cast<size_t>(count) * size);
                bytes = copies.back().data();
            }
            runs.emplace_back(bytes, count);
        });
        if (read != 1 || CSingleList::PagingFailed() != 0) return false;
        const auto each = [&](auto f) {
            int32_t i = 0;
            for (const auto& [bytes, count] : runs)
                for (int32_t k = 0; k < count; ++k, ++i)
                    if (!f(i, bytes + static_cast<size_t>(k) * size)) return;
        };
        std::unordered_map<int32_t, size_t> by_id;
        for (size_t w = 0; w < wanted.size(); ++w) by_id.emplace(wanted[w].first, w);
        std::vector<bool> found(wanted.size(), false);
        std::vector<bool> taken(static_cast<size_t>(std::max<int32_t>(n, 0)), false);
        size_t left = wanted.size();
        each([&](int32_t i, const char* stored) {
            int32_t id;
            std::memcpy(&id, stored, sizeof id);
            auto hit = by_id.find(id);
            if (hit != by_id.end() && !found[hit->second]) {
                found[hit->second] = true;
                taken[static_cast<size_t>(i)] = true;
                indices->push_back(i);
                --left;
            }
            return left > 0;
        });
        if (left == 0) return true;
        std::unordered_multimap<std::string, size_t> by_contents;
        for (size_t w = 0; w < wanted.size(); ++w) {
            if (found[w]) continue;
            if (wanted[w].second->size() != size) return false;
            by_contents.emplace(std::string(wanted[w].second->data() + sizeof(int32_t), size - sizeof(int32_t)), w);
        }
        each([&](int32_t i, const char* stored) {
            if (taken[static_cast<size_t>(i)]) return true;
            auto hit = by_contents.find(std::string(stored + sizeof(int32_t), size - sizeof(int32_t)));
            if (hit != by_contents.end()) {
                by_contents.erase(hit);
                indices->push_back(i);
            }
            return !by_contents.empty();
        });
        return by_contents.empty();
    }

    // The element of the drawing with `id`, else one equal to `bytes` apart
    // from the ids, that `taken` does not hold yet; -1 for none.
    long FindElement(int32_t kind, const std::vector<char>& bytes, int32_t id, const std::vector<long>& taken) {
        const auto free = [&](long i) { return std::find(taken.begin(), taken.end(), i) == taken.end(); };
        switch (kind - kElement) {
            case kObjPoly:
                for (int pass = 0; pass < 2; ++pass)
                    for (long i = 0; i < CPolyList::No; ++i)
                        if (free(i) && (pass == 0 ? CPolyList::data[i].header.id == id
                                                  : SameElement(PolyBytes(CPolyList::data[i]), bytes)))
                            return i;
                return -1;
            case kObjSpline:
                for (int pass = 0; pass < 2; ++pass)
                    for (long i = 0; i < CSplineList::No; ++i)
                        if (free(i) && (pass == 0 ? CSplineList::data[i].header.id == id
                                                  : SameElement(SplineBytes(CSplineList::data[i]), bytes)))
                            return i;
                return -1;
            case kObjLink:
                for (long i = 0; i < CObjectList::No && CObjectList::data != nullptr; ++i)
                    if (free(i) && CObjectList::data[i].head.obj_no == id) return i;
                return -1;
            case kObjFrame: {
                if (CSheetFrameList::No != 1 || CSheetFrameList::data == nullptr || !free(0) ||
                    bytes.size() != sizeof(PAPER_FRAME))
                    return -1;
                const char* stored = reinterpret_cast<const char*>(CSheetFrameList::data);
                const bool same = CSheetFrameList::data->id == id ||
                                  std::memcmp(stored + kFrameSettingsOffset, bytes.data() + kFrameSettingsOffset,
                                              kFrameSettingsBytes) == 0;
                return same ? 0 : -1;
            }
            default:
                return -1;  // the work buffer's kinds are found together
        }
    }

    // Deletes records of a kind by index through its list: from the highest
    // index down, since a deletion moves the last record into the slot.
    void Delete(int32_t kind, std::vector<long> indices) {
        std::sort(indices.rbegin(), indices.rend());
        if (kind >= 0 && kind < kWorkKinds && RemoveSingles(kind, indices)) return;
        for (long i : indices) {
            if (kind >= 0 && kind < kWorkKinds) {
                RemoveStored(kind, static_cast<int32_t>(i));
            } else if (kind == kElement + kObjPoly) {
                CPolyList().Delete(i);
            } else if (kind == kElement + kObjSpline) {
                CSplineList().Delete(i);
            } else if (kind == kElement + kObjFrame) {
                CSheetFrameList().Delete(i);
            } else if (kind == kElement + kObjLink) {
                CObjectList().Delete(i);
            } else {
                CWorkList::DeleteDrawingElement(kind - kElement, i);
            }
        }
    }

    // Removes records of a single-figure kind at distinct indices, highest
    // first, as removals one by one would (each moves the kind's last record
    // into its slot), with one bulk write of the store. False, with nothing
    // changed, when the records to move could not be read.
    bool RemoveSingles(int kind, const std::vector<long>& falling) {
        const int32_t n = CSingleList::data.pos.count[kind];
        const auto m = static_cast<int32_t>(falling.size());
        if (m == 0) return true;
        if (m > n || falling.front() >= n || falling.back() < 0) return false;
        for (size_t k = 1; k < falling.size(); ++k)
            if (falling[k] >= falling[k - 1]) return false;
        // Every record moved comes from the last m slots, the tail, which
        // lie at or past the new count.
        const int32_t tail = n - m;
        std::vector<int32_t> at(static_cast<size_t>(m));
        for (int32_t k = 0; k < m; ++k) at[static_cast<size_t>(k)] = tail + k;
        std::vector<std::pair<int32_t, int32_t>> moves;  // (slot below the tail, index moved there)
        int32_t left = n;
        for (long i : falling) {
            const int32_t last = left - 1;
            const int32_t from = at[static_cast<size_t>(last - tail)];
            if (i >= tail) {
                at[static_cast<size_t>(i - tail)] = from;
            } else {
                moves.emplace_back(static_cast<int32_t>(i), from);
            }
            --left;
        }
        std::sort(moves.begin(), moves.end());
        // The records moved, read where the store holds them.
        const size_t size = kSingleSize[kind];
        std::vector<std::pair<int32_t, size_t>> wanted;  // (index, place in `moved`)
        for (size_t k = 0; k < moves.size(); ++k) wanted.emplace_back(moves[k].second, k);
        std::sort(wanted.begin(), wanted.end());
        std::vector<char> moved(moves.size() * size);
        size_t next = 0;
        int32_t start = 0;
        const int read = CSingleList::ReadRuns(kind, [&](const char* bytes, int32_t count, bool) {
            for (; next < wanted.size() && wanted[next].first < start + count; ++next) {
                std::memcpy(moved.data() + wanted[next].second * size,
                            bytes + static_cast<size_t>(wanted[next].first - start) * size, size);
            }
            start += count;
        });
        if (read != 1 || CSingleList::PagingFailed() != 0 || next != wanted.size()) return false;
        std::vector<int32_t> slots;
        std::vector<const void*> records;
        for (size_t k = 0; k < moves.size(); ++k) {
            slots.push_back(moves[k].first);
            records.push_back(moved.data() + k * size);
        }
        CSingleList::PutRecords(kind, static_cast<int32_t>(slots.size()), slots.data(), records.data(), tail);
        return true;
    }

    // Appends single figures of one kind (`records`, the bytes of each) in
    // one append, each with a new id, written to `ids`; 0 for every record
    // when the store refused them.
    template <typename R>
    void AppendSingles(int kind, const std::vector<const std::vector<char>*>& records, std::vector<int32_t>* ids) {
        ids->assign(records.size(), 0);
        const int32_t c = CSingleList::data.pos.count[kind];
        const int32_t cap = Capacity(kind);
        const auto m = static_cast<int32_t>(records.size());
        if (m == 0 || cap <= 0 || CSingleList::PtrSNG == nullptr) return;
        std::vector<R> batch(records.size());
        for (size_t k = 0; k < records.size(); ++k) {
            if (records[k]->size() != sizeof(R)) return;
            std::memcpy(&batch[k], records[k]->data(), sizeof(R));
        }
        const int32_t first = ReserveIds(static_cast<int32_t>(GetTickCount()) + c, m);
        for (int32_t k = 0; k < m; ++k) {
            const int32_t id = first + k;
            std::memcpy(&batch[static_cast<size_t>(k)], &id, sizeof id);
        }
        const int32_t window = c / cap;
        CSingleList::data.pos.window[kind] = static_cast<int16_t>(window);
        CSingleList::data.pos.page[kind] = static_cast<int16_t>((c - window * cap) / kPageRecords);
        CSingleList::data.pos.count[kind] = c % kPageRecords;
        CSingleList::ClearPagingFailed();
        for (int32_t from = 0; from < m; from += kPageRecords) {
            const int32_t n = std::min(kPageRecords, m - from);
            R* page = batch.data() + from;
            if constexpr (std::is_same_v<R, PTDT>) CSingleList::SavePoint(n, page);
            if constexpr (std::is_same_v<R, LINE>) CSingleList::SaveLine(n, page);
            if constexpr (std::is_same_v<R, CIRL>) CSingleList::SaveCircle(n, page);
            if constexpr (std::is_same_v<R, DAEN>) CSingleList::SaveEllipse(n, page);
            if constexpr (std::is_same_v<R, S_WORD>) CSingleList::SaveWord(n, page);
            CSingleList::data.pos.page[kind] = static_cast<int16_t>(CSingleList::data.pos.page[kind] + 1);
        }
        CSingleList::data.pos.count[kind] = c + m;
        int ended = 0;
        if constexpr (std::is_same_v<R, PTDT>) ended = CSingleList::EofPoint();
        if constexpr (std::is_same_v<R, LINE>) ended = CSingleList::EofLine();
        if constexpr (std::is_same_v<R, CIRL>) ended = CSingleList::EofCircle();
        if constexpr (std::is_same_v<R, DAEN>) ended = CSingleList::EofEllipse();
        if constexpr (std::is_same_v<R, S_WORD>) ended = CSingleList::EofWord();
        if (ended != 1 || CSingleList::PagingFailed() != 0) {
            CSingleList::data.pos.count[kind] = c;
            return;
        }
        for (int32_t k = 0; k < m; ++k) (*ids)[static_cast<size_t>(k)] = first + k;
    }
    void AppendSingles(int kind, const std::vector<const std::vector<char>*>& records, std::vector<int32_t>* ids) {
        switch (kind) {
            case 0: return AppendSingles<PTDT>(kind, records, ids);
            case 1: return AppendSingles<LINE>(kind, records, ids);
            case 2: return AppendSingles<CIRL>(kind, records, ids);
            case 3: return AppendSingles<DAEN>(kind, records, ids);
            default: return AppendSingles<S_WORD>(kind, records, ids);
        }
    }

    // Appends the element through its list: its new id, 0 when the list
    // refused it. `as_recorded`: a wall or pillar keeps the figures the
    // bytes hold instead of those rebuilt from its frame.
    int32_t Append(int32_t kind, const std::vector<char>& bytes, bool as_recorded = false) {
        switch (kind - kElement) {
            case kObjPoly: {
                POLY p{};
                std::vector<DPT> points;
                if (!PointsOf(bytes, sizeof(H_FIG), &p.header, &points)) return 0;
                p.count = static_cast<int32_t>(points.size());
                p.points = points.empty() ? nullptr : points.data();
                if (CPolyList().MakePolyline(&p) != 1) return 0;
                return p.header.id;
            }
            case kObjSpline: {
                SPLN s{};
                std::vector<DPT> points;
                if (!PointsOf(bytes, sizeof(H_FIG) + 2, &s.header, &points)) return 0;
                s.count = static_cast<int32_t>(points.size());
                s.type = static_cast<uint8_t>(bytes[sizeof(H_FIG)]);
                s.reserved = static_cast<uint8_t>(bytes[sizeof(H_FIG) + 1]);
                s.points = points.empty() ? nullptr : points.data();
                if (CSplineList().MakeSpline(&s) != 1) return 0;
                return s.header.id;
            }
            case kObjLink: return AppendLink(bytes);
            case kObjFrame: {
                if (bytes.size() != sizeof(PAPER_FRAME)) return 0;
                auto frame = std::make_unique<PAPER_FRAME>();
                std::memcpy(frame.get(), bytes.data(), sizeof(PAPER_FRAME));
                if (CSheetFrameList().MakePframe(frame.get()) != 1) return 0;
                return frame->id;
            }
            default: {
                int32_t id = 0;
                const bool appended = as_recorded ? CWorkList::AppendElementAsRecorded(kind - kElement, bytes, &id)
                                                  : CWorkList::AppendElementBytes(kind - kElement, bytes, &id);
                if (!appended) return 0;
                return id != 0 ? id : kNoId;
            }
        }
    }

    void Rebuild() { CDisplayList::GetDataFromList(); }

    // A link placed again from its master: the new placement number, 0 when
    // the bytes are damaged or the master is gone.
    static int32_t AppendLink(const std::vector<char>& bytes) {
        size_t at = 0;
        const auto take = [&](void* to, size_t n) {
            if (bytes.size() - at < n) return false;
            std::memcpy(to, bytes.data() + at, n);
            at += n;
            return true;
        };
        LINK link{};
        int32_t levels = 0;
        OBJ_PARAM head;
        if (!take(&levels, sizeof levels) || !take(&head, sizeof head) || levels < 0) return 0;
        link.head = head;
        std::vector<NEST_LEVEL> nest(static_cast<size_t>(levels));
        std::vector<std::vector<OBJ_PARAM>> heads(static_cast<size_t>(levels));
        for (int32_t l = 0; l < levels; ++l) {
            int32_t n = 0;
            if (!take(&n, sizeof n) || n < 0 || (bytes.size() - at) / sizeof(OBJ_PARAM) < static_cast<size_t>(n))
                return 0;
            heads[l].resize(static_cast<size_t>(n));
            if (n > 0 && !take(heads[l].data(), static_cast<size_t>(n) * sizeof(OBJ_PARAM))) return 0;
            nest[l].head_count = n;
            nest[l].heads = n > 0 ? heads[l].data() : nullptr;
        }
        // A placed block kept without its link carries its texts after it.
        std::vector<S_WORD> texts;
        const bool has_texts = at != bytes.size();
        if (has_texts) {
            int32_t n = 0;
            if (!take(&n, sizeof n) || n < 0 || (bytes.size() - at) / sizeof(S_WORD) < static_cast<size_t>(n))
                return 0;
            texts.resize(static_cast<size_t>(n));
            if (n > 0 && !take(texts.data(), static_cast<size_t>(n) * sizeof(S_WORD))) return 0;
        }
        if (at != bytes.size()) return 0;
        link.level_count = levels;
        link.levels = levels > 0 ? nest.data() : nullptr;
        if (CObjectList().AddObject(&link) != 1) return 0;
        if (has_texts) KeepPlacedTexts(link.head.obj_no, texts);
        return link.head.obj_no;
    }

    // The texts a placed block was kept with put back into its new
    // placement, each keeping the id the list gave it; nothing when the
    // placement holds another number of texts (its master changed).
    static void KeepPlacedTexts(int32_t obj_no, const std::vector<S_WORD>& kept) {
        for (long i = 0; i < CObjectList::No && CObjectList::data != nullptr; ++i) {
            OBJECT& made = CObjectList::data[i];
            if (made.head.obj_no != obj_no) continue;
            const int32_t count = made.counts.text_count;  // the records are packed: by value
            S_WORD* texts = made.texts;
            if (texts == nullptr || count != static_cast<int32_t>(kept.size())) return;
            for (int32_t k = 0; k < count; ++k) {
                const int32_t made_id = texts[k].header.id;
                texts[k] = kept[static_cast<size_t>(k)];
                texts[k].header.id = made_id;
            }
            return;
        }
    }

private:
    char* PageOf(int kind) {
        char* const pages[kWorkKinds] = {
            reinterpret_cast<char*>(CWorkList::data.ptdt), reinterpret_cast<char*>(CWorkList::data.line),
            reinterpret_cast<char*>(CWorkList::data.cirl), reinterpret_cast<char*>(CWorkList::data.daen),
            reinterpret_cast<char*>(CWorkList::data.word)};
        return pages[kind];
    }
    // The next page of the kind; `block_one` reads only its block-1 half.
    int NextOf(int kind, bool block_one) {
        switch (kind) {
            case 0: return block_one ? CWorkList::NextPoint2() : CWorkList::NextPoint();
            case 1: return block_one ? CWorkList::NextLine2() : CWorkList::NextLine();
            case 2: return block_one ? CWorkList::NextCircle2() : CWorkList::NextCircle();
            case 3: return block_one ? CWorkList::NextEllipse2() : CWorkList::NextEllipse();
            default: return block_one ? CWorkList::NextWord2() : CWorkList::NextWord();
        }
    }

    // Two element records alike apart from their ids and kind bytes (the
    // lists put their own kind code in the flag byte).
    static bool SameElement(const std::vector<char>& a, const std::vector<char>& b) {
        if (a.size() != b.size() || a.size() < sizeof(H_FIG)) return false;
        const size_t flag = offsetof(H_FIG, flag);
        return std::memcmp(a.data() + flag + 1, b.data() + flag + 1, a.size() - flag - 1) == 0;
    }

    // The head, count and points of a POLY or SPLN in its stored form,
    // whose count sits `countAt` bytes in.
    static bool PointsOf(const std::vector<char>& bytes, size_t countAt, H_FIG* header, std::vector<DPT>* points) {
        if (bytes.size() < countAt + sizeof(int32_t)) return false;
        H_FIG h;
        std::memcpy(&h, bytes.data(), sizeof h);
        *header = h;
        int32_t n = 0;
        std::memcpy(&n, bytes.data() + countAt, sizeof n);
        if (n < 0 || bytes.size() != countAt + sizeof n + static_cast<size_t>(n) * sizeof(DPT)) return false;
        points->resize(static_cast<size_t>(n));
        if (n > 0) std::memcpy(points->data(), bytes.data() + countAt + sizeof n, n * sizeof(DPT));
        return true;
    }

    int32_t Capacity(int kind) const {
        const int32_t caps[kWorkKinds] = {CSingleList::P_SMAX, CSingleList::L_SMAX, CSingleList::C_SMAX,
                                          CSingleList::D_SMAX, CSingleList::W_SMAX};
        return caps[kind];
    }
    int RemoveStored(int kind, int32_t i) {
        switch (kind) {
            case 0: return CSingleList::RemovePoint(i);
            case 1: return CSingleList::RemoveLine(i);
            case 2: return CSingleList::RemoveCircle(i);
            case 3: return CSingleList::RemoveEllipse(i);
            default: return CSingleList::RemoveWord(i);
        }
    }
};

// Why the last Undo or Redo changed nothing; empty after one that did.
std::string g_replay_fault;

// A record's bytes, back to their full size. False, with the reason, when
// the file holds less than the frame or the frame is not the one written
// (its head, an element's full length, a figure longer than its kind), so
// that a damaged file never asks for more memory than was written.
bool ReadFrame(int fd, const Entry& e, std::vector<char>* bytes) {
    // The frame's head with its bytes, in one read.
    const size_t framed = sizeof(FrameHead) + e.size;
    bytes->resize(framed);
    size_t got = 0;
    while (got < framed) {
        const ssize_t n =
            ::pread(fd, bytes->data() + got, framed - got, static_cast<off_t>(e.offset - sizeof(FrameHead) + got));
        if (n <= 0) {
            g_replay_fault = "the history file ends inside a record";
            return false;
        }
        got += static_cast<size_t>(n);
    }
    FrameHead head;
    std::memcpy(&head, bytes->data(), sizeof head);
    if (head.kind != e.kind || head.mark != e.mark || head.size != e.size) {
        g_replay_fault = "a record's frame in the history file is not the one written";
        return false;
    }
    bytes->erase(bytes->begin(), bytes->begin() + sizeof head);
    if (e.kind >= 0 && e.kind < kWorkKinds) {
        if (bytes->size() > kSingleSize[e.kind]) {
            g_replay_fault = "a figure in the history file is longer than its kind";
            return false;
        }
        bytes->resize(kSingleSize[e.kind]);
        return true;
    }
    uint32_t whole = 0;
    if (bytes->size() < sizeof whole) {
        g_replay_fault = "an element in the history file has no length";
        return false;
    }
    std::memcpy(&whole, bytes->data(), sizeof whole);
    const int kind = e.kind - kElement;
    // A kind kept as its record alone has that record's length.
    const bool plain = kind != kObjFrame && CWorkList::PlainObjKind(kind);
    if (whole != e.whole || whole < bytes->size() - sizeof whole || (plain && whole != WorkObjRecordSize(kind))) {
        g_replay_fault = "an element in the history file has a length other than the one written";
        return false;
    }
    bytes->erase(bytes->begin(), bytes->begin() + sizeof whole);
    bytes->resize(whole);
    return true;
}

// The history begun afresh: its steps forgotten and its file emptied.
void Restart(History* h) {
    if (!h->path.empty()) ::unlink(OsPath(h->path).c_str());
    h->steps.clear();
    h->dropped.clear();
    h->done = 0;
    h->length = 0;
    h->broken = false;
}

// The records `collect` gives (false when they cannot all be had, which
// breaks the history) as a new step (`fresh`) or added to the last one.
template <typename Collect>
int Keep(bool fresh, Collect collect) {
    if (CUndoStack::BeforeChange != nullptr) CUndoStack::BeforeChange();
    History& h = Active();
    ++h.changes;
    // A broken history can never go back past where it broke, but the
    // next command's edits are recorded all the same: its steps begin a
    // history of their own. Only the rest of the step that broke it is
    // refused, since it would make a step of half an edit.
    if (h.broken && fresh) Restart(&h);
    if (h.broken) return 0;
    // Added to the last step only while it is the one in effect.
    const bool current = h.done > 0 && h.done == h.steps.size();
    const bool opens = fresh || !current;
    Pending records(h, opens ? h.next_step : h.steps.back().id);
    if (!collect(records)) {
        records.Abandon();
        h.broken = true;
        return 0;
    }
    if (records.empty()) return 1;
    if (!records.Finish()) {
        records.Abandon();
        h.broken = true;
        return 0;
    }
    if (opens) {
        h.dropped.assign(std::make_move_iterator(h.steps.begin() + static_cast<std::ptrdiff_t>(h.done)),
                         std::make_move_iterator(h.steps.end()));
        h.steps.resize(h.done);
        h.steps.push_back(Step{h.next_step++, {}});
        h.done = h.steps.size();
    }
    h.length += records.Length();
    records.MoveEntries(&h.steps.back().entries);
    return 1;
}

int KeepBlock(int block, int mark, bool fresh) {
    return Keep(fresh, [&](Pending& records) { return Lists().Block(block, mark, &records); });
}

template <typename R>
int KeepFigure(int kind, int mark, const R* record, bool fresh) {
    if (record == nullptr) return 0;
    const char* bytes = reinterpret_cast<const char*>(record);
    int32_t id;
    std::memcpy(&id, bytes, sizeof id);
    return Keep(fresh, [&](Pending& records) {
        records.AddFigure(kind, mark, bytes, id);
        return true;
    });
}

// A label or balloon, kept in its section layout with its leader points.
int KeepElement(int kind, int mark, const char* record, bool fresh = true) {
    if (record == nullptr) return 0;
    return Keep(fresh, [&](Pending& records) {
        std::vector<char> bytes;
        if (!ElementBytes(kind, record, &bytes)) return false;
        records.AddElement(kElement + kind, mark, bytes, CWorkList::ElementRecordId(kind, record));
        return true;
    });
}

// The ids records came back under in one replay, by entry kind: every
// other step that knew a record by the id it had before knows it by its new
// one. A record that a later step took out and its undo put back is then
// still found by an earlier step, also where the later step kept a copy of
// it that is not equal to it to the last bit (one taken from the screen).
class Renamed {
public:
    void Note(int32_t kind, int32_t was, int32_t now) {
        if (was != 0 && now != 0 && was != now) ids_[kind].emplace(was, now);
    }
    // The ids of the entries of every step but `replayed`, all at once, so
    // that a new id that equals another record's old one is not renamed
    // again.
    void Apply(History* h, const Step* replayed) const {
        if (ids_.empty()) return;
        for (Step& step : h->steps) {
            if (&step == replayed) continue;
            for (Entry& e : step.entries) {
                const auto kind = ids_.find(e.kind);
                if (kind == ids_.end()) continue;
                const auto hit = kind->second.find(e.id);
                if (hit != kind->second.end()) e.id = hit->second;
            }
        }
    }

private:
    std::map<int32_t, std::unordered_map<int32_t, int32_t>> ids_;
};

// The group a kept group entry names, when the drawing table holds it; -1
// otherwise.
int32_t GroupEntryIndex(const std::vector<char>& bytes) {
    if (bytes.size() != kGroupEntryBytes) return -1;
    int32_t g;
    std::memcpy(&g, bytes.data(), sizeof g);
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->group == nullptr || g < 0 || g >= t->head.groups) return -1;
    return g;
}

// Takes a step back (undo) or makes it again: the records of mark
// `removed` leave the drawing, then those of the other mark come back with
// new ids, which the other steps learn (`rename`). False when the step's
// records cannot be read, a record to go is not in the drawing (nothing
// then changes), or a list refused one; the history is then broken.
bool Replay(History& h, Step& step, bool undo, bool rename = true) {
    const int removed = undo ? 1 : 2;
    std::vector<std::vector<char>> bytes(step.entries.size());
    const int fd = ::open(OsPath(h.path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        g_replay_fault = "the history file cannot be opened";
        return false;
    }
    bool read = true;
    for (size_t k = 0; k < step.entries.size() && read; ++k) read = ReadFrame(fd, step.entries[k], &bytes[k]);
    ::close(fd);
    if (!read) return false;

    // Every record to go is found before anything changes: a drawing that
    // no longer holds what the step recorded is left as it is.
    Lists lists;
    std::vector<std::pair<int32_t, const std::vector<char>*>> singles[kWorkKinds];
    std::map<int, std::vector<std::pair<int32_t, const std::vector<char>*>>> elements;
    std::map<int32_t, std::vector<long>> doomed;
    for (size_t k = 0; k < step.entries.size(); ++k) {
        const Entry& e = step.entries[k];
        if (e.kind == kGroupEntry) {
            if (GroupEntryIndex(bytes[k]) < 0) return false;
            continue;
        }
        if (e.mark != removed) continue;
        if (e.kind >= 0 && e.kind < kWorkKinds) {
            singles[e.kind].emplace_back(e.id, &bytes[k]);
            continue;
        }
        if (General(e.kind - kElement)) {
            elements[e.kind - kElement].emplace_back(e.id, &bytes[k]);
            continue;
        }
        const long i = lists.FindElement(e.kind, bytes[k], e.id, doomed[e.kind]);
        if (i < 0) return false;
        doomed[e.kind].push_back(i);
    }
    for (int kind = 0; kind < kWorkKinds; ++kind)
        if (!lists.FindSingles(kind, singles[kind], &doomed[kind])) return false;
    for (auto& [kind, wanted] : elements)
        if (!CWorkList::FindDrawingElements(kind, wanted, &doomed[kElement + kind])) return false;
    for (auto& [kind, indices] : doomed) lists.Delete(kind, indices);

    // A wall or pillar that comes back with the definition of one that goes
    // was changed in its figures alone (a line stretched or cut inside it):
    // it keeps its recorded figures, and the joins, which depend on the
    // definitions only, are not made again for the pair.
    std::vector<bool> edited(step.entries.size(), false);
    for (size_t k = 0; k < step.entries.size(); ++k) {
        const Entry& e = step.entries[k];
        if (e.mark != removed || e.kind < kElement) continue;
        for (size_t j = 0; j < step.entries.size(); ++j) {
            const Entry& back = step.entries[j];
            if (back.mark == removed || back.kind != e.kind || edited[j]) continue;
            if (!CWorkList::SameElementDefinition(e.kind - kElement, bytes[k], bytes[j])) continue;
            edited[j] = edited[k] = true;
            break;
        }
    }

    // Single figures come back kind by kind, each kind in one append and in
    // the step's order; elements one by one.
    Renamed renamed;
    bool whole = true;
    bool rejoin = false;
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        std::vector<size_t> back;
        std::vector<const std::vector<char>*> records;
        for (size_t k = 0; k < step.entries.size(); ++k) {
            if (step.entries[k].mark == removed || step.entries[k].kind != kind) continue;
            back.push_back(k);
            records.push_back(&bytes[k]);
        }
        std::vector<int32_t> ids;
        lists.AppendSingles(kind, records, &ids);
        for (size_t j = 0; j < back.size(); ++j) {
            if (ids[j] == 0) whole = false;
            renamed.Note(kind, step.entries[back[j]].id, ids[j]);
            step.entries[back[j]].id = ids[j];
        }
    }
    std::vector<long> rebuilt_walls, rebuilt_pillars;
    for (size_t k = 0; k < step.entries.size(); ++k) {
        Entry& e = step.entries[k];
        if (e.mark == removed || e.kind < kElement) continue;
        const int kind = e.kind - kElement;
        const bool as_recorded = edited[k] || (e.mark == 2 && KeptAsRecorded(kind));
        const int32_t id = lists.Append(e.kind, bytes[k], as_recorded);
        if (id != 0 && !as_recorded && kind == kObjWall) rebuilt_walls.push_back(CWallList::No - 1);
        if (id != 0 && !as_recorded && kind == kObjPillar) rebuilt_pillars.push_back(CPillarList::No - 1);
        if (id == 0) whole = false;
        renamed.Note(e.kind, e.id, id == kNoId ? 0 : id);
        e.id = id == kNoId ? 0 : id;
    }
    if (rename) renamed.Apply(&h, &step);
    for (size_t k = 0; k < step.entries.size(); ++k) {
        const Entry& e = step.entries[k];
        if (!edited[k] && e.kind >= kElement && Cuts(e.kind - kElement)) rejoin = true;
    }
    for (size_t k = 0; k < step.entries.size(); ++k) {
        const Entry& e = step.entries[k];
        if (e.kind != kGroupEntry || e.mark == removed) continue;
        std::memcpy(&CZemInfo::_tbl->group[GroupEntryIndex(bytes[k])], bytes[k].data() + sizeof(int32_t),
                    sizeof(GROUP_REC));
    }
    if (rejoin) {
        CWorkList::RejoinElements();
    } else {
        CWorkList::RejoinElements(rebuilt_walls, rebuilt_pillars);
    }
    lists.Rebuild();
    InvalidateRect(ActiveWindow(), nullptr, TRUE);
    return whole;
}

// Undo and redo first end a command that holds a selection.
void CancelSelection() {
    if (CUndoStack::CancelCommand != nullptr && CWorkList().ExistData() == 1) CUndoStack::CancelCommand();
}

int Refuse(const char* reason = nullptr) {
    if (reason != nullptr) g_replay_fault = reason;
    MessageBeep(0xFFFFFFFF);
    return 0;
}

// Replay with its reason kept when it fails.
bool Replayed(History& h, Step& step, bool undo, bool rename = true) {
    g_replay_fault.clear();
    if (Replay(h, step, undo, rename)) return true;
    if (g_replay_fault.empty()) g_replay_fault = "the drawing does not hold what the step recorded, or a list refused a record";
    return false;
}

constexpr const char* kBrokenHistory = "the history is broken";

}  // namespace

int CUndoStack::RecordData1(int mark) { return KeepBlock(1, mark, true); }
int CUndoStack::RecordData2(int mark) { return KeepBlock(2, mark, true); }
int CUndoStack::AddData1(int mark) { return KeepBlock(1, mark, false); }
int CUndoStack::AddData2(int mark) { return KeepBlock(2, mark, false); }

int CUndoStack::RecordPoint(int mark, PTDT* point) { return KeepFigure(0, mark, point, true); }
int CUndoStack::AddPoint(int mark, PTDT* point) { return KeepFigure(0, mark, point, false); }
int CUndoStack::RecordLine(int mark, LINE* line) { return KeepFigure(1, mark, line, true); }
int CUndoStack::AddLine(int mark, LINE* line) { return KeepFigure(1, mark, line, false); }
int CUndoStack::RecordCircle(int mark, CIRL* circle) { return KeepFigure(2, mark, circle, true); }
int CUndoStack::AddCircle(int mark, CIRL* circle) { return KeepFigure(2, mark, circle, false); }
int CUndoStack::RecordEllipse(int mark, DAEN* ellipse) { return KeepFigure(3, mark, ellipse, true); }
int CUndoStack::AddEllipse(int mark, DAEN* ellipse) { return KeepFigure(3, mark, ellipse, false); }
int CUndoStack::RecordWord(int mark, S_WORD* word) { return KeepFigure(4, mark, word, true); }
int CUndoStack::AddWord(int mark, S_WORD* word) { return KeepFigure(4, mark, word, false); }

int CUndoStack::RecordPolyline(int mark, POLY* polyline) {
    if (polyline == nullptr) return 0;
    return Keep(true, [&](Pending& records) {
        std::vector<char> bytes;
        if (!ElementBytes(kObjPoly, reinterpret_cast<const char*>(polyline), &bytes)) return false;
        records.AddElement(kElement + kObjPoly, mark, bytes, IdOf(bytes));
        return true;
    });
}

int CUndoStack::RecordLabel(int mark, LABEL* label) {
    return KeepElement(kObjLabel, mark, reinterpret_cast<const char*>(label));
}

int CUndoStack::RecordBalloon(int mark, BALLOON* balloon) {
    return KeepElement(kObjBalloon, mark, reinterpret_cast<const char*>(balloon));
}

int CUndoStack::Undo() {
    if (BeforeChange != nullptr) BeforeChange();
    const size_t held = Active().done;
    CancelSelection();
    History& h = Active();
    ++h.changes;
    // The cancelled command withdrew the step it had opened: that was the
    // step to take back.
    g_replay_fault.clear();
    if (h.done < held) return 1;
    if (h.broken) return Refuse(kBrokenHistory);
    if (h.done == 0) return Refuse("nothing to take back");
    if (!Replayed(h, h.steps[h.done - 1], true)) {
        h.broken = true;
        return Refuse();
    }
    --h.done;
    h.dropped.clear();
    return 1;
}

int CUndoStack::Redo() {
    if (BeforeChange != nullptr) BeforeChange();
    CancelSelection();
    History& h = Active();
    ++h.changes;
    g_replay_fault.clear();
    if (h.broken) return Refuse(kBrokenHistory);
    if (h.done >= h.steps.size()) return Refuse("nothing to make again");
    if (!Replayed(h, h.steps[h.done], false)) {
        h.broken = true;
        return Refuse();
    }
    ++h.done;
    h.dropped.clear();
    return 1;
}

int CUndoStack::Withdraw() {
    History& h = Active();
    ++h.changes;
    if (h.broken || h.done == 0 || h.done != h.steps.size()) return 0;
    // The ids stay as the steps before knew them: the command that gave
    // its edit up puts its records back as they were, ids and all, or
    // they are found by their equal contents.
    if (!Replayed(h, h.steps.back(), true, false)) {
        h.broken = true;
        return 0;
    }
    h.steps.pop_back();
    h.done = h.steps.size();
    // The drawing is as it was before the step opened: the steps its
    // opening dropped can be redone again.
    h.steps.insert(h.steps.end(), std::make_move_iterator(h.dropped.begin()),
                   std::make_move_iterator(h.dropped.end()));
    h.dropped.clear();
    return 1;
}

int CUndoStack::FreeMemory() {
    FreeMemory(ActiveWindow());
    return 1;
}

int CUndoStack::FreeMemory(HWND window) {
    auto found = Histories().find(window);
    if (found == Histories().end()) return 0;
    ::unlink(OsPath(found->second.path).c_str());
    Histories().erase(found);
    return 1;
}

std::string CUndoStack::FileOf(HWND window) {
    auto found = Histories().find(window);
    return found == Histories().end() ? std::string() : found->second.path;
}

int CUndoStack::Broken() { return Active().broken ? 1 : 0; }
uint64_t CUndoStack::Changes() {
    const auto found = Histories().find(ActiveWindow());
    return found == Histories().end() ? 0 : found->second.changes;
}

int CUndoStack::UndoSteps() { return static_cast<int>(Active().done); }
int CUndoStack::RedoSteps() {
    const History& h = Active();
    return static_cast<int>(h.steps.size() - h.done);
}

int CUndoStack::AddGroupEntry(int mark, int group, const GROUP_REC& entry) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->group == nullptr || group < 0 || group >= t->head.groups) return 0;
    return Keep(false, [&](Pending& records) {
        std::vector<char> bytes(kGroupEntryBytes);
        const int32_t g = group;
        std::memcpy(bytes.data(), &g, sizeof g);
        std::memcpy(bytes.data() + sizeof g, &entry, sizeof(GROUP_REC));
        records.AddElement(kGroupEntry, mark, bytes, 0);
        return true;
    });
}

std::string CUndoStack::ReplayFault() { return g_replay_fault; }
