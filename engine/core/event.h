#pragma once
// A static event with a (sender, args) signature. Handlers run synchronously in the order they were
// added; removing one (even the running one) during a raise is safe: it is skipped from then on.
//
// subscribe() hands back a Subscription that removes its handler when it is reset or goes, so a
// behaviour keeps one as a member instead of pairing add and remove by hand:
//
//   gameEndedSub = playerBIKEControl::gameEnded.subscribe([this](const void*, const EventArgs&) { ... });
//   ...
//   void onDisable() override { gameEndedSub.reset(); }
//
// The event must outlive its subscriptions (static events do).
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

struct EventArgs {};

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> remove) : remove_(std::move(remove)) {}
    Subscription(Subscription&& o) noexcept : remove_(std::exchange(o.remove_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            remove_ = std::exchange(o.remove_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    // Removes the handler now; nothing if it is already gone.
    void reset() {
        if (auto remove = std::exchange(remove_, nullptr)) remove();
    }
    explicit operator bool() const { return static_cast<bool>(remove_); }

private:
    std::function<void()> remove_;
};

template <class Sender = const void*, class Args = EventArgs>
class Event {
public:
    using Handler = std::function<void(Sender, const Args&)>;

    // The owner identifies the handler for removal (typically the subscribing behaviour's `this`).
    void add(const void* owner, Handler h) {
        handlers_.push_back({owner, std::move(h), nextId_++, true});
        ++live_;
    }
    // Adds a handler that stays until the returned subscription is reset or destroyed.
    [[nodiscard]] Subscription subscribe(Handler h) {
        const unsigned long long id = nextId_;
        add(nullptr, std::move(h));
        return Subscription([this, id] { removeId(id); });
    }
    void remove(const void* owner) {
        // Remove the most recently added handler of that owner, like a delegate's -=.
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (it->live && it->owner == owner) {
                kill(*it);
                break;
            }
        }
        settle();
    }
    void removeAll(const void* owner) {
        for (auto& e : handlers_)
            if (e.owner == owner) kill(e);
        settle();
    }
    void clear() {
        for (auto& e : handlers_) kill(e);
        settle();
    }

    bool hasHandlers() const { return live_ > 0; }
    size_t handlerCount() const { return live_; }

    // Raises only when at least one handler is attached. Handlers added during the raise wait for the
    // next raise. Exceptions propagate to the caller (the engine's callback guard logs them).
    void raise(Sender sender, const Args& args = Args{}) {
        if (!hasHandlers()) return;
        ++raising_;
        struct Guard {
            Event* e;
            ~Guard() {
                --e->raising_;
                e->settle();
            }
        } guard{this};
        const unsigned long long lastId = nextId_;
        for (size_t i = 0; i < handlers_.size(); ++i) {
            if (!handlers_[i].live || handlers_[i].id >= lastId) continue;
            Handler h = handlers_[i].fn;  // copy: the vector may grow while it runs
            h(sender, args);
        }
    }

private:
    void removeId(unsigned long long id) {
        // Entries stay in the order of their ids (added at the end, compaction keeps the order).
        auto it = std::lower_bound(handlers_.begin(), handlers_.end(), id,
                                   [](const Entry& e, unsigned long long v) { return e.id < v; });
        if (it != handlers_.end() && it->id == id) kill(*it);
        settle();
    }
    struct Entry {
        const void* owner;
        Handler fn;
        unsigned long long id;
        bool live;
    };
    void kill(Entry& e) {
        if (!e.live) return;
        e.live = false;
        e.fn = nullptr;  // what the handler holds goes with its removal
        --live_;
    }
    // Dead entries are swept once they outnumber the live ones: a crowd of subscribers leaving in one
    // frame (a coin group going) costs a sweep or two, not one per leaver.
    void settle() {
        if (raising_ != 0 || handlers_.size() - live_ <= live_) return;
        handlers_.erase(
            std::remove_if(handlers_.begin(), handlers_.end(), [](const Entry& e) { return !e.live; }),
            handlers_.end());
    }
    std::vector<Entry> handlers_;
    size_t live_ = 0;
    unsigned long long nextId_ = 0;
    int raising_ = 0;
};

}  // namespace engine
