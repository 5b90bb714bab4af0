/*
 * Checks a companion's start-up inputs, the command line and the show flag, as tables of cases,
 * and the print manager's role against literal numbers; no window or process is made.
 */
#include "companion/companion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

TEST(CompanionCommandLine, OnlyABareInstanceNumberIsTaken) {
    struct Case {
        std::vector<const char*> args;
        int instance;
    };
    const Case cases[] = {
        {{"plotdrv", "7"}, 7},
        {{"plotdrv", "0"}, 0},
        {{"plotdrv", "007"}, 7},
        {{"plotdrv", "999999999"}, 999999999},
        {{"plotdrv"}, -1},
        {{"plotdrv", "x"}, -1},
        {{"plotdrv", ""}, -1},
        {{"plotdrv", "7x"}, -1},
        {{"plotdrv", " 7"}, -1},
        {{"plotdrv", "-7"}, -1},
        {{"plotdrv", "+7"}, -1},
        {{"plotdrv", "1234567890"}, -1},  // would overflow
        {{"plotdrv", "7", "8"}, -1},
    };
    for (const Case& c : cases) {
        // args has no closing null pointer, which InstanceNumber does not need as it goes by argc.
        // "1234567890" is turned down for its ten digits, before any arithmetic.
        EXPECT_EQ(companion::InstanceNumber(static_cast<int>(c.args.size()), c.args.data()), c.instance)
            << (c.args.size() > 1 ? c.args[1] : "(none)");
    }
}

TEST(CompanionShowFlag, TheMainProgramsFlagOrHidden) {
    struct Case {
        const char* value;
        int flag;
    };
    const Case cases[] = {{nullptr, 0}, {"", 0}, {"5", 5}, {"0", 0}, {"x", 0}, {"5x", 0}, {"-1", 0}, {"11", 0}};
    for (const Case& c : cases) {
        if (c.value == nullptr) {
            unsetenv("KORVO_SHOW");
        } else {
            setenv("KORVO_SHOW", c.value, 1);
        }
        EXPECT_EQ(companion::ShowFlag(), c.flag) << (c.value != nullptr ? c.value : "unset");
    }
    // The environment belongs to the whole test process: the last case's "11" would otherwise stay
    // set for later tests and for programs started from here.
    unsetenv("KORVO_SHOW");
}

TEST(CompanionRole, ThePrintManagerAnswersEachAcknowledgementWithItsReadyRecord) {
    const companion::Role role = companion::PrintManager();
    EXPECT_EQ(role.slot, 3);
    EXPECT_EQ(role.role, ProgramRole::kPlotDrv);
    // The plus hands over a copy of the value, since EXPECT_EQ takes its arguments by reference.
    EXPECT_EQ(+role.ready.length, 16);
    EXPECT_EQ(+role.ready.command, 352);
    EXPECT_EQ(+role.ready.code, 5);
    EXPECT_EQ(+role.ready.kind, 6);
}

}  // namespace
