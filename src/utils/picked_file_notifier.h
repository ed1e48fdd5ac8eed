#pragma once

#include "utils/picked_file.h"

#include <QObject>

#include <optional>

/*
 * Change-notifying holder of the current picked file of a form (empty while none
 * is picked). The form owns it; controls read value() and call setValue(), and
 * changed is emitted only when the value really differs.
 */
class PickedFileNotifier : public QObject
{
    Q_OBJECT

public:
    explicit PickedFileNotifier(std::optional<PickedFile> value = std::nullopt,
                                QObject *parent = nullptr);

    const std::optional<PickedFile> &value() const { return m_value; }
    void setValue(std::optional<PickedFile> value);

Q_SIGNALS:
    void changed();

private:
    std::optional<PickedFile> m_value;
};
