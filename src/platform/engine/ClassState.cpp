/*
 * Keeps reset functions in one list and runs it backwards on request.
 */
#include "platform/engine/ClassState.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& Resetters() {
    // Built on first use, so registrations during static initialisation find it ready.
    static std::vector<std::function<void()>> resetters;
    return resetters;
}
}  // namespace

void ClassState::Register(std::function<void()> reset) {
    Resetters().push_back(std::move(reset));
}

void ClassState::ResetAll() {
    auto& all = Resetters();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        (*it)();
    }
}
