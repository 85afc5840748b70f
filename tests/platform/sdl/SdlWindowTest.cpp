/*
 * Runs the whole SDL backend on a real X display: window, drawing, mouse input, and how long the
 * loop rests between frames. The suite uses the display at hand or starts one Xvfb for all its
 * tests, and each test then opens its own window and drives it by calling RunFrame. Pictures are
 * checked by reading captured pixels, and presents by a counter. Time limits are loose because a
 * busy machine may run late. Where a display, a window or a tool is lacking, the tests skip rather
 * than fail.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Gesture.h"
#include "platform/input/InputSource.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlBackend.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace SdlWindowTest {
namespace {

using namespace Platform;

bool OnPath(const char* program)
{
    // The shell's "command -v" exits with 0 just when it finds the program; its output is thrown
    // away.
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

/// An X display for the window tests: the one in DISPLAY, or a private Xvfb started for the suite.
class VirtualDisplay {
public:
    /// False when there is no display and Xvfb cannot be started.
    bool Start()
    {
        // A display that is already there is used as it is. pid_ stays -1, so Stop leaves both
        // that server and DISPLAY alone.
        if (std::getenv("DISPLAY")) {
            return true;
        }
        if (!OnPath("Xvfb")) {
            return false;
        }
        // Xvfb picks a free display number itself and reports it through this pipe, which avoids a
        // clash with servers already running.
        int fds[2];
        if (pipe(fds) != 0) {
            return false;
        }
        // If fork fails, pid_ is -1 and no child holds the pipe. The read below then meets its end
        // at once, number stays empty and Start returns false.
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            // Reached only if execlp fails. The child must leave here without running the parent's
            // exit handlers or going on into the tests.
            _exit(127);
        }
        // With this copy of the write end still open, the death of Xvfb would not show as end of
        // file and the read would wait for the full time limit.
        close(fds[1]);
        // Xvfb writes its display number once it accepts clients.
        std::string number;
        // The limit of 10000 ms holds for each byte, not for the whole number.
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        // Reads one byte at a time and stops at the newline, since a running server may keep its
        // end open and end of file might not come.
        while (poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(fds[0]);
        // Empty after a time-out or when the child ended without writing. Stop then ends and reaps
        // a child that may still be running.
        if (number.empty()) {
            Stop();
            return false;
        }
        // A number of 99 becomes ":99". The variable must be set before SDL opens the display.
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }

    // Acts only on a server that Start launched. waitpid collects the child so that no zombie
    // stays behind, and setting pid_ back to -1 makes a second call do nothing.
    void Stop()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
            unsetenv("DISPLAY");
        }
    }

private:
    pid_t pid_ = -1;
};

VirtualDisplay display;
// Set once for the suite and read by each SetUp. It stays false under the address sanitizer, where
// no display is started.
bool displayReady = false;

// A 640 x 360 window over a camera of half-height 3: 60 pixels per unit.
class SdlWindowTest : public TestSupport::EngineFixture {
protected:
    static void SetUpTestSuite()
    {
#if !defined(__SANITIZE_ADDRESS__)
        displayReady = display.Start();
#endif
    }
    static void TearDownTestSuite() { display.Stop(); }

    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the window system's own libraries (D-Bus, GL) leak under LeakSanitizer";
#endif
        if (!displayReady) {
            GTEST_SKIP() << "no X display and no Xvfb to start one";
        }
        // The override priority wins over a driver chosen in the environment, so the window does
        // open on the X display.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
        // The backend's raster cache goes to this test's own folder.
        setenv("XDG_CACHE_HOME", dataDir.Path().c_str(), 1);
        backend = std::make_unique<SdlBackend>();
        WindowSettings settings;
        settings.width = 640;
        settings.height = 360;
        settings.title = "Quorvel window test";
        if (!backend->Open(settings)) {
            // TearDown still runs after a skip; by then backend is null and its reset does
            // nothing.
            backend.reset();
            GTEST_SKIP() << "the X server refused a window: " << SDL_GetError();
        }
        auto& camera = Scene().CreateRoot("camera");
        auto& cam = camera.AddComponent<Camera>();
        cam.orthographicSize = 3;
        cam.backgroundColor = {0, 0, 1, 1};
        camera.AddComponent<InputSource>(InputSource::Kind::Mouse);
    }
    void TearDown() override { backend.reset(); }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            backend->RunFrame(*engine);
        }
    }

    std::unique_ptr<SdlBackend> backend;
};

TEST_F(SdlWindowTest, WindowDrawsTheSceneAndTheScreenFollowsItsSize)
{
    EXPECT_EQ(Screen::Get().Width(), 640);
    EXPECT_EQ(Screen::Get().Height(), 360);
    auto& sprite = Scene().CreateRoot("square").AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite::Create(Texture::FromSvg("<svg xmlns='http://www.w3.org/2000/svg' width='100' "
                                                    "height='100'><rect width='100' height='100' fill='#f00'/></svg>"));
    // Has to be asked for before the frame that is to be read back.
    backend->CaptureNextFrame();
    RunFrames(2);
    const Color centre = backend->CapturedPixel(320, 180);
    const Color corner = backend->CapturedPixel(5, 5);
    EXPECT_GT(centre.r, 0.9f);
    EXPECT_LT(centre.b, 0.1f);
    EXPECT_GT(corner.b, 0.9f);
    // The square is 1 unit, 60 pixels, wide.
    EXPECT_GT(backend->CapturedPixel(320 + 25, 180).r, 0.9f);
    // The square reaches 30 pixels from the centre, to x = 350, so 345 is still red and 355 is
    // already background.
    EXPECT_GT(backend->CapturedPixel(320 + 35, 180).b, 0.9f);

    SDL_SetWindowSize(backend->Window().Native(), 800, 400);
    // The X server applies a new size in its own time, so a few frames are run to let the resize
    // event arrive.
    RunFrames(3);
    EXPECT_EQ(Screen::Get().Width(), 800);
    EXPECT_EQ(Screen::Get().Height(), 400);
}

TEST_F(SdlWindowTest, MousePressAndDragReachTheGesturesAsTouchZero)
{
    if (!OnPath("xdotool")) {
        GTEST_SKIP() << "xdotool is not installed";
    }
    auto& pad = Scene().CreateRoot("pad");
    pad.AddComponent<BoxCollider2D>().size = {20, 20};
    std::vector<std::string> reports;
    std::vector<Vector2> positions;
    std::vector<double> delaysMs;
    auto record = [&](const char* what) {
        // The inner function outlives the call to record, so what is copied into it. The lists are
        // held by reference and live until the end of the test.
        return [&, what](Gesture& g) {
            for (const auto& touch : g.ActiveTouches()) {
                reports.push_back(std::string(what) + " " + std::to_string(touch.id));
                positions.push_back(touch.position);
            }
            const auto delay = SdlEventPump::Clock::now() - backend->Pump().LastTouchArrival();
            delaysMs.push_back(std::chrono::duration<double, std::milli>(delay).count());
        };
    };
    pad.AddComponent<PressGesture>().Pressed.AddFunction(record("press"));
    auto& pan = pad.AddComponent<PanGesture>();
    pan.PanStarted.AddFunction(record("pan started"));
    pan.PanCompleted.AddFunction(record("pan completed"));
    pad.AddComponent<ReleaseGesture>().Released.AddFunction(record("release"));
    RunFrames(3);

    int x = 0;
    int y = 0;
    // xdotool moves the pointer in coordinates of the whole screen, so the window's own position
    // is added to each point.
    SDL_GetWindowPosition(backend->Window().Native(), &x, &y);
    // Press 100 pixels in from the left and 60 down, drag 200 to the right, let go.
    const std::string command = "xdotool mousemove " + std::to_string(x + 100) + " " + std::to_string(y + 60) +
        " sleep 0.2 mousedown 1 sleep 0.2 mousemove " + std::to_string(x + 200) + " " + std::to_string(y + 60) +
        " sleep 0.1 mousemove " + std::to_string(x + 300) + " " + std::to_string(y + 60) + " sleep 0.2 mouseup 1";
    // The command sleeps for most of a second, so it runs on another thread while this one keeps
    // handling events and drawing frames.
    auto mouse = std::async(std::launch::async, [command] { return std::system(command.c_str()); });
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Goes on until xdotool has exited and the release has been reported, because the last event
    // may arrive after the process ends. Ten seconds is the limit if either fails to come.
    while (std::chrono::steady_clock::now() < give_up &&
           (mouse.wait_for(std::chrono::seconds(0)) != std::future_status::ready ||
            std::find(reports.begin(), reports.end(), "release 0") == reports.end())) {
        RunFrames(1);
    }
    ASSERT_EQ(mouse.get(), 0);
    // Two more frames give any surplus report a chance to show up before the lists are compared.
    RunFrames(2);

    const std::vector<std::string> expected{"press 0", "pan started 0", "pan completed 0", "release 0"};
    EXPECT_EQ(reports, expected);
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.front().x, 100, 1);
    EXPECT_NEAR(positions.front().y, 360 - 60, 1) << "screen positions run from the bottom";
    EXPECT_NEAR(positions.back().x, 300, 1);
    // The delays are printed and not checked, as they depend on the machine.
    for (double delay : delaysMs) {
        std::printf("  touch pulled from the queue -> gesture report: %.3f ms\n", delay);
    }
}

TEST_F(SdlWindowTest, AFrameThatShowsNothingNewIsNotPresented)
{
    auto& square = Scene().CreateRoot("square");
    auto& sprite = square.AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite::Create(Texture::FromSvg("<svg xmlns='http://www.w3.org/2000/svg' width='100' "
                                                    "height='100'><rect width='100' height='100' fill='#f00'/></svg>"));
    // The first frames may each have something new to show; the count is taken once the picture
    // has settled.
    RunFrames(3);
    const auto presented = backend->PresentedFrames();
    EXPECT_GE(presented, 1u);
    RunFrames(5);
    EXPECT_EQ(backend->PresentedFrames(), presented) << "the same picture again";

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes build on one another. Hiding comes last because a move or a tint of a hidden
    // sprite would not alter the picture.
    const Change changes[] = {
        {"a moved sprite",
         [&] {
             square.SetLocalPosition({0.5f, 0, 0});
         }},
        {"a new tint",
         [&] {
             sprite.color = {0, 1, 0, 1};
         }},
        {"a hidden sprite", [&] { square.SetActive(false); }},
    };
    for (const Change& change : changes) {
        const auto before = backend->PresentedFrames();
        change.make();
        // The first of the two frames shows the change and the second repeats the same picture, so
        // the count may rise by exactly one.
        RunFrames(2);
        EXPECT_EQ(backend->PresentedFrames(), before + 1) << change.what;
    }
}

TEST_F(SdlWindowTest, AtRestTheLoopWaitsForTheNextTimerOrAWakeUp)
{
    RunFrames(3);
    using Clock = std::chrono::steady_clock;
    // Nothing moves: the frame rests until its longest rest is over.
    auto start = Clock::now();
    backend->RunFrame(*engine, std::chrono::milliseconds(300));
    // The bound is 50 ms below the asked 300 ms, so that small timing differences do not fail the
    // test.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(250));

    // A wake-up from another thread ends the rest at once.
    auto waker = std::async(std::launch::async, [this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        engine->Wake();
    });
    start = Clock::now();
    // The wake-up comes after about 50 ms. Finishing within 2 of the allowed 5 seconds proves that
    // it cut the rest short.
    backend->RunFrame(*engine, std::chrono::seconds(5));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    waker.get();

    // A timer 0.2 s away ends the rest then, on a clock that moves on by the time at rest.
    engine->SetFixedFrameRate(0);
    RunFrames(1);
    const double before = engine->Time();
    // WakeAt takes a point on the engine's clock, not a delay, hence the sum.
    engine->WakeAt(before + 0.2);
    start = Clock::now();
    backend->RunFrame(*engine, std::chrono::seconds(5));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(150));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    // One more short frame lets the engine's clock take in the time spent at rest; 0.19 leaves a
    // little room below the 0.2 s asked for.
    backend->RunFrame(*engine, std::chrono::milliseconds(20));
    EXPECT_GE(engine->Time() - before, 0.19);
}

TEST_F(SdlWindowTest, BetweenFramesTheLoopRunsItsHooksWhenTheyAskNotAtTheNextFrame)
{
    RunFrames(3);
    using Clock = std::chrono::steady_clock;
    struct Case {
        const char* what;
        bool frameWanted; // the loop waits for the display's next frame rather than rests
        std::vector<int> dueMs;
    };
    const Case cases[] = {
        {"at rest", false, {40, 55, 90}},
        {"between two frames", true, {4, 8}},
    };
    for (const Case& c : cases) {
        std::vector<Clock::time_point> due;
        std::vector<Clock::time_point> calls;
        std::vector<std::uint64_t> frames;
        // The hook returns the seconds until it wants its next call, or infinity when nothing is
        // left. Called at 41 ms with 55 ms next in line, it returns 0.014. It handles one due time
        // per call, and one that has already passed gives a negative wait.
        const int hook = engine->AddBetweenFramesHook([&] {
            const auto now = Clock::now();
            if (!due.empty() && now >= due.front()) {
                calls.push_back(now);
                frames.push_back(engine->FrameCount());
                due.erase(due.begin());
            }
            return due.empty() ? std::numeric_limits<double>::infinity()
                               : std::chrono::duration<double>(due.front() - now).count();
        });
        const auto start = Clock::now();
        for (int ms : c.dueMs) {
            due.push_back(start + std::chrono::milliseconds(ms));
        }
        // The hook removes entries from due as it serves them, so the full list is kept for the
        // checks.
        const auto asked = due;
        if (c.frameWanted) {
            engine->RequestFrame();
        }
        const std::uint64_t frameBefore = engine->FrameCount();
        backend->RunFrame(*engine, std::chrono::milliseconds(300));
        // The hook refers to lists that end with this round of the loop, so it is removed first,
        // and before an assertion can leave the test.
        engine->RemoveBetweenFramesHook(hook);
        ASSERT_EQ(calls.size(), asked.size()) << c.what;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_GE(calls[i], asked[i]) << c.what;
            // RunFrame counts one frame of its own. A count of frameBefore + 1 at each call shows
            // that the hooks ran after that frame and that no further frame was started to serve
            // them.
            EXPECT_EQ(frames[i], frameBefore + 1) << c.what << ": no frame ran for it";
        }
    }
}
} // namespace
} // namespace SdlWindowTest
