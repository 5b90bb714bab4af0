// The symbol commands' conversations with the parts-library manager over
// the real peer link: the test companion plays the manager (it logs what it
// gets and answers by its script), this process plays the main program with
// the pick fixture's drawing (rate 1: window = base x + 210, 148.5 - base y).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "partexchange/library_records.h"
#include "objects/object_command.h"
#include "objset/objset.h"
#include "platform/clock.h"
#include "platform/home.h"
#include "platform/wnd_backend.h"
#include "shared/tests/command_surface_fixture.h"
#include "symbol_test_blocks.h"
#include "zeminfo/native_header.h"

namespace symbol_exchange_test {

namespace {

using symbol_tests::Answer;
using symbol_tests::PlaceBlock;

constexpr HWND kWindow = 0x5a73;

// The main program's frame as far as the manager talks to it: the hello is
// acknowledged, the manager's records are kept.
class CMainSide : public CWnd {
public:
    std::vector<DDE_BUF> replies;
    LRESULT OnHello(WPARAM w, LPARAM l) {
        CPeerLink().ReceiveCode(kMsgDdeInitiate, l, static_cast<HWND>(w), m_hWnd);
        return 1;
    }
    LRESULT OnReply(WPARAM, LPARAM l) {
        DDE_BUF r;
        CPeerLink().ReceiveText(kMsgDdePoke, l, &r);
        replies.push_back(r);
        return 1;
    }
    void OnTimer(UINT) {}  // keeps the loop looking at its deadline
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainSide, CWnd)
    ON_MESSAGE(kMsgDdeInitiate, OnHello)
    ON_MESSAGE(kMsgDdePoke, OnReply)
    ON_WM_TIMER()
END_MESSAGE_MAP()

bool PumpUntil(const std::function<bool()>& done, int ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    PumpMessagesUntil([&] { return done() || std::chrono::steady_clock::now() > end; });
    return done();
}

std::string BytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SymbolExchangeTest : public symbol_tests::SymbolTest {
protected:
    SymbolExchangeTest() : SymbolTest(kWindow, "/home/user/exchange.zem") {}

    void SetUp() override {
        SymbolTest::SetUp();
        if (HasFatalFailure()) return;
        exchange = library_records::HandOverPath(kSymbolExchangeFile);
        std::remove(exchange.c_str());

        // This process is the main program of an instance; the companion
        // is installed beside it as the manager and started as 703 starts it.
        role_ = GetProgramRole();
        SetProgramRole(ProgramRole::kKorvo);
        ASSERT_TRUE(main.Create(nullptr, "main", WS_OVERLAPPED, CRect(0, 0, 100, 100), nullptr, 0));
        main.SetTimer(1, 20);
        CPeerLink link;
        int instance = 3;
        while (link.AllocateMemory(("TaskList." + std::to_string(instance)).c_str()) != 1 && instance < 40) ++instance;
        ASSERT_LT(instance, 40);
        CPeerLink::task[kSlotKorvo] = main.m_hWnd;
        ASSERT_EQ(link.SetTaskList(), 1);
        CPeerLink::Pwnd = &main;
        const std::string programs = HomeDir() + "programs/";
        std::filesystem::create_directories(programs);
        std::filesystem::copy_file(KORVO_LIBMANAGER_COMPANION, programs + "libmanager",
                                   std::filesystem::copy_options::overwrite_existing);
        CPeerLink::SetProgramFolder(programs);
        log_ = HomeDir() + "libmanager.log";
        script_ = HomeDir() + "libmanager.script";
        std::remove(log_.c_str());
        Script("");
        setenv("KLM_LOG", log_.c_str(), 1);
        setenv("KLM_SCRIPT", script_.c_str(), 1);
        SetSleepLimitForTesting(0);
        ASSERT_EQ(link.WakeUpTask(CObjectCommand::kSymbolCall, 0), 1);
        ASSERT_TRUE(PumpUntil([&] { return Logged("ack"); })) << Log();
    }
    void TearDown() override {
        CPeerLink link;
        link.GetTaskList();
        if (CPeerLink::task[kSlotLibManager] != kNoWindow) {
            link.SendCode(kMsgDdeTerminate, CPeerLink::task[kSlotLibManager], main.m_hWnd);
            PumpUntil([&] { return Logged("end"); }, 5000);
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (waitpid(-1, nullptr, WNOHANG) >= 0 && std::chrono::steady_clock::now() < end) usleep(10000);
        link.FreeMemory();
        for (HWND& slot : CPeerLink::task) slot = kNoWindow;
        CPeerLink::Pwnd = nullptr;
        CPeerLink::SetProgramFolder("");
        main.DestroyWindow();
        SetProgramRole(role_);
        unsetenv("KLM_LOG");
        unsetenv("KLM_SCRIPT");
        SetSleepLimitForTesting(std::nullopt);
        SymbolTest::TearDown();
    }

    void Script(const std::string& rules) { std::ofstream(script_) << rules; }
    std::string Log() const { return BytesOf(log_); }
    bool Logged(const std::string& text) const { return Log().find(text) != std::string::npos; }
    // The first logged line that starts with `start`; empty for none.
    std::string LineOf(const std::string& start) const {
        const std::string log = "\n" + Log();
        const size_t at = log.find("\n" + start);
        if (at == std::string::npos) return std::string();
        return log.substr(at + 1, log.find('\n', at + 1) - at - 1);
    }
    size_t Count(const std::string& text) const {
        const std::string log = Log();
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
    // A reply of the manager in a file for its script.
    std::string ReplyFile(const char* name, int32_t command, const SYMBOL_PARAM& p) {
        DDE_BUF r = library_records::SymbolRecord(command, p);
        r.code = kDdeCodeDecide;
        const std::string path = HomeDir() + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(&r), sizeof r);
        return path;
    }

    // The exchange file read back into the buffer.
    void ReadExchange() {
        work.ClearBuffer();
        std::vector<char> path(exchange.begin(), exchange.end());
        path.push_back(0);
        ASSERT_EQ(buffer.ReadZemFormat(path.data()), 1) << CWorkList::LastFileError();
    }

    CMainSide main;
    std::string exchange;

private:
    std::string log_;
    std::string script_;
    ProgramRole role_ = ProgramRole::kTests;
};

// 703 hands the drawing over without its single figures, shows the
// manager's window on top; a reply asking for the drawing hands it over
// again and places nothing.
TEST_F(SymbolExchangeTest, TheCallHandsTheDrawingOverWithoutItsSingleFigures) {
    pick.Store(std::vector<LINE>{Ln(0, 0, 0, 10, 0), Ln(0, 0, 5, 10, 5), Ln(0, 0, 9, 10, 9)});
    PlaceBlock("desk", DPT{40, 40});
    SYMBOL_PARAM ask{};
    std::strcpy(ask.name, kSymbolAskDrawing);
    ask.angle = kSymbolNoAngle;
    Script("on 997 703 6 * send " + ReplyFile("ask.bin", CObjectCommand::kSymbolCall, ask) + "\n");
    ObjectState().sub_command = CObjectCommand::kSymbolCall;

    ASSERT_EQ(CObjectCommand().SendDrawingToManager(), 1);
    ASSERT_TRUE(PumpUntil([&] { return main.replies.size() == 1 && Logged("request 3"); })) << Log();
    EXPECT_TRUE(Logged("997 command 703 code 0 kind 6 length 1162 source 0 name  file " + exchange + " exchange " +
                       exchange + " register  number 0 angle 0\n"))
        << Log();
    // Each request is logged with the window as it is when the companion
    // comes to it: what a request did holds from then on.
    EXPECT_NE(LineOf("request 2 ").find(" top 1"), std::string::npos) << Log();
    EXPECT_NE(LineOf("request 1 ").find("shown 1 top 1"), std::string::npos) << Log();
    EXPECT_NE(LineOf("request 3 ").find("focus 1"), std::string::npos) << Log();
    EXPECT_EQ(+CSingleList::data.pos.count[1], 3) << "the drawing keeps its figures";
    ReadExchange();
    for (int kind = 0; kind < kWorkKinds; ++kind) EXPECT_EQ(+CWorkList::data.pos.count[kind], 0) << kind;
    EXPECT_EQ(CWorkList::obj.num[kObjLink], 1) << "the block goes over";
    work.ClearBuffer();

    ASSERT_EQ(Answer(main.replies[0]), 1);
    ASSERT_TRUE(PumpUntil([&] { return Count("997 command 703") == 2; })) << Log();
    EXPECT_EQ(ObjectState().state, CObjectCommand::kWaiting);
    EXPECT_EQ(CObjectCommand().ExistData(), 0);
    EXPECT_EQ(CObjectList::No, 1);
}

// The manager's choice comes back over the link and is placed.
TEST_F(SymbolExchangeTest, TheChosenBlockComesBackAndIsPlaced) {
    SYMBOL_PARAM choice{};
    std::strcpy(choice.name, "desk");
    choice.source = kSymbolFromDrawing;
    choice.number = PlaceBlock("desk", DPT{10, 10.5});
    choice.angle = 0.0;
    Script("on 997 703 6 * send " + ReplyFile("choice.bin", CObjectCommand::kSymbolCall, choice) + "\n");
    ObjectState().sub_command = CObjectCommand::kSymbolCall;
    ASSERT_EQ(CObjectCommand().SendDrawingToManager(), 1);
    ASSERT_TRUE(PumpUntil([&] { return main.replies.size() == 1; })) << Log();
    ASSERT_EQ(Answer(main.replies[0]), 1);
    EXPECT_EQ(ObjectState().state, CObjectCommand::kSymbolFollows);
    symbol_tests::MoveSymbol(300, 100, true);
    ASSERT_EQ(CObjectList::No, 2);
    const LINE placed = CObjectList::data[1].lines[0];
    EXPECT_NEAR(+placed.x1, 90, 1e-6);
    EXPECT_NEAR(+placed.y1, 48.5, 1e-6);
    EXPECT_NEAR(+placed.x2, 110, 1e-6);
}

// 704 hands the selection over with its blocks as one nesting link, then
// the name comes back; a selection of one block alone is refused.
TEST_F(SymbolExchangeTest, RegisteringTwoBlocksHandsOneNestingLink) {
    const int32_t desk = PlaceBlock("desk", DPT{10, 10});
    const int32_t chair = PlaceBlock("chair", DPT{10, 30});
    SYMBOL_PARAM named{};
    std::strcpy(named.name, "ベンチ");
    named.angle = kSymbolNoAngle;
    Script("on 997 704 6 * send " + ReplyFile("named.bin", CObjectCommand::kSymbolRegister, named) + "\n");
    ObjectState().sub_command = CObjectCommand::kSymbolRegister;

    DPT p1{0, 0}, p2{50, 50};
    ASSERT_EQ(pick.GetZemData(0, &p1, &p2), 1);
    ASSERT_EQ(CWorkList::obj.num[kObjObject], 2);
    ObjectState().state = CObjectCommand::kSelectionShown;
    CObjectCommand m;
    m.click_x = 210 + 60;
    m.click_y = 148;  // base (60, 0.5)
    ASSERT_EQ(m.RegisterAtClick(), 1);
    EXPECT_EQ(ObjectState().state, CObjectCommand::kHandedOver);
    EXPECT_NEAR(+ObjectState().guide.x1, 60, 1e-9) << "the click is the base point";
    EXPECT_NEAR(+ObjectState().guide.y1, 0.5, 1e-9);
    ASSERT_TRUE(PumpUntil([&] { return main.replies.size() == 1; })) << Log();
    EXPECT_TRUE(Logged("997 command 704 code 0 kind 6 length 1162 source 0 name  file " + exchange +
                       " exchange  register " + exchange + " number 0 angle 0\n"))
        << Log();
    EXPECT_NE(LineOf("request 1 ").find("shown 1 top 0"), std::string::npos) << Log() << ": shown, not on top";
    EXPECT_NE(LineOf("request 3 ").find("focus 1"), std::string::npos) << Log();
    EXPECT_EQ(CWorkList::obj.num[kObjLink], 2) << "the buffer's own links are given back after the write";

    const std::string handed = BytesOf(exchange);
    ASSERT_FALSE(handed.empty());
    ASSERT_EQ(Answer(main.replies[0]), 1);
    EXPECT_EQ(ObjectState().state, CObjectCommand::kWaiting);
    EXPECT_EQ(CObjectCommand().ExistData(), 0);
    // The name that came back made the selection one block at the base point.
    ASSERT_EQ(CObjectList::No, 1);
    EXPECT_EQ(std::string(CObjectList::data[0].head.name), "ベンチ");
    EXPECT_NEAR(+CObjectList::data[0].head.point.x, 60, 1e-9);
    EXPECT_NEAR(+CObjectList::data[0].head.point.y, 0.5, 1e-9);

    // The file holds one link whose group 0 has both heads.
    std::ofstream(exchange, std::ios::binary) << handed;
    std::vector<char> path(exchange.begin(), exchange.end());
    path.push_back(0);
    work.ClearBuffer();
    ASSERT_EQ(buffer.ReadZemFormat(path.data()), 1) << CWorkList::LastFileError();
    ASSERT_EQ(CWorkList::obj.num[kObjLink], 1);
    const LINK nest = *static_cast<const LINK*>(CWorkList::obj.blk1[kObjLink]);
    ASSERT_EQ(nest.level_count, 1);
    ASSERT_EQ(nest.levels[0].head_count, 2);
    EXPECT_EQ(+nest.levels[0].heads[0].obj_no, desk);
    EXPECT_EQ(+nest.levels[0].heads[1].obj_no, chair);
    work.ClearBuffer();

    // One block alone is no registration: cancelled, nothing handed over.
    ClearUiRecord();
    DPT q1{0, 0}, q2{50, 20};
    ASSERT_EQ(pick.GetZemData(0, &q1, &q2), 1);
    ASSERT_EQ(CWorkList::obj.num[kObjObject], 1);
    ObjectState().state = CObjectCommand::kSelectionShown;
    EXPECT_EQ(m.RegisterAtClick(), 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(ObjectState().state, CObjectCommand::kWaiting);
    ObjectState().state = CObjectCommand::kSelectionShown;
    ObjectState().exclude = 1;
    EXPECT_EQ(m.RegisterSymbol(), 0) << "nor while the exclusion is on";
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(Count("997 command 704 code 0 kind 6"), 1u) << Log();
}

// 705 hands the clicked block over; empty space and a nameless block hand
// nothing over.
TEST_F(SymbolExchangeTest, TheReferenceHandsTheClickedBlockOver) {
    PlaceBlock("desk", DPT{10, 10});
    PlaceBlock("", DPT{10, 60});
    ObjectState().sub_command = CObjectCommand::kSymbolRefer;
    CObjectCommand m;
    m.click_x = 230;
    m.click_y = 138;  // on the desk's line (base y 10)
    ASSERT_EQ(m.ReferSymbol(), 1);
    ASSERT_TRUE(PumpUntil([&] { return Logged("997 command 705"); })) << Log();
    EXPECT_TRUE(Logged("997 command 705 code 0 kind 6 length 1162 source 0 name  file " + exchange)) << Log();
    EXPECT_NE(LineOf("request 1 ").find("shown 1"), std::string::npos) << Log();
    ReadExchange();
    ASSERT_EQ(CWorkList::obj.num[kObjLink], 1);
    EXPECT_EQ(std::string(static_cast<const LINK*>(CWorkList::obj.blk1[kObjLink])->head.name), "desk");
    work.ClearBuffer();

    m.click_x = 500;
    m.click_y = 500;
    EXPECT_EQ(m.ReferSymbol(), 0);
    EXPECT_EQ(Beeps(), 0);
    m.click_x = 230;
    m.click_y = 88;  // on the nameless block's line (base y 60)
    EXPECT_EQ(m.ReferSymbol(), 0);
    EXPECT_EQ(Beeps(), 1);
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(Count("997 command 705"), 1u) << Log();
}

}  // namespace

}  // namespace symbol_exchange_test
