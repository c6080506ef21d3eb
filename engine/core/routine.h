#pragma once
// Waiting routines as C++20 coroutines. A routine is a function returning Routine that co_awaits
//   waitSeconds(s)        scaled game time (held while the time scale is 0)
//   waitRealSeconds(s)    unscaled time
//   nextFrame()           the next frame's routine pass
//   waitUntil(pred)       checked once per frame
//   waitFor(operation)    an AsyncOperation such as a background scene load
// Started with Behaviour::startRoutine; the World resumes them once per frame after update().
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/coroutine.h"

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

protected:
    float progress_ = 0.0f;
    bool done_ = false;
};

struct RoutineWait {
    enum class Kind { None, Seconds, RealSeconds, NextFrame, Until, Operation };
    Kind kind = Kind::None;
    double remaining = 0.0;  // seconds asked for
    std::function<bool()> until;
    std::shared_ptr<AsyncOperation> operation;
    double due = 0.0;  // when it ends, on the wait's clock (set by the World when it suspends)
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return handle_ != nullptr; }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }

private:
    Handle handle_ = nullptr;
};

using RoutineHandle = unsigned long long;

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

inline WaitAwaiter waitSeconds(double s) {
    return {{RoutineWait::Kind::Seconds, s, {}, {}}};
}
inline WaitAwaiter waitRealSeconds(double s) {
    return {{RoutineWait::Kind::RealSeconds, s, {}, {}}};
}
inline WaitAwaiter nextFrame() {
    return {{RoutineWait::Kind::NextFrame, 0.0, {}, {}}};
}
inline WaitAwaiter waitUntil(std::function<bool()> pred) {
    return {{RoutineWait::Kind::Until, 0.0, std::move(pred), {}}};
}
inline WaitAwaiter waitFor(std::shared_ptr<AsyncOperation> op) {
    return {{RoutineWait::Kind::Operation, 0.0, {}, std::move(op)}};
}

}  // namespace engine
