// How the contour-line list keeps its records: each line carries its
// vertices, and a name read or stored always ends in a zero.
#pragma once

#include "IsoLineList/IsoLineList.h"
#include "contour_name.h"
#include "listcommon/attached_lists.h"

struct ContourVertices {
    using Record = CONTOUR;
    using Head = CONTOUR_HEAD;
    using Item = CONTOUR_VERTEX;
    static constexpr bool kEndsInZero = false;

    static int32_t ItemCount(const CONTOUR& c) { return c.head.vertex_count; }
    static CONTOUR_VERTEX* Items(const CONTOUR& c) { return c.vertices; }
    static void SetItems(CONTOUR* c, CONTOUR_VERTEX* vertices) { c->vertices = vertices; }
    static H_FIG& Header(CONTOUR* c) { return c->head.header; }
    static bool CountAllowed(int32_t) { return true; }
    static int32_t HeadCount(const CONTOUR_HEAD& head) { return head.vertex_count; }
    static void TakeHead(const CONTOUR_HEAD& head, CONTOUR* c) {
        c->head = head;
        isoline::EndContourName(&c->head);
    }
    static CONTOUR_HEAD HeadOf(const CONTOUR& c) { return c.head; }
};

using ContourStore = listcommon::AttachedStore<ContourVertices>;
