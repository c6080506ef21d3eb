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
//
// Read-change-write: plain reads may come from a copy loaded earlier, so a change that depends on a
// stored value (a balance, a counter) goes through update(), which runs it inside one write transaction
// on values brought up to date from the file there. Another game or tool writing the same file between
// two of our updates is never overwritten with a stale value:
//   store.update([](KeyValueStore& s) { s.setInt("TotalCoins", s.getInt("TotalCoins") + 50); });
//   store.update([&](KeyValueStore& s) { if (s.getInt("TotalCoins") >= price) bought = true; ... });
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/service.h"

namespace engine {

class KeyValueStore : public Service {
public:
    using Change = std::function<void(KeyValueStore&)>;

    ~KeyValueStore() override = default;

    virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual std::string getString(std::string_view key, std::string_view defaultValue = "") const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;

    // Runs `change` on this store inside one write transaction: its reads see the stored values as they
    // are now in the file, its writes land together. Returns true when the change is stored; false when
    // the file is busy or failing: the change then shows in this session's values at once and is run
    // again, against the file's values of that moment, at the next write, flush() and on closing, until
    // it lands. An update inside `change` simply joins the running one.
    virtual bool update(const Change& change) = 0;

    // Makes every earlier write durable, retrying writes that met a lock. Stores that write through at
    // once may do nothing here.
    virtual void flush() = 0;
    // Changes that are waiting to be written (a busy or failing file); 0 for a store without a file.
    virtual size_t unwrittenChanges() const { return 0; }
};

}  // namespace engine
