#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

/*
 * Shared by the fuzz harnesses. Each harness defines LLVMFuzzerTestOneInput and
 * checks properties of what the code under test returns, not only that it does
 * not crash; a broken property aborts with its name, so libFuzzer keeps the
 * input and a corpus replay fails.
 */
namespace Fuzz {

[[noreturn]] inline void broken(const char *property, const QString &detail = {})
{
    std::fprintf(stderr, "property broken: %s %s\n", property, qPrintable(detail.left(200)));
    std::abort();
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Texts to try for one input: the strings of a JSON array of strings (how the
// outside vectors of naughty strings come), else the input as UTF-8 and, for an
// even size, as UTF-16 (which reaches lone surrogates that UTF-8 cannot carry).
inline QStringList texts(const QByteArray &input)
{
    const QJsonDocument doc = QJsonDocument::fromJson(input);
    if (doc.isArray()) {
        QStringList out;
        const QJsonArray array = doc.array();
        for (const auto &value : array) {
            if (value.isString())
                out << value.toString();
        }
        if (!out.isEmpty())
            return out;
    }
    QStringList out{QString::fromUtf8(input)};
    if (input.size() % 2 == 0) {
        out << QString(reinterpret_cast<const QChar *>(input.constData()), input.size() / 2);
    }
    return out;
}

// Some code under test needs an application object (paths, event loop).
inline void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

} // namespace Fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
