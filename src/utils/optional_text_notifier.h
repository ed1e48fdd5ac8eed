#pragma once

#include <QObject>
#include <QString>

#include <optional>

/*
 * Change-notifying holder of an optional text: the chosen value of a select or
 * radio group. The screen (or its view model) owns it; a control both sets it
 * and follows it, so a screen may reset a choice from outside. changed is
 * emitted only when the value really differs.
 */
class OptionalTextNotifier : public QObject
{
    Q_OBJECT

public:
    explicit OptionalTextNotifier(std::optional<QString> value = std::nullopt,
                                  QObject *parent = nullptr);

    const std::optional<QString> &value() const { return m_value; }
    void setValue(std::optional<QString> value);

Q_SIGNALS:
    void changed();

private:
    std::optional<QString> m_value;
};
