// Deleting records of one kind of the single-figure store as the walk by
// index does it (record i tested; a deleted record's slot takes the kind's
// last record, which is tested next), but with the store read and written
// page by page. Once a kind spills beyond its area, a read or a removal by
// index goes to the spill file for every record; the sweep reads the kind
// once, plays the walk on indices in memory and writes back only the pages
// whose slots received a moved record.
#pragma once

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "pick_internal.h"

struct CWorkList::Sweep {
    template <typename R>
    static void ReadWrite(CWorkList& w) {
        if constexpr (std::is_same_v<R, PTDT>) w.CSingleList::ReadWritePoint();
        if constexpr (std::is_same_v<R, LINE>) w.CSingleList::ReadWriteLine();
        if constexpr (std::is_same_v<R, CIRL>) w.CSingleList::ReadWriteCircle();
        if constexpr (std::is_same_v<R, DAEN>) w.CSingleList::ReadWriteEllipse();
        if constexpr (std::is_same_v<R, S_WORD>) w.CSingleList::ReadWriteWord();
    }
    template <typename R>
    static int Eof(CWorkList& w) {
        if constexpr (std::is_same_v<R, PTDT>) return w.CSingleList::EofPoint();
        if constexpr (std::is_same_v<R, LINE>) return w.CSingleList::EofLine();
        if constexpr (std::is_same_v<R, CIRL>) return w.CSingleList::EofCircle();
        if constexpr (std::is_same_v<R, DAEN>) return w.CSingleList::EofEllipse();
        if constexpr (std::is_same_v<R, S_WORD>) return w.CSingleList::EofWord();
    }

    // Deletes at most `most` records of the kind: walking i from 0, record i
    // goes when candidate(record) and then claim(record) say so (claim is
    // asked in the walk's order and may keep count); the walk ends after
    // `most` deletions or at the end of the kind. The deleted records are
    // appended to `deleted` in the order of their deletion. False, with the
    // store unchanged, when a page could not be read (or the store had
    // failed before, when nothing can tell a good page from a stale one):
    // the caller then deletes record by record.
    template <typename R, typename Candidate, typename Claim>
    static bool Run(CWorkList& w, int32_t most, Candidate candidate, Claim claim, std::vector<R>* deleted) {
        constexpr int kind = workset_pick::Figure<R>::kind;
        int32_t& count = CSingleList::data.pos.count[kind];
        if (CSingleList::PagingFailed() != 0) return false;
        if (most <= 0 || count <= 0) return true;

        // Only records at or after `tail` can move: a deleted slot takes the
        // last record, and at most `most` records go.
        const int32_t total = count;
        const int32_t tail = std::max(0, total - most);
        std::vector<std::pair<int32_t, R>> found;  // candidates by index
        std::vector<R> last;                       // records tail .. total - 1
        last.reserve(static_cast<size_t>(total - tail));
        w.CSingleList::TopSingleList();
        Pick::WalkStore<R>(w, [&](const R& r, int32_t i) {
            if (candidate(r)) found.emplace_back(i, r);
            if (i >= tail) last.push_back(r);
        });
        if (CSingleList::PagingFailed() != 0) return false;

        // The walk by index, played on indices: moved[slot] is the index of
        // the record a deletion moved into the slot.
        std::unordered_map<int32_t, int32_t> moved;
        const auto at = [&](int32_t slot) {
            const auto m = moved.find(slot);
            return m == moved.end() ? slot : m->second;
        };
        const auto candidateAt = [&](int32_t index) -> const R* {
            const auto f = std::lower_bound(found.begin(), found.end(), index,
                                            [](const std::pair<int32_t, R>& e, int32_t k) { return e.first < k; });
            return f != found.end() && f->first == index ? &f->second : nullptr;
        };
        int32_t n = total;
        int32_t gone = 0;
        for (int32_t i = 0; i < n && gone < most;) {
            const R* r = candidateAt(at(i));
            if (r == nullptr || !claim(*r)) {
                ++i;
                continue;
            }
            deleted->push_back(*r);
            const int32_t from = at(n - 1);
            if (from == i) moved.erase(i);
            else moved[i] = from;
            moved.erase(n - 1);
            --n;
            ++gone;
        }

        // The slots below the new count that received a record, written
        // page by page from the start of the kind.
        std::vector<std::pair<int32_t, int32_t>> writes;
        for (const auto& m : moved)
            if (m.first < n) writes.push_back(m);
        std::sort(writes.begin(), writes.end());
        if (!writes.empty()) {
            w.CSingleList::TopSingleList();
            w.CSingleList::SetZeroPointer(&CSingleList::data.pos);
            R* page = Pick::StorePage<R>();
            size_t k = 0;
            for (int32_t first = 0; k < writes.size(); first += kPageRecords) {
                for (; k < writes.size() && writes[k].first < first + kPageRecords; ++k)
                    page[writes[k].first - first] = last[static_cast<size_t>(writes[k].second - tail)];
                ReadWrite<R>(w);
            }
            Eof<R>(w);
        }
        count = n;
        return true;
    }
};
