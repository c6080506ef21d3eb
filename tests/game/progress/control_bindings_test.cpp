/*
 * The tests hold the default controls against the table in the README and check how stored slots
 * are read back. The first walks the default map and looks up each action's row in the README
 * text, so changing a default also means changing that table. The second puts raw numbers and text
 * into a memory store and has the bindings read from it.
 */
#include "game/progress/control_bindings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/memory_store.h"
#include "game/progress/saved_keys.h"

namespace game {
namespace {

using engine::Key;
using engine::PadButton;

// The cells of the README's controls row that starts with `action`.
std::vector<std::string> readmeRow(const std::string& action) {
    // The folder of this source file is tests/game/progress, so three steps up lead to the README.
    // If it can't be opened, the loop ends at once and the empty result fails the caller's check
    // for three cells.
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "../../../README.md");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| " + action, 0) != 0) continue;
        std::vector<std::string> cells;
        // Dropping the leading bar avoids an empty first cell: "| Fire | F | X |" splits into "
        // Fire ", " F " and " X ", and the closing bar adds no fourth.
        std::stringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
        return cells;
    }
    return {};
}

TEST(ControlBindings, TheReadmeTableShowsTheDefaults) {
    const engine::ActionMap map = controls::defaults();
    for (int a = 0; a < map.size(); ++a) {
        const engine::ActionBinding& b = map.action(a);
        SCOPED_TRACE(b.name);
        const std::vector<std::string> cells = readmeRow(b.name);
        ASSERT_EQ(cells.size(), 3u) << "a row | " << b.name << " | keys | controller |";
        for (Key k : b.keys) {
            if (k != Key::Unknown) {
                // The space in front makes the name start a word in the cell, so a one-letter key
                // is not found in the middle of another word.
                EXPECT_NE(cells[1].find(" " + std::string(engine::keyName(k))), std::string::npos)
                    << cells[1];
            }
        }
        for (PadButton p : b.buttons) {
            if (p != PadButton::Count) {
                EXPECT_NE(cells[2].find(" " + std::string(engine::padButtonName(p))), std::string::npos)
                    << cells[2];
            }
        }
    }
}

TEST(ControlBindings, UnusableStoredSlotsReadAsTheirDefaults) {
    engine::MemoryStore store;
    store.setInt(keys::ControlKey(controls::Fire, 0).name, 9999);                         // no such key
    store.setString(keys::ControlKey(controls::Race, 1).name, "W");                       // text
    store.setInt(keys::ControlButton(controls::View, 0).name, -7);                        // below "absent"
    store.setInt(keys::ControlKey(controls::Nitrous, 1).name, static_cast<int>(Key::N));  // usable
    // Count is the value that stands for a slot without a button, so storing it is a valid choice
    // and not an error.
    store.setInt(keys::ControlButton(controls::Pause, 1).name, static_cast<int>(PadButton::Count));
    const engine::ActionMap map = controls::read(store);
    EXPECT_EQ(map.action(controls::Fire).keys[0], Key::F);
    EXPECT_EQ(map.action(controls::Race).keys[1], Key::W);
    EXPECT_EQ(map.action(controls::View).buttons[0], PadButton::Back);
    EXPECT_EQ(map.action(controls::Nitrous).keys[1], Key::N);
    EXPECT_EQ(map.action(controls::Pause).buttons[1], PadButton::Count) << "an empty slot stays empty";
}

}  // namespace
}  // namespace game
