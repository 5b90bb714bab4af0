// Deleted single figures drawn over in the background colour on the
// drawing window, in the order given; nothing without a window surface.
// Many at once are converted to window coordinates a share each on the
// pool's threads (each share with a converter of its own, made here first)
// and painted on the calling thread in their order.
#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "draw/draw.h"
#include "listcommon/drawing_window.h"
#include "platform/thread_pool.h"
#include "zeminfo/zeminfo.h"

namespace workset_erase {

class ViewEraser {
public:
    template <typename R>
    void Erase(const R& base) {
        const R* one = &base;
        Erase(&one, 1);
    }

    template <typename R>
    void Erase(const R* const* records, size_t n) {
        CDraw* draw = window_.Draw();
        if (draw == nullptr || n == 0) return;
        // Kept for the next erase: fresh pages cost more to touch than the
        // conversion.
        static std::vector<R> kept;
        std::vector<R>& shown = kept;
        for (size_t first = 0; first < n; first += kBatch) {
            const size_t count = std::min(kBatch, n - first);
            shown.resize(count);
            const size_t shares = (count + kShare - 1) / kShare;
            // Making a CZemInfo sets statics: never on the pool's threads.
            while (converters_.size() < shares) converters_.push_back(std::make_unique<CZemInfo>());
            korvo_threads::ParallelFor(shares, [&](size_t s) {
                CZemInfo& zem = *converters_[s];
                const size_t end = std::min(count, (s + 1) * kShare);
                for (size_t k = s * kShare; k < end; ++k) {
                    const R& base = *records[first + k];
                    shown[k] = base;
                    ToDisplay(zem, base, &shown[k]);
                    shown[k].header.colour = static_cast<int32_t>(CDraw::BkColor);
                }
            });
            for (const R& r : shown) Paint(*draw, r);
        }
    }

private:
    static constexpr size_t kShare = 1024;
    static constexpr size_t kBatch = kShare * 8;

    static void ToDisplay(CZemInfo& z, const PTDT& r, PTDT* d) { z.BasToDspPoint(&r, d); }
    static void ToDisplay(CZemInfo& z, const LINE& r, LINE* d) { z.BasToDspLine(&r, d); }
    static void ToDisplay(CZemInfo& z, const CIRL& r, CIRL* d) { z.BasToDspCircle(&r, d); }
    static void ToDisplay(CZemInfo& z, const DAEN& r, DAEN* d) { z.BasToDspEllipse(&r, d); }
    static void ToDisplay(CZemInfo& z, const S_WORD& r, S_WORD* d) { z.BasToDspWord(&r, d); }
    static void Paint(CDraw& d, const PTDT& r) { d.Point(&r); }
    static void Paint(CDraw& d, const LINE& r) { d.Line(&r); }
    static void Paint(CDraw& d, const CIRL& r) { d.Circle(&r); }
    static void Paint(CDraw& d, const DAEN& r) { d.Ellipse(&r); }
    static void Paint(CDraw& d, const S_WORD& r) { d.Word(&r); }

    listcommon::DrawingWindow window_;
    std::vector<std::unique_ptr<CZemInfo>> converters_;
};

}  // namespace workset_erase
