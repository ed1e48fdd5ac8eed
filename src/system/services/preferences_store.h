#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

/*
 * The client's per-user key-value file: text, integer and text-list values under
 * text keys, kept as one JSON object. Reads are served from memory; every change
 * updates memory at once and is then written whole to disk through a temporary
 * file and a rename, so a crash never leaves half a file. The file is readable by
 * its owner only.
 *
 * A file whose content cannot be parsed is set aside (renamed, never overwritten)
 * and the store starts empty. A file that cannot be opened, or a folder that does
 * not let the store see whether the file is there, is left alone: the store starts
 * empty and writes nothing for the rest of the run. A write that cannot reach the
 * disk keeps the value in memory and the old file as it was. Each is reported with
 * one console line (writes that keep failing, with the first), and to
 * StorageNotice, which has the window tell the user. Owned by AppLocalStorage;
 * nothing else writes the file.
 */
class PreferencesStore
{
public:
    explicit PreferencesStore(QString filePath);

    // Reads the file; an absent file is an empty store.
    void load();
    QString filePath() const { return m_path; }

    QStringList keys() const { return m_values.keys(); }
    bool contains(const QString &key) const { return m_values.contains(key); }
    // Nothing when the key is absent or holds a value of another type.
    std::optional<QString> text(const QString &key) const;
    std::optional<qint64> integer(const QString &key) const;
    std::optional<QStringList> textList(const QString &key) const;

    // Each answers whether the change reached the disk; memory changes either way.
    bool setText(const QString &key, const QString &value);
    bool setInteger(const QString &key, qint64 value);
    bool setTextList(const QString &key, const QStringList &value);
    bool remove(const QString &key);
    // Several keys with a single write.
    bool remove(const QStringList &keys);

    // Tests: hears the key of every value set, in the order the writes are made
    // (nullptr stops it). Values are not passed: secrets stay out of tests.
    using WriteObserver = std::function<void(const QString &key)>;
    static void setWriteObserverForTests(WriteObserver observer);

private:
    bool set(const QString &key, const QJsonValue &value);
    bool save();
    void wrongType(const QString &key, const char *expected) const;

    QString m_path;
    QJsonObject m_values;
    // False when a file at m_path may hold what this run could not read.
    bool m_mayWrite = true;
    // Whether the file holds m_values: read from it, or the last write reached it.
    bool m_onDisk = false;
    // The last write failed (and was logged).
    bool m_writeFailing = false;
};
