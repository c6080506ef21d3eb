#pragma once
// The browser page the game runs in (the WebAssembly build). The page's script (web/pre.js) keeps the
// save in the browser's storage, reads the device's motion and owns the page's events; this side hands
// it the frames and answers its calls:
//   lanesplit_page_hidden()   the page is being hidden or closed: waiting saves are written now
//   lanesplit_motion(x,y,z)   a motion reading in g, on Input's axes for the screen as it is turned
//   lanesplit_probe()         the game's state as JSON text, for the page's browser test
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace engine::web {

// Runs frame() at the browser's frame pacing until it returns false, then end(). Returns to the browser
// at once and for good: what the frames use must outlive the caller. flush() runs when the page is
// hidden or closed.
void runPage(std::function<bool()> frame, std::function<void()> flush, std::function<void()> end);

// The game's frame cap (0: the display's rate) and vsync in the browser's terms: with vsync the frames
// follow the display (every frame, or fewer for a lower cap); without it a timer at the cap's rate.
void pace(int capHz, bool vsync);

// The device's motion reading that arrived since the last call, if any.
std::optional<glm::vec3> takeMotion();

// Hands a file of the page's file system to the person as a download.
void offerDownload(const std::string& path);

// Opens a web address (http or https only) in a new tab that cannot reach back into the game's page.
bool openLink(const std::string& url);

// What lanesplit_probe() answers.
void setProbe(std::function<std::string()> probe);

}  // namespace engine::web
