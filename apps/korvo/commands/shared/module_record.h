// How a command dialog hands its buttons and values to its command module:
// a record of kind 6 (an event or answer) with `bytes` of `payload` behind
// its 16-byte head, given to a fresh module object as the routers would.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>

#include "command_module.h"

inline DDE_BUF DialogRecord(int command, int code, const void* payload = nullptr, size_t bytes = 0) {
    DDE_BUF record{};
    record.length = 16 + static_cast<int32_t>(bytes);
    record.command = command;
    record.code = code;
    record.kind = 6;
    if (bytes > 0) std::memcpy(record.payload, payload, bytes);
    return record;
}

template <typename Module>
int SendToModule(int command, int code, const void* payload = nullptr, size_t bytes = 0) {
    DDE_BUF record = DialogRecord(command, code, payload, bytes);
    Module module;
    return module.OnCommand(&record);
}

// The parameter record `P` a dialog sent behind the record's head, into
// *out when the record holds all of it and every number `values(p)` lists
// (a std::array of doubles) is finite; *out is left alone otherwise. The
// module adds its own range checks.
template <typename P, typename Values>
bool FinitePayload(const DDE_BUF& record, P* out, Values values) {
    if (record.length < 16 + static_cast<int>(sizeof(P))) return false;
    P p;
    std::memcpy(&p, record.payload, sizeof p);
    for (double v : values(p)) {
        if (!std::isfinite(v)) return false;
    }
    *out = p;
    return true;
}
