#pragma once
// Ref<T>: a weak, checkable reference to a scene object, component or transform.
// It reads as null once its target is destroyed, so holders never touch freed memory.

#include <memory>
#include <type_traits>

namespace zr {

// Shared by an object and every Ref to it; the object drops its share when it is destroyed.
struct Lifeline {};
using LifelineOwner = std::shared_ptr<Lifeline>;
using LifelineWatch = std::weak_ptr<Lifeline>;

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), watch_(target ? target->GetLifeline() : LifelineWatch{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or null when it was never set or has been destroyed.
    T* Get() const { return watch_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

  private:
    T* target_ = nullptr;
    LifelineWatch watch_;
};

}  // namespace zr
