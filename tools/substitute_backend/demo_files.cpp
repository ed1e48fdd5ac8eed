/*
 * Turns tables, reports and byte arrays held in memory into the bytes of an Excel workbook, a ZIP
 * archive or a PDF. The three builders share no state and run in any order: the workbook passes
 * through a temporary file, the archive through a growing libzip buffer, and the PDF through a Qt
 * buffer. A failure they detect gives an empty byte array, so callers tell success by the result
 * not being empty. The amount formatter stands beside them because the PDF table recognises
 * amounts by the prefix it writes.
 */
#include "demo_files.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QThread>

#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <memory>
#include <numeric>

namespace {

// libxlsxwriter wants a sheet name of at most 31 characters without []:*?/\.
QByteArray sheetName(const QString &name, int index)
{
    // Forbidden characters become spaces before the trim, so a name made only of them ends up
    // empty and takes the numbered fallback: index 0 gives "Sheet1". Names are not made unique
    // here, and the library refuses a repeated one, on which workbook() returns nothing.
    QString cleaned = name;
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    for (QChar &c : cleaned) {
        if (forbidden.contains(c))
            c = QLatin1Char(' ');
    }
    cleaned = cleaned.trimmed().left(31);
    if (cleaned.isEmpty())
        cleaned = QStringLiteral("Sheet%1").arg(index + 1);
    return cleaned.toUtf8();
}

// Goes by the stored type, not by the look of the value. A string of digits such as "0012" is
// therefore written as text and keeps its leading zeros.
bool isNumber(const QVariant &cell)
{
    switch (cell.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

} // namespace

namespace DemoFiles {

// Writes each sheet row by row, taking row 0 as the heading, then sizes the columns from the
// widest text seen. Returns an empty array when the folder, the library or the reading back fails.
QByteArray workbook(const QList<Sheet> &sheets, const QDateTime &created)
{
    // The library writes to a file; the bytes are read back from a private folder.
    QTemporaryDir folder;
    // The folder and the book in it are deleted when this object goes out of scope, so the bytes
    // must be read before the function returns.
    if (!folder.isValid())
        return {};
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("book.xlsx")));
    lxw_workbook *book = workbook_new(path.constData());
    if (!book)
        return {};
    lxw_doc_properties properties{};
    // The properties hold a bare pointer into this array, so it has to stay alive until
    // workbook_set_properties has been called.
    QByteArray author = QByteArrayLiteral("Talvyn Connect");
    properties.author = author.data();
    properties.created =
        time_t((created.isValid() ? created : QDateTime::currentDateTimeUtc()).toSecsSinceEpoch());
    workbook_set_properties(book, &properties);
    // Formats belong to the workbook and are freed with it, so nothing here releases them.
    lxw_format *heading = workbook_add_format(book);
    format_set_bold(heading);
    format_set_bg_color(heading, 0xE8F0F4);
    format_set_border(heading, LXW_BORDER_THIN);
    lxw_format *amount = workbook_add_format(book);
    format_set_num_format(amount, "#,##0");
    lxw_format *decimal = workbook_add_format(book);
    format_set_num_format(decimal, "#,##0.00");
    // "@" is Excel's text format: digits typed into such a cell stay as typed instead of becoming
    // a number.
    lxw_format *typed = workbook_add_format(book);
    format_set_num_format(typed, "@");

    for (qsizetype s = 0; s < sheets.size(); ++s) {
        const Sheet &sheet = sheets.at(s);
        lxw_worksheet *ws = workbook_add_worksheet(book, sheetName(sheet.name, int(s)).constData());
        if (!ws) {
            // Closing is also what frees the workbook and its formats, so it is needed on this
            // path too; whatever it writes goes away with the folder.
            workbook_close(book);
            return {};
        }
        // Widths are counted in characters, one entry for each column reached so far.
        QList<int> widths;
        for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
            const QVariantList &row = sheet.rows.at(r);
            for (qsizetype c = 0; c < row.size(); ++c) {
                const QVariant &cell = row.at(c);
                // A null cell is left blank, and the cells after it keep their own columns because
                // c still advances.
                if (cell.isNull())
                    continue;
                const auto rowIndex = lxw_row_t(r);
                const auto column = lxw_col_t(c);
                QString shown;
                if (isNumber(cell)) {
                    // Whole numbers show without decimals and doubles with two. A number in row 0
                    // gets its number format rather than the heading's look.
                    const bool whole = cell.typeId() != QMetaType::Double;
                    worksheet_write_number(
                        ws, rowIndex, column, cell.toDouble(), whole ? amount : decimal);
                    // Used only to size the column. It has no thousands separators: 1234567 counts
                    // as 7 characters though Excel shows 9, which the 2 added below makes up for.
                    shown = QLocale::c().toString(cell.toDouble(), 'f', whole ? 0 : 2);
                } else {
                    shown = cell.toString();
                    worksheet_write_string(ws,
                                           rowIndex,
                                           column,
                                           shown.toUtf8().constData(),
                                           r == 0 ? heading : nullptr);
                }
                // Columns skipped because of null cells are filled in at the minimum of 8, so that
                // index c exists. A text of 3 characters leaves the width at 8, and one of 200
                // counts as 60.
                while (widths.size() <= c)
                    widths << 8;
                widths[c] = std::max(widths.at(c), int(std::min<qsizetype>(shown.size(), 60)));
            }
        }
        // The column format applies to cells that have none of their own, including the empty ones
        // below the data, so a sheet meant for filling in takes later entries as text.
        for (qsizetype c = 0; c < widths.size(); ++c)
            worksheet_set_column(ws,
                                 lxw_col_t(c),
                                 lxw_col_t(c),
                                 widths.at(c) + (sheet.cellsAsText ? 8 : 2),
                                 sheet.cellsAsText ? typed : nullptr);
        // Keeps the heading row in view while scrolling; a sheet without rows has no heading to
        // hold.
        if (!sheet.rows.isEmpty())
            worksheet_freeze_panes(ws, 1, 0);
    }
    // The file is written only here, and the book is freed whether or not that succeeds, so the
    // error path must not close it again.
    if (workbook_close(book) != LXW_NO_ERROR)
        return {};
    QFile written(QString::fromUtf8(path));
    if (!written.open(QIODevice::ReadOnly))
        return {};
    return written.readAll();
}

// Builds the archive in memory and returns all of it or nothing. The entries must stay unchanged
// until zip_close has run. When two share a name, the later replaces the earlier.
QByteArray archive(const QList<QPair<QString, QByteArray>> &entries)
{
    zip_error_t error;
    zip_error_init(&error);
    // With no initial data, this source serves as a growing memory buffer that libzip writes to.
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) {
        zip_error_fini(&error);
        return {};
    }
    // On success the archive takes over the buffer's reference; on failure it stays ours, hence
    // the free below.
    zip_t *zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!zip) {
        zip_source_free(buffer);
        return {};
    }
    // The buffer outlives the archive: its bytes are read once the archive is closed.
    zip_source_keep(buffer);
    for (const auto &[name, content] : entries) {
        // Not copied: the entry reads our bytes when the archive is written at zip_close.
        zip_source_t *entry =
            zip_source_buffer(zip, content.constData(), quint64(content.size()), 0);
        // zip_file_add takes ownership of the entry only when it succeeds, so a refused entry is
        // freed here; freeing a null one does nothing. Discarding the archive drops its hold on
        // the buffer, and the last call drops the one kept above.
        if (!entry ||
            zip_file_add(
                zip, name.toUtf8().constData(), entry, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(entry);
            zip_discard(zip);
            zip_source_free(buffer);
            return {};
        }
    }
    // A failed close leaves the archive open, so it still has to be discarded before our own
    // reference is released.
    if (zip_close(zip) < 0) {
        zip_discard(zip);
        zip_source_free(buffer);
        return {};
    }
    QByteArray bytes;
    zip_stat_t stat;
    // The size may be used only if its bit is set in valid. A read shorter than that size clears
    // the result, so a truncated archive is never returned.
    if (zip_source_stat(buffer, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
        zip_source_open(buffer) == 0) {
        bytes.resize(qsizetype(stat.size));
        const zip_int64_t read = zip_source_read(buffer, bytes.data(), stat.size);
        zip_source_close(buffer);
        if (read != zip_int64_t(stat.size))
            bytes.clear();
    }
    zip_source_free(buffer);
    return bytes;
}

// Lays the report out from top to bottom, with y as the next free position: band and title, facts,
// table, notes. Each block is measured before it is drawn, so that a page break can come first.
// Fonts need a QGuiApplication, and without one the result is empty.
QByteArray pdf(const Report &report)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the painter and then the writer before bytes is returned; the end
        // of the PDF is written only at that point.
        QPdfWriter writer(&device);
        writer.setCreator(report.issuer);
        writer.setTitle(report.title);
        writer.setResolution(72); // one unit a point
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4),
                        report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                        QMarginsF(40, 40, 40, 40),
                        QPageLayout::Point));
        QPainter painter(&writer);
        // Only the size is used, as the painter's origin already lies inside the margins. Portrait
        // A4 is 595 by 842 points, which leaves 515 by 762, so content stops at 734 and the footer
        // starts at 746.
        const QRectF page = writer.pageLayout().paintRectPoints();
        const double width = page.width();
        const double bottom = page.height() - 28;
        const QColor ink(14, 30, 53);
        const QColor muted(97, 100, 105);
        const QColor band(27, 101, 140);
        const QColor stripe(232, 240, 244);
        QFont body(QStringLiteral("DejaVu Sans"), 9);
        QFont bold = body;
        bold.setBold(true);
        QFont title = bold;
        title.setPointSizeF(15);
        // What a paper certifies is never cut: a text longer than its place wraps
        // onto more lines and the place grows.
        const auto heightOf = [&writer](
                                  const QFont &font, const QString &text, double w, int flags) {
            // Measures with the writer's own metrics so the result matches what is drawn. The huge
            // height leaves the text unbounded, and an empty text still counts as one line.
            const QFontMetricsF m(font, &writer);
            return std::max(m.height(), m.boundingRect(QRectF(0, 0, w, 1e6), flags, text).height());
        };

        int pageNumber = 1;
        double y = 0;
        const auto footer = [&] {
            painter.setFont(body);
            painter.setPen(muted);
            painter.drawText(QRectF(0, page.height() - 16, width, 14),
                             Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("Halaman %1").arg(pageNumber));
            painter.drawText(QRectF(0, page.height() - 16, width, 14),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             report.issuer);
        };
        // Finishes the current page before starting the next. The footer changes the painter's
        // font and pen, so code that draws after this must set its own again.
        const auto nextPage = [&] {
            footer();
            writer.newPage();
            ++pageNumber;
            y = 0;
        };

        // The issuer's band and the title.
        painter.fillRect(QRectF(0, 0, width, 34), band);
        painter.setPen(Qt::white);
        painter.setFont(bold);
        painter.drawText(QRectF(12, 0, width - 24, 34), Qt::AlignVCenter, report.issuer);
        painter.setPen(ink);
        painter.setFont(title);
        y = 46;
        const double titleHeight = heightOf(title, report.title, width, Qt::TextWordWrap);
        painter.drawText(QRectF(0, y, width, titleHeight), Qt::TextWordWrap, report.title);
        y += titleHeight + 10;

        // A long label or value (an address) wraps under itself.
        constexpr double labelWidth = 150;
        for (const auto &[label, value] : report.facts) {
            // The 5 points are split into 2.5 above and below the text, and the taller of label
            // and value sets the height for both.
            const double height =
                std::max(heightOf(body, label, labelWidth - 12, Qt::TextWordWrap),
                         heightOf(bold, value, width - labelWidth, Qt::TextWordWrap)) +
                5;
            if (y + height > bottom)
                nextPage();
            painter.setFont(body);
            painter.setPen(muted);
            painter.drawText(QRectF(0, y + 2.5, labelWidth - 12, height),
                             Qt::AlignTop | Qt::TextWordWrap,
                             label);
            painter.setFont(bold);
            painter.setPen(ink);
            painter.drawText(QRectF(labelWidth, y + 2.5, width - labelWidth, height),
                             Qt::AlignTop | Qt::TextWordWrap,
                             value);
            y += height;
        }
        y += 10;

        // The table's columns: each at least as wide as its longest word (a NIK or
        // an amount is never broken), at most as wide as its longest text. A short
        // text (a date, a number, a verdict) keeps to one line; the long ones (names)
        // wrap. A table whose short texts do not fit beside the long ones' words is
        // set in a smaller type, down to the smallest that still reads well; one
        // whose words alone do not fit even then breaks inside words rather than cut.
        const qsizetype columns = report.columns.size();
        QFont cellFont = body;
        QFont headFont = bold;
        int wrap = Qt::TextWordWrap;
        // For each column, least is the width of its widest word and most that of its longest text
        // on one line, both with padding. measure() fills them again for the current fonts.
        QList<double> least(columns, 0);
        QList<double> most(columns, 0);
        QList<bool> shortText(columns, false);
        double leastTotal = 0;
        double mostTotal = 0;
        // The width the table needs with every short text on one line.
        const auto measure = [&] {
            const QFontMetricsF cell(cellFont, &writer);
            const QFontMetricsF head(headFont, &writer);
            const auto widestWord = [](const QFontMetricsF &m, const QString &text) {
                double widest = 0;
                for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    widest = std::max(widest, m.horizontalAdvance(word));
                return widest;
            };
            // One point to spare, so that the wrapping never finds a word a hair too wide.
            constexpr double padding = 13;
            // A text is short when it is no wider than twenty zeros in the current cell font, so
            // the limit shrinks along with the type.
            const double shortLimit =
                cell.horizontalAdvance(QString(20, QLatin1Char('0'))) + padding;
            double needed = 0;
            leastTotal = 0;
            mostTotal = 0;
            for (qsizetype c = 0; c < columns; ++c) {
                const QString &heading = report.columns.at(c);
                least[c] = widestWord(head, heading);
                most[c] = head.horizontalAdvance(heading);
                // A row with fewer cells than there are columns counts as having empty ones, since
                // value(c) gives an empty string past the end.
                for (const QStringList &row : report.rows) {
                    least[c] = std::max(least.at(c), widestWord(cell, row.value(c)));
                    most[c] = std::max(most.at(c), cell.horizontalAdvance(row.value(c)));
                }
                least[c] += padding;
                most[c] += padding;
                shortText[c] = most.at(c) <= shortLimit;
                leastTotal += least.at(c);
                mostTotal += most.at(c);
                needed += shortText.at(c) ? most.at(c) : least.at(c);
            }
            return needed;
        };
        // measure() stands first so that it runs again after every reduction, leaving the widths
        // in step with the final fonts. From 9 points the type can shrink four times, by half a
        // point, down to 7.
        while (measure() > width && cellFont.pointSizeF() > 7) {
            cellFont.setPointSizeF(cellFont.pointSizeF() - 0.5);
            headFont.setPointSizeF(cellFont.pointSizeF());
        }
        QList<double> widths = most;
        // Every column shrinks in the same proportion. On a width of 515, words needing 300 and
        // 400 get about 221 and 294, which again add up to 515.
        if (leastTotal > width) {
            wrap = Qt::TextWrapAnywhere;
            for (qsizetype c = 0; c < columns; ++c)
                widths[c] = least.at(c) * width / leastTotal;
        } else if (mostTotal > width) {
            // The short texts get their line first, those that need least before
            // the others; the long ones share what is left alike, and what a long
            // one does not need goes to the next.
            QList<qsizetype> order(columns);
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
                if (shortText.at(a) != shortText.at(b))
                    return shortText.at(a);
                return most.at(a) - least.at(a) < most.at(b) - least.at(b);
            });
            // With a width of 515, take a short column of least 60 and most 80, and long ones of
            // 100 to 200 and 100 to 400. The room is 255: the short one takes 20, the first long
            // one needs only 100 of its 117.5 share, and the last gets the remaining 135. The
            // widths are then 80, 200 and 235.
            double room = width - leastTotal;
            qsizetype longOnes = std::count(shortText.cbegin(), shortText.cend(), false);
            for (const qsizetype c : std::as_const(order)) {
                const double wanted = most.at(c) - least.at(c);
                const double extra = std::min(
                    wanted,
                    shortText.at(c) ? room : room / double(std::max<qsizetype>(1, longOnes)));
                widths[c] = least.at(c) + extra;
                room -= extra;
                if (!shortText.at(c))
                    --longOnes;
            }
        } else if (columns > 0) {
            // Room to spare goes to every column alike.
            for (double &w : widths)
                w += (width - mostTotal) / double(columns);
        }
        // A column of amounts is set to the right, as figures are read.
        QList<bool> amounts(columns, false);
        // Every filled cell must start as rupiah() writes it; a single other text, even a dash,
        // keeps the column on the left, and so does a column with no text at all.
        for (qsizetype c = 0; c < columns; ++c) {
            bool any = false;
            bool all = true;
            for (const QStringList &row : report.rows) {
                const QString cell = row.value(c);
                if (cell.isEmpty())
                    continue;
                any = true;
                all = all && (cell.startsWith(QLatin1String("Rp ")) ||
                              cell.startsWith(QLatin1String("-Rp ")));
            }
            amounts[c] = any && all;
        }
        // Must use the same width, less 12, and the same wrap mode as drawRow, or the text would
        // not fit the height reserved for it.
        const auto rowHeight = [&](const QFont &font, const QStringList &cells) {
            double tallest = 0;
            for (qsizetype c = 0; c < columns; ++c)
                tallest =
                    std::max(tallest, heightOf(font, cells.value(c), widths.at(c) - 12, wrap));
            return tallest + 5;
        };
        // Draws at the current y without moving it; the caller advances y by the height. It sets
        // font and pen itself, so it can follow a page break directly.
        const auto drawRow = [&](const QFont &font, const QStringList &cells, double height) {
            painter.setFont(font);
            painter.setPen(ink);
            double x = 0;
            for (qsizetype c = 0; c < columns; ++c) {
                painter.drawText(QRectF(x + 6, y + 2.5, widths.at(c) - 12, height - 5),
                                 Qt::AlignTop | wrap |
                                     (amounts.at(c) ? Qt::AlignRight : Qt::AlignLeft),
                                 cells.value(c));
                x += widths.at(c);
            }
        };
        const double headingHeight = rowHeight(headFont, report.columns) + 2;
        const auto headingRow = [&] {
            painter.fillRect(QRectF(0, y, width, headingHeight), stripe);
            drawRow(headFont, report.columns, headingHeight);
            y += headingHeight;
        };
        if (columns > 0) {
            // The heading never stands alone at the foot of a page.
            const double first =
                report.rows.isEmpty() ? 0 : rowHeight(cellFont, report.rows.constFirst());
            if (y + headingHeight + first > bottom)
                nextPage();
            headingRow();
        }
        for (const QStringList &row : report.rows) {
            const double height = rowHeight(cellFont, row);
            // A row is never split between pages: it moves whole to the next one, under a repeated
            // heading.
            if (y + height > bottom) {
                nextPage();
                headingRow();
            }
            drawRow(cellFont, row, height);
            painter.setPen(stripe);
            painter.drawLine(QPointF(0, y + height), QPointF(width, y + height));
            y += height;
        }
        y += 14;
        painter.setFont(body);
        painter.setPen(muted);
        for (const QString &note : report.notes) {
            const double height = heightOf(body, note, width, Qt::TextWordWrap);
            if (y + height > bottom) {
                nextPage();
                painter.setFont(body);
                painter.setPen(muted);
            }
            painter.drawText(QRectF(0, y, width, height), Qt::TextWordWrap, note);
            y += height + 4;
        }
        // nextPage() writes the footer only of the page it leaves, so the last page gets its own
        // here.
        footer();
    }
    return bytes;
}

// Inserts dots from the right, so the positions still to come do not shift: 1234567 becomes
// 1234.567 and then 1.234.567. Stopping before position 0 keeps 123 free of a leading dot. The
// sign goes before the currency, so -1500 gives "-Rp 1.500".
QString rupiah(qint64 amount)
{
    QString digits = QString::number(std::abs(amount));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char('.'));
    return (amount < 0 ? QStringLiteral("-Rp ") : QStringLiteral("Rp ")) + digits;
}

} // namespace DemoFiles
