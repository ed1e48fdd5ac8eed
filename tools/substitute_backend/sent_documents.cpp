/*
 * Turns the bytes of a PDF into the heading facts and statement rows that its text states. read()
 * checks for the PDF mark, has a separately loaded module extract the text and passes it to
 * readText, which finds the bank in the whole text and then goes through the lines once, in order.
 * Each heading fact comes from the first line that yields it, and dated lines go on to readRow.
 * The order of the lines matters: the period lends its year to later rows, and the opening or
 * previous balance helps to tell whether a row is debit or credit.
 */
#include "sent_documents.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QRegularExpression>

#include <optional>

namespace SentDocuments {

namespace {

// A statement of a busy account runs to a few dozen pages; no analysis reads a book.
constexpr int kPagesRead = 60;

using Re = QRegularExpression;

// Only the first three letters count, in any case, so "Agustus", "Agt" and "Aug" all give 8. An
// unknown word gives 0, which the callers take to mean that there is no date.
int monthNamed(const QString &word)
{
    static const QStringList shortNames{
        "jan", "feb", "mar", "apr", "mei", "jun", "jul", "agu", "sep", "okt", "nov", "des"};
    static const QHash<QString, int> others{
        {"may", 5}, {"agt", 8}, {"aug", 8}, {"oct", 10}, {"dec", 12}};
    const QString head = word.left(3).toLower();
    const qsizetype at = shortNames.indexOf(head);
    return at >= 0 ? int(at) + 1 : others.value(head, 0);
}

// "26" becomes 2026; a year of four digits stays as it is.
int fullYear(const QString &digits)
{
    const int year = digits.toInt();
    return digits.size() == 2 ? 2000 + year : year;
}

// "05/01/26", "05-01-2026", "05.01.2026", "2026-01-05", "05 Jan 2026", "5 Januari 2026".
const Re &datePattern()
{
    // dateOf tells the forms apart by group number: 1 to 3 for year first, 4 to 6 for day first, 7
    // to 9 for a named month. A new group in between would shift them.
    static const Re pattern(QStringLiteral("\\b(?:(\\d{4})-(\\d{2})-(\\d{2})"
                                           "|(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4}|\\d{2})"
                                           "|(\\d{1,2})\\s+([A-Za-z]{3,9})\\.?\\s+(\\d{4}))\\b"));
    return pattern;
}

// Numeric dates are read day first, so "05/01/26" is 5 January 2026. An impossible day such as
// 31/02/2026 gives an invalid QDate, so callers have to check the result.
QDate dateOf(const QRegularExpressionMatch &m)
{
    if (!m.captured(1).isEmpty())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!m.captured(4).isEmpty())
        return QDate(fullYear(m.captured(6)), m.captured(5).toInt(), m.captured(4).toInt());
    const int month = monthNamed(m.captured(8));
    return month ? QDate(m.captured(9).toInt(), month, m.captured(7).toInt()) : QDate();
}

// "2,500,000.00", "2.500.000,00", "2.500.000", "0.00", "Rp 2.500.000" (the "Rp" apart):
// whole rupiah; nothing for a word or a reference number.
std::optional<qint64> amountOf(QString token)
{
    // Digits must come in groups of three after the first one to three, which is what keeps out a
    // long unbroken reference number: "2.500.000" passes, "2500000" does not.
    static const Re shape(QStringLiteral("^\\d{1,3}(?:[.,]\\d{3})*(?:[.,]\\d{2})?$"));
    if (token.startsWith(QLatin1String("Rp"), Qt::CaseInsensitive)) {
        token = token.mid(2);
        if (token.startsWith(QLatin1Char('.')))
            token = token.mid(1);
    }
    const QRegularExpressionMatch m = shape.match(token);
    if (!m.hasMatch())
        return std::nullopt;
    // Two digits after the last mark are cents, whichever mark the bank uses for them.
    static const Re cents(QStringLiteral("[.,]\\d{2}$"));
    // The mark goes with its two digits: "2.500.000,00" becomes "2.500.000" and then 2500000. In
    // "2.500" three digits follow the last mark, so nothing is cut and the result is 2500. Cents
    // are dropped, not rounded.
    if (cents.match(token).hasMatch())
        token.chop(3);
    token.remove(QLatin1Char('.'));
    token.remove(QLatin1Char(','));
    return token.toLongLong();
}

// A row that names no side: money coming in reads so in its words.
bool soundsPaidIn(const QString &text)
{
    // The words match inside longer ones too, so "DITERIMA" counts through "TERIMA". readRow
    // relies on this only when neither a side mark nor the balances settle the matter.
    static const Re words(QStringLiteral("SETOR|MASUK|KREDIT|BUNGA|DARI|TERIMA|PELANGGAN|REFUND"),
                          Re::CaseInsensitiveOption);
    return words.match(text).hasMatch();
}

// The value of a labelled fact, up to the next label of the same line.
QString valueAfter(const QString &line, const Re &label)
{
    // An empty result means that the label is not on this line or has nothing after it. The name
    // label leaves its colon to be removed below, whereas the address label has already taken it.
    const QRegularExpressionMatch m = label.match(line);
    if (!m.hasMatch())
        return {};
    QString value = line.mid(m.capturedEnd()).trimmed();
    if (value.startsWith(QLatin1Char(':')))
        value = value.mid(1).trimmed();
    static const Re nextLabel(QStringLiteral("\\s+[A-Za-z][A-Za-z. ]{1,24}\\s*:"));
    const QRegularExpressionMatch next = nextLabel.match(value);
    if (next.hasMatch())
        value.truncate(next.capturedStart());
    return value.trimmed();
}

QString bankIn(const QString &text)
{
    // clang-format off
    // Its full name in any case, its short name in capitals (a word in a sentence is no bank).
    static const QList<QPair<QString, Re>> banks{
        {"Bank Rakyat Indonesia", Re("\\b(?i:bank rakyat indonesia)\\b|\\bBRI\\b")},
        {"Bank Mandiri",          Re("\\b(?i:bank mandiri)\\b|\\bMANDIRI\\b")},
        {"Bank Negara Indonesia", Re("\\b(?i:bank negara indonesia)\\b|\\bBNI\\b")},
        {"Bank Central Asia",     Re("\\b(?i:bank central asia)\\b|\\bBCA\\b")},
    };
    // clang-format on
    // The bank a statement is from heads it; a bank named further on is a transfer's.
    QString found;
    // Starting at the end of the text lets the first match count as earlier; after that only a
    // match further forward replaces it, so the order of the list above does not matter.
    qsizetype first = text.size();
    for (const auto &[name, pattern] : banks) {
        const QRegularExpressionMatch m = pattern.match(text);
        if (m.hasMatch() && m.capturedStart() < first) {
            first = m.capturedStart();
            found = name;
        }
    }
    return found;
}

// Takes the row apart from its end, because the wording has no fixed length. "TRANSFER DARI ANDI
// 500.000 2.500.000 CR" gives the side CR, then the amounts 500000 and 2500000, and stops at
// "ANDI". What is left is the text, and the row is a credit of 500000 with a balance of 2500000.
void readRow(Document &document, const QDate &day, const QString &rest)
{
    QStringList tokens = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    static const Re time(QStringLiteral("^\\d{2}:\\d{2}(:\\d{2})?$"));
    if (!tokens.isEmpty() && time.match(tokens.constFirst()).hasMatch())
        tokens.removeFirst();
    // The amounts close the row: at most debit, credit and balance, each perhaps
    // with its "Rp" before or its side after.
    QList<qint64> amounts;
    QString side;
    while (!tokens.isEmpty() && amounts.size() < 3) {
        const QString last = tokens.constLast();
        if (last.compare(QLatin1String("CR"), Qt::CaseInsensitive) == 0 ||
            last.compare(QLatin1String("DB"), Qt::CaseInsensitive) == 0) {
            // A mark sets the side only while no amount has been read, that is at the very end of
            // the row; one met further left is just taken off.
            if (amounts.isEmpty())
                side = last.toUpper();
            tokens.removeLast();
            continue;
        }
        // A separate "Rp" is skipped only when its amount, which stands to its right, has already
        // been read.
        if (last.compare(QLatin1String("Rp"), Qt::CaseInsensitive) == 0 && !amounts.isEmpty()) {
            tokens.removeLast();
            continue;
        }
        const std::optional<qint64> amount = amountOf(last);
        if (!amount)
            break;
        // The row is read from right to left, so prepending restores the printed order on which
        // the positions below depend.
        amounts.prepend(*amount);
        tokens.removeLast();
    }
    // Without an amount, or without any words before the amounts, the line is not counted as a
    // transaction.
    if (amounts.isEmpty() || tokens.isEmpty())
        return;
    Row row{day, tokens.join(QLatin1Char(' '))};
    if (amounts.size() == 3) {
        row.debit = amounts.at(0);
        row.credit = amounts.at(1);
        row.balance = amounts.at(2);
        row.hasBalance = true;
    } else {
        const qint64 amount = amounts.constFirst();
        row.hasBalance = amounts.size() == 2;
        row.balance = row.hasBalance ? amounts.at(1) : 0;
        // The side a row names, else the one its balance moved to, else its words.
        std::optional<qint64> before;
        // The opening balance serves the first row only. After a row without a balance nothing is
        // known to compare with, and the decision falls through to the wording.
        if (!document.rows.isEmpty() && document.rows.constLast().hasBalance)
            before = document.rows.constLast().balance;
        else if (document.rows.isEmpty() && document.hasOpening)
            before = document.opening;
        // With 1000000 before, an amount of 250000 and a balance of 750000, the subtraction fits
        // and the row is a debit; a balance of 1250000 would make it a credit. When neither sum
        // fits, the guess from the words stands.
        bool paidIn = soundsPaidIn(row.text);
        if (!side.isEmpty())
            paidIn = side == QLatin1String("CR");
        else if (row.hasBalance && before && *before + amount == row.balance)
            paidIn = true;
        else if (row.hasBalance && before && *before - amount == row.balance)
            paidIn = false;
        (paidIn ? row.credit : row.debit) = amount;
    }
    document.rows.append(row);
}

Document readText(const QString &text)
{
    Document document;
    document.bank = bankIn(text);
    static const Re nameLabel(QStringLiteral("^(?:Nama(?:\\s+(?:Nasabah|Pemilik(?:\\s+Rekening)?|"
                                             "Debitur|Lengkap))?|Account\\s+Name|Name)\\b"),
                              Re::CaseInsensitiveOption);
    // A name printed without a colon is told from a table's heading by its capitals.
    static const Re capitals(QStringLiteral("^[A-Z][A-Z .,']{1,59}$"));
    static const Re anyName(QStringLiteral("^[A-Za-z][A-Za-z .,']{1,59}$"));
    // The word boundary after the sixteen digits keeps a longer number from being cut down to a
    // NIK.
    static const Re nik(QStringLiteral("\\b(?:NIK|No\\.?\\s*KTP|Nomor\\s+KTP|No\\.?\\s*Identitas|"
                                       "Nomor\\s+Identitas)\\b\\s*:?\\s*(\\d{16})\\b"),
                        Re::CaseInsensitiveOption);
    // The number may hold dots, spaces and hyphens but has to begin and end with a digit, so
    // "0123-01-000456-50-1" is kept whole, as printed.
    static const Re account(QStringLiteral("\\b(?:No\\.?\\s*Rek(?:ening)?\\.?|Nomor\\s+Rekening|"
                                           "Account\\s+(?:No\\.?|Number))\\s*:?\\s*"
                                           "(\\d[\\d. -]{4,30}\\d)\\b"),
                            Re::CaseInsensitiveOption);
    // Only with its colon: "Alamat Bank" or "Alamat Kantor Cabang" heads no debtor's address.
    static const Re addressLabel(
        QStringLiteral("^(?:Alamat(?:\\s+(?:Debitur|Nasabah|Rumah|Tinggal|Domisili|KTP))?|"
                       "Address)\\s*:"),
        Re::CaseInsensitiveOption);
    static const Re period(QStringLiteral("\\bPeriod[e]?\\b"), Re::CaseInsensitiveOption);
    static const Re monthOnly(QStringLiteral("\\b([A-Za-z]{3,9})\\s+(\\d{4})\\b"));
    static const Re opening(QStringLiteral("\\b(?:Saldo\\s+Awal|Opening\\s+Balance)\\b\\s*:?\\s*"
                                           "(?:Rp\\.?\\s*)?([\\d.,]+)"),
                            Re::CaseInsensitiveOption);
    // Unlike datePattern, this one is tied to the start of the line and lets the year be missing,
    // as in "05/01". It also takes the blanks after the date, so the rest of the line begins with
    // the row's first word.
    static const Re rowStart(QStringLiteral(
        "^(?:(\\d{1,2})[/.-](\\d{1,2})(?:[/.-](\\d{4}|\\d{2}))?|"
        "(\\d{4})-(\\d{2})-(\\d{2})|(\\d{1,2})\\s+([A-Za-z]{3,9})\\s+(\\d{4}))\\s+"));
    const QStringList lines =
        text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    for (const QString &raw : lines) {
        // Runs of blanks shrink to one and those at the ends go, which the patterns tied to the
        // line start and the splitting in readRow count on.
        const QString line = raw.simplified();
        if (document.name.isEmpty()) {
            const QString value = valueAfter(line, nameLabel);
            const bool colon = line.contains(QLatin1Char(':'));
            if ((colon ? anyName : capitals).match(value).hasMatch())
                document.name = value.toUpper();
        }
        // A failed match captures an empty text, so the field stays open for a later line.
        if (document.nik.isEmpty())
            document.nik = nik.match(line).captured(1);
        if (document.address.isEmpty()) {
            const QString value = valueAfter(line, addressLabel);
            // A single character, such as a dash in place of an address, is not taken.
            if (value.size() > 1)
                document.address = value;
        }
        if (document.account.isEmpty())
            document.account = account.match(line).captured(1).trimmed();
        // This is the balance before the first row, so it is taken once and no longer looked for
        // after a row has been read.
        if (!document.hasOpening && document.rows.isEmpty()) {
            const QRegularExpressionMatch m = opening.match(line);
            const std::optional<qint64> amount =
                m.hasMatch() ? amountOf(m.captured(1)) : std::nullopt;
            if (amount) {
                document.opening = *amount;
                document.hasOpening = true;
            }
        }
        const QRegularExpressionMatch periodLabel = period.match(line);
        if (!document.from.isValid() && periodLabel.hasMatch()) {
            QList<QDate> dates;
            QRegularExpressionMatchIterator it = datePattern().globalMatch(line);
            while (it.hasNext()) {
                const QDate date = dateOf(it.next());
                if (date.isValid())
                    dates.append(date);
            }
            // "Periode 01/01/2026 - 31/01/2026" sets both ends; a single date sets the start and
            // leaves the end invalid.
            if (!dates.isEmpty()) {
                document.from = dates.constFirst();
                document.to = dates.size() > 1 ? dates.at(1) : QDate();
            } else {
                const QRegularExpressionMatch m = monthOnly.match(line, periodLabel.capturedEnd());
                const int month = m.hasMatch() ? monthNamed(m.captured(1)) : 0;
                if (month) {
                    // "Periode Februari 2026" runs from the 1st to the 28th: one month on and one
                    // day back gives the last day whatever the month's length.
                    document.from = QDate(m.captured(2).toInt(), month, 1);
                    document.to = document.from.addMonths(1).addDays(-1);
                }
            }
            // A line that names the period is not tried as a row as well. Once the period is
            // known, a row with that word in its text is read like any other.
            continue;
        }
        const QRegularExpressionMatch start = rowStart.match(line);
        if (!start.hasMatch())
            continue;
        QDate day;
        if (!start.captured(1).isEmpty()) {
            // A row without its year is of the period's.
            const int year = start.captured(3).isEmpty()
                                 ? (document.from.isValid() ? document.from.year() : 0)
                                 : fullYear(start.captured(3));
            // With a period starting in 2026, "05/01" is 5 January 2026. With no period the year
            // is 0, for which QDate has no valid date, so the row is dropped below.
            day = QDate(year, start.captured(2).toInt(), start.captured(1).toInt());
        } else if (!start.captured(4).isEmpty()) {
            day = QDate(
                start.captured(4).toInt(), start.captured(5).toInt(), start.captured(6).toInt());
        } else if (const int month = monthNamed(start.captured(8))) {
            day = QDate(start.captured(9).toInt(), month, start.captured(7).toInt());
        }
        if (day.isValid())
            readRow(document, day, line.mid(start.capturedEnd()));
    }
    // With no stated period, the calendar month of the first row stands in for it.
    if (!document.from.isValid() && !document.rows.isEmpty()) {
        const QDate first = document.rows.constFirst().day;
        document.from = QDate(first.year(), first.month(), 1);
        document.to = document.from.addMonths(1).addDays(-1);
    }
    return document;
}

using PdfTextFunction = bool (*)(const char *data, qint64 size, int pages, QString *text);

// Qt's PDF reader, loaded on the first read and kept; null (said once) when its
// module cannot be found or loaded, and every PDF then reads as nothing.
PdfTextFunction pdfTextFunction()
{
    static const PdfTextFunction function = []() -> PdfTextFunction {
        const QStringList candidates{
            QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                QStringLiteral(TALVYN_PDF_TEXT_MODULE_NAME),
            QStringLiteral(TALVYN_PDF_TEXT_MODULE_PATH),
        };
        // The first candidate that exists decides: if it cannot be loaded, the result is null and
        // the next path is not tried. The null is kept as well, so a later read does not look
        // again.
        for (const QString &candidate : candidates) {
            if (!QFileInfo(candidate).isFile())
                continue;
            QLibrary library(candidate);
            // The function pointer outlives this QLibrary object, so the module has to stay in
            // memory.
            library.setLoadHints(QLibrary::PreventUnloadHint);
            // The symbol comes back without a type, so nothing here checks that the module's
            // function has the signature of PdfTextFunction; the two must be changed together.
            if (const auto f =
                    reinterpret_cast<PdfTextFunction>(library.resolve("talvyn_pdf_text")))
                return f;
            qWarning("PDF text reader not loaded: %s", qPrintable(library.errorString()));
            return nullptr;
        }
        qWarning("PDF text reader %s not found", TALVYN_PDF_TEXT_MODULE_NAME);
        return nullptr;
    }();
    return function;
}

} // namespace

Document read(const QByteArray &pdf)
{
    // The mark may stand a little way into the file, hence the search in the first 1024 bytes.
    // Other files leave here before the module is loaded.
    if (pdf.left(1024).indexOf("%PDF-") < 0)
        return {};
    const PdfTextFunction textOf = pdfTextFunction();
    QString text;
    if (!textOf || !textOf(pdf.constData(), pdf.size(), kPagesRead, &text))
        return {};
    return readText(text);
}

} // namespace SentDocuments
