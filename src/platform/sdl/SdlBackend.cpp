/*
 * Ties the engine's frames to an SDL window. RunFrame works out the time step and calls the
 * engine's Step; the window is painted by Draw, which Open registers as a hook for the engine's
 * draw phase. After the step, RunFrame either pumps events until the pacer's next start or rests
 * until an event or the engine's next timer. Draw reports the present times to the pacer, which
 * bases the next start on them. Open must succeed before Run, and the destructor undoes its steps
 * in an order that leaves no callback or service pointing at a destroyed window.
 */
#include "platform/sdl/SdlBackend.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/WorkerThreads.h"
#include "platform/device/DesktopDeviceServices.h"
#include "platform/device/Device.h"
#include "platform/render/RasterWorker.h"
#include "platform/sdl/SdlDeviceServices.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Platform {

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend()
{
    // The hook captures this object, so it must go before the members it draws with; the engine
    // may already have ended.
    if (hook_ && Engine::Exists()) {
        Engine::Get().RemoveFrameHook(hook_);
    }
    if (videoStarted_) {
        SDL_DelEventWatch(&SdlBackend::WatchEvent, this);
    }
    // The SDL services hold the raw window pointer, so they are replaced before the window is
    // destroyed.
    if (videoStarted_ && Engine::Exists()) {
        Device::Get().SetServices(std::make_unique<DesktopDeviceServices>());
    }
    if (capture_) {
        SDL_FreeSurface(capture_);
    }
    // The render device was built on the window's renderer and therefore goes first; the video
    // subsystem stops only after both.
    device_.reset();
    window_.reset();
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool SdlBackend::Open(const WindowSettings& settings)
{
    // The mouse is touch 0 and fingers are touches of their own: no copies of one as the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    // Set before the window is tried, so the destructor stops video even when a later step fails.
    // In that case hook_ stays 0, which is how Run tells that opening did not finish.
    videoStarted_ = true;
    window_ = std::make_unique<SdlWindow>();
    if (!window_->Open(settings)) {
        return false;
    }
    device_ = std::make_unique<RenderDevice>(window_->Renderer());
    Device::Get().SetServices(std::make_unique<SdlDeviceServices>(window_->Native()));
    // Until the window is moved or resized, its opening place is the one to remember.
    state_.Set(WindowState::Value::Width, settings.width);
    state_.Set(WindowState::Value::Height, settings.height);
    state_.Set(WindowState::Value::Placed, settings.placed ? 1 : 0);
    state_.Set(WindowState::Value::X, settings.x);
    state_.Set(WindowState::Value::Y, settings.y);
    pacer_.SetRefreshRate(window_->RefreshRate());
    pacer_.SetPresentMayWait(window_->HasVsync());
    pump_.SetResizeHandler([this] { SyncScreen(); });
    // Gives the screen its real size before the first frame. Through NoteWindowPlace it also
    // replaces the requested size and place with the measured ones, unless the window opened
    // maximised, full screen or minimised.
    SyncScreen();
    hook_ = Engine::Get().AddFrameHook(FramePhase::Draw, [this] { Draw(); });
    SDL_AddEventWatch(&SdlBackend::WatchEvent, this);
    wakeEvent_ = SDL_RegisterEvents(1);
    // SDL returns this value when no event numbers are left. The wake function copies the number
    // instead of capturing this object, so it does not depend on the backend's lifetime.
    if (wakeEvent_ != static_cast<Uint32>(-1)) {
        // Pushing an event is safe from any thread and ends the main thread's event wait.
        Engine::Get().SetWakeFunction([type = wakeEvent_] {
            SDL_Event event{};
            event.type = type;
            SDL_PushEvent(&event);
        });
    }
    Engine::Get().SetAmbientRest(true);
    // Pictures are rasterized off the main thread (and kept on disk), so a mode's first frame comes at once.
    if (WorkerThreads::Available() && !Engine::Get().FindService<RasterWorker>()) {
        Engine::Get().SetService(std::make_unique<RasterWorker>(RasterCache(RasterCache::DefaultFolder())));
    }
    Log::Info("Window opened: " + std::to_string(window_->PointWidth()) + "x" + std::to_string(window_->PointHeight()) +
              " (" + std::to_string(window_->PixelWidth()) + "x" + std::to_string(window_->PixelHeight()) +
              " pixels, renderer " + window_->RendererName() + (window_->HasVsync() ? ", vsync" : "") + ")");
    return true;
}

// Records the window for the next start, with its size in points, not pixels. SyncScreen calls it
// on size changes, and Run calls it once more before saving so that the last position counts.
void SdlBackend::NoteWindowPlace()
{
    SDL_Window* window = window_->Native();
    const Uint32 flags = SDL_GetWindowFlags(window);
    const bool maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    const bool fullScreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    state_.Set(WindowState::Value::Maximized, maximized ? 1 : 0);
    state_.Set(WindowState::Value::FullScreen, fullScreen ? 1 : 0);
    // A maximised or full-screen window keeps the size and place it had before, to go back to.
    if (maximized || fullScreen || (flags & SDL_WINDOW_MINIMIZED) != 0) {
        return;
    }
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    state_.Set(WindowState::Value::Width, window_->PointWidth());
    state_.Set(WindowState::Value::Height, window_->PointHeight());
    state_.Set(WindowState::Value::Placed, 1);
    state_.Set(WindowState::Value::X, x);
    state_.Set(WindowState::Value::Y, y);
}

void SdlBackend::SyncScreen()
{
    NoteWindowPlace();
    const int width = window_->PixelWidth();
    const int height = window_->PixelHeight();
    auto& screen = Screen::Get();
    if (screen.Width() != width || screen.Height() != height) {
        screen.SetSize(width, height);
    }
    screen.SetDpi(window_->Dpi());
    // At least 1, because both are divisors. A window 1000 points wide with 2000 pixels gives a
    // scale of 2, which the pump gets for its coordinates.
    const float points = static_cast<float>(std::max(1, window_->PointWidth()));
    const float pointsHigh = static_cast<float>(std::max(1, window_->PointHeight()));
    pump_.SetPixelScale({static_cast<float>(width) / points, static_cast<float>(height) / pointsHigh});
}

bool SdlBackend::ShouldQuit() const { return pump_.QuitRequested() || Device::Services().QuitRequested(); }

int SdlBackend::Run(Engine& engine)
{
    if (!window_ || !hook_) {
        Log::Error("The window is not open");
        return 1;
    }
    // Handles events that queued up while opening, before the first step. The maximum duration
    // passed below means a rest without a limit of its own.
    pump_.PumpPending();
    while (RunFrame(engine, FramePacer::Clock::duration::max())) { }
    NoteWindowPlace();
    state_.Save();
    return 0;
}

// SDL may call an event watch from the thread that raised the event, so this touches nothing but
// the atomic flag. The return value of a watch is ignored.
int SdlBackend::WatchEvent(void* self, SDL_Event* event)
{
    if (event->type == SDL_WINDOWEVENT &&
        (event->window.event == SDL_WINDOWEVENT_EXPOSED || event->window.event == SDL_WINDOWEVENT_SHOWN ||
         event->window.event == SDL_WINDOWEVENT_RESTORED || event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
        static_cast<SdlBackend*>(self)->redraw_ = true;
    }
    return 0;
}

bool SdlBackend::RunFrame(Engine& engine, FramePacer::Clock::duration longestRest)
{
    using Clock = FramePacer::Clock;
    if (ShouldQuit()) {
        return false;
    }
    const auto start = Clock::now();
    pacer_.FrameStarted(start);
    double dt = 0.0;
    if (!firstFrame_) {
        const double elapsed = std::chrono::duration<double>(start - lastFrame_).count();
        // After a rest of 2 s at 60 Hz the clock is moved on by about 1.983 s and the step gets
        // the last 0.017 s, so the two add up to the time that passed.
        if (rested_) {
            // Time at rest moves the clock on, so timers fall due on time, but is not one long frame.
            const double period = std::chrono::duration<double>(pacer_.Period()).count();
            engine.AdvanceClock(elapsed - period);
            dt = std::min(elapsed, period);
        } else {
            // A long stall (a dragged window, a debugger) counts as one slow frame, not a leap in time.
            dt = std::clamp(elapsed, 0.0, 0.1);
        }
    }
    firstFrame_ = false;
    lastFrame_ = start;
    engine.Step(dt);
    betweenFramesDue_ = BetweenFramesDue(engine.RunBetweenFrames());

    const double due = engine.NextFrameDue();
    const auto next = pacer_.NextFrameStart();
    // The engine wants another frame right away, so this is ordinary pacing, and the next step
    // takes its time from the elapsed clock without the rest rule.
    if (due <= engine.Time()) {
        rested_ = false;
        if (engine.SceneLoadPending()) {
            // A new screen (the mode after the splash) is built and shown now, not a refresh later.
            pump_.PumpPending();
            return !ShouldQuit();
        }
        PumpUntil(engine, next);
        return !ShouldQuit();
    }
    rested_ = true;
    auto wake = Clock::time_point::max();
    // An infinite due time means no timer is set, and wake stays at the maximum. Otherwise the
    // wait is cut to one day, which keeps the cast to clock ticks in range; waking early only runs
    // a frame. Taking the later of the two times keeps close timers from running frames faster
    // than the pacer allows: one due in 5 ms still waits for the next start.
    if (due < std::numeric_limits<double>::infinity()) {
        const auto untilDue = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(std::min(due - engine.Time(), 86400.0)));
        wake = std::max(next, start + untilDue);
    }
    // Checked first because adding the maximum duration to a time point would overflow.
    if (longestRest != Clock::duration::max()) {
        wake = std::min(wake, start + longestRest);
    }
    WaitForEvent(engine, wake);
    return !ShouldQuit();
}

// Turns a delay in seconds into a time point: 0.5 becomes half a second from now. Written as a
// negated comparison so that infinity, NaN and delays of a day or more all become the maximum,
// which the wait loops treat as nothing due.
FramePacer::Clock::time_point SdlBackend::BetweenFramesDue(double seconds)
{
    using Clock = FramePacer::Clock;
    if (!(seconds < 86400.0)) {
        return Clock::time_point::max();
    }
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

void SdlBackend::PumpUntil(Engine& engine, FramePacer::Clock::time_point deadline)
{
    // Splits the wait at each due time of the between-frames hooks, whose run returns the delay to
    // the next one. With nothing due before the deadline, only the last pump runs.
    while (betweenFramesDue_ < deadline && !ShouldQuit()) {
        pump_.PumpUntil(betweenFramesDue_);
        betweenFramesDue_ = BetweenFramesDue(engine.RunBetweenFrames());
    }
    pump_.PumpUntil(deadline);
}

void SdlBackend::WaitForEvent(Engine& engine, FramePacer::Clock::time_point deadline)
{
    while (betweenFramesDue_ < deadline && !ShouldQuit()) {
        // Unlike PumpUntil, an arriving event ends the whole wait, so the next frame can respond
        // to it at once.
        if (pump_.WaitForEvent(betweenFramesDue_)) {
            return;
        }
        betweenFramesDue_ = BetweenFramesDue(engine.RunBetweenFrames());
    }
    pump_.WaitForEvent(deadline);
}

// Runs the render pass first in signing mode, to get a signature of the picture, and again for
// real only if that differs from the presented one or a redraw is forced.
void SdlBackend::Draw()
{
    if (window_->PixelWidth() != Screen::Get().Width() || window_->PixelHeight() != Screen::Get().Height()) {
        SyncScreen();
    }
    pass_.SetTextureLimit(Device::Services().GlobalTextureLimit());
    // Drawing and presenting cost far more than the app's frame: first see whether anything changed.
    const bool forced = captureRequested_ || redraw_.exchange(false);
    device_->SetSigning(true);
    pass_.Draw(*device_);
    device_->SetSigning(false);
    if (captureRequested_) {
        // A frame read back shows every picture it asked for.
        if (auto* worker = RasterWorker::Find(); worker && worker->Pending() > 0) {
            // The late pictures change what the pass draws, so the signature is taken again to
            // match the frame that will be presented.
            worker->Finish();
            device_->SetSigning(true);
            pass_.Draw(*device_);
            device_->SetSigning(false);
        }
    }
    if (!forced && device_->Signature() == presentedSignature_) {
        return;
    }
    presentedSignature_ = device_->Signature();
    pass_.Draw(*device_);
    if (captureRequested_) {
        // A picture let go since it was last drawn is asked for only when drawn: drawn again once it came.
        if (auto* worker = RasterWorker::Find(); worker && worker->Pending() > 0) {
            worker->Finish();
            pass_.Draw(*device_);
        }
        captureRequested_ = false;
        if (capture_) {
            SDL_FreeSurface(capture_);
        }
        const int w = window_->PixelWidth();
        const int h = window_->PixelHeight();
        capture_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // Must happen before the present, after which SDL no longer guarantees the back buffer's
        // contents. On failure capture_ becomes null and CapturedPixel answers with clear.
        if (capture_ &&
            SDL_RenderReadPixels(window_->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, capture_->pixels,
                                 capture_->pitch) != 0) {
            Log::Warning(std::string("Cannot read the frame back: ") + SDL_GetError());
            SDL_FreeSurface(capture_);
            capture_ = nullptr;
        }
    }
    // Only the present lies between these two calls, so the pacer can tell time spent waiting from
    // time spent working.
    pacer_.PresentStarted(FramePacer::Clock::now());
    SDL_RenderPresent(window_->Renderer());
    pacer_.PresentFinished(FramePacer::Clock::now());
    ++presentedFrames_;
    // What a user waits for, per screen: the benchmark times these lines.
    if (const std::string& scene = Engine::Get().ActiveSceneName(); scene != presentedScene_) {
        presentedScene_ = scene;
        Log::Info("First frame presented: " + scene);
    }
}

Color SdlBackend::CapturedPixel(int x, int y) const
{
    if (!capture_ || x < 0 || y < 0 || x >= capture_->w || y >= capture_->h) {
        return Color::Clear();
    }
    // Rows are pitch bytes apart, which may be more than the width times 4, so the row is found in
    // bytes and only then indexed as 32-bit pixels.
    const auto* row = static_cast<const Uint8*>(capture_->pixels) + y * capture_->pitch;
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], capture_->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

} // namespace Platform
