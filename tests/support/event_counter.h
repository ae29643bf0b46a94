#pragma once
// Counts the events of one kind an object receives, installed as its event
// filter (or the application's, for every object).

#include <QEvent>
#include <QObject>

namespace qn::test {

class EventCounter : public QObject {
public:
    explicit EventCounter(QEvent::Type type) : type_(type) {}
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == type_;
        return false;
    }

private:
    QEvent::Type type_;
};

} // namespace qn::test
