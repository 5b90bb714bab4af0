// The walks that the edits of the buffer share: every single figure of one
// block through the page buffers, and every element of one block in the
// order the edits visit the kinds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "work_internal.h"
#include "workset/element_walk.h"

struct CWorkList::Edit {
    // The element kinds in the order the edits visit them: the placed
    // blocks are followed by the dimensions, multi-line texts, stairs,
    // bodies, bitmaps, splines and polylines. Insertion links have no place
    // (only the colour change visits them, right after the hatchings).
    static constexpr int kOrder[] = {kObjStreet,  kObjWall,    kObjPillar,  kObjArcObj,  kObjOpen,   kObjSteel,
                                     kObjSign,    kObjHatch,   kObjObject,  kObjMeasure, kObjMtext,  kObjStair,
                                     kObjKutai,   kObjBitmap,  kObjSpline,  kObjPoly,    kObjLabel,  kObjBalloon,
                                     kObjContour, kObjSurvey,  kObjSection, kObjFrame,   kObjRebar,  kObjRebarDim,
                                     kObjRebarMark, kObjClosoid, kObjRoad};
    static_assert(sizeof(kOrder) / sizeof(kOrder[0]) == kObjKinds - 1, "every kind but the links");

    // Which kinds an object walk leaves out or adds.
    enum Visit : unsigned { kPlain = 0, kWithLinks = 1, kWithoutBitmaps = 2 };

    // op(record) on every record of `block` (1 or 2) of the five kinds, in
    // the order points, lines, circles, ellipses, texts, changed in place
    // in the page buffers and written back page by page; the other block's
    // records travel along unchanged. 1; kPagingFailed when a page could
    // not be moved (a spill file that cannot be opened or written): the
    // walk stops there, and when the first pages could not come in, before
    // anything changed.
    template <typename Op>
    static int Change(CWorkList& w, int block, Op&& op) {
        if (w.TopWorkList() == kPagingFailed) return kPagingFailed;
        // The loads leave each cursor one past its page, while the
        // write-backs address the page by the cursor.
        w.RewindCursors();
        const bool done = ChangeKind<PTDT>(w, block, op) && ChangeKind<LINE>(w, block, op) &&
                          ChangeKind<CIRL>(w, block, op) && ChangeKind<DAEN>(w, block, op) &&
                          ChangeKind<S_WORD>(w, block, op);
        return done ? 1 : kPagingFailed;
    }

    // op(kind, record) on records 0 to count - 1 of every kind of `block`
    // that has an array, in the order of kOrder.
    template <typename Op>
    static void Objects(int block, Op&& op, unsigned visit = kPlain) {
        for (const int k : kOrder) {
            if (k == kObjBitmap && (visit & kWithoutBitmaps) != 0) continue;
            ObjectKind(block, k, op);
            if (k == kObjHatch && (visit & kWithLinks) != 0) ObjectKind(block, kObjLink, op);
        }
    }

    // The typed record of an element array.
    template <typename T>
    static T& As(char* record) {
        return *reinterpret_cast<T*>(record);
    }

private:
    template <typename R>
    static constexpr int KindOf() {
        if constexpr (std::is_same_v<R, PTDT>) return 0;
        if constexpr (std::is_same_v<R, LINE>) return 1;
        if constexpr (std::is_same_v<R, CIRL>) return 2;
        if constexpr (std::is_same_v<R, DAEN>) return 3;
        if constexpr (std::is_same_v<R, S_WORD>) return 4;
    }
    template <typename R>
    static R* PageOf() {
        return reinterpret_cast<R*>(workset_internal::PageBufferOf(KindOf<R>()));
    }

    template <typename R, typename Op>
    static bool ChangeKind(CWorkList& w, int block, Op& op) {
        constexpr int kind = KindOf<R>();
        const int32_t count = CWorkList::data.pos.count[kind];
        R* const page = PageOf<R>() + (block == 1 ? 0 : kWorkHalfPage);
        int s = 0;
        for (int32_t n = 0; n < count; ++n) {
            if (s == kWorkHalfPage) {
                if (w.ReadWrite(kind) != 0) return false;
                s = 0;
            }
            op(page[s++]);
        }
        if (s != 0 && w.Save(kind) != 0) return false;
        return w.Eof(kind) != kPagingFailed;
    }

    template <typename Op>
    static void ObjectKind(int block, int k, Op& op) {
        char* const array = static_cast<char*>(block == 1 ? CWorkList::obj.blk1[k] : CWorkList::obj.blk2[k]);
        if (array == nullptr) return;
        const size_t size = WorkObjRecordSize(k);
        for (int32_t i = 0; i < CWorkList::obj.num[k]; ++i) op(k, array + static_cast<size_t>(i) * size);
    }
};

