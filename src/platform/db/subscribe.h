#pragma once
// Dataset events as subscriptions: the callback runs while the token lives;
// a dataset destroyed first simply makes the token's release a no-op.

#include "platform/base/subscription.h"
#include "platform/db/client_dataset.h"

#include <QPointer>

namespace db {

inline base::Subscription subscribe(ClientDataSet& dataSet, DataSetEvent event, ClientDataSet::Callback callback)
{
    const int id = dataSet.on(event, std::move(callback));
    return base::Subscription([ds = QPointer<ClientDataSet>(&dataSet), id] {
        if (ds)
            ds->off(id);
    });
}

} // namespace db
