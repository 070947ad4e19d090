#pragma once
// ActionList: the actions bound to a UI control (a button's click, a field's submit).
// Invoke calls them in the order they were added; an action added or removed while the list
// runs takes effect from the next Invoke.

#include <functional>
#include <utility>
#include <vector>

namespace zr {

template <class... Args>
class ActionList {
  public:
    using Action = std::function<void(Args...)>;

    void AddListener(Action action) { actions_.push_back(std::move(action)); }
    void RemoveAllListeners() { actions_.clear(); }
    int Count() const { return static_cast<int>(actions_.size()); }
    void Invoke(Args... args) const {
        const std::vector<Action> snapshot = actions_;
        for (const Action& action : snapshot) {
            if (action) action(args...);
        }
    }

  private:
    std::vector<Action> actions_;
};

}  // namespace zr
