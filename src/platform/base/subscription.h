#pragma once
// One token for every "call me back while I exist" registration: dataset
// events, window openers, pick handlers, listeners. Destroying (or reset())
// the token removes the registration once; moving it moves the ownership.
// The registry side guards its own lifetime (a token that outlives what it
// was registered with does nothing when it goes).
//
//   base::Subscription s = db::subscribe(ds, db::DataSetEvent::AfterScroll, [this](auto&) { ... });

#include <functional>
#include <utility>

namespace base {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    ~Subscription() { reset(); }

    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            reset();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void reset()
    {
        if (auto cancel = std::exchange(cancel_, nullptr))
            cancel();
    }
    explicit operator bool() const { return bool(cancel_); }

private:
    std::function<void()> cancel_;
};

} // namespace base
