/*
 * Edits a private copy of the library folder table and hands it over only on apply. The button
 * handlers run their dialogs, then change `lpath_` through AddEntry, ChangeEntries or DeleteEntry
 * and call FillList to rebuild the list box. Entries are found by name, never by row number,
 * because FillList leaves some entries out and rows need not match table indexes. Apply drops
 * entries without a folder from a second copy, then writes that copy to `CZemInfo::b_lpath` and,
 * when there is one, to the init_param image.
 */
#include "settings/lib_path_page.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/controls.h"
#include "settings/folder_picker_dlg.h"
#include "settings/options_apply.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int kEntries = kLibraryEntryCount;
constexpr size_t kField = sizeof(LPATH::name[0]);

// Keeps loops over the fixed arrays inside their bounds whatever count was loaded: -3 gives 0, and
// 150 gives kEntries.
int ClampedCount(int32_t count) { return count < 0 ? 0 : count > kEntries ? kEntries : count; }

// The text of a field; false when it has no terminator inside the field.
bool FieldText(const char (&field)[kField], std::string* text) {
    // strnlen returns kField when it meets no terminator, so that value marks a bad field; `text`
    // is then left untouched.
    const size_t length = strnlen(field, kField);
    if (length == kField) return false;
    text->assign(field, length);
    return true;
}

// A name without a terminator equals nothing, so no edit by name can reach that entry.
bool Named(const char (&field)[kField], const std::string& name) {
    std::string text;
    return FieldText(field, &text) && text == name;
}

void Store(char (&field)[kField], const std::string& text) {
    // Clearing first leaves no tail of a longer old text, and copying at most kField - 1 bytes
    // keeps the last byte as terminator; longer text is cut.
    std::memset(field, 0, kField);
    std::memcpy(field, text.data(), std::min(text.size(), kField - 1));
}

}  // namespace

BEGIN_MESSAGE_MAP(CLibPath, COptionsPage)
ON_CONTROL(BN_CLICKED, CLibPath::kAdd, OnAdd)
ON_CONTROL(BN_CLICKED, CLibPath::kChange, OnChange)
ON_CONTROL(BN_CLICKED, CLibPath::kDelete, OnDelete)
ON_CONTROL(LBN_DBLCLK, CLibPath::kList, OnListDoubleClick)
END_MESSAGE_MAP()

CLibPath::CLibPath() : COptionsPage(kLibPathPageTemplate), lpath_(CZemInfo::b_lpath) {}

BOOL CLibPath::OnInitDialog() {
    COptionsPage::OnInitDialog();
    FillList();
    return TRUE;
}

void CLibPath::FillList() {
    lpath_.count = ClampedCount(lpath_.count);
    CWnd* list = GetDlgItem(kList);
    if (list == nullptr) return;
    list->SendMessage(LB_RESETCONTENT, 0, 0);
    std::set<std::string> shown;
    for (int i = 0; i < lpath_.count; ++i) {
        std::string name;
        // Of entries sharing a name only the first gets a row.
        if (!FieldText(lpath_.name[i], &name) || name.empty() || !shown.insert(name).second) continue;
        list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
}

std::string CLibPath::SelectedName() const {
    CWnd* list = GetDlgItem(kList);
    if (list == nullptr) return std::string();
    const LRESULT row = list->SendMessage(LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives LB_ERR, a negative value, when no row is selected.
    if (row < 0) return std::string();
    const LRESULT length = list->SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length <= 0) return std::string();
    // LB_GETTEXT also writes a terminator, which LB_GETTEXTLEN does not count, hence the extra
    // byte; the resize below takes it off again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    list->SendMessage(LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

void CLibPath::AddEntry(const std::string& folder, const std::string& name) {
    lpath_.count = ClampedCount(lpath_.count);
    for (int i = 0; i < lpath_.count; ++i) {
        if (Named(lpath_.name[i], name)) return;
    }
    // With 4 entries the count becomes 5 and slot 4 is filled; with a full table the count stays
    // and the last slot is overwritten.
    if (lpath_.count < kEntries) ++lpath_.count;
    const int last = lpath_.count - 1;
    Store(lpath_.folder[last], folder);
    Store(lpath_.name[last], name);
}

void CLibPath::ChangeEntries(const std::string& oldName, const std::string& folder, const std::string& name) {
    lpath_.count = ClampedCount(lpath_.count);
    for (int i = 0; i < lpath_.count; ++i) {
        // The loop runs on after a match, so entries hidden behind a shared name change together
        // with the one shown.
        if (!Named(lpath_.name[i], oldName)) continue;
        Store(lpath_.folder[i], folder);
        Store(lpath_.name[i], name);
    }
}

void CLibPath::DeleteEntry(const std::string& name) {
    lpath_.count = ClampedCount(lpath_.count);
    if (lpath_.count <= 1) {
        std::memset(&lpath_, 0, sizeof lpath_);
        return;
    }
    for (int i = 0; i < lpath_.count; ++i) {
        if (!Named(lpath_.name[i], name)) continue;
        const int last = lpath_.count - 1;
        // The last entry fills the gap, so the order of entries is not kept.
        if (i != last) {
            std::memcpy(lpath_.folder[i], lpath_.folder[last], kField);
            std::memcpy(lpath_.name[i], lpath_.name[last], kField);
        }
        --lpath_.count;
        return;
    }
}

void CLibPath::OnAdd() {
    CGetDirectory picker(this);
    picker.DoModal();
    if (picker.Folder().empty()) return;
    CPathNameDlg path(this);
    path.folder = picker.Folder();
    path.name.clear();
    if (path.DoModal() == IDCANCEL) return;
    std::string folder;
    if (path.folder.empty() || path.name.empty() || !LibraryFolder(path.folder, &folder)) return;
    AddEntry(folder, path.name);
    FillList();
}

void CLibPath::OnChange() {
    const std::string oldName = SelectedName();
    if (oldName.empty()) return;
    CPathNameDlg path(this);
    // The dialog opens with the folder of the first entry of that name, the one the list shows.
    for (int i = 0; i < ClampedCount(lpath_.count); ++i) {
        if (Named(lpath_.name[i], oldName)) {
            FieldText(lpath_.folder[i], &path.folder);
            break;
        }
    }
    path.name = oldName;
    if (path.DoModal() == IDCANCEL) return;
    std::string folder;
    if (path.folder.empty() || path.name.empty() || !LibraryFolder(path.folder, &folder)) return;
    ChangeEntries(oldName, folder, path.name);
    FillList();
}

void CLibPath::OnListDoubleClick() { OnChange(); }

void CLibPath::OnDelete() {
    const std::string name = SelectedName();
    if (name.empty()) return;
    DeleteEntry(name);
    FillList();
}

int CLibPath::Apply(int) {
    LPATH applied = lpath_;
    applied.count = ClampedCount(applied.count);
    // An entry without a folder leads nowhere: the last one takes its slot.
    for (int i = 0; i < applied.count;) {
        // `i` stays put after a removal, since the entry moved in may lack a folder too. With
        // folders "A", "", "" slot 1 is tested twice and the count goes 3, 2, 1.
        if (applied.folder[i][0] != '\0') {
            ++i;
            continue;
        }
        const int last = applied.count - 1;
        if (i != last) {
            std::memcpy(applied.folder[i], applied.folder[last], kField);
            std::memcpy(applied.name[i], applied.name[last], kField);
        }
        --applied.count;
    }
    for (int i = applied.count; i < kEntries; ++i) std::memset(applied.folder[i], 0, kField);
    CZemInfo::b_lpath = applied;
    // Without a current apply or its image, only the live table is updated.
    if (COptionsApply* apply = COptionsApply::Current()) {
        if (init_param::Image* image = apply->InitParam()) image->lpath = applied;
    }
    return 1;
}
