// The events a bar sends, caught instead of delivered, for the tests of
// the bars.
#pragma once

#include <cstring>
#include <vector>

#include "records/dde_buf.h"

namespace value_bar_events {

struct Event {
    int command, code, kind, length;
    double v1, v2;
};

Event EventOf(const DDE_BUF& r) {
    Event e{r.command, r.code, r.kind, r.length, 0, 0};
    std::memcpy(&e.v1, r.payload, sizeof e.v1);
    std::memcpy(&e.v2, r.payload + sizeof e.v1, sizeof e.v2);
    return e;
}

// The bars with their events caught instead of delivered.
template <typename Bar>
class CaughtBar : public Bar {
public:
    void Deliver(DDE_BUF* record) override { events.push_back(EventOf(*record)); }
    std::vector<Event> events;
};

}  // namespace value_bar_events
