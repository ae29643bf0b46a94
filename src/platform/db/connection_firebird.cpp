#include "platform/db/connection_firebird.h"

#include "platform/db/connection_attach.h"

#include <ibase.h>

namespace db::detail {

Firebird::IMaster* master()
{
    static Firebird::IMaster* instance = Firebird::fb_get_master_interface();
    return instance;
}

Firebird::IUtil* util()
{
    static Firebird::IUtil* instance = master()->getUtilInterface();
    return instance;
}

Firebird::IProvider* provider()
{
    static Firebird::IProvider* instance = master()->getDispatcher();
    return instance;
}

Error toError(Firebird::IStatus* status)
{
    char text[2048];
    util()->formatStatus(text, sizeof text, status);
    const ISC_STATUS* errors = status->getErrors();
    const int sqlcode = static_cast<int>(isc_sqlcode(errors));
    long gdscode = 0;
    if (errors && errors[0] == isc_arg_gds)
        gdscode = static_cast<long>(errors[1]);
    Error error(QString::fromUtf8(text), sqlcode, gdscode);
    std::vector<long> codes;
    for (const ISC_STATUS* p = errors; p && *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds)
            codes.push_back(static_cast<long>(*p));
        p += (kind == isc_arg_cstring) ? 2 : 1; // cstring carries a length and a pointer
    }
    error.setCodes(std::move(codes));
    if (isLostConnection(error) || isConnectFailure(error))
        noteNetworkFailure();
    return error;
}

Error toError(const Firebird::FbException& e)
{
    return toError(e.getStatus());
}

bool isUpdateConflict(const Error& e)
{
    // A write that waited out the lock timeout also reports the conflict; it
    // already waited its turn and must not wait again.
    return e.hasCode(kUpdateConflict) && !e.hasCode(isc_lock_timeout);
}

} // namespace db::detail
