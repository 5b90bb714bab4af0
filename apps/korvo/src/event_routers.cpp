// The routers of the dispatcher: every event after a command's start goes
// through one of them to the module of the current mode.
#include <cstdio>
#include <cstring>
#include <string>

#include "dispatcher_services.h"
#include "draw/draw.h"
#include "live_pen.h"
#include "geomkit/texts.h"
#include "mode_dispatcher.h"
#include "module_registry.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"

int CModeDispatcher::zoom_open = 0;
DPT CModeDispatcher::zoom_anchor{};
DPT CModeDispatcher::zoom_corner{};

namespace {

constexpr unsigned kMkLButton = 0x0001;
constexpr unsigned kMkRButton = 0x0002;
constexpr unsigned kMkShift = 0x0004;
constexpr unsigned kMkControl = 0x0008;
constexpr unsigned kMkMButton = 0x0010;

constexpr int kPanCursor = 395;
constexpr int kEdgeWithoutSnap = 60;  // pixels along the window's edge without cursor snap
constexpr int kPumpedMessages = 100;

constexpr int kPenPalette = 310;
constexpr int kNewPen = 946;  // the palette has set a new current pen

// Direction of a point from the zoom anchor; none when level in x or y.
enum class Direction { kNone, kRightDown, kLeftUp, kLeftDown, kRightUp };

Direction DirectionFrom(const DPT& anchor, double x, double y) {
    if (x > anchor.x && y > anchor.y) return Direction::kRightDown;
    if (x < anchor.x && y < anchor.y) return Direction::kLeftUp;
    if (x < anchor.x && y > anchor.y) return Direction::kLeftDown;
    if (x > anchor.x && y < anchor.y) return Direction::kRightUp;
    return Direction::kNone;
}

bool Click(int message) { return message == CModeDispatcher::kLeftClick || message == CModeDispatcher::kRightClick; }

}  // namespace

int CModeDispatcher::OnMouse(CWnd* window, int message, unsigned flags, int x, int y) {
    DispatcherServices& s = Services();
    dispatcher_busy = 1;
    mouse_x = x;
    mouse_y = y;
    // The selection filter's envelope switch makes every left click a
    // Shift click.
    if (message == kLeftClick && CWorkList::f_select.enclose == 1) flags = kMkShift;
    if (message == kLeftClick && s.left_click_hook(flags, x, y) == 1) return 1;
    if (message == kRightClick && s.right_click_hook(window, flags, x, y) == 1) return 1;
    if (CDisplayList::ext_zoom == 1 && ZoomWindow(message, x, y) == 1) {
        if (message == kLeftClick) Redraw();
        return 1;
    }
    if (message == kMove && (flags & kMkMButton) == 0) {
        if (CDisplayList::ext_zoom == 0 && (flags & (kMkLButton | kMkRButton)) == (kMkLButton | kMkRButton)) {
            CDisplayList::ext_zoom = 1;
            ZoomWindow(kLeftClick, x, y);
        } else {
            TrackPointer(window, flags, x, y);
        }
    } else if (message == kMove) {
        // The middle-button pan: the view follows the pointer from the anchor.
        s.set_cursor(kPanCursor);
        const double dx = CZemInfo::ms.pt[2].x - x;
        const double dy = CZemInfo::ms.pt[2].y - y;
        RenewList(dx, dy);
        CZemInfo::ms.pt[2] = DPT{static_cast<double>(x), static_cast<double>(y)};
        Redraw();
    }
    const ModuleBinding* b = CModuleRegistry::Find(mode, ModuleRoute::kMode, kOpMouse);
    if (b != nullptr && b->on_mouse != nullptr) b->on_mouse(message, flags, x, y);
    if (message == kMove) CZemInfo::f_dsp.repainted = 0;
    if (Click(message)) {
        s.un_prt_sign_at(SignPoint());
        ClearSign();
    }
    ShowGuide();
    return 1;
}

int CModeDispatcher::TrackPointer(CWnd*, unsigned flags, int x, int y) {
    DispatcherServices& s = Services();
    // Between two moves of a rubber band the queued messages get their turn.
    if (CZemInfo::f_dsp.repainted == 0 && CZemInfo::ms.state == 1) CheckMessage();
    const RECT& r = CZemInfo::WndRect;
    const bool inside = r.left + kEdgeWithoutSnap < x && x < r.right - kEdgeWithoutSnap &&
                        r.top + kEdgeWithoutSnap < y && y < r.bottom - kEdgeWithoutSnap;
    if (!inside) flags = kMkShift;
    if ((flags & kMkControl) != 0 && (flags & kMkShift) != 0) s.cursor_snap(x, y);
    CZemInfo::ms.pt[2] = DPT{static_cast<double>(x), static_cast<double>(y)};
    if (command != 0) return 1;
    // The selection mode's hover guide.
    NaviRecord& navi = NaviBuffer();
    navi.x = x;
    navi.y = y;
    if (s.seek(&navi) == 1) {
        s.prt_message(&navi);
    } else {
        s.un_prt_message();
        std::memset(navi.text, 0, sizeof navi.text);
    }
    return 1;
}

int CModeDispatcher::ZoomWindow(int message, int x, int y) {
    DispatcherServices& s = Services();
    if (Click(message)) s.un_prt_message();
    const Direction direction = DirectionFrom(zoom_anchor, x, y);
    if (zoom_open == 1) {
        switch (direction) {
            case Direction::kRightDown: s.set_cursor(275); break;
            case Direction::kLeftUp: s.set_cursor(383); break;
            case Direction::kLeftDown: s.set_cursor(385); break;
            case Direction::kRightUp: s.set_cursor(384); break;
            case Direction::kNone: break;
        }
    }
    CClientDC dc(CurrentWindow());
    dc.SetROP2(R2_NOT);
    CDraw draw(&dc);
    // The rectangle now shown is drawn once more, which takes it away.
    auto eraseRectangle = [&] {
        if (CZemInfo::f_dsp.repainted != 1) draw.RectFig(static_cast<LONG>(CDraw::AgColor), &zoom_anchor, &zoom_corner);
    };
    const DPT at{static_cast<double>(x), static_cast<double>(y)};
    if (message == kMove && zoom_open == 1) {
        eraseRectangle();
        CZemInfo::f_dsp.repainted = 0;
        zoom_corner = zoom_anchor;
        // Only the two zooming directions show a rectangle.
        if (direction == Direction::kRightDown || direction == Direction::kLeftUp) {
            zoom_corner = at;
            draw.RectFig(static_cast<LONG>(CDraw::AgColor), &zoom_anchor, &zoom_corner);
        }
        return 1;
    }
    if (message == kRightClick && zoom_open == 1) {
        eraseRectangle();
        zoom_open = 0;
        CDisplayList::ext_zoom = 0;
        return 1;
    }
    if (Click(message) && zoom_open == 0) {
        zoom_anchor = zoom_corner = at;
        zoom_open = 1;
        CZemInfo::f_dsp.repainted = 1;
        return 1;
    }
    if (message == kLeftClick && zoom_open == 1) {
        zoom_corner = at;
        switch (direction) {
            case Direction::kRightDown: ReMagnification(333, &zoom_anchor, &zoom_corner); break;
            case Direction::kLeftUp: ReMagnification(334, &zoom_anchor, &zoom_corner); break;
            case Direction::kLeftDown: ReMagnification(342); break;
            case Direction::kRightUp: ReMagnification(328); break;
            case Direction::kNone: break;
        }
        zoom_open = 0;
        CDisplayList::ext_zoom = 0;
        return 1;
    }
    return 0;
}

int CModeDispatcher::Redraw() {
    CClientDC dc(CurrentWindow());
    return Redraw(&dc);
}

int CModeDispatcher::Redraw(CDC* dc) {
    // The paint has wiped the rubber band: the module must not erase it.
    if (CZemInfo::ms.state == 1) CZemInfo::f_dsp.repainted = 1;
    // The image module repaints only under 709.
    const char* owner = CModuleRegistry::OwnerName(mode, ModuleRoute::kMode);
    const bool own_redraw = owner == nullptr || std::strcmp(owner, "CImageCommand") != 0 || mode == 709;
    const ModuleBinding* b = own_redraw ? CModuleRegistry::Find(mode, ModuleRoute::kMode, kOpRedraw) : nullptr;
    if (b != nullptr) {
        // The binding hands the repaint to the module's feedback set first.
        b->redraw(dc);
    } else if (const ModuleBinding* f = CModuleRegistry::Find(mode, ModuleRoute::kMode, kOpFeedback)) {
        f->feedback_repainted(dc);
    }
    return 1;
}

int CModeDispatcher::ShowModeGuide() {
    char text[200] = {};
    int given = 0;
    if (const ModuleBinding* b = CModuleRegistry::Find(mode, ModuleRoute::kMode, kOpMouse)) {
        if (b->get_guide != nullptr) given = b->get_guide(text);
    }
    if (given == 0) {
        std::memset(text, 0, sizeof text);
        std::strncpy(text, kSelectionGuide, sizeof text - 1);
    }
    text[sizeof text - 1] = '\0';  // a module that filled all 200 bytes
    // A command draws with the current pen, also on a hidden layer, where
    // what it draws is not shown: the user is told.
    const std::string note = given != 0 ? HiddenPenLayerNote() : std::string();
    Services().status_text(0, note.empty() ? text : (note + text).c_str());
    return 1;
}

int CModeDispatcher::ShowGuide() {
    DispatcherServices& s = Services();
    // With no drawing window open there is nothing to select and no
    // pointer over a drawing (a companion's record arrives so at the
    // start): the status line keeps the guide of a start without a drawing
    // and shows no place.
    if (CZemInfo::b_mdi.count <= 0) {
        s.status_text(0, kNoDrawingGuide);
        s.status_text(1, "");
        return 1;
    }
    ShowModeGuide();

    // The pointer in drawing coordinates of the current pen's group.
    PTDT client{};
    client.header.group = CPenSpec::hfig.group;
    client.x = mouse_x;
    client.y = mouse_y;
    PTDT base{};
    char position[80] = {};
    CZemInfo zem;
    if (CZemInfo::_tbl != nullptr && zem.DspToBasPoint(&client, &base) != 0) {
        char bx[32] = {};
        char by[32] = {};
        set_sform(3, bx, base.x);
        set_sform(3, by, base.y);
        std::snprintf(position, sizeof position, "%s , %s", bx, by);
    }
    s.status_text(1, position);
    return 1;
}

int CModeDispatcher::OnPopup(int id) {
    // Popups belong to the command that was running when the object was
    // made, which the figure module serves under all nine of its modes.
    if (const ModuleBinding* b = CModuleRegistry::Find(command, ModuleRoute::kMode, kOpPopup)) {
        b->on_popup(static_cast<unsigned>(id));
    }
    return 1;
}

int CModeDispatcher::DispatchEvent(int id, DDE_BUF* record) {
    dispatcher_busy = 1;
    for (int i = 0; i < kPumpedMessages; ++i) CheckMessage();
    Services().un_prt_message();
    if (record == nullptr) return 1;
    if (const ModuleBinding* b = CModuleRegistry::Find(id, ModuleRoute::kRecord, kOpCommand)) b->on_command(record);
    if (id == kPenPalette && record->code == kNewPen) {
        int count = 0;
        const char* const* order = CModuleRegistry::PenBroadcastOrder(&count);
        for (int i = 0; i < count; ++i) {
            if (const ModuleBinding* b = CModuleRegistry::FindByName(order[i], kOpSyncPen)) b->sync_pen(4);
        }
    }
    return 1;
}

int CModeDispatcher::OnPeerMessage(UINT code, HWND sender, long lparam, DDE_BUF* record) {
    DispatcherServices& s = Services();
    dispatcher_busy = 1;
    if (code == 992 || code == 996) {
        s.receive_code(code, lparam, sender, s.main_window());
        return 1;
    }
    if (code != 997 && code != 999) return 0;
    if (record == nullptr) return 0;
    const int id = s.receive_text(code, lparam, record);
    if (record->kind == kRecordKindRun) {
        // A run record is a start like a menu's: the command running now is
        // cancelled, not the module of the record's id. This object may be
        // the main frame's, made long before, so the current mode is read
        // afresh.
        mode = command = static_cast<uint16_t>(CWorkList::data.mode);
        StartCommand(id);
        return id;
    }
    mode = id;
    s.un_prt_message();
    DispatchEvent(mode, record);
    ShowGuide();
    return 1;
}

int CModeDispatcher::ForwardButton(int id) {
    DispatcherServices& s = Services();
    HWND companion = 0;
    if (s.get_task_hwnd(command, &companion) != 1) return 1;
    DDE_BUF record{};
    record.length = 16;
    record.command = command;
    record.code = id;
    record.kind = 23;
    s.send_text(997, companion, s.main_window(), &record);
    return 1;
}
