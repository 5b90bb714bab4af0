// What the text search (textsearch, textsearch/textsearch.h) hands back to
// a program that loads it at its first use (platform/loaded_library.h).
#pragma once

#include <cstddef>

#include "platform/loaded_library.h"
#include "textsearch/textsearch.h"

struct TextSearchEntries {
    // CTextSearch::FindText: the next text of the loaded drawing holding
    // search->find_str, from the record's cursor; 1 when found.
    int (*find_text)(TXT_SRCH* search);
    // MatchText: where `find` begins in `text` at or after `from`, else -1.
    int (*match_text)(const char* text, size_t length, const char* find, size_t from);
};

extern "C" const TextSearchEntries* KorvoTextSearchEntries();

inline constexpr korvo_loaded::LoadedLibrary kTextSearchLibrary{"libtextsearch.so", "KorvoTextSearchEntries"};
