#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

/*
 * The customers the demo's checks are about: some four hundred people of the
 * bank's region with their own NIK (region code, birth date, women's day plus 40),
 * birth place, address as an e-KTP writes it (street, RT/RW, village,
 * district) and town, so that every list, popup and photo of a demo reads as
 * a different person. Only the demo samples use them; the standard samples
 * keep their own values for the tests.
 */
struct DemoPerson
{
    QString name;
    QString nik;
    QDate born;
    QString birthPlace;
    QString address;  // the street or hamlet, without RT/RW
    QString rtRw;     // "003/005"
    QString village;  // Kelurahan or Desa
    QString district; // Kecamatan
    QString town;
    QString job;
    bool woman = false;
    bool married = true;

    // "dd-MM-yyyy", as the identity-check backend writes a birth date.
    QString dob() const;
    // The person's NPWP of fifteen digits, registered at the tax office of
    // their town; none of its digits are the NIK's.
    QString npwp() const;
    // The address with its town, as the tax-id backend answers it.
    QString fullAddress() const;
};

// What the tax register holds of a taxpayer.
struct DemoTaxpayer
{
    QString npwp;    // fifteen digits, the tax office of the taxpayer's town at 10 to 12
    QString address; // an address of that town, as the tax-id backend answers it
    bool active = true;
};

namespace DemoPeople {

const QList<DemoPerson> &all();
// The n-th person, wrapping around.
const DemoPerson &at(qsizetype n);
// The person of that NIK, or nullptr when the population has none: the
// register the identity and tax checks compare with.
const DemoPerson *byNik(const QString &nik);
/*
 * The taxpayer a NIK or an NPWP names: one of the people, or else a taxpayer
 * of the town the number names (a NIK's province and regency digits, an
 * NPWP's tax office); nothing for a number of no town the register covers and
 * for some numbers of those towns, as not everyone is registered. Whether a
 * taxpayer is active is the register's own, fixed by the number.
 */
std::optional<DemoTaxpayer> taxpayerOf(const QString &kind, const QString &number);
/*
 * The place of the bank's region that words written after a customer's name
 * name ("Bawen", "Ungaran", "Semarang Timur", "Kab. Semarang"): a regency or
 * city or a district of its province, or a village of its own regencies (a
 * village of farther regencies may be a person's name: "Sari"); the region's
 * code, or empty when they name none.
 */
QString placeNamed(const QString &words);
// Someone living in a region (a code of 4, 6 or 10 digits): one of the people
// there, else a person of one of its villages, with a hamlet or street of it,
// drawn from key. Only their places count: their NIK holds the district's
// digits alone, and name, birth date and the rest are the caller's to give.
DemoPerson residentOf(const QString &region, const QString &key);
// The n-th person of a service's own order: each service meets the people in
// an order of its own, so two lists never read alike; most once, a few again
// months later, as customers come back for a second loan.
const DemoPerson &inOrderOf(const QString &service, qsizetype n);
// A drawing of an e-KTP's face for this person: the province and town, the
// NIK, the fields in the card's order (RT/RW, Kel/Desa, Kecamatan), the
// photo on its blue backdrop with the place and date of issue; an SVG
// picture.
QByteArray ktpCard(const DemoPerson &person);
// A drawn selfie: the person holding the card, in front of a room's wall.
QByteArray selfie(const DemoPerson &person);

} // namespace DemoPeople
