// The preferences file as found on disk: any bytes load without a crash; a
// JSON object is taken whole, anything else is set aside byte for byte and the
// store starts empty. Nothing is ever lost.
#include "fuzz_support.h"

#include "system/services/preferences_store.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("talvyn.*=false"));
        return true;
    }();
    Q_UNUSED(quiet);
    const QByteArray input = Fuzz::bytes(data, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.json"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
            Fuzz::broken("cannot write the input file");
    }
    PreferencesStore store(path);
    store.load();

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(input, &error);
    const QStringList aside =
        QDir(dir.path()).entryList({QStringLiteral("preferences.json.corrupt-*")});
    if (error.error == QJsonParseError::NoError && doc.isObject()) {
        if (store.keys() != doc.object().keys())
            Fuzz::broken("keys of a JSON object not all taken");
        if (!aside.isEmpty())
            Fuzz::broken("a readable file was set aside");
        for (const QString &key : store.keys()) {
            // Each typed read answers without a crash; a wrong type is nothing.
            const QJsonValue v = doc.object().value(key);
            if (store.text(key).has_value() != v.isString())
                Fuzz::broken("text read of another type", key);
            store.integer(key);
            store.textList(key);
        }
        // A write keeps every value, of whatever type, that was in the file.
        if (!store.setText(QStringLiteral("\u2603"), QStringLiteral("v")))
            Fuzz::broken("write refused");
        PreferencesStore reopened(path);
        reopened.load();
        for (const QString &key : doc.object().keys()) {
            if (key != QStringLiteral("\u2603") && !reopened.contains(key))
                Fuzz::broken("a value lost by a write", key);
        }
    } else {
        if (!store.keys().isEmpty())
            Fuzz::broken("values taken from an unusable file");
        if (aside.size() != 1)
            Fuzz::broken("an unusable file not set aside");
        QFile kept(dir.filePath(aside.first()));
        if (!kept.open(QIODevice::ReadOnly) || kept.readAll() != input)
            Fuzz::broken("the set-aside file differs from what was there");
    }
    return 0;
}
