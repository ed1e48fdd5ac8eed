#pragma once

#include <QString>

#include <optional>

namespace FileAside {

/*
 * Moves a file that cannot be used out of the way without losing it: renamed to
 * "<path>.corrupt-<yyyyMMdd-HHmmss>" (a "-2", "-3"... suffix when that name is
 * taken), so a fresh file can take its place and the old bytes stay for a look.
 * Gives the new path, or nothing when the rename failed (the file is then
 * untouched and must not be overwritten).
 */
std::optional<QString> keepAside(const QString &path);

} // namespace FileAside
