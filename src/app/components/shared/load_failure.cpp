/*
 * Turns a failed request into text for the user and a line for the log. LoadFailure covers loads,
 * including those that never started for want of credentials; for the rest it hands its ApiFailure
 * to failureText(), which picks a translated text by the kind of failure and the use.
 * refusalText() narrows the same choice to refusals of a submission.
 */
#include "load_failure.h"

#include "style_kit/system/localization/app_copy.h"

QString LoadFailure::text() const
{
    if (noCredentials)
        return AppCopy::instance().tr(QStringLiteral("load_failed.credentials"));
    return failureText(why, FailureUse::load);
}

void LoadFailure::log(const QLoggingCategory &category,
                      const char *what,
                      const QString &detail) const
{
    const QString reason =
        noCredentials ? QStringLiteral("no service credentials") : why.describe();
    // With a detail the line reads "<what> did not load: <reason>: <detail>"; without one the last
    // part and its colon are left out.
    if (detail.isEmpty())
        qCWarning(category).noquote() << what << "did not load:" << reason;
    else
        qCWarning(category).noquote() << what << "did not load:" << reason + ": " + detail;
}

// The order of the checks matters, as the first match wins. For a status: session, access,
// non-refusals, size, then the server's own words before the general texts.
QString failureText(const ApiFailure &why, FailureUse use)
{
    const auto tr = [](const QString &key) { return AppCopy::instance().tr(key); };
    const bool load = use == FailureUse::load;
    const QString status = QString::number(why.statusCode);
    switch (why.kind) {
    case ApiFailure::Kind::status: {
        const int code = why.statusCode;
        // At sign-in no session exists that could have expired, so a 401 goes on to the later
        // checks.
        if (code == 401 && use != FailureUse::signIn)
            return tr(load ? QStringLiteral("load_failed.session")
                           : QStringLiteral("session_expired_message"));
        if (code == 403) {
            const QString text = tr(load ? QStringLiteral("load_failed.forbidden")
                                         : QStringLiteral("access_denied_message"));
            if (why.serverMessage.isEmpty())
                return text;
            return text + QLatin1Char(' ') +
                   tr(QStringLiteral("failure.server_said"))
                       .replace(QStringLiteral("{reason}"), why.serverMessage);
        }
        if (!why.refused())
            return load ? tr(QStringLiteral("load_failed.server"))
                              .replace(QStringLiteral("{status}"), status)
                        : tr(QStringLiteral("global_error.internal_server_error"));
        // A proxy's own 413 or 414 page says nothing readable; the size is
        // the reason either way.
        if (code == 413 && use == FailureUse::submission)
            return tr(QStringLiteral("refusal.too_large"));
        // Unlike the 413 above, this holds for every use, loads included.
        if (code == 414)
            return tr(QStringLiteral("refusal.too_long"));
        if (!why.serverMessage.isEmpty())
            return why.serverMessage;
        if (code == 404)
            return tr(QStringLiteral("failure.not_found"));
        // Only a submission or a sign-in carried what the user entered or picked.
        const bool entered = use == FailureUse::submission || use == FailureUse::signIn;
        const QString key =
            entered ? QStringLiteral("refusal.refused") : QStringLiteral("failure.refused");
        // A submission refused with 422 and no server message gets "refusal.refused" with "422" in
        // place of {status}.
        return tr(key).replace(QStringLiteral("{status}"), status);
    }
    case ApiFailure::Kind::connection:
        // The more exact causes come first; the general connection text is for the rest.
        if (why.untrustedCertificate)
            return tr(QStringLiteral("failure.certificate"));
        if (why.cutShort)
            return tr(QStringLiteral("failure.cut_short"));
        return tr(QStringLiteral("load_failed.connection"));
    case ApiFailure::Kind::timeout:
        return tr(load ? QStringLiteral("load_failed.timeout") : QStringLiteral("request_timeout"));
    case ApiFailure::Kind::unreadable:
        if (why.tooLarge)
            return tr(load ? QStringLiteral("load_failed.too_large")
                           : QStringLiteral("reply_too_large"));
        if (why.emptyFile)
            return tr(QStringLiteral("download_empty"));
        if (why.notAFile) {
            const QString text = tr(QStringLiteral("download_not_a_file"));
            if (why.serverMessage.isEmpty())
                return text;
            return text + QLatin1Char(' ') +
                   tr(QStringLiteral("failure.server_said"))
                       .replace(QStringLiteral("{reason}"), why.serverMessage);
        }
        // An unreadable reply without a flag leaves the switch and shares the last text with kind
        // none.
        break;
    case ApiFailure::Kind::none:
        break;
    }
    return tr(QStringLiteral("load_failed.unreadable"));
}

// Gives an empty text when the failure is no refusal, or is a 401 or 403, which concern session
// and access and not what was sent. Callers must therefore expect an empty result.
QString refusalText(const ApiFailure &why)
{
    if (!why.refused() || why.statusCode == 401 || why.statusCode == 403)
        return {};
    return failureText(why, FailureUse::submission);
}
