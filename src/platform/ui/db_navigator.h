#pragma once
// Record navigator: first, prior, next, last (the buttons shown by default)
// and optionally insert, delete, edit, post, cancel and refresh. Buttons are
// enabled as the dataset's position and state allow.

#include <QList>
#include <QPointer>
#include <QWidget>
#include <map>

class QToolButton;

namespace ui {

class DataSource;

class DBNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

    explicit DBNavigator(QWidget* parent = nullptr);
    // Already moving over the source's rows.
    DBNavigator(DataSource* source, QWidget* parent);

    DataSource* dataSource() const { return source_; }
    void setDataSource(DataSource* source);
    void setVisibleButtons(const QList<Button>& buttons);
    QToolButton* button(Button which) const;

    // Runs the button's action as a click does.
    void clickButton(Button which);

signals:
    void clicked(ui::DBNavigator::Button which); // after the action ran

private:
    void updateButtons();

    QPointer<DataSource> source_;
    std::map<Button, QToolButton*> buttons_;
    QList<QMetaObject::Connection> connections_;
};

} // namespace ui
