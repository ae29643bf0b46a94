/*
 * Keeps one program-wide callback from which the sale closing fetches the selling screen's
 * figures; a new registration replaces the one before.
 */
#include "sales/closing_caller.h"

#include <memory>

namespace sales {

namespace {
std::shared_ptr<ClosingCaller>& current()
{
    static std::shared_ptr<ClosingCaller> caller;
    return caller;
}
} // namespace

base::Subscription provideClosingCaller(ClosingCaller caller)
{
    auto holder = std::make_shared<ClosingCaller>(std::move(caller));
    current() = holder;
    std::weak_ptr<ClosingCaller> weak = holder;
    return base::Subscription([weak] {
        // An older screen's subscription may end after a newer one registered; the comparison
        // keeps the newer caller in place.
        if (auto mine = weak.lock(); mine && current() == mine)
            current().reset();
    });
}

ClosingHandOver currentHandOver()
{
    // The copy keeps the callback alive during the call, even if its registration ends meanwhile.
    const auto caller = current();
    return caller && *caller ? (*caller)() : ClosingHandOver{};
}

} // namespace sales
