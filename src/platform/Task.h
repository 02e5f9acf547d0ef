#pragma once
#include <coroutine>
#include <functional>
#include <utility>
#include <variant>

namespace platform {

// What a resumable task waits for before the engine resumes it.
struct NextFrame {};
struct WaitSeconds {
    double seconds = 0;
    bool realtime = false;  // unscaled time when true
};
struct WaitUntil {
    std::function<bool()> condition;
};

// A resumable task polled once per frame, after Update:
//   Task load() { co_await WaitSeconds{0.5}; while (!ready) co_await NextFrame{}; }
// A task may await another task, which then runs to its end first.
// Start one with Engine::startTask; it dies with its owner.
class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        struct Ready {};
        struct AtFrame {
            long afterFrame;
        };
        struct AtTime {
            double until;
            bool realtime;
        };
        std::variant<Ready, AtFrame, AtTime, WaitUntil> wait;
        Handle child;   // the task this one awaits
        Handle parent;  // the task that awaits this one
        bool failed = false;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitUntil w);
        auto await_transform(Task&& t) {
            struct Awaiter {
                Handle child;
                bool await_ready() const noexcept { return !child; }
                bool await_suspend(Handle parentHandle) {
                    // The awaiting task owns the child until the child ends.
                    child.promise().parent = parentHandle;
                    parentHandle.promise().child = child;
                    child.resume();
                    if (!child.done()) return true;
                    // Finished at once: the awaiting task goes on without a frame's wait,
                    // unless the child failed, which ends the awaiting task too.
                    const bool failed = child.promise().failed;
                    parentHandle.promise().child = nullptr;
                    child.destroy();
                    if (failed) parentHandle.promise().failed = true;
                    return failed;
                }
                void await_resume() const noexcept {}
            };
            return Awaiter{t.release()};
        }
        ~promise_type() {
            if (child) child.destroy();
        }
    };

    Task() = default;
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    Handle release() { return std::exchange(h_, nullptr); }

private:
    explicit Task(Handle h) : h_(h) {}
    void reset() {
        if (h_) h_.destroy();
        h_ = nullptr;
    }
    Handle h_;
};

// Names a running task for Engine::stopTask.
struct TaskHandle {
    unsigned long id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace platform
