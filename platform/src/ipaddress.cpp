/*
 * Holds an IPv4 address as four fields, each 0 to 255 or blank, and converts it to and from bytes,
 * a packed DWORD and dotted text. The setters and WM_SETTEXT end in SetFields, which replaces all
 * four fields, while OnViewInput changes one and also sends a notification. Both paths finish in
 * FieldsChanged, which brings the window's text into line with the fields.
 */
#include "platform/ipaddress.h"

#include <cstdio>

namespace {

constexpr int kBlank = -1;

int Clamp(int value) { return value < 0 ? kBlank : value > 255 ? 255 : value; }

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// One part of a dotted text: digits between optional blanks; anything else
// is no number (blank). Long numbers stop counting at 256.
int ParsePart(const char* begin, const char* end) {
    while (begin < end && IsSpace(*begin)) ++begin;
    while (end > begin && IsSpace(end[-1])) --end;
    if (begin == end) return kBlank;
    int value = 0;
    for (const char* p = begin; p < end; ++p) {
        if (*p < '0' || *p > '9') return kBlank;
        value = value * 10 + (*p - '0');
        // Holding at 256 keeps a long run of digits from overflowing: "9999" goes 9, 99, 256, 256,
        // and Clamp makes it 255.
        if (value > 255) value = 256;
    }
    return Clamp(value);
}

}  // namespace

void CIPAddressCtrl::SetFields(const int (&fields)[4]) {
    for (int i = 0; i < 4; ++i) fields_[i] = Clamp(fields[i]);
    FieldsChanged();
}

void CIPAddressCtrl::FieldsChanged() {
    if (m_hWnd != kNoWindow) {
        const std::string text = GetAddressText();
        // Goes straight to the base class: OnViewMessage answers WM_SETTEXT by setting the fields,
        // which would lead back here.
        CWnd::DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    Changed();
}

BOOL CIPAddressCtrl::OnViewMessage(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message != WM_SETTEXT) return FALSE;
    SetAddressText(reinterpret_cast<const char*>(lParam));
    *result = TRUE;
    return TRUE;
}

void CIPAddressCtrl::SetAddress(BYTE f0, BYTE f1, BYTE f2, BYTE f3) { SetFields({f0, f1, f2, f3}); }

void CIPAddressCtrl::SetAddress(DWORD address) {
    SetFields({static_cast<int>(address >> 24), static_cast<int>((address >> 16) & 0xFF),
               static_cast<int>((address >> 8) & 0xFF), static_cast<int>(address & 0xFF)});
}

int CIPAddressCtrl::GetAddress(BYTE& f0, BYTE& f1, BYTE& f2, BYTE& f3) const {
    BYTE* out[4] = {&f0, &f1, &f2, &f3};
    int filled = 0;
    for (int i = 0; i < 4; ++i) {
        *out[i] = static_cast<BYTE>(fields_[i] == kBlank ? 0 : fields_[i]);
        if (fields_[i] != kBlank) ++filled;
    }
    return filled;
}

int CIPAddressCtrl::GetAddress(DWORD& address) const {
    BYTE f[4];
    const int filled = GetAddress(f[0], f[1], f[2], f[3]);
    address = (static_cast<DWORD>(f[0]) << 24) | (static_cast<DWORD>(f[1]) << 16) | (static_cast<DWORD>(f[2]) << 8) |
              f[3];
    return filled;
}

void CIPAddressCtrl::ClearAddress() { SetFields({kBlank, kBlank, kBlank, kBlank}); }

BOOL CIPAddressCtrl::IsBlank() const {
    for (int f : fields_) {
        if (f != kBlank) return FALSE;
    }
    return TRUE;
}

void CIPAddressCtrl::SetAddressText(const char* text) {
    int fields[4] = {kBlank, kBlank, kBlank, kBlank};
    const char* p = text != nullptr ? text : "";
    // Parts not reached stay blank and text after a fourth dot is ignored: "10..5" gives 10,
    // blank, 5, blank.
    for (int i = 0; i < 4 && p != nullptr; ++i) {
        const char* dot = p;
        while (*dot != '\0' && *dot != '.') ++dot;
        fields[i] = ParsePart(p, dot);
        p = *dot == '.' ? dot + 1 : nullptr;
    }
    SetFields(fields);
}

std::string CIPAddressCtrl::GetAddressText() const {
    BYTE f[4];
    GetAddress(f[0], f[1], f[2], f[3]);
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", f[0], f[1], f[2], f[3]);
    return text;
}

void CIPAddressCtrl::TypeField(int field, int value) {
    if (field >= 0 && field < 4) PostViewInput(static_cast<UINT>(field), value);
}

void CIPAddressCtrl::OnViewInput(UINT what, LPARAM value) {
    const int field = static_cast<int>(what);
    if (field < 0 || field >= 4) return;
    // The range is tested at full LPARAM width, before the cast could cut a large value down.
    const int v = value < 0 ? kBlank : value > 255 ? 255 : static_cast<int>(value);
    fields_[field] = v;
    FieldsChanged();
    NMIPADDRESS n;
    n.iField = field;
    n.iValue = v;
    Notify(n.hdr, IPN_FIELDCHANGED);
}
