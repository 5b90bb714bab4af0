/*
 * Carries whole numbers between a dialog's edits and a page's working copy.
 */
#include "settings/page_fields.h"

#include <cstdio>

bool ReadWholeField(const CDialog& dialog, int id, uint32_t max, uint32_t* value) {
    char text[100] = {};
    dialog.GetDlgItemText(id, text, sizeof text);
    const char* at = text;
    while (*at == ' ' || *at == '\t') ++at;
    if (*at < '0' || *at > '9') return false;
    uint64_t number = 0;
    for (; *at >= '0' && *at <= '9'; ++at) {
        number = number * 10 + static_cast<uint64_t>(*at - '0');
        // Testing after each digit keeps number at or below ten times max plus nine, so 64 bits
        // hold it however long the text.
        if (number > max) return false;
    }
    *value = static_cast<uint32_t>(number);
    return true;
}

void ShowWholeField(CDialog& dialog, int id, long long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    dialog.SetDlgItemText(id, text);
}
