#pragma once
// The text form of every array entry of the saved progress: the elements in order, joined by "|".
// Floats are written in general notation with at most 7 significant digits ("0.3", a sum landing at
// 0.70000005 as "0.7"), ints in plain decimal. An empty array is never stored; an absent entry reads as
// an empty array.
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/key_value_store.h"

namespace game {

class KeystashX {
public:
    static bool SetFloatArray(engine::KeyValueStore& store, std::string_view key,
                              const std::vector<float>& floatArray);
    static std::vector<float> GetFloatArray(const engine::KeyValueStore& store, std::string_view key);
    static bool SetIntArray(engine::KeyValueStore& store, std::string_view key,
                            const std::vector<int>& intArray);
    static std::vector<int> GetIntArray(const engine::KeyValueStore& store, std::string_view key);

    // The element notation, shared with labels that show numbers the same way.
    static std::string floatText(float value);  // "%.7g": 66 -> "66", 118.8 -> "118.8"
    static std::string intText(int value);

    // Parses one stored text. A piece that does not parse (the writer never produces one) makes the whole
    // text unreadable: the result is empty and *ok, when given, is false.
    static std::vector<float> parseFloats(std::string_view text, bool* ok = nullptr);
    static std::vector<int> parseInts(std::string_view text, bool* ok = nullptr);
};

}  // namespace game
