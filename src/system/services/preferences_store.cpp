#include "preferences_store.h"

#include "storage_notice.h"

#include "app_local_logger.h"
#include "utils/file_aside.h"
#include "utils/stored_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <limits>
#include <utility>

namespace {
const AppLocalLogger &logger()
{
    static const AppLocalLogger log("talvyn.storage");
    return log;
}
} // namespace

PreferencesStore::PreferencesStore(QString filePath)
    : m_path(std::move(filePath))
{}

void PreferencesStore::load()
{
    m_values = {};
    m_mayWrite = true;
    m_onDisk = true;
    QString problem;
    switch (StoredFile::presence(m_path, &problem)) {
    case StoredFile::Presence::Absent:
        return;
    case StoredFile::Presence::Unknown:
        // A file may be there: writing this run's keys would replace it.
        m_mayWrite = false;
        m_onDisk = false;
        logger().w(QStringLiteral("Preferences file %1 cannot be looked up (%2); starting empty, "
                                  "changes stay in memory and nothing is written")
                       .arg(m_path, problem));
        return;
    case StoredFile::Presence::Present:
        break;
    }

    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Its content may be fine: it is neither set aside nor written over.
        m_mayWrite = false;
        m_onDisk = false;
        logger().w(QStringLiteral("Preferences file %1 cannot be read (%2); starting empty, "
                                  "changes stay in memory and nothing is written")
                       .arg(m_path, file.errorString()));
        return;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    if (error.error != QJsonParseError::NoError)
        problem = error.errorString();
    else if (!doc.isObject())
        problem = QStringLiteral("not a JSON object");
    else
        m_values = doc.object();
    if (problem.isEmpty())
        return;

    m_onDisk = false;
    if (const auto aside = FileAside::keepAside(m_path)) {
        logger().w(QStringLiteral("Preferences file %1 unusable (%2); kept as %3, starting empty")
                       .arg(m_path, problem, *aside));
        StorageNotice::instance().reportSetAside(m_path, *aside);
    } else {
        m_mayWrite = false;
        logger().w(QStringLiteral("Preferences file %1 unusable (%2) and could not be set aside; "
                                  "starting empty, changes stay in memory")
                       .arg(m_path, problem));
    }
}

void PreferencesStore::wrongType(const QString &key, const char *expected) const
{
    logger().w(
        QStringLiteral("Preferences value under %1 is not %2").arg(key, QLatin1String(expected)));
}

std::optional<QString> PreferencesStore::text(const QString &key) const
{
    const QJsonValue v = m_values.value(key);
    if (v.isUndefined())
        return std::nullopt;
    if (!v.isString()) {
        wrongType(key, "a text");
        return std::nullopt;
    }
    return v.toString();
}

std::optional<qint64> PreferencesStore::integer(const QString &key) const
{
    const QJsonValue v = m_values.value(key);
    if (v.isUndefined())
        return std::nullopt;
    constexpr qint64 notWhole = std::numeric_limits<qint64>::min();
    const qint64 n = v.toInteger(notWhole);
    if (n == notWhole) {
        wrongType(key, "an integer");
        return std::nullopt;
    }
    return n;
}

std::optional<QStringList> PreferencesStore::textList(const QString &key) const
{
    const QJsonValue v = m_values.value(key);
    if (v.isUndefined())
        return std::nullopt;
    QStringList list;
    const QJsonArray array = v.toArray();
    for (const QJsonValue &item : array) {
        if (!item.isString())
            break;
        list << item.toString();
    }
    if (!v.isArray() || list.size() != array.size()) {
        wrongType(key, "a text list");
        return std::nullopt;
    }
    return list;
}

namespace {
PreferencesStore::WriteObserver &writeObserver()
{
    static PreferencesStore::WriteObserver observer;
    return observer;
}
} // namespace

void PreferencesStore::setWriteObserverForTests(WriteObserver observer)
{
    writeObserver() = std::move(observer);
}

bool PreferencesStore::set(const QString &key, const QJsonValue &value)
{
    const bool unchanged = m_values.contains(key) && m_values.value(key) == value;
    m_values.insert(key, value);
    if (writeObserver())
        writeObserver()(key);
    // The same value again leaves the file as it is: rewriting and syncing it
    // blocked every start for tens of milliseconds (the splash page stores
    // the version it shows each time).
    if (unchanged && m_onDisk)
        return true;
    return save();
}

bool PreferencesStore::setText(const QString &key, const QString &value)
{
    return set(key, value);
}

bool PreferencesStore::setInteger(const QString &key, qint64 value)
{
    return set(key, value);
}

bool PreferencesStore::setTextList(const QString &key, const QStringList &value)
{
    return set(key, QJsonArray::fromStringList(value));
}

bool PreferencesStore::remove(const QString &key)
{
    return remove(QStringList{key});
}

bool PreferencesStore::remove(const QStringList &keys)
{
    bool removed = false;
    for (const QString &key : keys) {
        if (m_values.contains(key)) {
            m_values.remove(key);
            removed = true;
        }
    }
    // Nothing gone leaves the file as it is: every signed-out start clears the
    // store and used to rewrite and sync it before the first frame.
    if (!removed && m_onDisk)
        return true;
    return save();
}

bool PreferencesStore::save()
{
    // Why was said once, when the file was read; the window says it once too.
    if (!m_mayWrite) {
        StorageNotice::instance().reportNotKept(m_path);
        return false;
    }
    QString problem;
    m_onDisk = StoredFile::replace(
        m_path, QJsonDocument(m_values).toJson(QJsonDocument::Compact), &problem);
    if (m_onDisk) {
        m_writeFailing = false;
        return true;
    }
    // Once while the writes keep failing: a start writes a dozen keys, a
    // sign-in as many again, each for the same reason.
    if (!std::exchange(m_writeFailing, true))
        logger().w(QStringLiteral("Preferences not written to %1 (%2); kept in memory, and "
                                  "later writes that fail alike are not logged")
                       .arg(m_path, problem));
    StorageNotice::instance().reportNotKept(m_path);
    return false;
}
