// How a command dialog hands its buttons and values to its command module:
// a record of kind 6 (an event or answer) with `bytes` of `payload` behind
// its 16-byte head, given to a fresh module object as the routers would.
#pragma once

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
