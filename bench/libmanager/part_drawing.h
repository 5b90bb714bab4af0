// The library parts the parts-library manager's benchmarks write: four
// fifths lines, a fifth circles, over a 200 x 150 mm part, each seed its
// own, appended to the single-figure store a page at a time.
#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "ZemFile/ZemFile.h"
#include "singleset/append_pages.h"
#include "../bench_support.h"

namespace bench {

// The store's appends, for writing the parts.
class PartStore : public CZemFile {
public:
    using CSingleList::EofCircle;
    using CSingleList::EofLine;
    using CSingleList::SaveCircle;
    using CSingleList::SaveLine;
};

// `figures` figures of the part of `seed` appended to the empty `store`.
inline void AppendPart(PartStore& store, unsigned seed, int32_t figures) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(0, 200), y(0, 150), r(0.5, 8);
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    for (int32_t i = 0; i < figures; ++i) {
        if (i % 5 != 4) {
            const double x1 = x(random), y1 = y(random);
            lines.push_back(Line(x1, y1, x1 + r(random) * 3, y1 + r(random) * 2));
        } else {
            CIRL c{};
            c.header.line_kind = 1;
            c.x = x(random);
            c.y = y(random);
            c.radius = r(random);
            circles.push_back(c);
        }
    }
    AppendKindByPages(kSingleLines, lines, [&](int32_t n, LINE* l) { store.SaveLine(n, l); }, [&] { store.EofLine(); });
    AppendKindByPages(kSingleCircles, circles, [&](int32_t n, CIRL* c) { store.SaveCircle(n, c); },
                      [&] { store.EofCircle(); });
}

}  // namespace bench
