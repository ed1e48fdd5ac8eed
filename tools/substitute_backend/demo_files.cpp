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

#include <memory>

namespace {

// libxlsxwriter wants a sheet name of at most 31 characters without []:*?/\.
QByteArray sheetName(const QString &name, int index)
{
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

QByteArray workbook(const QList<Sheet> &sheets, const QDateTime &created)
{
    // The library writes to a file; the bytes are read back from a private folder.
    QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("book.xlsx")));
    lxw_workbook *book = workbook_new(path.constData());
    if (!book)
        return {};
    lxw_doc_properties properties{};
    QByteArray author = QByteArrayLiteral("Talvyn Connect");
    properties.author = author.data();
    properties.created =
        time_t((created.isValid() ? created : QDateTime::currentDateTimeUtc()).toSecsSinceEpoch());
    workbook_set_properties(book, &properties);
    lxw_format *heading = workbook_add_format(book);
    format_set_bold(heading);
    format_set_bg_color(heading, 0xE8F0F4);
    format_set_border(heading, LXW_BORDER_THIN);
    lxw_format *amount = workbook_add_format(book);
    format_set_num_format(amount, "#,##0");
    lxw_format *decimal = workbook_add_format(book);
    format_set_num_format(decimal, "#,##0.00");
    lxw_format *typed = workbook_add_format(book);
    format_set_num_format(typed, "@");

    for (qsizetype s = 0; s < sheets.size(); ++s) {
        const Sheet &sheet = sheets.at(s);
        lxw_worksheet *ws = workbook_add_worksheet(book, sheetName(sheet.name, int(s)).constData());
        if (!ws) {
            workbook_close(book);
            return {};
        }
        QList<int> widths;
        for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
            const QVariantList &row = sheet.rows.at(r);
            for (qsizetype c = 0; c < row.size(); ++c) {
                const QVariant &cell = row.at(c);
                if (cell.isNull())
                    continue;
                const auto rowIndex = lxw_row_t(r);
                const auto column = lxw_col_t(c);
                QString shown;
                if (isNumber(cell)) {
                    const bool whole = cell.typeId() != QMetaType::Double;
                    worksheet_write_number(
                        ws, rowIndex, column, cell.toDouble(), whole ? amount : decimal);
                    shown = QLocale::c().toString(cell.toDouble(), 'f', whole ? 0 : 2);
                } else {
                    shown = cell.toString();
                    worksheet_write_string(ws,
                                           rowIndex,
                                           column,
                                           shown.toUtf8().constData(),
                                           r == 0 ? heading : nullptr);
                }
                while (widths.size() <= c)
                    widths << 8;
                widths[c] = std::max(widths.at(c), int(std::min<qsizetype>(shown.size(), 60)));
            }
        }
        for (qsizetype c = 0; c < widths.size(); ++c)
            worksheet_set_column(ws,
                                 lxw_col_t(c),
                                 lxw_col_t(c),
                                 widths.at(c) + (sheet.cellsAsText ? 8 : 2),
                                 sheet.cellsAsText ? typed : nullptr);
        if (!sheet.rows.isEmpty())
            worksheet_freeze_panes(ws, 1, 0);
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        return {};
    QFile written(QString::fromUtf8(path));
    if (!written.open(QIODevice::ReadOnly))
        return {};
    return written.readAll();
}

QByteArray archive(const QList<QPair<QString, QByteArray>> &entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) {
        zip_error_fini(&error);
        return {};
    }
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
        if (!entry ||
            zip_file_add(
                zip, name.toUtf8().constData(), entry, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(entry);
            zip_discard(zip);
            zip_source_free(buffer);
            return {};
        }
    }
    if (zip_close(zip) < 0) {
        zip_discard(zip);
        zip_source_free(buffer);
        return {};
    }
    QByteArray bytes;
    zip_stat_t stat;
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

QByteArray pdf(const Report &report)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    {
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

        int pageNumber = 1;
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

        // The issuer's band and the title.
        painter.fillRect(QRectF(0, 0, width, 34), band);
        painter.setPen(Qt::white);
        painter.setFont(bold);
        painter.drawText(QRectF(12, 0, width - 24, 34), Qt::AlignVCenter, report.issuer);
        painter.setPen(ink);
        painter.setFont(title);
        double y = 46;
        const QFontMetricsF titleMetrics(title, &writer);
        painter.drawText(
            QRectF(0, y, width, titleMetrics.height() * 2), Qt::TextWordWrap, report.title);
        y += titleMetrics.boundingRect(QRectF(0, 0, width, 200), Qt::TextWordWrap, report.title)
                 .height() +
             10;

        const QFontMetricsF metrics(body, &writer);
        const double line = metrics.height() + 5;
        // A long value (an address) wraps under itself.
        const QFontMetricsF boldMetrics(bold, &writer);
        for (const auto &[label, value] : report.facts) {
            const double height = std::max(
                line,
                boldMetrics.boundingRect(QRectF(0, 0, width - 150, 400), Qt::TextWordWrap, value)
                        .height() +
                    5);
            painter.setFont(body);
            painter.setPen(muted);
            painter.drawText(QRectF(0, y, 150, line), Qt::AlignVCenter, label);
            painter.setFont(bold);
            painter.setPen(ink);
            painter.drawText(
                QRectF(150, y + 2.5, width - 150, height), Qt::AlignTop | Qt::TextWordWrap, value);
            y += height;
        }
        y += 10;

        // Column widths follow their longest text, scaled to the page.
        const qsizetype columns = report.columns.size();
        QList<double> widths(columns, 0);
        for (qsizetype c = 0; c < columns; ++c) {
            widths[c] = QFontMetricsF(bold, &writer).horizontalAdvance(report.columns.at(c));
            for (const QStringList &row : report.rows)
                widths[c] = std::max(widths.at(c), metrics.horizontalAdvance(row.value(c)));
            widths[c] += 12;
        }
        // Too wide: only the widest columns give way (their texts are cut), so that
        // amounts and dates stay whole. Room to spare goes to every column alike.
        const auto sum = [&widths](double cap) {
            double total = 0;
            for (double w : widths)
                total += std::min(w, cap);
            return total;
        };
        double cap = 0;
        for (double w : widths)
            cap = std::max(cap, w);
        while (cap > 24 && sum(cap) > width)
            cap -= 2;
        for (double &w : widths)
            w = std::min(w, cap);
        const double spare = columns > 0 ? std::max(0.0, width - sum(cap)) / double(columns) : 0;
        for (double &w : widths)
            w += spare;
        // A column of amounts is set to the right, as figures are read.
        QList<bool> amounts(columns, false);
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
        const auto headingRow = [&] {
            painter.fillRect(QRectF(0, y, width, line + 2), stripe);
            painter.setFont(bold);
            painter.setPen(ink);
            double x = 0;
            for (qsizetype c = 0; c < columns; ++c) {
                painter.drawText(QRectF(x + 6, y, widths.at(c) - 12, line + 2),
                                 Qt::AlignVCenter |
                                     (amounts.at(c) ? Qt::AlignRight : Qt::AlignLeft),
                                 report.columns.at(c));
                x += widths.at(c);
            }
            y += line + 2;
        };
        if (columns > 0)
            headingRow();
        for (qsizetype r = 0; r < report.rows.size(); ++r) {
            if (y + line > bottom) {
                footer();
                writer.newPage();
                ++pageNumber;
                y = 0;
                headingRow();
            }
            painter.setFont(body);
            painter.setPen(ink);
            double x = 0;
            const QStringList &row = report.rows.at(r);
            for (qsizetype c = 0; c < columns; ++c) {
                painter.drawText(
                    QRectF(x + 6, y, widths.at(c) - 12, line),
                    Qt::AlignVCenter | (amounts.at(c) ? Qt::AlignRight : Qt::AlignLeft),
                    metrics.elidedText(row.value(c), Qt::ElideRight, widths.at(c) - 12));
                x += widths.at(c);
            }
            painter.setPen(stripe);
            painter.drawLine(QPointF(0, y + line), QPointF(width, y + line));
            y += line;
        }
        y += 14;
        painter.setFont(body);
        painter.setPen(muted);
        for (const QString &note : report.notes) {
            const QRectF needed =
                metrics.boundingRect(QRectF(0, 0, width, 400), Qt::TextWordWrap, note);
            if (y + needed.height() > bottom) {
                footer();
                writer.newPage();
                ++pageNumber;
                y = 0;
                painter.setFont(body);
                painter.setPen(muted);
            }
            painter.drawText(QRectF(0, y, width, needed.height()), Qt::TextWordWrap, note);
            y += needed.height() + 4;
        }
        footer();
    }
    return bytes;
}

QString rupiah(qint64 amount)
{
    QString digits = QString::number(std::abs(amount));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char('.'));
    return (amount < 0 ? QStringLiteral("-Rp ") : QStringLiteral("Rp ")) + digits;
}

} // namespace DemoFiles
