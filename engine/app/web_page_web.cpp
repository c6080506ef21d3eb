/*
 * Runs the engine in a browser tab, where the browser owns the loop and calls tick until the frame
 * function returns false. One Page object holds the shared state: runPage stores the callbacks and
 * starts the loop, pace may come before or after it, and the exported C functions let page script
 * ask for a flush, hand in motion and read the probe text.
 */
#include <emscripten/emscripten.h>

#include <algorithm>
#include <utility>

#include "engine/app/web_page.h"

namespace engine::web {

namespace {

struct Page {
    std::function<bool()> frame;
    std::function<void()> flush, end;
    std::function<std::string()> probe;
    std::string probeText;
    std::optional<glm::vec3> motion;
    bool running = false;
    long long frames = 0;
    int capHz = 0;
    bool vsync = true;
    double periodMs = 0, dueMs = 0;  // a cap below the display's rate skips display frames
};

// The page lives as long as the tab: the browser calls into it between frames.
Page& page() {
    static Page* p = new Page;
    return *p;
}

constexpr double kEarlyMs = 2.0;  // display frames arrive a little early or late

// Emscripten takes a timing only for a loop that exists, so a pace set earlier just stays in Page
// until runPage applies it.
void applyPace() {
    Page& p = page();
    if (!p.running) return;
    if (p.vsync || p.capHz <= 0) {
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
        p.periodMs = p.capHz > 0 ? 1000.0 / p.capHz : 0.0;
    } else {
        // Whole milliseconds: a cap of 60 waits 16, and one above 1000 would give 0 without the
        // max.
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, std::max(1, 1000 / p.capHz));
        p.periodMs = 0;
    }
}

void tick() {
    Page& p = page();
    if (p.periodMs > 0) {
        const double now = emscripten_get_now();
        if (now + kEarlyMs < p.dueMs) return;
        // Stepping from the due time keeps early and late frames from adding up: at a cap of 50,
        // due at 100 and called at 99, the next is due at 120. After a long gap now wins, so
        // missed frames are not caught up.
        p.dueMs = std::max(p.dueMs + p.periodMs, now);
    }
    if (p.frame()) {
        if (p.frames++ == 0)
            EM_ASM({
                if (Module.onFirstFrame) Module.onFirstFrame();
            });
        return;
    }
    emscripten_cancel_main_loop();
    p.running = false;
    if (p.end) p.end();
}

}  // namespace

void runPage(std::function<bool()> frame, std::function<void()> flush, std::function<void()> end) {
    Page& p = page();
    p.frame = std::move(frame);
    p.flush = std::move(flush);
    p.end = std::move(end);
    p.running = true;
    // The last 0 makes this call return rather than unwind the stack, so applyPace still runs.
    emscripten_set_main_loop(tick, 0, 0);
    applyPace();
}

void pace(int capHz, bool vsync) {
    Page& p = page();
    p.capHz = capHz;
    p.vsync = vsync;
    applyPace();
}

std::optional<glm::vec3> takeMotion() {
    return std::exchange(page().motion, std::nullopt);
}

void offerDownload(const std::string& path) {
    EM_ASM(
        {
            const path = UTF8ToString($0);
            try {
                const data = FS.readFile(path);
                const link = document.createElement('a');
                link.href = URL.createObjectURL(new Blob([data], {
                    type:
                        'image/png'
                }));
                link.download = path.split('/').pop();
                document.body.appendChild(link);
                link.click();
                link.remove();
                setTimeout(
                    function() { URL.revokeObjectURL(link.href); }, 10000);
            } catch (e) {
                console.warn('no download of ' + path + ': ' + e);
            }
        },
        path.c_str());
}

bool openLink(const std::string& url) {
    // rfind from 0 can match only at the start, so this is a prefix test, and it is
    // case-sensitive.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
    return true;
}

void setProbe(std::function<std::string()> probe) {
    page().probe = std::move(probe);
}

}  // namespace engine::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void lanesplit_page_hidden() {
    auto& p = engine::web::page();
    if (p.flush) p.flush();
}

EMSCRIPTEN_KEEPALIVE void lanesplit_motion(float x, float y, float z) {
    engine::web::page().motion = glm::vec3(x, y, z);
}

EMSCRIPTEN_KEEPALIVE const char* lanesplit_probe() {
    auto& p = engine::web::page();
    // The text stays in Page because the caller gets a bare pointer, good until the next probe
    // call.
    p.probeText = p.probe ? p.probe() : std::string("{}");
    return p.probeText.c_str();
}

}  // extern "C"
