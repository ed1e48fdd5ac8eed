#pragma once

#include <QHash>
#include <QReadWriteLock>
#include <QString>
#include <QTranslator>

/*
 * Qt's own texts in the app's language. Qt ships no Indonesian translation of
 * its file dialog, so its column headers, tool tips, context menu, "Computer"
 * and the overwrite question would read English in an Indonesian app. This
 * answers Qt's own translation contexts (the file dialog, its file model and
 * icon provider, the standard Yes/No buttons of its questions) from the app's
 * translation files, the "qt_text" keys; any other text stays Qt's own.
 *
 * One instance, installed on the application before the first file dialog is
 * made. Qt asks from its file-information thread too, so the texts are read
 * from a table taken on the UI thread, which follows the app's language.
 */
class QtTextTranslator : public QTranslator
{
public:
    // Installs the one instance on the application; later calls do nothing.
    static void ensureInstalled();

    QString translate(const char *context,
                      const char *sourceText,
                      const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    QtTextTranslator() = default;
    // Reads the texts again when the app's language is not the one they were
    // read in; only on the UI thread, where the app's translations live.
    void refreshIfNeeded() const;

    mutable QReadWriteLock m_lock;
    mutable QHash<QString, QString> m_texts; // "context\nsource" -> text
    mutable QString m_language;
    mutable bool m_read = false;
};
