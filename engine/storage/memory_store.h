#pragma once
// A KeyValueStore that lives only in memory: tests, and the fallback when saved data can't be written.
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/key_value_store.h"

namespace engine {

class MemoryStore final : public KeyValueStore {
public:
    using Value = std::variant<int, std::string>;

    int getInt(std::string_view key, int defaultValue = 0) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    // Nothing else writes a memory store: the change simply runs.
    bool update(const Change& change) override {
        change(*this);
        return true;
    }
    void flush() override {}

    // Every entry, in key order (the SQLite store loads into and mirrors one of these).
    const std::map<std::string, Value, std::less<>>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }

private:
    std::map<std::string, Value, std::less<>> entries_;
};

}  // namespace engine
