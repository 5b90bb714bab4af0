// Deleting records of one kind of the single-figure store as the walk by
// index does it (record i tested; a deleted record's slot takes the kind's
// last record, which is tested next), but with the store read once and
// written once. The kind is read where it lies (the units the store keeps
// in memory, a copy of the rest), the walk is played on indices, and the
// records that land in freed slots go back to the store in one bulk write,
// one write of the spill file per run of nearby slots.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "pick_internal.h"
#include "platform/thread_pool.h"

struct CWorkList::Sweep {
    // Every record of a kind, in memory that stays as it is until the store
    // next changes: the store's kept units where they lie, copies of the
    // others.
    template <typename R>
    class Records {
    public:
        // False when a unit could not be had.
        bool Load(CWorkList& w) {
            constexpr int kind = workset_pick::Figure<R>::kind;
            int32_t start = 0;
            const int read = w.CSingleList::ReadRuns(kind, [&](const char* bytes, int32_t n, bool kept) {
                const R* first = reinterpret_cast<const R*>(bytes);
                if (!kept) {
                    copies_.emplace_back(first, first + n);
                    first = copies_.back().data();
                }
                runs_.push_back(Run{start, n, first});
                start += n;
            });
            count_ = start;
            unit_ = runs_.empty() ? 1 : std::max(runs_.front().n, 1);
            for (const Run& run : runs_)
                if (run.start % unit_ != 0 || (&run != &runs_.back() && run.n != unit_)) return false;
            return read == 1 && CSingleList::PagingFailed() == 0;
        }
        int32_t count() const { return count_; }
        // The store's runs are its units, of one size but the last.
        const R& At(int32_t i) const {
            const Run& run = runs_[std::min(static_cast<size_t>(i / unit_), runs_.size() - 1)];
            return run.first[i - run.start];
        }
        // The indices of the records that chooses(record, piece) picks,
        // rising. chooses is asked on the pool's threads, a piece of the
        // records each; pieces are numbered from 0 to Pieces() - 1.
        static constexpr int32_t kPiece = 8192;
        size_t Pieces() const {
            size_t pieces = 0;
            for (const Run& run : runs_) pieces += static_cast<size_t>((run.n + kPiece - 1) / kPiece);
            return pieces;
        }
        template <typename F>
        void Chosen(F&& chooses, std::vector<int32_t>* chosen) const {
            struct Piece {
                const R* first;
                int32_t start;
                int32_t n;
                std::vector<int32_t> chosen;
            };
            std::vector<Piece> pieces;
            for (const Run& run : runs_)
                for (int32_t k = 0; k < run.n; k += kPiece)
                    pieces.push_back(Piece{run.first + k, run.start + k, std::min(kPiece, run.n - k), {}});
            korvo_threads::ParallelFor(pieces.size(), [&](size_t k) {
                Piece& piece = pieces[k];
                for (int32_t j = 0; j < piece.n; ++j)
                    if (chooses(piece.first[j], k)) piece.chosen.push_back(piece.start + j);
            });
            for (const Piece& piece : pieces) chosen->insert(chosen->end(), piece.chosen.begin(), piece.chosen.end());
        }
        // f(record, index) on every record in order.
        template <typename F>
        void Each(F&& f) const {
            for (const Run& run : runs_)
                for (int32_t k = 0; k < run.n; ++k) f(run.first[k], run.start + k);
        }

    private:
        struct Run {
            int32_t start;
            int32_t n;
            const R* first;
        };
        std::vector<Run> runs_;
        std::vector<std::vector<R>> copies_;
        int32_t count_ = 0;
        int32_t unit_ = 1;
    };

    static int PutRecords(CWorkList& w, int kind, const std::vector<int32_t>& slots,
                          const std::vector<const void*>& records, int32_t count) {
        return w.CSingleList::PutRecords(kind, static_cast<int32_t>(slots.size()), slots.data(), records.data(),
                                         count);
    }

    // Deletes at most `most` records of the kind: walking i from 0, record i
    // goes when candidate(record) and then claim(record) say so (claim is
    // asked in the walk's order and may keep count); the walk ends after
    // `most` deletions or at the end of the kind. gone(records) hears of
    // the deleted records (a vector of pointers, good during the call) in
    // the order of deletion, before the store changes. False, with the
    // store unchanged and nothing heard, when the kind could not be read
    // (or the store had failed before, when nothing can tell a good unit
    // from a stale one): the caller then deletes record by record.
    // With `shared`, candidate only reads what no one changes meanwhile
    // and is asked on the pool's threads, a piece of the kind each.
    template <typename R, typename Candidate, typename Claim, typename Gone>
    static bool Run(CWorkList& w, int32_t most, Candidate candidate, Claim claim, Gone gone, bool shared = false) {
        constexpr int kind = workset_pick::Figure<R>::kind;
        if (CSingleList::PagingFailed() != 0) return false;
        if (most <= 0 || CSingleList::data.pos.count[kind] <= 0) return true;
        Records<R> records;
        if (!records.Load(w)) return false;

        std::vector<int32_t> found;  // the candidates' indices, rising
        if (shared) {
            records.Chosen([&](const R& r, size_t) { return candidate(r); }, &found);
        } else {
            records.Each([&](const R& r, int32_t i) {
                if (candidate(r)) found.push_back(i);
            });
        }
        if (found.empty()) return true;

        // The walk by index, played on indices. At most found.size()
        // records go, so every record moved into a freed slot comes from
        // the last found.size() slots, the tail: at[slot - tail] is the
        // index of the record a slot there holds. A slot below the tail
        // holds its own record until a deletion moves one in; the walk
        // never comes back to it, so only the last such move is pending.
        const int32_t total = records.count();
        const int32_t tail = total - static_cast<int32_t>(std::min<size_t>(found.size(), static_cast<size_t>(total)));
        std::vector<int32_t> at(static_cast<size_t>(total - tail));
        for (int32_t k = 0; k < total - tail; ++k) at[static_cast<size_t>(k)] = tail + k;
        std::vector<char> candidateInTail(at.size(), 0);
        for (int32_t index : found)
            if (index >= tail) candidateInTail[static_cast<size_t>(index - tail)] = 1;
        std::vector<std::pair<int32_t, int32_t>> below;  // (slot, index moved there), slots rising
        const auto holds = [&](int32_t slot) {
            if (slot >= tail) return at[static_cast<size_t>(slot - tail)];
            return !below.empty() && below.back().first == slot ? below.back().second : slot;
        };
        const auto isCandidate = [&](int32_t index) {
            return index >= tail ? candidateInTail[static_cast<size_t>(index - tail)] != 0
                                 : std::binary_search(found.begin(), found.end(), index);
        };
        int32_t n = total;
        std::vector<const R*> deleted;
        size_t next = 0;  // the first found index not passed yet
        for (int32_t i = 0; i < n && static_cast<int32_t>(deleted.size()) < most;) {
            int32_t index;
            if (i < tail && (below.empty() || below.back().first != i)) {
                // Below the tail a slot no deletion reached holds its own
                // record: the walk goes straight to the next candidate.
                while (next < found.size() && found[next] < i) ++next;
                if (next == found.size() || found[next] >= tail) {
                    i = tail;
                    continue;
                }
                i = index = found[next];
            } else {
                index = holds(i);
                if (!isCandidate(index)) {
                    ++i;
                    continue;
                }
            }
            const R& record = records.At(index);
            if (!claim(record)) {
                ++i;
                continue;
            }
            deleted.push_back(&record);
            const int32_t from = holds(n - 1);
            if (i >= tail) {
                at[static_cast<size_t>(i - tail)] = from;
            } else if (!below.empty() && below.back().first == i) {
                below.back().second = from;
            } else {
                below.emplace_back(i, from);
            }
            --n;
        }
        if (deleted.empty()) return true;
        gone(deleted);

        // The slots below the new count that received a record, in one
        // write.
        std::vector<int32_t> slots;
        std::vector<const void*> sources;
        slots.reserve(below.size() + at.size());
        sources.reserve(below.size() + at.size());
        for (const auto& [slot, from] : below) {
            slots.push_back(slot);
            sources.push_back(&records.At(from));
        }
        for (int32_t slot = tail; slot < n; ++slot) {
            const int32_t from = at[static_cast<size_t>(slot - tail)];
            if (from == slot) continue;
            slots.push_back(slot);
            sources.push_back(&records.At(from));
        }
        PutRecords(w, kind, slots, sources, n);
        return true;
    }
};
