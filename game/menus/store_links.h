#pragma once
// The two store links of the main menu. They are settings: change them here, not in the menus.
#include <string_view>

namespace game::storelinks {

// The store's search page for the publisher's games ("more" of the 3D menu).
inline constexpr std::string_view kMoreGames = "https://play.google.com/store/search?q=lanesplit%20games";
// The publisher's developer page in the store (the interface menu's more-apps button).
inline constexpr std::string_view kDeveloperPage =
    "https://play.google.com/store/apps/developer?id=Lanesplit";

}  // namespace game::storelinks
