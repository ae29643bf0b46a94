#pragma once

// Access to fbclient's OO API shared by this layer's sources (not public).

#include "platform/db/error.h"

#include <firebird/Interface.h>

#include <QString>

namespace db::detail {

Firebird::IMaster* master();
Firebird::IUtil* util();
Firebird::IProvider* provider();

// A throwing status for one call sequence; disposed with the object.
class Status {
public:
    Status() : wrapper_(master()->getStatus()) {}
    ~Status() { wrapper_.dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* get() { return &wrapper_; }

private:
    Firebird::ThrowStatusWrapper wrapper_;
};

Error toError(const Firebird::FbException& e);
Error toError(Firebird::IStatus* status);

// Runs f(status) and turns Firebird's exception into db::Error.
template <typename F>
auto call(F&& f)
{
    // One status per thread, cleared per call: no allocation per engine call.
    thread_local Status status;
    status.get()->init();
    try {
        return f(status.get());
    } catch (const Firebird::FbException& e) {
        throw toError(e);
    }
}

// Gds codes this layer reacts to.
constexpr long kReadOnlyTransaction = 335544361; // isc_read_only_trans
constexpr long kUpdateConflict = 335544451; // isc_update_conflict
constexpr long kDeadlock = 335544336; // isc_deadlock

bool isUpdateConflict(const Error& e);

} // namespace db::detail
