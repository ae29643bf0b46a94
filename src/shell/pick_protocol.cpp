/*
 * Routes a picked row to the handler registered for its tag, through one process-wide list. Both
 * ways of registering go through put, which keeps at most one handler per tag, and deliver calls
 * the one it finds.
 */
#include "shell/pick_protocol.h"

#include <QList>

namespace shell::pick {

namespace {

struct Registration {
    Tag tag;
    Handler handler;
    int id = 0;
};

struct Registry {
    QList<Registration> entries;
    // Starts at 1 because put returns 0 when nothing was registered.
    int nextId = 1;

    // The pointer leads into the list, so it holds only until the list next changes.
    Registration* find(const Tag& tag)
    {
        for (Registration& entry : entries)
            if (entry.tag == tag)
                return &entry;
        return nullptr;
    }
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

// A new handler replaces the tag's old one; an empty handler just removes it.
int put(const Tag& tag, Handler handler)
{
    Registry& r = registry();
    for (qsizetype i = 0; i < r.entries.size(); ++i)
        if (r.entries[i].tag == tag) {
            r.entries.removeAt(i);
            break;
        }
    if (!handler)
        return 0;
    const int id = r.nextId++;
    r.entries.append({tag, std::move(handler), id});
    return id;
}

} // namespace

bool isSupplierKind(const QString& k)
{
    return k == kind::PRODUTOS_FOR || k == kind::COMPRAS_FOR || k == kind::PEDIDOS || k == kind::FORNECEDOR_FOR
        || k == kind::APAGAR || k == kind::BAIXA_PAG;
}

Tag tagFor(const QString& pesqTabela, const QString& pesqOrigem)
{
    if (pesqTabela == kind::CLIENTES)
        return customerTag(pesqOrigem);
    return supplierTag(pesqTabela);
}

QString PickedRow::value(const QString& column) const
{
    // Finds a column in any case, provided the keys are held in upper case.
    return values_.value(column.toUpper());
}

void registerHandler(const Tag& tag, Handler handler)
{
    put(tag, std::move(handler));
}

bool hasHandler(const Tag& tag)
{
    return registry().find(tag) != nullptr;
}

bool deliver(const Tag& tag, const PickedRow& row)
{
    const Registration* entry = registry().find(tag);
    if (!entry)
        return false;
    // A copy: the handler may close its window and unregister itself.
    const Handler handler = entry->handler;
    handler(row);
    return true;
}

base::Subscription subscribe(const Tag& tag, Handler handler)
{
    const int id = put(tag, std::move(handler));
    if (id == 0)
        return {};
    // Removal goes by id, not tag: if handler 2 has replaced handler 1, ending subscription 1
    // finds nothing and leaves 2 in place.
    return base::Subscription([id] {
        Registry& r = registry();
        for (qsizetype i = 0; i < r.entries.size(); ++i)
            if (r.entries[i].id == id) {
                r.entries.removeAt(i);
                return;
            }
    });
}

} // namespace shell::pick
