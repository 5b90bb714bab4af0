// The command-module contract.
//
// Every drawing command runs as a command module: a class derived from
// CDrawData (the pen palette from CDisplayList) with no virtual operations,
// that owns a range of command ids. The dispatcher's routers make a module
// object on the stack, call one operation and destroy it, so nothing in the
// object survives the call; what a module remembers between events lives in
// statics of its own source unit, in CWorkList::data (the current mode in
// its first 16 bits), in CZemInfo::ms and CZemInfo::f_dsp, in its modeless
// dialogs and in TEMP files.
//
// The operations a module may have, each answering int:
//   Start(int id)            begin command `id` (0 for an id it does not own)
//   OnMouse(int message, unsigned flags, int x, int y)
//                            512 move, 513 left click, 516 right click
//   OnCommand(DDE_BUF*)      a button of its dialog or a companion's record
//   Redraw(CDC*)             draw the running command's feedback again
//   GetGuide(char*)          the step's guide text into 200 bytes; nonzero
//                            when a text was given
//   Release()                Esc
//   OnPopup(unsigned id)     an item 560-599 of its right-button menu
//   Cancel()                 another command starts, 956, Ctrl+right click
//   HideDialog()             hide its modeless dialogs
//   SyncPen(int type)        pen hook of modules with a pen of their own
//
// A module that shows its feedback through a feedback set
// (commands/shared/feedback.h) names it with a static `Feedback()`; the
// binding then takes the set off the screen before the module's Release and
// Cancel run, hands it every repaint before the module's Redraw (and the
// marks over the module's own figures after it), and offers
// both to the dispatcher for the modules whose row calls neither.
//
// A module is made known to the dispatcher by registering its binding
// (module_registry.h): BindModule<T>() finds which of these operations the
// class has and wraps each in a call on a fresh object.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/dc.h"
#include "platform/types.h"

// The message record between dialogs, modules and companion programs:
// length in use (16 plus the payload), the command id it belongs to, what
// happened (a control id or a request code), its kind (5 request, 6 event
// or answer, 7 a dialog's values, 12 a new pen, 14 run the command id, 16
// release of the constraint bar, 17 show or hide a companion's window, 22
// the parts-library manager's values, 23 a forwarded main-window button).
// The shared records header owns it; until that header is in the tree the
// same layout is declared here.
#if __has_include("records/dde_buf.h")
#include "records/dde_buf.h"
#else
#pragma pack(push, 1)
struct DDE_BUF {
    int32_t length;
    int32_t command;
    int32_t code;
    int32_t kind;
    char payload[2050];
};
#pragma pack(pop)
#endif
static_assert(sizeof(DDE_BUF) == 2066, "DDE_BUF is 2,066 bytes");

constexpr int kRecordKindRun = 14;  // the record asks to start its command id

// The operations of one module, each on a fresh object; null where the
// class has no such operation.
struct ModuleBinding {
    int (*start)(int id) = nullptr;
    int (*on_mouse)(int message, unsigned flags, int x, int y) = nullptr;
    int (*on_command)(DDE_BUF* record) = nullptr;
    int (*redraw)(CDC* dc) = nullptr;
    int (*get_guide)(char* text) = nullptr;
    int (*release)() = nullptr;
    int (*on_popup)(unsigned id) = nullptr;
    int (*cancel)() = nullptr;
    int (*hide_dialog)() = nullptr;
    int (*sync_pen)(int type) = nullptr;
    // The module's feedback set taken off the screen, and told of a repaint
    // on `dc` (its kept items drawn again); null without a set.
    int (*take_feedback_off)() = nullptr;
    int (*feedback_repainted)(CDC* dc) = nullptr;
};

namespace command_module_detail {

template <typename T, typename = void>
struct HasStart : std::false_type {};
template <typename T>
struct HasStart<T, std::void_t<decltype(std::declval<T&>().Start(0))>> : std::true_type {};
template <typename T, typename = void>
struct HasOnMouse : std::false_type {};
template <typename T>
struct HasOnMouse<T, std::void_t<decltype(std::declval<T&>().OnMouse(0, 0u, 0, 0))>> : std::true_type {};
template <typename T, typename = void>
struct HasOnCommand : std::false_type {};
template <typename T>
struct HasOnCommand<T, std::void_t<decltype(std::declval<T&>().OnCommand(static_cast<DDE_BUF*>(nullptr)))>>
    : std::true_type {};
template <typename T, typename = void>
struct HasRedraw : std::false_type {};
template <typename T>
struct HasRedraw<T, std::void_t<decltype(std::declval<T&>().Redraw(static_cast<CDC*>(nullptr)))>>
    : std::true_type {};
template <typename T, typename = void>
struct HasGetGuide : std::false_type {};
template <typename T>
struct HasGetGuide<T, std::void_t<decltype(std::declval<T&>().GetGuide(static_cast<char*>(nullptr)))>>
    : std::true_type {};
template <typename T, typename = void>
struct HasRelease : std::false_type {};
template <typename T>
struct HasRelease<T, std::void_t<decltype(std::declval<T&>().Release())>> : std::true_type {};
template <typename T, typename = void>
struct HasOnPopup : std::false_type {};
template <typename T>
struct HasOnPopup<T, std::void_t<decltype(std::declval<T&>().OnPopup(0u))>> : std::true_type {};
template <typename T, typename = void>
struct HasCancel : std::false_type {};
template <typename T>
struct HasCancel<T, std::void_t<decltype(std::declval<T&>().Cancel())>> : std::true_type {};
template <typename T, typename = void>
struct HasHideDialog : std::false_type {};
template <typename T>
struct HasHideDialog<T, std::void_t<decltype(std::declval<T&>().HideDialog())>> : std::true_type {};
template <typename T, typename = void>
struct HasSyncPen : std::false_type {};
template <typename T>
struct HasSyncPen<T, std::void_t<decltype(std::declval<T&>().SyncPen(0))>> : std::true_type {};

template <typename T, typename = void>
struct NamesFeedback : std::false_type {};
template <typename T>
struct NamesFeedback<T, std::void_t<decltype(&T::Feedback)>> : std::true_type {};
template <typename T, typename = void>
struct HasFeedback : std::false_type {};
template <typename T>
struct HasFeedback<T, std::void_t<decltype(T::Feedback().TakeOff()),
                                  decltype(T::Feedback().Repainted(static_cast<CDC*>(nullptr)))>>
    : std::true_type {};

// The module's feedback set off the screen (before its own release or
// cancel), or told of a repaint (before its own redraw).
template <typename T>
void TakeFeedbackOff() {
    if constexpr (HasFeedback<T>::value) T::Feedback().TakeOff();
}
template <typename T>
void FeedbackRepainted(CDC* dc) {
    if constexpr (HasFeedback<T>::value) T::Feedback().Repainted(dc);
}
// After the module's redraw: the marks over the figures it painted.
template <typename T>
void FeedbackRepaintedOver(CDC* dc) {
    if constexpr (HasFeedback<T>::value) T::Feedback().RepaintedOver(dc);
}

}  // namespace command_module_detail

// The binding of module class T: each operation T has, called on an object
// made for the call and destroyed after it.
template <typename T>
ModuleBinding BindModule() {
    namespace d = command_module_detail;
    // A set known only by its name would leave its feedback to the module.
    static_assert(d::HasFeedback<T>::value || !d::NamesFeedback<T>::value,
                  "a module's Feedback() needs the feedback set's class where it is bound");
    ModuleBinding b;
    if constexpr (d::HasStart<T>::value) b.start = [](int id) { T m; return static_cast<int>(m.Start(id)); };
    if constexpr (d::HasOnMouse<T>::value) {
        b.on_mouse = [](int message, unsigned flags, int x, int y) {
            T m;
            return static_cast<int>(m.OnMouse(message, flags, x, y));
        };
    }
    if constexpr (d::HasOnCommand<T>::value) {
        b.on_command = [](DDE_BUF* record) { T m; return static_cast<int>(m.OnCommand(record)); };
    }
    if constexpr (d::HasRedraw<T>::value) {
        b.redraw = [](CDC* dc) {
            d::FeedbackRepainted<T>(dc);
            const int answer = [dc] {
                T m;
                return static_cast<int>(m.Redraw(dc));
            }();
            d::FeedbackRepaintedOver<T>(dc);
            return answer;
        };
    }
    if constexpr (d::HasGetGuide<T>::value) {
        b.get_guide = [](char* text) { T m; return static_cast<int>(m.GetGuide(text)); };
    }
    if constexpr (d::HasRelease<T>::value) {
        b.release = []() {
            // First: a release that ends the command counts the screen as
            // repainted, after which nothing would be taken off.
            d::TakeFeedbackOff<T>();
            T m;
            return static_cast<int>(m.Release());
        };
    }
    if constexpr (d::HasOnPopup<T>::value) {
        b.on_popup = [](unsigned id) { T m; return static_cast<int>(m.OnPopup(id)); };
    }
    if constexpr (d::HasCancel<T>::value) {
        b.cancel = []() {
            d::TakeFeedbackOff<T>();
            T m;
            return static_cast<int>(m.Cancel());
        };
    }
    if constexpr (d::HasHideDialog<T>::value) b.hide_dialog = []() { T m; return static_cast<int>(m.HideDialog()); };
    if constexpr (d::HasSyncPen<T>::value) b.sync_pen = [](int type) { T m; return static_cast<int>(m.SyncPen(type)); };
    if constexpr (d::HasFeedback<T>::value) {
        b.take_feedback_off = []() {
            T::Feedback().TakeOff();
            return 1;
        };
        b.feedback_repainted = [](CDC* dc) {
            T::Feedback().Repainted(dc);
            T::Feedback().RepaintedOver(dc);
            return 1;
        };
    }
    return b;
}
