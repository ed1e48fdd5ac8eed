#pragma once

#include "app/components/shared/file_picker/file_dropzone.h"

#include <QApplication>
#include <QBuffer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTest>
#include <QUrl>

// What the upload forms' tests share: real PDFs to drop, and the drop itself.

// A real PDF of that many pages, so the page count goes through the PDF reader.
inline QByteArray pdfOfPages(int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        for (int i = 0; i < pages; ++i) {
            if (i > 0)
                writer.newPage();
            painter.drawText(100, 100, QStringLiteral("Halaman %1").arg(i + 1));
        }
    }
    return bytes;
}

// Drops the files on the drop zone as a file manager does: a list of URLs.
inline void dropOnZone(FileDropzone *zone, const QStringList &paths)
{
    QVERIFY(zone);
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString &p : paths)
        urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    const QPoint at = zone->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zone, &enter);
    QDropEvent event(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zone, &event);
}
