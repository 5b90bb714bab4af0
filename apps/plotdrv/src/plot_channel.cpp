/*
 * Turns a print record's connection settings into an opened character device and feeds it bytes
 * without blocking. For a serial line the record becomes a device-control text, the text is parsed
 * back into a line setup, and that setup is applied to the terminal; the parallel and USB ports
 * skip those steps. Written bytes queue in the channel and leave in order as the device takes
 * them, so a caller keeps calling Ready() to move the rest along. On a serial line a copy of the
 * bytes is also kept, which tells at which point of the command stream the device stands.
 */
#include "plot_channel.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <sstream>
#include <vector>

#include "platform/registry.h"
#include "plot_channel_speed.h"

namespace plot_channel {

namespace {

using namespace plotter_settings;

struct Choice {
    int32_t id;
    const char* text;
};

// The trailing blanks here and below separate the words that ParseDeviceText splits at; without
// them two settings would run together and be refused.
const std::vector<Choice> kPortTexts = {{kCom1, "COM1: "}, {kCom2, "COM2: "}, {kCom3, "COM3: "}, {kCom4, "COM4: "}};
// Both directions use this table: DeviceText maps a record's id to bits per second, and KnownSpeed
// limits what a text may ask for. 14400 is the one entry FixedSpeed has no constant for.
const std::vector<std::pair<int32_t, int>> kSpeeds = {
    {kBaud75, 75},       {kBaud150, 150},     {kBaud300, 300},     {kBaud600, 600},
    {kBaud1200, 1200},   {kBaud2400, 2400},   {kBaud4800, 4800},   {kBaud9600, 9600},
    {kBaud14400, 14400}, {kBaud19200, 19200}, {kBaud38400, 38400}, {kBaud57600, 57600}};
const std::vector<Choice> kParityTexts = {{kParityEven, "parity=E "}, {kParityOdd, "parity=O "},
                                          {kParityNone, "parity=N "}};
const std::vector<Choice> kDataTexts = {{kData7Bits, "data=7 "}, {kData8Bits, "data=8 "}};
const std::vector<Choice> kStopTexts = {{kStop1Bit, "stop=1"}, {kStop2Bits, "stop=2"}};

// An id outside the table gives an empty piece, so the setting is simply absent from the text.
const char* TextOf(const std::vector<Choice>& choices, int32_t id) {
    for (const Choice& c : choices) {
        if (c.id == id) return c.text;
    }
    return "";
}

// This machine's usual device of each port.
const std::vector<std::pair<std::string, std::string>> kDevices = {
    {"COM1", "/dev/ttyS0"}, {"COM2", "/dev/ttyS1"}, {"COM3", "/dev/ttyS2"},
    {"COM4", "/dev/ttyS3"}, {"LPT1", "/dev/lp0"},   {"USB001", "/dev/usb/lp0"}};

// B0 serves as the mark for a speed without a termios constant; callers test for it and never set
// it on the line.
speed_t FixedSpeed(int baud) {
    switch (baud) {
        case 75: return B75;
        case 150: return B150;
        case 300: return B300;
        case 600: return B600;
        case 1200: return B1200;
        case 2400: return B2400;
        case 4800: return B4800;
        case 9600: return B9600;
        case 19200: return B19200;
        case 38400: return B38400;
        case 57600: return B57600;
        default: return B0;
    }
}

bool KnownSpeed(int baud) {
    for (const auto& s : kSpeeds) {
        if (s.second == baud) return true;
    }
    return false;
}

std::string OpenFailure(const std::string& port, const std::string& device, int cause) {
    std::string text = port + " (" + device + ") を開けません: " + std::strerror(cause);
    if (cause == EACCES || cause == EPERM) {
        text += "。シリアル ポートには dialout グループ、パラレルと USB のポートには lp グループの利用者だけが書き込めます";
    }
    return text;
}

// The order matters: SetAnySpeed reads the line's current setup and changes only the speed, so the
// other settings must be in place first. On failure errno still holds the cause, which Open puts
// in its message.
bool SetLine(int fd, const SerialLine& line) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) return false;
    t = LineSettings(t, line);
    if (tcsetattr(fd, TCSANOW, &t) != 0) return false;
    return FixedSpeed(line.baud) != B0 || SetAnySpeed(fd, line.baud);
}

}  // namespace

termios LineSettings(const termios& base, const SerialLine& line) {
    termios t = base;
    // Raw mode also resets the character size, parity and XON handling, so it has to come before
    // the settings below.
    cfmakeraw(&t);
    // CREAD lets the plotter's XON and XOFF bytes be received; CLOCAL ignores the modem control
    // lines.
    t.c_cflag |= CREAD | CLOCAL;
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    // Anything but 7 means 8 data bits, including 0 for a text that gave none. Likewise a missing
    // parity means none and a missing stop setting means one stop bit.
    t.c_cflag |= line.data_bits == 7 ? CS7 : CS8;
    if (line.parity == 'E' || line.parity == 'O') {
        t.c_cflag |= PARENB;
        if (line.parity == 'O') t.c_cflag |= PARODD;
        t.c_iflag |= INPCK;
    }
    if (line.stop_bits == 2) t.c_cflag |= CSTOPB;
    t.c_iflag |= IXON | IXOFF;
    t.c_cc[VSTART] = 0x11;
    t.c_cc[VSTOP] = 0x13;
    // For 14400 the speed of `base` stays as it is, and SetLine sets the real one afterwards.
    const speed_t fixed = FixedSpeed(line.baud);
    if (fixed != B0) {
        cfsetispeed(&t, fixed);
        cfsetospeed(&t, fixed);
    }
    return t;
}

std::string DeviceText(const IO_PARA& record) {
    std::string text = TextOf(kPortTexts, record.serial_port);
    for (const auto& s : kSpeeds) {
        if (s.first == record.baud_rate) text += "baud=" + std::to_string(s.second) + " ";
    }
    text += TextOf(kParityTexts, record.parity);
    text += TextOf(kDataTexts, record.data_length);
    text += TextOf(kStopTexts, record.stop_bits);
    return text;
}

// The outputs are written only on success. Settings may come in any order, and a repeated one
// takes its last value.
bool ParseDeviceText(const std::string& text, std::string* port, SerialLine* line) {
    std::istringstream words(text);
    std::string word;
    if (!(words >> word) || word.size() != 5 || word.compare(0, 3, "COM") != 0 || word[3] < '1' || word[3] > '4' ||
        word[4] != ':') {
        return false;
    }
    SerialLine parsed;
    const std::string name = word.substr(0, 4);
    while (words >> word) {
        const size_t equals = word.find('=');
        if (equals == std::string::npos) return false;
        const std::string key = word.substr(0, equals);
        const std::string value = word.substr(equals + 1);
        if (key == "baud") {
            // At most six digits keeps std::stoi within the range of int, so it cannot throw.
            if (value.empty() || value.size() > 6 || value.find_first_not_of("0123456789") != std::string::npos) {
                return false;
            }
            parsed.baud = std::stoi(value);
            if (!KnownSpeed(parsed.baud)) return false;
        } else if (key == "parity" && (value == "E" || value == "O" || value == "N")) {
            parsed.parity = value[0];
        } else if (key == "data" && (value == "7" || value == "8")) {
            parsed.data_bits = value[0] - '0';
        } else if (key == "stop" && (value == "1" || value == "2")) {
            parsed.stop_bits = value[0] - '0';
        } else {
            return false;
        }
    }
    if (parsed.baud == 0) return false;
    *port = name;
    *line = parsed;
    return true;
}

// For "PU;LBab" followed by the terminator \3, a count of 3 gives true, 5 gives false (inside the
// label) and 8 gives true. A count of 0 is true, as nothing has begun.
bool EndsACommand(const std::string& stream, size_t count) {
    bool between = true;  // after a command's end
    bool label = false;   // inside a label's text, up to its terminator
    for (size_t i = 0; i < count && i < stream.size(); ++i) {
        const char c = stream[i];
        if (label) {
            label = c != '\3';
            between = !label;
            continue;
        }
        // LB opens a label only at the start of a command. The look at the next byte may pass
        // `count`, so a cut between L and B already counts as inside a label.
        if (between && c == 'L' && i + 1 < stream.size() && stream[i + 1] == 'B') {
            label = true;
            between = false;
            ++i;
            continue;
        }
        between = c == ';';
    }
    return between;
}

std::string DeviceOf(const std::string& port, std::string* failure) {
    std::string none;
    std::string& why = failure != nullptr ? *failure : none;
    why.clear();
    HKEY key = 0;
    const LONG opened = RegOpenKeyEx(HKEY_LOCAL_MACHINE, kRegistryKey, 0, KEY_READ, &key);
    LONG read = opened;
    if (opened == ERROR_SUCCESS) {
        char value[512] = {};
        DWORD type = 0;
        // One byte is held back so the zeroed buffer stays terminated.
        DWORD size = sizeof value - 1;
        read = RegQueryValueEx(key, port.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
        RegCloseKey(key);
        if (read == ERROR_SUCCESS) {
            if (type == REG_SZ && value[0] != '\0') return value;
            why = "設定ファイルの " + port + " の値が装置の名前ではありません（\"" + port + "\"=sz:\"/dev/…\" の形で書きます）";
            return std::string();
        }
        if (read == ERROR_MORE_DATA) {
            why = "設定ファイルの " + port + " の値が長すぎます";
            return std::string();
        }
    }
    // `read` still holds the open's result when the key could not be opened, so a damaged registry
    // is caught on either path.
    if (read == ERROR_BADDB) {
        why = RegistryDamage();
        if (why.empty()) why = "設定ファイルを読めません";
        return std::string();
    }
    for (const auto& d : kDevices) {
        if (d.first == port) return d.second;
    }
    why = port + " に当たる装置がありません";
    return std::string();
}

CChannel::~CChannel() { Close(); }

// The spool choice succeeds with fd_ left at -1; the other methods take that as having no device
// to serve.
bool CChannel::OpenDevice(const std::string& port, std::string* failure) {
    device_ = DeviceOf(port, failure);
    if (device_ == kSpoolOnly) {
        open_ = true;
        return true;
    }
    if (device_.empty()) return false;
    // O_NONBLOCK keeps both the open and later writes from waiting, and O_NOCTTY keeps the line
    // from becoming the program's controlling terminal.
    const int fd = open(device_.c_str(), O_RDWR | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *failure = OpenFailure(port, device_, errno);
        return false;
    }
    struct stat status {};
    // The check is made on the opened descriptor, not on the path, so it judges the very thing
    // that will be written to.
    if (fstat(fd, &status) != 0 || !S_ISCHR(status.st_mode)) {
        close(fd);
        *failure = port + " (" + device_ + ") は装置ではありません";
        return false;
    }
    // Ours alone while the plot runs.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may change errno.
        const int cause = errno;
        close(fd);
        *failure = OpenFailure(port, device_, cause == EWOULDBLOCK ? EBUSY : cause);
        return false;
    }
    // The lock binds only programs that ask for it; this makes the terminal refuse further
    // ordinary opens as well.
    if (isatty(fd)) ioctl(fd, TIOCEXCL);
    fd_ = fd;
    open_ = true;
    return true;
}

bool CChannel::Open(const IO_PARA& record, std::string* failure) {
    Close();
    failure->clear();
    line_error_.clear();
    write_failed_ = false;
    errors_ = -1;
    serial_ = record.connection == kRs232c;
    if (record.connection == kUsb) return OpenDevice("USB001", failure);
    if (record.connection == kCentronics) return OpenDevice("LPT1", failure);
    if (!serial_) {
        *failure = "接続ケーブルが選ばれていません";
        return false;
    }
    // Going through the text checks the record too: an unknown port or speed id leaves its piece
    // out, and the parse then fails.
    const std::string text = DeviceText(record);
    std::string port;
    SerialLine line;
    if (!ParseDeviceText(text, &port, &line)) {
        *failure = "RS-232C の設定が足りません: \"" + text + "\"";
        return false;
    }
    if (!OpenDevice(port, failure)) return false;
    if (fd_ < 0) return true;  // the spool file alone
    if (!isatty(fd_) || !SetLine(fd_, line)) {
        const int cause = errno;
        *failure = port + " (" + device_ + ") に回線を設定できません: " + std::strerror(cause);
        Close();
        return false;
    }
    // Output left over from before is dropped, so the queue length read later counts this
    // channel's bytes alone.
    tcflush(fd_, TCOFLUSH);
    // The starting point for Ready(), which reports only an increase over it.
    errors_ = LineErrorCount(fd_);
    return true;
}

// A partial write removes just the bytes taken. A full device buffer (EAGAIN) ends the loop with
// the rest kept for the next call; other errors except an interruption mark the channel as failed.
void CChannel::Flush() {
    while (fd_ >= 0 && !waiting_.empty()) {
        const ssize_t wrote = write(fd_, waiting_.data(), waiting_.size());
        if (wrote > 0) {
            waiting_.erase(0, static_cast<size_t>(wrote));
            continue;
        }
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0 && errno != EAGAIN) {
            line_error_ = device_ + ": " + std::strerror(errno);
            write_failed_ = true;
        }
        break;
    }
}

void CChannel::Write(const char* bytes, size_t size) {
    if (fd_ < 0 || size == 0 || write_failed_) return;
    waiting_.append(bytes, size);
    if (serial_) unconfirmed_.append(bytes, size);
    Flush();
}

// The bytes taken are those sent less those still held here or in the driver's queue. With 100
// sent, 30 waiting and 20 queued, the first 50 are examined.
bool CChannel::TakenEndsACommand() {
    if (!serial_ || fd_ < 0) return true;
    int queued = 0;
    if (ioctl(fd_, TIOCOUTQ, &queued) != 0 || queued < 0) queued = 0;
    const size_t held = waiting_.size() + static_cast<size_t>(queued);
    return EndsACommand(unconfirmed_, unconfirmed_.size() > held ? unconfirmed_.size() - held : 0);
}

int CChannel::Ready() {
    Flush();
    if (!serial_ || fd_ < 0) return 1;
    const long errors = LineErrorCount(fd_);
    if (errors_ >= 0 && errors > errors_) line_error_ = device_ + " で回線エラーが起きました";
    errors_ = errors;
    if (!waiting_.empty()) return 0;
    int queued = 0;
    if (ioctl(fd_, TIOCOUTQ, &queued) == 0 && queued > 0) return 0;
    // The next byte written will be read as the start of a command, so what was sent up to here
    // must end between two commands.
    unconfirmed_.clear();
    return 1;
}

// Bytes still waiting are discarded, not sent. The line error and the write failure stay readable
// until the next Open, and a second call does nothing more.
void CChannel::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    unconfirmed_.clear();
    open_ = false;
    waiting_.clear();
}

}  // namespace plot_channel
