// The search for a string through the texts of the loaded drawing.
//
// The whole state of a search lies in one TXT_SRCH record that the caller
// owns and keeps between calls: each FindText call goes on from the last
// hit, list by list along a fixed chain, and wraps round after the roads to
// the single-figure store. One call enters each list at most once, so it
// makes at most one pass over all texts and stops at the first hit.
//
// Match rule: byte by byte over the length of the search string, ASCII
// letters without regard to case (also as trail bytes), full-width letters
// as they are; a match begins only at the first byte of a Shift-JIS
// character.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/figures.h"
#include "singleset/singleset.h"

#pragma pack(push, 1)

constexpr int kSearchTextBytes = 1024;  // search and replacement strings, with their zero

struct TXT_SRCH {
    char find_str[kSearchTextBytes];  // Shift-JIS, zero-ended
    char repl_str[kSearchTextBytes];  // not read by FindText
    uint8_t state;                    // the caller's display state; not read by FindText
    uint8_t found;                    // 1 when the last call found a text
    uint8_t list;                     // list code where the next call begins
    uint8_t hops;                     // lists entered by the current call
    int32_t elem;                     // element of the last hit within its list
    int32_t point;                    // survey point of the last hit (survey points only)
    int32_t item;                     // text after the last hit, or byte of the hit + 1 (multi-line texts)
    S_WORD hit;                       // copy of the text found; all zero when none
};
static_assert(sizeof(TXT_SRCH) == 2585, "TXT_SRCH is 2585 bytes");
static_assert(offsetof(TXT_SRCH, state) == 2048 && offsetof(TXT_SRCH, elem) == 2052 &&
                  offsetof(TXT_SRCH, item) == 2060 && offsetof(TXT_SRCH, hit) == 2064,
              "TXT_SRCH field offsets");

#pragma pack(pop)

// The list codes of the chain, in search order.
enum TextListCode : uint8_t {
    kTextInSingles = 0,
    kTextInGrids = 1,
    kTextInSigns = 17,
    kTextInObjects = 48,
    kTextInMtexts = 21,
    kTextInMeasures = 18,
    kTextInLabels = 25,
    kTextInBalloons = 26,
    kTextInSurveys = 28,
    kTextInSheetFrame = 3,
    kTextInRebarDims = 31,
    kTextInRebarMarks = 2,
    kTextInRoads = 6,
};
constexpr int kTextLists = 13;
extern const uint8_t kTextListChain[kTextLists];

// The first match of `find` (zero-ended) in the `length` bytes of `text`
// from byte `from` on, by the match rule; the scan also ends at a zero
// byte. Answers the byte position of the match, or -1.
int MatchText(const char* text, size_t length, const char* find, size_t from = 0);

// The byte position of the character after the one that begins at `pos`.
size_t NextCharacter(const char* text, size_t length, size_t pos);

// Works on the loaded drawing: the single-figure store it pages through its
// base, the element lists through their static records. Make one on the
// stack where it is needed; it holds nothing of its own.
class CTextSearch : public CSingleList {
public:
    // Searches from the record's cursor; 1 when a text was found, else 0.
    // The record's `found`, `list`, cursor and `hit` tell the rest.
    int FindText(TXT_SRCH* search);
};
