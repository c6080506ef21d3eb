/*
 * Converts float and int arrays to one bar-joined string entry and back. Both element types share
 * the same templates and differ only in the formatter used for writing. Reading goes from the
 * presence check through the parser to a log line on failure, and callers get an empty array both
 * for an absent entry and for an unreadable one.
 */
#include "game/progress/keystash_x.h"

#include <charconv>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/number_text.h"

namespace game {

namespace {

template <class T, class Format>
bool store(engine::KeyValueStore& store, std::string_view key, const std::vector<T>& values, Format format) {
    // Empty text would not parse back, so an empty array is refused and whatever the entry held
    // before stays.
    if (values.empty()) return false;
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += '|';
        text += format(values[i]);
    }
    store.setString(key, text);
    // The store interface reports no refusal: a write that fails is logged by the store and kept in memory.
    return true;
}

template <class T>
std::vector<T> parse(std::string_view text, bool* ok) {
    std::vector<T> out;
    size_t begin = 0;
    // Each pass takes the text up to the next bar. A trailing bar, as in "1|2|", leads to one more
    // pass with an empty piece, which fails.
    for (;;) {
        const size_t bar = text.find('|', begin);
        const std::string_view piece =
            text.substr(begin, bar == std::string_view::npos ? text.npos : bar - begin);
        T value{};
        const auto [end, err] = engine::fromChars(piece.data(), piece.data() + piece.size(), value);
        // The end check rejects a number followed by other characters, such as "1x". One bad piece
        // discards the elements already read, so a caller never gets a shortened array.
        if (piece.empty() || err != std::errc() || end != piece.data() + piece.size()) {
            if (ok) *ok = false;
            return {};
        }
        out.push_back(value);
        if (bar == std::string_view::npos) break;
        begin = bar + 1;
    }
    if (ok) *ok = true;
    return out;
}

template <class T>
std::vector<T> read(const engine::KeyValueStore& store, std::string_view key) {
    // An entry never written is normal and returns before the parser, which would otherwise report
    // it as unreadable.
    if (!store.hasKey(key)) return {};
    const std::string text = store.getString(key);
    bool ok = false;
    std::vector<T> values = parse<T>(text, &ok);
    if (!ok) engine::Log::error("Saved array '" + std::string(key) + "' is unreadable: \"" + text + "\"");
    return values;
}

}  // namespace

std::string KeystashX::floatText(float value) {
    char buf[32];
    // Seven digits hide the noise of float sums but do not restore each float bit for bit. The
    // longest results, such as "-1.234567e-38", fit the buffer easily.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

std::string KeystashX::intText(int value) {
    return std::to_string(value);
}

bool KeystashX::SetFloatArray(engine::KeyValueStore& s, std::string_view key,
                              const std::vector<float>& floatArray) {
    return store(s, key, floatArray, floatText);
}

bool KeystashX::SetIntArray(engine::KeyValueStore& s, std::string_view key,
                            const std::vector<int>& intArray) {
    return store(s, key, intArray, intText);
}

std::vector<float> KeystashX::GetFloatArray(const engine::KeyValueStore& s, std::string_view key) {
    return read<float>(s, key);
}

std::vector<int> KeystashX::GetIntArray(const engine::KeyValueStore& s, std::string_view key) {
    return read<int>(s, key);
}

std::vector<float> KeystashX::parseFloats(std::string_view text, bool* ok) {
    return parse<float>(text, ok);
}

std::vector<int> KeystashX::parseInts(std::string_view text, bool* ok) {
    return parse<int>(text, ok);
}

}  // namespace game
