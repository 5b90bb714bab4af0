// The channel to the plotter: a serial line (COM1-COM4, raw, XON/XOFF), the
// parallel port (LPT1) or the USB printer port (USB001), each a character
// device of this machine.
//
// A port's device is /dev/ttyS0-3, /dev/lp0 or /dev/usb/lp0 unless the
// registry key "Software\TEMBROVA\KORVO\5.0\plotdrv" of HKEY_LOCAL_MACHINE
// names another under the port's name ("COM1" ... "COM4", "LPT1",
// "USB001"); the value "spool" sends to no device (the plot goes to the
// spool file alone). Only a character device is opened, never through a
// symbolic link, and only when no other program holds it.
//
// Writes never block the program: what the device does not take at once
// waits in the channel, in order, and Ready() answers 0 until it has gone.
#pragma once

#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "records/plotter_settings.h"

namespace plot_channel {

constexpr const char* kRegistryKey = "Software\\TEMBROVA\\KORVO\\5.0\\plotdrv";
constexpr const char* kSpoolOnly = "spool";

// The serial line a device-control text asks for. Zero fields: not given.
struct SerialLine {
    int baud = 0;       // bits per second
    int data_bits = 0;  // 7 or 8
    char parity = 0;    // 'E', 'O', 'N'
    int stop_bits = 0;  // 1 or 2
};

// The device-control text of the record's serial settings, as "COM2: baud=9600
// parity=N data=8 stop=1"; a setting that is none of its choices adds
// nothing.
std::string DeviceText(const IO_PARA& record);

// The port a device-control text begins with ("COM1" ...) and the line it
// asks for; false for a text without a port, with an unknown piece, or
// without a speed.
bool ParseDeviceText(const std::string& text, std::string* port, SerialLine* line);

// `base` made raw both ways with the line's speed (one of the fixed table's;
// another is set apart), data bits, parity and stop bits, and XON/XOFF both
// ways.
termios LineSettings(const termios& base, const SerialLine& line);

// Whether the first `count` bytes of `stream`, which begins between two
// commands, end between two commands.
bool EndsACommand(const std::string& stream, size_t count);

// The device of a port name: the registry's, else this machine's usual
// one; kSpoolOnly for no device. Empty, with `failure` (optional) saying
// why, when the registry file cannot be read or names the port with a
// value that is not a device's name: a port configured there never falls
// back to the usual device.
std::string DeviceOf(const std::string& port, std::string* failure = nullptr);

class CChannel {
public:
    CChannel() = default;
    ~CChannel();
    CChannel(const CChannel&) = delete;
    CChannel& operator=(const CChannel&) = delete;

    // Opens the record's connection; false with `failure` saying the device
    // and the cause (and the group a user needs) when it cannot be used.
    bool Open(const IO_PARA& record, std::string* failure);
    bool IsOpen() const { return open_; }

    // 1 when the next record may be sent: always off a serial line; on one,
    // when everything written has left the line (a plotter holding the line
    // with XOFF keeps it 0). A line error the device counted since the last
    // look is kept for LineError().
    int Ready();
    // The bytes to the device, after what still waits.
    void Write(const char* bytes, size_t size);
    // The last line error seen, as the user is told it; empty for none.
    const std::string& LineError() const { return line_error_; }
    // The device refused a write (not a full buffer): what waits cannot
    // leave; the channel takes nothing more until it is opened again.
    bool WriteFailed() const { return write_failed_; }
    size_t Waiting() const { return waiting_.size(); }
    // Whether what the device has taken of the bytes sent since the line
    // was last empty ends between two commands (after a `;` outside a
    // label, or after a label's terminator): a stopped plot whose line stays
    // held may have left the plotter inside a command with its pen down.
    bool TakenEndsACommand();

    void Close();

private:
    bool OpenDevice(const std::string& port, std::string* failure);
    void Flush();

    int fd_ = -1;
    bool open_ = false;
    bool serial_ = false;
    std::string device_;
    std::string waiting_;
    // The bytes written since the line was last seen empty: the device
    // has taken their beginning.
    std::string unconfirmed_;
    std::string line_error_;
    bool write_failed_ = false;
    int64_t errors_ = -1;  // the device's error count at the last look; -1 unknown
};

}  // namespace plot_channel
