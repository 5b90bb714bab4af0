// Deleted single figures drawn over in the background colour on the
// drawing window, in the order given; nothing without a window surface.
// Many at once are converted to window coordinates in batches, a batch in
// pieces on the pool's threads (each piece with a converter of its own,
// made here first), while the calling thread paints the batch before.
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
    // `drawn` false: nothing is drawn, for a caller that paints the whole
    // window anew afterwards.
    explicit ViewEraser(bool drawn = true) : drawn_(drawn) {}

    template <typename R>
    void Erase(const R& base) {
        const R* one = &base;
        Erase(&one, 1);
    }

    template <typename R>
    void Erase(const R* const* records, size_t n) {
        if (!drawn_ || n == 0) return;
        CDraw* draw = window_.Draw();
        if (draw == nullptr) return;
        // Kept for the next erase: fresh pages cost more to touch than the
        // conversion.
        static std::vector<R> kept[2];
        const size_t batches = (n + kBatch - 1) / kBatch;
        // Making a CZemInfo sets statics: never on the pool's threads.
        while (converters_.size() < kBatch / kPiece) converters_.push_back(std::make_unique<CZemInfo>());
        korvo_threads::Job job;
        const auto convert = [&](size_t batch) {
            const size_t first = batch * kBatch;
            const size_t count = std::min(kBatch, n - first);
            std::vector<R>& shown = kept[batch % 2];
            shown.resize(count);
            job.Start((count + kPiece - 1) / kPiece, [this, records, first, count, &shown](size_t p) {
                CZemInfo& zem = *converters_[p];
                const size_t end = std::min(count, (p + 1) * kPiece);
                for (size_t k = p * kPiece; k < end; ++k) {
                    const R& base = *records[first + k];
                    shown[k] = base;
                    ToDisplay(zem, base, &shown[k]);
                    shown[k].header.colour = static_cast<int32_t>(CDraw::BkColor);
                }
            });
        };
        convert(0);
        for (size_t batch = 0; batch < batches; ++batch) {
            job.Finish();
            if (batch + 1 < batches) convert(batch + 1);
            for (const R& r : kept[batch % 2]) Paint(*draw, r);
        }
    }

private:
    static constexpr size_t kPiece = 256;
    static constexpr size_t kBatch = kPiece * 32;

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

    bool drawn_;
    listcommon::DrawingWindow window_;
    std::vector<std::unique_ptr<CZemInfo>> converters_;
};

}  // namespace workset_erase
