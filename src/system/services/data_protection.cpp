#include "data_protection.h"

#include "app_local_logger.h"
#include "utils/file_aside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sodium.h>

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
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

DataProtection::DataProtection(QString keyFile)
    : m_keyFile(std::move(keyFile))
{}

DataProtection::~DataProtection()
{
    sodium_memzero(m_key.data(), m_key.size());
}

bool DataProtection::ensureKey()
{
    if (m_hasKey)
        return true;
    if (!sodiumReady()) {
        logger().e(
            QStringLiteral("The crypto library did not start; secret values are not stored"));
        return false;
    }
    if (!readKey())
        createKey();
    m_hasKey = true;
    return true;
}

// True when a usable key was read. A key file of the wrong size is set aside.
bool DataProtection::readKey()
{
    QFile file(m_keyFile);
    if (!file.exists())
        return false;
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray bytes = file.read(m_key.size() + 1);
        const bool fits = bytes.size() == qsizetype(m_key.size());
        if (fits)
            std::copy(bytes.cbegin(), bytes.cend(), m_key.begin());
        sodium_memzero(bytes.data(), bytes.size());
        if (fits)
            return true;
        file.close();
    }
    const auto aside = FileAside::keepAside(m_keyFile);
    logger().w(QStringLiteral("Storage key %1 unusable; %2; stored secrets will read as nothing")
                   .arg(m_keyFile,
                        aside ? QStringLiteral("kept as %1").arg(*aside)
                              : QStringLiteral("it could not be set aside")));
    return false;
}

void DataProtection::createKey()
{
    crypto_secretbox_keygen(m_key.data());
    // Without a key file the key still serves this run; its values just do not
    // survive a restart. An unusable file that could not be set aside stays as it is.
    QSaveFile file(m_keyFile);
    const bool ok = !QFile::exists(m_keyFile) &&
                    QDir().mkpath(QFileInfo(m_keyFile).absolutePath()) &&
                    file.open(QIODevice::WriteOnly) &&
                    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                    file.write(reinterpret_cast<const char *>(m_key.data()), m_key.size()) ==
                        qint64(m_key.size()) &&
                    file.commit();
    if (!ok)
        logger().w(
            QStringLiteral("Storage key not saved to %1; secrets stored now last this run only")
                .arg(m_keyFile));
}

std::optional<QString> DataProtection::protect(const QString &plain)
{
    if (!ensureKey())
        return std::nullopt;
    const QByteArray message = plain.toUtf8();
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(),
                   Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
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
    if (!stored.startsWith(kPrefix) || !ensureKey())
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray &box = decoded.decoded;
    constexpr qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (!decoded || box.size() < overhead)
        return std::nullopt;
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    QByteArray message(box.size() - overhead, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(message.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   box.size() - crypto_secretbox_NONCEBYTES,
                                   nonce,
                                   m_key.data()) != 0)
        return std::nullopt;
    return QString::fromUtf8(message);
}
