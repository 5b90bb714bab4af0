/*
 * Drives one libcurl transfer at a time from the window thread's message loop. Run hands the easy
 * handle to the multi handle and pumps messages; libcurl's callbacks only note which sockets and
 * which deadline it waits for. The tick window and the watched descriptors call Serve, which polls
 * those sockets and passes their events back to libcurl until a finished transfer sets done_ and
 * ends Run's wait. These fields are shared without a lock, so all of it has to stay on that one
 * thread.
 */
#include "curl_pump.h"

#include <poll.h>

#include <vector>

#include "platform/wnd.h"

namespace {

constexpr UINT kTickTimer = 1;
constexpr UINT kTickMs = 10;
// How long one round serves libcurl before the loop's other work (paints,
// the user's input, the main program's messages) has its turn.
constexpr auto kSlice = std::chrono::milliseconds(20);

}  // namespace

// The hidden window whose timer serves the writes and timeouts.
class CCurlPump::TickWindow : public CWnd {
public:
    explicit TickWindow(CCurlPump* pump) : pump_(pump) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TIMER && wParam == kTickTimer) {
            pump_->Serve();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    CCurlPump* pump_;
};

CCurlPump::CCurlPump() {
    multi_ = curl_multi_init();
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CCurlPump::OnSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CCurlPump::OnTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
    window_ = new TickWindow(this);
    const RECT none{0, 0, 0, 0};
    window_->CreateEx(0, nullptr, "", 0, none, nullptr, 0);
}

CCurlPump::~CCurlPump() {
    if (current_ != nullptr) curl_multi_remove_handle(multi_, current_);
    // Closes the kept connections (libcurl says goodbye to the server).
    curl_multi_cleanup(multi_);
    // Sockets still listed after the cleanup lose their watch here, because each watch callback
    // holds a pointer to this object.
    for (const auto& entry : sockets_) UnwatchDescriptor(static_cast<int>(entry.first));
    if (window_->GetSafeHwnd() != kNoWindow) window_->DestroyWindow();
    delete window_;
}

int CCurlPump::OnSocket(CURL*, curl_socket_t socket, int what, void* data, void*) {
    CCurlPump* pump = static_cast<CCurlPump*>(data);
    const int fd = static_cast<int>(socket);
    if (what == CURL_POLL_REMOVE) {
        pump->sockets_.erase(socket);
        UnwatchDescriptor(fd);
        return 0;
    }
    pump->sockets_[socket] = what;
    // Only readability wakes the loop through a watch. A socket that waits for writing alone is
    // served by the tick, so up to kTickMs may pass before its next write.
    if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) {
        WatchDescriptor(fd, [pump] { pump->Serve(); });
    } else {
        UnwatchDescriptor(fd);
    }
    return 0;
}

int CCurlPump::OnTimer(CURLM*, long timeoutMs, void* data) {
    CCurlPump* pump = static_cast<CCurlPump*>(data);
    // A negative timeout means libcurl wants no timer; 0 means due at once, which the next Serve
    // finds. The deadline is only noted, since libcurl must not be called again from inside its
    // own callback.
    pump->timerSet_ = timeoutMs >= 0;
    if (pump->timerSet_) pump->timerDue_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    return 0;
}

void CCurlPump::Action(curl_socket_t socket, int events) {
    int running = 0;
    curl_multi_socket_action(multi_, socket, events, &running);
    CollectDone();
}

void CCurlPump::CollectDone() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        // The result is copied out now because libcurl's message does not outlive the removal of
        // the handle in Run.
        if (message->msg == CURLMSG_DONE && message->easy_handle == current_) {
            result_ = message->data.result;
            done_ = true;
        }
    }
}

void CCurlPump::Serve() {
    const auto end = std::chrono::steady_clock::now() + kSlice;
    while (!done_ && current_ != nullptr) {
        if (timerSet_ && std::chrono::steady_clock::now() >= timerDue_) {
            // Cleared before the call: Action may lead libcurl to set a new deadline through
            // OnTimer, and clearing afterwards would lose it.
            timerSet_ = false;
            Action(CURL_SOCKET_TIMEOUT, 0);
            continue;
        }
        // The poll set is a copy, because Action can change sockets_ through OnSocket while the
        // events are being handed out.
        std::vector<pollfd> set;
        for (const auto& [socket, what] : sockets_) {
            short events = 0;
            if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) events |= POLLIN;
            if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) events |= POLLOUT;
            set.push_back(pollfd{static_cast<int>(socket), events, 0});
        }
        // A timeout of 0 never blocks the window thread; with nothing ready the round ends and the
        // loop goes on.
        if (set.empty() || poll(set.data(), set.size(), 0) <= 0) break;
        for (const pollfd& p : set) {
            if (p.revents == 0 || done_) continue;
            int events = 0;
            if (p.revents & (POLLIN | POLLHUP)) events |= CURL_CSELECT_IN;
            if (p.revents & POLLOUT) events |= CURL_CSELECT_OUT;
            if (p.revents & (POLLERR | POLLNVAL)) events |= CURL_CSELECT_ERR;
            Action(p.fd, events);
        }
        if (std::chrono::steady_clock::now() >= end) break;
    }
}

CURLcode CCurlPump::Run(CURL* easy, const std::function<bool()>& stop) {
    current_ = easy;
    done_ = false;
    result_ = CURLE_OK;
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        current_ = nullptr;
        return CURLE_FAILED_INIT;
    }
    if (window_->GetSafeHwnd() != kNoWindow) window_->SetTimer(kTickTimer, kTickMs);
    // The first step (name look-up, connect) starts at once.
    Action(CURL_SOCKET_TIMEOUT, 0);
    PumpMessagesUntil([&] {
        // Without the hidden window there is no tick, so the wait's own condition does the
        // serving.
        if (!done_ && window_->GetSafeHwnd() == kNoWindow) Serve();
        return done_ || stop();
    });
    // A transfer that finished in the same round as a stop request counts as finished and keeps
    // its own result.
    const bool stopped = !done_;
    if (window_->GetSafeHwnd() != kNoWindow) window_->KillTimer(kTickTimer);
    curl_multi_remove_handle(multi_, easy);
    current_ = nullptr;
    return stopped ? CURLE_ABORTED_BY_CALLBACK : result_;
}
