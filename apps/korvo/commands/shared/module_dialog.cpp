#include "shared/module_dialog.h"

#include <cstring>

#include "PeerLink/PeerLink.h"
#include "mode_dispatcher.h"
#include "platform/accel.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/module_record.h"
#include "shared/number_field.h"

CModuleDialog::CModuleDialog(UINT templateId) : CWhiteDialog(templateId), template_(templateId) {}

bool CModuleDialog::Made() const { return created_ && IsWindow(GetSafeHwnd()); }

void CModuleDialog::NumberField(int id, double* value) { fields_.push_back(Field{id, value, 0.0f}); }

void CModuleDialog::ShowFields() {
    showing_ = true;
    for (const Field& field : fields_) ShowNumberField(*this, field.id, *field.value);
    showing_ = false;
}

// The dialog takes the keyboard whenever it shows, not because the user
// chose to type there: a command's key (Ctrl+F2, Shift+F9, ...) would
// otherwise do nothing until the drawing was clicked. Only function keys go
// to the frame, since every other key a command has (letters, Delete, the
// arrows, Space, Ctrl+Z) is also the edits' own; the plain F4, F5 and F6
// stay too, being the dialogs' own buttons' keys, which the dialog holding
// the values answers itself.
BOOL CModuleDialog::PreTranslateMessage(MSG* msg) {
    CWnd* frame = CPeerLink::Fwnd;
    if (msg != nullptr && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && frame != nullptr &&
        IsWindow(frame->GetSafeHwnd())) {
        const auto key = static_cast<UINT>(msg->wParam);
        const UINT f = key - VK_F1 + 1;  // n of Fn
        const bool button_key = f >= 4 && f <= 6 && KeyModifiers(*msg) == 0;
        if (key >= VK_F1 && f <= 12 && !button_key) {
            MSG framed = *msg;
            framed.hwnd = frame->GetSafeHwnd();
            if (frame->PreTranslateMessage(&framed)) return TRUE;
        }
    }
    return CWhiteDialog::PreTranslateMessage(msg);
}

BOOL CModuleDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowFields();
    return TRUE;
}

int CModuleDialog::ShowFor(int id) {
    if (!Made()) created_ = Create(template_, nullptr) != FALSE;
    if (!created_) return 0;
    BringMainWindowToFront();
    command_ = id;
    ShowFields();
    ShowValues();
    ShowWindow(SW_SHOW);
    SetForegroundWindow(GetSafeHwnd());
    SelectNumberField(*this, focus_);
    return 1;
}

int CModuleDialog::Open() {
    if (!Made()) {
        created_ = Create(template_, nullptr) != FALSE;
        if (!created_) return 0;
        ShowWindow(SW_HIDE);
        BringMainWindowToFront();
    }
    return 1;
}

int CModuleDialog::Show(int mode) {
    if (!Made()) return 0;
    if (mode == 0) {
        ShowWindow(SW_HIDE);
        return 1;
    }
    return ShowFor(command_);
}

bool CModuleDialog::ValuesPass(int) const {
    for (const Field& field : fields_) {
        if (!(*field.value > 0)) return false;
    }
    return true;
}

int CModuleDialog::RecordKind(int) const { return kDdeKindEvent; }

std::vector<uint8_t> CModuleDialog::Payload(int) const {
    std::vector<uint8_t> bytes;
    for (const Field& field : fields_) {
        const auto* value = reinterpret_cast<const uint8_t*>(field.value);
        bytes.insert(bytes.end(), value, value + sizeof(double));
    }
    return bytes;
}

int CModuleDialog::Send(int code, int kind, const std::vector<uint8_t>& payload) {
    if (payload.size() > kDdePayloadSize) return 0;
    DDE_BUF record = DialogRecord(command_, code, payload.data(), payload.size());
    record.kind = kind;
    const int done = Deliver(&record);
    // The record moved the command on (or ended it): the status line asks
    // for the next step, not for what this dialog wanted. The dialog may
    // answer inside a router, which is still running afterwards.
    const int busy = dispatcher_busy;
    CModeDispatcher().ShowModeGuide();
    dispatcher_busy = busy;
    return done;
}

int CModuleDialog::SendParameters(int code) {
    if (!ValuesPass(code)) {
        MessageBeep(static_cast<UINT>(-1));
        return 0;
    }
    Send(code, RecordKind(code), Payload(code));
    if (Made()) ShowWindow(SW_HIDE);
    return 1;
}

void CModuleDialog::SendCancel() {
    Send(kCancel, kDdeKindEvent, {});
    if (Made()) ShowWindow(SW_HIDE);
}

void CModuleDialog::OnOK() { SendParameters(kDecide); }

void CModuleDialog::OnCancel() { SendCancel(); }

BOOL CModuleDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if ((code == EN_UPDATE || code == EN_CHANGE) && !showing_) {
        for (Field& field : fields_) {
            if (field.id == id) ReadNumberField(*this, id, &field.parsed, field.value);
        }
    } else if (code == BN_CLICKED) {
        if (id == kDecide) {
            SendParameters(kDecide);
            return TRUE;
        }
        if (id == kCancel) {
            SendCancel();
            return TRUE;
        }
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}
