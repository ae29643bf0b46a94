#include "platform/ui/key_filters.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {
namespace {

class NumericKeyFilter : public QObject {
public:
    NumericKeyFilter(QObject* parent, QString alsoAllowed) : QObject(parent), alsoAllowed_(std::move(alsoAllowed)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false; // shortcuts
        if (text.isEmpty())
            return false; // arrows, Delete, Home...
        const QChar c = text.at(0);
        if ((key->modifiers() & Qt::KeypadModifier) && (c == QLatin1Char('.') || c == QLatin1Char(','))) {
            if (c == QLatin1Char(','))
                return false;
            QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","), key->isAutoRepeat());
            QCoreApplication::sendEvent(watched, &comma);
            return true;
        }
        switch (key->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return false;
        default:
            break;
        }
        if (c.isDigit() || c == QLatin1Char(',') || alsoAllowed_.contains(c))
            return false;
        if (!c.isPrint())
            return false; // Delete, Escape and other control characters
        return true;
    }

private:
    QString alsoAllowed_;
};

class UpperCaseFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString upper = key->text().toUpper();
        if (upper == key->text())
            return false;
        // The edit sees the capital as if typed, so its own signals carry it.
        QKeyEvent capital(QEvent::KeyPress, key->key(), key->modifiers(), upper, key->isAutoRepeat(),
                          ushort(key->count()));
        QCoreApplication::sendEvent(watched, &capital);
        return true;
    }
};

class CtrlDeleteFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        return key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier);
    }
};

} // namespace

void installNumericKeyFilter(QWidget* edit, const QString& alsoAllowed)
{
    edit->installEventFilter(new NumericKeyFilter(edit, alsoAllowed));
}

void setUpperCase(QLineEdit* edit, bool on)
{
    const QString name = QStringLiteral("qnUpperCaseFilter");
    QObject* existing = edit->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
    if (on && !existing) {
        auto* filter = new UpperCaseFilter(edit);
        filter->setObjectName(name);
        edit->installEventFilter(filter);
    }
    if (!on && existing)
        delete existing;
}

void setUpperCase(QComboBox* editableCombo, bool on)
{
    if (editableCombo->lineEdit())
        setUpperCase(editableCombo->lineEdit(), on);
}

void ignoreCtrlDelete(QWidget* widget)
{
    widget->installEventFilter(new CtrlDeleteFilter(widget));
}

} // namespace ui
