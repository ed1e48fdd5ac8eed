/*
 * Chooses, reads and swaps the JSON table that lookups use. A change runs from selectLanguage()
 * through fileFor() to parsing, and only a parsed object replaces the table and language, just
 * before languageChanged goes out. Constructing a loader also registers it as the active one, in a
 * static that activeLoader() shares.
 */
#include "translation_loader.h"

#include "system/services/app_local_logger.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QPointer>

namespace {

QPointer<TranslationLoader> &activeLoader()
{
    // A QPointer clears itself when the loader is destroyed, so active() then gives nullptr
    // instead of a dangling pointer.
    static QPointer<TranslationLoader> loader;
    return loader;
}

const AppLocalLogger &logger()
{
    static const AppLocalLogger log("talvyn.kit.localization");
    return log;
}

QString languagePart(const QString &code)
{
    // "en_US", "en" and "EN" all become "en", so a code that differs in case or region still finds
    // its language.
    const QString language = code.section(u'_', 0, 0).toLower();
    return language == u"in" ? QStringLiteral("id") : language;
}

QJsonValue lookup(const QJsonObject &table, const QString &key)
{
    // "a.b.c" opens section "a", then looks for "b.c" inside it. A miss there is final: the whole
    // key is not tried again in the outer table. A key that starts with a dot is read whole.
    const qsizetype dot = key.indexOf(u'.');
    if (dot > 0) {
        const QJsonValue section = table.value(key.first(dot));
        if (section.isObject())
            return lookup(section.toObject(), key.sliced(dot + 1));
        if (!section.isUndefined() && !section.isString())
            return section;
    }
    return table.value(key);
}

} // namespace

TranslationLoader::TranslationLoader(QObject *parent)
    : QObject(parent)
{
    activeLoader() = this;
}

TranslationLoader *TranslationLoader::active()
{
    return activeLoader();
}

QString TranslationLoader::currentLanguageCode() const
{
    return m_currentLanguage.section(u'_', 0, 0);
}

QString TranslationLoader::selectLanguage(const QString &code) const
{
    if (m_supportedLanguages.contains(code))
        return code;
    const QString wanted = languagePart(code);
    for (const QString &language : m_supportedLanguages) {
        if (languagePart(language) == wanted)
            return language;
    }
    return m_fallbackLanguage;
}

QString TranslationLoader::fileFor(const QString &language) const
{
    const QString exact = m_directory + u'/' + language + QStringLiteral(".json");
    if (QFile::exists(exact))
        return exact;
    // Not checked for existence: if this file is missing too, open() in changeLanguage() fails and
    // logs it.
    return m_directory + u'/' + language.section(u'_', 0, 0) + QStringLiteral(".json");
}

bool TranslationLoader::changeLanguage(const QString &code)
{
    const QString language = selectLanguage(code);
    // Compared after the code is resolved, so "en" while "en_US" is current neither reads a file
    // nor signals. A new directory likewise takes effect only with the next real change.
    if (language == m_currentLanguage)
        return true;

    const QString path = fileFor(language);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logger().e(
            QStringLiteral("Translation file %1 cannot be read: %2").arg(path, file.errorString()));
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Catches both a parse failure, which gives a null document, and valid JSON whose root is an
    // array.
    if (!document.isObject()) {
        logger().e(QStringLiteral("Translation file %1 is not a JSON object: %2")
                       .arg(path, parseError.errorString()));
        return false;
    }
    // Table and language are both set before the signal, so directly connected slots already look
    // up the new texts.
    m_table = document.object();
    m_currentLanguage = language;
    Q_EMIT languageChanged(language);
    return true;
}

QJsonValue TranslationLoader::value(const QString &key) const
{
    return lookup(m_table, key);
}
