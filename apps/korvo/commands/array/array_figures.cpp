/*
 * Moves or copies the selected points, lines, circles, ellipses and texts, one kind at a time,
 * through a page array whose first half holds the source records and whose second half takes the
 * results. The cursors in CWorkList::data.pos are shared by both halves, so a copy keeps its own
 * values and puts them back before a load or a store. A copy replaces the kind's count, which
 * PlacesInView, CopiesFit and the copy itself read as the source's count, so both tests belong
 * before it. CopySome takes the flags PlacesInView returns.
 */
#include "array/array_figures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "array/array_view.h"
#include "drawset/drawdata.h"
#include "shared/command_shared.h"
#include "workset/workset.h"

using array_positions::Offset;

namespace {

constexpr int kHalf = kWorkHalfPage;
// Leading bytes of a record that Refresh leaves alone, so the id must stay the first field of the
// record layouts.
constexpr size_t kIdBytes = sizeof(int32_t);

// The buffer's paging, reached by kind number.
struct Pages : CDrawData {
    using CWorkList::C_WMAX;
    using CWorkList::D_WMAX;
    using CWorkList::L_WMAX;
    using CWorkList::P_WMAX;
    using CWorkList::W_WMAX;

    // Kinds run 0 point, 1 line, 2 circle, 3 ellipse, and everything else text. The other switches
    // here, the pos arrays and kKindNames use the same order, so a new kind has to be added to all
    // of them together.
    static long Capacity(int kind) {
        switch (kind) {
            case 0: return P_WMAX;
            case 1: return L_WMAX;
            case 2: return C_WMAX;
            case 3: return D_WMAX;
            default: return W_WMAX;
        }
    }
    static size_t Size(int kind) {
        switch (kind) {
            case 0: return sizeof(PTDT);
            case 1: return sizeof(LINE);
            case 2: return sizeof(CIRL);
            case 3: return sizeof(DAEN);
            default: return sizeof(S_WORD);
        }
    }
    static char* Buffer(int kind) {
        switch (kind) {
            case 0: return reinterpret_cast<char*>(CWorkList::data.ptdt);
            case 1: return reinterpret_cast<char*>(CWorkList::data.line);
            case 2: return reinterpret_cast<char*>(CWorkList::data.cirl);
            case 3: return reinterpret_cast<char*>(CWorkList::data.daen);
            default: return reinterpret_cast<char*>(CWorkList::data.word);
        }
    }
    int TopOf(int kind) {
        switch (kind) {
            case 0: return TopPoint();
            case 1: return TopLine();
            case 2: return TopCircle();
            case 3: return TopEllipse();
            default: return TopWord();
        }
    }
    int NextOf(int kind) {
        switch (kind) {
            case 0: return NextPoint();
            case 1: return NextLine();
            case 2: return NextCircle();
            case 3: return NextEllipse();
            default: return NextWord();
        }
    }
    // Used by CopyKind to reload the source while finished copies wait in the second half;
    // PlacesInView, which has nothing staged there, pages with NextOf.
    int NextHalfOf(int kind) {
        switch (kind) {
            case 0: return NextPoint2();
            case 1: return NextLine2();
            case 2: return NextCircle2();
            case 3: return NextEllipse2();
            default: return NextWord2();
        }
    }
    int SavePageOf(int kind) {
        switch (kind) {
            case 0: return SavePoint();
            case 1: return SaveLine();
            case 2: return SaveCircle();
            case 3: return SaveEllipse();
            default: return SaveWord();
        }
    }
    int SaveRecordsOf(int kind, int n, char* records) {
        switch (kind) {
            case 0: return SavePoint(n, reinterpret_cast<PTDT*>(records));
            case 1: return SaveLine(n, reinterpret_cast<LINE*>(records));
            case 2: return SaveCircle(n, reinterpret_cast<CIRL*>(records));
            case 3: return SaveEllipse(n, reinterpret_cast<DAEN*>(records));
            default: return SaveWord(n, reinterpret_cast<S_WORD*>(records));
        }
    }
    // MoveKind calls this once a half is full and relies on it both to keep the finished half and
    // to bring in the next source page; Refresh must follow before the next shift.
    int ReadWriteOf(int kind) {
        switch (kind) {
            case 0: return ReadWritePoint();
            case 1: return ReadWriteLine();
            case 2: return ReadWriteCircle();
            case 3: return ReadWriteEllipse();
            default: return ReadWriteWord();
        }
    }
    int EofOf(int kind) {
        switch (kind) {
            case 0: return EofPoint();
            case 1: return EofLine();
            case 2: return EofCircle();
            case 3: return EofEllipse();
            default: return EofWord();
        }
    }
    using CWorkList::TopWorkList;
};

// The point sits at a byte offset inside a record, so it is copied out and back with memcpy, which
// asks nothing of the address's alignment.
void ShiftPoint(DPT* at, const Offset& o) {
    DPT p;
    std::memcpy(&p, at, sizeof p);
    o.Add(&p.x, &p.y);
    std::memcpy(at, &p, sizeof p);
}

// The positions of one record of `kind`: a point's, a line's two ends, a
// circle's and an ellipse's centre, a text's four corners.
void Shift(int kind, char* record, const Offset& o) {
    switch (kind) {
        case 0: ShiftPoint(reinterpret_cast<DPT*>(record + offsetof(PTDT, x)), o); break;
        case 1: {
            LINE& l = *reinterpret_cast<LINE*>(record);
            // Add needs pointers to plain doubles, so the ends go through locals. Both ends get
            // the same offset, which keeps the line's length and direction but for rounding.
            double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
            o.Add(&x1, &y1);
            o.Add(&x2, &y2);
            l.x1 = x1;
            l.y1 = y1;
            l.x2 = x2;
            l.y2 = y2;
            break;
        }
        case 2: ShiftPoint(reinterpret_cast<DPT*>(record + offsetof(CIRL, x)), o); break;
        case 3: ShiftPoint(reinterpret_cast<DPT*>(record + offsetof(DAEN, x)), o); break;
        default: {
            S_WORD& w = *reinterpret_cast<S_WORD*>(record);
            for (DPT* c : {&w.c1, &w.c2, &w.c3, &w.c4}) ShiftPoint(c, o);
            break;
        }
    }
}

// The block-2 half of the page buffer made from the block-1 half, each
// record keeping its own id field.
void Refresh(int kind) {
    const size_t size = Pages::Size(kind);
    char* page = Pages::Buffer(kind);
    // The whole half is remade, even when fewer records are in use; slots past the count are
    // copied too but never shifted by MoveKind.
    for (int i = 0; i < kHalf; ++i) {
        std::memcpy(page + (kHalf + i) * size + kIdBytes, page + i * size + kIdBytes, size - kIdBytes);
    }
}

// Walks the n records with at as the slot within the half. With halves of 100 and n = 250, pages
// change before records 100 and 200, and the last 50 are stored after the loop. With n = 200 the
// page changes once only, because the test comes before the shift and no page past the end is
// asked for.
int MoveKind(Pages& w, int kind, const Offset& o) {
    const int32_t n = CWorkList::data.pos.count[kind];
    if (n <= 0) return 1;
    const size_t size = Pages::Size(kind);
    char* page = Pages::Buffer(kind);
    CWorkList::data.pos.page[kind] = 0;
    CWorkList::data.pos.window[kind] = 0;
    Refresh(kind);
    int at = 0;
    for (int32_t r = 0; r < n; ++r) {
        if (at == kHalf) {
            if (w.ReadWriteOf(kind) != 0) return CWorkList::kPagingFailed;
            at = 0;
            Refresh(kind);
        }
        Shift(kind, page + (kHalf + at) * size, o);
        ++at;
    }
    if (at != 0 && w.SavePageOf(kind) != 0) return CWorkList::kPagingFailed;
    return w.EofOf(kind) == CWorkList::kPagingFailed ? CWorkList::kPagingFailed : 1;
}

// Two streams share the kind's page buffer: the source reads block 1 again
// for every place (a selection of one page stays in the buffer), the
// destination fills the block-2 half and stores it half by half.
int CopyKind(Pages& w, int kind, array_positions::Variant variant, const ARRAY_COPY_PARAM& p,
             const std::vector<char>* keep) {
    POS& pos = CWorkList::data.pos;
    const int32_t n = pos.count[kind];
    if (n <= 0) return 1;
    if (w.TopOf(kind) == CWorkList::kPagingFailed) return CWorkList::kPagingFailed;
    const size_t size = Pages::Size(kind);
    char* page = Pages::Buffer(kind);
    char* staged = page + kHalf * size;
    int dest_at = 0;
    // The destination's cursor starts at 1 and goes on by two from what each save leaves in
    // pos.page. It lives in locals because loading the source overwrites the same pos fields.
    int16_t dest_half = 1;
    int16_t dest_spill = 0;
    int src_at = 0;
    int32_t read = 0;
    int16_t next_page = 1;
    int16_t src_spill = 1;
    // EachPlace cannot be stopped from inside, so after a failure the flag makes the record loop
    // of the remaining places run empty.
    bool failed = false;
    int64_t place = 0, kept = 0;
    // Puts the destination's cursor into pos, saves the staged records, then takes the cursor back
    // for the next store. Calling the save without this would write wherever the source's last
    // load left pos.
    auto store = [&](int records) {
        pos.page[kind] = dest_half;
        pos.window[kind] = dest_spill;
        if (w.SaveRecordsOf(kind, records, staged) != 0) return false;
        dest_half = static_cast<int16_t>(pos.page[kind] + 2);
        dest_spill = pos.window[kind];
        return true;
    };
    array_positions::EachPlace(variant, p, [&](const Offset& o) {
        // The index advances for skipped places as well, which keeps keep in step with the order
        // of EachPlace.
        if (keep != nullptr && (*keep)[static_cast<size_t>(place++)] == 0) return;
        ++kept;
        for (int32_t r = 0; r < n && !failed; ++r) {
            if (dest_at == kHalf) {
                if (!store(kHalf)) {
                    failed = true;
                    return;
                }
                dest_at = 0;
            }
            // A selection of one page just wraps to its first slot. With halves of 100 and n =
            // 150, the second page is loaded after 100 records, and after 150 the cursor is
            // rewound to 0 so the next place starts again from the first page. The read == n case
            // is tested first inside, so n = 200 rewinds too and does not page on.
            if (n <= kHalf) {
                if (src_at == n) src_at = 0;
            } else if (read == n || src_at == kHalf) {
                if (read == n) {
                    read = 0;
                    next_page = 0;
                    src_spill = 0;
                }
                pos.page[kind] = next_page;
                pos.window[kind] = src_spill;
                if (w.NextHalfOf(kind) != 0) {
                    failed = true;
                    return;
                }
                src_at = 0;
                next_page = pos.page[kind];
                src_spill = pos.window[kind];
            }
            char* to = staged + dest_at * size;
            // Unlike a move, a copy takes the whole record, id field included.
            std::memcpy(to, page + src_at * size, size);
            Shift(kind, to, o);
            ++src_at;
            ++dest_at;
            ++read;
        }
    });
    if (failed) return CWorkList::kPagingFailed;
    if (dest_at != 0 && !store(dest_at)) return CWorkList::kPagingFailed;
    // Set only after every store, since the loop reads the source by the old count. Three records
    // at two kept places give 6, and no kept place gives 0. The narrowing relies on the total
    // fitting 32 bits, which CopiesFit tests.
    pos.count[kind] = static_cast<int32_t>(static_cast<int64_t>(n) * kept);
    return w.EofOf(kind) == CWorkList::kPagingFailed ? CWorkList::kPagingFailed : 1;
}

const char* const kKindNames[kWorkKinds] = {"点", "線", "円", "楕円", "文字"};

}  // namespace

namespace array_figures {

int Move(const ARRAY_COPY_PARAM& p) {
    Pages w;
    // One call readies the buffer for all kinds here, where CopyKind goes to the top of each kind
    // by itself.
    if (w.TopWorkList() == CWorkList::kPagingFailed) return CWorkList::kPagingFailed;
    const Offset o = array_positions::MoveOffset(p);
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        if (MoveKind(w, kind, o) == CWorkList::kPagingFailed) return CWorkList::kPagingFailed;
    }
    return 1;
}

int Copy(array_positions::Variant variant, const ARRAY_COPY_PARAM& p) {
    Pages w;
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        if (CopyKind(w, kind, variant, p, nullptr) == CWorkList::kPagingFailed) return CWorkList::kPagingFailed;
    }
    return 1;
}

int CopySome(array_positions::Variant variant, const ARRAY_COPY_PARAM& p, const std::vector<char>& keep) {
    // The flags are indexed by place without a bounds check in CopyKind, so their number must
    // match exactly. The empty result of a failed PlacesInView is therefore refused as well,
    // whenever the variant has places.
    if (static_cast<int64_t>(keep.size()) != array_positions::Places(variant, p)) return CWorkList::kPagingFailed;
    Pages w;
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        if (CopyKind(w, kind, variant, p, &keep) == CWorkList::kPagingFailed) return CWorkList::kPagingFailed;
    }
    return 1;
}

// Gathers one box per group, because the mapping to window pixels depends on the group. With
// nothing selected the result still has one entry per place, each 0, so only a failed read gives
// an empty vector for a variant that has places.
std::vector<char> PlacesInView(array_positions::Variant variant, const ARRAY_COPY_PARAM& p, int width, int height) {
    std::map<int, array_view::Box> boxes;
    Pages w;
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        const int32_t n = CWorkList::data.pos.count[kind];
        if (n <= 0) continue;
        if (w.TopOf(kind) != 1) return {};
        const char* page = Pages::Buffer(kind);
        const size_t size = Pages::Size(kind);
        int at = 0;
        for (int32_t r = 0; r < n; ++r, ++at) {
            if (at == kHalf) {
                if (w.NextOf(kind) != 0) return {};
                at = 0;
            }
            const char* record = page + at * size;
            H_FIG header;
            std::memcpy(&header, record, sizeof header);
            array_view::Box& b = boxes[header.group];
            switch (kind) {
                case 0: {
                    PTDT t;
                    std::memcpy(&t, record, sizeof t);
                    b.Add(t.x, t.y);
                    break;
                }
                case 1: {
                    LINE l;
                    std::memcpy(&l, record, sizeof l);
                    b.Add(l.x1, l.y1);
                    b.Add(l.x2, l.y2);
                    break;
                }
                case 2: {
                    CIRL c;
                    std::memcpy(&c, record, sizeof c);
                    // A negative radius would turn the box inside out, hence the absolute value;
                    // the full circle is taken.
                    b.Add(c.x, c.y, std::fabs(c.radius));
                    break;
                }
                case 3: {
                    DAEN e;
                    std::memcpy(&e, record, sizeof e);
                    // The sum of both lengths is no shorter than either, so the box need not know
                    // how the ellipse is turned; it may be larger than needed, which can only keep
                    // a place too many.
                    b.Add(e.x, e.y, std::fabs(e.axis_x) + std::fabs(e.axis_y));
                    break;
                }
                default: {
                    S_WORD t;
                    std::memcpy(&t, record, sizeof t);
                    for (const DPT& c : {t.c1, t.c2, t.c3, t.c4}) b.Add(c.x, c.y);
                    break;
                }
            }
        }
    }
    return array_view::PlacesReaching(variant, p, boxes, width, height);
}

bool CopiesFit(int64_t places, std::string* why) {
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        const int64_t n = CWorkList::data.pos.count[kind];
        if (n <= 0) continue;
        // Dividing first keeps the product below from overflowing 64 bits. With n = 3 the limit is
        // 715,827,882 places.
        if (places > std::numeric_limits<int32_t>::max() / n) {
            if (why != nullptr) *why = std::string("複写後の") + kKindNames[kind] + "の数が作業領域に収まりません。";
            return false;
        }
        const int64_t total = n * places;
        const int64_t half = Pages::Capacity(kind) / 2;
        // The page count is rounded up: with halves of 100 records, 3,276,700 records fill exactly
        // 32,767 pages and still fit, while one more does not.
        const bool counts = total <= std::numeric_limits<int32_t>::max();
        // The spill-page cursor names every file page the copies fill.
        const bool pages = half > 0 && (total + half - 1) / half <= std::numeric_limits<int16_t>::max();
        if (!counts || !pages) {
            if (why != nullptr) {
                *why = std::string("複写後の") + kKindNames[kind] + "の数が作業領域に収まりません。";
            }
            return false;
        }
    }
    return true;
}

}  // namespace array_figures
