// How the clothoid list keeps its records: each clothoid carries its
// sampled points, at most CClosoidList::kMaxPoints of them.
#pragma once

#include "clothoidset/clothoidset.h"
#include "listcommon/attached_lists.h"

struct ClothoidPoints {
    using Record = CLOSOID;
    using Head = CLOSOID_HEAD;
    using Item = DPT;
    static constexpr bool kEndsInZero = false;

    static int32_t ItemCount(const CLOSOID& c) { return c.head.point_count; }
    static DPT* Items(const CLOSOID& c) { return c.points; }
    static void SetItems(CLOSOID* c, DPT* points) { c->points = points; }
    static H_FIG& Header(CLOSOID* c) { return c->head.header; }
    static bool CountAllowed(int32_t n) { return n <= CClosoidList::kMaxPoints; }
    static int32_t HeadCount(const CLOSOID_HEAD& head) { return head.point_count; }
    static void TakeHead(const CLOSOID_HEAD& head, CLOSOID* c) { c->head = head; }
    static CLOSOID_HEAD HeadOf(const CLOSOID& c) { return c.head; }
};

using ClothoidStore = listcommon::AttachedStore<ClothoidPoints>;
