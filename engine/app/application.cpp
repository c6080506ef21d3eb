#include "engine/app/application.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/ads/local_ad_provider.h"
#include "engine/app/frame_stats.h"
#include "engine/app/perf_overlay.h"
#include "engine/app/system_browser.h"
#include "engine/app/view_quality.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/log_file.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input_backend.h"
#include "engine/physics/physics_world.h"
#include "engine/render/frame_signature.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay_2d.h"
#include "engine/render/render_services.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "engine/render/window.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/sqlite_store.h"
#include "engine/tween/tween_system.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "engine/app/web_page.h"
#endif

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kInBrowser = true;
#else
constexpr bool kInBrowser = false;
#endif
constexpr double kFixedFrame = 1.0 / 60.0;
constexpr double kMaxFrame = 0.1;  // a stall (window drag, breakpoint) must not fling the physics
const char* const kSaveFile = "progress.db";
constexpr int kWindowIconSize = 64;  // window managers scale it for the title bar and the switcher

enum class Mode { Window, Headless, Screenshot };

// Fades act on what an object draws: its renderers' and texts' opacity, children included.
void installOpacityHandler(TweenSystem& tweens) {
    tweens.setOpacityHandler(
        [](GameObject& g) {
            if (auto* r = g.getComponentInChildren<MeshRenderer>(true); r && r->sharedMaterial())
                return r->sharedMaterial()->opacity();
            if (auto* t = g.getComponentInChildren<TextMesh>(true)) return t->opacity();
            return 1.0f;
        },
        [](GameObject& g, float a) {
            for (MeshRenderer* r : g.getComponentsInChildren<MeshRenderer>(true)) r->material().setOpacity(a);
            for (TextMesh* t : g.getComponentsInChildren<TextMesh>(true)) t->setOpacity(a);
        });
}

std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

const SceneInfo* firstScene(World& world, const AppOptions& options, const GameHooks& hooks,
                            std::string& error) {
    SceneRegistry& scenes = world.scenes();
    const std::string wanted = !options.scene.empty() ? options.scene
                               : hooks.defaultScene   ? hooks.defaultScene(options)
                                                      : std::string();
    if (!wanted.empty()) {
        // A name on the command line is taken exactly (the scene lookup's own leniency serves the
        // game's loads, not flags).
        for (const SceneInfo& s : scenes.all())
            if (s.name == wanted) return &s;
        error = "unknown scene '" + wanted + "' (names are exact); scenes:";
        for (const SceneInfo& s : scenes.all()) error += " " + s.name;
        return nullptr;
    }
    if (const SceneInfo* s = scenes.findByIndex(0)) return s;
    // No scene at index 0: the lowest build index.
    const SceneInfo* best = nullptr;
    for (const SceneInfo& s : scenes.all())
        if (!best || s.buildIndex < best->buildIndex) best = &s;
    if (!best) error = "no scenes registered";
    return best;
}

// Relative screenshot names the game asks for go to the screenshot folder, not wherever we were started.
// Returns the files asked for.
std::vector<std::string> placeCaptures(Screen& screen) {
    std::vector<std::string> placed;
    if (!screen.hasCaptureRequests()) return placed;
    for (std::string path : screen.takeCaptureRequests()) {
        std::filesystem::path p(path);
        if (p.is_relative()) {
            std::error_code ec;
            std::filesystem::create_directories(screen.captureDirectory(), ec);
            p = screen.captureDirectory() / p;
        }
        screen.captureScreenshot(p.string());
        placed.push_back(p.string());
    }
    return placed;
}

void applyResolutionRequest(Screen& screen, Window* window) {
    auto r = screen.takeResolutionRequest();
    if (!r) return;
    if (window) {
        window->setFullScreen(r->fullScreen);
        if (!r->fullScreen) window->setSize(r->width, r->height);
        const glm::ivec2 px = window->drawableSize();
        screen.setSize(px.x, px.y);
        screen.setFullScreenState(window->fullScreen());
    } else {
        screen.setSize(r->width, r->height);
        screen.setFullScreenState(r->fullScreen);
    }
}

struct NoDisplay : std::runtime_error {
    NoDisplay() : std::runtime_error("no display") {}
};

bool invisibleVideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    return name.empty() || name == "offscreen" || name == "dummy" || name == "evdev";
}

// Nothing to show a window on: no X11 or Wayland display named, and no driver asked for by name.
bool noDisplayAtAll() {
    auto set = [](const char* var) {
        const char* v = std::getenv(var);
        return v && *v;
    };
    return !set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY");
}

// The display's refresh rate, 60 when it is unknown: the window loop never renders faster, vsync or not.
[[maybe_unused]] double frameCapHz(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60.0;
}

// Another game holding the data folder's lock: both may run (every read-change-write of the save is
// one transaction on the file), but say so. The lock lives as long as the returned descriptor.
int claimDataFolder(const std::filesystem::path& dir) {
    const std::filesystem::path lock = dir / ".running.lock";
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        Log::warning("Another game is running on the data folder " + dir.string() +
                     ": both may play, and each one's progress is saved");
    return fd;
}

// Screenshots render through SDL's offscreen driver (a real GL context from Mesa's EGL, no display
// needed, and never a half-covered window on a desktop). Returns whether we chose the driver.
bool preferOffscreenVideo() {
    if (std::getenv("SDL_VIDEODRIVER")) return false;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return true;
}

std::unique_ptr<Window> openWindow(Mode mode, const AppOptions& options, const GameHooks& hooks) {
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    if (mode != Mode::Screenshot) {
        // No multisampled surface: the 3D view is multisampled in its own target when that is chosen
        // (view_quality.h), and a software renderer is spared the cost on the HUD as well.
        if (hooks.windowIcon) wo.icon = hooks.windowIcon(kWindowIconSize);
        auto window = std::make_unique<Window>(wo);
        // Without a display SDL falls back to a driver nobody can see; only a driver asked for by name
        // (tests, the soak tool) may be one.
        if (!std::getenv("SDL_VIDEODRIVER") && invisibleVideoDriver()) throw NoDisplay();
        return window;
    }
    wo.resizable = false;
    wo.vsync = false;
    const bool chose = preferOffscreenVideo();
    try {
        return std::make_unique<Window>(wo);
    } catch (const std::exception&) {
        if (!chose) throw;
        // No offscreen driver in this SDL build: a hidden window on the display instead.
        unsetenv("SDL_VIDEODRIVER");
        wo.hidden = true;
        return std::make_unique<Window>(wo);
    }
}

// Writes that met a busy save are retried when the game pauses (time stops), as at the next write and
// on quitting.
struct PauseRetry {
    bool wasPaused = false;
    void afterFrame(World& world) {
        const bool paused = world.time().timeScale == 0.0;
        if (paused && !wasPaused)
            if (auto* store = world.findService<KeyValueStore>()) store->flush();
        wasPaused = paused;
    }
};

// What drives the frames besides the clock: the record being played (if any), the recorder and the
// frame figures.
struct RunDrive {
    const InputRecord* replay = nullptr;
    InputRecorder* recorder = nullptr;
    const GameHooks* hooks = nullptr;
    std::uint64_t seed = 0;
    bool keepForFile = false;  // --record: the last record is written at the end (from the first scene on)
    long long sceneLoads = -1;
    FrameStats stats;
    glm::vec2 recordedScreen{-1.0f};

    // After a scene was built: a record starts at the first frame of a scene the game names (and of the
    // first scene for --record); elsewhere nothing is kept that nobody needs.
    void afterSceneLoads(World& world) {
        if (!recorder || world.sceneLoads() == sceneLoads) return;
        const bool first = sceneLoads < 0;
        sceneLoads = world.sceneLoads();
        bool starts = false;
        if (hooks->recordStartsHere)
            world.guard(nullptr, "record start", [&] { starts = hooks->recordStartsHere(world); });
        if (starts || (first && keepForFile)) {
            recorder->begin(recordStart(world));
            recordedScreen = glm::vec2(-1.0f);  // the new record's first frame names the screen
        } else {
            recorder->release();
        }
    }
    InputRecord recordStart(World& world) const {
        InputRecord r;
        r.release = hooks->release;
        r.compatibility = hooks->compatibility;
        r.scene = world.activeScene() ? world.activeScene()->name : std::string();
        r.seed = seed;
        const World::RandomStart random = world.sceneRandomStart();
        r.randomState = random.random;
        r.sceneryState = random.scenery;
        if (hooks->describeRun)
            world.guard(nullptr, "record settings", [&] { hooks->describeRun(world, r); });
        // A key pressed in the menu and still held is part of how the race starts.
        if (const Input* input = world.findService<Input>()) {
            r.held = input->heldState();
            r.lastPress = input->lastPress();
        }
        return r;
    }

    bool replaying(long long frame) const {
        return replay && frame < static_cast<long long>(replay->frames.size());
    }
    // Feeds the recorded frame's input and screen size and gives its length.
    double replayFrame(Input& input, Screen& screen, long long frame) const {
        const InputFrame& f = replay->frames[static_cast<size_t>(frame)];
        for (const InputEvent& e : f.events) {
            if (e.kind == InputEvent::Kind::Screen)
                screen.setSize(static_cast<int>(e.value.x), static_cast<int>(e.value.y));
            else
                e.feed(input);
        }
        return f.dt;
    }
    // Closes the frame in the record, with the screen's size when it changed.
    void endFrame(const Screen& screen, double dt) {
        if (!recorder) return;
        if (recorder->recording() && screen.size() != recordedScreen) {
            recordedScreen = screen.size();
            recorder->add({.kind = InputEvent::Kind::Screen, .value = {recordedScreen, 0.0f}});
        }
        recorder->endFrame(dt);
    }
};

double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// The window's frames, one call of frame() each: a loop of them here, the browser's frames in a page.
class WindowLoop {
public:
    WindowLoop(World& world, Window& window, Renderer& renderer, const AppOptions& options,
               const GameHooks& hooks, std::chrono::steady_clock::time_point started, RunDrive& drive)
        : world_(world),
          window_(window),
          renderer_(renderer),
          options_(options),
          hooks_(hooks),
          started_(started),
          drive_(drive),
          input_(world.service<Input>()),
          screen_(world.service<Screen>()),
          backend_(input_) {
        backend_.setWindow(window.handle());
#ifdef __EMSCRIPTEN__
        SystemBrowser::of(world).opener = web::openLink;
#else
        SystemBrowser::of(world).opener = [](const std::string& url) {
            return SDL_OpenURL(url.c_str()) == 0;
        };
#endif
        pace();
        nextFrame_ = last_;
        if (software_)
            Log::line(
                "software renderer (" + window.glRenderer() +
                "): the 3D view is drawn smaller, without multisampling, unless --render-scale or --msaa "
                "say otherwise");
    }

    // One frame: events, the world's step, the picture. False when the game is over (closed or quit).
    bool frame() {
        const long long frame = frame_++;
        const bool replaying = drive_.replaying(frame);
        if (drive_.replay && frame == static_cast<long long>(drive_.replay->frames.size()) && frame > 0)
            Log::result("replay finished: the controls are yours");
        bool quit = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11) {
                window_.toggleFullScreen();
                screen_.setFullScreenState(window_.fullScreen());
            }
            if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F3) {
                overlay_.toggle();
                const glm::vec2 band = overlay_.shown ? PerfOverlay::bandSize() : glm::vec2(0.0f);
                screen_.keepTopBand(0.0f, band.x, band.y);
            }
            // Shown again, uncovered or resized: the screen needs its picture even if nothing moved, and
            // the 3D view is drawn afresh rather than trusted to have come through.
            if (e.type == SDL_WINDOWEVENT) {
                redraw_ = true;
                renderer_.redrawView();
            }
            // A replay's input is the record's alone.
            if (!replaying) backend_.handle(e);
        }
#ifdef __EMSCRIPTEN__
        if (const auto motion = web::takeMotion(); motion && !replaying) backend_.feedSensorReading(*motion);
#endif
        if (quit) return false;
        const auto now = std::chrono::steady_clock::now();
        const double interval = std::chrono::duration<double>(now - last_).count();
        double dt = first_ ? kFixedFrame : interval;
        last_ = now;
        if (!first_) drive_.stats.add(interval, renderer_.stats().drawCalls);
        dt = std::clamp(dt, 0.0, kMaxFrame);
        if (replaying)
            dt = drive_.replayFrame(input_, screen_, frame);
        else
            backend_.afterEvents(static_cast<float>(dt));
        if (hooks_.beforeFrame)
            world_.guard(nullptr, "beforeFrame", [&] { hooks_.beforeFrame(world_, frame); });
        drive_.afterSceneLoads(world_);  // a scene the hook loaded starts with this frame
        drive_.endFrame(screen_, dt);
        world_.step(dt);
        if (world_.quitRequested()) return false;
        drive_.afterSceneLoads(world_);
        applyResolutionRequest(screen_, &window_);
        if (screen_.neverSleep() != screenSaverOff_) {
            screenSaverOff_ = screen_.neverSleep();
            screenSaverOff_ ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        }
        const glm::ivec2 px = window_.drawableSize();
        // A replay's world sees the recorded screen; the picture still fills the window.
        if (!drive_.replaying(frame + 1)) screen_.setSize(px.x, px.y);
        screen_.setWindowSize(window_.size().x, window_.size().y);
        const std::vector<std::string> captures = placeCaptures(screen_);
        overlay_.draw(Overlay2D::of(world_), px, drive_.stats);
        const ViewQuality quality =
            chooseViewQuality(options_, screen_.chosenRenderScale(), screen_.chosenMsaa(), software_, px);
        renderer_.setViewQuality(quality.scale, quality.samples, quality.vertexLighting);
        const std::uint64_t picture = frameSignature(world_, px, quality.scale, quality.samples);
        const bool draw = redraw_ || picture != shown_ || screen_.hasCaptureRequests();
        if (draw) world_.guard(nullptr, "render", [&] { renderer_.render(world_, px.x, px.y); });
#ifdef __EMSCRIPTEN__
        // A page's files live in its memory: a screenshot reaches the person as a download.
        for (const std::string& path : captures)
            if (std::filesystem::exists(path)) web::offerDownload(path);
#endif
        pace();
        if (draw) {
            window_.swap();
            shown_ = picture;
            redraw_ = false;
        }
        pauseRetry_.afterFrame(world_);
        if (first_ && options_.dev) {
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_)
                    .count();
            Log::line("first frame drawn after " + std::to_string(static_cast<int>(ms)) + " ms");
        }
        first_ = false;
        return true;
    }

    // The cap: wait out the rest of this frame's period (a late frame starts the next one at once).
    void waitForNextFrame() {
        nextFrame_ += framePeriod_;
        const auto after = std::chrono::steady_clock::now();
        if (nextFrame_ > after)
            std::this_thread::sleep_until(nextFrame_);
        else
            nextFrame_ = after;
    }

    void finish() {
        if (hooks_.onWindowExit) world_.guard(nullptr, "onWindowExit", [&] { hooks_.onWindowExit(world_); });
    }

private:
    // The game's frame cap (0: the display's rate) and vsync, followed whenever it changes them.
    void pace() {
        if (screen_.frameCap() == appliedCap_ && appliedVsync_ == screen_.vsync()) return;
        appliedCap_ = screen_.frameCap();
        appliedVsync_ = screen_.vsync();
#ifdef __EMSCRIPTEN__
        web::pace(appliedCap_, *appliedVsync_);
#else
        const double hz = appliedCap_ > 0 ? appliedCap_ : frameCapHz(window_.handle());
        framePeriod_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / hz));
        SDL_GL_SetSwapInterval(*appliedVsync_ ? 1 : 0);
#endif
    }

    World& world_;
    Window& window_;
    Renderer& renderer_;
    const AppOptions& options_;
    const GameHooks& hooks_;
    std::chrono::steady_clock::time_point started_;
    RunDrive& drive_;
    Input& input_;
    Screen& screen_;
    SdlInputBackend backend_;
    bool screenSaverOff_ = false;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point nextFrame_;
    std::chrono::steady_clock::duration framePeriod_ = std::chrono::steady_clock::duration::zero();
    int appliedCap_ = -1;
    std::optional<bool> appliedVsync_;
    PauseRetry pauseRetry_;
    PerfOverlay overlay_;
    const bool software_ = isSoftwareRenderer(window_.glRenderer());
    // A still screen is not drawn again (frame_signature.h): the last picture stays on the screen.
    bool redraw_ = true;
    std::uint64_t shown_ = 0;
    bool first_ = true;
    long long frame_ = 0;
};

int runFixed(World& world, Renderer* renderer, Window* window, const AppOptions& options,
             const GameHooks& hooks, RunDrive& drive) {
    Screen& screen = world.service<Screen>();
    long long frames = std::max(1LL, std::llround(options.runSeconds() / kFixedFrame));
    // A replay lasts as long as its record, or --seconds when that is shorter.
    if (drive.replay) {
        const auto recorded = static_cast<long long>(drive.replay->frames.size());
        frames = options.seconds ? std::min(frames, recorded) : recorded;
    }
    Input& input = world.service<Input>();
    bool warnedCaptures = false;
    PauseRetry pauseRetry;
    for (long long frame = 0; frame < frames; ++frame) {
        // Timed only when asked: a plain headless run stays as fast as it was.
        const auto frameStart =
            options.stats ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
        const double dt = drive.replaying(frame) ? drive.replayFrame(input, screen, frame) : kFixedFrame;
        if (hooks.beforeFrame) world.guard(nullptr, "beforeFrame", [&] { hooks.beforeFrame(world, frame); });
        drive.afterSceneLoads(world);  // a scene the hook loaded starts with this frame
        drive.endFrame(screen, dt);
        world.step(dt);
        if (world.quitRequested()) break;
        drive.afterSceneLoads(world);
        pauseRetry.afterFrame(world);
        applyResolutionRequest(screen, window);
        if (!renderer && screen.hasCaptureRequests()) {
            if (!warnedCaptures) Log::warning("screenshots need a window; headless runs skip them");
            warnedCaptures = true;
            screen.takeCaptureRequests();
        }
        if (options.stats) drive.stats.add(secondsSince(frameStart), 0);
    }
    // A screenshot run's figures: its simulated frames, then the one frame it draws.
    const auto drawStart = std::chrono::steady_clock::now();
    if (!options.screenshotMode()) {
        if (hooks.onExit) world.guard(nullptr, "onExit", [&] { hooks.onExit(world); });
        return 0;
    }
    // The picture: the last simulated frame at the requested size.
    const glm::ivec2 px = window->drawableSize();
    screen.setSize(px.x, px.y);
    placeCaptures(screen);
    // A picture at full quality unless the flags ask for less.
    renderer->setViewQuality(options.renderScale > 0.0f ? options.renderScale : 1.0f,
                             std::max(options.msaa, 0));
    bool drawn = world.guard(nullptr, "render", [&] { renderer->render(world, px.x, px.y); });
    drive.stats.add(secondsSince(drawStart), renderer->stats().drawCalls);
    if (!drawn || !renderer->capturePng(options.screenshot, PngPlacement::Replace)) {
        std::fprintf(stderr, "lanesplit: could not write %s\n", options.screenshot.c_str());
        return 1;
    }
    std::printf("%s\n", options.screenshot.c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace

void installEngineServices(World& world, const AppOptions& options, const ServiceOptions& services) {
    // Order matters only within a hook: Input settles edges first in beginFrame; the rest run in the
    // order they were added within each phase.
    world.addService(std::make_unique<Input>());
    installRenderServices(world);
    Screen::of(world).setSize(options.width, options.height);
    Screen::of(world).setCaptureDirectory(options.screenshotDirectory());
    world.addService(std::make_unique<PhysicsWorld>());
    installOpacityHandler(world.addService(std::make_unique<TweenSystem>()));
    world.addService(std::make_unique<AudioMixer>(services.sound));
    installLocalAds(world);
    if (services.inMemoryStore) {
        world.addService<KeyValueStore>(std::make_unique<MemoryStore>());
    } else {
        const std::filesystem::path dir = options.dataDirectory();
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        world.addService<KeyValueStore>(std::make_unique<SqliteStore>(dir / kSaveFile));
    }
}

namespace {

// Everything one run holds, from its window to its end. In the browser the page's frames go on after
// runApplication has returned, so this lives on the heap with its own copies of the options and hooks.
struct Run {
    AppOptions options;
    GameHooks hooks;
    std::unique_ptr<Window> window;  // outlives the world: the renderer frees its GL objects first
    // Declared before the world, so the log file takes the world's last lines as it closes.
    std::unique_ptr<LogFile> logFile;
    std::optional<InputRecord> replay;
    int folderLock = -1;
    std::unique_ptr<World> world;
    Renderer* renderer = nullptr;
    InputRecorder* recorder = nullptr;
    RunDrive drive;
    std::unique_ptr<WindowLoop> loop;

    // What a run does at its end: the record and figures asked for, then the save's last writes.
    void close(Mode mode) {
        if (!options.record.empty()) {
            const std::string why = writeRecordFile(options.record, recorder->snapshot());
            if (why.empty())
                Log::result("run recorded to " + options.record + " (" +
                            std::to_string(recorder->frameCount()) + " frames)");
            else
                std::fprintf(stderr, "lanesplit: %s\n", why.c_str());
        }
        if (options.stats && mode != Mode::Headless) {
            std::printf("%s\n", drive.stats.summary().c_str());
            std::fflush(stdout);
        }
    }
    ~Run() {
        loop.reset();
        if (world) {
            world->service<Input>().setRecorder(nullptr);  // the services go in no promised order
            world->service<KeyValueStore>().flush();
        }
        if (renderer) renderer->releaseGraphics();
        world.reset();  // the store closes here: a last try for writes still waiting, and a log of any lost
        window.reset();
        if (folderLock >= 0) ::close(folderLock);
    }
};

#ifdef __EMSCRIPTEN__
// The browser's frames drive the window from here on; the run is never torn down (the tab's end is
// the process's), so the save is written whenever the page is hidden and when the game quits.
void handToPage(std::unique_ptr<Run> owned) {
    Run* run = owned.release();
    auto flush = [run] {
        if (auto* store = run->world->findService<KeyValueStore>()) store->flush();
    };
    web::setProbe([run] { return run->hooks.describeState ? run->hooks.describeState(*run->world) : "{}"; });
    web::runPage([run] { return run->loop->frame(); }, flush,
                 [run, flush] {
                     run->loop->finish();
                     run->close(Mode::Window);
                     flush();
                     EM_ASM({
                         if (Module.onGameEnded) Module.onGameEnded();
                     });
                 });
}
#endif

}  // namespace

int runApplication(const AppOptions& options, const GameHooks& hooks) {
    const auto started = std::chrono::steady_clock::now();
    Log::setVerbose(options.verbose);
    const Mode mode = options.screenshotMode() ? Mode::Screenshot
                      : options.headless       ? Mode::Headless
                                               : Mode::Window;
    auto run = std::make_unique<Run>();
    run->options = options;
    run->hooks = hooks;

    // A page always has its canvas: the display check is a desktop's.
    if (!kInBrowser && mode == Mode::Window && noDisplayAtAll()) {
        std::fprintf(stderr, "no display: use --headless or --screenshot\n");
        return 1;
    }
    if (mode != Mode::Headless) {
        try {
            run->window = openWindow(mode, options, hooks);
        } catch (const NoDisplay&) {
            std::fprintf(stderr, "no display: use --headless or --screenshot\n");
            return 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "lanesplit: no window (%s); try --headless\n", e.what());
            return 1;
        }
    }

    // A replay is read before anything runs: a record that cannot be played is refused with its reason;
    // so is a place a record can't be written to.
    if (options.replaying()) {
        DecodedRecord d = readRecordFile(options.replay, hooks.compatibility);
        if (!d.ok()) {
            std::fprintf(stderr, "lanesplit: cannot replay: %s\n", d.error.c_str());
            return 2;
        }
        run->replay = std::move(d.record);
    }
    if (!options.record.empty()) {
        if (const std::string why = recordTargetProblem(options.record); !why.empty()) {
            std::fprintf(stderr, "lanesplit: cannot record: %s\n", why.c_str());
            return 2;
        }
    }

    std::error_code dirError;
    std::filesystem::create_directories(options.dataDirectory(), dirError);
#ifndef __EMSCRIPTEN__
    // A page has no thread for the log's writer; its console shows the log instead.
    run->logFile = std::make_unique<LogFile>(options.dataDirectory());
#endif
    run->folderLock = claimDataFolder(options.dataDirectory());
    const std::uint64_t seed =
        run->replay ? run->replay->seed : options.seed.value_or(mode == Mode::Window ? clockSeed() : 1);
    run->world = std::make_unique<World>(seed);
    World& world = *run->world;
    installEngineServices(world, options,
                          {mode == Mode::Window ? AudioDeviceKind::Sdl : AudioDeviceKind::Silent, false});
    Renderer* renderer = run->window ? &world.addService(std::make_unique<Renderer>()) : nullptr;
    run->renderer = renderer;
    if (run->window) {
        const glm::ivec2 px = run->window->drawableSize();
        world.service<Screen>().setSize(px.x, px.y);
    }

    InputRecorder& recorder = world.addService(std::make_unique<InputRecorder>());
    run->recorder = &recorder;
    world.service<Input>().setRecorder(&recorder);
    RunDrive& drive = run->drive;
    drive.recorder = &recorder;
    drive.replay = run->replay ? &*run->replay : nullptr;
    drive.hooks = &run->hooks;  // the run's own copy: in a page the frames outlive the caller's
    drive.seed = seed;
    drive.keepForFile = !options.record.empty();
    recorder.keepForFile(drive.keepForFile);

    int code = 0;
    if (hooks.setup && !world.guard(nullptr, "game setup", [&] { hooks.setup(world, options); })) code = 1;
    if (code == 0 && run->replay) {
        std::string why;
        if (hooks.applyRun)
            world.guard(nullptr, "replay settings", [&] { why = hooks.applyRun(world, *run->replay); });
        if (!why.empty()) {
            std::fprintf(stderr, "lanesplit: cannot replay %s: %s\n", options.replay.c_str(), why.c_str());
            code = 2;
        }
    }
    std::string error;
    const SceneInfo* scene = nullptr;
    if (code == 0 && run->replay) {
        // The record starts in its own scene, with the generators as they were there.
        scene = world.scenes().find(run->replay->scene);
        if (!scene) {
            std::fprintf(
                stderr, "lanesplit: cannot replay %s: it starts in the scene '%s', which this game has not\n",
                options.replay.c_str(), run->replay->scene.c_str());
            code = 2;
        }
        world.restoreRandom({run->replay->randomState, run->replay->sceneryState});
    } else if (code == 0) {
        scene = firstScene(world, options, hooks, error);
        if (!scene) {
            std::fprintf(stderr, "lanesplit: %s\n", error.c_str());
            code = options.scene.empty() ? 1 : 2;
        }
    }
    if (code == 0) {
        // What the player held as the recorded race began is held again as it builds.
        if (run->replay) world.service<Input>().holdFrom(run->replay->held, run->replay->lastPress);
        world.loadScene(scene->name);
        drive.afterSceneLoads(world);
        if (mode == Mode::Window) {
            run->loop = std::make_unique<WindowLoop>(world, *run->window, *renderer, run->options, run->hooks,
                                                     started, drive);
#ifdef __EMSCRIPTEN__
            handToPage(std::move(run));
            return 0;
#else
            while (run->loop->frame()) run->loop->waitForNextFrame();
            run->loop->finish();
#endif
        } else {
            code = runFixed(world, renderer, run->window.get(), options, hooks, drive);
        }
        run->close(mode);
    }
    return code;
}

}  // namespace engine
