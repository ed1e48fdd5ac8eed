/*
 * Drives the bank-statement upload form as a user would, with key clicks, file drops and button
 * taps, and checks the outcome from three sides: the widgets, the view model behind Page::vm() and
 * the requests recorded by the substitute backend. A case calls open() first; those that submit
 * then use fill() to bring the form to a sendable state and submitAndWait() or a plain click to
 * send it. After that resultText(), events() and the backend log tell what happened. Failure cases
 * arm the backend's switches or counters between filling and submitting, so the form itself is
 * always built the same way.
 */
#include "app/components/shared/input/input_password.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/widgets/talert_notification.h"
#include "komprehensif_test_fixture.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/stray_clicks.h"
#include "support/test_support.h"

#include <QAbstractButton>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace KomprehensifTest;

namespace {

// The largest accepted size in bytes, 10 * 1024 * 1024. The limit itself still passes; kLimit + 1
// is the smallest refused size, and dropChecks tests both.
constexpr qint64 kLimit = 10'485'760;
const QString kUpload = QStringLiteral("/bank-statement/komprehensif/upload");
const QString kProcess = QStringLiteral("/bank-statement/komprehensif/process");

// A stored sample of the credit-report tests: opens only with its password.
QByteArray protectedPdf()
{
    // The samples directory is a macro holding a string literal, joined to the file name at
    // compile time. If the file cannot be opened the result is an empty array, not an error.
    QFile file(QStringLiteral(PDF_SAMPLES_DIR "/report_protected.pdf"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString vectorsDir()
{
    return TestSupport::vectorsDir() + QStringLiteral("/pdf/pdf20examples");
}

// "fileType:name" or "fileSize:name", in list order.
QStringList errorTexts(const Vm &vm)
{
    QStringList texts;
    // One error gives one text, so a file refused for two reasons appears twice in a row. Whatever
    // is neither fileType nor fileEmpty is written as fileSize.
    for (const UploadBerkasListError &e : vm.files().errors())
        texts << (e.errorType == UploadBerkasErrorType::fileType    ? QStringLiteral("fileType:")
                  : e.errorType == UploadBerkasErrorType::fileEmpty ? QStringLiteral("fileEmpty:")
                                                                    : QStringLiteral("fileSize:")) +
                     e.fileName;
    return texts;
}

} // namespace

/*
 * The Komprehensif upload form on the upload page against the substitute
 * bank-statement backend: the drop checks, the submit button, whole
 * submissions with what every request carried, and the ways one can fail.
 */
class TestAmrKomprehensif : public BackendTestCase
{
    Q_OBJECT

private:
    // Counts sessions by the name fill() types. The comparison result is added as 0 or 1. The
    // total by itself proves little, since sessions of other cases may be in the data;
    // submission() therefore takes it before and after and checks the difference.
    int sessionsWithName()
    {
        return backend().withData([](const SampleData &d) {
            int n = 0;
            for (const BankStatementSession &s : d.bankStatements.sessions)
                n += s.sessionName == QLatin1String("Sesi Komprehensif");
            return n;
        });
    }

    // The directory is declared before the page, so on destruction the page goes first and its
    // rows never outlive the files they were made from.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Page> m_page;

    // Replacing m_dir deletes the previous temporary directory with its files, so file names such
    // as a.pdf can be used again by the next case without meeting old content.
    void prepare() override
    {
        KomprehensifTest::prepare(env());
        m_dir = std::make_unique<QTemporaryDir>();
        m_page.reset();
    }

    // Any earlier page is replaced. The result tells whether the page came up, and callers must
    // check it before touching m_page, because the other helpers use the page without testing it.
    bool open(QSize size = QSize(1366, 768))
    {
        m_page = std::make_unique<Page>(env(), size);
        return m_page->open();
    }

    QString file(const QString &name, const QByteArray &bytes)
    {
        return TestSupport::writeFile(*m_dir, name, bytes);
    }

    // A file of that size without writing it (sparse), for the size limit.
    QString sizedFile(const QString &name, qint64 size)
    {
        const QString path = m_dir->filePath(name);
        // Needed for names that hold a folder, such as "v1.pdf/mutasi": the parent directory must
        // exist before the file can be created.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        // Resizing a newly created file gives it its length without any content being written, so
        // even files over the limit cost almost nothing. A size of 0 leaves an empty file, which
        // the "empty file refused" row relies on. An empty path is returned on failure.
        if (!f.open(QIODevice::WriteOnly) || !f.resize(size))
            return {};
        return path;
    }

    // A form holding the session name, these statements and the keyword texts.
    void fill(const QStringList &paths,
              const QStringList &keywords = {QString(), QString(), QString()})
    {
        // Expects an empty form: the name is typed at the end of whatever the field holds, and the
        // row count below is compared with the new paths alone. The name goes in before the files
        // because that order enables the button at once, as buttonRules shows.
        QTest::keyClicks(m_page->sessionName(), QStringLiteral("Sesi Komprehensif"));
        m_page->drop(paths);
        QTRY_COMPARE(Page::vm().files().rows().size(), paths.size());
        // The tab has to be selected before its input is typed into. The loop ends with the third
        // tab selected, so a case that needs another one must select it afterwards. The default
        // empty strings type nothing.
        for (int tab = 0; tab < 3; ++tab) {
            m_page->selectTab(tab);
            QTest::keyClicks(m_page->keywordInput(tab), keywords.at(tab));
        }
        // Waits for the button itself, so that a tap right after fill() is not lost on a disabled
        // control.
        QTRY_VERIFY(!m_page->submit()->params().isDisabled);
    }

    // The row is counted from 0 in list order, and the widget is found by an object name built
    // from it: row 1 is "rowPassword1". The keys go to the inner line edit, not to the wrapping
    // component.
    void typePassword(int row, const QString &password)
    {
        auto *pw = m_page->window->find<InputPassword>(QStringLiteral("rowPassword%1").arg(row));
        QVERIFY(pw);
        QTest::keyClicks(pw->lineEdit(), password);
    }

    // Taps submit and waits until the submission has ended.
    void submitAndWait()
    {
        // The wait has meaning only if the form is already loading when the click returns;
        // otherwise it would pass before the submission began. The end of loading says nothing
        // about success, so callers read resultText() or a popup next.
        QTest::mouseClick(m_page->submit(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->form()->isLoading(), 15000);
    }

    // Gives the first label of the result popup that has text, taken as its headline. An empty
    // string means that no popup is up or that none of its labels has text; the failure cases use
    // it for outcomes told by another popup.
    QString resultText() const
    {
        auto *popup = m_page->window->find<QWidget>("uploadResultPopup");
        if (!popup)
            return {};
        for (QLabel *l : popup->findChildren<QLabel *>()) {
            if (!l->text().isEmpty())
                return l->text();
        }
        return {};
    }

    // Tracking requests carry a JSON array of events, so one request can hold several. The
    // properties of those with this name are gathered from the whole log in the order sent, which
    // means earlier submissions count too unless the log was cleared.
    QList<QJsonObject> events(const QString &name)
    {
        QList<QJsonObject> found;
        for (const RecordedRequest &r : backend().log().find("POST", "/track")) {
            for (const QJsonValue &e : r.jsonDocument().array()) {
                if (e.toObject().value("event").toString() == name)
                    found << e.toObject().value("properties").toObject();
            }
        }
        return found;
    }

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, also after a failed one, so
    // no page lives on into the next case.
    void cleanup() { m_page.reset(); }

    // Twenty-five statements in the smallest window: the progress popup stays
    // inside it and its lines scroll.
    void manyFilesScrollInTheProgressPopup()
    {
        QVERIFY(open(QSize(1024, 640)));
        QStringList paths;
        for (int i = 0; i < 25; ++i)
            paths << file(QStringLiteral("mutasi-%1.pdf").arg(i + 1), pdfOfPages(1));
        fill(paths);
        const QString upload = QStringLiteral("/bank-statement/komprehensif/upload");
        // Slows the uploads so that the progress popup stays up long enough to be measured.
        // Without the delay the submission could end before the geometry checks below have run.
        backend().switches().set("POST", upload, FailureSwitch::delay(150).always());
        QTest::mouseClick(m_page->submit(), Qt::LeftButton);
        QTRY_VERIFY(m_page->window->find<QWidget>("uploadProgressPopup"));
        auto *popup = m_page->window->find<QWidget>("uploadProgressPopup");
        QWidget *window = m_page->window->window.get();
        // The popup's position is relative to its parent, so its corner is translated into window
        // coordinates before the two rectangles are compared.
        const QRect shown(popup->mapTo(window, QPoint(0, 0)), popup->size());
        QVERIFY(window->rect().contains(shown));
        // Being inside the window is not enough, because a popup could be squeezed to fit. The
        // layout must not ask for more height than it was given.
        QVERIFY(popup->sizeHint().height() <= shown.height());
        auto *lines = m_page->window->find<QScrollArea>("uploadProgressLines");
        QVERIFY(lines);
        // A scroll bar has a maximum above 0 only when its content is taller than the visible
        // area. The range can settle after the popup is first shown, hence the waiting check.
        QTRY_VERIFY(lines->verticalScrollBar()->maximum() > 0);
        // The measuring is done, so the remaining uploads run without the delay. The case still
        // waits for the end, with a longer limit for 25 files, so that no submission is running
        // when the page is destroyed.
        backend().switches().clear("POST", upload);
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->form()->isLoading(), 60000);
    }

    // One drop, made of file URLs as a file manager gives them: the alerts in order and
    // the rows it adds. Paths ending in "/" are folders.
    void dropChecks_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<qint64>>("sizes");
        QTest::addColumn<QStringList>("alerts");
        QTest::addColumn<int>("rows");
        const qint64 small = 2048;
        // clang-format off
        QTest::newRow("at the limit") << QStringList{"a.pdf"} << QList<qint64>{kLimit} << QStringList{} << 1;
        // 10'485'761 bytes: a single byte above the limit refuses the file and leaves no row.
        QTest::newRow("one byte over") << QStringList{"a.pdf"} << QList<qint64>{kLimit + 1} << QStringList{"fileSize:a.pdf"} << 0;
        QTest::newRow("upper-case PDF") << QStringList{"MUTASI.PDF"} << QList<qint64>{small} << QStringList{} << 1;
        QTest::newRow("pdf.zip") << QStringList{"a.pdf.zip"} << QList<qint64>{small} << QStringList{"fileType:a.pdf.zip"} << 0;
        QTest::newRow("no extension") << QStringList{"mutasi"} << QList<qint64>{small} << QStringList{"fileType:mutasi"} << 0;
        // The ".pdf" belongs to the folder. The type must be judged by the last part of the path
        // only, and the alert names "mutasi" without its folder.
        QTest::newRow("dotted folder, no extension") << QStringList{"v1.pdf/mutasi"} << QList<qint64>{small} << QStringList{"fileType:mutasi"} << 0;
        // The type error does not end the checks for a file: the size is tested as well, and both
        // alerts appear, type first.
        QTest::newRow("large image: type first") << QStringList{"foto.jpg"} << QList<qint64>{kLimit + 1} << QStringList{"fileType:foto.jpg", "fileSize:foto.jpg"} << 0;
        // A drop is taken as a whole or not at all. Only b.pdf is too large, yet a.pdf and c.pdf
        // add no row either, and they get no alert of their own.
        QTest::newRow("one bad of three") << QStringList{"a.pdf", "b.pdf", "c.pdf"} << QList<qint64>{small, kLimit + 1, small} << QStringList{"fileSize:b.pdf"} << 0;
        QTest::newRow("alerts in drop order") << QStringList{"x.txt", "y.pdf", "z.doc"} << QList<qint64>{small, kLimit + 1, kLimit + 1} << QStringList{"fileType:x.txt", "fileSize:y.pdf", "fileType:z.doc", "fileSize:z.doc"} << 0;
        // The 40 empty names are placeholders; the test turns them into m0.pdf to m39.pdf.
        QTest::newRow("no count limit") << QStringList(40, QString()) << QList<qint64>(40, small) << QStringList{} << 40;
        // A folder is skipped without an alert, even when its name ends in ".pdf", and unlike a
        // bad file it does not hold back the rest of the drop: a.pdf still gets its row.
        QTest::newRow("folder left out") << QStringList{"berkas.pdf/", "a.pdf"} << QList<qint64>{0, small} << QStringList{} << 1;
        // The counterpart to the folder row: a file of 0 bytes is an error, so it refuses a.pdf
        // along with it.
        QTest::newRow("empty file refused") << QStringList{"kosong.pdf", "a.pdf"} << QList<qint64>{0, small} << QStringList{"fileEmpty:kosong.pdf"} << 0;
        QTest::newRow("only a folder") << QStringList{"map/"} << QList<qint64>{0} << QStringList{} << 0;
        // clang-format on
    }
    void dropChecks()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<qint64>, sizes);
        QFETCH(QStringList, alerts);
        QFETCH(int, rows);
        QVERIFY(open());
        QStringList paths;
        for (int i = 0; i < names.size(); ++i) {
            QString name = names.at(i).isEmpty() ? QStringLiteral("m%1.pdf").arg(i) : names.at(i);
            // The trailing slash only marks the entry as a folder in the data table. It is cut off
            // before the drop, so the form sees a plain path and has to find out from the disk
            // that it is a folder.
            if (name.endsWith(QLatin1Char('/'))) {
                QVERIFY(QDir().mkpath(m_dir->filePath(name)));
                paths << m_dir->filePath(name.chopped(1));
            } else {
                paths << sizedFile(name, sizes.at(i));
            }
        }
        m_page->drop(paths);
        // Read right after the drop without waiting, so the checks must have finished by the time
        // drop() returns. The order of the list matters, not only its content.
        QCOMPARE(errorTexts(Page::vm()), alerts);
        QCOMPARE(Page::vm().files().rows().size(), rows);
        for (const UploadBerkasListData &row : Page::vm().files().rows())
            QVERIFY(!row.fileName.contains(QLatin1Char('/')));
        // One alert line per error, each closable; closing one touches no row.
        for (int i = 0; i < alerts.size(); ++i) {
            // Alerts are numbered from 0 in the order of the errors. The part after the first
            // colon is the file name, so "fileSize:b.pdf" has to show up as "b.pdf" in bold.
            auto *alert =
                m_page->window->find<TalertNotification>(QStringLiteral("uploadAlert%1").arg(i));
            QVERIFY(alert);
            const QString text = alert->findChild<QLabel *>("alertNotificationText")->text();
            QVERIFY(text.contains("<b>" + alerts.at(i).section(':', 1) + "</b>"));
        }
        // The number after the last expected alert must not exist. Together with the loop above
        // this fixes the number of alerts exactly; with no expected alerts it checks that
        // uploadAlert0 is absent.
        QVERIFY(!m_page->window->find<QWidget>(QStringLiteral("uploadAlert%1").arg(alerts.size())));
        QTRY_VERIFY(!m_page->window->find<QWidget>("fullScreenLoading"));

        // A later good drop clears the alerts and numbers its rows after the others.
        m_page->drop({sizedFile("later.pdf", 100)});
        QVERIFY(Page::vm().files().errors().isEmpty());
        QCOMPARE(Page::vm().files().rows().size(), rows + 1);
        // Row numbers start at 1 and continue: after the 40-file drop the later file is number 41,
        // and after a refused drop it is number 1.
        QCOMPARE(Page::vm().files().rows().constLast().number, rows + 1);
    }

    // The submit button after each step, driven through the form.
    void buttonRules_data()
    {
        // Each row is a list of steps carried out in order on a fresh page, and the state of the
        // button after the last one. The order matters, since the same content can be reached with
        // different results.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("disabled");
        // clang-format off
        QTest::newRow("nothing") << QStringList{} << true;
        QTest::newRow("name only") << QStringList{"name"} << true;
        QTest::newRow("files without a name") << QStringList{"add"} << true;
        QTest::newRow("files after a name: enabled at once") << QStringList{"name", "add"} << false;
        QTest::newRow("name after files") << QStringList{"add", "name"} << false;
        // Blanks are not trimmed away for this rule: a name of three spaces enables the button
        // like any other.
        QTest::newRow("spaces as name") << QStringList{"spaces", "add"} << false;
        QTest::newRow("name deleted") << QStringList{"name", "add", "clear name"} << true;
        // Rows without a name leave the button disabled after "add", but enabled after "remove".
        // The button therefore follows the last action and not just the content of the form, and
        // this must not be simplified into one condition on name and rows.
        QTest::newRow("a row removed, rows left, no name") << QStringList{"add", "add", "remove"} << false;
        QTest::newRow("last row removed, with a name") << QStringList{"name", "add", "remove"} << true;
        // Typing a keyword applies the name rule again: with rows but no name the button stays
        // disabled, unlike after a removal.
        QTest::newRow("keyword typed without a name") << QStringList{"add", "keyword"} << true;
        QTest::newRow("keyword typed with a name") << QStringList{"name", "add", "keyword"} << false;
        QTest::newRow("bad drop keeps the rows") << QStringList{"name", "add", "bad drop"} << false;
        // clang-format on
    }
    void buttonRules()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, disabled);
        QVERIFY(open());
        int added = 0;
        for (const QString &step : steps) {
            if (step == "name") {
                QTest::keyClicks(m_page->sessionName(), QStringLiteral("Sesi"));
            } else if (step == "spaces") {
                QTest::keyClicks(m_page->sessionName(), QStringLiteral("   "));
            } else if (step == "clear name") {
                m_page->sessionName()->selectAll();
                QTest::keyClick(m_page->sessionName(), Qt::Key_Backspace);
            } else if (step == "add") {
                // The counter gives each added file its own name, m0.pdf, then m1.pdf. With one
                // fixed name the second "add" would write over the first file and drop the same
                // path twice.
                m_page->drop({file(QStringLiteral("m%1.pdf").arg(added++), pdfOfPages(1))});
            } else if (step == "remove") {
                QTest::mouseClick(m_page->window->find<QWidget>("rowDelete0"), Qt::LeftButton);
            } else if (step == "keyword") {
                QTest::keyClicks(m_page->keywordInput(0), QStringLiteral("kata"));
            } else if (step == "bad drop") {
                m_page->drop({file("foto.png", "png")});
            }
        }
        // The widget is given time to follow; the view model is then compared directly, so that
        // the two cannot disagree about the state.
        QTRY_COMPARE(m_page->submit()->params().isDisabled, disabled);
        QCOMPARE(Page::vm().isButtonDisabled(), disabled);
        // Only an enabled button with an empty name goes on to the tap below, as after "add, add,
        // remove".
        if (disabled || !Page::vm().sessionName().isEmpty())
            return;
        // Enabled without a name: the tap shows the name's message and sends nothing.
        QTest::mouseClick(m_page->submit(), Qt::LeftButton);
        QTRY_VERIFY(!m_page->sessionMessage().isEmpty());
        QVERIFY(!m_page->window->find<QWidget>("uploadProgressPopup"));
        QCOMPARE(backend().log().count("POST", kUpload), 0);
    }

    // A whole submission: the first file opens the session with the stored sign-in data,
    // the later ones name it; the passwords go as one-element JSON lists and never reach
    // the log; the process body holds all three tabs; the events carry the counts; OK
    // meets the leave question and opens the activity list.
    void submission()
    {
        QVERIFY(open());
        const QString dir = vectorsDir();
        const QString one = file("rekening satu.pdf", pdfOfPages(1));
        const QString two = file("dua.pdf", pdfOfPages(2));
        const QString three = file("tiga.pdf", pdfOfPages(3));
        fill({one, two, three},
             {QStringLiteral(" Budi ,, Ani, "), QStringLiteral("PT Pemasok"), {}});
        // Indexed like the rows. The first file has no password; the second holds a quote and a
        // comma, the characters that would break a list put together by hand instead of by a JSON
        // writer.
        const QStringList passwords{
            QString(), QStringLiteral("ra\"ha,sia"), QStringLiteral("kunci2")};
        typePassword(1, passwords.at(1));
        typePassword(2, passwords.at(2));
        // The tab left selected is the first; the other two are sent as well.
        m_page->selectTab(0);
        QCOMPARE(m_page->form()->currentTab(), 0);

        // An earlier case may have sent a session of the same name: count this one's.
        const int namedBefore = sessionsWithName();
        TestSupport::LogCapture log;
        submitAndWait();
        QCOMPARE(resultText(), QStringLiteral("Unggah berkas berhasil"));

        const QString logged = log.lines().join(QLatin1Char('\n'));
        for (const QString &password : passwords.mid(1))
            QVERIFY2(!logged.contains(password), "a password reached the log");
        // Searching for whole passwords would miss one that was split at its comma, so its tail is
        // looked for as well. The check is strict: any log text containing these three letters
        // fails it, whatever its source.
        QVERIFY(!logged.contains(QStringLiteral("sia")));

        // The credential pair was asked for by the app code.
        const QList<RecordedRequest> signatures =
            backend().log().find("POST", "/auth/app-generate-signature");
        // One signature serves the whole submission, the three uploads and the process call
        // together.
        QCOMPARE(signatures.size(), 1);
        QCOMPARE(signatures.at(0).json().value("appCode").toString(),
                 QStringLiteral("ANALISA_MUTASI_REKENING"));
        // A missing key would read as undefined, for which isNull() is false. The field must
        // therefore be sent with an explicit null.
        QVERIFY(signatures.at(0).json().value("appId").isNull());

        const SampleUser user = env().admin();
        const QString bizId = backend().withData([](const SampleData &d) { return d.bank.bizId; });
        const QList<RecordedRequest> uploads = backend().log().find("POST", kUpload);
        QCOMPARE(uploads.size(), 3);
        const RecordedRequest &first = uploads.at(0);
        QCOMPARE(first.part("sessionName")->content, QByteArray("Sesi Komprehensif"));
        QCOMPARE(first.part("userId")->content, user.userId.toUtf8());
        QCOMPARE(first.part("bizId")->content, bizId.toUtf8());
        QCOMPARE(first.part("bankCode")->content, QByteArray("600001"));
        // The first upload has no session to name yet, and a row without a password sends no
        // password part at all, not an empty list.
        QVERIFY(!first.part("bankStatementId"));
        QVERIFY(!first.part("password"));
        QStringList partNames;
        // Compares the names in the order sent, which also rules out extra parts. The file comes
        // last, after the fields that describe it; the later uploads are held to the same order.
        for (const RecordedPart &p : first.parts)
            partNames << p.name;
        QCOMPARE(partNames, QStringList({"sessionName", "userId", "bizId", "bankCode", "files"}));
        QCOMPARE(first.part("files")->fileName, QStringLiteral("rekening satu.pdf"));
        QCOMPARE(first.part("files")->contentType, QStringLiteral("application/pdf"));

        // The session created by the first upload is the last one in the backend's data. Its id is
        // what the later uploads and the process call have to carry.
        const QString id = backend().withData(
            [](const SampleData &d) { return d.bankStatements.sessions.constLast().id; });
        for (int i = 1; i < 3; ++i) {
            const RecordedRequest &later = uploads.at(i);
            QCOMPARE(later.part("bankStatementId")->content, id.toUtf8());
            QVERIFY(!later.part("sessionName"));
            QVERIFY(!later.part("userId"));
            QCOMPARE(QJsonDocument::fromJson(later.part("password")->content).array(),
                     QJsonArray{passwords.at(i)});
            QCOMPARE(later.parts.constLast().name, QStringLiteral("files"));
        }
        // The parsed comparison above would accept any valid spelling of the list. This one fixes
        // the bytes: the quote is escaped and the comma stays inside the single element.
        QCOMPARE(uploads.at(1).part("password")->content, QByteArray("[\"ra\\\"ha,sia\"]"));
        QCOMPARE(sessionsWithName() - namedBefore, 1);

        const QList<RecordedRequest> processed = backend().log().find("POST", kProcess);
        QCOMPARE(processed.size(), 1);
        QCOMPARE(processed.at(0).queryValue("bankStatementId"), id);
        // The keyword text is split at commas and each piece trimmed, but empty pieces are kept: "
        // Budi ,, Ani, " gives "Budi", "", "Ani", "". A text that is empty as a whole gives an
        // empty list instead of a list with one empty string. The body is compared byte by byte,
        // so the order of the keys counts too.
        QCOMPARE(
            processed.at(0).body,
            QByteArray(
                R"({"windowDressing":["Budi","","Ani",""],"supplier":["PT Pemasok"],"buyer":[]})"));

        // Success empties the form, the keyword texts too.
        QVERIFY(Page::vm().files().rows().isEmpty());
        for (int tab = 0; tab < 3; ++tab)
            QVERIFY(m_page->keywordInput(tab)->text().isEmpty());
        QVERIFY(Page::vm().windowDressing().isEmpty() && Page::vm().supplier().isEmpty() &&
                Page::vm().buyer().isEmpty());
        QVERIFY(Page::vm().bankStatementId().isEmpty());
        // Emptied by the app: no "required" message, nothing unsaved.
        QVERIFY(m_page->sessionMessage().isEmpty());
        QVERIFY(!ContextManager::getCustomContext()->value);

        // Events travel in requests of their own and may arrive after the result popup, so their
        // number is waited for before the content is read.
        QTRY_COMPARE(events("Unggah Analisa Mutasi Rekening (Komprehensif)").size(), 1);
        QTRY_COMPARE(events("Success Unggah AMR (Komprehensif)").size(), 1);
        const QJsonObject started = events("Unggah Analisa Mutasi Rekening (Komprehensif)").at(0);
        QCOMPARE(started.value("amrVersion").toString(), QStringLiteral("Komprehensif"));
        QCOMPARE(started.value("numberOfFiles").toInt(), 3);
        QCOMPARE(started.value("fileList").toArray(),
                 QJsonArray({"rekening satu.pdf", "dua.pdf", "tiga.pdf"}));
        const QJsonObject succeeded = events("Success Unggah AMR (Komprehensif)").at(0);
        QCOMPARE(succeeded.value("amrVersion").toString(), QStringLiteral("Komprehensif"));
        QCOMPARE(succeeded.value("numberOfSuccessFiles").toInt(), 3);
        // The three files have 1, 2 and 3 pages, 6 in all.
        QCOMPARE(succeeded.value("totalPageCount").toInt(), 6);
        Q_UNUSED(dir);

        // The data was sent: OK opens the list without asking about unsaved input.
        FakeLeaveConfirmation leave;
        // If the question were asked, this answer would let the navigation through. Reaching the
        // list therefore does not prove that it was skipped; the count in leave.asked does.
        leave.answer = true;
        AppNavigator::instance().setLeaveConfirmation(&leave);
        // The outcome takes clicks once the moment after it appeared has passed.
        QVERIFY(StrayClicks::untilClicksCount(m_page->window->window.get()));
        QTest::mouseClick(m_page->window->find<QWidget>("uploadResultOk"), Qt::LeftButton);
        QTRY_COMPARE(m_page->window->pageNames().last(),
                     AnalisaMutasiRekeningActivityListRoute::name());
        QCOMPARE(leave.asked, 0);
        // The navigator holds the address of a local object, so it has to be released before this
        // function ends.
        AppNavigator::instance().setLeaveConfirmation(nullptr);
    }

    // "totalPageCount" of the success event: the stored vectors' counts (agreed by two
    // outside tools) added up; -1 as soon as one statement needs its password.
    void totalPageCount_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("withProtected");
        QTest::addColumn<int>("total");
        // The expected total is computed from the table next to the vectors, so a new vector needs
        // a line there but no change here.
        QFile table(vectorsDir() + QStringLiteral("/page-counts.tsv"));
        QVERIFY(table.open(QIODevice::ReadOnly));
        QStringList names;
        int total = 0;
        const QList<QByteArray> lines = table.readAll().split('\n');
        // The first line is the header. Lines with fewer than three cells, such as the empty one
        // after the final line break, are passed over.
        for (const QByteArray &line : lines.mid(1)) {
            const QList<QByteArray> cells = line.split('\t');
            if (cells.size() < 3)
                continue;
            QCOMPARE(cells.at(1), cells.at(2)); // the two tools agree
            names << QString::fromUtf8(cells.at(0));
            total += cells.at(1).toInt();
        }
        // Guards against a table that is empty or cut short, with which the "vectors" row would
        // check little or nothing.
        QVERIFY(names.size() >= 5);
        QTest::newRow("vectors") << names << false << total;
        // Two vectors with known counts go along with the protected file. The expected -1 shows
        // that one unreadable count replaces the whole sum instead of being left out of it.
        QTest::newRow("one password-protected") << names.mid(0, 2) << true << -1;
    }
    void totalPageCount()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, withProtected);
        QFETCH(int, total);
        QVERIFY(open());
        QStringList paths;
        for (const QString &name : names) {
            QFile vector(vectorsDir() + QLatin1Char('/') + name);
            QVERIFY(vector.open(QIODevice::ReadOnly));
            paths << file(name, vector.readAll());
        }
        if (withProtected)
            paths << file("terkunci.pdf", protectedPdf());
        fill(paths);
        // The protected file was added last, so its row index is the number of paths minus one: 2
        // for two vectors and the protected file.
        if (withProtected)
            typePassword(int(paths.size()) - 1, QStringLiteral("rahasia"));
        submitAndWait();
        QCOMPARE(resultText(), QStringLiteral("Unggah berkas berhasil"));
        QTRY_COMPARE(events("Success Unggah AMR (Komprehensif)").size(), 1);
        QCOMPARE(events("Success Unggah AMR (Komprehensif)").at(0).value("totalPageCount").toInt(),
                 total);
    }

    // How a submission fails: whether refused or ended without an answer (a reply that
    // cannot be read, no credentials, a file gone), the failure popup tells it, the
    // loading state ends and the form keeps its rows, passwords, name and keywords; the
    // next submission opens a new session with its first file.
    void failures_data()
    {
        // The last two columns are the numbers of upload and process requests the backend must
        // have seen. They show where the submission stopped.
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("popup");
        QTest::addColumn<int>("uploads");
        QTest::addColumn<int>("processed");
        // clang-format off
        QTest::newRow("file 2 refused") << "refuse 2" << "Unggah berkas gagal" << 2 << 0;
        QTest::newRow("file 1 names no session") << "no session 1" << "Unggah berkas gagal" << 1 << 0;
        // The session is already known from file 1, yet a reply to file 2 that names none still
        // counts as a failure.
        QTest::newRow("file 2 names no session") << "no session 2" << "Unggah berkas gagal" << 2 << 0;
        // All three uploads have gone through, so the failure comes from the last step, and its
        // single request shows that it is not repeated by itself.
        QTest::newRow("process refused") << "process refused" << "Unggah berkas gagal" << 3 << 1;
        // Its answer lost after it had left: no failure popup, it may have arrived.
        QTest::newRow("process unanswered") << "process dropped" << QString() << 3 << 1;
        QTest::newRow("undecodable upload reply") << "upload malformed" << "Unggah berkas gagal" << 1 << 0;
        QTest::newRow("undecodable process reply") << "process malformed" << "Unggah berkas gagal" << 3 << 1;
        // The credentials come before the first file, so without them no statement leaves the
        // form.
        QTest::newRow("credential step fails") << "no signature" << "Unggah berkas gagal" << 0 << 0;
        // Gone before the send: told by name, nothing sent (see below).
        QTest::newRow("file 2 vanished") << "vanished 2" << QString() << 0 << 0;
        // clang-format on
    }
    void failures()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, popup);
        QFETCH(int, uploads);
        QFETCH(int, processed);
        QVERIFY(open());
        const QStringList paths{file("a.pdf", pdfOfPages(1)),
                                file("b.pdf", pdfOfPages(2)),
                                file("c.pdf", pdfOfPages(1))};
        fill(paths, {QStringLiteral("x, y"), QStringLiteral("p"), QStringLiteral("q")});
        typePassword(0, QStringLiteral("sandi"));
        // Takes a pointer to the member to be set, so one helper serves both counters. The value
        // is the number of the upload at which the backend misbehaves, counted from 1.
        const auto setCount = [this](int BankStatementState::*field, int at) {
            backend().withData([&](SampleData &d) { d.bankStatements.*field = at; });
        };
        if (scenario == "refuse 2")
            setCount(&BankStatementState::refuseKomprehensifUploadAt, 2);
        else if (scenario == "no session 1")
            setCount(&BankStatementState::komprehensifNoSessionAt, 1);
        else if (scenario == "no session 2")
            setCount(&BankStatementState::komprehensifNoSessionAt, 2);
        else if (scenario == "process refused")
            backend().switches().set("POST", kProcess, FailureSwitch::jsonError(500, "E", "Gagal"));
        else if (scenario == "process dropped")
            backend().switches().set("POST", kProcess, FailureSwitch::drop().always());
        else if (scenario == "upload malformed")
            backend().switches().set("POST", kUpload, FailureSwitch::malformedBody(200));
        else if (scenario == "process malformed")
            backend().switches().set("POST", kProcess, FailureSwitch::malformedBody(200));
        else if (scenario == "no signature")
            backend().switches().set(
                "POST", "/auth/app-generate-signature", FailureSwitch::withStatus(500));
        else if (scenario == "vanished 2")
            QVERIFY(QFile::remove(paths.at(1)));

        submitAndWait();
        QVERIFY(!m_page->window->find<QWidget>("uploadProgressPopup"));
        if (scenario == "vanished 2") {
            // Checked before anything leaves: the file is named, its row goes
            // and the other rows and fields stay for the next try.
            QTRY_VERIFY(m_page->window->find<QWidget>("fileGonePopup"));
            QCOMPARE(m_page->window->find<QLabel>("fileGonePopupText")->text(),
                     AppCopy::instance().tr("file_gone.message").replace("{name}", "b.pdf"));
            QVERIFY(resultText().isEmpty());
            QCOMPARE(backend().log().count("POST", kUpload), 0);
            const Vm &vm = Page::vm();
            QCOMPARE(vm.files().rows().size(), 2);
            QCOMPARE(vm.files().rows().at(0).password, QStringLiteral("sandi"));
            QCOMPARE(vm.sessionName(), QStringLiteral("Sesi Komprehensif"));
            return;
        }
        // An empty expected text means that the result popup must not appear at all, as when the
        // answer to the process call is lost.
        QCOMPARE(resultText(), popup);
        QCOMPARE(backend().log().count("POST", kUpload), uploads);
        QCOMPARE(backend().log().count("POST", kProcess), processed);
        const Vm &vm = Page::vm();
        QCOMPARE(vm.files().rows().size(), 3);
        QCOMPARE(vm.files().rows().at(0).password, QStringLiteral("sandi"));
        QCOMPARE(vm.sessionName(), QStringLiteral("Sesi Komprehensif"));
        QCOMPARE(vm.windowDressing(), QStringLiteral("x, y"));
        QCOMPARE(vm.buyer(), QStringLiteral("q"));
        QCOMPARE(m_page->keywordInput(2)->text(), QStringLiteral("q"));
        QVERIFY(!m_page->submit()->params().isLoading);
        if (popup.isEmpty()) {
            // Its way out opens the activity list; here the form is sent again instead.
            QWidget *maybe = m_page->window->find<QWidget>("maybeReceivedPopup");
            QVERIFY(maybe);
            // Closes the popup directly, without using its own button, which would leave the page
            // and make the second submission impossible.
            m_page->window->layer->closeDialog(maybe);
            QTRY_VERIFY(!m_page->window->find<QWidget>("maybeReceivedPopup"));
        } else {
            QVERIFY(StrayClicks::untilClicksCount(m_page->window->window.get()));
            QTest::mouseClick(m_page->window->find<QWidget>("uploadResultOk"), Qt::LeftButton);
            QTRY_VERIFY(!m_page->window->find<QWidget>("uploadResultPopup"));
            // After a failure OK only closes the popup. The upload page is still the single open
            // page, whereas after a success the same button opens the activity list.
            QCOMPARE(m_page->window->pageNames().size(), 1);
        }

        // The next submission opens a session of its own and sends every row into it.
        backend().switches().reset();
        // These counters are part of the sample data and are not switches, so they are put back to
        // 0 by hand. Otherwise the second submission could fail in the same way as the first.
        backend().withData([](SampleData &d) {
            d.bankStatements.refuseKomprehensifUploadAt = 0;
            d.bankStatements.komprehensifNoSessionAt = 0;
        });
        if (scenario == "vanished 2")
            QVERIFY(!file("b.pdf", pdfOfPages(2)).isEmpty());
        // Without this the requests of the failed attempt would be counted again, and the first
        // process call found below could be the old one.
        backend().log().clear();
        submitAndWait();
        QCOMPARE(resultText(), QStringLiteral("Unggah berkas berhasil"));
        const QList<RecordedRequest> again = backend().log().find("POST", kUpload);
        QCOMPARE(again.size(), 3);
        QVERIFY(again.at(0).part("sessionName"));
        // The first file must not carry the session id of the failed attempt. Reusing it would put
        // the files into a half-filled session.
        QVERIFY(!again.at(0).part("bankStatementId"));
        const QString id = backend().withData(
            [](const SampleData &d) { return d.bankStatements.sessions.constLast().id; });
        QCOMPARE(again.at(2).part("bankStatementId")->content, id.toUtf8());
        QCOMPARE(backend().log().find("POST", kProcess).at(0).queryValue("bankStatementId"), id);
    }

    // The page's refresh empties the form, keywords and alerts included, and fetches no
    // bank list; leaving the page empties it too.
    void refreshAndLeave()
    {
        QVERIFY(open());
        fill({file("a.pdf", pdfOfPages(1))},
             {QStringLiteral("w"), QStringLiteral("s"), QStringLiteral("b")});
        // The refused text file adds an alert beside the existing row, so the refresh has both
        // rows and alerts to clear.
        m_page->drop({file("b.txt", "x")});
        QCOMPARE(Page::vm().files().errors().size(), 1);
        m_page->window->find<QAbstractButton>("refreshButton")->click();
        QTRY_VERIFY(Page::vm().files().rows().isEmpty());
        QVERIFY(Page::vm().files().errors().isEmpty());
        QVERIFY(m_page->sessionName()->text().isEmpty());
        for (int tab = 0; tab < 3; ++tab)
            QVERIFY(m_page->keywordInput(tab)->text().isEmpty());
        QVERIFY(m_page->submit()->params().isDisabled);
        QTRY_VERIFY(!m_page->window->find<QWidget>("fullScreenLoading"));
        QCOMPARE(backend().log().count("GET", "/bank-statement/bank-names"), 0);

        // Fills the form again so that leaving has something to empty. This works only because the
        // refresh cleared the name and the rows first.
        fill({file("c.pdf", pdfOfPages(1))});
        // Destroying the page stands for leaving it. The view model can still be read afterwards,
        // and that is where the check is made.
        m_page.reset();
        QVERIFY(Page::vm().files().rows().isEmpty());
        QVERIFY(Page::vm().sessionName().isEmpty());
    }

    // Each tab shows its own texts and input; switching keeps what was typed in the others.
    void tabsKeepTheirTexts()
    {
        QVERIFY(open());
        QCOMPARE(m_page->form()->currentTab(), 0);
        for (int tab = 0; tab < 3; ++tab) {
            m_page->selectTab(tab);
            QCOMPARE(m_page->form()->currentTab(), tab);
            QVERIFY(m_page->keywordInput(tab)->isVisible());
            QTest::keyClicks(m_page->keywordInput(tab), QStringLiteral("kata%1").arg(tab));
            // One label serves the three tabs, so its text is read again after each switch. Its
            // keys count from 1: tab 0 shows the text of tab_1.
            const QString description =
                m_page->window->find<QLabel>("keywordTabDescription")->text();
            QCOMPARE(description,
                     AppCopy::instance().tr(
                         QStringLiteral("amr_unggah_mutasi.keyword_tab.tab_%1.description")
                             .arg(tab + 1)));
        }
        m_page->selectTab(0);
        QCOMPARE(m_page->keywordInput(0)->text(), QStringLiteral("kata0"));
        // Fixes which tab feeds which field: 0 is windowDressing, 1 is supplier and 2 is buyer. A
        // swap would send keywords under the wrong key of the process body.
        QCOMPARE(Page::vm().windowDressing(), QStringLiteral("kata0"));
        QCOMPARE(Page::vm().supplier(), QStringLiteral("kata1"));
        QCOMPARE(Page::vm().buyer(), QStringLiteral("kata2"));
    }
};

// Generates main() with the application object the widgets need. The .moc file has to be included
// after the class, because a Q_OBJECT class defined in a source file gets its meta-object code
// from there.
QTEST_MAIN(TestAmrKomprehensif)
#include "tst_amr_komprehensif.moc"
