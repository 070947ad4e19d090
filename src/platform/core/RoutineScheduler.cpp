#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/Spares.h"
#include "platform/time/Time.h"

namespace zr {

namespace detail {

namespace {
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kPooledClasses = 64;  // frames up to 4 KiB are kept; larger ones are not
// Frames are made this many at a time in one block: a burst of kills that starts the same
// routine many times grows its pool once. The small classes get blocks up front.
constexpr std::size_t kFramesPerBlock = 16;
constexpr std::size_t kClassesMadeUpFront = 8;  // frames up to 512 bytes
constexpr std::size_t kBlocksMadeUpFront = 8;   // of each: a horde of 600's kills fit

struct FrameClass {
    std::vector<void*> free;
    std::size_t made = 0;  // frames of this class in existence; `free` has room for all
};

void MakeFrames(FrameClass& frames, std::size_t sizeClass) {
    const std::size_t bytes = sizeClass * kFrameStep;
    auto* block = static_cast<std::byte*>(::operator new(bytes* kFramesPerBlock));
    frames.made += kFramesPerBlock;
    frames.free.reserve(frames.made);
    for (std::size_t i = kFramesPerBlock; i-- > 0;)
        frames.free.push_back(block + i * bytes);
}

std::vector<FrameClass>& Classes() {
    // Never destroyed: frames may be freed during static destruction.
    static auto* classes = [] {
        auto* made = new std::vector<FrameClass>(kPooledClasses);
        for (std::size_t c = 1; c <= kClassesMadeUpFront; ++c) {
            for (std::size_t b = 0; b < kBlocksMadeUpFront; ++b)
                MakeFrames((*made)[c], c);
        }
        return made;
    }();
    return *classes;
}
}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    const std::size_t sizeClass = (size + kFrameStep - 1) / kFrameStep;
    if (sizeClass >= kPooledClasses) return ::operator new(size);
    FrameClass& frames = Classes()[sizeClass];
    if (frames.free.empty()) MakeFrames(frames, sizeClass);
    void* frame = frames.free.back();
    frames.free.pop_back();
    return frame;
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = (size + kFrameStep - 1) / kFrameStep;
    if (sizeClass >= kPooledClasses) {
        ::operator delete(frame);
        return;
    }
    // Never grows (room for every frame of the class), so it cannot throw; pooled frames live
    // in blocks and are never given back one by one.
    Classes()[sizeClass].free.push_back(frame);
}

}  // namespace detail

namespace {
// Routines alive at once in a busy level (two per kill for a few seconds, plus the UI's; a horde
// of 600 needs more than 64): their entries are made with the world, not in play.
constexpr std::size_t kEntriesMadeUpFront = 256;
constexpr std::size_t kStackRoom = 4;  // nested co_awaits
}  // namespace

RoutineScheduler::RoutineScheduler() {
    entries_.reserve(2 * kEntriesMadeUpFront);
    spare_.reserve(2 * kEntriesMadeUpFront);
    removed_.reserve(2 * kEntriesMadeUpFront);
    for (std::size_t i = 0; i < kEntriesMadeUpFront; ++i) {
        spare_.push_back(std::make_unique<Entry>());
        spare_.back()->stack.reserve(kStackRoom);
    }
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::int64_t frame) {
    if (!routine.IsValid()) return {};
    owner.hadRoutine_ = true;
    // A finished entry comes back reset; its stack keeps its room.
    std::unique_ptr<Entry> entry = TakeSpare(spare_);
    std::vector<Routine::Handle> stack = std::move(entry->stack);
    stack.clear();
    *entry = Entry{};
    entry->stack = std::move(stack);
    entry->state.id = nextId_++;
    entry->owner = &owner;
    entry->ownerLife = owner.GetLifeline();
    entry->stack.push_back(routine.Release());
    Entry& started = *entry;
    entries_.push_back(std::move(entry));
    const RoutineHandle handle{started.state.id};
    Run(started, frame);
    return handle;
}

void RoutineScheduler::Run(Entry& entry, std::int64_t frame) {
    entry.lastRunFrame = frame;
    entry.running = true;
    while (!entry.stack.empty() && !entry.stopped) {
        Routine::Handle top = entry.stack.back();
        top.promise().state = &entry.state;
        entry.state.waitKind = WaitKind::None;
        top.resume();
        if (entry.stopped) break;
        if (entry.state.pendingChild) {
            entry.stack.push_back(std::exchange(entry.state.pendingChild, {}));
            continue;
        }
        if (top.done()) {
            top.destroy();
            entry.stack.pop_back();
            continue;  // the caller goes on at once after its co_await
        }
        break;  // waiting
    }
    entry.running = false;
    if (entry.stack.empty()) entry.stopped = true;
    if (entry.stopped && depth_ == 0) Sweep();
}

void RoutineScheduler::Release(Entry& entry) {
    if (entry.state.pendingChild) entry.state.pendingChild.destroy();
    entry.state.pendingChild = {};
    // Destroy innermost first: callers own nothing of their callees' frames.
    while (!entry.stack.empty()) {
        entry.stack.back().destroy();
        entry.stack.pop_back();
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& entry : entries_) {
        if (entry->state.id == handle.id) entry->stopped = true;
    }
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    // Most components never start one; at depth 0 nothing stopped waits for a sweep, so
    // skipping both the scan and the sweep changes nothing.
    if (!owner.hadRoutine_) return;
    for (auto& entry : entries_) {
        if (entry->owner == &owner) entry->stopped = true;
    }
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::Tick(const Time& time) {
    ++depth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.stopped || entry.running) continue;
        if (entry.ownerLife.expired()) {
            entry.stopped = true;
            continue;
        }
        if (entry.lastRunFrame == time.frameCount) continue;
        bool ready = false;
        switch (entry.state.waitKind) {
            case WaitKind::None:
                ready = true;
                break;
            case WaitKind::Frames:
                ready = --entry.state.framesLeft <= 0;
                break;
            case WaitKind::ScaledSeconds:
                entry.state.remaining -= time.deltaTime;
                ready = entry.state.remaining <= 1e-6;
                break;
            case WaitKind::RealSeconds:
                entry.state.remaining -= time.unscaledDeltaTime;
                ready = entry.state.remaining <= 1e-6;
                break;
        }
        if (ready) Run(entry, time.frameCount);
    }
    --depth_;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (depth_ > 0) return;
    // Running entries are left for later: their frame is on the call stack. The others keep
    // their order; the finished ones go to a kept buffer (taken out: releasing can sweep again).
    std::vector<std::unique_ptr<Entry>> removed = std::move(removed_);
    removed.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i]->stopped || entries_[i]->running) {
            if (kept != i) entries_[kept] = std::move(entries_[i]);
            ++kept;
        } else {
            removed.push_back(std::move(entries_[i]));
        }
    }
    entries_.resize(kept);
    // Destroying frames may run destructors that stop further routines; entries_ is consistent.
    for (auto& entry : removed)
        Release(*entry);
    for (auto& entry : removed)
        spare_.push_back(std::move(entry));
    removed.clear();
    if (removed.capacity() > removed_.capacity()) removed_ = std::move(removed);
}

int RoutineScheduler::RunningCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineScheduler::Clear() {
    for (auto& entry : entries_)
        entry->stopped = true;
    auto all = std::move(entries_);
    entries_.clear();
    for (auto& entry : all) {
        if (!entry->running) Release(*entry);
    }
}

}  // namespace zr
