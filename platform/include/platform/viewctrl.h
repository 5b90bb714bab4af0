// What the list view, tree view, tab control and IP address control share:
// their state lives in the layer (CP932 texts, items, selection), a backend
// mirrors it into widgets, and what the user does comes back as a queued
// input message that the control turns into state and a WM_NOTIFY to its
// parent, in the loop's round like any other input.
#pragma once

#include <cstdint>

#include "platform/wnd.h"

// Common notification codes (NMHDR::code).
constexpr UINT NM_CLICK = static_cast<UINT>(-2);
constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);

enum class ViewType : uint8_t { kListView, kTreeView, kTabControl, kIpAddress };

class CViewCtrl : public CWnd {
public:
    virtual ViewType GetViewType() const = 0;
    // Creates the control as a child of `parent` (WS_CHILD is added).
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    // User input from the backend or the test driver: `what` and `value`
    // are the control's own (see each control), queued for the loop.
    void PostViewInput(UINT what, LPARAM value);

    // Bumped at every change of the state a mirror shows.
    uint64_t Revision() const { return revision_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A queued input of PostViewInput; runs in the loop's round.
    virtual void OnViewInput(UINT what, LPARAM value) = 0;
    // The control's own messages (LVM_, TCM_, ...); FALSE when not one.
    virtual BOOL OnViewMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Fills the header's sender and id and sends WM_NOTIFY to the parent;
    // answers the parent's result (0 without a parent).
    LRESULT Notify(NMHDR& header, UINT code);
    // The state changed: tells the mirror.
    void Changed();

private:
    uint64_t revision_ = 0;
};

// What shows the controls (the Qt backend installs one). A control was
// created or its state changed; the mirror reads the state from the object.
class CViewMirror {
public:
    virtual ~CViewMirror() = default;
    virtual void ViewChanged(CViewCtrl* view) = 0;
};
void SetViewMirror(CViewMirror* mirror);
CViewMirror* GetViewMirror();
