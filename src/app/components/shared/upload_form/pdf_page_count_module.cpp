// The PDF reader behind the page count, in a module of its own: its library
// (with its image decoders) is large to map and relocate, and only the upload
// pages count pages, so the app loads it when the first count is asked for.

#include <QBuffer>
#include <QByteArray>
#include <QPdfDocument>
#include <QtGlobal>

// The pages of the PDF in data[0, size); -1 when it cannot be opened without
// a password or is not a PDF.
extern "C" Q_DECL_EXPORT int talvyn_pdf_page_count(const char *data, qint64 size)
{
    QBuffer buffer;
    buffer.setData(QByteArray::fromRawData(data, size));
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    const int pages = document.status() == QPdfDocument::Status::Ready ? document.pageCount() : -1;
    document.close();
    return pages;
}
