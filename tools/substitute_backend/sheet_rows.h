#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

/*
 * The data rows of an uploaded bulk-check sheet, so that the substitute
 * backends answer the rows that were sent: the first worksheet of an .xlsx
 * workbook (shared and inline strings, numbers as written) or the lines of a
 * comma- or semicolon-separated text. The first non-empty row is the heading
 * and is left out; empty rows are skipped. Nothing for bytes that are neither.
 */
namespace SheetRows {

std::optional<QList<QStringList>> read(const QByteArray &bytes);

} // namespace SheetRows
