// The frame every collector of the display list shares: which groups and
// layers are displayed, the turned copy of a figure tested against the
// window's extent of its group, and the batches of 100 records that go to
// the display list through the append protocol.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "byte_buffer.h"
#include "draw/draw.h"
#include "geomkit/recttests.h"
#include "kept_pieces.h"
#include "paint_stream.h"
#include "platform/thread_pool.h"
#include "store_internal.h"
#include "zeminfo/line_view.h"
#include "zeminfo/zeminfo.h"

namespace viewset_internal {

// The three collector families: the rebuild and the renewal take what
// touches the window, the preview what lies wholly inside it.
enum class Family { kRebuild, kRenewal, kPreview };

// A group and a layer are displayed when the group's display bits are not 0
// and the layer's state is not 0. Numbers outside the drawing table are
// never displayed.
bool Displayed(int group, int layer);
// The group may be turned and tested: inside the table and the extents.
bool GroupUsable(int group);
double GroupAngle(int group);

inline int GroupOf(const H_FIG& h) { return h.group; }
inline int LayerOf(const H_FIG& h) { return h.layer; }
inline int GroupOf(const H_WRD& h) { return h.group; }
inline int LayerOf(const H_WRD& h) { return h.layer; }

// Kind index of a record type.
template <typename R>
struct KindOf;
template <>
struct KindOf<PTDT> {
    static constexpr int value = kDspPoints;
};
template <>
struct KindOf<LINE> {
    static constexpr int value = kDspLines;
};
template <>
struct KindOf<CIRL> {
    static constexpr int value = kDspCircles;
};
template <>
struct KindOf<DAEN> {
    static constexpr int value = kDspEllipses;
};
template <>
struct KindOf<S_WORD> {
    static constexpr int value = kDspTexts;
};
template <>
struct KindOf<_POLY> {
    static constexpr int value = kDspPolygons;
};
template <>
struct KindOf<_BMP> {
    static constexpr int value = kDspBitmaps;
};
template <>
struct KindOf<_SPLN> {
    static constexpr int value = kDspSplines;
};

// The records of one kind being collected, assembled in the kind's window
// buffer and appended 100 at a time.
template <typename R>
class Batch {
public:
    static constexpr int kKind = KindOf<R>::value;

    // The renewal and preview collectors clear their own kind first, so that
    // each can run alone.
    explicit Batch(bool clear_kind) {
        if (clear_kind) {
            Count(kKind) = 0;
            WindowIndex(kKind) = 0;
            PageIndex(kKind) = 0;
        }
    }
    // The slot for the next record; a full batch is appended first.
    R* Slot() {
        if (index_ == kDspWindow) {
            Save(kDspWindow, Buffer());
            index_ = 0;
            ++WindowIndex(kKind);
        }
        return Buffer() + index_;
    }
    void Commit() {
        ++index_;
        ++total_;
    }
    // n records at once, as n Slot and Commit would put them. A whole
    // window that more records follow goes to the display list from where
    // it lies, without the copy into the window buffer.
    void Put(const R* records, size_t n) {
        while (n > 0) {
            if (index_ == kDspWindow) {
                Save(kDspWindow, Buffer());
                index_ = 0;
                ++WindowIndex(kKind);
            }
            if (index_ == 0 && n > static_cast<size_t>(kDspWindow)) {
                Save(kDspWindow, records);
                ++WindowIndex(kKind);
                total_ += kDspWindow;
                records += kDspWindow;
                n -= kDspWindow;
                continue;
            }
            R* slot = Slot();
            const size_t m = std::min(n, static_cast<size_t>(kDspWindow - index_));
            std::memcpy(static_cast<void*>(slot), records, m * sizeof(R));
            index_ += static_cast<int>(m);
            total_ += static_cast<int32_t>(m);
            records += m;
            n -= m;
        }
    }
    void Finish() {
        if (index_ > 0) Save(index_, Buffer());
        Count(kKind) = total_;
        FinishAppend(kKind);
        if (PaintStream* stream = ActivePaintStream()) stream->EndKind(kKind);
    }
    int32_t total() const { return total_; }
    // Whether what is saved goes to the paint beside the renewal as well:
    // not when the caller hands the paint the records itself.
    void SetStreaming(bool streaming) { streaming_ = streaming; }
    // Whether the display list could not take a batch.
    bool failed() const { return failed_; }

private:
    // A batch to the display list, and to the paint beside the renewal
    // when one runs; a batch the list could not take is not painted either.
    void Save(int n, const R* records) {
        if (!SaveRecords(kKind, n, records)) {
            failed_ = true;
            return;
        }
        if (!streaming_) return;
        if (PaintStream* stream = ActivePaintStream()) stream->Put(kKind, records, static_cast<size_t>(n));
    }
    static R* Buffer() { return reinterpret_cast<R*>(WindowBuffer(kKind)); }
    int index_ = 0;
    int32_t total_ = 0;
    bool streaming_ = true;
    bool failed_ = false;
};

// The extent tests of the turned copies.
inline int32_t Touches(const DPT* a, const DPT* b, const PTDT* f) { return IsRectPoint(a, b, f); }
inline int32_t Touches(const DPT* a, const DPT* b, const LINE* f) { return IsRectLine(a, b, f); }
inline int32_t Touches(const DPT* a, const DPT* b, const CIRL* f) { return IsRectCircle(a, b, f); }
inline int32_t Touches(const DPT* a, const DPT* b, const DAEN* f) { return IsRectEllipse(a, b, f); }
inline int32_t Touches(const DPT* a, const DPT* b, const S_WORD* f) { return IsRectWord(a, b, f); }
inline int32_t Touches(const DPT* a, const DPT* b, const SPLN* f) { return IsRectSpline(a, b, f); }
inline int32_t Inside(const DPT* a, const DPT* b, const PTDT* f) { return IsInsidePoint(a, b, f); }
inline int32_t Inside(const DPT* a, const DPT* b, const LINE* f) { return IsInsideLine(a, b, f); }
inline int32_t Inside(const DPT* a, const DPT* b, const CIRL* f) { return IsInsideCircle(a, b, f); }
inline int32_t Inside(const DPT* a, const DPT* b, const DAEN* f) {
    return IsInsideEllipse(a, b, f);
}
inline int32_t Inside(const DPT* a, const DPT* b, const S_WORD* f) { return IsInsideWord(a, b, f); }
inline int32_t Inside(const DPT* a, const DPT* b, const SPLN* f) { return IsInsideSpline(a, b, f); }

// Whether a figure, turned about the drawing origin by the angle of
// `group`, touches (lies inside, for the preview) that group's window
// extent. The figure itself is not changed.
class ExtentTest {
public:
    ExtentTest(Family family, const DPT* ext1, const DPT* ext2)
        : family_(family), ext1_(ext1), ext2_(ext2) {}

    template <typename R>
    bool Passes(const R& figure, int group) {
        // The table's groups and the extents stay as they are while a
        // collection runs: a group found usable once stays so.
        if (group != usable_group_) {
            if (!GroupUsable(group)) return false;
            usable_group_ = group;
        }
        // A turn whose cosine is exactly 1 leaves a figure as it is.
        if (group != unturned_group_) {
            if (std::cos(GroupAngle(group)) != 1.0) {
                R turned = figure;
                const DPT origin{0.0, 0.0};
                zem_.Rotate(GroupAngle(group), &origin, &turned);
                return Test(group, &turned);
            }
            unturned_group_ = group;
        }
        return Test(group, &figure);
    }
    // A spline is turned in a copy with its own control points.
    bool Passes(const SPLN& spline, int group);
    Family family() const { return family_; }
    CZemInfo& zem() { return zem_; }

private:
    template <typename R>
    bool Test(int group, const R* figure) {
        const DPT* a = &ext1_[group];
        const DPT* b = &ext2_[group];
        if constexpr (std::is_same_v<R, LINE>) {
            if (family_ != Family::kPreview) {
                const int known = TouchesPlainly(*a, *b, *figure);
                if (known >= 0) return known == 1;
            }
        }
        return (family_ == Family::kPreview ? Inside(a, b, figure) : Touches(a, b, figure)) == 1;
    }

    // What IsRectLine answers for the common lines, without its box set-up
    // for every line: a line of finite ends whose box misses the extent
    // touches nothing, one whose start lies in it touches it (IsRectLine's
    // first probe is the start itself, exactly, while the ends' difference
    // is finite). -1 for any other line, which IsRectLine answers. The
    // extent's box is made as IsRectLine makes it, again whenever the
    // corners read differ from those it was made of.
    int TouchesPlainly(const DPT& a, const DPT& b, const LINE& line) {
        if (!box_made_ || std::memcmp(&a, &box_a_, sizeof a) != 0 || std::memcmp(&b, &box_b_, sizeof b) != 0) {
            box_made_ = true;
            box_a_ = a;
            box_b_ = b;
            box_x0_ = std::fmin(a.x, b.x);
            box_x1_ = std::fmax(a.x, b.x);
            box_y0_ = std::fmin(a.y, b.y);
            box_y1_ = std::fmax(a.y, b.y);
        }
        const double x1 = line.x1, y1 = line.y1, x2 = line.x2, y2 = line.y2;
        if (!std::isfinite(x2 - x1) || !std::isfinite(y2 - y1)) return -1;
        const double sx0 = std::min(x1, x2), sx1 = std::max(x1, x2);
        const double sy0 = std::min(y1, y2), sy1 = std::max(y1, y2);
        // An extent corner that is not a number leaves the box so, and
        // every comparison false: IsRectLine decides.
        if (!(box_x0_ <= box_x1_) || !(box_y0_ <= box_y1_)) return -1;
        if (!(box_x0_ <= sx1 && sx0 <= box_x1_ && box_y0_ <= sy1 && sy0 <= box_y1_)) return 0;
        if (box_x0_ <= x1 && x1 <= box_x1_ && box_y0_ <= y1 && y1 <= box_y1_) return 1;
        return -1;
    }

    Family family_;
    const DPT* ext1_;
    const DPT* ext2_;
    CZemInfo zem_;
    int unturned_group_ = -1;  // the last group found not to turn
    int usable_group_ = -1;    // the last group found usable
    // The extent box TouchesPlainly made last, and the corners it came from.
    bool box_made_ = false;
    DPT box_a_{};
    DPT box_b_{};
    double box_x0_ = 0, box_x1_ = 0, box_y0_ = 0, box_y1_ = 0;
};

// Records of one kind in a buffer of bytes, so that the buffer can serve
// another kind afterwards: the records are packed and copied bytewise.
template <typename R>
class RecordBuffer {
    static_assert(std::is_trivially_copyable_v<R> && alignof(R) == 1, "a record is packed and copied bytewise");

public:
    size_t size() const { return bytes_.size() / sizeof(R); }
    const R* data() const { return reinterpret_cast<const R*>(bytes_.data()); }
    void clear() { bytes_.clear(); }
    // Room for `n` records: a buffer that held records of a larger kind
    // may have it already.
    void reserve(size_t n) { bytes_.reserve(n * sizeof(R)); }
    void push_back(const R& figure) { std::memcpy(bytes_.Grow(sizeof(R)), &figure, sizeof(R)); }
    void append(const R* figures, size_t n) {
        if (n > 0) std::memcpy(bytes_.Grow(n * sizeof(R)), figures, n * sizeof(R));
    }
    // Room for `n` records written straight after the ones held, which
    // Keep then counts: what is written there is not counted one at a time.
    R* Room(size_t n) {
        bytes_.reserve(bytes_.size() + n * sizeof(R));
        return reinterpret_cast<R*>(bytes_.data() + bytes_.size());
    }
    void Keep(size_t n) { bytes_.Grow(n * sizeof(R)); }
    ByteBuffer& bytes() { return bytes_; }

private:
    ByteBuffer bytes_;
};

// The buffers of the rounds that stay between collections: the figures
// copied, their groups and the converted figures of each piece. Fresh pages
// cost more to touch the first time than the conversion, so the buffers
// of the last collection serve the next. One set serves every kind: the
// kinds are collected one after another, and a set per kind held the
// rounds of all five at once (about 6 MB each) long after their
// collections had ended.
struct RoundStorage {
    ByteBuffer copied;
    std::vector<int> groups;
    std::vector<ByteBuffer> shown;
};

// Three rounds turn in a collection: one filled, one converted, one
// appended.
constexpr int kCollectorRounds = 3;

// The kept set, a collection's rounds' worth, for one collector at a time:
// a collector made while another holds it starts with empty buffers, and
// whichever gives its buffers back last leaves them for the next.
struct SharedRoundStorage {
    std::mutex lock;
    RoundStorage rounds[kCollectorRounds];
};
inline SharedRoundStorage& RoundsKept() {
    static SharedRoundStorage kept;
    return kept;
}

// Collects the figures of one of the five figure kinds: each that passes
// the extent test is converted to window coordinates into the batch.
//
// The figures wait in order in a round: copied out of wherever the sources
// hold them (the single-figure store's section, the element lists), or, for
// the store's units kept in memory, named where they lie. A full round is
// tested and converted on the pool's threads, a piece of the round each,
// while the calling thread goes on walking the sources into the next round;
// the same job appends the round converted before, in its order, to the
// batch, as one piece of its own (its first, so a worker takes it at once).
// So three rounds turn: one filled, one converted, one appended. The workers
// see only the copies and the kept units; the stores are paged on the
// calling thread alone, and the display list is appended to by one thread
// at a time (a job's append, or the caller once the job is finished), while
// nothing else touches it.
//
// A renewal that keeps its pieces (kept_pieces.h) appends nothing while
// every round found room: the display list is given the count and cursors
// the append would leave, and writes the records from the pieces only when
// something reads the kind. A round refused room writes what was held back
// first and appends from then on. Its rounds of figures named where they
// lie are larger too, as they cost no copy: a few jobs instead of one per
// round keep the pool's threads busy without waiting between rounds.
template <typename R>
class FigureCollector {
public:
    FigureCollector(Family family, const DPT* ext1, const DPT* ext2)
        : family_(family), ext1_(ext1), ext2_(ext2), batch_(family != Family::kRebuild),
          keep_(family == Family::kRenewal && KeptPieces::Active()), defer_(keep_) {
        if (keep_) KeptPieces::Begin(Batch<R>::kKind);
        // The paint beside a renewal is handed the rounds themselves
        // (Append, Noted), not a copy of each batch.
        batch_.SetStreaming(false);
        // The buffers of the last collection (RoundStorage).
        for (int k = 0; k < kRounds; ++k) rounds_[k].swap(Spare()[k]);
        SharedRoundStorage& kept = RoundsKept();
        const std::lock_guard<std::mutex> hold(kept.lock);
        for (int k = 0; k < kRounds; ++k) rounds_[k].SwapStorage(kept.rounds[k]);
    }
    ~FigureCollector() {
        job_.Finish();
        for (int k = 0; k < kRounds; ++k) {
            rounds_[k].Clear();
            rounds_[k].swap(Spare()[k]);
        }
        SharedRoundStorage& kept = RoundsKept();
        const std::lock_guard<std::mutex> hold(kept.lock);
        for (int k = 0; k < kRounds; ++k) rounds_[k].SwapStorage(kept.rounds[k]);
    }
    FigureCollector(const FigureCollector&) = delete;
    FigureCollector& operator=(const FigureCollector&) = delete;

    Family family() const { return family_; }

    // A figure whose element already decided its display, tested by `group`.
    // Figures of other kinds are passed over, so that a source can offer
    // all it has.
    template <typename F>
    void Take(const F& figure, int group) {
        if constexpr (std::is_same_v<F, R>) {
            Round& r = Filling();
            r.Copy(&figure, 1, group);
            if (Full(r)) Hand();
        }
    }
    // A figure displayed by its own group and layer, tested by its group.
    template <typename F>
    void Own(const F& figure) {
        if constexpr (std::is_same_v<F, R>) {
            const int group = GroupOf(figure.header);
            if (Displayed(group, LayerOf(figure.header))) Take(figure, group);
        }
    }
    // `count` figures in a row, each as Own takes it: copied at once, and
    // whether each is displayed is decided with its test on the pool. With
    // `kept` they are not copied: they stay where they are, unchanged,
    // until the collector is finished.
    // With `inside` (kept runs only) every figure is known to pass the
    // extent test of its own group, which is then not run.
    void OwnRun(const R* figures, size_t count, bool kept, bool inside = false) {
        while (count > 0) {
            Round& r = Filling();
            size_t n = std::min(count, RoundSize() - r.size);
            if (kept) {
                r.Name(figures, n, inside);
            } else {
                n = std::min(n, kRound - r.copied.size());
                r.Copy(figures, n, kOwnGroup);
            }
            if (Full(r)) Hand();
            figures += n;
            count -= n;
        }
    }
    void Finish() {
        if (Filling().size > 0) Hand();
        job_.Finish();
        Appended();
        if (converting_ >= 0) {
            Append(rounds_[converting_]);
            Noted(rounds_[converting_]);
            converting_ = -1;
        }
        if (defer_ && DeferAppend(kKind, static_cast<int64_t>(NotedCount()))) {
            // Held back whole: the paint beside the renewal was lent it all.
            if (PaintStream* stream = ActivePaintStream()) stream->EndKind(kKind);
            return;
        }
        if (defer_) Undefer();
        batch_.Finish();
    }

private:
    // In place of a group: the figure's own, if its group and layer display it.
    static constexpr int kOwnGroup = std::numeric_limits<int>::min();
    // A piece is at most 2,048 figures and 128 KiB: a round of texts as
    // long as one of lines would be 17 MB in each of its copies, fresh
    // pages the first collection pays for and that stay held after it.
    static constexpr size_t kPiece = std::min<size_t>(2048, (size_t{128} << 10) / sizeof(R));
    static constexpr size_t kRound = kPiece * 16;
    // A round of figures named where they lie, converted into kept room:
    // at most 16 MB of them.
    static constexpr size_t kNamedRound = std::max(kRound, (size_t{16} << 20) / sizeof(R));
    static constexpr int kKind = Batch<R>::kKind;
    // The kept texts carry their marks.
    static constexpr bool kMarks = std::is_same_v<R, S_WORD>;

    // Figures of a round converted by one thread: `count` of them in order
    // from figure `offset` of run `run` on, through as many runs as they
    // take (an element's few figures named where they lie are a run each).
    struct Piece {
        size_t run;
        size_t offset;
        size_t count;
    };
    struct Round {
        // A stretch of the round: `count` figures copied from `first` on,
        // or, when `kept` is not null, lying there; each tested by its own
        // group (`own`, and every kept run) or by the groups from
        // `group_first` on.
        struct Run {
            const R* kept;
            size_t first;
            size_t count;
            size_t group_first;
            bool own;
            bool inside;  // each passes its extent test
        };
        RecordBuffer<R> copied;
        std::vector<int> groups;
        std::vector<Run> runs;
        size_t size = 0;
        std::vector<Piece> pieces;
        std::vector<RecordBuffer<R>> shown;  // one list per piece
        // With the pieces kept: where each piece converts to instead, and
        // how many it converted; for texts, where it notes whether each
        // converted text may leave a mark on the paint.
        std::vector<R*> kept;
        std::vector<size_t> kept_count;
        std::vector<uint8_t*> marks;

        void Copy(const R* figures, size_t n, int group) {
            const bool own = group == kOwnGroup;
            if (runs.empty() || runs.back().kept != nullptr || runs.back().own != own) {
                runs.push_back(Run{nullptr, copied.size(), 0, groups.size(), own, false});
            }
            // One figure at a time is how the elements hand theirs over.
            // A round never holds more than kRound copied: room for that
            // once, not a vector's doubling past it.
            copied.reserve(kRound);
            if (!own) groups.reserve(kRound);
            if (n == 1) {
                copied.push_back(*figures);
                if (!own) groups.push_back(group);
            } else {
                copied.append(figures, n);
                if (!own) groups.insert(groups.end(), n, group);
            }
            runs.back().count += n;
            size += n;
        }
        void Name(const R* figures, size_t n, bool inside) {
            runs.push_back(Run{figures, 0, n, 0, true, inside});
            size += n;
        }
        // Where a run's figures lie, and the groups that test them (null:
        // each by its own).
        const R* FiguresOf(const Run& run) const {
            return run.kept != nullptr ? run.kept : copied.data() + run.first;
        }
        const int* GroupsOf(const Run& run) const {
            return run.own ? nullptr : groups.data() + run.group_first;
        }
        // Cuts the round, in order, into pieces of kPiece figures (the
        // last fewer), each across the runs it reaches.
        void Cut() {
            pieces.clear();
            size_t filled = kPiece;
            for (size_t r = 0; r < runs.size(); ++r) {
                for (size_t at = 0; at < runs[r].count;) {
                    if (filled == kPiece) {
                        pieces.push_back(Piece{r, at, 0});
                        filled = 0;
                    }
                    const size_t n = std::min(kPiece - filled, runs[r].count - at);
                    pieces.back().count += n;
                    filled += n;
                    at += n;
                }
            }
            if (shown.size() < pieces.size()) shown.resize(pieces.size());
            kept.clear();
        }
        // Room for every piece at its place in one stretch, or none.
        // A text's mark (one byte each) follows the round's records.
        void Reserve() {
            char* room = KeptPieces::Reserve(kKind, size, sizeof(R) + (kMarks ? 1 : 0));
            if (room == nullptr) return;
            kept.resize(pieces.size());
            kept_count.assign(pieces.size(), 0);
            marks.assign(pieces.size(), nullptr);
            R* at = reinterpret_cast<R*>(room);
            auto* mark = reinterpret_cast<uint8_t*>(room + size * sizeof(R));
            for (size_t k = 0; k < pieces.size(); ++k) {
                kept[k] = at;
                at += pieces[k].count;
                if (kMarks) {
                    marks[k] = mark;
                    mark += pieces[k].count;
                }
            }
        }
        void Clear() {
            copied.clear();
            groups.clear();
            runs.clear();
            pieces.clear();
            kept.clear();
            size = 0;
        }
        // The buffers of the kind's own (its runs, pieces and kept room)...
        void swap(Round& other) {
            runs.swap(other.runs);
            std::swap(size, other.size);
            pieces.swap(other.pieces);
            kept.swap(other.kept);
            kept_count.swap(other.kept_count);
            marks.swap(other.marks);
        }
        // ... and those every kind shares (RoundStorage), on an empty round.
        void SwapStorage(RoundStorage& other) {
            copied.bytes().swap(other.copied);
            groups.swap(other.groups);
            std::vector<ByteBuffer> mine(shown.size());
            for (size_t k = 0; k < shown.size(); ++k) mine[k].swap(shown[k].bytes());
            mine.swap(other.shown);
            shown.clear();
            shown.resize(mine.size());
            for (size_t k = 0; k < mine.size(); ++k) shown[k].bytes().swap(mine[k]);
        }
    };
    // The display list is collected on one thread at a time.
    static constexpr int kRounds = kCollectorRounds;
    static Round* Spare() {
        static Round spare[kRounds];
        return spare;
    }

    static bool Convert(CZemInfo& zem, const R& figure, R* out) {
        if constexpr (std::is_same_v<R, PTDT>) return zem.BasToDspPoint(&figure, out) == 1;
        if constexpr (std::is_same_v<R, LINE>) return zem.BasToDspLine(&figure, out) == 1;
        if constexpr (std::is_same_v<R, CIRL>) return zem.BasToDspCircle(&figure, out) == 1;
        if constexpr (std::is_same_v<R, DAEN>) return zem.BasToDspEllipse(&figure, out) == 1;
        if constexpr (std::is_same_v<R, S_WORD>) return zem.BasToDspWord(&figure, out) == 1;
        return false;
    }

    Round& Filling() { return rounds_[filling_]; }
    size_t RoundSize() const { return keep_ ? kNamedRound : kRound; }
    // A round goes to the pool with kRound figures copied, or RoundSize in all.
    bool Full(const Round& r) const { return r.copied.size() >= kRound || r.size >= RoundSize(); }

    size_t NotedCount() const {
        size_t n = 0;
        for (const KeptPiece& piece : KeptPieces::Noted(kKind)) n += piece.count;
        return n;
    }
    // What was held back goes to the display list now, in order (a paint
    // beside the renewal has been lent it already), and the rounds after it
    // are appended as they come.
    void Undefer() {
        defer_ = false;
        keep_ = false;
        for (const KeptPiece& piece : KeptPieces::Noted(kKind)) {
            batch_.Put(reinterpret_cast<const R*>(piece.records), piece.count);
        }
    }

    // The filling round goes to the pool once the job before is finished,
    // with the round that job converted to be appended; the round that job
    // appended is filled anew.
    void Hand() {
        job_.Finish();
        const int appended = appending_;
        Appended();
        const int to_append = converting_;
        Round& full = Filling();
        full.Cut();
        if (keep_) full.Reserve();
        // Refused room: the rounds before it are written before its own.
        if (defer_ && full.kept.empty()) Undefer();
        // Made here, not on the workers nor while they run: making a
        // CZemInfo sets statics.
        while (tests_.size() < full.pieces.size()) {
            tests_.push_back(std::make_unique<ExtentTest>(family_, ext1_, ext2_));
        }
        const size_t first = to_append >= 0 ? 1 : 0;
        job_.Start(full.pieces.size() + first, [this, &full, first, to_append](size_t k) {
            if (k < first) {
                Append(rounds_[to_append]);
            } else {
                ConvertPiece(full, k - first);
            }
        });
        converting_ = filling_;
        appending_ = to_append;
        // The one round neither converted nor appended now.
        if (appended >= 0) {
            filling_ = appended;
        } else {
            for (int k = 0; k < kRounds; ++k) {
                if (k != converting_ && k != appending_) filling_ = k;
            }
        }
    }

    // The round the finished job appended: its kept pieces noted, in order,
    // and the round emptied.
    void Appended() {
        if (appending_ < 0) return;
        Noted(rounds_[appending_]);
        appending_ = -1;
    }
    void Noted(Round& round) {
        // A round without room gave the kind up when its room was refused.
        if (!round.kept.empty()) {
            // While the kind is held back, a paint beside the renewal is
            // lent the round where it lies; once the kind is appended, the
            // append hands its records on.
            for (size_t k = 0; k < round.pieces.size(); ++k) {
                KeptPieces::Add(kKind, reinterpret_cast<const char*>(round.kept[k]), round.kept_count[k],
                                round.marks[k]);
            }
            if (defer_) LendKept(round);
        }
        round.Clear();
    }
    // A kept round to the paint beside the renewal, where it lies, as one
    // chunk: a chunk for each piece had the paint wait for every thread
    // after each few thousand figures.
    void LendKept(const Round& round) {
        PaintStream* stream = ActivePaintStream();
        if (stream == nullptr) return;
        lent_.clear();
        for (size_t k = 0; k < round.pieces.size(); ++k) {
            lent_.push_back(PaintStream::Span{reinterpret_cast<const char*>(round.kept[k]), round.kept_count[k]});
        }
        stream->Lend(kKind, lent_);
    }

    void ConvertPiece(Round& round, size_t k) {
        ExtentTest& test = *tests_[k];
        const Piece& piece = round.pieces[k];
        RecordBuffer<R>& shown = round.shown[k];
        shown.clear();
        // Without room kept, the piece converts into its own list in the
        // same way, counted once at its end: the pieces' lists lie side by
        // side, and counting each record there had the threads fight over
        // the cache lines of their neighbours' counts.
        const bool room = !round.kept.empty();
        R* kept = room ? round.kept[k] : shown.Room(piece.count);
        uint8_t* marks = room ? round.marks[k] : nullptr;
        size_t converted = 0;
        CLineView view;
        CTextView text_view;
        size_t run = piece.run;
        size_t at = piece.offset;
        for (size_t left = piece.count; left > 0; ++run, at = 0) {
            const typename Round::Run& from = round.runs[run];
            const size_t n = std::min(left, from.count - at);
            ConvertRun(round.FiguresOf(from) + at, from.own ? nullptr : round.GroupsOf(from) + at, n, from.inside,
                       test, view, text_view, kept, marks, converted);
            left -= n;
        }
        if (room) {
            round.kept_count[k] = converted;
        } else {
            shown.Keep(converted);
        }
    }

    // Converts `count` figures of one run in order into `out` (from
    // `converted` on, counted on). A kept text's mark (`marks` not null) is
    // noted while its record is at hand: the paint reads the marks instead
    // of every record again.
    void ConvertRun(const R* figures, const int* groups, size_t count, bool inside, ExtentTest& test,
                    CLineView& view, CTextView& text_view, R* out, uint8_t* marks, size_t& converted) {
        // The figures of a run mostly share a group and a layer, whose
        // display bits stay as they are while the run converts.
        int shown_group = -1, shown_layer = -1;
        bool displayed = false;
        for (size_t i = 0; i < count; ++i) {
            const R& figure = figures[i];
            int group = groups != nullptr ? groups[i] : kOwnGroup;
            if (group == kOwnGroup) {
                group = GroupOf(figure.header);
                const int layer = LayerOf(figure.header);
                if (group != shown_group || layer != shown_layer) {
                    shown_group = group;
                    shown_layer = layer;
                    displayed = Displayed(group, layer);
                }
                if (!displayed) continue;
            }
            if (!inside && !test.Passes(figure, group)) continue;
            if constexpr (std::is_same_v<R, LINE>) {
                // The group's view read once for the lines of the piece. A
                // converted line is written whole, so it goes straight to
                // its place.
                const int own = figure.header.group;
                if (view.group() != own) view.Load(own);
                if (!view.usable()) continue;
                view.ToDisplay(test.zem(), figure, &out[converted++]);
                continue;
            }
            if constexpr (std::is_same_v<R, S_WORD>) {
                // The same for the texts: each written whole, its bytes past
                // the text zero, as a zeroed record converted.
                const int own = figure.header.group;
                if (text_view.group() != own) text_view.Load(own);
                if (!text_view.usable()) continue;
                text_view.ToDisplay(figure, &out[converted]);
                if (marks != nullptr) marks[converted] = CDraw::WordLeavesNoMark(out[converted]) ? 0 : 1;
                ++converted;
                continue;
            }
            // Zeroed: a text's conversion leaves the bytes past its end.
            R shown{};
            if (!Convert(test.zem(), figure, &shown)) {
                continue;
            }
            out[converted++] = shown;
        }
    }

    // The converted figures of a round to the batch, piece after piece,
    // and to the paint beside the renewal when one runs: a kept round where
    // it lies, any other in the buffers it was converted into, which the
    // paint hands back to later rounds (nothing once the list failed).
    void Append(Round& round) {
        const bool kept = !round.kept.empty();
        if (kept && defer_) return;
        for (size_t k = 0; k < round.pieces.size(); ++k) {
            const R* records = kept ? round.kept[k] : round.shown[k].data();
            const size_t n = kept ? round.kept_count[k] : round.shown[k].size();
            batch_.Put(records, n);
        }
        PaintStream* stream = ActivePaintStream();
        if (stream == nullptr || batch_.failed()) return;
        if (kept) {
            LendKept(round);
            return;
        }
        given_.clear();
        for (size_t k = 0; k < round.pieces.size(); ++k) given_.push_back(&round.shown[k].bytes());
        stream->Give(kKind, given_.data(), given_.size());
    }

    Family family_;
    const DPT* ext1_;
    const DPT* ext2_;
    Batch<R> batch_;
    bool keep_;
    bool defer_;  // nothing appended yet: every round so far kept
    Round rounds_[kRounds];
    int filling_ = 0;
    int converting_ = -1;  // the round the open job converts
    int appending_ = -1;   // the round the open job appends
    std::vector<std::unique_ptr<ExtentTest>> tests_;
    // What a round hands the paint beside the renewal (Append, LendKept).
    std::vector<PaintStream::Span> lent_;
    std::vector<ByteBuffer*> given_;
    // Last: finished before the rounds it converts go.
    korvo_threads::Job job_;
};

// Calls f on each of the first `count` records of an array with `capacity`
// slots (a capacity of -1: no fixed slots); negative counts and missing
// arrays give nothing.
template <typename T, typename F>
void EachOf(const T* records, long count, long capacity, F&& f) {
    if (records == nullptr || count <= 0) return;
    if (capacity >= 0) count = std::min(count, capacity);
    for (long i = 0; i < count; ++i) f(records[i]);
}

// A 140-byte text item as a text figure: copied into a zero-filled S_WORD.
inline S_WORD WordOfItem(const TEXT& item) {
    S_WORD word;
    std::memset(&word, 0, sizeof word);
    std::memcpy(&word, &item, sizeof item);
    return word;
}

// Filled arrowheads: the triangles, quadrilaterals and dots of the solid
// kinds 5 to 7 and the filled parts of kinds 1 to 3.
inline bool FilledArrow(uint8_t kind) {
    return (kind >= 1 && kind <= 3) || (kind >= 5 && kind <= 7);
}

// A dimension's line `k` is shown by its line switches.
bool MeasureLineShown(const MEASURE& m, int k);

// The segment from a to b carrying the 15-byte header; its other fields 0.
inline LINE Segment(const H_FIG& header, const DPT& a, const DPT& b) {
    LINE line;
    std::memset(&line, 0, sizeof line);
    line.header = header;
    line.x1 = a.x;
    line.y1 = a.y;
    line.x2 = b.x;
    line.y2 = b.y;
    return line;
}

}  // namespace viewset_internal
