// Qt's PDF reader behind the substitute's reading of uploaded PDFs, in a module
// of its own: its library is large, and the tests that run the substitute in
// their own process check that the app maps it only when it first counts pages.

#include <QBuffer>
#include <QByteArray>
#include <QPdfDocument>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The text of the first `pages` pages of the PDF in data[0, size), a page to a
// line break; false when it is no PDF or cannot be opened without a password.
extern "C" Q_DECL_EXPORT bool
talvyn_pdf_text(const char *data, qint64 size, int pages, QString *text)
{
    QBuffer buffer;
    buffer.setData(QByteArray::fromRawData(data, size));
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready)
        return false;
    QStringList texts;
    for (int page = 0; page < std::min(document.pageCount(), pages); ++page)
        texts << document.getAllText(page).text();
    document.close();
    *text = texts.join(QLatin1Char('\n'));
    return true;
}
