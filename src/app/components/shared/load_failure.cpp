#include "load_failure.h"

#include "style_kit/system/localization/app_copy.h"

QString LoadFailure::text() const
{
    const auto tr = [](const char *key) {
        return AppCopy::instance().tr(QStringLiteral("load_failed.") + QLatin1String(key));
    };
    if (noCredentials)
        return tr("credentials");
    switch (why.kind) {
    case ApiFailure::Kind::status:
        if (why.statusCode == 401)
            return tr("session");
        if (why.statusCode == 403)
            return tr("forbidden");
        if (const QString refusal = refusalText(why); !refusal.isEmpty())
            return refusal;
        return tr("server").replace(QStringLiteral("{status}"), QString::number(why.statusCode));
    case ApiFailure::Kind::connection:
        return tr("connection");
    case ApiFailure::Kind::timeout:
        return tr("timeout");
    case ApiFailure::Kind::unreadable:
        if (why.tooLarge)
            return tr("too_large");
        break;
    case ApiFailure::Kind::none:
        break;
    }
    return tr("unreadable");
}

void LoadFailure::log(const QLoggingCategory &category,
                      const char *what,
                      const QString &detail) const
{
    const QString reason =
        noCredentials ? QStringLiteral("no service credentials") : why.describe();
    if (detail.isEmpty())
        qCWarning(category).noquote() << what << "did not load:" << reason;
    else
        qCWarning(category).noquote() << what << "did not load:" << reason + ": " + detail;
}

QString refusalText(const ApiFailure &why)
{
    if (!why.refused() || why.statusCode == 401 || why.statusCode == 403)
        return {};
    const auto tr = [](const char *key) {
        return AppCopy::instance().tr(QStringLiteral("refusal.") + QLatin1String(key));
    };
    // A proxy's own 413 or 414 page says nothing readable; the size is the reason either way.
    if (why.statusCode == 413)
        return tr("too_large");
    if (why.statusCode == 414)
        return tr("too_long");
    if (!why.serverMessage.isEmpty())
        return why.serverMessage;
    return tr("refused").replace(QStringLiteral("{status}"), QString::number(why.statusCode));
}
