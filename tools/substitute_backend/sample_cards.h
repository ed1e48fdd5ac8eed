#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/*
 * The identity cards the demo's reader can read: PNG pictures of e-KTP cards
 * shipped with the substitute backend (sample_cards/), each carrying the
 * printed fields also as text chunks ("KTP-NIK", "KTP-Nama", "KTP-Lahir"),
 * which stand for what a real reader would make out of the print. Any other
 * picture reads as nothing, as a card the reader cannot make out.
 */
struct CardFields
{
    QString nik;
    QString name;
    QString dob; // "dd-MM-yyyy"
};

namespace SampleCards {

// The fields of a sample card, or nothing for any other picture.
std::optional<CardFields> read(const QByteArray &picture);

} // namespace SampleCards
