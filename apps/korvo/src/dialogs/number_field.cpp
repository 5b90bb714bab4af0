/*
 * Moves a number between a dialog's text field and its variables; unreadable or non-finite text
 * leaves both variables as they were.
 */
#include "dialogs/number_field.h"

#include <cmath>
#include <cstdio>

#include "PeerLink/PeerLink.h"
#include "geomkit/texts.h"

namespace {
constexpr int kNumberTextBytes = 100;
}

void ShowNumberField(CDialog& dialog, int id, double value) {
    char text[kNumberTextBytes] = {};
    set_sform(CPeerLink::prt_pos, text, value);
    dialog.SetDlgItemText(id, text);
}

void ReadNumberField(const CDialog& dialog, int id, float* parsed, double* value) {
    char text[kNumberTextBytes] = {};
    dialog.GetDlgItemText(id, text, kNumberTextBytes);
    float number = 0;
    // Trailing text is ignored, so "12.5mm" reads as 12.5; a number too large for float becomes
    // infinite and is refused.
    if (std::sscanf(text, "%f", &number) == 1 && std::isfinite(number)) {
        *parsed = number;
        *value = static_cast<double>(number);
    }
}
