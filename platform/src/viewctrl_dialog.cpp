// The list view, tree view, tab control and IP address control of dialog
// templates: their makers in the dialog layer's control-class registry,
// registered when the library is loaded.
#include <memory>

#include "platform/dialog.h"
#include "platform/ipaddress.h"
#include "platform/listview.h"
#include "platform/tabctrl.h"
#include "platform/treeview.h"

namespace {

template <class T>
std::unique_ptr<CWnd> MakeView(const ResDialogItem& item, const RECT& rect, CDialog* dialog) {
    auto view = std::make_unique<T>();
    if (!view->CreateEx(0, nullptr, item.text, item.style | WS_CHILD, rect, dialog,
                        static_cast<UINT>(item.id) & 0xFFFF)) {
        return nullptr;
    }
    if constexpr (std::is_same_v<T, CListCtrl>) view->SetExtendedStyle(item.exStyle);
    return view;
}

const bool kRegistered = [] {
    RegisterDialogControl(DialogItemKind::kListView, MakeView<CListCtrl>);
    RegisterDialogControl(DialogItemKind::kTreeView, MakeView<CTreeCtrl>);
    RegisterDialogControl(DialogItemKind::kTab, MakeView<CTabCtrl>);
    RegisterDialogControl(DialogItemKind::kIpAddress, MakeView<CIPAddressCtrl>);
    return true;
}();

}  // namespace
