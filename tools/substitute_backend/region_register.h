#pragma once

#include <QList>
#include <QString>

/*
 * Indonesia's regions with their codes (province 2 digits, regency or city 4,
 * district 6, village 10, each beginning with the code of the region it lies
 * in), read once from the register shipped in regions/ and shared by every
 * server of the process; it never changes while it runs.
 */
namespace RegionRegister {

struct Region
{
    QString code;
    QString name; // in capitals, as the region lists show it
};

// The regions one level below `parent` ("" for the provinces), by code.
QList<Region> inside(const QString &parent);
// The region of that code, or an empty name when the register has none.
QString nameOf(const QString &code);
// The regions of that name (in capitals) at every level, by code; a regency or city is
// found by its name without "KABUPATEN" or "KOTA" ("SEMARANG") as well.
QList<Region> named(const QString &name);

} // namespace RegionRegister
