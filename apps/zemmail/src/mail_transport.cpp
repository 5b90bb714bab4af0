/*
 * Holds one maker of transports for the whole program. MakeMailTransport falls back to a transport
 * that fails with a message, so callers need no null check.
 */
#include "mail_transport.h"

#include <utility>

namespace {

constexpr const char* kNoClient = "メールの送受信ができません。";

// The stand-in while the program has no mail client: every transfer fails
// and says so.
class CNoTransport : public MailTransport {
public:
    bool Send(const std::string&, MailProgress& progress) override {
        progress.Fail(kNoClient);
        return false;
    }
    int Fetch(int, MailProgress& progress) override {
        progress.Fail(kNoClient);
        return 0;
    }
    void Stop() override {}
};

// Being local to the function, the maker is constructed on first use, whatever the order of static
// initialisation.
MailTransportMaker& Maker() {
    static MailTransportMaker maker;
    return maker;
}

}  // namespace

void SetMailTransportMaker(MailTransportMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<MailTransport> MakeMailTransport() {
    if (Maker()) {
        if (std::unique_ptr<MailTransport> transport = Maker()()) return transport;
    }
    return std::make_unique<CNoTransport>();
}
