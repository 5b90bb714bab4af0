// How the multi-line text list keeps its records: each text carries its
// bytes in a buffer one byte longer, the last byte a zero, so that the text
// can be read as a string.
#pragma once

#include "listcommon/attached_lists.h"
#include "mtextset/mtextset.h"

struct MtextBytes {
    using Record = MTEXT;
    using Head = MTEXT_HEAD;
    using Item = char;
    static constexpr bool kEndsInZero = true;

    static int32_t ItemCount(const MTEXT& t) { return t.head.text_bytes; }
    static char* Items(const MTEXT& t) { return t.text; }
    static void SetItems(MTEXT* t, char* text) { t->text = text; }
    static H_WRD& Header(MTEXT* t) { return t->head.header; }
    static bool CountAllowed(int32_t) { return true; }
    static int32_t HeadCount(const MTEXT_HEAD& head) { return head.text_bytes; }
    static void TakeHead(const MTEXT_HEAD& head, MTEXT* t) { t->head = head; }
    static MTEXT_HEAD HeadOf(const MTEXT& t) { return t.head; }
};

using MtextStore = listcommon::AttachedStore<MtextBytes>;
