#pragma once
// A screen's table from hit name (the name of the object a pointer's ray finds) to what a press or a
// release on it does. A behaviour that dispatches by name fills its tables once, in its constructor, and
// looks the hit name up in its press and release steps; the drag rule (a release that ends a drag does
// nothing) stays with the behaviour, which simply does not look up. A name without an action does nothing.
//
//   releases_.on("Play", [this] { startButton(); }).on("sound", [this] { toggleSound(); });
//   void MainMenu::release(std::string_view name) { releases_.run(name); }
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class HitActions {
public:
    using Action = std::function<void()>;

    HitActions& on(std::string name, Action action) {
        actions_.emplace_back(std::move(name), std::move(action));
        return *this;
    }

    // Runs the action of `name`; false when the table has none.
    bool run(std::string_view name) const {
        for (const auto& [hit, action] : actions_)
            if (hit == name) {
                action();
                return true;
            }
        return false;
    }

    bool has(std::string_view name) const {
        for (const auto& entry : actions_)
            if (entry.first == name) return true;
        return false;
    }

private:
    std::vector<std::pair<std::string, Action>> actions_;  // a handful per screen: a scan is enough
};

}  // namespace engine
