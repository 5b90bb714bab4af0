// The numbers of the civil tables, kept as texts until a build reads them:
// a decimal number with an optional sign, point and exponent, blanks
// around it allowed. No "nan", "inf" or hexadecimal form, and nothing
// after the number: "3a" is no number rather than 3.
#pragma once

#include <string_view>

// The value of `text` into *value when it is such a number and finite
// (with `single`, also within single precision); false, *value untouched,
// otherwise. A number too small for a double ("1e-400") reads as 0.
bool ParseCivilNumber(std::string_view text, double* value, bool single = false);
