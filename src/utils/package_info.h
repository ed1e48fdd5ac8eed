#pragma once

#include <QString>

/*
 * What the running client knows of its own package. The version is the one
 * the start-up gave the application object, or the build's own when no
 * application object carries one (tests).
 */
namespace PackageInfo {

QString version();

} // namespace PackageInfo
