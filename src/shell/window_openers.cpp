/*
 * Keeps one process-wide table from handler names to the functions that open windows, and tells
 * subscribers when it changes. Listeners run after the openers are updated, so they already read
 * the new state. Tokens from provideOpener carry an owner number, which lets a late release leave
 * a newer opener alone. Nothing is locked, so the calls belong on one thread.
 */
#include "shell/window_openers.h"

#include <QHash>

#include <map>

namespace shell {

namespace {

struct Registry {
    QHash<QString, WindowOpener> openers;
    QHash<QString, int> owners; // which provideOpener token holds a name
    int nextOwnerId = 1;
    std::map<int, std::function<void()>> listeners;
    int nextListenerId = 1;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

void notifyListeners()
{
    // Copy: a listener may remove itself while being told.
    const auto listeners = registry().listeners;
    for (const auto& [id, listener] : listeners)
        listener();
}

} // namespace

void registerOpener(const QString& name, WindowOpener opener)
{
    // Ownership is dropped first, so a plain registration also ends the hold of an earlier token.
    registry().owners.remove(name);
    if (opener)
        registry().openers.insert(name, std::move(opener));
    else
        registry().openers.remove(name);
    notifyListeners();
}

base::Subscription provideOpener(const QString& name, WindowOpener opener)
{
    registerOpener(name, std::move(opener));
    const int owner = registry().nextOwnerId++;
    registry().owners.insert(name, owner);
    // Say A gets 1 and B then takes the same name with 2: releasing A finds 2 and does nothing. A
    // missing name reads as 0, which no id equals.
    return base::Subscription([name, owner] {
        if (registry().owners.value(name) == owner)
            registerOpener(name, nullptr);
    });
}

base::Subscription subscribeOpeners(std::function<void()> listener)
{
    const int id = addOpenersListener(std::move(listener));
    return base::Subscription([id] { removeOpenersListener(id); });
}

bool hasOpener(const QString& name)
{
    return registry().openers.contains(name);
}

bool openWindow(const QString& name)
{
    const auto it = registry().openers.constFind(name);
    if (it == registry().openers.constEnd())
        return false;
    // A copy keeps the opener alive should it re-register itself.
    const WindowOpener opener = it.value();
    opener();
    return true;
}

QStringList registeredOpeners()
{
    QStringList names = registry().openers.keys();
    names.sort();
    return names;
}

// Listeners stay and the owner ids run on, so an old token never matches an opener provided later.
void clearOpeners()
{
    registry().openers.clear();
    registry().owners.clear();
    notifyListeners();
}

int addOpenersListener(std::function<void()> listener)
{
    const int id = registry().nextListenerId++;
    registry().listeners.emplace(id, std::move(listener));
    return id;
}

void removeOpenersListener(int id)
{
    registry().listeners.erase(id);
}

} // namespace shell
