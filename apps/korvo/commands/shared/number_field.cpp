/*
 * Moves numbers between edit controls and doubles, with one parser deciding whether a typed text
 * replaces the value.
 */
#include "shared/number_field.h"

#include <cmath>
#include <cstdio>

#include "PeerLink/PeerLink.h"
#include "geomkit/texts.h"
#include "platform/controls.h"

namespace {
constexpr int kNumberTextBytes = 100;
}

bool ParseNumberText(const char* text, float* number) {
    float v = 0;
    // The leading number is enough: "12abc" gives 12, "abc" gives none. Reading into v first
    // leaves *number untouched on failure.
    if (std::sscanf(text, "%f", &v) != 1 || !std::isfinite(v)) return false;
    *number = v;
    return true;
}

void ShowNumberField(CDialog& dialog, int id, double value) {
    char text[kNumberTextBytes] = {};
    set_sform(CPeerLink::prt_pos, text, value);
    dialog.SetDlgItemText(id, text);
}

void SelectNumberField(CDialog& dialog, int id) {
    CWnd* field = dialog.GetDlgItem(id);
    if (field == nullptr) return;
    field->SendMessage(EM_SETSEL, 0, -1);
    field->SetFocus();
}

void ReadNumberField(const CDialog& dialog, int id, float* parsed, double* value) {
    char text[kNumberTextBytes] = {};
    dialog.GetDlgItemText(id, text, kNumberTextBytes);
    // The double takes on float precision here: a typed 0.1 is stored as about 0.1000000015.
    if (ParseNumberText(text, parsed)) *value = static_cast<double>(*parsed);
}
