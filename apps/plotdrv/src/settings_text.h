// Texts and numbers of the settings dialogs: numbers read and shown the
// same whatever the desktop's locale, texts stored into their fixed fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace settings_text {

// "%d" of `value`.
std::string Number(int32_t value);

// The decimal number `text` begins with (an optional sign, then digits;
// blanks before it allowed) into `value`; false, and `value` untouched,
// when it begins with none or the number does not fit.
bool LeadingNumber(const std::string& text, int32_t* value);

// `text` and its terminator into `field` of `size` bytes, the bytes after
// the terminator kept; a text that does not fit leaves the field as it was
// and answers false.
bool Store(const std::string& text, char* field, size_t size);

// Why the last file operation failed, as the user is told it.
std::string LastFailure();

}  // namespace settings_text
