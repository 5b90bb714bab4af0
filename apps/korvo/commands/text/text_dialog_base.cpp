/*
 * Drives the parameter dialogs of single and multi-line texts from one template over their record
 * type. The record is the shared state: the edit, font and colour handlers write each change into
 * it at once, and the painting and filling code reads it back. Answers leave through Send, which
 * hands an event to the module of the current command. CreateOnce has to succeed before Open or
 * ShowDialog have any effect.
 */
#include "text/text_dialog_base.h"

#include <cstring>
#include <string>

#include "PeerLink/PeerLink.h"
#include "geomkit/texts.h"
#include "mode_dispatcher.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/colour_palette.h"
#include "shared/module_record.h"
#include "shared/number_field.h"
#include "text/mtext_records.h"
#include "shared/dialog_fonts.h"
#include "text/text_records.h"
#include "zeminfo/zeminfo.h"

// The order angle, width, height, spacing is shared with FillNumbers and ReadNumber, which go by
// index, so all three must change together. The ids of the spacing and font controls differ
// between the templates and are therefore passed in.
template <class R>
CTextDialog<R>::CTextDialog(UINT templateId, int command, int spacing, int fonts)
    : CWhiteDialog(templateId),
      command_(command),
      template_(templateId),
      fonts_(fonts),
      number_ids_{kAngle, kWidth, kHeight, spacing} {}

template <class R>
bool CTextDialog<R>::Made() const {
    // The flag alone is not enough, because the window may have been destroyed since it was made.
    return created_ && IsWindow(GetSafeHwnd());
}

template <class R>
void CTextDialog<R>::StartRecord() {
    decimals_ = CPeerLink::prt_pos;
    record_ = R{};
    record_.height = 3.0;
    record_.width = 3.0;
    const _TABLE* t = CZemInfo::_tbl;
    if (t != nullptr && t->head.fonts > 0 && t->font != nullptr) {
        const std::string first = dialog_fonts::FieldName(t->font[0].name, sizeof t->font[0].name);
        // The record was zeroed just above, so the bytes after the name are zero.
        std::memcpy(record_.font, first.data(), first.size());
    }
}

template <class R>
void CTextDialog<R>::CreateOnce() {
    // A second call keeps the existing window and just refreshes the font list.
    if (!Made()) created_ = Create(template_, nullptr) != FALSE;
    if (!Made()) return;
    BringMainWindowToFront();
    FillFonts();
}

template <class R>
void CTextDialog<R>::FillFonts() {
    dialog_fonts::FillFonts(*this, fonts_, record_.font, sizeof record_.font);
}

template <class R>
void CTextDialog<R>::SelectFont() {
    dialog_fonts::SelectFont(*this, fonts_, record_.font, sizeof record_.font);
}

template <class R>
void CTextDialog<R>::TakeFont() {
    dialog_fonts::TakeFont(*this, fonts_, record_.font, sizeof record_.font);
}

template <class R>
void CTextDialog<R>::Open(int command) {
    command_ = command;
    Activate();
}

template <class R>
void CTextDialog<R>::Activate() {
    if (Made()) dialog_fonts::Activate(*this, kAngle);
}

template <class R>
int CTextDialog<R>::ShowDialog(int show) {
    // 0 reports that there is no window. A value other than 0 or 1 changes nothing and still
    // returns 1.
    if (!Made()) return 0;
    if (show == 0) {
        ShowWindow(SW_HIDE);
    } else if (show == 1) {
        Activate();
    }
    return 1;
}

template <class R>
void CTextDialog<R>::FillNumbers() {
    const double numbers[kNumberEdits] = {record_.angle, record_.width, record_.height, record_.spacing};
    for (int i = 0; i < kNumberEdits; ++i) {
        char text[100] = {};
        set_sform(decimals_, text, numbers[i]);
        SetDlgItemText(number_ids_[i], text);
    }
}

// The record is packed: its numbers go through a local.
template <class R>
void CTextDialog<R>::ReadNumber(int edit) {
    double value = 0;
    switch (edit) {
        case 0: value = record_.angle; break;
        case 1: value = record_.width; break;
        case 2: value = record_.height; break;
        default: value = record_.spacing; break;
    }
    // The record's present value goes in, so a field that yields no new number leaves it
    // unchanged.
    ReadNumberField(*this, number_ids_[edit], &parsed_[edit], &value);
    switch (edit) {
        case 0: record_.angle = value; break;
        case 1: record_.width = value; break;
        case 2: record_.height = value; break;
        default: record_.spacing = value; break;
    }
}

template <class R>
BOOL CTextDialog<R>::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == EN_UPDATE || code == EN_CHANGE) {
        // SetDlgItemText raises the same notifications as typing; while the dialog fills its own
        // fields they must not be read back into the record.
        if (filling_) return TRUE;
        for (int i = 0; i < kNumberEdits; ++i) {
            if (id == number_ids_[i]) ReadNumber(i);
        }
        if (id == kText) ReadText();
        return TRUE;
    }
    if (code == CBN_SELCHANGE) {
        if (id == fonts_) TakeFont();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
            case kOtherColour: {
                // The record is packed, so the colour is passed by pointer through an aligned
                // local and then stored back.
                int32_t colour = record_.colour;
                ChooseOtherColour(*this, kStandardPaletteIds, &colour);
                record_.colour = colour;
                return TRUE;
            }
            case kDecide: Decide(kDecide); return TRUE;
            case kCancel: Abort(); return TRUE;
            default: break;
        }
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}

template <class R>
void CTextDialog<R>::OnOK() {
    // The Enter key arrives here and takes the same way as the decide button, instead of the base
    // class closing the dialog.
    Decide(kDecide);
}

template <class R>
void CTextDialog<R>::OnCancel() {
    Abort();
}

template <class R>
void CTextDialog<R>::Abort() {
    // The command hears of the cancel before the window is hidden; it gets no payload.
    Send(kCancel, nullptr, 0);
    if (Made()) ShowWindow(SW_HIDE);
}

template <class R>
void CTextDialog<R>::Send(int code, const void* payload, size_t bytes) {
    // The event is a local of this call, so a receiver must copy whatever it wants to keep.
    DDE_BUF event = DialogRecord(command_, code, payload, bytes);
    CModeDispatcher dispatcher;
    dispatcher.DispatchEvent(command_, &event);
}

template <class R>
void CTextDialog<R>::OnPaint() {
    // Constructing the paint context validates the window's dirty area; without it Windows would
    // go on sending WM_PAINT.
    CPaintDC dc(GetSafeHwnd());
    PaintPalette(*this, kStandardPaletteIds, static_cast<COLORREF>(record_.colour));
}

template <class R>
void CTextDialog<R>::OnLButtonDown(UINT /*flags*/, CPoint point) {
    int32_t colour = record_.colour;
    // A click that misses the palette can leave the local as it was, and the record then gets its
    // own colour back.
    PickPaletteColour(*this, kStandardPaletteIds, POINT{point.x, point.y}, &colour);
    record_.colour = colour;
}

// The two dialogs the family has.
template class CTextDialog<B_WORD>;
template class CTextDialog<B_MTEXT>;
