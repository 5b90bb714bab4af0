// CMtextList: the drawing's multi-line texts.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing or destroying an object
// never touches it. Other libraries walk records 0 to No - 1 in place.
#pragma once

#include <cstdint>

#include "records/figures.h"
#include "records/outside_lists.h"

class CMtextList {
public:
    CMtextList();
    ~CMtextList();

    // Number of lines of a multi-line text: its buffer cut at line breaks
    // ("\n", with an optional "\r" before it); a last line without text
    // after the final break does not count.
    int GetLineno(const MTEXT* text) const;
    // Fills `word` with line `line` (from 0) as one whole text figure: the
    // text's header, sizes and angle, its box an equal strip of the
    // multi-line box from the top, and the line's text cut on a character
    // boundary to fit. 0 for a line that does not exist.
    int GetStext(const MTEXT* text, int line, S_WORD* word) const;

    static MTEXT* data;
    static int32_t No;
};
