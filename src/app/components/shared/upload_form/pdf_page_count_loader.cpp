/*
 * Gives PdfPageCounter a callback that passes a file's bytes to a function looked up by name at
 * run time, so this code does not link to the PDF module. The lookup tries the application's own
 * directory first, then a path fixed at build time. Its outcome is settled once for the process,
 * so a module that appears later is not picked up.
 */
#include "pdf_page_count_loader.h"

#include "system/upload/credit_report_upload.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

Q_LOGGING_CATEGORY(lcPdfPageCount, "talvyn.pdf")

namespace {

using PageCountFunction = int (*)(const char *data, qint64 size);

// The PDF reader's module, loaded on the first count and kept; null (logged
// once) when it cannot be found or loaded, and every count is then -1.
PageCountFunction pdfPageCountFunction()
{
    static const PageCountFunction function = []() -> PageCountFunction {
        const QStringList candidates{
            QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                QStringLiteral(TALVYN_PDF_MODULE_NAME),
            QStringLiteral(TALVYN_PDF_MODULE_PATH),
        };
        // The second path is tried only when the first is no file: a module that exists but does
        // not load ends the search.
        for (const QString &candidate : candidates) {
            if (!QFileInfo(candidate).isFile())
                continue;
            QLibrary library(candidate);
            // The function pointer outlives this local QLibrary, so the module must stay mapped.
            library.setLoadHints(QLibrary::PreventUnloadHint);
            if (const auto f =
                    reinterpret_cast<PageCountFunction>(library.resolve("talvyn_pdf_page_count")))
                return f;
            qCWarning(
                lcPdfPageCount, "PDF reader not loaded: %s", qPrintable(library.errorString()));
            return nullptr;
        }
        qCWarning(lcPdfPageCount, "PDF reader module %s not found", TALVYN_PDF_MODULE_NAME);
        return nullptr;
    }();
    return function;
}

} // namespace

void PdfPageCountLoader::install()
{
    PdfPageCounter::install([](const QByteArray &bytes) {
        const PageCountFunction count = pdfPageCountFunction();
        return count ? count(bytes.constData(), bytes.size()) : -1;
    });
}
