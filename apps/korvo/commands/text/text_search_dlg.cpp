/*
 * Turns the edits and buttons of the two text dialogs into command records for CTextSearchCommand.
 * Each change of an edit copies its text into a member buffer and sets the buttons' enabled state
 * from it; a press later sends the buffers, not the edits themselves. SendRecord hands search and
 * replace requests to a module object made for that one call, while cancelling goes through
 * SendToModule and then hides the window. The other way round, the module makes, shows and hides
 * the dialogs through the hooks that InstallTextSearchDialogs fills.
 */
#include "text/text_search_dlg.h"

#include <cstring>
#include <string>

#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/module_record.h"

namespace {

// An edit's whole text as a search string: at most 1023 bytes, cut on a
// character, zero-filled behind.
void ReadString(const CDialog& dialog, int id, char* out) {
    std::memset(out, 0, kSearchTextBytes);
    dialog.GetDlgItemText(id, out, kSearchTextBytes);
    out[kSearchTextBytes - 1] = '\0';
}

// When the dialog has no control with this id the pointer is null and nothing happens.
void Enable(CDialog& dialog, int id, bool on) {
    if (CWnd* button = dialog.GetDlgItem(id)) button->EnableWindow(on ? TRUE : FALSE);
}

// Shown and brought forward with the whole search string selected.
void ShowWithFind(CDialog& dialog, int field) {
    dialog.ShowWindow(SW_SHOW);
    SetForegroundWindow(dialog.GetSafeHwnd());
    if (auto* edit = dynamic_cast<CEdit*>(dialog.GetDlgItem(field))) {
        // An end position past the text selects up to its last character, so typing replaces the
        // whole old string.
        edit->SetSel(0, 65535);
        edit->SetFocus();
    }
}

// Both pointers must lead to full kSearchTextBytes buffers, since whole blocks are copied and not
// just up to the terminator. The search string fills the first block and the replacement, if
// given, starts at offset kSearchTextBytes; with a null second the record is one block long.
int SendRecord(int command, int kind, const char* first, const char* second) {
    char payload[2 * kSearchTextBytes] = {};
    std::memcpy(payload, first, kSearchTextBytes);
    size_t bytes = kSearchTextBytes;
    if (second != nullptr) {
        std::memcpy(payload + kSearchTextBytes, second, kSearchTextBytes);
        bytes = 2 * kSearchTextBytes;
    }
    DDE_BUF record = DialogRecord(command, CTextSearchCommand::kGo, payload, bytes);
    // Searching on and replacing share the code kGo, so the kind has to be set before the record
    // goes out.
    record.kind = kind;
    CTextSearchCommand module;
    return module.OnCommand(&record);
}

}  // namespace

// ---- What 387 and 388 share ----

void CTextFindDialog::MakeIfNeeded() {
    // A failed Create leaves created_ false, so the next call tries again and showing or hiding
    // does nothing until one succeeds.
    if (created_) return;
    created_ = Create(template_, nullptr) != FALSE;
    if (created_) BringMainWindowToFront();
}

void CTextFindDialog::ShowForInput() {
    if (created_) ShowWithFind(*this, kFindField);
}

void CTextFindDialog::HideIfMade() {
    if (created_) ShowWindow(SW_HIDE);
}

// ---- 387 ----

BEGIN_MESSAGE_MAP(CTextSearchDlg, CTextFindDialog)
ON_CONTROL(EN_CHANGE, CTextSearchDlg::kFindField, OnFindChange)
ON_COMMAND(CTextSearchDlg::kNext, OnNext)
ON_COMMAND(CTextSearchDlg::kCancel, OnCancelButton)
END_MESSAGE_MAP()

CTextSearchDlg::CTextSearchDlg() : CTextFindDialog(kTextSearchTemplate) {}

CTextSearchDlg& CTextSearchDlg::Instance() {
    static CTextSearchDlg dialog;
    return dialog;
}

BOOL CTextSearchDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    std::memset(find, 0, sizeof find);
    command = CTextSearchCommand::kSearch;
    Enable(*this, kNext, false);
    return TRUE;
}

void CTextSearchDlg::OnFindChange() {
    ReadString(*this, kFindField, find);
    Enable(*this, kNext, find[0] != '\0');
}

void CTextSearchDlg::OnNext() { OnOK(); }

void CTextSearchDlg::OnOK() {
    // Enter comes here without passing the 902 button, so that button being disabled does not keep
    // an empty string out.
    if (find[0] == '\0') return;
    SendRecord(command, CTextSearchCommand::kKindSearch, find, nullptr);
}

void CTextSearchDlg::OnCancelButton() { OnCancel(); }

void CTextSearchDlg::OnCancel() {
    SendToModule<CTextSearchCommand>(command, CTextSearchCommand::kRelease);
    HideIfMade();
}

// ---- 388 ----

BEGIN_MESSAGE_MAP(CTextReplaceDlg, CTextFindDialog)
ON_CONTROL(EN_CHANGE, CTextReplaceDlg::kFindField, OnFindChange)
ON_CONTROL(EN_CHANGE, CTextReplaceDlg::kReplaceField, OnReplacementChange)
ON_COMMAND(CTextReplaceDlg::kNext, OnNext)
ON_COMMAND(CTextReplaceDlg::kReplace, OnReplace)
ON_COMMAND(CTextReplaceDlg::kCancel, OnCancelButton)
END_MESSAGE_MAP()

CTextReplaceDlg::CTextReplaceDlg() : CTextFindDialog(kTextReplaceTemplate) {}

CTextReplaceDlg& CTextReplaceDlg::Instance() {
    static CTextReplaceDlg dialog;
    return dialog;
}

BOOL CTextReplaceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    std::memset(find, 0, sizeof find);
    std::memset(replacement, 0, sizeof replacement);
    EnableButtons();
    return TRUE;
}

void CTextReplaceDlg::EnableButtons() {
    Enable(*this, kNext, find[0] != '\0');
    // With "A" to find and an empty replacement, 212 is enabled and 213 is not.
    Enable(*this, kReplace, find[0] != '\0' && replacement[0] != '\0');
}

void CTextReplaceDlg::OnFindChange() {
    ReadString(*this, kFindField, find);
    EnableButtons();
}

void CTextReplaceDlg::OnReplacementChange() {
    ReadString(*this, kReplaceField, replacement);
    EnableButtons();
}

// The replacement goes along with a plain search too, so kinds 6 and 7 both carry two blocks.
void CTextReplaceDlg::Send(int kind) {
    SendRecord(CTextSearchCommand::kReplace, kind, find, replacement);
}

void CTextReplaceDlg::OnNext() {
    if (find[0] != '\0') Send(CTextSearchCommand::kKindSearch);
}

void CTextReplaceDlg::OnReplace() {
    if (find[0] != '\0' && replacement[0] != '\0') Send(CTextSearchCommand::kKindReplace);
}

void CTextReplaceDlg::OnOK() { OnNext(); }

void CTextReplaceDlg::OnCancelButton() { OnCancel(); }

void CTextReplaceDlg::OnCancel() {
    SendToModule<CTextSearchCommand>(CTextSearchCommand::kReplace, CTextSearchCommand::kRelease);
    HideIfMade();
}

// The lambdas capture nothing, and each dialog object comes into being at the first hook call that
// needs it, not here. An id other than 540 goes to the search dialog.
void InstallTextSearchDialogs() {
    TextSearchHooks& hooks = TextSearchDialogHooks();
    hooks.create = [](int dialog) {
        if (dialog == CTextSearchCommand::kReplace) {
            CTextReplaceDlg::Instance().MakeIfNeeded();
        } else {
            CTextSearchDlg::Instance().MakeIfNeeded();
        }
    };
    hooks.show = [](int dialog) {
        if (dialog == CTextSearchCommand::kReplace) {
            CTextReplaceDlg::Instance().ShowForInput();
        } else {
            CTextSearchDlg::Instance().ShowForInput();
        }
    };
    hooks.hide = [](int dialog) {
        if (dialog == CTextSearchCommand::kReplace) {
            CTextReplaceDlg::Instance().HideIfMade();
        } else {
            CTextSearchDlg::Instance().HideIfMade();
        }
    };
}
