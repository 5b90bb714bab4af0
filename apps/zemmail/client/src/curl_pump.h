// libcurl's multi interface run on the window thread's loop: the sockets
// libcurl wants read are watched descriptors of the loop, and a timer of a
// hidden window serves the writes and libcurl's own timeouts. While a
// transfer runs the loop goes on pumping messages, so windows repaint and
// a handler can ask the transfer to stop.
#pragma once

#include <curl/curl.h>

#include <chrono>
#include <functional>
#include <map>

class CCurlPump {
public:
    CCurlPump();
    ~CCurlPump();
    CCurlPump(const CCurlPump&) = delete;
    CCurlPump& operator=(const CCurlPump&) = delete;

    // Runs one transfer to its end, or until `stop` answers true (checked
    // between the loop's rounds): the transfer's result, CURLE_ABORTED_BY_CALLBACK
    // for a stop. The easy handle stays the caller's; the connection is kept
    // for the next transfer of the same server.
    CURLcode Run(CURL* easy, const std::function<bool()>& stop);

    // Serves libcurl's sockets that are ready now, for at most a slice of
    // time (the timer and the watched descriptors call it).
    void Serve();

private:
    static int OnSocket(CURL* easy, curl_socket_t socket, int what, void* pump, void* socketData);
    static int OnTimer(CURLM* multi, long timeoutMs, void* pump);
    void Action(curl_socket_t socket, int events);
    void CollectDone();

    CURLM* multi_ = nullptr;
    std::map<curl_socket_t, int> sockets_;  // what libcurl waits for on each
    bool timerSet_ = false;
    std::chrono::steady_clock::time_point timerDue_;
    CURL* current_ = nullptr;
    bool done_ = false;
    CURLcode result_ = CURLE_OK;
    class TickWindow;
    TickWindow* window_ = nullptr;
};
