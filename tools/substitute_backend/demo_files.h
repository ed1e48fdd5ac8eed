#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

/*
 * The files the substitute hands back as downloads, made with the format's own
 * library rather than written byte by byte: workbooks with libxlsxwriter,
 * archives with libzip and PDF reports with Qt's PDF writer. Each takes the
 * content a route gathered from its samples; none reads the sample data itself.
 */
namespace DemoFiles {

// One worksheet: its name and its rows, the first being the heading. A cell
// holding a number is written as a number (so the sheet can sum it), anything
// else as text exactly as given (a NIK keeps its digits).
struct Sheet
{
    QString name;
    QList<QVariantList> rows;
    // Its columns take what is typed in them as text (a form to fill: a birth date
    // typed as 12-04-1979 stays as typed, a NIK keeps its leading digits).
    bool cellsAsText = false;
};

// An .xlsx workbook of the sheets in order, dated `created` (now when invalid: a
// file that must read the same each time gives its date); empty when the library fails.
QByteArray workbook(const QList<Sheet> &sheets, const QDateTime &created = {});

// A ZIP archive of (name, content) entries in order; empty when the library fails.
QByteArray archive(const QList<QPair<QString, QByteArray>> &entries);

// A printed report: who issued it, its title, a block of labelled facts, a
// table that runs onto as many A4 pages as it needs, and closing notes.
struct Report
{
    QString issuer;
    QString title;
    QList<QPair<QString, QString>> facts;
    QStringList columns;
    QList<QStringList> rows;
    QStringList notes;
    bool landscape = false; // for a table of many columns
};

// The report as a PDF; empty without a QGuiApplication (fonts need one).
QByteArray pdf(const Report &report);

// "Rp 1.250.000", as the app writes amounts.
QString rupiah(qint64 amount);

} // namespace DemoFiles
