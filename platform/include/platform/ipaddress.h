// The IP address control: four fields of 0-255, each possibly blank. The
// fields live here; the backend shows them as four edits.
#pragma once

#include <string>

#include "platform/viewctrl.h"

// Notification: a field changed (the user typed in it).
constexpr UINT IPN_FIRST = static_cast<UINT>(-860);
constexpr UINT IPN_FIELDCHANGED = IPN_FIRST;

struct NMIPADDRESS {
    NMHDR hdr;
    int iField = 0;
    int iValue = 0;  // -1 for a blank field
};
using LPNMIPADDRESS = NMIPADDRESS*;

class CIPAddressCtrl : public CViewCtrl {
public:
    ViewType GetViewType() const override { return ViewType::kIpAddress; }

    // Sets all four fields (none blank).
    void SetAddress(BYTE f0, BYTE f1, BYTE f2, BYTE f3);
    void SetAddress(DWORD address);  // f0 in the high byte
    // The four fields, a blank one read as 0; answers how many are not blank.
    int GetAddress(BYTE& f0, BYTE& f1, BYTE& f2, BYTE& f3) const;
    int GetAddress(DWORD& address) const;
    void ClearAddress();
    BOOL IsBlank() const;
    // A field's value, -1 for blank or no such field.
    int Field(int index) const { return index >= 0 && index < 4 ? fields_[index] : -1; }

    // Dotted text "a.b.c.d" into the fields, as SetWindowText (WM_SETTEXT)
    // of the control does too: each part cut at the next "." (blanks around it
    // ignored); an empty part or one that is no decimal number leaves its
    // field blank, a number above 255 gives 255; parts after the fourth are
    // ignored and missing ones are blank.
    void SetAddressText(const char* text);
    // The fields as dotted text, a blank field read as 0; the control's
    // window text.
    std::string GetAddressText() const;

    // User input (backend and test driver), queued for the loop: the user
    // set field `field` to `value` (-1 blank; above 255 gives 255):
    // IPN_FIELDCHANGED.
    void TypeField(int field, int value);

protected:
    void OnViewInput(UINT what, LPARAM value) override;
    BOOL OnViewMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void SetFields(const int (&fields)[4]);
    // The window text follows the fields; the mirror is told.
    void FieldsChanged();
    int fields_[4] = {-1, -1, -1, -1};
};
