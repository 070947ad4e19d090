#include "platform/core/Object.h"

namespace zr {

namespace {
int NextInstanceId() {
    // Main thread only; ids start at 1 so that 0 never names an object.
    static int next = 0;
    return ++next;
}
}  // namespace

Object::Object() : instanceId_(NextInstanceId()), lifeline_(std::make_shared<Lifeline>()) {}

}  // namespace zr
