#pragma once
// Timed routines: C++20 coroutines started on a component with StartRoutine.
// Inside a routine, co_await WaitSeconds{s} (scaled time), WaitRealSeconds{s} (unscaled time),
// NextFrame{}, or another Routine (runs it to its end first). Write routines as member
// functions or free functions taking their inputs by value: a coroutine lambda with captures
// dangles. A routine stops when its handle is stopped or its object is deactivated or destroyed.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace zr {

struct RoutineState;

namespace detail {
// Coroutine frames come from free lists by size (64-byte steps, main thread only) that live
// for the app run: once a routine's size has been seen, starting it again allocates nothing.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

class Routine {
  public:
    struct promise_type {
        static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            detail::FreeRoutineFrame(frame, size);
        }
        RoutineState* state = nullptr;  // the scheduler's record; set when started
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool IsValid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine inside a routine runs it to its end before continuing.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

// Identifies a started routine; stays harmless after the routine ended.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : std::int32_t { None, Frames, ScaledSeconds, RealSeconds };

struct RoutineState {
    std::uint64_t id = 0;
    WaitKind waitKind = WaitKind::None;
    double remaining = 0.0;
    int framesLeft = 0;
    Routine::Handle pendingChild;  // pushed by `co_await routine`
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double amount;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        RoutineState* state = handle.promise().state;
        state->waitKind = kind;
        state->remaining = amount;
        state->framesLeft = kind == WaitKind::Frames ? static_cast<int>(amount) : 0;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of scaled game time (resumes on the first frame past it).
inline detail::WaitAwaiter WaitSeconds(double seconds) {
    return {WaitKind::ScaledSeconds, seconds};
}
// Waits this many seconds of real time; unaffected by the time scale.
inline detail::WaitAwaiter WaitRealSeconds(double seconds) {
    return {WaitKind::RealSeconds, seconds};
}
// Resumes on the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {WaitKind::Frames, 1};
}

inline void Routine::await_suspend(Handle parent) {
    RoutineState* state = parent.promise().state;
    state->pendingChild = Release();
    state->waitKind = WaitKind::None;
}

}  // namespace zr
