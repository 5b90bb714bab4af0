// "TEMP\mtext.txt": how the text of a multi-line text goes from dialog 160
// to the command that places or changes it, and from the text change back
// into the dialog. The file holds exactly an int32 n (little-endian), the n
// bytes of the text (Shift-JIS, lines separated by CR LF) and a zero; it
// exists only between a write and the next read, and every reader deletes
// it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mtext_handover {

// The longest text the file carries, in bytes, its zero not counted: what
// the dialog's text buffer holds.
constexpr size_t kMaxTextBytes = 4999;

// The file's path under the home folder; empty when there is none.
std::string Path();

// The file written whole (a temporary renamed into place) with `text`:
// true. False, with the target left as it was and the reason in *message
// (when given), when it could not be written or `text` is longer than
// kMaxTextBytes.
bool Write(std::string_view text, std::string* message = nullptr);

// How a reader treats a text longer than kMaxTextBytes.
enum class Long { kRefuse, kCut };

// Reads the file into *text and deletes it: true. A file whose length does
// not agree with its size (n negative, or 4 + n + 1 bytes not exactly
// what it holds, or no zero after the text) is damaged and counts as
// missing: false, *text untouched, the file deleted all the same. A text
// over kMaxTextBytes is refused, or with Long::kCut shortened to its
// leading whole characters that fit.
bool Read(std::string* text, Long over_long = Long::kRefuse);

// Deletes the file when it is there.
void Remove();

// True when the file is there.
bool Exists();

}  // namespace mtext_handover
