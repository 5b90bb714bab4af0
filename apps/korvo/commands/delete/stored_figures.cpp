// Finding the stored twins of displayed figures by id.
#include "delete/stored_figures.h"

#include <cstring>
#include <unordered_map>

#include "singleset/singleset.h"

namespace stored_figures {

namespace {

// The store's read-only walk, which leaves the walk cursors and page
// buffers of the command running as they are.
struct Store : CSingleList {
    using CSingleList::ReadRuns;
};

// Maps the wanted ids first, then looks each stored record up in that map, so one walk serves
// however many figures are given. `R` must be the record type stored under `kind`, as raw bytes
// are copied into it.
template <typename R>
bool TakeAll(int kind, std::vector<R>* figures) {
    if (figures->empty()) return true;
    // Ids to the figures that carry them.
    std::unordered_map<int32_t, std::vector<size_t>> wanted;
    for (size_t k = 0; k < figures->size(); ++k) {
        const int32_t id = (*figures)[k].header.id;
        // Figures may share an id: ids 7, 9, 7 give 7 -> {0, 2}, and both places get the same
        // record.
        wanted[id].push_back(k);
    }
    const int read = Store().ReadRuns(kind, [&](const char* records, int32_t n, bool) {
        // Once every id is found, the remaining records are passed over.
        for (int32_t i = 0; i < n && !wanted.empty(); ++i) {
            R r;
            std::memcpy(&r, records + static_cast<size_t>(i) * sizeof(R), sizeof(R));
            const int32_t id = r.header.id;
            const auto it = wanted.find(id);
            if (it == wanted.end()) continue;
            for (size_t k : it->second) (*figures)[k] = r;
            // Erasing lets the first record with an id win over later ones, and leaves only the
            // ids not found.
            wanted.erase(it);
        }
    });
    // On false, figures matched before the end have already been replaced.
    return read == 1 && wanted.empty();
}

template <typename R>
bool TakeOne(int kind, R* figure) {
    // Works on a copy, so `figure` is written only on success.
    std::vector<R> one{*figure};
    if (!TakeAll(kind, &one)) return false;
    *figure = one[0];
    return true;
}

}  // namespace

bool Take(PTDT* figure) { return TakeOne(kSinglePoints, figure); }
bool Take(LINE* figure) { return TakeOne(kSingleLines, figure); }
bool Take(CIRL* figure) { return TakeOne(kSingleCircles, figure); }
bool Take(DAEN* figure) { return TakeOne(kSingleEllipses, figure); }
bool Take(S_WORD* figure) { return TakeOne(kSingleTexts, figure); }

bool Take(std::vector<PTDT>* figures) { return TakeAll(kSinglePoints, figures); }
bool Take(std::vector<LINE>* figures) { return TakeAll(kSingleLines, figures); }
bool Take(std::vector<CIRL>* figures) { return TakeAll(kSingleCircles, figures); }
bool Take(std::vector<DAEN>* figures) { return TakeAll(kSingleEllipses, figures); }
bool Take(std::vector<S_WORD>* figures) { return TakeAll(kSingleTexts, figures); }

}  // namespace stored_figures
