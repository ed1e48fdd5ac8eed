#pragma once

#include "utils/general_utils.h"

#include <QString>
#include <QStringList>

/*
 * What a name made by GeneralUtils::sanitizeFilename always is, whatever it was
 * made from; shared by the unit test and the fuzz harness. Gives the first rule
 * the output breaks, or nothing.
 */
namespace FileNameRules {

inline qsizetype loneSurrogates(const QString &text)
{
    qsizetype lone = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            ++lone;
    }
    return lone;
}

inline QString brokenRule(const QString &input, const QString &output)
{
    if (input.isEmpty())
        return output.isEmpty() ? QString() : QStringLiteral("empty input gave a name");
    if (output.isEmpty())
        return QStringLiteral("empty name");
    if (output.size() > 255)
        return QStringLiteral("longer than 255 units");
    for (qsizetype i = 0; i < output.size(); ++i) {
        const char16_t c = output[i].unicode();
        if (QStringView(u"<>:\"|?*/\\").contains(QChar(c)))
            return QStringLiteral("reserved character at %1").arg(i);
        if (c < 0x20 || (c >= 0x7f && c <= 0x9f))
            return QStringLiteral("control character at %1").arg(i);
        if ((c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069))
            return QStringLiteral("bidirectional control at %1").arg(i);
    }
    // A lone surrogate half may come in (a name read as UTF-16), but the cut
    // never makes one by splitting a pair.
    if (loneSurrogates(output) > loneSurrogates(input))
        return QStringLiteral("a surrogate pair split");
    const auto trimmed = [](QChar c) { return c == u'.' || c.isSpace() || c == QChar(0xfeff); };
    if (trimmed(output.front()) || trimmed(output.back()))
        return QStringLiteral("a blank or dot at an end");
    // A blank or dot before the extension is kept only when the input had it
    // there; the cut must not make one.
    const qsizetype dot = output.lastIndexOf(u'.');
    if (dot > 0 && trimmed(output[dot - 1])) {
        QString replaced = input;
        for (QChar &c : replaced) {
            const char16_t u = c.unicode();
            if (QStringView(u"<>:\"|?*/\\").contains(c) || u < 0x20 || (u >= 0x7f && u <= 0x9f) ||
                (u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069))
                c = u'_';
        }
        if (!replaced.contains(output.sliced(dot - 1)))
            return QStringLiteral("the cut left a blank or dot before the extension");
    }
    const QString base = (dot < 0 ? output : output.first(dot)).toUpper();
    static const QStringList devices = [] {
        QStringList names{QStringLiteral("CON"),
                          QStringLiteral("PRN"),
                          QStringLiteral("AUX"),
                          QStringLiteral("NUL")};
        for (int i = 1; i <= 9; ++i)
            names << QStringLiteral("COM%1").arg(i) << QStringLiteral("LPT%1").arg(i);
        return names;
    }();
    if (devices.contains(base))
        return QStringLiteral("a device name");
    if (GeneralUtils::sanitizeFilename(output) != output)
        return QStringLiteral("a second pass changes it");
    return {};
}

} // namespace FileNameRules
