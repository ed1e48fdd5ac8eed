#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

/*
 * The customers the demo's checks are about: a dozen people of the bank's
 * region with their own NIK (region code, birth date, women's day plus 40),
 * birth place, address and town, so that every list, popup and photo of a
 * demo reads as a different person. Only the demo samples use them; the
 * standard samples keep their own values for the tests.
 */
struct DemoPerson
{
    QString name;
    QString nik;
    QDate born;
    QString birthPlace;
    QString address;
    QString town;
    bool woman = false;

    // "dd-MM-yyyy", as the identity-check backend writes a birth date.
    QString dob() const;
    // An NPWP of fifteen digits derived from the NIK.
    QString npwp() const;
    // The address with its town, as the tax-id backend answers it.
    QString fullAddress() const;
};

namespace DemoPeople {

const QList<DemoPerson> &all();
// The n-th person, wrapping around.
const DemoPerson &at(qsizetype n);
// A drawing of an identity card's face for this person: the card's band, the
// photo area with a neutral silhouette, and the person's name, NIK, birth
// place and date and address; an SVG picture.
QByteArray ktpCard(const DemoPerson &person);
// A drawn selfie: a neutral silhouette on a room's wall.
QByteArray selfie(const DemoPerson &person);

} // namespace DemoPeople
