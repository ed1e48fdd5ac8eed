/*
 * Checks an upload list in two stages: validateFiles() turns a drop into accepted paths or a list
 * of errors, and addRows() appends the accepted paths as numbered rows. The tests build their own
 * UploadBerkasList with a byte limit, so errors and rows do not carry over between them. The input
 * files are real ones: file() creates them at the wanted size and drop() wraps their paths as
 * DroppedFile values. They share one temporary folder, which is why the tests keep to subfolders
 * of their own. The extension and percentage rules are static and are tested from tables.
 */
#include "system/upload/upload_berkas_list.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Both limits are whole mebibytes: 25 * 1,048,576 = 26,214,400 and 10 * 1,048,576 = 10,485,760.
constexpr qint64 kPefindoLimit = 26'214'400;
constexpr qint64 kSlikLimit = 10'485'760;

using Errors = QList<UploadBerkasListError>;

} // namespace

class TestUploadBerkasList : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // A file of that size (sparse, so 30 MB cost nothing) under the temporary folder.
    QString file(const QString &relativePath, qint64 size = 1024)
    {
        const QString path = m_dir.filePath(relativePath);
        // Opening a file for writing creates the file but not its folders, so the parent must
        // exist first.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        // A failure gives an empty path, which checks() tests before it trusts the result.
        if (!f.open(QIODevice::WriteOnly) || !f.resize(size))
            return {};
        return path;
    }

    static QList<DroppedFile> drop(const QStringList &paths)
    {
        QList<DroppedFile> files;
        for (const QString &p : paths)
            files << DroppedFile::fromPath(p);
        return files;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // One drop of one file on a form with the given limit.
    void checks_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<Errors>("errors");
        // An expected error carries the bare file name, not the path that was dropped.
        const auto type = [](const char *n) {
            return UploadBerkasListError{n, UploadBerkasErrorType::fileType};
        };
        const auto size = [](const char *n) {
            return UploadBerkasListError{n, UploadBerkasErrorType::fileSize};
        };
        const auto empty = [](const char *n) {
            return UploadBerkasListError{n, UploadBerkasErrorType::fileEmpty};
        };
        // clang-format off
        QTest::newRow("upper-case PDF") << "a/LAPORAN.PDF" << 1024LL << kPefindoLimit << Errors{};
        // The text after the last dot decides, so this file is a "zip" in spite of the "pdf"
        // before it.
        QTest::newRow("pdf.zip") << "a/laporan.pdf.zip" << 1024LL << kPefindoLimit << Errors{type("laporan.pdf.zip")};
        QTest::newRow("no extension") << "a/laporan" << 1024LL << kPefindoLimit << Errors{type("laporan")};
        // The last dot of the path stands in the folder, which leaves "pdf/laporan" as the
        // extension, and that is not "pdf".
        QTest::newRow("no extension in a dotted folder") << "arsip.pdf/laporan" << 1024LL << kPefindoLimit << Errors{type("laporan")};
        QTest::newRow("pefindo exact limit") << "b/tepat.pdf" << kPefindoLimit << kPefindoLimit << Errors{};
        // The limit itself is still allowed; 26,214,401 bytes is the first size refused.
        QTest::newRow("pefindo one byte more") << "b/lebih.pdf" << kPefindoLimit + 1 << kPefindoLimit << Errors{size("lebih.pdf")};
        QTest::newRow("slik exact limit") << "c/tepat.pdf" << kSlikLimit << kSlikLimit << Errors{};
        QTest::newRow("slik one byte more") << "c/lebih.pdf" << kSlikLimit + 1 << kSlikLimit << Errors{size("lebih.pdf")};
        // QCOMPARE on lists minds the order, so the type error has to come before the size error.
        QTest::newRow("30 MB JPEG, type first") << "d/foto.jpg" << 30'000'000LL << kPefindoLimit << Errors{type("foto.jpg"), size("foto.jpg")};
        QTest::newRow("empty PDF") << "g/kosong.pdf" << 0LL << kPefindoLimit << Errors{empty("kosong.pdf")};
        QTest::newRow("empty JPEG, type first") << "g/kosong.jpg" << 0LL << kPefindoLimit << Errors{type("kosong.jpg"), empty("kosong.jpg")};
        // clang-format on
    }
    void checks()
    {
        QFETCH(QString, path);
        QFETCH(qint64, size);
        QFETCH(qint64, limit);
        QFETCH(Errors, errors);
        UploadBerkasList list(limit);
        const QString created = file(path, size);
        QVERIFY(!created.isEmpty());
        const QStringList accepted = list.validateFiles(drop({created}));
        QCOMPARE(list.errors(), errors);
        // With a single file in the drop, a path is accepted exactly when no error was recorded.
        QCOMPARE(accepted.isEmpty(), !errors.isEmpty());
    }

    void extensionRule_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("extension");
        QTest::newRow("plain") << "/tmp/a.Pdf"
                               << "pdf";
        // Without a dot the whole path comes back, in lower case; with a dot only in a folder,
        // what follows that dot does, slash included.
        QTest::newRow("no dot at all") << "/tmp/Laporan"
                                       << "/tmp/laporan";
        QTest::newRow("dot in a folder") << "/tmp/v1.2/laporan"
                                         << "2/laporan";
        QTest::newRow("windows path") << "C:\\Data\\X.PDF"
                                      << "pdf";
    }
    void extensionRule()
    {
        QFETCH(QString, path);
        QFETCH(QString, extension);
        QCOMPARE(UploadBerkasList::extensionOf(path), extension);
    }

    // One bad file rejects the whole drop; the next good drop adds rows after the old ones
    // and clears the alerts; items that are no readable file are left out without an alert.
    void dropsAndRows()
    {
        UploadBerkasList list(kPefindoLimit);
        list.addRows(list.validateFiles(drop({file("e/satu.pdf")})));
        QCOMPARE(list.rows().size(), 1);

        const QStringList bad{
            file("e/dua.pdf"), file("e/besar.pdf", kPefindoLimit + 1), file("e/tiga.pdf")};
        // validateFiles() accepts nothing from this drop, so addRows() gets an empty list and the
        // count stays at 1.
        list.addRows(list.validateFiles(drop(bad)));
        QCOMPARE(list.rows().size(), 1);
        QCOMPARE(list.errors(), Errors({{"besar.pdf", UploadBerkasErrorType::fileSize}}));

        // Two of these four are files that exist; the folder and the missing path drop out, so 1
        // row grows to 3.
        const QStringList good{file("e/dua.pdf"),
                               m_dir.filePath("e"),
                               m_dir.filePath("e/hilang.pdf"),
                               file("e/tiga.pdf")};
        list.addRows(list.validateFiles(drop(good)));
        QVERIFY(list.errors().isEmpty());
        QCOMPARE(list.rows().size(), 3);
        QCOMPARE(list.rows().at(1).fileName, QStringLiteral("dua.pdf"));
        QCOMPARE(list.rows().at(2).fileName, QStringLiteral("tiga.pdf"));
        QCOMPARE(list.rows().at(2).number, 3);
        QCOMPARE(list.rows().at(2).progress, 0);
        QVERIFY(list.rows().at(0).id != list.rows().at(1).id);
    }

    // Removing the second of four renumbers the rest, which keep everything else.
    void removeRenumbers()
    {
        UploadBerkasList list(kSlikLimit);
        list.addRows({file("f/1.pdf"), file("f/2.pdf"), file("f/3.pdf"), file("f/4.pdf")});
        // Gives the rows distinct passwords and progress (0, 10, 20, 30), so a value that moved to
        // the wrong row would show.
        for (int i = 0; i < 4; ++i) {
            list.rows()[i].password = QStringLiteral("sandi-%1").arg(i);
            list.rows()[i].progress = i * 10;
        }
        // A copy of the list, which keeps the four rows as they were while removeRow() changes the
        // original.
        const QList<UploadBerkasListData> before = list.rows();
        QVERIFY(list.removeRow(1));
        // Three rows are left, at 0 to 2, so index 3 is out of range and must be refused without a
        // change.
        QVERIFY(!list.removeRow(3));
        QCOMPARE(list.rows().size(), 3);
        for (int i = 0; i < 3; ++i) {
            const UploadBerkasListData &row = list.rows().at(i);
            // Maps a row to its old place: 0 stays 0, 1 was 2 and 2 was 3, because old row 1 is
            // gone.
            const UploadBerkasListData &was = before.at(i == 0 ? 0 : i + 1);
            QCOMPARE(row.number, i + 1);
            QCOMPARE(row.id, was.id);
            QCOMPARE(row.fileName, was.fileName);
            QCOMPARE(row.password, was.password);
            QCOMPARE(row.progress, was.progress);
        }
    }

    void progress_data()
    {
        QTest::addColumn<qint64>("sent");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("percent");
        QTest::newRow("three quarters") << 1500LL << 2000LL << 75;
        // The percentage is cut, not rounded: 99.95 gives 99, so 100 appears only when everything
        // was sent.
        QTest::newRow("one byte short") << 1999LL << 2000LL << 99;
        QTest::newRow("all") << 2000LL << 2000LL << 100;
        QTest::newRow("total zero") << 0LL << 0LL << 0;
        // A negative total means the size is not known; the answer is 0, as for a total of zero,
        // where a division would fail.
        QTest::newRow("total unknown") << 500LL << -1LL << 0;
        QTest::newRow("more than the total") << 3000LL << 2000LL << 100;
        // 26,214,399 * 100 is 2,621,439,900, more than a signed 32-bit integer holds, so the sum
        // must be done in 64 bits.
        QTest::newRow("large file") << 26'214'399LL << 26'214'400LL << 99;
    }
    void progress()
    {
        QFETCH(qint64, sent);
        QFETCH(qint64, total);
        QFETCH(int, percent);
        QCOMPARE(UploadBerkasList::progressPercent(sent, total), percent);
    }
};

QTEST_GUILESS_MAIN(TestUploadBerkasList)
#include "tst_upload_berkas_list.moc"
