#pragma once
// InlineFunction<R(Args...), Capacity>: a move-only callable holder that keeps the callable in
// its own `Capacity` bytes and never touches the heap, for callbacks made in the middle of
// play (a tween per kill). A callable that does not fit is a compile error, not a silent
// allocation. Empty when default-made, made from nullptr or from an empty std::function or
// null function pointer; calling an empty one is a programming error (check it first).

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace zr {

namespace detail {
template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};
// Callables that can be empty; a lambda never is.
template <class T>
constexpr bool kNullable =
    std::is_pointer_v<T> || std::is_member_pointer_v<T> || IsStdFunction<T>::value;
}  // namespace detail

template <class Signature, std::size_t Capacity = 64>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
  public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}

    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InlineFunction> &&
                                       std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& callable) {
        static_assert(sizeof(D) <= Capacity, "callable too big for InlineFunction: capture less");
        static_assert(alignof(D) <= alignof(std::max_align_t), "callable over-aligned");
        static_assert(std::is_nothrow_move_constructible_v<D>,
                      "callable must move without throwing");
        if constexpr (detail::kNullable<D>) {
            if (!callable) return;
        }
        ::new (static_cast<void*>(storage_)) D(std::forward<F>(callable));
        call_ = [](void* self, Args&&... args) -> R {
            return std::invoke(*static_cast<D*>(self), std::forward<Args>(args)...);
        };
        manage_ = [](void* self, void* into) noexcept {
            D& from = *static_cast<D*>(self);
            if (into) ::new (into) D(std::move(from));
            from.~D();
        };
    }

    InlineFunction(InlineFunction&& other) noexcept { Take(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return call_ != nullptr; }
    R operator()(Args... args) { return call_(storage_, std::forward<Args>(args)...); }

    void Reset() noexcept {
        if (manage_) manage_(storage_, nullptr);
        call_ = nullptr;
        manage_ = nullptr;
    }

  private:
    void Take(InlineFunction& other) noexcept {
        if (!other.manage_) return;
        other.manage_(other.storage_, storage_);  // moves the callable here, ends the old one
        call_ = other.call_;
        manage_ = other.manage_;
        other.call_ = nullptr;
        other.manage_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char storage_[Capacity];
    R (*call_)(void*, Args&&...) = nullptr;
    void (*manage_)(void*, void*) noexcept = nullptr;  // into: move there first; then destroy
};

}  // namespace zr
