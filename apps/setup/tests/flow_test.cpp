// The installer's flow by the test driver: the launcher, the agreement, the
// components dialog and its refusals, the progress dialog, the PDF advice
// and the closing messages, over steps that only record what they were
// asked to do.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "platform/wnd_backend.h"
#include "setup_app.h"
#include "setup_resources.h"
#include "setup_test_env.h"

namespace {

using namespace setup_ids;

// Steps that record their calls and fail where they are told to.
class CRecordedSteps : public InstallSteps {
public:
    // Names of the steps in the order they were called. The tests compare the whole vector, so a
    // missing, repeated or misplaced call fails them just as a wrong one does.
    std::vector<std::string> calls;
    // Compared with the name each override hands to Passes(): "install", "register", "package",
    // "closing" or "uninstall". Left unset, it matches none of them and the steps succeed.
    std::string failAt;  // the call that fails
    // The selection of the latest Install() or Register() call. Register() stores it too, because
    // a run without a copy never calls Install().
    InstallSelection installed;
    // Tells a registration shown in the progress dialog from one run without it, where Register()
    // gets a null progress.
    bool registeredWithProgress = false;
    std::string uninstalled;

    bool Install(const InstallSelection& selection, InstallProgress& progress, StepFailure* failure) override {
        calls.push_back("install");
        installed = selection;
        // Steps count from 1 here, while kStepMarks is indexed from 0. Six steps with one
        // Advance() each leave the position at 6, which the progress test reads back.
        for (int step = 1; step <= 6; ++step) {
            progress.BeginStep(step);
            progress.ShowFile("korvo.pdf");
            progress.Advance();
        }
        // The reports come before the verdict, so an install told to fail has still gone through
        // its six steps in the dialog.
        return Passes("install", failure);
    }
    bool Register(const InstallSelection& selection, InstallProgress* progress, StepFailure* failure) override {
        calls.push_back("register");
        installed = selection;
        registeredWithProgress = progress != nullptr;
        // The progress is a pointer here and may be null, unlike the reference Install() takes, so
        // it must be checked before use.
        if (progress != nullptr) {
            for (int step = 7; step <= 8; ++step) {
                progress->BeginStep(step);
                for (int i = 0; i < 4; ++i) progress->Advance();
            }
        }
        return Passes("register", failure);
    }
    bool RecordPackageFolder(const InstallSelection&, const std::string&, StepFailure* failure) override {
        calls.push_back("package");
        return Passes("package", failure);
    }
    bool WriteClosingValues(const InstallSelection&, StepFailure* failure) override {
        calls.push_back("closing");
        return Passes("closing", failure);
    }
    bool Uninstall(const std::string& target, StepFailure* failure) override {
        calls.push_back("uninstall");
        uninstalled = target;
        return Passes("uninstall", failure);
    }

private:
    // Common end of the five steps. The failure is written only when the call fails, and its fixed
    // path and cause are the two lines the tests expect below the heading of the failure message.
    // The caller must pass a valid pointer for a step that is told to fail.
    bool Passes(const std::string& call, StepFailure* failure) {
        if (call != failAt) return true;
        *failure = StepFailure{"/target/DATA/init_param.dat", "No space left on device"};
        return false;
    }
};

// Fixture for the flow without real installation work: dialogs are answered by scripts queued
// beforehand, and the outcome is read from the recorded steps, the recorded message boxes and the
// state of the app. Answers, windows and the UI record outlive a single app object, so they are
// cleared around each test and, in tests that loop over cases, between the cases.
class SetupFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterSetupResources();
        ClearUiRecord();
        package = env.Root() + "/package";
        // The app is given the package folder and takes ZEMP50 below it as the source of the
        // installation, so that folder has to exist even though nothing is copied from it.
        std::filesystem::create_directories(package + "/ZEMP50");
    }
    void TearDown() override {
        // Scripts a test queued but never used, such as the progress script of the run without a
        // copy, would otherwise answer a dialog of the next test.
        ClearDialogAnswers();
        DestroyAllWindows();
        ClearUiRecord();
    }

    // Picks the message boxes out of the UI record and keeps their order, so a comparison with a
    // full list also proves that no other message was shown.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const UiRecordEntry& e : UiRecord()) {
            if (e.kind == UiRecordEntry::Kind::kMessageBox) texts.push_back(e.text);
        }
        return texts;
    }

    // The launcher answered by `script`; answers whether the start went on.
    bool Start(CSetupApp& app, DialogScript launcher) {
        // The script must be queued before InitInstance(), which shows the launcher and returns
        // only once it has been answered. Locals that the script captures by reference are
        // therefore set by the time Start() returns.
        AnswerNextDialog(kLaunchDialog, std::move(launcher));
        return app.InitInstance() != FALSE;
    }
    static void PressEnter(CDialog& d) { PressDialogKey(d, 0, VK_RETURN); }

    // Started and agreed: the components dialog answered by `components`, the
    // progress dialog (when it comes) by `progress`.
    void Agree(CSetupApp& app, DialogScript components, DialogScript progress = PressStart) {
        // A fatal assertion in this helper leaves only the helper, not the test that called it;
        // the test's own checks still run afterwards.
        ASSERT_TRUE(Start(app, PressEnter));
        AnswerNextDialog(kComponentDialog, std::move(components));
        // Passing nullptr queues nothing, for runs that end before the progress dialog or must not
        // show it. A script queued anyway would stay pending.
        if (progress) AnswerNextDialog(kProgressDialog, std::move(progress));
        ASSERT_NE(app.Agreement(), nullptr);
        // The dialogs that follow run inside this button press, so both scripts have to be queued
        // first. When it returns, the run is over and its calls and messages can be checked.
        ASSERT_TRUE(PressDialogButton(*app.Agreement(), IDOK));
    }
    static void PressStart(CDialog& d) { PressDialogButton(d, IDOK); }
    DialogScript TypeTarget(const std::string& target) {
        // The target is captured by value, because the script runs later, when the argument passed
        // to TypeTarget() may be gone.
        return [target](CDialog& d) {
            SetDialogEditText(d, kTargetEdit, target.c_str());
            PressDialogButton(d, IDOK);
        };
    }

    SetupTestEnvironment env;
    CRecordedSteps steps;
    std::string package;
};

// ---------------------------------------------------------------- launcher

TEST_F(SetupFlowTest, EnterInTheLauncherInstallsOverAFrameThatCoversTheScreen) {
    CSetupApp app(package, steps);
    // Filled in by the script and checked after Start(), so a launcher that never appeared leaves
    // both false and fails the test.
    bool demoDisabled = false;
    bool aboveAll = false;
    ASSERT_TRUE(Start(app, [&](CDialog& d) {
        // Checks both sides of the disabled state: the button reports itself disabled, and
        // pressing it is refused.
        demoDisabled = !DialogItemEnabled(d, kDemoButton) && !PressDialogButton(d, kDemoButton);
        aboveAll = (FindWindowInfo(d.GetSafeHwnd())->exStyle & WS_EX_TOPMOST) != 0;
        EXPECT_FALSE(app.Frame()->IsWindowVisible()) << "the frame waits for the launcher's answer";
        PressEnter(d);
    }));
    EXPECT_TRUE(demoDisabled);
    EXPECT_TRUE(aboveAll);
    EXPECT_FALSE(app.Ended());
    CSetupFrame* frame = app.Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsWindowVisible());
    CRect client;
    frame->GetClientRect(&client);
    // The client area, not just the window, must have the size of the screen, so no border or
    // caption may take space from the picture.
    const SIZE screen = GetWindowBackend()->ScreenSize();
    EXPECT_EQ(client.Width(), screen.cx);
    EXPECT_EQ(client.Height(), screen.cy);
    EXPECT_EQ(frame->PictureId(), kPicture);
    ASSERT_NE(app.Agreement(), nullptr);
    EXPECT_TRUE(app.Agreement()->IsWindowVisible());
    // The blank line between heading and first article is matched as "\r\n\r\n", because a
    // multi-line edit control breaks lines at CR LF pairs. Finding article 7 as well shows that
    // the text goes on past its beginning.
    EXPECT_NE(DialogItemText(*app.Agreement(), kTermsEdit).find("使用許諾書\r\n\r\n1. "), std::string::npos);
    EXPECT_NE(DialogItemText(*app.Agreement(), kTermsEdit).find("\r\n\r\n7. "), std::string::npos);
}

TEST_F(SetupFlowTest, EscInTheLauncherEndsTheProgramAndDoesNothing) {
    CSetupApp app(package, steps);
    // FALSE from InitInstance() means that the program does not go on to the agreement. It is not
    // an error here, hence the exit code 0.
    EXPECT_FALSE(Start(app, [](CDialog& d) { PressDialogKey(d, 0, VK_ESCAPE); }));
    EXPECT_TRUE(app.Ended());
    EXPECT_EQ(app.ExitCode(), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(steps.calls.empty());
}

// The reader button starts nothing: it tells whether a reader is there and
// where to get one.
TEST_F(SetupFlowTest, TheReaderButtonAdvisesWithoutStartingAnything) {
    struct Case {
        const char* name;
        int viewer;  // 0 none, 1 an entry whose program is missing, 2 a working one
        const char* message;
    };
    const Case cases[] = {
        {"no reader", 0, setup_texts::kPdfAdvice},
        {"entry without its program", 1, setup_texts::kPdfAdvice},
        {"reader", 2, setup_texts::kPdfReaderThere},
    };
    for (const Case& c : cases) {
        // An environment for each case keeps a viewer added for one from being found in the next.
        // The package path still comes from the fixture's environment.
        SetupTestEnvironment own;
        // The argument says whether the entry's program exists: case 1 passes false and case 2
        // passes true, while case 0 adds no entry at all.
        if (c.viewer > 0) own.AddPdfViewer(c.viewer == 2);
        ClearUiRecord();
        CRecordedSteps none;
        CSetupApp app(package, none);
        // Asking about the reader also ends the start, so Start() answers false as it does after
        // Esc; the message is what tells the two apart.
        EXPECT_FALSE(Start(app, [](CDialog& d) { PressDialogButton(d, kPdfButton); })) << c.name;
        EXPECT_TRUE(app.Ended()) << c.name;
        EXPECT_EQ(app.ExitCode(), 0) << c.name;
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.name;
        EXPECT_TRUE(none.calls.empty()) << c.name;
        // Called while the case's app still exists, so its windows are gone before the app is
        // destroyed and the next case begins.
        DestroyAllWindows();
    }
}

// ---------------------------------------------------------------- agreement

TEST_F(SetupFlowTest, DisagreeingEscOrClosingTheFrameEndsTheProgramWithNothingInstalled) {
    // Each way acts on an app that already shows the agreement. They share one expectation: the
    // program ends with code 0, without a message and without a step.
    const std::vector<std::pair<const char*, std::function<void(CSetupApp&)>>> ways = {
        {"同意しない", [](CSetupApp& app) { PressDialogButton(*app.Agreement(), IDCANCEL); }},
        {"Esc", [](CSetupApp& app) { PressDialogKey(*app.Agreement(), 0, VK_ESCAPE); }},
        {"frame closed", [](CSetupApp& app) {
             app.Frame()->PostMessage(WM_CLOSE);
             // PostMessage() only queues WM_CLOSE, so nothing happens until messages are pumped.
             // The other two ways act within the call itself.
             PumpMessagesUntil([&app] { return app.Ended(); });
         }},
    };
    for (const auto& [name, way] : ways) {
        CRecordedSteps none;
        CSetupApp app(package, none);
        ASSERT_TRUE(Start(app, PressEnter)) << name;
        way(app);
        EXPECT_TRUE(app.Ended()) << name;
        EXPECT_EQ(app.ExitCode(), 0) << name;
        EXPECT_TRUE(Messages().empty()) << name;
        EXPECT_TRUE(none.calls.empty()) << name;
        DestroyAllWindows();
    }
}

// ---------------------------------------------------------------- components

TEST_F(SetupFlowTest, TheComponentsDialogOffersEveryComponentAndTheUsersDataFolder) {
    CSetupApp app(package, steps);
    std::string shown;
    std::vector<UINT> boxes;
    Agree(app, [&](CDialog& d) {
        // In the middle of the screen, where the agreement stood.
        CRect window;
        d.GetWindowRect(&window);
        const SIZE screen = GetWindowBackend()->ScreenSize();
        // One pixel of tolerance absorbs the integer halving: a window 401 wide gives 200, not
        // 200.5.
        EXPECT_NEAR(window.left + window.Width() / 2, screen.cx / 2, 1);
        EXPECT_NEAR(window.top + window.Height() / 2, screen.cy / 2, 1);
        // The contents are copied out while the dialog is open, because pressing OK below ends it.
        shown = DialogItemText(d, kTargetEdit);
        for (int id : kComponentBoxes) boxes.push_back(d.IsDlgButtonChecked(id));
        PressDialogButton(d, IDOK);
    });
    EXPECT_EQ(shown, env.DataHome() + "/korvo");
    // Seven boxes, each with the checked state 1, so everything is offered as ticked before the
    // user touches anything.
    EXPECT_EQ(boxes, std::vector<UINT>(7, 1));
    EXPECT_EQ(steps.installed.target, env.DataHome() + "/korvo");
    EXPECT_EQ(steps.installed.source, package + "/ZEMP50");
    EXPECT_TRUE(steps.installed.components[kProgram]);
}

// Each refused choice shows the one message and keeps the dialog open; the
// user's Cancel afterwards ends the run with nothing installed.
TEST_F(SetupFlowTest, TheComponentsDialogRefusesAChoiceThatCannotBeInstalled) {
    std::filesystem::create_directories(env.Root() + "/blocker");
    // A regular file, used both as the target itself and as a parent folder of the target; neither
    // can become an installation folder.
    std::ofstream(env.Root() + "/blocker/file") << "x";
    // 65 bytes fit the deepest library folder's field, 66 do not.
    const std::string fits = env.Root() + "/" + std::string(65 - env.Root().size() - 1, 'a');
    // One byte over the limit, so the refusal is tested exactly at the boundary. The 65-byte path
    // itself is accepted in the next test.
    const std::string tooLong = fits + "b";
    struct Case {
        const char* name;
        std::string target;
        // Set only for the case with an otherwise acceptable target, so that its refusal can come
        // from nothing but the empty choice.
        bool clearAllBoxes;
    };
    const std::vector<Case> cases = {
        {"empty target", "", false},
        {"no component", env.DataHome() + "/korvo", true},
        {"the root", "/", false},
        {"the home folder", env.Home(), false},
        {"the home folder with a slash", env.Home() + "/", false},
        {"too long", tooLong, false},
        {"relative", "korvo", false},
        {"a system folder", "/usr/local/korvo", false},
        {"a file where the folder goes", env.Root() + "/blocker/file", false},
        {"below a file", env.Root() + "/blocker/file/korvo", false},
    };
    // Guards the arithmetic behind both paths: with any other length the "too long" case would no
    // longer test the boundary.
    ASSERT_EQ(fits.size(), 65u);
    for (const Case& c : cases) {
        CRecordedSteps none;
        CSetupApp app(package, none);
        bool stayedOpen = false;
        Agree(app, [&](CDialog& d) {
            SetDialogEditText(d, kTargetEdit, c.target.c_str());
            if (c.clearAllBoxes) {
                // Pressing a box toggles it. They all start ticked, so one press each clears them.
                for (int id : kComponentBoxes) PressDialogButton(d, id);
            }
            PressDialogButton(d, IDOK);
            // Read between OK and Cancel, since this is the only moment that shows whether the
            // refusal left the dialog open.
            stayedOpen = d.IsWindowVisible() != FALSE;
            // The refused OK leaves the dialog running, and only this Cancel lets the agreement's
            // button press return.
            PressDialogButton(d, IDCANCEL);
        }, nullptr);
        EXPECT_TRUE(stayedOpen) << c.name;
        // Exactly one message: the refusal adds one, and the Cancel after it adds none.
        EXPECT_EQ(Messages(), std::vector<std::string>{setup_texts::kBadSettings}) << c.name;
        EXPECT_TRUE(none.calls.empty()) << c.name;
        // Cancelling the components leads back to the agreement and does not end the program.
        EXPECT_FALSE(app.Ended()) << c.name;
        ClearUiRecord();
        ClearDialogAnswers();
        DestroyAllWindows();
    }
}

TEST_F(SetupFlowTest, AcceptedFoldersAreInstalledIntoWithoutTheirClosingSlash) {
    // Padded to exactly 65 bytes: with a root of 20 bytes that is 20 + 1 slash + 44 letters. The
    // root itself may be at most 64 bytes long, or the unsigned subtraction wraps.
    const std::string fits = env.Root() + "/" + std::string(65 - env.Root().size() - 1, 'a');
    const std::vector<std::pair<std::string, std::string>> cases = {
        {env.Root() + "/new/korvo/", env.Root() + "/new/korvo"},
        {fits, fits},
        {env.Home() + "/korvo//", env.Home() + "/korvo"},
    };
    for (const auto& [typed, used] : cases) {
        CRecordedSteps recorded;
        CSetupApp app(package, recorded);
        Agree(app, TypeTarget(typed));
        // The steps must get the trimmed path, whether one slash was typed at the end or two, as
        // in "korvo//". A path without one arrives unchanged.
        EXPECT_EQ(recorded.installed.target, used) << typed;
        EXPECT_TRUE(app.Ended()) << typed;
        DestroyAllWindows();
        ClearUiRecord();
    }
}

TEST_F(SetupFlowTest, OnlyTheTickedComponentsAreInstalled) {
    CSetupApp app(package, steps);
    Agree(app, [](CDialog& d) {
        // The boxes follow the order of the component flags, so a flag is also the index of its
        // box. This press and the loop untick the program and the components before it, except the
        // kitchen parts.
        PressDialogButton(d, kComponentBoxes[kProgram]);
        for (int i = 0; i < kProgram; ++i) {
            if (i != kKitchenParts) PressDialogButton(d, kComponentBoxes[i]);
        }
        PressDialogButton(d, IDOK);
    });
    // Starts with every entry false, so comparing the whole array also shows that no unticked
    // component slipped into the selection.
    std::array<bool, kComponentCount> expected{};
    expected[kKitchenParts] = true;
    EXPECT_EQ(steps.installed.components, expected);
}

TEST_F(SetupFlowTest, CancelInTheComponentsDialogInstallsNothingAndShowsTheAgreementAgain) {
    CSetupApp app(package, steps);
    Agree(app, [](CDialog& d) { PressDialogButton(d, IDCANCEL); }, nullptr);
    EXPECT_TRUE(steps.calls.empty());
    EXPECT_TRUE(Messages().empty()) << "no completion message";
    EXPECT_FALSE(app.Ended());
    EXPECT_TRUE(app.Agreement()->IsWindowVisible());
    // A second agreement runs the whole flow.
    AnswerNextDialog(kComponentDialog, PressStart);
    // The first round queued no progress script, because Cancel came before that dialog, so both
    // answers are needed now.
    AnswerNextDialog(kProgressDialog, PressStart);
    PressDialogButton(*app.Agreement(), IDOK);
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"install", "register", "package", "closing"}));
}

// ---------------------------------------------------------------- the run

TEST_F(SetupFlowTest, ACompleteRunCopiesRegistersAndEndsWithTheCompletionMessage) {
    // With a working reader the advice is left out, which lets the check below demand the
    // completion message alone.
    env.AddPdfViewer(true);
    CSetupApp app(package, steps);
    Agree(app, PressStart);
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"install", "register", "package", "closing"}));
    EXPECT_TRUE(steps.registeredWithProgress);
    EXPECT_EQ(Messages(), std::vector<std::string>{setup_texts::kCompleted});
    EXPECT_TRUE(app.Ended());
    EXPECT_EQ(app.ExitCode(), 0);
    // The agreement object can still be reached after the end; only its window is gone.
    EXPECT_EQ(app.Agreement()->GetSafeHwnd(), kNoWindow) << "the agreement has ended";
}

TEST_F(SetupFlowTest, WithoutAPdfReaderTheAdviceComesBeforeTheCompletionMessage) {
    // A missing entry and an entry whose program is missing must count alike as having no reader.
    for (const bool entryWithoutProgram : {false, true}) {
        SetupTestEnvironment own;
        if (entryWithoutProgram) own.AddPdfViewer(false);
        ClearUiRecord();
        CRecordedSteps recorded;
        CSetupApp app(package, recorded);
        Agree(app, PressStart);
        EXPECT_EQ(Messages(), (std::vector<std::string>{setup_texts::kPdfAdvice, setup_texts::kCompleted}))
            << entryWithoutProgram;
        DestroyAllWindows();
    }
}

TEST_F(SetupFlowTest, TheProgressDialogShowsWhatTheStepsReport) {
    // The steps' reports reach the dialog: seen from the last one.
    struct Probe : CRecordedSteps {
        std::string markBeforeRegister;
        bool Register(const InstallSelection& s, InstallProgress* p, StepFailure* f) override {
            // The app hands its progress dialog to the steps as an InstallProgress. The cast gets
            // back to the dialog, whose marks and model can be read only while it is on the
            // screen.
            auto* dialog = dynamic_cast<CSetupProgressDlg*>(p);
            if (dialog != nullptr) {
                // Index 5 is the mark of step 6, the last one Install() began. Nothing has begun a
                // later step yet, so it must still show as running.
                markBeforeRegister = DialogItemText(*dialog, kStepMarks[5]) + "/" + dialog->Model().fileName +
                                     "/" + std::to_string(dialog->Model().pos) + "of" +
                                     std::to_string(dialog->Model().range);
            }
            // Passing the call on keeps it recorded and lets the run finish as usual.
            return CRecordedSteps::Register(s, p, f);
        }
    } probe;
    CSetupApp probed(package, probe);
    Agree(probed, PressStart);
    // The file is the last one shown, and the position 6 comes from the six Advance() calls of the
    // recorded Install().
    EXPECT_EQ(probe.markBeforeRegister, std::string(CStepProgressDialog::kRunningMark) + "/korvo.pdf/6of13");
}

TEST_F(SetupFlowTest, StopBeforeTheStartInstallsNothing) {
    CSetupApp app(package, steps);
    // The progress dialog is already open, yet the steps wait for its OK, so Cancel at this point
    // finds nothing to undo.
    Agree(app, PressStart, [](CDialog& d) { PressDialogButton(d, IDCANCEL); });
    EXPECT_TRUE(steps.calls.empty());
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(app.Ended());
    EXPECT_TRUE(app.Agreement()->IsWindowVisible());
}

TEST_F(SetupFlowTest, TheTargetThatIsThePackagesOwnFolderIsRegisteredWithoutACopy) {
    CSetupApp app(package, steps);
    // Queued only as a trap: it fails the test if the progress dialog ever appears. It stands
    // before the answer for the components dialog, which works because answers are matched by
    // dialog and not by order alone.
    AnswerNextDialog(kProgressDialog, [](CDialog&) { ADD_FAILURE() << "no progress dialog"; });
    // Typed with a closing slash, the target is still recognised as the source folder itself.
    // Neither "install" nor "package" is then called, and the registration gets no progress.
    Agree(app, TypeTarget(package + "/ZEMP50/"), nullptr);
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"register", "closing"}));
    EXPECT_FALSE(steps.registeredWithProgress);
    // The trap is still waiting, which confirms that the dialog was never shown.
    EXPECT_EQ(PendingDialogAnswers(), 1);
    // No reader was added here, so only the last message is compared.
    EXPECT_EQ(Messages().back(), setup_texts::kCompleted);
}

// A failing step stops the run there with its file and cause; nothing after
// it runs and no completion message comes.
TEST_F(SetupFlowTest, EachFailingStepStopsTheRunWithItsFileAndCause) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"install", {"install"}},
        {"register", {"install", "register"}},
        {"package", {"install", "register", "package"}},
        {"closing", {"install", "register", "package", "closing"}},
    };
    for (const auto& [failing, calls] : cases) {
        CRecordedSteps recorded;
        recorded.failAt = failing;
        CSetupApp app(package, recorded);
        Agree(app, PressStart);
        EXPECT_EQ(recorded.calls, calls) << failing;
        const std::vector<std::string> messages = Messages();
        // Must be fatal: back() on an empty vector is undefined.
        ASSERT_FALSE(messages.empty()) << failing;
        // The heading, the file and the cause stand on lines of their own. The last two come from
        // the StepFailure that Passes() filled in.
        EXPECT_EQ(messages.back(), std::string(setup_texts::kInstallFailed) +
                                       "\n/target/DATA/init_param.dat\nNo space left on device")
            << failing;
        // Looks through the whole list, because a completion message shown before the failure
        // would be just as wrong as one after it.
        for (const std::string& m : messages) EXPECT_NE(m, setup_texts::kCompleted) << failing;
        EXPECT_TRUE(app.Ended()) << failing;
        EXPECT_EQ(app.ExitCode(), 1) << failing;
        DestroyAllWindows();
        ClearUiRecord();
    }
}

// ---------------------------------------------------------------- removal

TEST_F(SetupFlowTest, UninstallRemovesTheInstallationKorvosSettingsName) {
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\TEMBROVA\\KORVO\\5.0", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::string target = env.DataHome() + "/korvo";
    // The size counts the terminating null as part of the REG_SZ data, hence size() + 1.
    ASSERT_EQ(RegSetValueEx(key, "_dir", 0, REG_SZ, reinterpret_cast<const BYTE*>(target.c_str()),
                            static_cast<DWORD>(target.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(RunUninstall(steps), 0);
    // RunUninstall() was given no target, so this path can only have come from the "_dir" value
    // set above.
    EXPECT_EQ(steps.uninstalled, target);
    EXPECT_EQ(Messages(), (std::vector<std::string>{setup_texts::kUninstallAsk, setup_texts::kUninstalled}));

    ClearUiRecord();
    steps.failAt = "uninstall";
    // The recorded step removed nothing and the settings still name the target, so a second run
    // gets as far as the step and fails there.
    EXPECT_EQ(RunUninstall(steps), 1);
    EXPECT_EQ(Messages().back(), std::string(setup_texts::kUninstallFailed) +
                                     "\n/target/DATA/init_param.dat\nNo space left on device");

    // "No" leaves everything.
    ClearUiRecord();
    // The two runs before this one left their "uninstall" entries, which would hide whether the
    // step is called now.
    steps.calls.clear();
    PresetMessageBoxAnswers({IDNO});
    // Declining is the user's choice and not a failure, so the exit code is 0.
    EXPECT_EQ(RunUninstall(steps), 0);
    EXPECT_TRUE(steps.calls.empty());
}

TEST_F(SetupFlowTest, UninstallWithoutAnInstallationSaysSoAndRemovesNothing) {
    EXPECT_EQ(RunUninstall(steps), 1);
    EXPECT_TRUE(steps.calls.empty());
    // One message alone means that the question was never asked: the failure comes before it.
    ASSERT_EQ(Messages().size(), 1u);
    // rfind() with position 0 tests only the beginning of the text, so whatever explanation
    // follows the heading is left open.
    EXPECT_EQ(Messages()[0].rfind(setup_texts::kUninstallFailed, 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(env.DataHome() + "/korvo")) << "no home folder made by the question";
}

}  // namespace
