#pragma once
// The persistent key-value store of ints and strings (saved progress and settings).
//
// Entries are typed. A key holds either an int or a string:
//   - getInt on a string entry, or getString on an int entry, gives the default (the entry is untouched);
//   - setInt/setString replace whatever the key held, type included;
//   - reading never creates an entry; hasKey is true for an entry of either type.
//
// The World holds the store as a service; add it under this interface so every caller finds it the same
// way whatever the implementation:
//   world.addService<KeyValueStore>(std::make_unique<SqliteStore>(path));
//   world.service<KeyValueStore>().getInt("TotalCoins");
#include <string>
#include <string_view>

#include "engine/core/service.h"

namespace engine {

class KeyValueStore : public Service {
  public:
    ~KeyValueStore() override = default;

    virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual std::string getString(std::string_view key, std::string_view defaultValue = "") const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;
    // Makes every earlier write durable. Stores that write through at once may do nothing here.
    virtual void flush() = 0;
};

}  // namespace engine
