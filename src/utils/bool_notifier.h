#pragma once

#include <QObject>

/*
 * Change-notifying holder of a flag (a checkbox's state). The screen owns it;
 * the checkbox sets it and follows it. changed is emitted only on a real change.
 */
class BoolNotifier : public QObject
{
    Q_OBJECT

public:
    explicit BoolNotifier(bool value = false, QObject *parent = nullptr);

    bool value() const { return m_value; }
    void setValue(bool value);

Q_SIGNALS:
    void changed();

private:
    bool m_value;
};
