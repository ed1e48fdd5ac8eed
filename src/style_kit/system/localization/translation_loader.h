#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringList>

/*
 * Loads the translation table of the current language from the JSON files
 * "<directory>/<language>.json" (falling back to the part of the language before
 * "_", so "en_US" may read "en.json"). Start-up creates one for the whole run and
 * chooses the first language; AppCopy keeps it after init. The table is the one
 * every lookup reads; languageChanged tells the views to look their texts up
 * again. Tests point the directory at small fixture files.
 */
class TranslationLoader : public QObject
{
    Q_OBJECT

public:
    static QString defaultDirectory() { return QStringLiteral(":/assets/i18n"); }

    explicit TranslationLoader(QObject *parent = nullptr);

    // The loader created last, while it lives: the one lookups read before
    // AppCopy::init has kept one.
    static TranslationLoader *active();

    QStringList supportedLanguages() const { return m_supportedLanguages; }
    QString fallbackLanguage() const { return m_fallbackLanguage; }

    QString directory() const { return m_directory; }
    void setDirectory(const QString &directory) { m_directory = directory; }

    // "id" or "en_US"; empty until a table was loaded.
    QString currentLanguage() const { return m_currentLanguage; }
    // The part before "_": "en" for "en_US".
    QString currentLanguageCode() const;
    const QJsonObject &table() const { return m_table; }

    /*
     * The supported language a requested code stands for: the same code, else the
     * first supported language with the same language part ("en" -> "en_US"; the
     * old code "in" counts as "id"), else the fallback language.
     */
    QString selectLanguage(const QString &code) const;

    /*
     * Switches to the language selectLanguage(code) gives: loads and decodes its
     * file, then makes it the current table and language and emits
     * languageChanged. Choosing the current language does nothing. A file that
     * cannot be read or is not a JSON object leaves table and language as they
     * were and gives false.
     */
    bool changeLanguage(const QString &code);

    /*
     * What the table holds under a dotted key: when the key has a "." and the
     * entry of its first part is a section, the rest is looked up inside that
     * section; otherwise the entry of the whole key. Undefined when there is no
     * entry; when the first part's entry is neither text nor section, that entry
     * (a lookup cannot go inside it).
     */
    QJsonValue value(const QString &key) const;

Q_SIGNALS:
    void languageChanged(const QString &language);

private:
    QString fileFor(const QString &language) const;

    const QStringList m_supportedLanguages{QStringLiteral("id"), QStringLiteral("en_US")};
    const QString m_fallbackLanguage = QStringLiteral("id");
    QString m_directory = defaultDirectory();
    QString m_currentLanguage;
    QJsonObject m_table;
};
