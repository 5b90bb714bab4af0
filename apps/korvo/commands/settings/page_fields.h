// What the Options pages share in reading their edits: a whole number
// typed into a field of a given range, and the guard that keeps a page's
// own filling of its controls from reading back into its working copy.
#pragma once

#include <cstdint>

#include "platform/dialog.h"

// The leading whole number of edit `id` (spaces before it allowed) into
// *value when it is at most `max`; false, *value as it was, for a text that
// does not begin with a digit or a number past `max` (never wrapped).
bool ReadWholeField(const CDialog& dialog, int id, uint32_t max, uint32_t* value);

// Edit `id` showing `value` in decimal.
void ShowWholeField(CDialog& dialog, int id, long long value);

// Set while a page fills its own controls: their change notices are not
// the user's.
class CFillingGuard {
public:
    explicit CFillingGuard(bool* flag) : flag_(flag), was_(*flag) { *flag_ = true; }
    ~CFillingGuard() { *flag_ = was_; }
    CFillingGuard(const CFillingGuard&) = delete;
    CFillingGuard& operator=(const CFillingGuard&) = delete;

private:
    bool* flag_;
    bool was_;
};
