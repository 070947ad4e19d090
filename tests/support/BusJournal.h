#pragma once
// BusJournal: a component that writes one line per raise of the bus events (or session
// notifications) it listens to, in the order they come, while it is enabled. A line is the
// event's label and then its arguments: numbers as fmt prints them, enumerations by name,
// easings by name, transforms by their object's name ("-" for none). A test that needs another
// wording passes its own line maker.

#include <spdlog/fmt/fmt.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Easing.h"
#include "tools/HandlerList.h"

namespace zr::test {

// What a journal wrote, for comparisons.
using Journal = std::vector<std::string>;

class BusJournal : public Component {
  public:
    std::vector<std::string> lines;

    // One line "label arg1 arg2 ..." per raise of `event`.
    template <class... Args>
    BusJournal& Listen(HandlerList<Args...>& event, std::string label) {
        return Listen(event, std::function<std::string(Args...)>([label](Args... args) {
                          std::string line = label;
                          ((line += ' ', line += Word(args)), ...);
                          return line;
                      }));
    }
    // The line `write` makes of the arguments, per raise of `event`.
    template <class... Args>
    BusJournal& Listen(HandlerList<Args...>& event, std::function<std::string(Args...)> write) {
        auto listener = std::make_unique<Listener<Args...>>(event, std::move(write), lines);
        if (IsActiveAndEnabled()) listener->Subscribe();
        listeners_.push_back(std::move(listener));
        return *this;
    }

    void OnEnable() override {
        for (auto& listener : listeners_)
            listener->Subscribe();
    }
    void OnDisable() override {
        for (auto& listener : listeners_)
            listener->Unsubscribe();
    }

    template <class T>
    static std::string Word(const T& value) {
        if constexpr (std::is_same_v<T, Ease>) {
            return EaseName(value);
        } else if constexpr (std::is_enum_v<T>) {
            return ToString(value);
        } else if constexpr (std::is_convertible_v<T, const Transform*>) {
            return value ? value->GetGameObject().GetName() : "-";
        } else {
            return fmt::format("{}", value);
        }
    }

  private:
    struct AnyListener {
        virtual ~AnyListener() = default;
        virtual void Subscribe() = 0;
        virtual void Unsubscribe() = 0;
    };
    template <class... Args>
    struct Listener : AnyListener {
        Listener(HandlerList<Args...>& event, std::function<std::string(Args...)> write,
                 std::vector<std::string>& lines)
            : event(event), write(std::move(write)), lines(lines) {}
        void On(Args... args) { lines.push_back(write(args...)); }
        void Subscribe() override { event.Subscribe(this, &Listener::On); }
        void Unsubscribe() override { event.Unsubscribe(this, &Listener::On); }

        HandlerList<Args...>& event;
        std::function<std::string(Args...)> write;
        std::vector<std::string>& lines;
    };
    std::vector<std::unique_ptr<AnyListener>> listeners_;
};

}  // namespace zr::test
