#pragma once
// Opens a web address in the system's browser. The window backend installs the platform's opener; a
// headless run (and a test world) has none and only logs the address, so no browser ever opens there.
#include <functional>
#include <string>

#include "engine/core/service.h"

namespace engine {

class World;

class SystemBrowser : public Service {
public:
    // Returns whether the platform took the address.
    std::function<bool(const std::string& url)> opener;

    void openUrl(const std::string& url);

    // The world's browser, added on first use when the app did not install one.
    static SystemBrowser& of(World& world);
};

}  // namespace engine
