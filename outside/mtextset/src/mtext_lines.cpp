// The lines of a multi-line text: the layout the painter shares.

#include "geomkit/mtext_layout.h"
#include "mtextset/mtextset.h"

int CMtextList::GetLineno(const MTEXT* text) const { return MtextLineCount(text); }

int CMtextList::GetStext(const MTEXT* text, int line, S_WORD* word) const {
    if (word == nullptr) return 0;
    return MtextLineWord(text, line, word);
}

double CMtextList::GetWide(const MTEXT* text) const { return MtextWidestLine(text); }

double CMtextList::GetHeight(const MTEXT* text) const {
    if (text == nullptr) return 0;
    return GetLineno(text) * kLinePitch * text->head.height;
}
