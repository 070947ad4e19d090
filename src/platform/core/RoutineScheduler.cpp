#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/time/Time.h"

namespace zr {

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::int64_t frame) {
    if (!routine.IsValid()) return {};
    auto entry = std::make_unique<Entry>();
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
    // Running entries are left for later: their frame is on the call stack.
    auto done = std::stable_partition(entries_.begin(), entries_.end(),
                                      [](const auto& e) { return !e->stopped || e->running; });
    std::vector<std::unique_ptr<Entry>> removed;
    removed.insert(removed.end(), std::make_move_iterator(done),
                   std::make_move_iterator(entries_.end()));
    entries_.erase(done, entries_.end());
    // Destroying frames may run destructors that stop further routines; entries_ is consistent.
    for (auto& entry : removed)
        Release(*entry);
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
