// How the polyline list keeps its records: each polyline carries its
// vertices; in the file its head is the figure header and the vertex count.
#pragma once

#include "listcommon/attached_lists.h"
#include "polyset/polyset.h"

#pragma pack(push, 1)
struct POLY_HEAD {
    H_FIG header;
    int32_t count;
};
#pragma pack(pop)
static_assert(sizeof(POLY_HEAD) == 19, "POLY_HEAD is 19 bytes");

struct PolyVertices {
    using Record = POLY;
    using Head = POLY_HEAD;
    using Item = DPT;
    static constexpr bool kEndsInZero = false;

    static int32_t ItemCount(const POLY& p) { return p.count; }
    static DPT* Items(const POLY& p) { return p.points; }
    static void SetItems(POLY* p, DPT* points) { p->points = points; }
    static H_FIG& Header(POLY* p) { return p->header; }
    static bool CountAllowed(int32_t) { return true; }
    static int32_t HeadCount(const POLY_HEAD& head) { return head.count; }
    static void TakeHead(const POLY_HEAD& head, POLY* p) {
        p->header = head.header;
        p->count = head.count;
    }
    static POLY_HEAD HeadOf(const POLY& p) { return POLY_HEAD{p.header, p.count}; }
};

using PolyStore = listcommon::AttachedStore<PolyVertices>;
