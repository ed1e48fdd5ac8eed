#pragma once

#include "system/services/app_local_logger.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

class TranslationLoader;

/*
 * The one road to every visible text: screens hold translation keys and ask tr()
 * for the text in the current language. A missing or unusable text comes back as
 * the key itself, so a screen always shows something, and the miss is logged
 * (debug builds only). Placeholders such as "{email}" are returned as written;
 * the caller fills them, for example with getNotFundTranslation().
 *
 * One instance for the run. The root view calls init() with start-up's
 * translation loader on every build; only the first call acts and switches to
 * Indonesian. Only the component gallery changes the language afterwards.
 */
class AppCopy
{
public:
    // Placeholder names and their values, applied in this order.
    using Placeholders = QList<std::pair<QString, QVariant>>;

    static AppCopy &instance();

    AppCopy(const AppCopy &) = delete;
    AppCopy &operator=(const AppCopy &) = delete;

    // First call only: keeps the loader and switches it to "id".
    void init(TranslationLoader *loader);
    bool isInitialised() const { return m_initialised; }

    // Asks the kept loader to switch ("id", "en", "en_US"); nothing before init.
    void changeLanguage(const QString &code);

    QString tr(const QString &key) const;

    // The kept loader's language ("id", "en_US"); nothing before init.
    std::optional<QString> currentLocale() const;

    // Every "{name}" of text replaced by its value; a null value reads "null",
    // names without a value stay as they are.
    static QString getNotFundTranslation(const QString &text, const Placeholders &values = {});

private:
    AppCopy() = default;

    // The kept loader, or before init the one start-up created.
    TranslationLoader *loader() const;

    AppLocalLogger m_logger{"talvyn.kit.localization"};
    QPointer<TranslationLoader> m_localizationDelegate;
    bool m_initialised = false;
};
