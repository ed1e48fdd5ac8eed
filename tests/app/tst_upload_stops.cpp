// An upload asked about while its files go out, through the real window after
// a real sign-in, for every form that sends a session's files one request at a
// time and by every way the question can be raised at that moment. While the
// question is open the upload holds: the file under way may arrive (and the
// count says so), no other file starts and the session is not handed on.
// "Ya, Hentikan" sends nothing more; staying (the button, or Escape) sends
// every file and hands the session on. The substitute backend holds each
// request until the test lets it answer, so no clock is raced.
#include "app/screen/analisa_mutasi_rekening/amr_test_fixture.h"
#include "support/settle.h"
#include "support/sign_in_window.h"
#include "support/upload_form_fixture.h"

#include "app/components/global/app_drawer.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/lbbpr/lbbpr_upload_popup.h"
#include "app/components/shared/lbbpr/lbbpr_upload_popup_vm.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/click_hold.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/page_stack_router.h"
#include "app/route_pages.h"
#include "app/screen/analisa_mutasi_rekening/upload/esensial/analisa_mutasi_rekening_esensial_upload_mutation_vm.h"
#include "app/screen/analisa_mutasi_rekening/upload/komprehensif/analisa_mutasi_rekening_komprehensif_upload_mutation_vm.h"
#include "app/screen/credit_report/credit_report_upload_screen.h"
#include "app/widgets/button.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/services/app_local_storage.h"
#include "system/state/context_manager.h"
#include "system/upload/credit_report_upload.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One upload form: where it opens, the package it needs, its requests.
struct UploadForm
{
    QString route;
    QString package; // the bank-statement package its page shows; none for the others
    QString session; // the request that opens the session before any file, if any
    QString upload;  // one a file
    QString handOn;  // the session handed on for analysis
};

const QHash<QString, UploadForm> &forms()
{
    static const QHash<QString, UploadForm> table{
        {QStringLiteral("SLIK"),
         {AnalisaSlikUploadRoute::name(), {}, {}, "/slik/upload", "/slik/process"}},
        {QStringLiteral("Pefindo"),
         {AnalisaPefindoUploadRoute::name(), {}, {}, "/pefindo/upload", "/pefindo/process"}},
        {QStringLiteral("Esensial"),
         {AnalisaMutasiRekeningUploadMutationRoute::name(),
          "AMR_ESENSIAL",
          "/bank-statement/generate-session",
          "/bank-statement/upload",
          "/bank-statement/publish"}},
        {QStringLiteral("Komprehensif"),
         {AnalisaMutasiRekeningUploadMutationRoute::name(),
          "AMR_KOMPREHENSIF",
          {},
          "/bank-statement/komprehensif/upload",
          "/bank-statement/komprehensif/process"}},
    };
    return table;
}

constexpr int kFiles = 3;

} // namespace

class TstUploadStops : public SignInWindowTestCase
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    void prepare() override
    {
        SignInWindowTestCase::prepare();
        AmrTest::signIn(env());
        AppLocalStorage &s = store();
        QCoro::waitFor(s.saveBankCode(QStringLiteral("600001")));
        for (const char *code : {"ANALISA_SKOR_KREDIT_PEFINDO", "SLIK"}) {
            const QString appId =
                backend().withData([&](SampleData &data) { return data.appByCode(code)->appId; });
            s.saveAppIdByCode(QString::fromLatin1(code), appId);
        }
        // The backend's data outlive a test: a failure an earlier one set goes.
        backend().withData([](SampleData &data) {
            data.bankStatements.failUploadAt = 0;
            for (CreditBureauState &bureau : data.creditBureaus)
                bureau.failUploadAt = 0;
        });
        ContextManager::resetForTests();
        m_dir = std::make_unique<QTemporaryDir>();
    }

    static AppNavigator &nav() { return AppNavigator::instance(); }

    QString topRoute() const
    {
        const std::optional<PageRouteInfo> top = view()->router()->currentRoute();
        return top ? top->routeName() : QString();
    }

    // The shown, enabled widget of that name on the page.
    template<typename T = QWidget>
    T *shown(const QString &name) const
    {
        QWidget *page = currentPage();
        if (!page)
            return nullptr;
        for (T *widget : page->findChildren<T *>(name)) {
            if (widget->isVisible() && widget->isEnabled())
                return widget;
        }
        return nullptr;
    }

    static UploadBerkasFormVm *formVm(const QString &upload, QWidget *page)
    {
        if (upload == QLatin1String("Esensial"))
            return &AnalisaMutasiRekeningEsensialUploadMutationVm::appWide();
        if (upload == QLatin1String("Komprehensif"))
            return &AnalisaMutasiRekeningKomprehensifUploadMutationVm::appWide();
        // The page is the upload screen itself, or holds it.
        auto *screen = qobject_cast<CreditReportUploadScreen *>(page);
        if (!screen && page)
            screen = page->findChild<CreditReportUploadScreen *>();
        return screen ? screen->vm() : nullptr;
    }

    // The form opened from the dashboard and filled: a session name, three
    // statements, a bank for each where the form asks for one.
    void openFilled(const QString &upload)
    {
        const UploadForm &form = forms().value(upload);
        if (form.package == QLatin1String("AMR_KOMPREHENSIF")) {
            AmrTest::setFlags(backend(),
                              QJsonObject{{"AMR_KOMPREHENSIF", true}, {"AMR_ESENSIAL", false}});
        } else if (form.package == QLatin1String("AMR_ESENSIAL")) {
            // The package reader turns a bank on Esensial into Komprehensif:
            // the Esensial form shows where the app knows the package from
            // before and the bank's flags do not load.
            QCoro::waitFor(store().saveAmrPackage(QStringLiteral("esensial")));
            backend().switches().set(
                "GET", "/feature-flags/get-detail", FailureSwitch::withStatus(500).always());
        }
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        const std::optional<PageRouteInfo> route = RoutePages::routeNamed(form.route);
        QVERIFY(route);
        nav().push(*route);
        // A user fills the form once it has loaded what it shows (its veil is
        // up until then).
        QTRY_VERIFY_WITH_TIMEOUT(waitingIndicators().isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(shown<Input>(QStringLiteral("sessionNameInput")), 10000);
        auto *name = shown<Input>(QStringLiteral("sessionNameInput"))->lineEdit();
        name->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(name, QStringLiteral("Sesi Berhenti"));
        QStringList paths;
        for (int i = 1; i <= kFiles; ++i) {
            const QString path = m_dir->filePath(QStringLiteral("laporan-%1.pdf").arg(i));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(pdfOfPages(2));
        }
        for (int i = 1; i <= kFiles; ++i)
            paths << m_dir->filePath(QStringLiteral("laporan-%1.pdf").arg(i));
        dropOnZone(shown<FileDropzone>(QStringLiteral("uploadDropzone")), paths);
        QTRY_VERIFY(formVm(upload, currentPage()));
        QTRY_COMPARE(formVm(upload, currentPage())->files().rows().size(), kFiles);
        for (int row = 0; row < kFiles; ++row) {
            const QString select = QStringLiteral("rowBank%1").arg(row);
            if (!shown<Select>(select))
                continue;
            // Looked up afresh at every try: the form's rows are built again
            // when the bank names arrive, and a select held across the wait
            // may be gone.
            const auto banks = [&] {
                Select *bank = shown<Select>(select);
                return bank ? bank->params().items : OptionList();
            };
            QTRY_VERIFY(!banks().isEmpty());
            shown<Select>(select)->choose(banks().first().value(QStringLiteral("value")));
        }
        QTRY_VERIFY(!shown<Button>(QStringLiteral("uploadSubmitButton"))->params().isDisabled);
    }

    // The page's shown sidebar entry that leads to another page.
    DrawerTile *otherSidebarEntry() const
    {
        for (DrawerTile *tile : currentPage()->findChildren<DrawerTile *>()) {
            if (tile->isVisible() && !tile->isParent() && !tile->isActive())
                return tile;
        }
        return nullptr;
    }

    void takeWay(const QString &way)
    {
        const auto press = [](QWidget *widget) {
            QVERIFY(widget);
            QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        };
        if (way == QLatin1String("window close"))
            QVERIFY(!view()->close());
        else if (way == QLatin1String("sidebar"))
            press(otherSidebarEntry());
        else if (way == QLatin1String("back"))
            press(shown(QStringLiteral("backButton")));
        else if (way == QLatin1String("home"))
            press(shown(QStringLiteral("appBarHomeButton")));
        else
            QFAIL(qPrintable(way));
    }

    bool questionOnTop() const
    {
        return topDialog() && topDialog()->objectName() == QLatin1String("alertDialogView");
    }

    QString questionText() const
    {
        auto *text = topDialog()->findChild<QLabel *>(QStringLiteral("alertDialogDescription"));
        return text ? text->text() : QString();
    }

    static QString sentOf(int sent)
    {
        return QStringLiteral("%1 dari %2 berkas sudah terkirim").arg(sent).arg(kFiles);
    }

    int count(const QString &path) { return backend().log().count("POST", path); }

private Q_SLOTS:
    // Upload × the moment the question comes and the way it is raised then ×
    // the answer. While a file goes out the progress popup covers the page:
    // only the window's close reaches the question. While the Esensial form
    // opens its session nothing covers the page yet: the header's back and
    // home and the sidebar ask too.
    void theQuestionHoldsTheUpload_data()
    {
        QTest::addColumn<QString>("upload");
        QTest::addColumn<bool>("duringSession");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("answer");
        const QStringList answers{QStringLiteral("alertDialogConfirmButton"),
                                  QStringLiteral("alertDialogCancelButton"),
                                  QStringLiteral("Escape")};
        for (const char *upload : {"SLIK", "Pefindo", "Esensial", "Komprehensif"}) {
            for (const QString &answer : answers)
                QTest::addRow("%s, a file under way, window close, %s", upload, qPrintable(answer))
                    << QString::fromLatin1(upload) << false << QStringLiteral("window close")
                    << answer;
        }
        for (const char *way : {"window close", "back", "home", "sidebar"}) {
            for (const QString &answer : answers.mid(0, 2))
                QTest::addRow("Esensial, its session opening, %s, %s", way, qPrintable(answer))
                    << QStringLiteral("Esensial") << true << QString::fromLatin1(way) << answer;
        }
    }
    void theQuestionHoldsTheUpload()
    {
        QFETCH(QString, upload);
        QFETCH(bool, duringSession);
        QFETCH(QString, way);
        QFETCH(QString, answer);
        const UploadForm &form = forms().value(upload);
        openFilled(upload);
        if (QTest::currentTestFailed())
            return;
        const QPointer<UploadBerkasFormVm> vm = formVm(upload, currentPage());
        QVERIFY(vm);

        // Each request waits at the backend until the test lets it answer.
        const QString held = duringSession ? form.session : form.upload;
        backend().switches().set("POST", held, FailureSwitch::held().always());
        QTest::mouseClick(shown<Button>(QStringLiteral("uploadSubmitButton")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(backend().heldCount(), 1, 10000);

        takeWay(way);
        QTRY_VERIFY(questionOnTop());
        QCOMPARE(topDialog()->findChild<QLabel *>(QStringLiteral("alertDialogTitle"))->text(),
                 QStringLiteral("Hentikan unggahan?"));
        QVERIFY2(questionText().contains(sentOf(0)), qPrintable(questionText()));
        QVERIFY(view()->isVisible());

        // A file under way ends behind the question and is counted there;
        // nothing follows it while the question is open. The session's
        // opening ends only after the answer: a stop given while it was
        // under way holds for the files after it.
        backend().switches().clear("POST", held);
        const int arrived = duringSession ? 0 : 1;
        if (!duringSession) {
            backend().releaseHeld();
            QTRY_VERIFY2(questionText().contains(sentOf(arrived)), qPrintable(questionText()));
            QVERIFY(questionOnTop());
        }

        if (answer == QLatin1String("Escape"))
            QTest::keyClick(view()->modalLayer(), Qt::Key_Escape);
        else
            QTest::mouseClick(topDialog()->findChild<QWidget *>(answer), Qt::LeftButton);
        backend().releaseHeld();
        QTRY_VERIFY_WITH_TIMEOUT(vm && !vm->isSubmitting(), 20000);
        QTRY_VERIFY(env().everyRequestAnswered());

        if (answer == QLatin1String("alertDialogConfirmButton")) {
            // Nothing more left after the answer, and the session was not handed on.
            QCOMPARE(count(form.upload), arrived);
            QCOMPARE(count(form.handOn), 0);
            if (way == QLatin1String("window close"))
                QTRY_VERIFY(!view()->isVisible());
            else
                QTRY_VERIFY(topRoute() != form.route);
        } else {
            QCOMPARE(count(form.upload), kFiles);
            QCOMPARE(count(form.handOn), 1);
            QVERIFY(view()->isVisible());
            QCOMPARE(topRoute(), form.route);
            QTRY_VERIFY(topDialog() &&
                        topDialog()->objectName() == QLatin1String("uploadResultPopup"));
        }
    }

    // The window's close comes while a file goes out, and that file fails:
    // the upload ends behind the question. The question stays, on top of the
    // result that tells the failure, and its answer holds: leaving closes the
    // window, staying shows the result over the form and its rows.
    void anUploadEndingBehindTheQuestionKeepsIt_data()
    {
        QTest::addColumn<QString>("upload");
        QTest::addColumn<bool>("leave");
        for (const char *upload : {"SLIK", "Esensial"}) {
            QTest::addRow("%s, left", upload) << QString::fromLatin1(upload) << true;
            QTest::addRow("%s, stayed", upload) << QString::fromLatin1(upload) << false;
        }
    }
    void anUploadEndingBehindTheQuestionKeepsIt()
    {
        QFETCH(QString, upload);
        QFETCH(bool, leave);
        const UploadForm &form = forms().value(upload);
        openFilled(upload);
        if (QTest::currentTestFailed())
            return;
        const QPointer<UploadBerkasFormVm> vm = formVm(upload, currentPage());
        QVERIFY(vm);
        backend().withData([&](SampleData &data) {
            if (upload == QLatin1String("SLIK"))
                data.creditBureaus[QStringLiteral("slik")].failUploadAt = 1;
            else
                data.bankStatements.failUploadAt = 1;
        });
        backend().switches().set("POST", form.upload, FailureSwitch::held());
        QTest::mouseClick(shown<Button>(QStringLiteral("uploadSubmitButton")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(backend().heldCount(), 1, 10000);

        QVERIFY(!view()->close());
        QTRY_VERIFY(questionOnTop());
        backend().releaseHeld();
        QTRY_VERIFY_WITH_TIMEOUT(vm && !vm->isSubmitting(), 20000);
        QTRY_VERIFY(
            view()->modalLayer()->findChild<QWidget *>(QStringLiteral("uploadResultPopup")));
        QTRY_VERIFY(
            !view()->modalLayer()->findChild<QWidget *>(QStringLiteral("uploadProgressPopup")));
        // Drawn on top, where the user meets it.
        QVERIFY(questionOnTop());
        QWidget *question = topDialog();
        QWidget *hit = view()->modalLayer()->childAt(question->geometry().center());
        QVERIFY(hit == question || question->isAncestorOf(hit));
        QCOMPARE(count(form.upload), 1);

        const QString button = leave ? QStringLiteral("alertDialogConfirmButton")
                                     : QStringLiteral("alertDialogCancelButton");
        // The result that just came ignores clicks for a moment, as every
        // fresh outcome does; the user answers after it.
        timers().advance(ClickHold::holdMs());
        QTest::mouseClick(question->findChild<QWidget *>(button), Qt::LeftButton);
        if (leave) {
            QTRY_VERIFY(!view()->isVisible());
        } else {
            QVERIFY(view()->isVisible());
            QTRY_VERIFY(topDialog() &&
                        topDialog()->objectName() == QLatin1String("uploadResultPopup"));
            QCOMPARE(vm->files().rows().size(), kFiles);
        }
        QCOMPARE(count(form.upload), 1);
        QCOMPARE(count(form.handOn), 0);
    }

    // The monthly reports go in one request from their popup. Each way out
    // of the popup while that request runs (its cross, Escape, a tap beside
    // it, the window's close) asks "Hentikan unggahan?" about them.
    // "Ya, Hentikan" cuts the request off and the page says so (the window's
    // close closes the window); staying keeps the popup, which tells the
    // result when the answer comes.
    void theReportsUploadAsksBeforeItStops_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("stop");
        for (const char *way : {"cross", "Escape", "beside", "window close"}) {
            QTest::addRow("LBBPR, %s, stopped", way) << QString::fromLatin1(way) << true;
            QTest::addRow("LBBPR, %s, kept", way) << QString::fromLatin1(way) << false;
        }
    }
    void theReportsUploadAsksBeforeItStops()
    {
        QFETCH(QString, way);
        QFETCH(bool, stop);
        AppLocalStorage &s = store();
        s.saveAppIdByCode(QStringLiteral("LBBPR"), QStringLiteral("app-lbbpr"));
        QCoro::waitFor(s.saveBankCode(
            backend().withData([](const SampleData &data) { return data.bank.bankCode; })));
        QCoro::waitFor(s.saveBizName(QStringLiteral("BPR Sumber Rejeki")));
        openApp();
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        nav().push(LbbprListRoute());
        QTRY_COMPARE_WITH_TIMEOUT(topRoute(), LbbprListRoute::name(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("lbbprUploadButton")), 10000);
        QTest::mouseClick(shown(QStringLiteral("lbbprUploadButton")), Qt::LeftButton);
        QPointer<LbbprUploadPopup> popup;
        QTRY_VERIFY_WITH_TIMEOUT((popup = qobject_cast<LbbprUploadPopup *>(topDialog())), 10000);
        // Open once it shows its month and that month's files.
        TextEditingController *month = LbbprUploadPopupVM::appWide().periodController();
        QTRY_VERIFY_WITH_TIMEOUT(popup && !month->text().isEmpty() && !popup->isLoading(), 10000);
        const QString period = month->text();

        QStringList paths;
        for (int i = 1; i <= kFiles; ++i) {
            const QString path = m_dir->filePath(QStringLiteral("laporan-%1.txt").arg(i));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("isi laporan");
            paths << path;
        }
        backend().switches().set("POST", "/lbbpr/upload", FailureSwitch::held().always());
        dropOnZone(popup->dropzone(), paths);
        QTRY_COMPARE_WITH_TIMEOUT(backend().heldCount(), 1, 10000);
        QVERIFY(LbbprUploadPopupVM::appWide().isUploading());
        const int listReads = backend().log().count("GET", "/lbbpr");

        if (way == QLatin1String("cross")) {
            QTest::mouseClick(popup->findChild<QWidget *>(QStringLiteral("lbbprPopupClose")),
                              Qt::LeftButton);
        } else if (way == QLatin1String("Escape")) {
            QTest::keyClick(view()->modalLayer(), Qt::Key_Escape);
        } else if (way == QLatin1String("beside")) {
            // The dimmed window beside the popup.
            QWidget *layer = view()->modalLayer();
            QWidget *barrier = layer->childAt(QPoint(5, 5));
            QVERIFY(barrier && barrier != popup && !popup->isAncestorOf(barrier));
            QTest::mouseClick(barrier, Qt::LeftButton, {}, barrier->mapFrom(layer, QPoint(5, 5)));
        } else {
            QVERIFY(!view()->close());
        }
        QTRY_VERIFY(questionOnTop());
        QCOMPARE(topDialog()->findChild<QLabel *>(QStringLiteral("alertDialogTitle"))->text(),
                 QStringLiteral("Hentikan unggahan?"));
        QVERIFY2(questionText().contains(period) &&
                     questionText().contains(QStringLiteral("%1 berkas").arg(kFiles)),
                 qPrintable(questionText()));
        QVERIFY(popup);
        QVERIFY(view()->isVisible());

        const QLatin1String answer(stop ? "alertDialogConfirmButton" : "alertDialogCancelButton");
        QTest::mouseClick(topDialog()->findChild<QWidget *>(answer), Qt::LeftButton);
        if (stop) {
            QTRY_VERIFY(!LbbprUploadPopupVM::appWide().isUploading());
            if (way == QLatin1String("window close")) {
                QTRY_VERIFY(!view()->isVisible());
            } else {
                QTRY_VERIFY(!popup);
                QVERIFY(view()->isVisible());
                QVERIFY(ToastHelper::current());
                QCOMPARE(
                    ToastHelper::current()->message(),
                    QStringLiteral("Unggahan berkas LBBPR periode %1 dihentikan.").arg(period));
            }
            backend().switches().clear("POST", "/lbbpr/upload");
            backend().releaseHeld();
            return;
        }
        // Kept: the popup stays over the page and tells the result.
        QTRY_VERIFY(!questionOnTop());
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(topDialog(), popup.data());
        QVERIFY(LbbprUploadPopupVM::appWide().isUploading());
        backend().switches().clear("POST", "/lbbpr/upload");
        backend().releaseHeld();
        QTRY_VERIFY_WITH_TIMEOUT(!LbbprUploadPopupVM::appWide().isUploading(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(backend().log().count("GET", "/lbbpr"), listReads + 1, 10000);
        QVERIFY(popup && popup->isVisible());
        QVERIFY(!LbbprUploadPopupVM::appWide().uploadFailure());
        QCOMPARE(backend().log().count("POST", "/lbbpr/upload"), 1);
        // Ended, the upload asks nothing: the cross closes.
        QTest::mouseClick(popup->findChild<QWidget *>(QStringLiteral("lbbprPopupClose")),
                          Qt::LeftButton);
        QTRY_VERIFY(!popup);
        QVERIFY(!questionOnTop());
    }
};

QTEST_MAIN(TstUploadStops)
#include "tst_upload_stops.moc"
