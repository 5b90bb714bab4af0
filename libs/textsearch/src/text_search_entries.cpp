// The entry points this library hands back to a program that loads it at
// its first use (loaded/text_search.h).
#include "loaded/text_search.h"

namespace {

int FindText(TXT_SRCH* search) { return CTextSearch().FindText(search); }

constexpr TextSearchEntries kEntries{FindText, MatchText};

}  // namespace

extern "C" const TextSearchEntries* KorvoTextSearchEntries() { return &kEntries; }
