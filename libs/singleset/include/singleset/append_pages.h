// A whole kind of records appended to an empty kind of the store a page at
// a time, by the store's append protocol: what the writers of made drawings
// (the data tools, test fixtures and benchmarks) each need. `save(n, first)`
// appends n records of the next page, `eof()` closes the kind.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "singleset/singleset.h"

template <typename Record, typename Save, typename Eof>
void AppendKindByPages(int kind, const std::vector<Record>& records, Save save, Eof eof) {
    POS& pos = CSingleList::data.pos;
    pos.count[kind] = 0;
    pos.page[kind] = 0;
    pos.window[kind] = 0;
    for (size_t done = 0; done < records.size(); done += kPageRecords) {
        const size_t n = std::min<size_t>(kPageRecords, records.size() - done);
        save(static_cast<int32_t>(n), const_cast<Record*>(records.data() + done));
        ++pos.page[kind];
    }
    pos.count[kind] = static_cast<int32_t>(records.size());
    eof();
}
