// A print run through the user's steps on a virtual X server: korvo's
// Ctrl+P, the manager's 印刷 clicked. A handed-over file cut short prints
// nothing and the dialog stays with the reason; without plotter settings
// nothing reaches the plotter's port; korvo gone in the middle of a plot
// stops the plot and ends the manager, its job's drawing deleted.
#include "end_to_end_fixture.h"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/registry.h"
#include "records/plotter_settings.h"
#include "records/print_settings.h"
#include "real_print_screen.h"

namespace {

// The print-control dialog's controls, in dialog units (template 133).
constexpr int kPrintButton[] = {217, 31, 48, 16};
constexpr int kStatusText[] = {18, 62, 196, 10};

// A plotter on a pseudo-terminal: COM1 is its slave; what it took is read
// at the master only when the case asks, so a plot larger than the
// terminal's buffer holds the pass as a busy plotter does.
class PtyPlotter {
public:
    PtyPlotter() {
        if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        slave_name_ = ttyname(slave_);
        HKEY key = 0;
        if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                           nullptr) != ERROR_SUCCESS) {
            return;
        }
        RegSetValueEx(key, "COM1", 0, REG_SZ, reinterpret_cast<const BYTE*>(slave_name_.c_str()),
                      static_cast<DWORD>(slave_name_.size() + 1));
        RegCloseKey(key);
    }
    ~PtyPlotter() {
        if (master_ >= 0) close(master_);
        if (slave_ >= 0) close(slave_);
    }
    bool Ready() const { return !slave_name_.empty(); }
    // Every byte the plotter has taken so far.
    std::string Taken() {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(master_, buffer, sizeof buffer)) > 0) taken_.append(buffer, static_cast<size_t>(n));
        return taken_;
    }

    // The registry key the print manager looks its devices up under.
    static constexpr const char* kRegistryKey = "Software\\TEMBROVA\\KORVO\\5.0\\plotdrv";

private:
    int master_ = -1, slave_ = -1;
    std::string slave_name_;
    std::string taken_;
};

std::string HomeFile(const char* name) {
    std::string path;
    return HomePath(name, &path) ? path : std::string();
}

void PutHomeFile(const char* name, const void* bytes, size_t size) {
    std::ofstream(HomeFile(name), std::ios::binary | std::ios::trunc)
        .write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

void ChooseDriver(int32_t driver) { PutHomeFile("DATA\\prt_drive.dat", &driver, sizeof driver); }

// The plotter on COM1 at 9,600 baud, HP-GL/2 (a).
void PlotterOnCom1() {
    IO_PARA record{};
    record.plotter_unit = 0.025;
    std::strcpy(record.hpgl_type, "ＨＰ－ＧＬ／２（ａ）");
    std::strcpy(record.origin, plotter_settings::kOriginLowerLeft);
    for (int i = 0; i < plotter_settings::kLineWidthSlots; ++i) record.line_pens[i] = i + 1;
    record.width_mode = plotter_settings::kFollowLineWidth;
    record.connection = plotter_settings::kRs232c;
    record.serial_port = plotter_settings::kCom1;
    record.baud_rate = plotter_settings::kBaud9600;
    record.parity = plotter_settings::kParityNone;
    record.data_length = plotter_settings::kData8Bits;
    record.stop_bits = plotter_settings::kStop1Bit;
    PutHomeFile("DATA\\IOPARA.DAT", &record, sizeof record);
}

uintmax_t SizeOf(const std::string& path) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// The job's drawing and the plot's spool file in the case's home.
std::string JobFile() { return HomeFile("TEMP\\PrtMgrData.zem"); }
std::string SpoolFile() { return HomeFile("TEMP\\spool_file.hgl"); }

void Click(RealPrintScreen& user, const std::string& window, const int (&r)[4]) {
    user.Click(window, r[0], r[1], r[2], r[3]);
}
int DarkInStatus(RealPrintScreen& user, const std::string& dialog) {
    return user.DarkPixels(dialog, kStatusText[0], kStatusText[1], kStatusText[2], kStatusText[3]);
}
std::string ShownManager(RealPrintScreen& user) {
    return user.WaitFor({"search", "--onlyvisible", "--classname", "plotdrv"});
}

TEST_F(EndToEnd, OnARealScreenACutHandOverFilePrintsNothingAndTheDialogStaysWithTheReason) {
    ChooseDriver(kDriverWindows);
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(250);
    const std::string plan = Write("plan") + ".zem";
    RealPrintScreen user;
    std::string why;
    ASSERT_TRUE(user.Start(HomeDir(), plan, &why)) << why;
    const std::string dialog = user.Print();
    ASSERT_FALSE(dialog.empty()) << FileBytesOf(user.messages);
    const std::string job = JobFile();
    ASSERT_TRUE(user.Until([&] { return SizeOf(job) > 0; }));
    std::filesystem::resize_file(job, SizeOf(job) / 2);
    const int before = DarkInStatus(user, dialog);
    Click(user, dialog, kPrintButton);
    EXPECT_TRUE(user.Until([&] { return !std::filesystem::exists(job); })) << "the run frees what it took";
    user.Wait(1500);
    // No printer was asked for: the manager's dialog is the one it shows,
    // and it tells why in its status text.
    EXPECT_EQ(ShownManager(user), dialog);
    EXPECT_GT(DarkInStatus(user, dialog), before + 20) << "no reason in the status text";
    EXPECT_TRUE(user.Running());
}

TEST_F(EndToEnd, OnARealScreenWithoutPlotterSettingsNothingReachesThePlottersPort) {
    PtyPlotter plotter;
    ASSERT_TRUE(plotter.Ready());
    ChooseDriver(kDriverPlotter);
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(3);
    const std::string plan = Write("plan") + ".zem";
    RealPrintScreen user;
    std::string why;
    ASSERT_TRUE(user.Start(HomeDir(), plan, &why)) << why;
    // The settings go before the manager starts and reads them.
    std::filesystem::remove(HomeFile("DATA\\IOPARA.DAT"));
    const std::string dialog = user.Print();
    ASSERT_FALSE(dialog.empty()) << FileBytesOf(user.messages);
    const int before = DarkInStatus(user, dialog);
    Click(user, dialog, kPrintButton);
    EXPECT_TRUE(user.Until([&] { return !std::filesystem::exists(JobFile()); }));
    user.Wait(1500);
    EXPECT_EQ(plotter.Taken(), "");
    EXPECT_EQ(SizeOf(SpoolFile()), 0u);
    EXPECT_EQ(ShownManager(user), dialog) << "the dialog says why";
    EXPECT_GT(DarkInStatus(user, dialog), before + 20);
}

TEST_F(EndToEnd, OnARealScreenKorvoGoneInTheMiddleOfAPlotStopsItAndEndsTheManager) {
    PtyPlotter plotter;
    ASSERT_TRUE(plotter.Ready());
    ChooseDriver(kDriverPlotter);
    PlotterOnCom1();
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    // Far more than the terminal holds: the plotter is busy until it reads.
    Lines(20000);
    const std::string plan = Write("plan") + ".zem";
    RealPrintScreen user;
    std::string why;
    ASSERT_TRUE(user.Start(HomeDir(), plan, &why)) << why;
    const std::string dialog = user.Print();
    ASSERT_FALSE(dialog.empty()) << FileBytesOf(user.messages);
    const std::string spool = SpoolFile();
    Click(user, dialog, kPrintButton);
    uintmax_t held = 0;
    ASSERT_TRUE(user.Until([&] {
        const uintmax_t now = SizeOf(spool);
        const bool still = now > 0 && now == held;
        held = now;
        return still;
    })) << "the plot never waited for the plotter";
    EXPECT_EQ(FileBytesOf(spool).substr(0, 11), "\x1b%-1BBPINPS");

    user.KillKorvo();
    EXPECT_TRUE(user.Until([&] { return user.Tool({"search", "--classname", "plotdrv"}).empty(); }))
        << "the manager stays";
    EXPECT_FALSE(std::filesystem::exists(JobFile()));
    const std::string spooled = FileBytesOf(spool);
    EXPECT_GT(spooled.size(), held);
    EXPECT_EQ(spooled.substr(spooled.size() - 8), "PUSP0PG;") << "the stopped plot is closed";
    EXPECT_LT(spooled.size(), 20000u * 30) << "the rest of the drawing never went";
    // Slot 3 is empty: the manager's socket is gone with its slot.
    int sockets = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(user.runtime + "/korvo", error)) {
        const std::string name = entry.path().filename().string();
        sockets += name.size() > 2 && name.compare(name.size() - 2, 2, ".3") == 0 ? 1 : 0;
    }
    EXPECT_EQ(sockets, 0);
}

}  // namespace
