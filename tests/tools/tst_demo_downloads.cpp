// What the demo hands a user to take home, fetched through the app's own
// repositories from the demo's samples: every download is the real kind of
// file (a workbook, a ZIP archive, a PDF that Qt's PDF module opens) holding
// its own session's, invoice's or period's content, and the partner portals
// are the partners' pages for the signed-in bank, with no test words.
#include "data/api/client/public_file_storage_client.h"
#include "data/api/repository/bank_sa_repository.h"
#include "data/api/repository/credit_bureau_repository.h"
#include "data/api/repository/eda_repository.h"
#include "data/api/repository/id_verification_repository.h"
#include "data/api/repository/lbbpr_repository.h"
#include "data/api/repository/npwp_verification_repository.h"
#include "data/api/repository/service_bill_repository.h"
#include "substitute_backend/analysis_pace.h"
#include "substitute_backend/demo_downloads.h"
#include "substitute_backend/demo_files.h"
#include "substitute_backend/demo_people.h"
#include "substitute_backend/demo_samples.h"
#include "substitute_backend/sheet_rows.h"
#include "substitute_backend/statement_documents.h"
#include "support/backend_test_environment.h"
#include "system/services/app_local_storage.h"
#include "system/services/service_credentials.h"

#include <QBuffer>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include <zip.h>

// Lets a CreditBureau value travel through QVariant, as it does in the "bureau" column of
// creditAnalysisWorkbooks_data().
Q_DECLARE_METATYPE(CreditBureau)

namespace {

// A saved result's bytes, small enough here to hold.
std::optional<QByteArray> bytesOf(const std::optional<DownloadedBody> &body)
{
    // Keeps "no download came" (nullopt) apart from "a download came and it was empty", so a
    // QVERIFY on the result tells whether the call succeeded.
    return body ? std::optional<QByteArray>(body->readAll()) : std::nullopt;
}

// Every entry of a ZIP archive read with libzip, by name, in the archive's order;
// nothing when the bytes are not an archive.
QList<QPair<QString, QByteArray>> unzip(const QByteArray &bytes)
{
    QList<QPair<QString, QByteArray>> entries;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to take over the buffer: it reads straight from bytes, which
    // therefore has to outlive the archive. That holds here, as the archive is closed before the
    // function returns.
    zip_source_t *source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    // When this succeeds, the archive owns the source and frees it together with itself.
    zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        // A failed open leaves the source with the caller, so it has to be released here; a null
        // source is ignored. The empty list then stands for "not an archive", and the callers'
        // checks on the entry count or content fail.
        zip_source_free(source);
        return entries;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0)
            continue;
        // Sized to the uncompressed length from the directory, so one read can take the whole
        // entry.
        QByteArray content(qsizetype(stat.size), '\0');
        zip_file_t *file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        const zip_int64_t read = file ? zip_fread(file, content.data(), stat.size) : -1;
        if (file)
            zip_fclose(file);
        // An entry that could not be opened or came back short is left out instead of being added
        // half full, so a damaged archive shows as a missing entry. An empty entry passes, since 0
        // bytes read equals its size of 0.
        if (read == zip_int64_t(stat.size))
            entries.append({QString::fromUtf8(stat.name), content});
    }
    // Closes the archive without writing anything back; it was opened for reading only.
    zip_discard(archive);
    return entries;
}

QByteArray entryOf(const QList<QPair<QString, QByteArray>> &entries, const QString &name)
{
    // The first entry of that name wins. A missing name gives an empty array, the same as an empty
    // entry, so a caller that must tell them apart has to look at the list itself.
    for (const auto &[entryName, content] : entries) {
        if (entryName == name)
            return content;
    }
    return {};
}

// The cells of one worksheet of a workbook (1 = the first), shared strings resolved.
QList<QStringList> sheet(const QByteArray &workbook, int number)
{
    const auto entries = unzip(workbook);
    QStringList strings;
    // A workbook keeps its texts once in this part, and cells refer to them by position. The loop
    // takes one "t" element as one string, so the positions hold as long as no string is split
    // into several runs.
    QXmlStreamReader shared(entryOf(entries, QStringLiteral("xl/sharedStrings.xml")));
    while (!shared.atEnd()) {
        if (shared.readNext() == QXmlStreamReader::StartElement && shared.name() == u"t")
            strings << shared.readElementText();
    }
    QList<QStringList> rows;
    QXmlStreamReader xml(entryOf(entries, QStringLiteral("xl/worksheets/sheet%1.xml").arg(number)));
    QString type;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"row") {
            // A row is started even when no value follows, so positions in the result match the
            // "row" elements of the sheet.
            rows.append(QStringList());
        } else if (xml.name() == u"c") {
            // Remembered until the cell's "v" element comes: type "s" means that the value is a
            // position in the shared strings, while other values are taken as written. With "s"
            // and 3, the fourth shared string is the cell's text.
            type = xml.attributes().value(QLatin1String("t")).toString();
        } else if (xml.name() == u"v" && !rows.isEmpty()) {
            // Cells are added in the order their values appear and their references (such as "C5")
            // are not read. A cell without a value adds nothing, so the cells after it move one
            // place to the left.
            const QString value = xml.readElementText();
            rows.last() << (type == u"s" ? strings.value(value.toInt()) : value);
        }
    }
    return rows;
}

// A column of a sheet by its heading, below the heading.
QStringList column(const QList<QStringList> &rows, const QString &heading)
{
    QStringList cells;
    // Stays -1 when the sheet has no rows or no such heading, and the loop then does not run. A
    // missing column therefore reads as an empty list, so a test that compares two columns has to
    // make sure first that one of them has cells.
    const qsizetype at = rows.isEmpty() ? -1 : rows.constFirst().indexOf(heading);
    // value() gives an empty text for a row shorter than the heading, so the result has one cell
    // for each row below the heading and positions agree between columns.
    for (qsizetype r = 1; at >= 0 && r < rows.size(); ++r)
        cells << rows.at(r).value(at);
    return cells;
}

// The text of every page of a PDF as Qt's PDF module reads it; empty when it cannot.
// A named one also leaves a picture of its first page under the build folder, to look at.
QStringList pdfPages(const QByteArray &bytes, const QString &pictureName = {})
{
    // Declared before the document, so it is destroyed after it: the document lets go of the file
    // before the folder is removed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    // Closing writes out what is still buffered; without it the document could load a file that is
    // cut off.
    file.close();
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None)
        return {};
    QStringList pages;
    for (int page = 0; page < document.pageCount(); ++page)
        pages << document.getAllText(page).text();
    // The picture is an extra for the eye: when the folder cannot be made or the save fails, the
    // text is returned all the same. It is drawn at two pixels per point, so an A4 page of about
    // 595 by 842 points becomes about 1190 by 1684 pixels.
    if (!pictureName.isEmpty() && document.pageCount() > 0 &&
        QDir().mkpath(QStringLiteral(DEMO_DOWNLOADS_DIR)))
        document.render(0, (document.pagePointSize(0) * 2).toSize())
            .save(QStringLiteral(DEMO_DOWNLOADS_DIR "/") + pictureName + QStringLiteral(".png"));
    return pages;
}

// Where each page of a PDF holds text that lies outside its 40-point margins, as
// "page 3"; empty when all of it lies within them (or when it cannot be read).
QStringList textPastMargins(const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    file.close();
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None)
        return {};
    QStringList past;
    for (int page = 0; page < document.pageCount(); ++page) {
        // Takes 39 points off each side, one less than the margin, which leaves a point of play
        // for text that sits right on the margin. On an A4 page the text may then reach from 39 to
        // about 556 across and from 39 to about 803 down.
        const QRectF inside = QRectF(QPointF(0, 0), document.pagePointSize(page))
                                  .marginsRemoved(QMarginsF(39, 39, 39, 39));
        // The length of the page's text is needed to select from its first character to its last;
        // the rectangle around that selection is what has to fit. One character outside is enough
        // to stretch it past the margin.
        const qsizetype length = document.getAllText(page).text().size();
        const QRectF text = document.getSelectionAtIndex(page, 0, int(length)).boundingRectangle();
        if (!inside.contains(text))
            past << QStringLiteral("page %1").arg(page + 1);
    }
    return past;
}

std::optional<QByteArray> downloaded(const ByteDownloadReply &reply)
{
    // The counterpart of bytesOf() for replies that carry a whole download: no download stays
    // nullopt, so statementText() can turn it into an empty text and the caller's contains()
    // checks fail.
    return reply.download ? std::optional<QByteArray>(reply.download->data.readAll())
                          : std::nullopt;
}

// A drawn statement: a PDF whose fonts travel with it (a viewer without them
// shows a blank page) and whose text Qt's PDF module reads; its text, else empty.
QString statementText(const std::optional<QByteArray> &bytes, const QString &pictureName = {})
{
    // PDF names an embedded font program /FontFile, /FontFile2 or /FontFile3, and this prefix
    // finds all three. The search runs over the raw bytes, so it needs the font's description to
    // stand uncompressed in the file.
    if (!bytes || !bytes->contains("/FontFile"))
        return {};
    return pdfPages(*bytes, pictureName).join(QLatin1Char('\n'));
}

// A printed page as a bank or a bureau prints it: each line's cells drawn at
// their own places (a label and its value, a row's date, words and amounts),
// so the words come back only as a PDF reader puts them together.
QByteArray drawnPdf(const QList<QStringList> &lines)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    {
        // The writer and painter live in a block of their own because the PDF is finished when
        // they are destroyed. Returning the bytes while they still lived would give a file without
        // its end, which a reader cannot open.
        QPdfWriter writer(&out);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // At 72 dots per inch one drawing unit is one point, so the columns and line steps below
        // are in points.
        writer.setResolution(72);
        QPainter painter(&writer);
        QFont font = painter.font();
        font.setPointSize(9);
        painter.setFont(font);
        // The left edges of the five columns. A line may have fewer cells, but a sixth would not
        // be drawn, as the loop stops at 5.
        static const int columns[] = {40, 120, 300, 390, 480};
        int y = 60;
        for (const QStringList &cells : lines) {
            for (qsizetype i = 0; i < cells.size() && i < 5; ++i)
                painter.drawText(columns[i], y, cells.at(i));
            // Lines stand 16 points apart and no new page is begun, so the lines given must fit on
            // one page. Eleven lines, as in briJanuaryStatement(), end at 60 + 10 * 16 = 220.
            y += 16;
        }
    }
    return bytes;
}

QString savedAs(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    // The file lives in the caller's folder, so the returned path is good only as long as that
    // QTemporaryDir. The QFile closes on return, which writes out its buffer before anyone reads
    // the path; an empty path means that the save failed.
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// A BRI statement of January 2026 for AHMAD FAUZI: two credits and a debit.
QByteArray briJanuaryStatement()
{
    // The balances follow from the rows: 10,000,000 + 2,500,000 = 12,500,000, less 1,250,000 =
    // 11,250,000, plus 4,750,000 = 16,000,000. uploadedStatementWorkbook() expects the sums and
    // the daily average of just these rows, so a changed amount here has to be carried over there.
    return drawnPdf(
        {{"BANK RAKYAT INDONESIA"},
         {"LAPORAN TRANSAKSI FINANSIAL"},
         {"Nama", ": AHMAD FAUZI"},
         {"NIK", ": 3374031205800003"},
         {"No. Rekening", ": 0123-01-000456-50-1"},
         {"Periode Transaksi", ": 01/01/2026 - 31/01/2026"},
         {"Saldo Awal", ": 10,000,000.00"},
         {"Tanggal", "Uraian Transaksi", "Debet", "Kredit", "Saldo"},
         {"05/01/26", "SETORAN TUNAI", "0.00", "2,500,000.00", "12,500,000.00"},
         {"12/01/26", "TRANSFER KE 0987 SUPLIER", "1,250,000.00", "0.00", "11,250,000.00"},
         {"28/01/26", "TRANSFER DARI CV MAJU", "0.00", "4,750,000.00", "16,000,000.00"}});
}

// A stored time as the bank's clock reads it.
QString wibTime(const QString &stored)
{
    // Jakarta is seven hours ahead of UTC the whole year, so a fixed shift is enough:
    // "2026-12-14T03:00:00.000Z" becomes "10:00 WIB". The quotes in the format keep WIB from being
    // read as format letters.
    return QDateTime::fromString(stored, Qt::ISODateWithMs)
        .toUTC()
        .addSecs(7 * 3600)
        .toString(QStringLiteral("HH:mm 'WIB'"));
}

} // namespace

// The tests that go through a repository work alike: they pick a record straight out of the
// backend's data with withData(), download what belongs to it and compare the two.
// QCoro::waitFor() runs a repository's coroutine to its end, so the test bodies stay plain
// sequential code. Other tests call DemoDownloads or StatementDocuments directly with a session or
// check they made up. The helpers above the slots are ordinary private methods, which Qt Test does
// not run.
class TstDemoDownloads : public BackendTestCase
{
    Q_OBJECT

    void prepare() override
    {
        // QVERIFY returns from prepare() when the samples do not load, so the sign-in is not tried
        // without them.
        QVERIFY(env().loadSamples(QStringLiteral("demo")));
        env().signIn(env().admin());
    }

    QString appIdOf(const QString &code)
    {
        // The id is copied out inside the callback, so no pointer into the backend's data leaves
        // it. An unknown code gives an empty id.
        return backend().withData([&](SampleData &data) {
            const SampleApp *app = data.appByCode(code);
            return app ? app->appId : QString();
        });
    }

    ServiceCredentials credentials(CredentialService service)
    {
        // The app id is put in the store before the request below, which is set to ask by app id.
        store().saveAppIdByCode(appCodeOf(service), appIdOf(appCodeOf(service)));
        CredentialRequest request(service);
        request.askBy = CredentialRequest::AskBy::appId;
        // A refusal gives empty credentials and no failure at this point; it shows up later, when
        // the caller's download or upload does not succeed.
        return QCoro::waitFor(ServiceCredentialStep::obtain(request))
            .value_or(ServiceCredentials());
    }

    // A plain GET of a page on the substitute, as the public storage's client sends one.
    QByteArray get(const QString &path)
    {
        // A failed request gives an empty array, which the callers catch because they look for
        // content in the page or file.
        const ApiReply reply = QCoro::waitFor(PublicFileStorageClient::instance().getObject(path));
        return reply.ok ? reply.download().readAll() : QByteArray();
    }

    // Reads the backend's clock, not the computer's, so the dates worked out here agree with the
    // ones the backend stamps and with a clock a test has frozen.
    QDateTime backendNow() { return QDateTime::fromSecsSinceEpoch(backend().now(), Qt::UTC); }

    // A drawn paper and the texts it must hold whole.
    struct Paper
    {
        QByteArray pdf;
        // Compared with runs of white space shrunk to one space, so a value wrapped onto two lines
        // still counts as whole. An empty entry fails the test, which catches a record that could
        // not be found.
        QStringList whole;
    };

    // Values as long as real ones get: a bank's full legal name, and sixteen more
    // KTP and NPWP checks (13 rows and more in a period's table) of people with
    // long names, sent by a second user so that the sender is a column too.
    void lengthenValues()
    {
        // Two days back leaves room for the sixteen checks below: the last is sent 15 * 1,811
        // seconds, about seven and a half hours, after the first, so they lie in the past and
        // within the year that paperOf() asks for.
        const QDateTime at = backendNow().addDays(-2);
        backend().withData([&](SampleData &data) {
            data.bank.bizName = QStringLiteral(
                "PT Bank Perekonomian Rakyat Artha Sejahtera Mandiri Kabupaten Sukoharjo "
                "(Perseroda)");
            // Copies, not references: the loop appends to the same lists, and growing a list may
            // move its elements. Details that are not overwritten below keep the first sample's
            // values.
            IdCheckRecord ktp = data.idChecks.checks.constFirst();
            NpwpCheckRecord npwp = data.npwpChecks.checks.constFirst();
            for (int i = 0; i < 16; ++i) {
                // The last letter runs from A to P, which tells the sixteen people apart by name.
                const QString name =
                    QStringLiteral("RADEN AJENG SITI NURHALIZA KUSUMAWARDHANI PRAMESWARI %1")
                        .arg(QChar('A' + i));
                // Five fixed digits and eleven counted ones make the sixteen digits of a NIK. The
                // step of 7,919 adds at most 118,785, so the number keeps its eleven digits from
                // the first check to the last.
                const QString nik = QStringLiteral("33110%1").arg(52'345'678'901LL + i * 7919LL);
                const QString sent = at.addSecs(i * 1'811).toString(Qt::ISODateWithMs);
                // Asked for anew in each round, so no two checks share a reference.
                ktp.id = data.idChecks.nextReference();
                ktp.bizId = data.bank.bizId;
                ktp.verified = true;
                // Alternates between 1 and 2, so a period's table shows both kinds of result.
                ktp.listStatus = 1 + i % 2;
                ktp.detail.insert("verificationId", ktp.id);
                ktp.detail.insert("nik", nik);
                ktp.detail.insert("name", name);
                ktp.detail.insert("dob", QStringLiteral("29-09-1987"));
                ktp.detail.insert("userName", "Bernadetta Kusumaningrum Wicaksono");
                ktp.detail.insert("createdAt", sent);
                data.idChecks.checks.append(ktp);
                npwp.id = data.npwpChecks.nextReference();
                npwp.bizId = data.bank.bizId;
                npwp.kind = QStringLiteral("KTP");
                npwp.number = nik;
                npwp.name = name;
                npwp.status = 2;
                // The detail holds the reference in lower case while the record keeps it as given,
                // so whoever compares the two has to ignore case, as npwpStatements() does.
                npwp.detail.insert("verificationId", npwp.id.toLower());
                npwp.detail.insert("verificationType", "NIK");
                npwp.detail.insert("verificationStatus", "INACTIVE");
                npwp.detail.insert("nomorKtp", nik);
                // Starting at 100 keeps the group at three digits, 100 to 115, so the number has
                // the same length in each row.
                npwp.detail.insert("nomorNpwp", QStringLiteral("09.876.543.2-%1.000").arg(100 + i));
                npwp.detail.insert("namaLengkap", name);
                npwp.detail.insert("statusSpt", "INVALID");
                npwp.detail.insert("userName", "Bernadetta Kusumaningrum Wicaksono");
                npwp.detail.insert("createdAt", sent);
                data.npwpChecks.checks.append(npwp);
            }
        });
    }

    // One paper of each kind the demo draws, as the app downloads it.
    Paper paperOf(const QString &kind)
    {
        // Copies of the records, taken in one go; the downloads that follow do not hold on to the
        // backend's data.
        const auto [bizId, bankName, ktpChecks, npwpChecks] = backend().withData([](SampleData &d) {
            return std::tuple(d.bank.bizId, d.bank.bizName, d.idChecks.checks, d.npwpChecks.checks);
        });
        const QString token = store().getAccessToken().value_or(QString());
        // A year's checks: the samples' and the long ones.
        const QDate today = backendNow().addSecs(7 * 3600).date();
        // The day is Jakarta's, since the backend's time was shifted by seven hours. A year back
        // plus one day makes the period exactly a year with both ends counted: up to 2026-12-14 it
        // starts on 2025-12-15.
        const QString to = today.toString(Qt::ISODate);
        const QString from = today.addYears(-1).addDays(1).toString(Qt::ISODate);
        // Tells whether a check belongs in the table by its day in Jakarta: one sent at 18:30 UTC
        // on the 13th counts for the 14th. The start is compared as text, which works because ISO
        // dates sort like the days they name.
        const auto inPeriod = [&](const QJsonObject &detail) {
            const QDate day =
                QDateTime::fromString(detail.value("createdAt").toString(), Qt::ISODateWithMs)
                    .toUTC()
                    .addSecs(7 * 3600)
                    .date();
            return day.toString(Qt::ISODate) >= from && day <= today;
        };
        Paper paper;
        // The papers name the bank, so this is the starting list. The credit report and the bank
        // statement replace it with their own, as they are not papers of the bank.
        paper.whole << bankName;
        if (kind.startsWith(QLatin1String("ktp"))) {
            const ServiceCredentials c = credentials(CredentialService::verifikasiKtp);
            IdVerificationRepository repository;
            if (kind == QLatin1String("ktp period")) {
                // When no download comes, the paper stays empty and the test reports that Qt
                // cannot open it.
                paper.pdf =
                    downloaded(
                        QCoro::waitFor(repository.downloadKtpPdfSummary(bizId, from, to, token)))
                        .value_or(QByteArray());
                paper.whole << QStringList{"No",
                                           "No. Referensi",
                                           "Waktu Pengajuan",
                                           "Diajukan oleh",
                                           "NIK",
                                           "Nama Lengkap",
                                           "Tanggal Lahir",
                                           "Cek NIK",
                                           "Cek Nama",
                                           "Cek Tgl Lahir",
                                           "Hasil"};
                // Expects the NIK and name of the checks the period's table has to hold: this
                // bank's, verified, and sent within the period. A check that was read but not
                // verified is not asked for.
                for (const IdCheckRecord &check : ktpChecks) {
                    if (check.bizId == bizId && check.verified && inPeriod(check.detail))
                        paper.whole << check.detail.value("nik").toString()
                                    << check.detail.value("name").toString();
                }
            } else {
                // The last check is the last one lengthenValues() appended, with the long name and
                // the long sender, so that method has to run first.
                const IdCheckRecord &check = ktpChecks.constLast();
                paper.pdf =
                    downloaded(QCoro::waitFor(repository.downloadBulkResult(c, bizId, {check.id})))
                        .value_or(QByteArray());
                paper.whole << check.detail.value("nik").toString()
                            << check.detail.value("name").toString()
                            << check.detail.value("userName").toString();
            }
        } else if (kind.startsWith(QLatin1String("npwp"))) {
            const ServiceCredentials c = credentials(CredentialService::verifikasiNpwp);
            NpwpVerificationRepository repository;
            if (kind == QLatin1String("npwp period")) {
                // This repository's reply has its download as a plain member, so an absent one is
                // replaced by an empty ByteDownload before its bytes are read.
                paper.pdf =
                    QCoro::waitFor(repository.downloadNpwpPdfSummary(bizId, from, to, token))
                        .download.value_or(ByteDownload())
                        .data.readAll();
                paper.whole << QStringList{"No",
                                           "No. Referensi",
                                           "Waktu Pengajuan",
                                           "Diajukan oleh",
                                           "Jenis",
                                           "Nomor Identitas",
                                           "Nama Nasabah",
                                           "NPWP Terdaftar",
                                           "Status NPWP",
                                           "Status SPT"};
                for (const NpwpCheckRecord &check : npwpChecks) {
                    if (check.bizId == bizId && inPeriod(check.detail))
                        paper.whole << check.number << check.name;
                }
            } else {
                // Also one of the long checks, and an inactive one, which is why the paper must
                // carry the note that the number is registered but not active or not matching.
                const NpwpCheckRecord &check = npwpChecks.constLast();
                paper.pdf = downloaded(QCoro::waitFor(repository.downloadNpwpPdfSummaryByIds(
                                           c, bizId, {check.id})))
                                .value_or(QByteArray());
                paper.whole << check.number << check.name << "Keterangan"
                            << "NPWP terdaftar, tetapi tidak aktif atau tidak sesuai dengan nama "
                               "yang diajukan.";
            }
        } else if (kind == QLatin1String("consent")) {
            // The app is copied out of the callback by value, so the pointers found on the way are
            // not used after it ends.
            const MarketplaceApp app = backend().withData([](SampleData &data) {
                return *data.marketplace.appById(
                    data.appByCode(DemoSamples::kUnconnectedApp)->appId);
            });
            paper.pdf = QCoro::waitFor(EdaRepository().appsAppApprovalDownloadPdf(
                                           app.appId, bizId, token, {"PRICING_POLICY"}))
                            .download.value_or(ByteDownload())
                            .data.readAll();
            paper.whole << app.appName << "Skema Harga"
                        << "Biaya"
                        << "Ketentuan";
            // The titles come from the app's own price list, so a scheme added to the samples is
            // looked for on the paper too.
            for (const MarketplaceCard &scheme : app.pricingSchemes)
                paper.whole << scheme.title;
        } else if (kind == QLatin1String("credit report")) {
            // The last session's first file; its name holds the debtor's NIK, which is taken out
            // below as one of the texts the report has to state.
            const CreditReportFile file = backend().withData([&](SampleData &data) {
                return data.creditBureaus["slik"].sessions.constLast().files.constFirst();
            });
            const ServiceCredentials c =
                credentials(CreditBureauApi::credentialService(CreditBureau::slik));
            paper.pdf =
                bytesOf(
                    QCoro::waitFor(
                        CreditBureauRepository(CreditBureau::slik).downloadPdfFile(c, file.fileId)))
                    .value_or(QByteArray());
            static const QRegularExpression nik(QStringLiteral("\\d{16}"));
            // The bureau's paper, about the debtor: the bank is only one of its reporters.
            paper.whole = QStringList{nik.match(file.fileName).captured(),
                                      "Pelapor",
                                      "Jenis Fasilitas",
                                      "Plafon",
                                      "Baki Debet",
                                      "Kol.",
                                      "Jatuh Tempo"};
        } else if (kind == QLatin1String("bank statement")) {
            // Takes the first finished session with a file. If there is none, the empty file's
            // name ends up among the expected texts and fails the test.
            const BankStatementFile file = backend().withData([&](SampleData &data) {
                for (const BankStatementSession &s : data.bankStatements.sessions) {
                    if (s.status == QLatin1String("SUCCESS_PUBLISH") && !s.files.isEmpty())
                        return s.files.constFirst();
                }
                return BankStatementFile();
            });
            const ServiceCredentials c = credentials(CredentialService::analisaMutasiRekening);
            paper.pdf =
                bytesOf(
                    QCoro::waitFor(BankSaRepository().downloadPdfFileBankStatement(c, file.fileId)))
                    .value_or(QByteArray());
            paper.whole =
                QStringList{file.fileName, "Tanggal", "Keterangan", "Debit", "Kredit", "Saldo"};
        } else if (kind == QLatin1String("invoice") || kind == QLatin1String("receipt")) {
            // It has to be a paid invoice, as only its archive holds the receipt as a second
            // entry. An empty sample would have no archive to open.
            const InvoiceSample invoice = backend().withData([](SampleData &data) {
                for (const InvoiceSample &i : data.billing.invoices) {
                    if (i.status == QLatin1String("PAID"))
                        return i;
                }
                return InvoiceSample();
            });
            const auto entries =
                unzip(QCoro::waitFor(ServiceBillRepository().downloadZipFile(invoice.id, token))
                          .download.value_or(ByteDownload())
                          .data.readAll());
            const bool bill = kind == QLatin1String("invoice");
            // The invoice comes first in the archive and the receipt second. value() gives an
            // empty pair for a place that is not there, so a missing receipt reads as a paper that
            // cannot be opened.
            paper.pdf = entries.value(bill ? 0 : 1).second;
            paper.whole << invoice.invoiceNumber << DemoFiles::rupiah(invoice.grandTotal);
            if (bill)
                paper.whole << QStringList{"No.", "Layanan", "Jumlah", "Harga Satuan", "Subtotal"};
        } else if (kind == QLatin1String("portal report")) {
            // Fetched from the portal's own address and not through a repository; the bank's name
            // is the one text it is checked for.
            paper.pdf = get(QStringLiteral("portal-files/laporan-bulanan.pdf?portal=p2p"));
        }
        return paper;
    }

private Q_SLOTS:
    // A workbook names its session's status as the lists do: one on hold (its
    // workbook is offered then too) reads "Pending Analisa", not another name.
    void workbookStatusAsTheListsNameIt_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("shown");
        QTest::newRow("finished") << "SUCCESS_PUBLISH"
                                  << "Selesai Dianalisa";
        QTest::newRow("on hold") << "PENDING_PUBLISH"
                                 << "Pending Analisa";
    }
    void workbookStatusAsTheListsNameIt()
    {
        QFETCH(QString, status);
        QFETCH(QString, shown);
        // Changes the stored session itself through the reference, so the backend sees the new
        // status when the workbook is asked for. Starting from an analysed session gives the "on
        // hold" row one that has results to put in a workbook.
        const QString id = backend().withData([&](SampleData &data) {
            for (CreditReportSession &s : data.creditBureaus[QStringLiteral("slik")].sessions) {
                if (s.status == QLatin1String("SUCCESS_PUBLISH")) {
                    s.status = status;
                    return s.id;
                }
            }
            return QString();
        });
        QVERIFY(!id.isEmpty());
        CreditBureauRepository repository(CreditBureau::slik);
        const ServiceCredentials c =
            credentials(CreditBureauApi::credentialService(CreditBureau::slik));
        const std::optional<QByteArray> book =
            bytesOf(QCoro::waitFor(repository.downloadExcelFile(c, id)));
        QVERIFY(book);
        // The match is on a whole row of the summary, label and value, so the words appearing
        // elsewhere on the sheet would not satisfy it.
        QVERIFY(sheet(*book, 1).contains(QStringList{"Status", shown}));
    }

    // A finished analysis downloads as a workbook of its session: the summary names
    // it, the debtor or score sheet holds a row per report with the figure its
    // detail states, and the facilities add up to the summary's totals.
    void creditAnalysisWorkbooks_data()
    {
        QTest::addColumn<CreditBureau>("bureau");
        QTest::newRow("slik") << CreditBureau::slik;
        QTest::newRow("pefindo") << CreditBureau::pefindo;
    }
    void creditAnalysisWorkbooks()
    {
        QFETCH(CreditBureau, bureau);
        const bool slik = bureau == CreditBureau::slik;
        const QString key = slik ? QStringLiteral("slik") : QStringLiteral("pefindo");
        // Asks for more than one file, because the order of the rows below can be tested only with
        // two or more.
        const CreditReportSession session = backend().withData([&](SampleData &data) {
            for (const CreditReportSession &s : data.creditBureaus[key].sessions) {
                if (s.status == QLatin1String("SUCCESS_PUBLISH") && s.files.size() > 1)
                    return s;
            }
            return CreditReportSession();
        });
        QVERIFY(!session.id.isEmpty());
        CreditBureauRepository repository(bureau);
        const ServiceCredentials c = credentials(CreditBureauApi::credentialService(bureau));
        const std::optional<QByteArray> book =
            bytesOf(QCoro::waitFor(repository.downloadExcelFile(c, session.id)));
        QVERIFY(book);

        const QList<QStringList> summary = sheet(*book, 1);
        QVERIFY2(summary.size() > 5, "not a workbook with a summary");
        QVERIFY(summary.contains(QStringList{"ID Sesi", session.sessionId}));
        QVERIFY(summary.contains(QStringList{"Nama Sesi", session.sessionName}));
        QVERIFY(summary.contains(QStringList{"Status", "Selesai Dianalisa"}));

        const QList<QStringList> debtors = sheet(*book, 2);
        QStringList files;
        // Prepending turns the order round: the session lists its files newest first, while the
        // debtor sheet has the oldest on top.
        for (const CreditReportFile &f : session.files)
            files.prepend(f.fileName);
        QCOMPARE(column(debtors, "Nama Berkas"), files);
        // The figure of each report is the one its detail row states.
        const QString figure =
            slik ? QStringLiteral("Kolektibilitas Terburuk") : QStringLiteral("Skor");
        const QStringList figures = column(debtors, figure);
        for (qsizetype i = 0; i < session.files.size(); ++i) {
            // Row i belongs to the file counted from the end: with three files, row 0 is file 2
            // and row 2 is file 0.
            const CreditReportFile &f = session.files.at(session.files.size() - 1 - i);
            // The space before the figure makes it a whole word, so a score of 50 does not pass
            // for a description that ends in 650.
            QVERIFY2(f.description.endsWith(QLatin1Char(' ') + figures.at(i)),
                     qPrintable(f.description + " / " + figures.at(i)));
        }

        const QList<QStringList> facilities = sheet(*book, 3);
        // The cells hold bare digits without separators, so they can be added as they are.
        // toLongLong() gives 0 for a missing or unreadable cell, and the check that the sum is
        // above zero keeps a sheet without figures from passing.
        qint64 outstanding = 0;
        for (const QString &cell : column(facilities, "Baki Debet (Rp)"))
            outstanding += cell.toLongLong();
        QVERIFY(outstanding > 0);
        // A running loan is repaid in equal monthly instalments over its tenor:
        // what remains of its limit is what the instalments paid by the day of
        // the report leave, at its rate (more than the share of the tenor still
        // to run, as the first instalments pay mostly interest).
        const QDate asOf = QDateTime::fromString(session.createdAt, Qt::ISODateWithMs)
                               .toUTC()
                               .addSecs(7 * 3600)
                               .date();
        // Reads a date such as "05 Mar 2026" by its Indonesian month names. An unknown month gives
        // indexOf -1, so month 0 and an invalid date, which the isValid() check on the start date
        // reports.
        const auto dayOf = [](const QString &text) {
            static const QStringList months{
                "Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
            const QStringList parts = text.split(' ');
            return QDate(parts.value(2).toInt(),
                         int(months.indexOf(parts.value(1))) + 1,
                         parts.value(0).toInt());
        };
        const QStringList limits = column(facilities, "Plafon (Rp)");
        const QStringList balances = column(facilities, "Baki Debet (Rp)");
        const QStringList starts = column(facilities, "Tanggal Mulai");
        const QStringList ends = column(facilities, "Jatuh Tempo");
        const QStringList rates = column(facilities, "Suku Bunga (%)");
        // Counts calendar months without looking at the day: from 15 January to 10 April is 3. The
        // day is allowed for where the paid instalments are worked out.
        const auto monthsBetween = [](QDate from, QDate to) {
            return (to.year() - from.year()) * 12 + to.month() - from.month();
        };
        for (qsizetype r = 0; r < limits.size(); ++r) {
            const QDate start = dayOf(starts.at(r));
            const QDate end = dayOf(ends.at(r));
            QVERIFY2(start.isValid() && start < asOf && asOf < end,
                     qPrintable(starts.at(r) + " - " + ends.at(r)));
            // Turns a yearly percentage into a monthly fraction: 6 % a year is 6 / 1200 = 0.005 a
            // month.
            const double i = rates.at(r).toDouble() / 1200;
            const int months = monthsBetween(start, end);
            // The month that is still running counts only once its due day is reached. A loan
            // started on 15 January has 3 - 1 = 2 instalments paid on 10 April, but 3 on 15 April.
            const int paid = monthsBetween(start, asOf) - (asOf.day() < start.day() ? 1 : 0);
            // The share of a loan still owed after some equal instalments. At 1 % a month, 12
            // months and 6 paid it is (1.1268 - 1.0615) / 0.1268, about 0.515 and not one half.
            // The rate has to be above zero, since at zero both parts of the fraction are 0.
            const double left =
                (std::pow(1 + i, months) - std::pow(1 + i, paid)) / (std::pow(1 + i, months) - 1);
            const double owed = balances.at(r).toDouble() / limits.at(r).toDouble();
            // Allows a difference of one hundredth of the limit, which leaves room for balances
            // that are rounded to whole amounts.
            QVERIFY2(std::abs(owed - left) < 0.01,
                     qPrintable(QStringLiteral("%1 owed, %2 left after %3 of %4 instalments")
                                    .arg(owed)
                                    .arg(left)
                                    .arg(paid)
                                    .arg(months)));
        }
        // The total on the summary must equal what the facility rows add up to, digit for digit.
        QVERIFY(
            summary.contains(QStringList{"Total Baki Debet (Rp)", QString::number(outstanding)}));
        // The same session downloads the same figures again.
        QCOMPARE(sheet(*bytesOf(QCoro::waitFor(repository.downloadExcelFile(c, session.id))), 3),
                 facilities);
    }

    // A bank-statement analysis: the accounts of its files and a month's summary
    // whose balances carry over from month to month.
    void bankStatementWorkbook()
    {
        // With more than one file there is more than one month, so there is a step from one month
        // to the next to check.
        const BankStatementSession session = backend().withData([&](SampleData &data) {
            for (const BankStatementSession &s : data.bankStatements.sessions) {
                if (s.status == QLatin1String("SUCCESS_PUBLISH") && s.files.size() > 1)
                    return s;
            }
            return BankStatementSession();
        });
        QVERIFY(!session.id.isEmpty());
        BankSaRepository repository;
        const ServiceCredentials c = credentials(CredentialService::analisaMutasiRekening);
        const std::optional<QByteArray> book =
            bytesOf(QCoro::waitFor(repository.downloadExcelFileBankStatement(c, session.id)));
        QVERIFY(book);
        QVERIFY(sheet(*book, 1).contains(QStringList{"ID Sesi", session.sessionId}));
        QStringList files;
        for (const BankStatementFile &f : session.files)
            files << f.fileName;
        // The accounts stand in the order of the session's files, unlike the debtors of a credit
        // analysis, which are turned round. The loop over the files further down relies on it when
        // it pairs file i with period i.
        QCOMPARE(column(sheet(*book, 2), "Nama Berkas"), files);
        const QList<QStringList> months = sheet(*book, 3);
        QVERIFY(months.size() >= 2);
        for (qsizetype r = 1; r < months.size(); ++r) {
            const QStringList &m = months.at(r);
            // The columns are: month, opening balance, paid in, number of credits, paid out,
            // number of debits, closing balance, daily average, largest credit. So opening plus
            // credits less debits has to give the closing balance at place 6.
            QCOMPARE(m.at(1).toLongLong() + m.at(2).toLongLong() - m.at(4).toLongLong(),
                     m.at(6).toLongLong());
            // From the second month on, the opening balance is the same text as the closing
            // balance above it.
            if (r > 1)
                QCOMPARE(m.at(1), months.at(r - 1).at(6));
        }

        // Each month's figures are read from its statement's own lines: as many
        // credits and debits, the largest credit among them, and the bank's
        // fee a few thousand rupiah.
        const QStringList periods = column(sheet(*book, 2), "Periode");
        // The words that stand for money coming in and going out in the sample statements. The
        // counts below are of these words in the PDF's text, so a new kind of row in the samples
        // has to be added to one of the two lists or the counts fall short.
        static const QStringList credits{"SETORAN TUNAI", "TRANSFER MASUK", "PEMBAYARAN PELANGGAN"};
        static const QStringList debits{
            "TARIK TUNAI", "TRANSFER KELUAR", "PEMBELIAN BAHAN", "BIAYA ADMIN"};
        // Takes the amount after the fee's words, such as "12.500" out of "BIAYA ADMIN Rp 12.500".
        // The white space may be a line break, since a PDF reader can put the cells of a row on
        // separate lines.
        static const QRegularExpression fee(QStringLiteral("BIAYA ADMIN\\s+Rp ([\\d.]+)"));
        for (qsizetype i = 0; i < session.files.size(); ++i) {
            // Points into the months list, which is not changed afterwards, so the pointer stays
            // good. It stays null when the account's period is not among the months, and the check
            // after the loop reports that.
            const QStringList *month = nullptr;
            for (const QStringList &m : months) {
                if (m.value(0) == periods.value(i))
                    month = &m;
            }
            QVERIFY2(month, qPrintable(periods.value(i)));
            // The text of the statement behind this month, with its pages joined. Only the first
            // file leaves a picture behind.
            const QString text =
                pdfPages(bytesOf(QCoro::waitFor(repository.downloadPdfFileBankStatement(
                                     c, session.files.at(i).fileId)))
                             .value_or(QByteArray()),
                         i == 0 ? QStringLiteral("bank_statement") : QString())
                    .join('\n');
            // Adds up how often the given words occur; as no word in a list contains another of
            // the same list, a row is counted once.
            const auto count = [&](const QStringList &words) {
                qsizetype n = 0;
                for (const QString &word : words)
                    n += text.count(word);
                return n;
            };
            QCOMPARE(count(credits), month->at(3).toLongLong());
            QCOMPARE(count(debits), month->at(5).toLongLong());
            QVERIFY2(text.contains(DemoFiles::rupiah(month->at(8).toLongLong())),
                     qPrintable(month->at(8)));
            const QRegularExpressionMatch charged = fee.match(text);
            QVERIFY2(charged.hasMatch(), qPrintable(text.left(600)));
            // The dots group thousands and have to go before the text can be read as a number:
            // "12.500" becomes 12500.
            const qint64 charge = charged.captured(1).remove('.').toLongLong();
            QVERIFY2(charge >= 1'000 && charge <= 50'000, qPrintable(charged.captured()));
        }
    }

    // An uploaded statement is analysed as what it is: the bank, holder, NIK,
    // account, month and rows its text states (the bank the form names when
    // it names one), and where it holds no statement to read, the form's bank
    // and the month its name gives.
    void uploadedStatementWorkbook_data()
    {
        // Tells which of the two upload ways the row takes: "esensial" makes a session first and
        // then sends the file into it, while "komprehensif" sends both in one call.
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("formBank");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("nik");
        // Whether the PDF holds a statement that can be read. Where it is false, the test stops
        // after the bank, period, holder and NIK, as there are no rows to count.
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("sessionName");
        const QByteArray bri = briJanuaryStatement();
        QTest::newRow("no bank on the form: the statement's")
            << "komprehensif" << QString() << "mutasi_rekening.pdf" << bri
            << "Bank Rakyat Indonesia"
            << "Januari 2026"
            << "AHMAD FAUZI"
            << "3374031205800003" << true << "Mutasi Ahmad Fauzi";
        // The form and the statement name the same bank here, so this row tells nothing about
        // which wins; it shows that the statement is read in the other package too.
        QTest::newRow("the form's bank") << "esensial"
                                         << "Bank Rakyat Indonesia"
                                         << "mutasi_rekening.pdf" << bri << "Bank Rakyat Indonesia"
                                         << "Januari 2026"
                                         << "AHMAD FAUZI"
                                         << "3374031205800003" << true << "Mutasi Ahmad Fauzi";
        // A scan is the statement of the person its session names, and only of the
        // name: the session's other words are no part of it.
        QTest::newRow("nothing to read: the form's bank, the name's month")
            << "esensial"
            << "Bank Mandiri"
            << "mutasi_mandiri_2025_11.pdf" << drawnPdf({{"Hasil pindai halaman 1"}})
            << "Bank Mandiri"
            << "November 2025"
            << "AHMAD FAUZI"
            << "-" << false << "Mutasi Ahmad Fauzi";
        // "Pindaian" stands behind the name in the session's name and must not become part of the
        // holder.
        QTest::newRow("a scan, the session naming more than the holder")
            << "esensial"
            << "Bank Rakyat Indonesia"
            << "mutasi_bri_2025_10.pdf" << drawnPdf({{"Hasil pindai halaman 1"}})
            << "Bank Rakyat Indonesia"
            << "Oktober 2025"
            << "DEWI ANGGRAINI"
            << "-" << false << "Mutasi Dewi Anggraini Pindaian";
        // The holder has to be found in the middle of the session's name, between the kind of
        // paper and bank in front and the year and "Scan" behind.
        QTest::newRow("a scan of one of the bank's customers")
            << "esensial"
            << "Bank Rakyat Indonesia"
            << "mutasi_bri_2025_10.pdf" << drawnPdf({{"Hasil pindai halaman 1"}})
            << "Bank Rakyat Indonesia"
            << "Oktober 2025"
            << "SRI WAHYUNINGSIH"
            << "-" << false << "Rekening Koran BRI Sri Wahyuningsih 2025 Scan";
    }
    void uploadedStatementWorkbook()
    {
        QFETCH(QString, package);
        QFETCH(QString, formBank);
        QFETCH(QString, fileName);
        QFETCH(QByteArray, pdf);
        QFETCH(QString, bank);
        QFETCH(QString, period);
        QFETCH(QString, holder);
        QFETCH(QString, nik);
        QFETCH(bool, read);
        QFETCH(QString, sessionName);
        BankSaRepository repository;
        const ServiceCredentials c = credentials(CredentialService::analisaMutasiRekening);
        const QString bizId = backend().withData([](SampleData &data) { return data.bank.bizId; });
        // Looks up the newest session each time it is called, since new sessions are added at the
        // end. It must be called after the session was made: before that it would name one of the
        // samples.
        const auto lastSession = [&] {
            return backend().withData(
                [](SampleData &data) { return data.bankStatements.sessions.constLast().id; });
        };
        QTemporaryDir dir;
        // The file is saved under the row's own name because the month may be taken from it, as in
        // "mutasi_mandiri_2025_11.pdf".
        const QString path = savedAs(dir, fileName, pdf);
        QVERIFY(!path.isEmpty());
        if (package == QLatin1String("esensial")) {
            QVERIFY(QCoro::waitFor(repository.unggahMutasiRekeningGenerateSession(
                                       c, bizId, sessionName, env().admin().userId))
                        .value);
            // The session was made just above, so lastSession() gives its id and the file is sent
            // into it. The bank chosen on the form goes along here.
            const EsensialUploadFile file{path, lastSession(), formBank, {}};
            QVERIFY(
                QCoro::waitFor(repository.uploadBankStatement(
                                   c, BankSaRepository::esensialUploadForm(file), SendProgress()))
                    .value);
        } else {
            // This way has no separate step for the session: the upload carries its name, user and
            // bank, and the backend makes the session from them. The form's bank is not passed on.
            KomprehensifUploadFile file;
            file.filePath = path;
            file.sessionName = sessionName;
            file.userId = env().admin().userId;
            file.bizId = bizId;
            QVERIFY(QCoro::waitFor(
                        repository.uploadDokumenKomprehensif(
                            c, BankSaRepository::komprehensifUploadForm(file), SendProgress()))
                        .value);
        }
        const std::optional<QByteArray> book =
            bytesOf(QCoro::waitFor(repository.downloadExcelFileBankStatement(c, lastSession())));
        QVERIFY(book);
        // Left under the build folder, to open in a spreadsheet and look at.
        if (read && package == QLatin1String("komprehensif") &&
            QDir().mkpath(QStringLiteral(DEMO_DOWNLOADS_DIR))) {
            // Written for the one row that is both readable and "komprehensif", so later rows do
            // not overwrite it. A folder that cannot be made skips the copy, but a failed write
            // fails the test.
            QFile saved(QStringLiteral(DEMO_DOWNLOADS_DIR "/uploaded_statement_analysis.xlsx"));
            QVERIFY(saved.open(QIODevice::WriteOnly) && saved.write(*book) == book->size());
        }
        const QList<QStringList> summary = sheet(*book, 1);
        // Finds a summary value by its label, the first match winning. A label that is not there
        // gives "(none)" and not an empty text, so the failure message tells a missing line from a
        // blank value.
        const auto value = [&](const QString &label) {
            for (const QStringList &row : summary) {
                if (row.value(0) == label)
                    return row.value(1);
            }
            return QStringLiteral("(none)");
        };
        QCOMPARE(value("Bank Rekening"), bank);
        QCOMPARE(value("Periode"), period);
        QCOMPARE(value("Pemilik Rekening"), holder);
        QCOMPARE(value("NIK"), nik);
        // One file was sent, so the account sheet must have exactly one row; a second would make
        // the lists differ.
        QCOMPARE(column(sheet(*book, 2), "Bank"), QStringList{bank});
        QCOMPARE(column(sheet(*book, 2), "Periode"), QStringList{period});
        // Rows with nothing to read end here. What follows expects the figures of
        // briJanuaryStatement().
        if (!read)
            return;
        // Its three rows: two paid in, one paid out, from the balance it opens with.
        QCOMPARE(value("Nomor Rekening"), "0123-01-000456-50-1");
        QCOMPARE(value("Jumlah Transaksi"), "3");
        QCOMPARE(value("Jumlah Transaksi Kredit"), "2");
        // The two credits, 2,500,000 and 4,750,000, make 7,250,000.
        QCOMPARE(value("Mutasi Kredit (Rp)"), "7250000");
        QCOMPARE(value("Jumlah Transaksi Debit"), "1");
        QCOMPARE(value("Mutasi Debit (Rp)"), "1250000");
        // The opening 10,000,000 plus 7,250,000 less 1,250,000. The average checked next is (4 *
        // 10 + 7 * 12.5 + 16 * 11.25 + 4 * 16) / 31 = 371.5 / 31 million, or 11,983,870.97; the
        // fraction is cut off, not rounded up.
        QCOMPARE(value("Saldo Akhir (Rp)"), "16000000");
        // The average of the days' closing balances: 4 days at 10, 7 at 12.5,
        // 16 at 11.25 and 4 at 16 million.
        QCOMPARE(sheet(*book, 3).value(1),
                 (QStringList{"Januari 2026",
                              "10000000",
                              "7250000",
                              "2",
                              "1250000",
                              "1",
                              "16000000",
                              "11983870",
                              "4750000"}));
    }

    // A statement of two months is analysed month by month: each month holds
    // its own rows and opens with what the month before closed.
    void statementOfTwoMonths()
    {
        // This statement gives no opening balance. The analysis has to work it out from the first
        // row: 12,500,000 after a credit of 2,500,000 means that January opened with 10,000,000.
        const QByteArray pdf =
            drawnPdf({{"BANK RAKYAT INDONESIA"},
                      {"Nama", ": AHMAD FAUZI"},
                      {"No. Rekening", ": 0123-01-000456-50-1"},
                      {"Periode Transaksi", ": 01/01/2026 - 28/02/2026"},
                      {"Tanggal", "Uraian Transaksi", "Debet", "Kredit", "Saldo"},
                      {"05/01/26", "SETORAN TUNAI", "0.00", "2,500,000.00", "12,500,000.00"},
                      {"03/02/26", "TARIK TUNAI", "1,000,000.00", "0.00", "11,500,000.00"},
                      {"20/02/26", "SETORAN TUNAI", "0.00", "500,000.00", "12,000,000.00"}});
        BankSaRepository repository;
        const ServiceCredentials c = credentials(CredentialService::analisaMutasiRekening);
        QTemporaryDir dir;
        KomprehensifUploadFile file;
        // The name tells no month, so the two months can only come from the statement itself.
        file.filePath = savedAs(dir, QStringLiteral("mutasi_rekening.pdf"), pdf);
        file.sessionName = QStringLiteral("Mutasi Ahmad Fauzi");
        file.userId = env().admin().userId;
        file.bizId = backend().withData([](SampleData &data) { return data.bank.bizId; });
        QVERIFY(
            QCoro::waitFor(repository.uploadDokumenKomprehensif(
                               c, BankSaRepository::komprehensifUploadForm(file), SendProgress()))
                .value);
        // The upload makes a new session at the end of the list, so the last one is the one to
        // download.
        const QString id = backend().withData(
            [](SampleData &data) { return data.bankStatements.sessions.constLast().id; });
        const std::optional<QByteArray> book =
            bytesOf(QCoro::waitFor(repository.downloadExcelFileBankStatement(c, id)));
        QVERIFY(book);
        QVERIFY(sheet(*book, 1).contains(QStringList{"Periode", "Januari 2026 - Februari 2026"}));
        QVERIFY(sheet(*book, 1).contains(QStringList{"Jumlah Transaksi", "3"}));
        // The account sheet keeps one row for the file with both months, while the sheet after it
        // has a row for each. The averages there are (4 * 10 + 27 * 12.5) / 31 = 12.177419 million
        // and (2 * 12.5 + 17 * 11.5 + 9 * 12) / 28 = 11.732142 million, with the rest cut off.
        QCOMPARE(column(sheet(*book, 2), "Periode"), QStringList{"Januari 2026 - Februari 2026"});
        // January: 4 days at 10 and 27 at 12.5 million; February: 2 days at
        // 12.5, 17 at 11.5 and 9 at 12 million.
        // clang-format off
        const QList<QStringList> months{
            {"Januari 2026",  "10000000", "2500000", "1", "0",       "0", "12500000", "12177419", "2500000"},
            {"Februari 2026", "12500000", "500000",  "1", "1000000", "1", "12000000", "11732142", "500000"}};
        // clang-format on
        QCOMPARE(sheet(*book, 3).mid(1), months);
    }

    // A statement the demo hands out, sent back in a session of its own, is
    // read as the month it states: its bank, its rows and balances in another
    // print's shape (named months, "Rp" amounts, a side left blank).
    void handedOutStatementSentBack()
    {
        // The sample has to name its bank, or the comparison of banks further down would have
        // nothing to hold against.
        const BankStatementSession session = backend().withData([&](SampleData &data) {
            for (const BankStatementSession &s : data.bankStatements.sessions) {
                if (s.status == QLatin1String("SUCCESS_PUBLISH") &&
                    !s.files.constFirst().bankName.isEmpty())
                    return s;
            }
            return BankStatementSession();
        });
        QVERIFY(!session.id.isEmpty());
        BankSaRepository repository;
        const ServiceCredentials c = credentials(CredentialService::analisaMutasiRekening);
        // The workbook of the original session is taken first; its month row is the standard that
        // the second analysis has to meet.
        const std::optional<QByteArray> original =
            bytesOf(QCoro::waitFor(repository.downloadExcelFileBankStatement(c, session.id)));
        const std::optional<QByteArray> pdf = bytesOf(QCoro::waitFor(
            repository.downloadPdfFileBankStatement(c, session.files.constFirst().fileId)));
        QVERIFY(original && pdf);
        // The accounts stand in file order, so the first period is that of the first file, the one
        // being sent back.
        const QString month = column(sheet(*original, 2), "Periode").constFirst();
        QTemporaryDir dir;
        KomprehensifUploadFile file;
        // A name that tells no month: the month is the statement's own.
        file.filePath = savedAs(dir, QStringLiteral("rekening_koran.pdf"), *pdf);
        file.sessionName = QStringLiteral("Mutasi Ulang");
        file.userId = env().admin().userId;
        file.bizId = session.bizId;
        QVERIFY(
            QCoro::waitFor(repository.uploadDokumenKomprehensif(
                               c, BankSaRepository::komprehensifUploadForm(file), SendProgress()))
                .value);
        const QString id = backend().withData(
            [](SampleData &data) { return data.bankStatements.sessions.constLast().id; });
        const std::optional<QByteArray> again =
            bytesOf(QCoro::waitFor(repository.downloadExcelFileBankStatement(c, id)));
        QVERIFY(again);
        QCOMPARE(column(sheet(*again, 2), "Bank"),
                 QStringList{session.files.constFirst().bankName});
        QCOMPARE(column(sheet(*again, 2), "Periode"), QStringList{month});
        // The row of a month sheet for the month in question. The original session may cover more
        // months, so rows are matched by name and not by place.
        const auto monthRow = [&](const QByteArray &book) {
            for (const QStringList &row : sheet(book, 3)) {
                if (row.value(0) == month)
                    return row;
            }
            return QStringList();
        };
        // Without this check two workbooks that both lack the month would give two empty rows, and
        // those compare as equal.
        QVERIFY(!monthRow(*original).isEmpty());
        QCOMPARE(monthRow(*again), monthRow(*original));
    }

    // A sample report is a drawn PDF about its debtor; an uploaded one comes back
    // byte for byte.
    void reportFiles()
    {
        const CreditBureau bureau = CreditBureau::slik;
        // Copied out as a pair, so nothing refers to the backend's data after the callback.
        const auto [sample, file] = backend().withData([&](SampleData &data) {
            const CreditReportSession &s = data.creditBureaus["slik"].sessions.constLast();
            return std::pair(s, s.files.constFirst());
        });
        CreditBureauRepository repository(bureau);
        const ServiceCredentials c = credentials(CreditBureauApi::credentialService(bureau));
        const std::optional<QByteArray> drawn =
            bytesOf(QCoro::waitFor(repository.downloadPdfFile(c, file.fileId)));
        QVERIFY(drawn);
        const QStringList pages = pdfPages(*drawn, QStringLiteral("slik_report"));
        QVERIFY2(!pages.isEmpty(), "Qt's PDF module cannot open the report");
        // It is named as what it is.
        QVERIFY2(file.fileName.endsWith(QLatin1String(".pdf")), qPrintable(file.fileName));
        static const QRegularExpression nik(QStringLiteral("\\d{16}"));
        // The report's name carries the debtor's NIK, and the text of the PDF has to state the
        // same one. The check for an empty match comes first, because a text contains the empty
        // string whatever it holds.
        const QString debtorNik = nik.match(file.fileName).captured();
        QVERIFY(!debtorNik.isEmpty());
        QVERIFY2(pages.join('\n').contains(debtorNik), qPrintable(pages.constFirst()));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ideb_unggahan.pdf"));
        // Made with the demo's own drawing code but of a content no sample has, so getting it back
        // shows that the file was kept and not drawn again. It is checked for being non-empty,
        // which also keeps the comparison at the end from passing on two empty arrays.
        const QByteArray uploaded = DemoFiles::pdf({"BPR", "Laporan unggahan", {}, {}, {}, {}});
        QVERIFY(!uploaded.isEmpty());
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(uploaded) == uploaded.size());
        // The upload opens the file by its path, so the buffered bytes must be on disk by then.
        out.close();
        CreditUploadFile upload;
        upload.filePath = path;
        upload.sessionName = QStringLiteral("Sesi unggahan");
        upload.userId = env().admin().userId;
        upload.bizId = backend().withData([](const SampleData &data) { return data.bank.bizId; });
        const ApiResult<CreditUploadResponse> sent = QCoro::waitFor(repository.uploadDokumen(
            c, CreditBureauRepository::uploadForm(bureau, upload), SendProgress()));
        QVERIFY(sent.value && sent.value->data);
        // The new session is the last in the list and the file just sent is the last in it.
        const QString fileId = backend().withData([](SampleData &data) {
            return data.creditBureaus["slik"].sessions.constLast().files.constLast().fileId;
        });
        QCOMPARE(
            bytesOf(QCoro::waitFor(repository.downloadPdfFile(c, fileId))).value_or(QByteArray()),
            uploaded);
    }

    // One debtor is one person at both bureaus: the SLIK and the Pefindo
    // analysis of the same person name the same NIK, birth, creditors and
    // arrears, whether the report's text names them or only the session does,
    // before the analysis ends and once its remarks state the figures.
    void creditorsAgreeAcrossBureaus_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<QString>("nik");
        // False downloads the workbook straight after the upload, before an analysis has ended;
        // true takes the session through the analysis first, so that the figures are stated in its
        // remarks.
        QTest::addColumn<bool>("analysed");
        const QByteArray report = drawnPdf({{"INFORMASI DEBITUR"},
                                            {"Nama Debitur", ": AHMAD FAUZI"},
                                            {"NIK", ": 3374031205800003"}});
        QTest::newRow("named by the session")
            << drawnPdf({{"Hasil pindai halaman 1"}}) << QString() << false;
        QTest::newRow("named by the report") << report << "3374031205800003" << false;
        QTest::newRow("analysed") << report << "3374031205800003" << true;
    }
    void creditorsAgreeAcrossBureaus()
    {
        QFETCH(QByteArray, pdf);
        QFETCH(QString, nik);
        QFETCH(bool, analysed);
        const qint64 start = backend().now();
        // Both bureaus are asked at the same frozen moment. With a running clock the two sessions
        // could bear different times, and what is worked out from the day of the report might
        // differ for that reason alone.
        backend().freezeClock(start);
        QTemporaryDir dir;
        const QString path = savedAs(dir, QStringLiteral("laporan.pdf"), pdf);
        QVERIFY(!path.isEmpty());
        QList<QList<QStringList>> debtors;
        QList<QList<QStringList>> facilities;
        // The order fixes the places in the two lists: 0 is SLIK and 1 is Pefindo.
        for (const CreditBureau bureau : {CreditBureau::slik, CreditBureau::pefindo}) {
            const bool slik = bureau == CreditBureau::slik;
            CreditBureauRepository repository(bureau);
            const ServiceCredentials c = credentials(CreditBureauApi::credentialService(bureau));
            CreditUploadFile upload;
            upload.filePath = path;
            // The two names have nothing in common but the person, so an agreement between the
            // bureaus cannot come from the rest of the name.
            upload.sessionName = slik ? QStringLiteral("SLIK Ahmad Fauzi - Modal Kerja")
                                      : QStringLiteral("Skor Kredit Ahmad Fauzi - KUR Mikro");
            upload.userId = env().admin().userId;
            upload.bizId =
                backend().withData([](const SampleData &data) { return data.bank.bizId; });
            QVERIFY(QCoro::waitFor(
                        repository.uploadDokumen(
                            c, CreditBureauRepository::uploadForm(bureau, upload), SendProgress()))
                        .value);
            const QString id = backend().withData([&](SampleData &data) {
                return data.creditBureaus[slik ? "slik" : "pefindo"].sessions.constLast().id;
            });
            // Publishing starts the analysis, the clock then jumps ahead by the time it takes, and
            // refreshing the status lets the session finish.
            if (analysed) {
                QVERIFY(QCoro::waitFor(repository.publish(c, id)).value);
                backend().freezeClock(start + AnalysisPace::kAnalysedAfterSeconds);
                QVERIFY(QCoro::waitFor(repository.refreshStatusActivityList(c, id)).value);
                // Back to the starting moment, so the second bureau's session is created at the
                // same time as the first one's.
                backend().freezeClock(start);
                const QString remark = backend().withData([&](SampleData &data) {
                    return data.creditBureaus[slik ? "slik" : "pefindo"]
                        .sessions.constLast()
                        .files.constFirst()
                        .description;
                });
                // Makes sure that the analysis did end and left its figure in the remark;
                // otherwise this row would test the same thing as the one before it.
                QVERIFY2(remark.contains(slik ? "Kolektibilitas" : "Skor kredit"),
                         qPrintable(remark));
            }
            const std::optional<QByteArray> book =
                bytesOf(QCoro::waitFor(repository.downloadExcelFile(c, id)));
            QVERIFY(book);
            debtors << sheet(*book, 2);
            facilities << sheet(*book, 3);
        }
        const QStringList niks = column(debtors.at(0), "NIK");
        // One file about one person makes one debtor. This also makes the constFirst() calls below
        // valid.
        QCOMPARE(niks.size(), 1);
        static const QRegularExpression sixteen(QStringLiteral("^\\d{16}$"));
        QVERIFY2(sixteen.match(niks.constFirst()).hasMatch(), qPrintable(niks.constFirst()));
        if (!nik.isEmpty())
            QCOMPARE(niks.constFirst(), nik);
        QCOMPARE(column(debtors.at(1), "NIK"), niks);
        for (const QList<QStringList> &sheetOf : debtors)
            QCOMPARE(column(sheetOf, "Nama Debitur"), QStringList{"AHMAD FAUZI"});
        // Born on the day the NIK says (a woman's day counted from 41).
        const QString born = column(debtors.at(0), "Tempat, Tanggal Lahir").value(0);
        // Digits 7 to 12 of a NIK are day, month and year of birth, with 40 added to a woman's
        // day; the remainder by 40 undoes that. 3374031205800003 gives "12-05-1980", and a day of
        // 45 would give 05. The "19" in front holds for people born before 2000.
        const QString day =
            QStringLiteral("%1-%2-19%3")
                .arg(niks.constFirst().mid(6, 2).toInt() % 40, 2, 10, QLatin1Char('0'))
                .arg(niks.constFirst().mid(8, 2), niks.constFirst().mid(10, 2));
        QVERIFY2(born.endsWith(QStringLiteral(", ") + day), qPrintable(born + " / " + day));
        // Longer than ten characters, so a dash or another short filler does not pass for an
        // address.
        QVERIFY(column(debtors.at(0), "Alamat").value(0).size() > 10);
        for (const char *heading : {"Pelapor",
                                    "Jenis Fasilitas",
                                    "Plafon (Rp)",
                                    "Jatuh Tempo",
                                    "Kolektibilitas",
                                    "Hari Tunggakan"}) {
            // column() gives an empty list for a heading that is not there, and two empty lists
            // are equal, so the first sheet has to be shown to have cells before the two are
            // compared.
            QVERIFY(!column(facilities.at(0), heading).isEmpty());
            QCOMPARE(column(facilities.at(1), heading), column(facilities.at(0), heading));
        }
    }

    // A debtor's facilities are ones their lenders give: a KUR Mikro of at most
    // Rp 100 juta and a KUR Kecil above it up to Rp 500 juta, both at 6 % a year
    // and never two KUR at once, a house over ten years or more, every rate one of
    // the market's; each taken when the debtor was of age and ending before 70,
    // still running on the report's day, with less owed than was lent. Many a
    // debtor has more than one: a house or a vehicle beside their working capital.
    void facilitiesAreOnesLendersGive()
    {
        // The same day as the session's time below, which is 10:00 in Jakarta on 1 December 2026.
        const QDate asOf(2026, 12, 1);
        CreditReportSession session;
        session.id = session.sessionId = QStringLiteral("session-facilities");
        session.sessionName = QStringLiteral("SLIK Nasabah");
        session.status = QStringLiteral("SUCCESS_PUBLISH");
        session.createdAt = QStringLiteral("2026-12-01T03:00:00.000Z");
        QHash<QString, QDate> born;
        // One session with a file for each of 150 people, which gives enough debtors to judge the
        // spread of facilities at the end.
        for (int i = 0; i < 150; ++i) {
            const DemoPerson &person = DemoPeople::at(i);
            CreditReportFile file;
            file.fileId = QStringLiteral("file-%1").arg(i);
            // The file has no content, so the NIK in its name is what tells whose report it is.
            // The birth date kept under the same NIK is used to check the debtor's age at the
            // start and end of a loan.
            file.fileName = QStringLiteral("iDeb_%1.pdf").arg(person.nik);
            file.createdAt = session.createdAt;
            session.files.append(file);
            born.insert(person.nik, person.born);
        }
        // Calls the workbook's maker directly, so neither the backend nor its samples have a part
        // in the figures.
        const QByteArray book =
            DemoDownloads::creditAnalysis("slik", session, QStringLiteral("PT BPR Sumber Rejeki"));
        const QList<QStringList> rows = sheet(book, 3);
        const QStringList heading = rows.value(0);
        // Reads a cell by its heading. A heading that is missing gives place -1 and so an empty
        // text, which the checks on dates and amounts turn into a failure.
        const auto cell = [&](const QStringList &row, const char *name) {
            return row.value(heading.indexOf(QString::fromLatin1(name)));
        };
        static const QStringList months{
            "Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
        const auto dayOf = [](const QString &text) {
            const QStringList parts = text.split(' ');
            return QDate(parts.value(2).toInt(),
                         int(months.indexOf(parts.value(1))) + 1,
                         parts.value(0).toInt());
        };
        // The heading is one of the rows, so more than 150 rows means at least 150 facilities. It
        // also keeps the loop below from passing with nothing to check.
        QVERIFY(rows.size() > 150);
        QSet<QString> kinds;
        QHash<QString, QStringList> kindsOf; // by NIK
        for (const QStringList &row : rows.mid(1)) {
            // The whole row goes into the failure message, as the values that clash are usually in
            // different columns.
            const QString what = row.join(" | ");
            const QString kind = cell(row, "Jenis Fasilitas");
            kinds << kind;
            kindsOf[cell(row, "NIK")] << kind;
            const qint64 limit = cell(row, "Plafon (Rp)").toLongLong();
            const qint64 owed = cell(row, "Baki Debet (Rp)").toLongLong();
            const double rate = cell(row, "Suku Bunga (%)").toDouble();
            const QDate start = dayOf(cell(row, "Tanggal Mulai"));
            const QDate end = dayOf(cell(row, "Jatuh Tempo"));
            const QDate birth = born.value(cell(row, "NIK"));
            QVERIFY2(start.isValid() && end.isValid() && birth.isValid(), qPrintable(what));
            // A balance equal to the limit is still accepted; zero or a negative one is not, since
            // the loan is running.
            QVERIFY2(owed > 0 && owed <= limit, qPrintable(what));
            QVERIFY2(rate >= 5 && rate <= 30, qPrintable(what));
            QVERIFY2(start < asOf && asOf < end, qPrintable(what));
            // Of age means 21 on the day the loan starts, and the last instalment falls no later
            // than the 70th birthday.
            QVERIFY2(birth.addYears(21) <= start && end <= birth.addYears(70), qPrintable(what));
            // Comparing the rate with == works here because a whole number such as 6 is held
            // exactly by a double.
            if (kind == QLatin1String("Kredit Usaha Rakyat Mikro"))
                QVERIFY2(limit <= 100'000'000 && rate == 6, qPrintable(what));
            if (kind == QLatin1String("Kredit Usaha Rakyat Kecil"))
                QVERIFY2(limit > 100'000'000 && limit <= 500'000'000 && rate == 6,
                         qPrintable(what));
            if (kind.startsWith(QLatin1String("Kredit Pemilikan Rumah")))
                QVERIFY2(start.addYears(10) <= end, qPrintable(what));
        }
        // The rules above apply only to rows of their kind, so they would hold for nothing if a
        // kind did not occur. These four have to appear among the 150 debtors.
        for (const char *kind : {"Kredit Usaha Rakyat Mikro",
                                 "Kredit Usaha Rakyat Kecil",
                                 "Kredit Pemilikan Rumah",
                                 "Kredit Kendaraan Bermotor"})
            QVERIFY2(kinds.contains(kind), qPrintable(kind));
        int several = 0;
        int beside = 0;
        for (auto it = kindsOf.cbegin(); it != kindsOf.cend(); ++it) {
            // The words are common to the Mikro and Kecil kinds, so the filter finds both, and one
            // of each is refused as much as two of the same.
            const QStringList kur = it->filter(QStringLiteral("Kredit Usaha Rakyat"));
            QVERIFY2(kur.size() <= 1, qPrintable(it.key() + ": " + it->join(", ")));
            // A comparison adds 1 when it holds and 0 when not, so this counts the debtors with
            // two facilities or more.
            several += it->size() > 1;
            // Working capital is either one of the KUR kinds or the plain loan of that exact name;
            // contains() on a list compares whole entries, while filter() looks for a part.
            const bool working = !kur.isEmpty() || it->contains("Kredit Modal Kerja");
            const bool houseOrVehicle = !it->filter(QStringLiteral("Rumah")).isEmpty() ||
                                        it->contains("Kredit Kendaraan Bermotor");
            beside += working && houseOrVehicle;
        }
        // One entry for each of the 150 people: nobody was left without a facility and no NIK
        // turned up that was not asked for.
        QCOMPARE(kindsOf.size(), 150);
        // At least 60 of 150, two in five. The multiplication comes first, as 2 / 5 in whole
        // numbers would be 0.
        QVERIFY2(several >= 150 * 2 / 5, qPrintable(QString::number(several)));
        // At least 25 of the 150 have a house or a vehicle beside their working capital.
        QVERIFY2(beside >= 150 / 6, qPrintable(QString::number(beside)));
    }

    // Every analysed sample session's workbook adds up: its totals are what its
    // facilities add to, each debtor (one a session's file reports on) counted
    // once with every file about them, and a debtor's row counts their own.
    void sampleSessionsAddUp_data()
    {
        QTest::addColumn<QString>("bureau");
        QTest::newRow("slik") << "slik";
        QTest::newRow("pefindo") << "pefindo";
    }
    void sampleSessionsAddUp()
    {
        QFETCH(QString, bureau);
        const bool slik = bureau == QLatin1String("slik");
        // Copied out once; the workbooks are then made from the copies, outside the callback.
        const QList<CreditReportSession> sessions = backend().withData(
            [&](SampleData &data) { return data.creditBureaus[bureau].sessions; });
        int checked = 0;
        int withSeveral = 0;
        for (const CreditReportSession &session : sessions) {
            // Sessions that are not finished are passed over and not counted, so the figure
            // checked at the end is the number of workbooks really looked at.
            if (session.status != QLatin1String("SUCCESS_PUBLISH"))
                continue;
            ++checked;
            withSeveral += session.files.size() > 1;
            const QByteArray book =
                DemoDownloads::creditAnalysis(bureau, session, QStringLiteral("BPR Sumber Rejeki"));
            const QList<QStringList> summary = sheet(book, 1);
            const QList<QStringList> debtors = sheet(book, 2);
            const QList<QStringList> facilities = sheet(book, 3);
            const auto total = [](const QStringList &cells) {
                qint64 sum = 0;
                for (const QString &cell : cells)
                    sum += cell.toLongLong();
                return sum;
            };
            const QString what = session.sessionName;
            // The expected row is built from the sum of the facility cells, so the summary is
            // tested against the sheet and not against the code that made it.
            QVERIFY2(summary.contains(
                         QStringList{"Total Plafon (Rp)",
                                     QString::number(total(column(facilities, "Plafon (Rp)")))}),
                     qPrintable(what));
            QVERIFY2(summary.contains(QStringList{
                         "Total Baki Debet (Rp)",
                         QString::number(total(column(facilities, "Baki Debet (Rp)")))}),
                     qPrintable(what));
            const QStringList niks = column(debtors, "NIK");
            // A set drops repeats, so equal sizes mean that no debtor has two rows.
            QCOMPARE(QSet<QString>(niks.cbegin(), niks.cend()).size(), niks.size());
            QStringList files;
            // A debtor with several reports has their names in one cell, joined by a comma and a
            // space. Splitting them again must give as many names as the session has files, so no
            // report is lost or counted twice. This relies on file names without that pair of
            // characters.
            for (const QString &named : column(debtors, "Nama Berkas"))
                files += named.split(QStringLiteral(", "));
            QCOMPARE(files.size(), session.files.size());
            // The two bureaus head the same count differently, so the heading depends on which one
            // is tested.
            const QStringList counts =
                column(debtors, slik ? "Jumlah Fasilitas" : "Fasilitas Aktif");
            const QStringList facilityNiks = column(facilities, "NIK");
            // The number in the debtor's row must be how often the NIK occurs on the facility
            // sheet.
            for (qsizetype i = 0; i < niks.size(); ++i)
                QCOMPARE(facilityNiks.count(niks.at(i)), counts.at(i).toInt());
            // Checked for SLIK alone: its debtors' totals have to add up to the same limit as the
            // facility rows.
            if (slik) {
                qint64 limits = 0;
                for (const QString &cell : column(debtors, "Total Plafon (Rp)"))
                    limits += cell.toLongLong();
                QCOMPARE(limits, total(column(facilities, "Plafon (Rp)")));
            }
        }
        // More than 50 finished sessions and more than 10 with several files must have passed
        // through the loop; otherwise thin samples would let the test pass without testing much.
        QVERIFY2(
            checked > 50 && withSeveral > 10,
            qPrintable(
                QStringLiteral("%1 sessions, %2 of several files").arg(checked).arg(withSeveral)));
    }

    // A report sent twice in a session is one debtor's: their facilities count
    // once, with both files named; two people's reports count each.
    void sameDebtorCountsOnce_data()
    {
        QTest::addColumn<QString>("bureau");
        QTest::addColumn<bool>("samePerson");
        QTest::newRow("slik, one debtor twice") << "slik" << true;
        QTest::newRow("pefindo, one debtor twice") << "pefindo" << true;
        QTest::newRow("slik, two debtors") << "slik" << false;
    }
    void sameDebtorCountsOnce()
    {
        QFETCH(QString, bureau);
        QFETCH(bool, samePerson);
        const DemoPerson &first = DemoPeople::at(7);
        // Refers to the same person as first when the row asks for one debtor, so the rest of the
        // test is the same for both cases.
        const DemoPerson &second = samePerson ? first : DemoPeople::at(8);
        CreditReportSession session;
        session.id = session.sessionId = QStringLiteral("session-twice");
        session.sessionName = QStringLiteral("SLIK ") + first.name;
        session.status = QStringLiteral("SUCCESS_PUBLISH");
        session.createdAt = QStringLiteral("2026-12-01T03:00:00.000Z");
        // Newest first, as the backend answers.
        for (const DemoPerson *person : {&second, &first}) {
            CreditReportFile file;
            file.fileId = QStringLiteral("file-") + QString::number(session.files.size());
            // The running number keeps the two names apart when the NIK is the same: they end in
            // "_0.pdf" and "_1.pdf".
            file.fileName =
                QStringLiteral("ideb_%1_%2.pdf").arg(person->nik).arg(session.files.size());
            file.createdAt = session.createdAt;
            session.files.append(file);
        }
        const QByteArray book =
            DemoDownloads::creditAnalysis(bureau, session, QStringLiteral("BPR Sumber Rejeki"));
        const QList<QStringList> debtors = sheet(book, 2);
        const QList<QStringList> facilities = sheet(book, 3);
        // Two reports give one row when they are about one person and two rows when they are not.
        QCOMPARE(column(debtors, "NIK").size(), samePerson ? 1 : 2);
        // The older file, at place 1, is named first, the reverse of the session's order.
        const QString names =
            session.files.at(1).fileName + QStringLiteral(", ") + session.files.at(0).fileName;
        if (samePerson)
            QCOMPARE(column(debtors, "Nama Berkas"), QStringList{names});
        // One person's facilities, each once.
        CreditReportSession alone = session;
        alone.files = {session.files.at(1)};
        const QList<QStringList> own = sheet(
            DemoDownloads::creditAnalysis(bureau, alone, QStringLiteral("BPR Sumber Rejeki")), 3);
        const QStringList limits = column(facilities, "Plafon (Rp)");
        // For one person the limits must be the same list, so nothing was added by the second
        // report. For two people there must be more rows than the first has alone.
        if (samePerson)
            QCOMPARE(limits, column(own, "Plafon (Rp)"));
        else
            QVERIFY(limits.size() > column(own, "Plafon (Rp)").size());
        // Whatever the case, the total on the summary is the sum of the rows shown, so a debtor
        // counted once in the rows is not counted twice in the total.
        qint64 sum = 0;
        for (const QString &limit : limits)
            sum += limit.toLongLong();
        QVERIFY(sheet(book, 1).contains(QStringList{"Total Plafon (Rp)", QString::number(sum)}));
    }

    // A report's own address stands in the analysis: the bureau knows where its
    // debtor lives now, whoever they are; a report without one gives the
    // debtor's address of the register.
    void creditReportKeepsItsAddress_data()
    {
        QTest::addColumn<QString>("nik");
        QTest::addColumn<QString>("address"); // the report's; empty: it states none
        QTest::addColumn<QString>("expected");
        // One of the register's people, whose own address differs from the one the first row's
        // report states; the third row expects the register's address for the same person.
        const DemoPerson &known = DemoPeople::at(3);
        QTest::newRow("one of the bank's customers")
            << known.nik << "Jl. Pandanaran No. 21, Semarang"
            << "Jl. Pandanaran No. 21, Semarang";
        QTest::newRow("a stranger") << "3374014107920003"
                                    << "Jl. Pandanaran No. 21, Semarang"
                                    << "Jl. Pandanaran No. 21, Semarang";
        QTest::newRow("no address in the report") << known.nik << QString() << known.fullAddress();
    }
    void creditReportKeepsItsAddress()
    {
        QFETCH(QString, nik);
        QFETCH(QString, address);
        QFETCH(QString, expected);
        // The report always names a person that is not in the register by name, so the NIK is what
        // links it to one of the customers.
        QList<QStringList> lines{
            {"INFORMASI DEBITUR"}, {"Nama Debitur", ": WARGA SEMARANG"}, {"NIK", ": " + nik}};
        if (!address.isEmpty())
            lines.append(QStringList{"Alamat", ": " + address});
        // A second line that begins with the same word but gives the bank's address. It is there
        // in each case, and in the row without an address of the debtor it is the only one, so
        // taking it by mistake would show.
        lines.append(QStringList{"Alamat Bank", ": Jl. Pemuda No. 1, Semarang"});
        CreditReportSession session;
        session.id = session.sessionId = QStringLiteral("session-address");
        session.sessionName = QStringLiteral("SLIK Warga Semarang");
        session.status = QStringLiteral("SUCCESS_PUBLISH");
        session.createdAt = QStringLiteral("2026-12-01T03:00:00.000Z");
        CreditReportFile file;
        file.fileId = QStringLiteral("file-address");
        file.fileName = QStringLiteral("laporan.pdf");
        file.createdAt = session.createdAt;
        // The text is in the content while the file's name says nothing, so NIK and address can be
        // found only by reading the PDF.
        file.content = drawnPdf(lines);
        session.files.append(file);
        const QByteArray book =
            DemoDownloads::creditAnalysis("slik", session, QStringLiteral("PT BPR Sumber Rejeki"));
        QCOMPARE(column(sheet(book, 2), "Alamat"), QStringList{expected});
    }

    // A scan is about the person its session names, as the staff name one:
    // without the title said before the name, and living in the place the
    // register knows that follows it, when one does (a village of a far-off
    // regency may be a name). A business's report is its owner's, one of the
    // bank's customers of the place.
    void scanNamesItsDebtor_data()
    {
        QTest::addColumn<QString>("sessionName");
        QTest::addColumn<QString>("name");    // "" = one of the bank's customers
        // The first digits of a NIK tell where it was issued: two for the province, two for the
        // regency or city and two for the district. A row gives four or six of them, depending on
        // how closely its place is known. An empty text matches whatever NIK comes, so "no place"
        // checks nothing here.
        QTest::addColumn<QString>("region");  // the NIK's first digits
        QTest::addColumn<QString>("address"); // what the address holds
        QTest::newRow("title and district") << "SLIK Pak Darmaji Bawen - KUR Kecil"
                                            << "DARMAJI"
                                            << "332211"
                                            << "Kec. Bawen, Kab. Semarang";
        QTest::newRow("hajjah and a village of the bank's regency")
            << "Skor Kredit Hj. Siti Aminah Kopeng"
            << "SITI AMINAH"
            << "332201"
            << "Kel. Kopeng, Kec. Getasan";
        QTest::newRow("a city") << "SLIK Bapak H. Mulyono Kota Semarang"
                                << "MULYONO"
                                << "3374"
                                << "Kota Semarang";
        // Both words after the name belong to the place; taking only one of them would leave the
        // other in the debtor's name.
        QTest::newRow("a district of two words") << "SLIK Sdri. Novita Sari Semarang Timur"
                                                 << "NOVITA SARI"
                                                 << "337403"
                                                 << "Kec. Semarang Timur";
        // With no place in the name, the region and address are not tested, just that the title
        // and the purpose after the dash are gone.
        QTest::newRow("no place") << "SLIK Bu Warsini - Modal Kerja"
                                  << "WARSINI"
                                  << ""
                                  << "";
        QTest::newRow("a business of a town") << "SLIK Toko Sembako Makmur Ungaran"
                                              << ""
                                              << "3322"
                                              << "Kab. Semarang";
    }
    void scanNamesItsDebtor()
    {
        QFETCH(QString, sessionName);
        QFETCH(QString, name);
        QFETCH(QString, region);
        QFETCH(QString, address);
        CreditReportSession session;
        session.id = session.sessionId = QStringLiteral("session-named");
        session.sessionName = sessionName;
        session.status = QStringLiteral("SUCCESS_PUBLISH");
        session.createdAt = QStringLiteral("2026-12-01T03:00:00.000Z");
        CreditReportFile file;
        file.fileId = QStringLiteral("file-named");
        file.fileName = QStringLiteral("scan.pdf");
        file.createdAt = session.createdAt;
        file.content = drawnPdf({{"Hasil pindai halaman 1"}});
        session.files.append(file);
        // The two bureaus are given the same session and must read the same debtor out of its
        // name.
        for (const QString &bureau : {QStringLiteral("slik"), QStringLiteral("pefindo")}) {
            const QList<QStringList> debtors = sheet(
                DemoDownloads::creditAnalysis(bureau, session, QStringLiteral("BPR Sumber Rejeki")),
                2);
            const QString debtor = column(debtors, "Nama Debitur").value(0);
            // For a business the exact owner is left open. Any person of the register will do, as
            // long as the NIK and the address fit the town.
            if (name.isEmpty()) {
                QVERIFY2(std::any_of(DemoPeople::all().cbegin(),
                                     DemoPeople::all().cend(),
                                     [&](const DemoPerson &p) { return p.name == debtor; }),
                         qPrintable(debtor));
            } else {
                QCOMPARE(debtor, name);
            }
            QVERIFY2(column(debtors, "NIK").value(0).startsWith(region),
                     qPrintable(column(debtors, "NIK").value(0)));
            // The address is looked at on the SLIK sheet only; contains() with an empty text
            // holds, so the row without a place passes.
            if (bureau == QLatin1String("slik"))
                QVERIFY2(column(debtors, "Alamat").value(0).contains(address),
                         qPrintable(column(debtors, "Alamat").value(0)));
        }
    }

    // A scanned statement is the account of whom its session names: a person
    // without the title and the place, or a business by its own name; and it is
    // of a bank, the one its file's name gives, else one the analysis reads.
    void scanNamesItsAccount_data()
    {
        QTest::addColumn<QString>("sessionName");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("bank"); // "" = any but "-"
        // The bank is taken from the file's name, where "bca" stands for Bank Central Asia. The
        // session's name does not mention one.
        QTest::newRow("a person") << "Mutasi Bu Warsini"
                                  << "mutasi_bca_2025_10.pdf"
                                  << "WARSINI"
                                  << "Bank Central Asia";
        // The town goes from the end of the name but the business keeps its own, "Toko" included,
        // unlike in a credit report, where the owner is named instead.
        QTest::newRow("a business of a town") << "Mutasi Toko Sembako Makmur Ungaran"
                                              << "rekening koran.pdf"
                                              << "TOKO SEMBAKO MAKMUR"
                                              << "";
        QTest::newRow("a sample's owner and business") << "Mutasi Sri Wahyuningsih - Laundry"
                                                       << "scan_01.pdf"
                                                       << "SRI WAHYUNINGSIH"
                                                       << "";
    }
    void scanNamesItsAccount()
    {
        QFETCH(QString, sessionName);
        QFETCH(QString, fileName);
        QFETCH(QString, holder);
        QFETCH(QString, bank);
        BankStatementSession session;
        session.id = session.sessionId = QStringLiteral("session-account");
        session.sessionName = sessionName;
        session.package = QStringLiteral("komprehensif");
        session.status = QStringLiteral("SUCCESS_PUBLISH");
        session.createdAt = QStringLiteral("2026-12-01T03:00:00.000Z");
        BankStatementFile file;
        file.fileId = QStringLiteral("file-account");
        file.fileName = fileName;
        file.createdAt = session.createdAt;
        // A page with no statement on it, so the holder and the bank have to come from the names
        // of the session and the file.
        file.content = drawnPdf({{"Hasil pindai halaman 1"}});
        session.files.append(file);
        // Made directly from the session, without an upload, so the samples in the backend do not
        // matter.
        const QByteArray book =
            DemoDownloads::bankStatementAnalysis(session, QStringLiteral("BPR Sumber Rejeki"));
        const QList<QStringList> accounts = sheet(book, 2);
        QCOMPARE(column(accounts, "Pemilik Rekening"), QStringList{holder});
        const QString named = column(accounts, "Bank").value(0);
        // Where the table leaves the bank open, a name that begins with "Bank " is enough; the
        // dash that stands for "unknown" fails.
        if (bank.isEmpty())
            QVERIFY2(named.startsWith(QLatin1String("Bank ")), qPrintable(named));
        else
            QCOMPARE(named, bank);
        // The statement itself heads with the same bank and holder.
        const QString text = pdfPages(DemoDownloads::bankStatement(session, file)).join('\n');
        // Compares with the bank found in the workbook and not with the table, so the drawn
        // statement has to agree with the analysis even where the bank was left open.
        QVERIFY2(text.contains(named) && text.contains(holder), qPrintable(text.left(300)));
    }

    // A statement says only what a check found: a KTP check that could not be
    // processed compared nothing ("-", never "Tidak Sesuai"), alone or in a
    // period's table, and an NPWP the register did not find has no registered
    // number, though the check was asked about one.
    void statementsSayOnlyWhatRan_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("period");
        QTest::newRow("KTP alone") << "ktp" << false;
        QTest::newRow("KTP period") << "ktp" << true;
        QTest::newRow("NPWP period") << "npwp" << true;
    }
    void statementsSayOnlyWhatRan()
    {
        QFETCH(QString, kind);
        QFETCH(bool, period);
        SampleBank bank;
        bank.bizName = QStringLiteral("PT BPR Sumber Rejeki");
        // 03:00 UTC is 10:00 in Jakarta, so the day is the 14th by either clock and lies within
        // the period below.
        const QDateTime at(QDate(2026, 12, 14), QTime(3, 0), Qt::UTC);
        // Left empty for a check on its own; with a period the same maker draws a table of checks
        // instead.
        std::optional<StatementDocuments::Period> days;
        if (period)
            days = StatementDocuments::Period{QDate(2026, 12, 1), QDate(2026, 12, 31)};
        // The same check, once found (or compared) and once not.
        const auto statementOf = [&](bool ran) {
            // The two statements differ in nothing but whether the check ran, so a difference
            // between their texts comes from that alone.
            if (kind == QLatin1String("ktp")) {
                IdCheckRecord check;
                check.id = QStringLiteral("VRF-S0001");
                check.verified = true;
                check.listStatus = ran ? 2 : 0;
                check.detail = {{"nik", "3374035204790002"},
                                {"name", "SRI WAHYUNINGSIH"},
                                {"dob", "12-04-1979"},
                                {"isNikVerified", ran},
                                {"isNameVerified", ran},
                                {"isBirthDateVerified", ran},
                                {"idVerificationStatus", ran ? "COMPLETED" : "FAILED"},
                                {"createdAt", at.toString(Qt::ISODateWithMs)}};
                return StatementDocuments::ktpStatement({check}, bank, at, days);
            }
            NpwpCheckRecord check;
            check.id = QStringLiteral("NPWP-000001");
            check.kind = QStringLiteral("NPWP");
            check.number = QStringLiteral("074512338508000");
            check.name = QStringLiteral("SRI WAHYUNINGSIH");
            // Status, result and tax return change together. The number that was asked about stays
            // in the detail even when nothing was found, which is what could mislead the paper
            // into showing it as registered.
            check.status = ran ? 1 : 0;
            check.detail = {{"verificationType", "NPWP"},
                            {"verificationStatus", ran ? "ACTIVE" : "NOT_FOUND"},
                            {"nomorNpwp", check.number},
                            {"namaLengkap", check.name},
                            {"statusSpt", ran ? "VALID" : "INVALID"},
                            {"createdAt", at.toString(Qt::ISODateWithMs)}};
            return StatementDocuments::npwpStatement({check}, bank, at, days);
        };
        const QString found = pdfPages(statementOf(true)).join(' ').simplified();
        const QString failed = pdfPages(statementOf(false)).join(' ').simplified();
        QVERIFY(!found.isEmpty() && !failed.isEmpty());
        // For a KTP, "Tidak Sesuai" may stand in fixed places such as a count or a note, so the
        // failed paper is allowed as many as the matching one has. For an NPWP the number appears
        // twice when found, as the number asked and as the one registered, and once when not.
        if (kind == QLatin1String("ktp")) {
            QVERIFY2(failed.contains("Gagal Diproses"), qPrintable(failed));
            // "Tidak Sesuai" only where the found one has it too (a count, the note).
            QCOMPARE(failed.count("Tidak Sesuai"), found.count("Tidak Sesuai"));
        } else {
            QVERIFY2(failed.contains("NPWP Tidak Ditemukan"), qPrintable(failed));
            QCOMPARE(found.count("074512338508000"), 2);
            QCOMPARE(failed.count("074512338508000"), 1);
        }
    }

    // An invoice's archive holds the invoice with its lines and total, and the
    // receipt once it is paid.
    void invoiceArchives_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("files");
        QTest::newRow("paid") << "PAID" << 2;
        QTest::newRow("awaiting verification") << "PENDING" << 1;
    }
    void invoiceArchives()
    {
        QFETCH(QString, status);
        QFETCH(int, files);
        // Looks for a sample with the wanted status first and changes one only when there is none.
        const InvoiceSample invoice = backend().withData([&](SampleData &data) {
            for (const InvoiceSample &i : data.billing.invoices) {
                if (i.status == status)
                    return i;
            }
            // A proof is judged within its working day, so whether one still waits depends
            // on the hour: the newest unpaid bill then gets its proof sent just now.
            for (InvoiceSample &i : data.billing.invoices) {
                // Only the row for waiting proofs may change a bill; without a paid one in the
                // samples the other row fails at the check for an empty id.
                if (status == QLatin1String("PENDING") && i.status != QLatin1String("PAID")) {
                    i.status = status;
                    // The largest time there is, so the moment at which the proof would be judged
                    // does not come during the test and the bill stays as it was set.
                    i.proofJudgedAt = std::numeric_limits<qint64>::max();
                    return i;
                }
            }
            return InvoiceSample();
        });
        QVERIFY(!invoice.id.isEmpty());
        ServiceBillRepository repository;
        const std::optional<ByteDownload> zip =
            QCoro::waitFor(repository.downloadZipFile(invoice.id,
                                                      store().getAccessToken().value_or(QString())))
                .download;
        QVERIFY(zip);
        const auto entries = unzip(zip->data.readAll());
        // Two files for a paid bill, one for a bill that waits. The count also makes sure that
        // entry 0 exists before it is used.
        QCOMPARE(entries.size(), files);
        const QStringList bill = pdfPages(entries.constFirst().second, "invoice_" + status);
        QVERIFY2(!bill.isEmpty(), qPrintable(entries.constFirst().first));
        const QString text = bill.join('\n');
        QVERIFY(text.contains(invoice.invoiceNumber));
        QVERIFY2(text.contains(DemoFiles::rupiah(invoice.grandTotal)), qPrintable(text));
        // The rest concerns the receipt, which only the paid invoice has.
        if (files == 2) {
            QVERIFY(entries.at(1).first.startsWith(QLatin1String("Kuitansi")));
            const QString receipt =
                pdfPages(entries.at(1).second, QStringLiteral("receipt")).join('\n');
            QVERIFY(receipt.contains(invoice.invoiceNumber));
            // It names the day the bill was paid, in Jakarta's calendar.
            QVERIFY(invoice.paidAt > 0);
            // Shifted by seven hours before the day is taken: a payment at 18:00 UTC on 31 January
            // is dated 1 February.
            const QDate paid =
                QDateTime::fromSecsSinceEpoch(invoice.paidAt + 7 * 3600, Qt::UTC).date();
            static const QStringList months{
                "Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
            // The day has two digits and the month its Indonesian short name, as in "05 Agu 2026".
            const QString day = QStringLiteral("%1 %2 %3")
                                    .arg(paid.day(), 2, 10, QLatin1Char('0'))
                                    .arg(months.at(paid.month() - 1))
                                    .arg(paid.year());
            QVERIFY2(receipt.contains(QStringLiteral("Tanggal Pembayaran")) &&
                         receipt.contains(day),
                     qPrintable(receipt));
        }
    }

    // A finished LBBPR period's archive holds the files its list names, each its form's.
    void lbbprPeriodArchive()
    {
        // Looks for a period whose uploads cover what is required. Without a number for what is
        // required, 41 is assumed; without an upload at all a period does not count, even if it
        // required nothing.
        const auto [period, bankCode] = backend().withData([](SampleData &data) {
            for (const QJsonObject &p : data.lbbpr.periods) {
                if (p.value("uploaded").toInt() > 0 &&
                    p.value("uploaded").toInt() >= p.value("total_required_data").toInt(41))
                    return std::pair(p, data.bank.bankCode);
            }
            return std::pair(QJsonObject(), QString());
        });
        QVERIFY(!period.isEmpty());
        const int year = period.value("year").toInt();
        const int month = period.value("month").toInt();
        // The app id has to be in the store first, as in credentials(); here the credentials are
        // kept as an optional, so a refusal stops the test at once.
        store().saveAppIdByCode(QStringLiteral("LBBPR"), appIdOf(QStringLiteral("LBBPR")));
        const std::optional<ServiceCredentials> c = QCoro::waitFor(
            ServiceCredentialStep::obtain(CredentialRequest(CredentialService::lbbpr)));
        QVERIFY(c);
        LbbprRepository repository;
        const LbbprCallCredentials lbbpr{c->appId, c->signature, c->token};
        const ApiResult<LbbprFileListResponse> list =
            QCoro::waitFor(repository.getListLbbprFile(lbbpr, bankCode, month, year));
        QVERIFY(list.value && list.value->payload);
        // Only files the list marks as uploaded are expected in the archive.
        QStringList named;
        for (const LbbprFileListDetail &file : list.value->payload->data) {
            if (file.status == QStringLiteral("SUCCESS_UPLOAD"))
                named << file.fileName.value_or(QString());
        }
        const std::optional<ByteDownload> zip =
            QCoro::waitFor(repository.downloadLbbprZip(lbbpr, bankCode, month, year)).download;
        QVERIFY(zip);
        const auto entries = unzip(zip->data.readAll());
        QStringList archived;
        // The sums of a form's rows, by form.
        QHash<QString, qint64> sums;
        for (const auto &[name, content] : entries) {
            archived << name;
            // The form's code is the second part of the file's name between dashes, and the file's
            // first line must state the same code: a name with "0100" there needs a file that
            // begins with "H|LBBPRK|0100".
            QVERIFY2(content.startsWith("H|LBBPRK|" + name.section('-', 1, 1).toUtf8()),
                     qPrintable(name));
            for (const QByteArray &line : content.split('\n')) {
                // Data rows begin with "D|" and have their amount in the fourth field. The line
                // end may be a carriage return and a line feed, so the rest of it is trimmed off
                // before splitting. A row with fewer fields adds 0.
                if (line.startsWith("D|"))
                    sums[name.section('-', 1, 1)] +=
                        line.trimmed().split('|').value(3).toLongLong();
            }
        }
        // Compares names and order, so a missing, additional or moved file fails.
        QCOMPARE(archived, named);

        // The balance sheet states the assets the dashboard shows for the month,
        // and liabilities with equity as much.
        const QString shown = QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
        // The dashboard's series keeps its amounts as text under a month such as "2026-03". A
        // month that is not in it gives 0.
        const qint64 assets = backend().withData([&](SampleData &data) {
            for (const QJsonValue &entry : data.lbbpr.series.value("/lbbpr/total-assets")) {
                if (entry.toObject().value("Period").toString() == shown)
                    return entry.toObject().value("Aset").toString().toLongLong();
            }
            return qint64(0);
        });
        // More than a hundred billion rupiah, so a missing month does not let 0 equal 0 in the two
        // checks below.
        QVERIFY2(assets > 100'000'000'000, qPrintable(shown));
        // Form 0100 holds the assets and form 0200 the liabilities with equity. A balance sheet
        // has to show the same sum on both sides.
        QCOMPARE(sums.value("0100"), assets);
        QCOMPARE(sums.value("0200"), assets);
    }

    // A report the bank uploads is the one its period's archive gives back, byte for byte.
    void lbbprUploadComesBackAsSent()
    {
        // Takes the first period in the samples, which still lacks files; the search for a missing
        // one below depends on that.
        const auto [period, bankCode, bizName] = backend().withData([](SampleData &data) {
            return std::tuple(
                data.lbbpr.periods.constFirst(), data.bank.bankCode, data.bank.bizName);
        });
        const int year = period.value("year").toInt();
        const int month = period.value("month").toInt();
        store().saveAppIdByCode(QStringLiteral("LBBPR"), appIdOf(QStringLiteral("LBBPR")));
        const std::optional<ServiceCredentials> c = QCoro::waitFor(
            ServiceCredentialStep::obtain(CredentialRequest(CredentialService::lbbpr)));
        QVERIFY(c);
        LbbprRepository repository;
        const LbbprCallCredentials lbbpr{c->appId, c->signature, c->token};
        const ApiResult<LbbprFileListResponse> list =
            QCoro::waitFor(repository.getListLbbprFile(lbbpr, bankCode, month, year));
        QVERIFY(list.value && list.value->payload);
        QString missing;
        // Keeps the first name not uploaded yet, since an uploaded one would already have an entry
        // of that name in the archive.
        for (const LbbprFileListDetail &file : list.value->payload->data) {
            if (missing.isEmpty() && file.status == QStringLiteral("NOT_UPLOADED"))
                missing = file.fileName.value_or(QString());
        }
        QVERIFY(!missing.isEmpty());
        // A small but complete report: a header with the form's code and the bank's, two data rows
        // and a footer that counts them. The line ends are two bytes long, so a copy that changes
        // them would not come back the same.
        const QByteArray sent = "H|LBBPRK|" + missing.section('-', 1, 1).toUtf8() + "|" +
                                bankCode.toUtf8() + "\r\nD|0010|1250000\r\nD|0020|0\r\nF|2\r\n";
        QTemporaryDir dir;
        // Saved under the very name the list gives, since that name carries the form's code and is
        // what the archive's entry is looked up by.
        QFile file(dir.filePath(missing));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(sent) == sent.size());
        file.close();
        const ApiResult<UploadLbbprFileResponse> uploaded =
            QCoro::waitFor(repository.uploadLbbprFile(
                lbbpr,
                LbbprRepository::uploadForm(month, year, bankCode, bizName, {file.fileName()})));
        QVERIFY(uploaded.value);
        const std::optional<ByteDownload> zip =
            QCoro::waitFor(repository.downloadLbbprZip(lbbpr, bankCode, month, year)).download;
        QVERIFY(zip);
        // entryOf() gives an empty array for a name that is not in the archive, which cannot equal
        // the bytes sent, so a missing file fails as well.
        QCOMPARE(entryOf(unzip(zip->data.readAll()), missing), sent);
    }

    // The bulk templates are workbooks whose first sheet heads the columns the
    // bulk checks read, and no data row the check would send.
    void bulkTemplates_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QStringList>("heading");
        QTest::newRow("ktp") << "guides/template_verifikasi_ktp_massal.xlsx"
                             << QStringList{"NIK", "Nama Lengkap", "Tanggal Lahir (DD-MM-YYYY)"};
        QTest::newRow("npwp") << "guides/template_verifikasi_npwp_massal.xlsx"
                              << QStringList{"Jenis Nomor (NPWP/NIK)", "Nomor", "Nama Lengkap"};
    }
    void bulkTemplates()
    {
        QFETCH(QString, object);
        QFETCH(QStringList, heading);
        const ApiReply reply =
            QCoro::waitFor(PublicFileStorageClient::instance().getObject(object));
        QVERIFY(reply.ok);
        const QByteArray book = reply.download().readAll();
        // The whole first sheet must be the heading and nothing else; an example row would make
        // this fail.
        QCOMPARE(sheet(book, 1), QList<QStringList>{heading});
        // Read once more by the reader the bulk checks use. It must accept the file and find no
        // rows, which shows that the heading itself is not taken for a person.
        const std::optional<QList<QStringList>> rows = SheetRows::read(book);
        QVERIFY(rows && rows->isEmpty());
    }

    // A bulk check of a person the register knows shows that person's card; one of a
    // person it does not know has no photo address to break.
    void bulkCheckPhotos()
    {
        const DemoPerson known = DemoPeople::at(5);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kolektif.xlsx"));
        // Two rows below the heading: one person from the register and one it does not know.
        const QByteArray book =
            DemoFiles::workbook({{QStringLiteral("Data"),
                                  {{"NIK", "Nama Lengkap", "Tanggal Lahir (DD-MM-YYYY)"},
                                   {known.nik, known.name, known.dob()},
                                   {"3374010101900009", "ORANG TAK DIKENAL", "01-01-1990"}}}});
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(book) == book.size());
        // The file must be closed before the repository reads it by its path, or the last bytes
        // could still be in the buffer.
        out.close();
        const ServiceCredentials c = credentials(CredentialService::verifikasiKtp);
        IdVerificationRepository repository;
        const QString bizId =
            backend().withData([](const SampleData &data) { return data.bank.bizId; });
        const auto sent =
            QCoro::waitFor(repository.verifyBulkKtp(c, bizId, path, env().admin().userId));
        QVERIFY(sent.value && sent.value->payload && sent.value->payload->verificationIds);
        const QStringList ids = *sent.value->payload->verificationIds;
        // One reference for each row of the sheet, in the same order; the checks below rely on 0
        // being the known person and 1 the stranger.
        QCOMPARE(ids.size(), 2);
        QStringList photos;
        for (const QString &id : ids) {
            const auto detail = QCoro::waitFor(repository.getIdentityVerificationDetail(c, id));
            QVERIFY(detail.value && detail.value->payload);
            // A check without a photo address is kept as an empty text, so the list still has a
            // place for each person.
            photos << detail.value->payload->ktpImageUrl.value_or(QString());
        }
        QVERIFY(photos.at(1).isEmpty());
        QVERIFY(photos.at(0).startsWith(backend().baseUrl()));
        // The address is a full one on this server, while get() wants the path alone, so the
        // server's part is cut off after the check that it is there.
        const QByteArray card = get(photos.at(0).mid(backend().baseUrl().size()));
        // The card is drawn as SVG, so its text can be searched directly; the person's NIK on it
        // shows that it is their card and not a general one.
        QVERIFY(card.startsWith("<svg"));
        QVERIFY(card.contains(known.nik.toUtf8()));
    }

    // Every statement of KTP checks is a drawn PDF about its people: a single check
    // with each result, the time in WIB and who sent it; a list row's; a bulk
    // sheet's rows; and the day's checks.
    void ktpStatements()
    {
        const ServiceCredentials c = credentials(CredentialService::verifikasiKtp);
        IdVerificationRepository repository;
        const QString bizId =
            backend().withData([](const SampleData &data) { return data.bank.bizId; });
        const QString userId = env().admin().userId;
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("ktp.png"));
        QFile out(photo);
        const QByteArray card = IdVerificationSamples::ktpPhoto();
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(card) == card.size());
        out.close();
        // A single check takes two steps: the photo is sent to be read and answers with a
        // reference, and the data the user confirms is then sent under that same reference.
        MultipartForm form;
        form.addText("userId", userId)
            .addText("bizId", bizId)
            .addFile("ktpImage", photo, QStringLiteral("ktp.png"), QStringLiteral("image/png"));
        const auto ocr = QCoro::waitFor(repository.ocrKtp(c, form));
        QVERIFY(ocr.value);
        const QString id = ocr.value->id;
        // The birth date typed a day off: the statement tells which field failed.
        const DemoPerson person = DemoPeople::at(1);
        // Only the date is wrong, so the paper has a mismatch to show beside a name and NIK that
        // agree.
        const QString wrongDob = person.born.addDays(1).toString(QStringLiteral("dd-MM-yyyy"));
        QVERIFY(QCoro::waitFor(
                    repository.verify(c, bizId, wrongDob, person.name, person.nik, userId, id))
                    .value);
        // Read from the stored check and not assumed, since the sender's name and the time were
        // put there by the backend.
        const QJsonObject detail =
            backend().withData([&](SampleData &data) { return data.idChecks.byId(id)->detail; });
        const QString single =
            statementText(downloaded(QCoro::waitFor(repository.downloadBulkResult(c, bizId, {id}))),
                          QStringLiteral("ktp_statement"));
        // The time is expected in Jakarta's hours and minutes, so a paper that printed the stored
        // UTC time would fail.
        for (const QString &expected : {person.name,
                                        person.nik,
                                        id,
                                        QStringLiteral("Tidak Sesuai"),
                                        detail.value("userName").toString(),
                                        wibTime(detail.value("createdAt").toString())})
            QVERIFY2(single.contains(expected), qPrintable(expected + " in:\n" + single));

        // An older check of the list, by its row.
        const auto list = QCoro::waitFor(
            repository.getIdVerificationActivityList(c, bizId, "DESC", 1, std::nullopt));
        QVERIFY(list.value && list.value->payload && list.value->payload->data.size() > 3);
        // The size was checked just above, so the fourth row exists. It is one of the samples or
        // an earlier check, not the one made a moment ago at the top of the list.
        const IdVerificationActivityData row = list.value->payload->data.at(3);
        const QString listed = statementText(
            downloaded(QCoro::waitFor(repository.downloadBulkResult(c, bizId, {row.noRef}))));
        QVERIFY2(listed.contains(row.namaLengkap) && listed.contains(row.noKtp),
                 qPrintable(listed));

        // A bulk sheet lists its rows.
        const QList<DemoPerson> rows{DemoPeople::at(4), DemoPeople::at(6)};
        const QString sheetPath = dir.filePath(QStringLiteral("kolektif.xlsx"));
        const QByteArray book =
            DemoFiles::workbook({{QStringLiteral("Data"),
                                  {{"NIK", "Nama Lengkap", "Tanggal Lahir (DD-MM-YYYY)"},
                                   {rows.at(0).nik, rows.at(0).name, rows.at(0).dob()},
                                   {rows.at(1).nik, rows.at(1).name, rows.at(1).dob()}}}});
        QFile sheetFile(sheetPath);
        QVERIFY(sheetFile.open(QIODevice::WriteOnly) && sheetFile.write(book) == book.size());
        sheetFile.close();
        const auto sent = QCoro::waitFor(repository.verifyBulkKtp(c, bizId, sheetPath, userId));
        QVERIFY(sent.value && sent.value->payload && sent.value->payload->verificationIds);
        // The references of the sheet go out in one request, and one paper has to name both
        // people.
        const QString bulk = statementText(downloaded(QCoro::waitFor(repository.downloadBulkResult(
                                               c, bizId, *sent.value->payload->verificationIds))),
                                           QStringLiteral("ktp_bulk_statement"));
        for (const DemoPerson &p : rows)
            QVERIFY2(bulk.contains(p.name) && bulk.contains(p.nik), qPrintable(bulk));

        // Today's statement holds today's checks, single and bulk.
        const QString today =
            QDateTime::fromString(detail.value("createdAt").toString(), Qt::ISODateWithMs)
                .toUTC()
                .addSecs(7 * 3600)
                .date()
                .toString(Qt::ISODate);
        // The day asked for is that of the check made above, in Jakarta's calendar, and is both
        // the first and the last day of the period. Working it out from the check and not from the
        // computer's clock keeps it right when the backend's time differs.
        const QString day =
            statementText(downloaded(QCoro::waitFor(repository.downloadKtpPdfSummary(
                              bizId, today, today, store().getAccessToken().value_or(QString())))),
                          QStringLiteral("ktp_day_statement"));
        // The first NIK comes from the single check and the other two from the sheet, so the day's
        // paper has to bring both ways together.
        for (const QString &nik : {person.nik, rows.at(0).nik, rows.at(1).nik})
            QVERIFY2(day.contains(nik), qPrintable(nik + " in:\n" + day));
    }

    // The NPWP statements alike: a single check with its results and the day's
    // and a bulk sheet's checks listed.
    void npwpStatements()
    {
        const ServiceCredentials c = credentials(CredentialService::verifikasiNpwp);
        NpwpVerificationRepository repository;
        const QString bizId =
            backend().withData([](const SampleData &data) { return data.bank.bizId; });
        const QString userId = env().admin().userId;
        const DemoPerson person = DemoPeople::at(2);
        // An NPWP check is sent in one step, with the kind of number first; there is no photo to
        // read before it.
        const NpwpVerificationRepository::SubmitBody body{
            QStringLiteral("NPWP"), bizId, userId, person.npwp(), person.name};
        const auto answer = QCoro::waitFor(repository.submitVerification(c, body));
        QVERIFY(answer.result.value && answer.result.value->payload);
        const QString id = answer.result.value->payload->verificationId;
        // Copied from the stored check, which holds the sender's name and the time that the paper
        // has to repeat.
        const QJsonObject detail =
            backend().withData([&](SampleData &data) { return data.npwpChecks.byId(id)->detail; });
        const QString single = statementText(
            downloaded(QCoro::waitFor(repository.downloadNpwpPdfSummaryByIds(c, bizId, {id}))),
            QStringLiteral("npwp_statement"));
        for (const QString &expected : {person.name,
                                        person.npwp(),
                                        QStringLiteral("Status NPWP"),
                                        QStringLiteral("Status SPT"),
                                        detail.value("userName").toString(),
                                        wibTime(detail.value("createdAt").toString())})
            QVERIFY2(single.contains(expected), qPrintable(expected + " in:\n" + single));

        const DemoPerson other = DemoPeople::at(5);
        QTemporaryDir dir;
        const QString sheetPath = dir.filePath(QStringLiteral("npwp.xlsx"));
        // The sheet mixes the two kinds of number: one person is asked for by NIK and the other by
        // NPWP, so the list on the paper has to show each person's number as it was asked.
        const QByteArray book =
            DemoFiles::workbook({{QStringLiteral("Data"),
                                  {{"Jenis Nomor (NPWP/NIK)", "Nomor", "Nama Lengkap"},
                                   {"NIK", other.nik, other.name},
                                   {"NPWP", person.npwp(), person.name}}}});
        QFile sheetFile(sheetPath);
        QVERIFY(sheetFile.open(QIODevice::WriteOnly) && sheetFile.write(book) == book.size());
        sheetFile.close();
        const auto sent =
            QCoro::waitFor(repository.submitBulkVerification(c, bizId, sheetPath, userId));
        QVERIFY(sent.value && sent.value->payload);
        const QString bulk =
            statementText(downloaded(QCoro::waitFor(repository.downloadNpwpPdfSummaryByIds(
                              c, bizId, sent.value->payload->verificationIds))),
                          QStringLiteral("npwp_bulk_statement"));
        QVERIFY2(bulk.contains(other.name) && bulk.contains(other.nik), qPrintable(bulk));
        QVERIFY2(bulk.contains(person.name) && bulk.contains(person.npwp()), qPrintable(bulk));

        const QString today =
            QDateTime::fromString(detail.value("createdAt").toString(), Qt::ISODateWithMs)
                .toUTC()
                .addSecs(7 * 3600)
                .date()
                .toString(Qt::ISODate);
        // This method's reply has its download as a member, so it is tested here and its bytes are
        // read afterwards, without downloaded().
        const std::optional<ByteDownload> range =
            QCoro::waitFor(repository.downloadNpwpPdfSummary(
                               bizId, today, today, store().getAccessToken().value_or(QString())))
                .download;
        QVERIFY(range);
        const QString day = statementText(range->data.readAll());
        // The reference may be printed in either case while the answer gave it in one, hence the
        // comparison without regard to case. The single check and the sheet's NIK must both be on
        // the day's paper.
        QVERIFY2(day.contains(id, Qt::CaseInsensitive) && day.contains(other.nik), qPrintable(day));
    }

    // The consent dialog's two documents are the partner's own, each for this bank
    // and each of its kind; the connected service's archive holds both.
    void consentDocuments()
    {
        const QString token = store().getAccessToken().value_or(QString());
        // The service is one the bank has not connected yet, so this is the consent shown before a
        // connection. App and names are copied out of the backend's data.
        const auto [bizId, bankName, app] = backend().withData([](SampleData &data) {
            const SampleApp *sample = data.appByCode(DemoSamples::kUnconnectedApp);
            return std::tuple(
                data.bank.bizId, data.bank.bizName, *data.marketplace.appById(sample->appId));
        });
        EdaRepository repository;
        QStringList texts;
        // Asking for one type gives that document as a PDF, while asking for two, as below, gives
        // an archive.
        for (const QString &type : {QStringLiteral("REPRESENTATION_AGREEMENT_AUTHORIZATION"),
                                    QStringLiteral("PRICING_POLICY")}) {
            const std::optional<ByteDownload> one =
                QCoro::waitFor(
                    repository.appsAppApprovalDownloadPdf(app.appId, bizId, token, {type}))
                    .download;
            QVERIFY(one);
            texts << statementText(one->data.readAll(), "consent_" + type.toLower());
            // Both names have to stand in the text: the partner's, because it is the partner's
            // paper, and the bank's, because it was drawn for this bank.
            QVERIFY2(texts.constLast().contains(app.appName) &&
                         texts.constLast().contains(bankName),
                     qPrintable(texts.constLast()));
        }
        // The headings tell the two kinds apart; without them the same paper twice, or the two
        // exchanged, could pass the checks in the loop.
        QVERIFY(texts.at(0).contains(QStringLiteral("Syarat & Ketentuan")));
        QVERIFY(texts.at(1).contains(QStringLiteral("Ketentuan Biaya")));
        QVERIFY(texts.at(0) != texts.at(1));

        const std::optional<ByteDownload> zip =
            QCoro::waitFor(repository.appsAppApprovalDownloadPdf(
                               app.appId,
                               bizId,
                               token,
                               {"REPRESENTATION_AGREEMENT_AUTHORIZATION", "PRICING_POLICY"}))
                .download;
        QVERIFY(zip);
        const auto entries = unzip(zip->data.readAll());
        QCOMPARE(entries.size(), 2);
        // The entries follow the order in which the types were asked for and are named after them.
        QCOMPARE(entries.at(0).first, QStringLiteral("REPRESENTATION_AGREEMENT_AUTHORIZATION.pdf"));
        QCOMPARE(entries.at(1).first, QStringLiteral("PRICING_POLICY.pdf"));
        for (const auto &[name, content] : entries)
            QVERIFY2(statementText(content).contains(bankName), qPrintable(name));
    }

    // What a paper states is never cut short: every value and every heading reads
    // whole in its text (no "…"), a column of 16-digit NIKs included, however
    // long the values and however many rows run over how many pages, and no page
    // holds text past its margins.
    void papersKeepEveryValueWhole_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("KTP checks of a period") << "ktp period";
        QTest::newRow("one KTP check") << "ktp single";
        QTest::newRow("NPWP checks of a period") << "npwp period";
        QTest::newRow("one NPWP check, not matching") << "npwp single";
        QTest::newRow("consent to a partner's fees") << "consent";
        QTest::newRow("credit report") << "credit report";
        QTest::newRow("bank statement") << "bank statement";
        QTest::newRow("invoice") << "invoice";
        QTest::newRow("receipt") << "receipt";
        QTest::newRow("partner's monthly report") << "portal report";
    }
    void papersKeepEveryValueWhole()
    {
        QFETCH(QString, kind);
        // Has to come before paperOf(), which takes the last checks in the lists and expects them
        // to be the long ones.
        lengthenValues();
        const Paper paper = paperOf(kind);
        // Kept beside the pictures, to look at every page.
        const QString name = QStringLiteral("whole_") + QString(kind).replace(' ', '_');
        QFile kept(QStringLiteral(DEMO_DOWNLOADS_DIR "/") + name + QStringLiteral(".pdf"));
        // A copy for the eye: when the folder or the file cannot be made, the test goes on without
        // it.
        if (QDir().mkpath(QStringLiteral(DEMO_DOWNLOADS_DIR)) && kept.open(QIODevice::WriteOnly))
            kept.write(paper.pdf);
        const QStringList pages = pdfPages(paper.pdf, name);
        QVERIFY2(!pages.isEmpty(), "Qt's PDF module cannot open the paper");
        const QString text = pages.join('\n');
        // The character is the single ellipsis "…", which Qt puts in when it shortens a text to
        // fit a width. Finding it means that a value or heading was cut.
        QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(text));
        // A value wrapped onto more lines reads as the same words.
        const QString words = text.simplified();
        // Both sides have their white space shrunk, so a bank's name wrapped over three lines is
        // found as one. The check for an empty text is needed because contains() holds for it.
        for (const QString &whole : paper.whole)
            QVERIFY2(!whole.isEmpty() && words.contains(whole.simplified()),
                     qPrintable(whole + " in:\n" + text));
        // A row grown onto more lines goes to the next page rather than past the foot.
        const QStringList past = textPastMargins(paper.pdf);
        // An empty list could also mean that the PDF was not readable, but that was ruled out
        // above when its pages were read.
        QVERIFY2(past.isEmpty(), qPrintable(past.join(", ")));
    }

    // Every service's page links only to this server, and each was connected at a
    // moment of its own.
    void servicesLinkHomeAndHaveTheirOwnConnection()
    {
        const QString token = store().getAccessToken().value_or(QString());
        const auto [bizId, appIds] = backend().withData([](const SampleData &data) {
            QStringList ids;
            for (const MarketplaceApp &app : data.marketplace.apps)
                ids << app.appId;
            return std::pair(data.bank.bizId, ids);
        });
        // Guards the loop below, which would pass without a check if the samples had no services.
        QVERIFY(appIds.size() > 3);
        EdaRepository repository;
        QSet<QDateTime> connections;
        int connected = 0;
        for (const QString &appId : appIds) {
            const auto reply =
                QCoro::waitFor(repository.getAppsEnableDisableDetail(appId, bizId, token)).value;
            QVERIFY(reply && reply->data);
            const AppEnableDisableDetail &app = reply->data->app;
            // The summary may be a page with links in it and the other two are plain addresses;
            // absent ones are read as empty texts and have no link to test.
            for (const QString &text : {app.appGeneralSummary.value_or(QString()),
                                        app.appSignupUrl.value_or(QString()),
                                        app.appSigninApiUrl.value_or(QString())}) {
                // Takes an address up to the next quote or space, so a link inside an HTML
                // attribute ends where the attribute does.
                static const QRegularExpression address(QStringLiteral("https?://[^\"' ]+"));
                for (auto it = address.globalMatch(text); it.hasNext();) {
                    const QString url = it.next().captured();
                    QVERIFY2(url.startsWith(backend().baseUrl()), qPrintable(url));
                }
            }
            // A service that was not connected has no time and is left out of both counts.
            if (app.lastConnectedAt) {
                ++connected;
                connections.insert(*app.lastConnectedAt);
            }
        }
        QVERIFY(connected > 3);
        // Equal times fall together in the set, so its size equals the count only when no two
        // services share a moment.
        QCOMPARE(connections.size(), connected);
    }

    // Each portal is its partner's page for the signed-in bank, in Indonesian,
    // with the page-message protocol and no word of tests or stand-ins.
    void portalPages_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("kind");
        QTest::newRow("p2p") << "portal/p2p"
                             << "Orvane"
                             << "P2p";
        QTest::newRow("deposits") << "portal/tessaro"
                                  << "Tessaro"
                                  << "Tessaro";
        QTest::newRow("syndication") << "portal/syndication"
                                     << "Dadezedar"
                                     << "Dadezedar";
    }
    void portalPages()
    {
        QFETCH(QString, path);
        QFETCH(QString, brand);
        QFETCH(QString, kind);
        // A page that could not be fetched gives an empty text, which fails at the check for the
        // bank's name.
        const QString page = QString::fromUtf8(get(path));
        const QString bank =
            backend().withData([](const SampleData &data) { return data.bank.bizName; });
        // The name stands in HTML, so it is compared in its escaped form; an ampersand in a bank's
        // name would otherwise not be found.
        QVERIFY(page.contains(bank.toHtmlEscaped()));
        // The mark in front of the brand is its first letter, so the piece of markup is built from
        // the brand and not listed in the table.
        QVERIFY(page.contains("class=\"brand\"><span class=\"mark\">" + brand.left(1) + "</span>" +
                              brand));
        QVERIFY(page.contains("data-kind=\"" + kind + "\""));
        // The names of the messages that the page and the app exchange; without them the app could
        // not tell the state of the sign-in or have the page's own bar hidden.
        for (const char *protocol : {"checkIsLoggedIn", "hideNavbar", "doneHideNavbar"})
            QVERIFY(page.contains(QLatin1String(protocol)));
        // Words that would give the page away as something other than the partner's own. Case is
        // ignored, and the dot after "example" is escaped so that it stands for a dot.
        static const QRegularExpression words(
            QStringLiteral("pengganti|pengujian|stand-in|navigation|example\\.|lorem"),
            QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(!words.match(page).hasMatch(), qPrintable(words.match(page).captured()));
        // The report's address takes the portal's kind in lower case: "P2p" is asked for as "p2p".
        // Here the name is compared unescaped, because it is the text of a PDF and not of a page.
        QVERIFY(pdfPages(get("portal-files/laporan-bulanan.pdf?portal=" + kind.toLower()),
                         "portal_report_" + kind.toLower())
                    .join('\n')
                    .contains(bank));
    }
};

// Starts a GUI application, unlike a test without windows: drawing text into PDFs and rendering
// pages to pictures needs Qt's fonts, which a plain core application does not set up.
QTEST_MAIN(TstDemoDownloads)
#include "tst_demo_downloads.moc"
