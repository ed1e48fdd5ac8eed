// Renders the information pages and the registration form at 1366 by 768 to
// PNG files under the build folder (screens_render/), so that a person can
// look at them: each page as the window shows it, and the whole scrolled
// column of the long pages.
#include "support/backend_test_environment.h"
#include "support/component_env.h"
#include "support/render_checks.h"

#include "app/components/global/app_bar_view.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/tform_input_text_field.h"
#include "app/components/shared/modal_layer.h"
#include "app/screen/contact_us/contact_us_screen.h"
#include "app/screen/privacy_policy/privacy_policy_screen.h"
#include "app/screen/register_bpr/register_bpr_screen.h"
#include "app/screen/terms_and_conditions/terms_and_conditions_screen.h"
#include "app/widgets/tbutton_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

class TstScreensRender : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void documents_data();
    void documents();
    void documentWithoutText();
    void contactUs();
    void registerForm();

private:
    bool save(QWidget *widget, const QString &name);
    // The top bar a page gets from the route table, once its sign-in check has
    // ended (nobody is signed in: it offers "Login").
    static AppBarView *topBar(bool showHomeIcon) { return new AppBarView(showHomeIcon, false); }
    static bool barSettled(QWidget *page);

    std::unique_ptr<BackendTestEnvironment> m_backend;
    QDir m_dir;
};

bool TstScreensRender::barSettled(QWidget *page)
{
    auto *bar = page->findChild<AppBarView *>();
    return bar && QTest::qWaitFor([bar] { return bar->loginButton() != nullptr; }, 10000);
}

namespace {
const QSize kWindow(1366, 768);

// A shown 1366 by 768 window with the page filling it and a modal layer.
struct Window
{
    explicit Window(QWidget *page)
        : window(new QWidget)
    {
        page->setParent(window.get());
        page->setGeometry(QRect(QPoint(), kWindow));
        window->resize(kWindow);
        layer = new ModalLayer(window.get());
        window->show();
    }
    std::unique_ptr<QWidget> window;
    ModalLayer *layer;
};
} // namespace

void TstScreensRender::initTestCase()
{
    // The bars' sign-in check reads a store of its own, in a temporary folder.
    m_backend = std::make_unique<BackendTestEnvironment>();
    QVERIFY(m_backend->isReady());
    ComponentEnv::init();
    m_dir = QDir(QStringLiteral(SCREENS_RENDER_DIR));
    QVERIFY(m_dir.mkpath(QStringLiteral(".")));
}

bool TstScreensRender::save(QWidget *widget, const QString &name)
{
    // Let the layouts settle: a document's height follows its width, and a
    // scroll bar that appears narrows the page, which lays it out again. Each
    // pass handles the layout requests the last one posted.
    for (int pass = 0; pass < 8; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    // No text of the page is cut, and an open dialog lies inside the window.
    CHECK_SHOT(widget->window());
    if (ModalLayer *layer = ModalLayer::of(widget); layer && layer->topDialog())
        CHECK_INSIDE(layer->topDialog(), widget->window());
    const QImage image = widget->grab().toImage();
    return !image.isNull() && image.save(m_dir.filePath(name + QStringLiteral(".png")));
}

void TstScreensRender::documents_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("terms") << QStringLiteral("terms_and_conditions");
    QTest::newRow("privacy") << QStringLiteral("privacy_policy");
}

void TstScreensRender::documents()
{
    QFETCH(QString, which);
    HtmlDocumentPage *page =
        which.startsWith(u't')
            ? static_cast<HtmlDocumentPage *>(new TermsAndConditionsScreen(topBar(true)))
            : new PrivacyPolicyScreen(topBar(true));
    QSignalSpy read(page, &HtmlDocumentPage::documentRead);
    Window w(page);
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    QVERIFY(!read.isEmpty() || read.wait(2000));
    QVERIFY(barSettled(page));
    QVERIFY(save(w.window.get(), which));
    QVERIFY(save(page->scrollArea()->widget(), which + QStringLiteral("_full")));
    page->scrollArea()->verticalScrollBar()->setValue(
        page->scrollArea()->verticalScrollBar()->maximum());
    QVERIFY(save(w.window.get(), which + QStringLiteral("_end")));
}

void TstScreensRender::documentWithoutText()
{
    auto *page = new HtmlDocumentPage(QStringLiteral(":/no/such/document.html"), nullptr);
    QSignalSpy read(page, &HtmlDocumentPage::documentRead);
    Window w(page);
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    QVERIFY(!read.isEmpty() || read.wait(2000));
    QVERIFY(save(w.window.get(), QStringLiteral("document_without_text")));
}

void TstScreensRender::contactUs()
{
    auto *page = new ContactUsScreen(topBar(true));
    Window w(page);
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    QVERIFY(barSettled(page));
    QVERIFY(save(w.window.get(), QStringLiteral("contact_us")));
    QVERIFY(save(page->scrollArea()->widget(), QStringLiteral("contact_us_full")));
    // A narrow window: the complaint steps take more runs.
    w.window->resize(700, 768);
    page->setGeometry(0, 0, 700, 768);
    QVERIFY(save(page->scrollArea()->widget(), QStringLiteral("contact_us_narrow_full")));
}

void TstScreensRender::registerForm()
{
    auto *page = new RegisterBprScreen(topBar(false));
    Window w(page);
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    QVERIFY(barSettled(page));
    QVERIFY(save(w.window.get(), QStringLiteral("register_bpr")));
    QVERIFY(save(page->scrollArea()->widget(), QStringLiteral("register_bpr_full")));

    auto type = [page](RegisterBprScreen::Field field, const QString &text) {
        QLineEdit *edit = page->field(field)->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, text);
    };
    type(RegisterBprScreen::npwpNumber, QStringLiteral("01.234.567"));
    type(RegisterBprScreen::email, QStringLiteral("admin@bpr.c"));
    QVERIFY(save(page->scrollArea()->widget(), QStringLiteral("register_bpr_errors_full")));

    page->field(RegisterBprScreen::npwpNumber)->lineEdit()->clear();
    page->field(RegisterBprScreen::email)->lineEdit()->clear();
    type(RegisterBprScreen::certificateNumber, QStringLiteral("AHU-0012.AH.01.01"));
    type(RegisterBprScreen::npwpNumber, QStringLiteral("012345678901000"));
    type(RegisterBprScreen::companyName, QStringLiteral("PT BPR Sejahtera"));
    type(RegisterBprScreen::email, QStringLiteral("admin.bpr@sejahtera.co"));
    type(RegisterBprScreen::password, QStringLiteral("Rahasia1"));
    type(RegisterBprScreen::directorPhone, QStringLiteral("081234567890"));
    QVERIFY(page->isFormValid());
    QVERIFY(save(page->scrollArea()->widget(), QStringLiteral("register_bpr_valid_full")));

    page->showTnc();
    QVERIFY(save(w.window.get(), QStringLiteral("register_bpr_terms_dialog")));
    page->showPrivacyPolicy();
    QVERIFY(save(w.window.get(), QStringLiteral("register_bpr_privacy_dialog")));
}

QTEST_MAIN(TstScreensRender)
#include "tst_screens_render.moc"
