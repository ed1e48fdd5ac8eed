/*
 * Seals and opens texts with libsodium's secretbox, fetching the key only when a value first needs
 * it. protect() and unprotect() both go through ensureKey(), which starts the library, tries
 * readKey() and turns to createKey() when there is no usable key file. Two flags remember a key in
 * hand or an unreadable file, so the file is not tried again after either.
 */
#include "data_protection.h"

#include "storage_notice.h"

#include "app_local_logger.h"
#include "utils/file_aside.h"
#include "utils/stored_file.h"

#include <QFile>

#include <sodium.h>

// The header sizes m_key with a plain 32. This ties that number to the library's key size, since a
// mismatch would let libsodium run past the array.
static_assert(crypto_secretbox_KEYBYTES == 32);

namespace {

const QString kPrefix = QStringLiteral("v1:");

const AppLocalLogger &logger()
{
    static const AppLocalLogger log("talvyn.storage");
    return log;
}

bool sodiumReady()
{
    // sodium_init() gives 0 on the first start, 1 when already started and -1 on failure, so both
    // 0 and 1 count as ready.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

DataProtection::DataProtection(QString keyFile)
    : m_keyFile(std::move(keyFile))
{}

DataProtection::~DataProtection()
{
    // A plain memset on an object about to die may be optimised away; sodium_memzero is not.
    sodium_memzero(m_key.data(), m_key.size());
}

bool DataProtection::ensureKey()
{
    if (m_hasKey)
        return true;
    if (m_keyUnavailable)
        return false;
    if (!sodiumReady()) {
        logger().e(
            QStringLiteral("The crypto library did not start; secret values are not stored"));
        return false;
    }
    switch (readKey()) {
    case KeyRead::read:
        break;
    case KeyRead::none:
        createKey();
        break;
    case KeyRead::unavailable:
        // Sealing under a new key would leave every value stored under the old
        // one unreadable once the file can be read again.
        m_keyUnavailable = true;
        return false;
    }
    // Also set when createKey() could not save the file: the key in memory then serves until this
    // object is destroyed.
    m_hasKey = true;
    return true;
}

DataProtection::KeyRead DataProtection::readKey()
{
    QString problem;
    switch (StoredFile::presence(m_keyFile, &problem)) {
    case StoredFile::Presence::Absent:
        return KeyRead::none;
    case StoredFile::Presence::Unknown:
        logger().e(QStringLiteral("Storage key %1 cannot be looked up (%2); secret values are "
                                  "neither read nor stored this run")
                       .arg(m_keyFile, problem));
        return KeyRead::unavailable;
    case StoredFile::Presence::Present:
        break;
    }
    QFile file(m_keyFile);
    if (!file.open(QIODevice::ReadOnly)) {
        logger().e(QStringLiteral("Storage key %1 cannot be read (%2); secret values are "
                                  "neither read nor stored this run")
                       .arg(m_keyFile, file.errorString()));
        return KeyRead::unavailable;
    }
    // Asks for one byte more than the key so that an oversized file shows without being read
    // whole: a 40-byte file yields 33 bytes and a 31-byte file 31, and neither equals 32.
    QByteArray bytes = file.read(m_key.size() + 1);
    const bool fits = bytes.size() == qsizetype(m_key.size());
    if (fits)
        std::copy(bytes.cbegin(), bytes.cend(), m_key.begin());
    // Wiped before the branch so that no copy of the key stays in this buffer on either path.
    sodium_memzero(bytes.data(), bytes.size());
    if (fits)
        return KeyRead::read;
    file.close();

    // A key of the wrong size can never open anything: set it aside for a new one.
    const auto aside = FileAside::keepAside(m_keyFile);
    logger().w(QStringLiteral("Storage key %1 unusable; %2; stored secrets will read as nothing")
                   .arg(m_keyFile,
                        aside ? QStringLiteral("kept as %1").arg(*aside)
                              : QStringLiteral("it could not be set aside")));
    // The sign-in it protected is gone: the user lands on the sign-in page.
    if (aside)
        StorageNotice::instance().reportSetAside(m_keyFile, *aside);
    // Also the answer when the file could not be set aside; createKey() then finds it still in
    // place and keeps the new key in memory only.
    return KeyRead::none;
}

void DataProtection::createKey()
{
    crypto_secretbox_keygen(m_key.data());
    // Without a key file the key still serves this run; its values just do not
    // survive a restart. An unusable file that could not be set aside stays as it is.
    QString problem = QStringLiteral("an unusable key file is in the way");
    QByteArray bytes(reinterpret_cast<const char *>(m_key.data()), qsizetype(m_key.size()));
    // The existence check comes first: with a file still at the path, replace() is not called and
    // problem keeps the text set above.
    const bool saved = !QFile::exists(m_keyFile) && StoredFile::replace(m_keyFile, bytes, &problem);
    sodium_memzero(bytes.data(), bytes.size());
    if (!saved) {
        logger().w(QStringLiteral(
                       "Storage key not saved to %1 (%2); secrets stored now last this run only")
                       .arg(m_keyFile, problem));
        StorageNotice::instance().reportNotKept(m_keyFile);
    }
}

std::optional<QString> DataProtection::protect(const QString &plain)
{
    if (!ensureKey())
        return std::nullopt;
    const QByteArray message = plain.toUtf8();
    // Room for nonce, authentication tag and text: "abc" needs 24 + 16 + 3 = 43 bytes, which
    // become 60 base64 characters behind the prefix.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(),
                   Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    // A fresh nonce for each call: secretbox loses its secrecy if one is used twice under the same
    // key. The same text therefore seals differently each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(message.constData()),
                          message.size(),
                          nonce,
                          m_key.data());
    return kPrefix + QString::fromLatin1(box.toBase64());
}

std::optional<QString> DataProtection::unprotect(const QString &stored)
{
    // The prefix is tested first, so a value in another form neither loads nor creates a key.
    if (!stored.startsWith(kPrefix) || !ensureKey())
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray &box = decoded.decoded;
    constexpr qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // The shortest valid box is 40 bytes, which is a sealed empty text. Anything shorter would
    // make the message size below negative.
    if (!decoded || box.size() < overhead)
        return std::nullopt;
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    QByteArray message(box.size() - overhead, Qt::Uninitialized);
    // The tag is verified before anything is decrypted, so a wrong key or a changed byte ends here
    // with a nonzero result.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(message.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   box.size() - crypto_secretbox_NONCEBYTES,
                                   nonce,
                                   m_key.data()) != 0)
        return std::nullopt;
    return QString::fromUtf8(message);
}
