// The number fields of the small input dialogs: a value is shown with the
// program's decimals for dialogs, and read back at every change of the text
// as a single-precision number. A text that does not begin with a number,
// or one that gives no finite number ("inf", "nan", beyond the range), keeps
// the value of the last text that did.
#pragma once

#include "platform/dialog.h"

// The leading number of `text` as a finite single-precision value into
// *number: false, and *number as it was, when the text gives none.
bool ParseNumberText(const char* text, float* number);
// Writes `value` into edit `id` with the dialogs' number of decimals.
void ShowNumberField(CDialog& dialog, int id, double value);
// Selects the whole text of edit `id` and gives it the focus, so that the
// next number typed replaces it.
void SelectNumberField(CDialog& dialog, int id);
// Reads edit `id` (at most 100 bytes) into *parsed and *value; both stay as
// they were when the text gives no finite number.
void ReadNumberField(const CDialog& dialog, int id, float* parsed, double* value);
