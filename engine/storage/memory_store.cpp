/*
 * Implements the typed store on an ordered map of int-or-string variants. Each operation looks the
 * key up by string_view, and a std::string key is built only when a setter inserts a new entry.
 */
#include "engine/storage/memory_store.h"

namespace engine {

int MemoryStore::getInt(std::string_view key, int defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    // get_if gives null when the entry holds the other type, which leads to the default.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string MemoryStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void MemoryStore::setInt(std::string_view key, int value) {
    auto it = entries_.find(key);
    if (it == entries_.end())
        entries_.emplace(std::string(key), value);
    else
        it->second = value;
}

void MemoryStore::setString(std::string_view key, std::string_view value) {
    auto it = entries_.find(key);
    // Assigning to an existing variant also switches its type, so a key that held 7 can become
    // "7".
    if (it == entries_.end())
        entries_.emplace(std::string(key), std::string(value));
    else
        it->second = std::string(value);
}

bool MemoryStore::hasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

void MemoryStore::deleteKey(std::string_view key) {
    auto it = entries_.find(key);
    // Erasing through the iterator avoids building a std::string key, and a missing key is simply
    // ignored.
    if (it != entries_.end()) entries_.erase(it);
}

void MemoryStore::deleteAll() {
    entries_.clear();
}

}  // namespace engine
