#pragma once
// HandlerList<Args...>: an ordered list of handlers, each a (receiver, member operation) pair,
// raised with Args. Used for the event bus and the session notifications.
//
// Copy-on-write: Subscribe, Unsubscribe and Clear build a new list (they are rare); Raise walks
// the list that was current when it began, so changes made by handlers during a raise apply
// from the next raise on, and a raise neither copies nor allocates. Main thread only, no locks.
// A receiver that is a scene object or component is watched: should it be destroyed while
// still on the list, its handler is skipped instead of touching freed memory.

#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"

namespace zr {

template <class... Args>
class HandlerList {
  public:
    HandlerList() = default;
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;
    ~HandlerList() {
        Release(current_);
        current_ = nullptr;  // late unsubscribes during static teardown find it empty
    }

    // Appends the pair; a pair added twice is called twice per raise.
    template <class R, class C>
    requires std::is_convertible_v<R*, C*>
    void Subscribe(R* receiver, void (C::*operation)(Args...)) {
        if (Editable()) {
            std::vector<Handler>& entries = current_->entries;
            std::erase_if(entries, [](const Handler& handler) { return !handler.Live(); });
            entries.push_back(MakeHandler(receiver, operation));
            return;
        }
        std::vector<Handler> next = CopyLive();
        next.push_back(MakeHandler(receiver, operation));
        Replace(std::move(next));
    }

    // Removes the last entry equal to the pair (same receiver, same operation); no-op if absent.
    template <class R, class C>
    requires std::is_convertible_v<R*, C*>
    void Unsubscribe(R* receiver, void (C::*operation)(Args...)) {
        if (!current_) return;
        const Handler wanted = MakeHandler(receiver, operation);
        const std::vector<Handler>& entries = current_->entries;
        for (std::size_t i = entries.size(); i-- > 0;) {
            if (!entries[i].Equals(wanted)) continue;
            if (Editable()) {
                std::vector<Handler>& list = current_->entries;
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                std::erase_if(list, [](const Handler& handler) { return !handler.Live(); });
                if (list.empty()) Replace({});
                return;
            }
            std::vector<Handler> next;
            next.reserve(entries.size() - 1);
            for (std::size_t j = 0; j < entries.size(); ++j) {
                if (j != i && entries[j].Live()) next.push_back(entries[j]);
            }
            Replace(std::move(next));
            return;
        }
    }

    // Calls every handler in subscription order with the arguments; nothing when empty.
    void Raise(Args... args) const {
        Snapshot* snapshot = current_;
        if (!snapshot) return;
        const Hold hold(snapshot);
        for (const Handler& handler : snapshot->entries) {
            if (handler.Live()) handler.invoke(handler, args...);
        }
    }

    // Empties the list (a raise in progress still finishes its walk).
    void Clear() { Replace({}); }
    // Entries on the list, duplicates included.
    int Count() const { return current_ ? static_cast<int>(current_->entries.size()) : 0; }
    bool IsEmpty() const { return current_ == nullptr; }

  private:
    // Large enough for a member-function pointer of any single-inheritance class.
    static constexpr std::size_t kOperationSize = 2 * sizeof(void*);

    struct Handler {
        void* receiver = nullptr;
        void (*invoke)(const Handler&, Args...) = nullptr;
        bool (*sameOperation)(const Handler&, const Handler&) = nullptr;
        LifelineWatch watch;
        bool watched = false;
        unsigned char operation[kOperationSize] = {};

        bool Live() const { return !watched || !watch.expired(); }
        bool Equals(const Handler& other) const {
            return receiver == other.receiver && invoke == other.invoke &&
                   sameOperation(*this, other);
        }
    };

    template <class C>
    using Operation = void (C::*)(Args...);

    template <class C>
    static Operation<C> Read(const Handler& handler) {
        Operation<C> operation;
        std::memcpy(&operation, handler.operation, sizeof(operation));
        return operation;
    }
    template <class C>
    static void Invoke(const Handler& handler, Args... args) {
        (static_cast<C*>(handler.receiver)->*Read<C>(handler))(args...);
    }
    template <class C>
    static bool SameOperation(const Handler& a, const Handler& b) {
        return Read<C>(a) == Read<C>(b);
    }

    template <class R, class C>
    static Handler MakeHandler(R* receiver, Operation<C> operation) {
        static_assert(sizeof(operation) <= kOperationSize, "unsupported member pointer size");
        Handler handler;
        C* target = receiver;
        handler.receiver = target;
        handler.invoke = &Invoke<C>;
        handler.sameOperation = &SameOperation<C>;
        std::memcpy(handler.operation, &operation, sizeof(operation));
        if constexpr (requires { receiver->GetLifeline(); }) {
            if (receiver) {
                handler.watch = receiver->GetLifeline();
                handler.watched = true;
            }
        }
        return handler;
    }

    // The entries as one raise sees them. Reference counted by hand, without atomics (main
    // thread only): the list holds one reference, every raise walking it holds another.
    struct Snapshot {
        int references = 1;
        std::vector<Handler> entries;
    };
    static void Release(Snapshot* snapshot) {
        if (snapshot && --snapshot->references == 0) delete snapshot;
    }
    struct Hold {
        explicit Hold(Snapshot* held) : snapshot(held) { ++snapshot->references; }
        ~Hold() { Release(snapshot); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        Snapshot* snapshot;
    };

    // No raise is walking the current list: it may be edited in place (no copy to allocate).
    bool Editable() const { return current_ && current_->references == 1; }
    // The current entries minus those of destroyed receivers.
    std::vector<Handler> CopyLive() const {
        std::vector<Handler> next;
        if (!current_) return next;
        next.reserve(current_->entries.size() + 1);
        for (const Handler& handler : current_->entries) {
            if (handler.Live()) next.push_back(handler);
        }
        return next;
    }
    // Publishes `entries` as the current list (none when empty).
    void Replace(std::vector<Handler> entries) {
        Snapshot* previous = current_;
        current_ = entries.empty() ? nullptr : new Snapshot{1, std::move(entries)};
        Release(previous);
    }

    Snapshot* current_ = nullptr;
};

}  // namespace zr
