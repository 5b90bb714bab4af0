// Serial speeds this system's fixed speed table lacks (14400 bps).
#pragma once

namespace plot_channel {

// Sets the line's speed on the open terminal `fd` to `baud` bits per second;
// false when the device refuses it.
bool SetAnySpeed(int fd, int baud);

// The line's error count (framing, parity, overrun and break errors); -1
// when the device keeps none (a pseudo-terminal).
long LineErrorCount(int fd);

}  // namespace plot_channel
