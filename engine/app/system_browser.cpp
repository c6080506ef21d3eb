/*
 * Passes an address to the installed opener and warns if it returns false; without an opener the
 * address is only logged.
 */
#include "engine/app/system_browser.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void SystemBrowser::openUrl(const std::string& url) {
    if (!opener) {
        Log::line("open URL " + url);
        return;
    }
    if (!opener(url)) Log::warning("could not open URL " + url);
}

// A browser added here has no opener yet.
SystemBrowser& SystemBrowser::of(World& world) {
    if (SystemBrowser* b = world.findService<SystemBrowser>()) return *b;
    return world.addService(std::make_unique<SystemBrowser>());
}

}  // namespace engine
