/*
 * Turns translation keys into text through a TranslationLoader: the active one until init() has
 * run, the kept one from then on. tr() picks its source through loader() and so works before
 * init(), while changeLanguage() and currentLocale() use only the kept loader. A failed lookup
 * ends in getNotFundTranslation(), which without values hands the key back.
 */
#include "app_copy.h"

#include "style_kit/system/localization/translation_loader.h"

#include <QJsonValue>

namespace {

QString placeholderText(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("null");
    return value.toString();
}

} // namespace

AppCopy &AppCopy::instance()
{
    static AppCopy copy;
    return copy;
}

TranslationLoader *AppCopy::loader() const
{
    // Once initialised there is no return to the active loader: if the kept one is gone, tr()
    // gives back keys.
    return m_initialised ? m_localizationDelegate.data() : TranslationLoader::active();
}

void AppCopy::init(TranslationLoader *loader)
{
    if (m_initialised)
        return;
    m_localizationDelegate = loader;
    m_initialised = true;
    changeLanguage(QStringLiteral("id"));
}

void AppCopy::changeLanguage(const QString &code)
{
    if (!m_localizationDelegate) {
        m_logger.e(QStringLiteral("Language change to %1 asked with no translation loader kept")
                       .arg(code));
        return;
    }
    m_localizationDelegate->changeLanguage(code);
}

QString AppCopy::tr(const QString &key) const
{
    const TranslationLoader *source = loader();
    const QJsonValue value = source ? source->value(key) : QJsonValue(QJsonValue::Undefined);
    // Before init no language is kept; the loader's own one names the table read.
    const QString language = source ? source->currentLanguage() : QString();

    // Undefined converts to an empty string, so a missing entry, a blank text and a text equal to
    // its key share one path.
    if (value.isString() || value.isUndefined()) {
        const QString text = value.toString();
        if (!text.trimmed().isEmpty() && text != key)
            return text;
        m_logger.d(QStringLiteral("Translation not found for key \"%1\" in the locale \"%2\"")
                       .arg(key, language));
        return getNotFundTranslation(key);
    }
    m_logger.d(QStringLiteral("Translation error for %1 in the locale %2")
                   .arg(key, language.section(u'_', 0, 0)));
    return getNotFundTranslation(key);
}

std::optional<QString> AppCopy::currentLocale() const
{
    if (!m_localizationDelegate)
        return std::nullopt;
    return m_localizationDelegate->currentLanguage();
}

QString AppCopy::getNotFundTranslation(const QString &text, const Placeholders &values)
{
    QString result = text;
    // Later pairs also see earlier results: with a = "{b}" and then b = "x", "{a}" ends as "x".
    for (const auto &[name, value] : values)
        result.replace(u'{' + name + u'}', placeholderText(value));
    return result;
}
