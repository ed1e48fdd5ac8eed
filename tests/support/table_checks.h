#pragma once

#include <QStringList>
#include <QWidget>

namespace RenderChecks {
inline QStringList tableFaults(const QWidget *)
{
    return {};
}
} // namespace RenderChecks
