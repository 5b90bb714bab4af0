// Numbers, texts, file names and section names.
//
// Small services that every library and program of the system calls. They
// keep no state. Texts are CP932 (Shift-JIS) bytes, ended by a zero byte.
// The message pump of long loops, CheckMessage, comes with this header from
// the platform layer, which owns the window messages.
#pragma once

#include <string>

#include "platform/ui.h"  // CheckMessage, the message pump of long loops
#include "records/figures.h"

extern "C" {

// Rounds to a whole number, halves away from zero (2.5 gives 3, -2.5 gives
// -3). Values beyond the int range give INT32_MIN or INT32_MAX; NaN gives 0.
int32_t cutup(double value);

// The number text of the dialogs and dimensions, with `decimals` decimals
// (a count outside 1..16 acts as 1; with 0 the value is rounded to a whole
// number first). A single trailing ".0" is dropped, so one decimal prints
// 12.0 as "12"; more than six decimals print six. `out` needs 50 bytes; the
// text is cut there. A value that rounds to zero prints without a sign.
// Returns 1.
int32_t set_sform(int32_t decimals, char* out, double value);

// As set_sform, with a "," before every complete group of three digits of
// the whole part from 1000 on; a negative count of decimals prints the
// whole part alone. Values below 1000 (negative ones included) get no
// separators. Returns 1.
int32_t set_sform2(int32_t decimals, char* out, double value);

// Number of characters of a Shift-JIS text: a lead byte (0x81-0x9F,
// 0xE0-0xFC) followed by a trail byte (0x40-0x7E, 0x80-0xFC) is one
// character, every other byte one.
int32_t str_length(const unsigned char* text);

// Number of character cells: a text that mixes single-byte and double-byte
// characters counts 0.5 per single-byte character and 1 per double-byte
// one; any other text counts 1 per character.
double str_blkno(const unsigned char* text);

// The block of the six shared-memory section names of one running
// instance: 300 bytes, names at 50-byte steps ("SingleList.<n>",
// "DisplayList.<n>", "WorkList.<n>", "CompactList.<n>", "LayerList.<n>",
// "TaskList.<n>"), zeros elsewhere. Returns 1.
int32_t GetListName(int32_t instance, char* out);

// Splits a backslash path (at most 359 bytes) at its last backslash after
// the first byte: `folder` gets the path up to and including it, `name` the
// rest (empty when the path ends in a backslash). Returns 0 and leaves both
// outputs untouched when there is no such backslash or the path is longer
// than 359 bytes (or null). The search is bytewise.
int32_t SeparateFileName(const char* path, char* folder, char* name);

// Kept for its callers: changes nothing and returns 1.
int32_t MakeSpline(const DPT* points, SPLN* spline);

}  // extern "C"

// The path texts are returned as string objects, so these three have C++
// linkage. A backslash that is the trail byte of a double-byte character is
// never taken for a separator.

// The folder part: the path up to and including its last backslash; empty
// when there is none.
std::string GetPathName(const char* path);

// The file name behind the last backslash, without its last "." and what
// follows it.
std::string GetFileName(const char* path);

// Everything behind the last "." of the path (bytewise); empty when there is
// no ".". The text may hold backslashes when only a folder name has a dot.
std::string GetFileAttribute(const char* path);
