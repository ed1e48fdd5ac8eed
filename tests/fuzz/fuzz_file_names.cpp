// The file-name functions: whatever a server or a user sends, the name is one
// that can be saved and shows as what it is.
#include "fuzz_support.h"

#include "support/file_name_rules.h"
#include "utils/general_utils.h"

#include <QLoggingCategory>
#include <QUrl>

namespace {

// Aborts through Fuzz::broken, tagged with where, at the first rule a name breaks. An empty name
// passes, so an extractor may answer that it found nothing.
void checkSaved(const char *where, const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c == u'/' || c == u'\\')
            Fuzz::broken(where, QStringLiteral("path separator in ") + name);
        if (c < 0x20 || (c >= 0x7f && c <= 0x9f))
            Fuzz::broken(where, QStringLiteral("control character"));
        // These characters reorder displayed text: "a", U+202E, "txt.exe" shows as "aexe.txt",
        // hiding the real extension.
        if ((c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069))
            Fuzz::broken(where, QStringLiteral("bidirectional control"));
    }
    // The length is counted in UTF-16 units, not in encoded bytes.
    if (name.size() > 255 || name == u"." || name == u"..")
        Fuzz::broken(where, name);
}

} // namespace

// Sends each text through the sanitizer, judged by FileNameRules, then through header and address
// extraction, judged by checkSaved.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The static initializer runs once per process, silencing these log categories before the
    // first call under test.
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("talvyn.*=false"));
        return true;
    }();
    Q_UNUSED(quiet);
    const QByteArray input = Fuzz::bytes(data, size);
    for (const QString &text : Fuzz::texts(input)) {
        const QString safe = GeneralUtils::sanitizeFilename(text);
        const QString rule = FileNameRules::brokenRule(text, safe);
        if (!rule.isEmpty())
            Fuzz::broken("sanitizeFilename", rule);

        // The whole input as a header value, and as a quoted file name in one.
        const QMap<QString, QString> raw{{QStringLiteral("Content-Disposition"), text}};
        checkSaved("header value", GeneralUtils::extractFilenameFromHeaders(raw));
        // The text goes in unescaped, so a quote inside it closes the file name early: a"b becomes
        // filename="a"b".
        const QMap<QString, QStringList> quoted{
            {QStringLiteral("content-disposition"),
             {QStringLiteral("attachment; filename=\"") + text + u'"'}}};
        checkSaved("quoted header name", GeneralUtils::extractFilenameFromHeaders(quoted));
        checkSaved("address", GeneralUtils::extractFilenameFromUrl(text));
        // Encoding turns "a/b" into "a%2Fb", one path segment, so a separator can reappear only
        // through decoding.
        checkSaved("encoded address",
                   GeneralUtils::extractFilenameFromUrl(
                       QStringLiteral("https://files.example/") +
                       QString::fromLatin1(QUrl::toPercentEncoding(text))));
    }
    return 0;
}
