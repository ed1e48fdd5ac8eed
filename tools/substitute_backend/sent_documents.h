#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

/*
 * What an uploaded PDF says of itself, read from its text as the analysis
 * backends read a statement or a bureau's report: the labelled facts of its
 * heading (name, NIK, account number, period), the bank it is from, and the
 * rows of a statement (a date first, the amounts last). A scanned page or a
 * file that is no PDF reads as nothing, and the analyses fall back to the
 * form's fields and the named person's own figures.
 */
namespace SentDocuments {

// One transaction row of a statement; a side the row leaves empty is 0.
struct Row
{
    QDate day;
    QString text;
    qint64 debit = 0;
    qint64 credit = 0;
    qint64 balance = 0;
    bool hasBalance = false;
};

struct Document
{
    QString name;    // the account holder or debtor, as printed
    QString nik;     // sixteen digits
    QString address; // the holder's or debtor's, as printed on its line
    QString bank;    // the bank's full name, as the upload form lists it
    QString account; // as printed ("0123-01-000456-50-1")
    QDate from;      // the period it covers; invalid when it states none
    QDate to;
    qint64 opening = 0; // the balance it opens with, when it states one
    bool hasOpening = false;
    QList<Row> rows;
};

// The document's facts and rows; an empty Document when the bytes are no PDF
// with text.
Document read(const QByteArray &pdf);

} // namespace SentDocuments
