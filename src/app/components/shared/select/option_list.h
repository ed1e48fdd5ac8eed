#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <utility>

// The options of a select or radio group: maps with "value" (what the control
// reports) and "name" (what the user sees).
using OptionList = QList<QMap<QString, QString>>;

// One option as a (value, name) pair; a missing key reads as an empty text.
inline std::pair<QString, QString> toTuple(const QMap<QString, QString> &option)
{
    return {option.value(QStringLiteral("value")), option.value(QStringLiteral("name"))};
}
