// Apart from plot_channel.cpp: the kernel's own terminal structure cannot
// share a unit with the C library's.
#include "plot_channel_speed.h"

#include <asm/termbits.h>
#include <linux/serial.h>
#include <sys/ioctl.h>

namespace plot_channel {

bool SetAnySpeed(int fd, int baud) {
    struct termios2 line {};
    if (ioctl(fd, TCGETS2, &line) != 0) return false;
    line.c_cflag &= ~CBAUD;
    line.c_cflag |= BOTHER;
    line.c_ispeed = static_cast<speed_t>(baud);
    line.c_ospeed = static_cast<speed_t>(baud);
    return ioctl(fd, TCSETS2, &line) == 0;
}

long LineErrorCount(int fd) {
    struct serial_icounter_struct counts {};
    if (ioctl(fd, TIOCGICOUNT, &counts) != 0) return -1;
    return static_cast<long>(counts.frame) + counts.parity + counts.overrun + counts.brk + counts.buf_overrun;
}

}  // namespace plot_channel
