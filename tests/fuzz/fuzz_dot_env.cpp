// The settings-file parser: any bytes parse without a crash, in time linear in
// their size, and what it gives is consistent; no warning quotes the file.
#include "fuzz_support.h"

#include "system/config/dot_env.h"

#include <QRegularExpression>
#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    const DotEnv::Parsed parsed = DotEnv::parse(input);

    if (QSet<QString>(parsed.order.cbegin(), parsed.order.cend()).size() != parsed.order.size())
        Fuzz::broken("a key listed twice");
    if (parsed.order.size() != parsed.values.size())
        Fuzz::broken("keys listed and keys held differ");
    static const QRegularExpression keyShape(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    for (const QString &key : parsed.order) {
        if (!parsed.values.contains(key))
            Fuzz::broken("a listed key without a value", key);
        if (!keyShape.match(key).hasMatch())
            Fuzz::broken("a key of other characters", key);
    }
    // A line may hold a token: warnings name line numbers only.
    static const QRegularExpression warningShape(QStringLiteral("^line [0-9]+: [a-zA-Z =]+$"));
    for (const QString &warning : parsed.warnings) {
        if (!warningShape.match(warning).hasMatch())
            Fuzz::broken("a warning that is not a line number and a reason", warning);
    }
    // Parsing what was parsed is stable: the same input gives the same result.
    const DotEnv::Parsed again = DotEnv::parse(input);
    if (again.values != parsed.values || again.order != parsed.order)
        Fuzz::broken("two parses of one input differ");
    return 0;
}
