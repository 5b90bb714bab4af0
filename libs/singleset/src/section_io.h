// What the readers and writers of the single-figure section share: the
// refusal they report, the walk over the store's own records, the checks
// made before a writer writes anything, and the header parts the writers
// put out.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "section_flatten.h"
#include "section_format.h"
#include "section_stream.h"
#include "singleset/singleset.h"
#include "zeminfo/native_header.h"

class CSingleList::SectionIo {
public:
    // Sets the reason LastSectionError gives and returns 0.
    static int Refuse(SectionError error);
    // Clears it and returns 1.
    static int Succeed();

    // A reading walk: Rewind, then WalkKind for each kind in the order
    // points, lines, circles, ellipses, texts. WalkKind hands `each` the
    // store's records of the kind in index order, a page at a time:
    // each(const Record* records, int n). False when the store could not
    // page its records in.
    static bool Rewind(CSingleList& store);
    static void NextPage(CSingleList& store, int kind);
    template <typename Record, typename Each>
    static bool WalkKind(CSingleList& store, Each each);

    // The reading side.
    static int Read(CSingleList& store, CFile* file);

    // The figures of the 3.56 and 2.0 writers, kind by kind: the store's
    // own, then the elements'; with `wholePages` (2.0) each kind is filled
    // up to whole pages of 100 records with zeros. False when the store
    // could not page its figures in or the figures put out do not come to
    // the counts announced for them.
    static bool PutOldFigures(CSingleList& store, section::OldFigureOut& out,
                              const int64_t (&counts)[section::kKindSlots], section::SectionOut& file,
                              bool wholePages);
};

namespace section {

// Watches the store's sticky paging flag over one read or write: it starts
// clear, and a failure that was flagged before is flagged again afterwards.
class PagingWatch {
public:
    PagingWatch();
    ~PagingWatch();
    bool Failed() const;

private:
    bool before_;
};

// TEMP\LAY_PAGE.DAT, the drawing's layer sets.
struct LayerSets {
    LAYSET_HEAD head{};
    std::vector<LAYSET_REC> records;
};
// False when the file is missing, its count is negative or it holds fewer
// records than its count says.
bool LoadLayerSets(LayerSets* sets);

// A drawing table whose counts are not negative and whose records are all
// there (the live table's within what its tables hold).
bool TableUsable(const _TABLE* table);
bool StoreCountsUsable();
// The live table's pens, which the 3.x and 4.0 headers carry.
bool LivePensUsable();

// Header parts.
void PutTagArea(SectionOut& out, const char* tag, const char* mark);
void PutLayerSets(SectionOut& out, const LayerSets& sets);
// The pens of the live table in the compact form of the 3.x and 4.0 headers.
void PutOldPens(SectionOut& out);

}  // namespace section

namespace section {

// The store's kind of each record type and its page buffer.
template <typename Record>
struct StoreKind;
template <>
struct StoreKind<PTDT> {
    static constexpr int kind = kSinglePoints;
    static const PTDT* Page() { return CSingleList::data.points; }
};
template <>
struct StoreKind<LINE> {
    static constexpr int kind = kSingleLines;
    static const LINE* Page() { return CSingleList::data.lines; }
};
template <>
struct StoreKind<CIRL> {
    static constexpr int kind = kSingleCircles;
    static const CIRL* Page() { return CSingleList::data.circles; }
};
template <>
struct StoreKind<DAEN> {
    static constexpr int kind = kSingleEllipses;
    static const DAEN* Page() { return CSingleList::data.ellipses; }
};
template <>
struct StoreKind<S_WORD> {
    static constexpr int kind = kSingleTexts;
    static const S_WORD* Page() { return CSingleList::data.words; }
};

}  // namespace section

template <typename Record, typename Each>
bool CSingleList::SectionIo::WalkKind(CSingleList& store, Each each) {
    const int kind = section::StoreKind<Record>::kind;
    const int32_t count = data.pos.count[kind];
    for (int32_t done = 0; done < count; done += kPageRecords) {
        if (done > 0) {
            NextPage(store, kind);
            if (PagingFailed()) return false;
        }
        each(section::StoreKind<Record>::Page(), std::min(count - done, kPageRecords));
    }
    return true;
}
