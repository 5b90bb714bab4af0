// The plotter channel on a pseudo-terminal pair: the test holds the master
// side (the plotter), the registry maps the port to the slave side.
#include "plot_channel.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "homefiles/plotter_pen_file.h"
#include "platform/registry.h"

namespace {

using namespace plotter_settings;

// Asks done first and looks at the clock after, so a condition that already holds succeeds without
// a wait. It is asked again about every 5 ms, so done may run many times and may collect something
// on each call, as in ReceivedAtLeast. The steady clock keeps the limit right when the system time
// is changed.
bool WaitFor(const std::function<bool()>& done, int ms = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class PlotChannel : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("KORVO_TEST_TMP");
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/channel.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // Comes before Map below: the registry file lies under this folder, as korvo/registry.
        setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
        // The test keeps the slave side open as well. Reads on the master then do not fail when a
        // channel closes its own end, and the line settings can be read back through slave_.
        ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
        // Without O_NONBLOCK, Received would hang as soon as the plotter side had nothing left to
        // read.
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        slave_name_ = ttyname(slave_);
        record_ = DefaultRecord();
        record_.connection = kRs232c;
        record_.serial_port = kCom1;
        record_.baud_rate = kBaud9600;
        record_.parity = kParityNone;
        record_.data_length = kData8Bits;
        record_.stop_bits = kStop1Bit;
        Map("COM1", slave_name_);
    }
    void TearDown() override {
        close(master_);
        close(slave_);
    }
    // Stores the device for a port, replacing an earlier one; the size counts the closing zero of
    // the text. Tests call it again to turn a port to another device after SetUp has mapped COM1.
    static void Map(const char* port, const std::string& device) {
        HKEY key = 0;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, plot_channel::kRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                 &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueEx(key, port, 0, REG_SZ, reinterpret_cast<const BYTE*>(device.c_str()),
                                static_cast<DWORD>(device.size() + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    // What the plotter has received so far.
    std::string Received() {
        std::string all;
        char buffer[4096];
        // The loop ends on 0 and on -1 alike. On the non-blocking master, -1 is the usual end and
        // means that no bytes are waiting.
        ssize_t n = 0;
        while ((n = read(master_, buffer, sizeof buffer)) > 0) all.append(buffer, static_cast<size_t>(n));
        return all;
    }
    // Received takes the bytes off the terminal, so the pieces of each round are gathered here. If
    // the time runs out, whatever came is returned, and the caller's comparison shows what is
    // lacking. It may also return more than size.
    std::string ReceivedAtLeast(size_t size) {
        std::string all;
        WaitFor([&] {
            all += Received();
            return all.size() >= size;
        });
        return all;
    }

    std::string root_;
    int master_ = -1, slave_ = -1;
    std::string slave_name_;
    IO_PARA record_{};
};

TEST_F(PlotChannel, TheDeviceTextNamesEachChosenSetting) {
    struct Case {
        int32_t port, baud, parity, data, stop;
        const char* text;
    };
    // The port and the speed bring their own trailing space, which stays when nothing follows:
    // "baud=57600 " without a port and "COM3: " without a known speed. The last row holds codes
    // that stand for no setting, and each of them is left out of the text.
    const Case cases[] = {
        {kCom1, kBaud300, kParityEven, kData7Bits, kStop2Bits, "COM1: baud=300 parity=E data=7 stop=2"},
        {kCom2, kBaud9600, kParityNone, kData8Bits, kStop1Bit, "COM2: baud=9600 parity=N data=8 stop=1"},
        {kCom4, kBaud14400, kParityOdd, kData8Bits, kStop1Bit, "COM4: baud=14400 parity=O data=8 stop=1"},
        {0, kBaud57600, 0, 0, 0, "baud=57600 "},  // never chosen: nothing for them
        {kCom3, 333, 999, 441, 451, "COM3: "},
    };
    for (const Case& c : cases) {
        IO_PARA r{};
        r.serial_port = c.port;
        r.baud_rate = c.baud;
        r.parity = c.parity;
        r.data_length = c.data;
        r.stop_bits = c.stop;
        EXPECT_EQ(plot_channel::DeviceText(r), c.text);
    }
}

TEST_F(PlotChannel, ATextIsTakenOnlyWithItsPortAndSpeedAndKnownPieces) {
    struct Case {
        const char* text;
        bool taken;
    };
    // The port and the speed are required, while parity, data and stop may be missing, as in
    // "COM4: baud=14400". One unknown piece refuses the whole text, as does a port or speed
    // outside the known ones. The speed of eleven digits is too large for a 32-bit number and must
    // be refused, not cut down to some other value.
    const Case cases[] = {
        {"COM1: baud=300 parity=E data=7 stop=2", true}, {"COM4: baud=14400", true},
        {"baud=300 parity=E", false},                     {"COM5: baud=300", false},
        {"COM1: parity=E data=7", false},                 {"COM1: baud=301", false},
        {"COM1: baud=300 parity=X", false},               {"COM1: baud=300 flow=x", false},
        {"COM1: baud=99999999999", false},                {"", false},
    };
    for (const Case& c : cases) {
        std::string port;
        plot_channel::SerialLine line;
        EXPECT_EQ(plot_channel::ParseDeviceText(c.text, &port, &line), c.taken) << c.text;
    }
    std::string port;
    plot_channel::SerialLine line;
    // A taken text gives the speed and the bit counts as numbers and the parity as its letter.
    ASSERT_TRUE(plot_channel::ParseDeviceText("COM1: baud=300 parity=E data=7 stop=2", &port, &line));
    EXPECT_EQ(port, "COM1");
    EXPECT_EQ(line.baud, 300);
    EXPECT_EQ(line.parity, 'E');
    EXPECT_EQ(line.data_bits, 7);
    EXPECT_EQ(line.stop_bits, 2);
}

TEST_F(PlotChannel, PortsMapToTheUsualDevicesUnlessTheRegistryNamesOthers) {
    // SetUp mapped only COM1. The names below it have no registry value yet and give their usual
    // devices; COM2 is ttyS1 because those devices count from 0.
    EXPECT_EQ(plot_channel::DeviceOf("COM1"), slave_name_);
    EXPECT_EQ(plot_channel::DeviceOf("COM2"), "/dev/ttyS1");
    EXPECT_EQ(plot_channel::DeviceOf("LPT1"), "/dev/lp0");
    EXPECT_EQ(plot_channel::DeviceOf("USB001"), "/dev/usb/lp0");
    Map("usb001", "/dev/ttyUSB0");  // names compare without case
    EXPECT_EQ(plot_channel::DeviceOf("USB001"), "/dev/ttyUSB0");
    // A port with neither a registry value nor a usual device gives an empty name.
    EXPECT_EQ(plot_channel::DeviceOf("PRN"), "");
}

TEST_F(PlotChannel, TheLineIsRawWithTheTextsSettingsAndXonXoff) {
    struct Case {
        const char* text;
        speed_t speed;
        tcflag_t size;
        bool parity, odd, two_stops;
    };
    const Case cases[] = {
        {"COM1: baud=300 parity=E data=7 stop=2", B300, CS7, true, false, true},
        {"COM2: baud=9600 parity=N data=8 stop=1", B9600, CS8, false, false, false},
        {"COM3: baud=57600 parity=O data=8 stop=1", B57600, CS8, true, true, false},
    };
    // The start is a terminal in its ordinary state, with echo, line editing and output processing
    // on. The checks below therefore show that LineSettings turns these off, which zeroed settings
    // could not show.
    termios cooked{};
    ASSERT_EQ(tcgetattr(slave_, &cooked), 0);
    for (const Case& c : cases) {
        std::string port;
        plot_channel::SerialLine line;
        ASSERT_TRUE(plot_channel::ParseDeviceText(c.text, &port, &line));
        const termios t = plot_channel::LineSettings(cooked, line);
        EXPECT_EQ(cfgetospeed(&t), c.speed) << c.text;
        EXPECT_EQ(cfgetispeed(&t), c.speed) << c.text;
        // The data size is a field of several bits, so it is masked out and compared whole;
        // testing the bits of CS7 alone would also accept CS8.
        EXPECT_EQ(t.c_cflag & CSIZE, c.size) << c.text;
        EXPECT_EQ((t.c_cflag & PARENB) != 0, c.parity) << c.text;
        EXPECT_EQ((t.c_cflag & PARODD) != 0, c.odd) << c.text;
        // Parity of arriving bytes is checked only where the line uses parity at all.
        EXPECT_EQ((t.c_iflag & INPCK) != 0, c.parity) << c.text;
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.two_stops) << c.text;
        // IXON lets an XOFF from the plotter stop the output, and IXOFF lets this side ask the
        // plotter to pause. With CRTSCTS off, the line does not wait for a handshake wire.
        EXPECT_TRUE((t.c_iflag & IXON) && (t.c_iflag & IXOFF)) << c.text;
        EXPECT_FALSE(t.c_cflag & CRTSCTS) << c.text;
        EXPECT_FALSE(t.c_lflag & (ICANON | ECHO | ISIG)) << c.text;
        EXPECT_FALSE(t.c_oflag & OPOST) << c.text;
    }
}

TEST_F(PlotChannel, OpeningSetsTheSerialLineOnTheDevice) {
    // A pseudo-terminal keeps the speed, stop bits and flow control it is
    // given; it refuses parity and data bits of its own, which
    // LineSettings covers.
    record_.baud_rate = kBaud300;
    record_.stop_bits = kStop2Bits;
    plot_channel::CChannel channel;
    std::string failure;
    ASSERT_TRUE(channel.Open(record_, &failure)) << failure;
    termios t{};
    // Both openings are the same terminal, so what the channel set on the device is seen through
    // the slave side held here.
    ASSERT_EQ(tcgetattr(slave_, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B300);
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_TRUE((t.c_iflag & IXON) && (t.c_iflag & IXOFF));
    EXPECT_FALSE(t.c_lflag & (ICANON | ECHO));
    // The same channel object is opened a second time below, so the first opening is closed before
    // it.
    channel.Close();
    // A speed the fixed table lacks.
    record_.baud_rate = kBaud14400;
    ASSERT_TRUE(channel.Open(record_, &failure)) << failure;
    ASSERT_EQ(tcgetattr(slave_, &t), 0);
    // CBAUDEX is the kernel's mark of a speed given as a number.
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(CBAUDEX));
}

TEST_F(PlotChannel, BytesArriveInOrderAndXoffHoldsTheNextRecord) {
    plot_channel::CChannel channel;
    std::string failure;
    ASSERT_TRUE(channel.Open(record_, &failure)) << failure;
    EXPECT_EQ(channel.Ready(), 1);
    std::string sent;
    // The numbers differ from record to record, "PU0,0;PD;" then "PU1,2;PD;", so a lost, doubled
    // or swapped record shows in the comparison.
    for (int i = 0; i < 50; ++i) {
        const std::string record = "PU" + std::to_string(i) + "," + std::to_string(2 * i) + ";PD;";
        channel.Write(record.data(), record.size());
        sent += record;
    }
    EXPECT_EQ(ReceivedAtLeast(sent.size()), sent);

    // The plotter holds the line.
    const char xoff = 0x13, xon = 0x11;
    ASSERT_EQ(write(master_, &xoff, 1), 1);
    // The terminal handles the XOFF on its own time. Without the pause the record could go out
    // before the line is held.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    channel.Write("SP1;", 4);
    // Write has returned although nothing could go out: the record waits, and Ready answers 0 as
    // long as it does.
    EXPECT_EQ(channel.Ready(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Asked again after a pause, to tell a held line from one that is only slow. The master has
    // received nothing either.
    EXPECT_EQ(channel.Ready(), 0);
    EXPECT_EQ(Received(), "");
    ASSERT_EQ(write(master_, &xon, 1), 1);
    // Output starts again some time after the XON, so Ready is polled and not asked once.
    EXPECT_TRUE(WaitFor([&] { return channel.Ready() == 1; }));
    EXPECT_EQ(ReceivedAtLeast(4), "SP1;");
    // A line held for a while is no line error.
    EXPECT_EQ(channel.LineError(), "");
}

TEST_F(PlotChannel, OffASerialLineTheNextRecordMayAlwaysGo) {
    Map("LPT1", slave_name_);
    Map("USB001", slave_name_);
    // Both ports lead to the same terminal as COM1, so only the kind of connection in the record
    // differs from the test above.
    for (const int32_t connection : {kCentronics, kUsb}) {
        record_.connection = connection;
        plot_channel::CChannel channel;
        std::string failure;
        ASSERT_TRUE(channel.Open(record_, &failure)) << failure;
        const char xoff = 0x13;
        ASSERT_EQ(write(master_, &xoff, 1), 1);
        channel.Write("IN;", 3);
        // The plotter has sent an XOFF here too, yet Ready answers 1, where a serial line answers
        // 0 with its record held back.
        EXPECT_EQ(channel.Ready(), 1) << connection;
    }
}

TEST_F(PlotChannel, ADeviceThatCannotBeUsedIsRefusedAndSaid) {
    const std::string file = root_ + "/plain";
    std::ofstream(file) << "x";
    const std::string link = root_ + "/link";
    // The link leads to the very device that opens without trouble under its own name, so the
    // refusal comes from the link and not from its target.
    ASSERT_EQ(symlink(slave_name_.c_str(), link.c_str()), 0);
    struct Case {
        int32_t connection;
        int32_t port;
        std::string device;
        const char* said;
    };
    // Two rows name a good device and fail on the record alone: one has no serial port chosen, the
    // other no connection. The remaining rows have a complete record and fail on the device.
    const Case cases[] = {
        {kRs232c, kCom1, file, "装置ではありません"},
        {kRs232c, kCom1, link, "を開けません"},  // never through a link
        {kRs232c, kCom1, root_ + "/none", "を開けません"},
        {kRs232c, 0, slave_name_, "RS-232C"},  // no port chosen
        {kCentronics, kCom1, root_ + "/none", "LPT1"},
        {kUsb, kCom1, file, "USB001"},
        {0, kCom1, slave_name_, "接続ケーブル"},
    };
    for (const Case& c : cases) {
        // All three ports get the device of the case, so the connection in the record alone
        // decides which port the message names.
        Map("COM1", c.device);
        Map("LPT1", c.device);
        Map("USB001", c.device);
        record_.connection = c.connection;
        record_.serial_port = c.port;
        plot_channel::CChannel channel;
        std::string failure;
        EXPECT_FALSE(channel.Open(record_, &failure)) << c.device;
        // A refused Open leaves the channel closed, not half open.
        EXPECT_FALSE(channel.IsOpen());
        EXPECT_NE(failure.find(c.said), std::string::npos) << failure;
    }
}

// The port as the README names it, in a settings file written by hand,
// opens that device; a settings file that cannot be read, or a port named
// there with a value that is no device, is told and never falls back to the
// usual device.
TEST_F(PlotChannel, APortInAFileWrittenByHandOpensItsDeviceAndAnUnreadableOneNoOther) {
    const std::string registry = root_ + "/korvo/registry";
    const std::string key = "[HKEY_LOCAL_MACHINE\\Software\\TEMBROVA\\KORVO\\5.0\\plotdrv]\n";
    // Writing the file anew drops the value that Map stored in SetUp. The stream is a temporary
    // and closes at the end of this statement, so the text is on file before the channel reads it.
    std::ofstream(registry, std::ios::trunc) << key << "\"COM1\"=sz:\"" << slave_name_ << "\"\n";
    {
        plot_channel::CChannel channel;
        std::string failure;
        ASSERT_TRUE(channel.Open(record_, &failure)) << failure;
        channel.Write("IN;", 3);
        EXPECT_EQ(ReceivedAtLeast(3), "IN;");
    }
    struct Case {
        std::string text;
        const char* said;
    };
    // The first two texts cannot be parsed, and the message gives the number of the line where
    // reading stops, 1 and 2. The last two are read well but hold a number or an empty text for
    // the port, so the message is about the device name.
    const Case cases[] = {
        // The value before its key: the file cannot be read.
        {"\"COM1\"=sz:\"" + slave_name_ + "\"\n" + key, "1 行目"},
        {key + "COM1=" + slave_name_ + "\n", "2 行目"},
        {key + "\"COM1\"=dword:00000001\n", "装置の名前ではありません"},
        {key + "\"COM1\"=sz:\"\"\n", "装置の名前ではありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(registry, std::ios::trunc) << c.text;
        std::string failure;
        // DeviceOf alone must already give no device and the reason; the Open below must refuse
        // with the same reason.
        EXPECT_EQ(plot_channel::DeviceOf("COM1", &failure), "");
        EXPECT_NE(failure.find(c.said), std::string::npos) << failure;
        plot_channel::CChannel channel;
        EXPECT_FALSE(channel.Open(record_, &failure));
        EXPECT_NE(failure.find(c.said), std::string::npos) << failure;
    }
    // Damaged, the file names no port at all: none falls back.
    std::ofstream(registry, std::ios::trunc) << cases[0].text;
    std::string failure;
    // COM2 has no value of its own and would give /dev/ttyS1 with a readable file. Here it gives
    // nothing, and the message names the file.
    EXPECT_EQ(plot_channel::DeviceOf("COM2", &failure), "");
    EXPECT_NE(failure.find(registry), std::string::npos) << failure;
}

TEST(PlotCommands, AStreamEndsACommandAfterASemicolonOrALabelsTerminator) {
    struct Case {
        // A std::string and not a plain pointer, because one stream holds a zero byte; that row
        // passes its length of 10, or the text would end at the zero.
        std::string stream;
        size_t count;
        bool ends;
    };
    // The count is the number of bytes from the start of the stream. "PU0,0;" is 6 bytes, so 6
    // falls between two commands, 9 inside "PD10,10;" and 14 at the end; 0 counts as an end too.
    // In the label, the 6th byte is a ';' that belongs to the text, and the terminator is the 9th.
    // In the last row 4 falls between two commands run together without a semicolon, which is not
    // taken as an end.
    const Case cases[] = {
        {"PU0,0;PD10,10;", 0, true},
        {"PU0,0;PD10,10;", 6, true},
        {"PU0,0;PD10,10;", 9, false},
        {"PU0,0;PD10,10;", 14, true},
        {"SA;LB;;A\3PU;", 6, false},  // a ';' of a label's text
        {"SA;LB;;A\3PU;", 9, true},   // its terminator
        {std::string("LM1;LB\x30\x21\0\3", 10), 10, true},
        {"PUSP0PG;", 4, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plot_channel::EndsACommand(c.stream, c.count), c.ends) << c.stream << " " << c.count;
    }
}

TEST_F(PlotChannel, SpoolSendsToNoDevice) {
    // Replaces the terminal that SetUp mapped to COM1. Open still succeeds, with the serial record
    // unchanged.
    Map("COM1", plot_channel::kSpoolOnly);
    plot_channel::CChannel channel;
    std::string failure;
    ASSERT_TRUE(channel.Open(record_, &failure)) << failure;
    channel.Write("IN;", 3);
    EXPECT_EQ(channel.Ready(), 1);
    // The bytes are not kept for later either: nothing is waiting after the write, so Ready
    // answers 1 at once.
    EXPECT_EQ(channel.Waiting(), 0u);
    EXPECT_EQ(Received(), "");
}

}  // namespace
