// The terms, privacy and contact pages: the shipped documents, the spinner
// while there is no text, links through the browser opener only, and the
// contact page's texts and complaint steps.
#include "support/component_env.h"

#include "app/components/shared/consent_letter/html_document_view.h"
#include "app/components/shared/external_url_opener.h"
#include "app/components/shared/footer/footer.h"
#include "app/screen/contact_us/contact_us_screen.h"
#include "app/screen/privacy_policy/privacy_policy_screen.h"
#include "app/screen/terms_and_conditions/terms_and_conditions_screen.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "app/widgets/wrap_layout.h"
#include "constants/deployment_texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

// The pages read their document after they are built, so the tests attach a spy, host the page,
// wait for the read and only then look at the result. Links are checked through a replaceable
// opener, so no browser starts.
class TstInformationPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ComponentEnv::init(); }
    // Runs after every row, also one that failed halfway. The openers installed below capture a
    // local list by reference, so they must not stay installed for the next row.
    void cleanup() { ExternalUrlOpener::setOpenerForTests(nullptr); }

    void shippedDocument_data();
    void shippedDocument();
    void noTextKeepsSpinner_data();
    void noTextKeepsSpinner();
    void documentShowsInFullInThePageScroll();
    void headingsTakeTheAppStyle();
    void linksOpenOnlyWebAddresses_data();
    void linksOpenOnlyWebAddresses();
    void eachLinkIsAKeyStopOverItsText();

    void contactTextsComeFromDeploymentAndTranslations();
    void complaintStepsWrapAtTheirWidth();
};

namespace {

// The host window takes the page and deletes it.
HtmlDocumentPage *makePage(const QString &which)
{
    // Any name other than "terms" gives the privacy page.
    if (which == QLatin1String("terms"))
        return new TermsAndConditionsScreen;
    return new PrivacyPolicyScreen;
}

// The read is queued when the page is built; the spy must exist before it runs.
bool waitForRead(QSignalSpy &read)
{
    // The signal may already have come while the host was being shown. Waiting then would look for
    // a second one and time out, so the recorded signals are checked first.
    return !read.isEmpty() || read.wait(2000);
}

} // namespace

void TstInformationPages::shippedDocument_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("terms") << QStringLiteral("terms");
    QTest::newRow("privacy") << QStringLiteral("privacy");
}

void TstInformationPages::shippedDocument()
{
    QFETCH(QString, which);
    HtmlDocumentPage *page = makePage(which);
    // Created before the host, because showing the window can run the event loop and with it the
    // queued read.
    QSignalSpy read(page, &HtmlDocumentPage::documentRead);
    // Built first, read after: the spinner is there until then.
    QVERIFY(page->isLoading());
    // The page is not on screen yet, so isVisible() would be false for every child. isHidden()
    // tells only whether the spinner itself was hidden.
    QVERIFY(!page->spinner()->isHidden());
    ComponentEnv::Host host(page, {1366, 768});
    QVERIFY(host.ready());
    QVERIFY(waitForRead(read));

    QVERIFY(!page->isLoading());
    QVERIFY(!page->spinner()->isVisible());
    QVERIFY(page->documentView()->isVisible());
    QVERIFY(page->footer() && page->footer()->isVisible());
    const QString plain = page->documentView()->toPlainText();
    // More than 500 characters of plain text rules out an empty or nearly empty document; a
    // failure prints the first 200.
    QVERIFY2(plain.size() > 500, qPrintable(plain.left(200)));
    // The document needs nothing from outside the app.
    QVERIFY2(page->documentView()->refusedResources().isEmpty(),
             qPrintable(page->documentView()->refusedResources().join(u' ')));
    // Every link the document carries can be opened in the browser.
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    // The links are taken from the HTML source, so only double-quoted href values are seen. A
    // document without links passes.
    auto links = href.globalMatch(page->documentText());
    while (links.hasNext()) {
        const QString link = links.next().captured(1);
        QVERIFY2(ExternalUrlOpener::canOpen(QUrl(link)), qPrintable(link));
    }
}

void TstInformationPages::noTextKeepsSpinner_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("empty document") << true;
    QTest::newRow("missing document") << false;
}

void TstInformationPages::noTextKeepsSpinner()
{
    QFETCH(bool, fileExists);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.html"));
    // Opening for writing is enough to create a file of zero length. The QFile closes at the end
    // of this block, before the page looks at the path.
    if (fileExists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    auto *page = new HtmlDocumentPage(path, nullptr);
    QSignalSpy read(page, &HtmlDocumentPage::documentRead);
    ComponentEnv::Host host(page, {1366, 768});
    QVERIFY(host.ready());
    // documentRead is expected even when there is nothing to show. Without this wait the checks
    // below would pass merely because the read had not run yet.
    QVERIFY(waitForRead(read));
    QVERIFY(page->isLoading());
    QVERIFY(page->spinner()->isVisible());
    QVERIFY(!page->documentView()->isVisible());
}

void TstInformationPages::documentShowsInFullInThePageScroll()
{
    HtmlDocumentPage *page = makePage(QStringLiteral("terms"));
    QSignalSpy read(page, &HtmlDocumentPage::documentRead);
    ComponentEnv::Host host(page, {1366, 768});
    QVERIFY(host.ready());
    QVERIFY(waitForRead(read));
    HtmlDocumentView *view = page->documentView();
    // The view is as tall as its text: nothing to scroll inside it.
    QTRY_COMPARE(view->verticalScrollBar()->maximum(), 0);
    // The text must be taller than the 768 high window, otherwise the page would have no reason to
    // scroll and the next check would mean little.
    QVERIFY(view->height() > 768);
    // The page scrolls as a whole instead, down to the footer.
    QTRY_VERIFY(page->scrollArea()->verticalScrollBar()->maximum() > 0);
    // y() is relative to the parent, so this comparison relies on the footer and the view having
    // the same one.
    QTRY_VERIFY(page->footer()->y() >= view->y() + view->height());
}

void TstInformationPages::headingsTakeTheAppStyle()
{
    HtmlDocumentView view;
    // The nested bold tag splits the heading into more than one fragment, so the loop below also
    // shows that inline markup does not escape the heading style.
    view.showDocument(QStringLiteral("<h1>Judul <b>tebal</b></h1><p>Isi</p>"));
    const QTextBlock heading = view.document()->begin();
    for (auto it = heading.begin(); !it.atEnd(); ++it) {
        const QFont font = it.fragment().charFormat().font();
        QCOMPARE(font.pixelSize(), 20);
        QCOMPARE(font.weight(), QFont::Bold);
        // The QRgb constructor of QColor ignores the alpha byte, so the expected colour is the
        // opaque #1c3c6b.
        QCOMPARE(it.fragment().charFormat().foreground().color(), QColor(0xFF1C3C6B));
    }
    QCOMPARE(heading.next().charFormat().font().pixelSize(), 16);
}

void TstInformationPages::linksOpenOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << QStringLiteral("https://www.talvynconnect.example/bantuan") << true;
    QTest::newRow("http") << QStringLiteral("http://example.org/a?b=c") << true;
    QTest::newRow("mail") << QStringLiteral("mailto:someone@example.org") << false;
    QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("relative") << QStringLiteral("bantuan.html") << false;
    // The scheme alone is not enough: an https address without a host is refused as well.
    QTest::newRow("no host") << QStringLiteral("https:///path") << false;
}

void TstInformationPages::linksOpenOnlyWebAddresses()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    QList<QUrl> seen;
    // Stands in for the browser and records what would have been opened. Returning true reports
    // success to the caller.
    ExternalUrlOpener::setOpenerForTests([&seen](const QUrl &url) {
        seen << url;
        return true;
    });
    HtmlDocumentView view;
    // Escaped so that characters such as & or a quote in a link cannot break the attribute.
    view.showDocument(QStringLiteral("<p><a href=\"%1\">tautan</a></p>").arg(link.toHtmlEscaped()));
    view.resize(400, view.sizeHint().height());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A click inside the link's text.
    QTextCursor inside = view.document()->find(QStringLiteral("tautan"));
    QVERIFY(!inside.isNull());
    // The word has six letters, so three past its start is the middle of the link, well away from
    // its edges.
    inside.setPosition(inside.selectionStart() + 3);
    const QRect at = view.cursorRect(inside);
    // cursorRect() answers in viewport coordinates, so the click goes to the viewport and not to
    // the view itself.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at.center());
    // A refused link must not reach the opener at all, so the list stays empty.
    QCOMPARE(seen.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(seen.first(), QUrl(link));
}

// The keys reach each link, in reading order, through a stop that lies over
// the link's text wherever the width puts it; Space there opens it as a click.
void TstInformationPages::eachLinkIsAKeyStopOverItsText()
{
    QList<QUrl> seen;
    ExternalUrlOpener::setOpenerForTests([&seen](const QUrl &url) {
        seen << url;
        return true;
    });
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    // Gives the Tab key a known starting point ahead of the view.
    auto *before = new QLineEdit;
    column->addWidget(before);
    auto *view = new HtmlDocumentView;
    column->addWidget(view);
    view->showDocument(QStringLiteral(
        "<p>Baca <a href=\"https://a.example/syarat\">syarat <b>layanan</b> kami</a> dan "
        "isi panjang yang membungkus baris demi baris sebelum tautan kedua, "
        "<a href=\"https://b.example/bantuan\">pusat bantuan</a>.</p>"));
    window.resize(600, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The stops are found by their button base class. The checks below rely on the list being in
    // reading order.
    const QList<QAbstractButton *> stops = view->findChildren<QAbstractButton *>();
    QCOMPARE(stops.size(), 2);
    // Each stop lies over its link's words, at this width and a narrower one.
    const auto coversText = [view](const QAbstractButton *stop, const QString &words) {
        // The search runs over the block's text without its formatting, so it finds the first link
        // although a bold word divides it.
        const QTextCursor found = view->document()->find(words);
        if (found.isNull())
            return false;
        // Looks at one position in from each end. A link that wraps onto a second line therefore
        // needs a stop that spans both lines.
        for (int at : {found.selectionStart() + 1, found.selectionEnd() - 1}) {
            QTextCursor one(view->document());
            one.setPosition(at);
            if (!stop->geometry().contains(view->cursorRect(one).center()))
                return false;
        }
        return true;
    };
    // The narrow width makes the text wrap anew, so the stops have to be moved and not only placed
    // once.
    for (int width : {600, 260}) {
        window.resize(width, 400);
        // Waits until the layout has passed the new width on to the view. Doubling the left margin
        // assumes that the right one is equal.
        QTRY_COMPARE(view->width(), width - 2 * column->contentsMargins().left());
        QVERIFY2(coversText(stops.at(0), QStringLiteral("syarat layanan kami")),
                 qPrintable(QString::number(width)));
        QVERIFY2(coversText(stops.at(1), QStringLiteral("pusat bantuan")),
                 qPrintable(QString::number(width)));
        // Overlapping stops would leave it unclear which link a click or the focus belongs to.
        QVERIFY(!stops.at(0)->geometry().intersects(stops.at(1)->geometry()));
    }
    // Tab goes through them in order from the field above, then leaves.
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), stops.at(0));
    QCOMPARE(stops.at(0)->accessibleName(), QStringLiteral("syarat layanan kami"));
    QTest::keyClick(stops.at(0), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), stops.at(1));
    QTest::keyClick(stops.at(1), Qt::Key_Space);
    // Moving the focus over the first link must not open it, so the second address is the only one
    // recorded.
    QCOMPARE(seen, QList<QUrl>{QUrl(QStringLiteral("https://b.example/bantuan"))});
}

void TstInformationPages::contactTextsComeFromDeploymentAndTranslations()
{
    auto *screen = new ContactUsScreen;
    ContactUsScreen &page = *screen;
    ComponentEnv::Host host(screen, {1366, 768});
    QVERIFY(host.ready());
    // A missing widget yields a marker text instead of a null access, so the comparison fails with
    // the name of the widget in its message.
    auto text = [&page](const QString &name) {
        auto *found = page.findChild<StyledText *>(name);
        return found ? found->text() : QStringLiteral("<missing %1>").arg(name);
    };
    QCOMPARE(text(QStringLiteral("contactUsHeadOfficeText")), DeploymentTexts::headOfficeLabel());
    QCOMPARE(text(QStringLiteral("contactUsAddressText")), DeploymentTexts::officeAddress());
    // Two line breaks make an address of three lines.
    QCOMPARE(DeploymentTexts::officeAddress().count(u'\n'), 2);

    // Every visible text found its translation.
    QStringList shown = {text(QStringLiteral("contactUsCustomerServiceTitleText")),
                         text(QStringLiteral("contactUsAddressTitle")),
                         text(QStringLiteral("contactUsComplaintTitleText")),
                         text(QStringLiteral("contactUsResolutionTitleText"))};
    for (int i = 0; i < 4; ++i)
        shown << text(QStringLiteral("contactUsComplaintText_%1").arg(i));
    for (int i = 0; i < 3; ++i)
        shown << text(QStringLiteral("contactUsResolutionText_%1").arg(i));
    // The note is a QLabel and not a StyledText, so the text() helper cannot find it.
    auto *note = page.findChild<QLabel *>(QStringLiteral("contactUsComplaintNote"));
    QVERIFY(note);
    shown << note->text();
    for (const QString &s : std::as_const(shown)) {
        // An underscore is taken as the sign of a translation key shown in place of its text. A
        // genuine text with an underscore would fail here too.
        QVERIFY2(!s.isEmpty() && !s.contains(u'_') && !s.startsWith(QLatin1String("<missing")),
                 qPrintable(s));
    }
    QVERIFY(page.footer());

    // The index counts from zero and the label from one, padded to two digits: 0 gives "01." and 3
    // gives "04.".
    QCOMPARE(ContactUsScreen::stepNumber(0), QStringLiteral("01."));
    QCOMPARE(ContactUsScreen::stepNumber(3), QStringLiteral("04."));
}

void TstInformationPages::complaintStepsWrapAtTheirWidth()
{
    auto *screen = new ContactUsScreen;
    ContactUsScreen &page = *screen;
    WrapLayout *steps = page.stepsLayout();
    QVERIFY(steps);
    // Four steps of 200 and three gaps of 20 need 860.
    QCOMPARE(steps->runCount(1134), 1);
    QCOMPARE(steps->runCount(860), 1);
    // One pixel short of four, three steps still fit (640), which leaves runs of three and one.
    QCOMPARE(steps->runCount(859), 2);
    QCOMPARE(steps->runCount(420), 2);
    // Two steps and a gap need 420, so at 419 each step stands alone.
    QCOMPARE(steps->runCount(419), 4);
    // Narrower than a single step, a run still takes one; the count does not go beyond the number
    // of steps.
    QCOMPARE(steps->runCount(100), 4);

    ComponentEnv::Host host(screen, {700, 768});
    QVERIFY(host.ready());
    // The third step leaves the first run only when the content is under 640 wide, so the page's
    // own margins must take more than 60 of the 700. The message prints both widths for that
    // reason.
    QTRY_VERIFY2(page.stepWidgets().at(2)->y() > page.stepWidgets().at(0)->y(),
                 qPrintable(QStringLiteral("steps %1 wide, content %2 wide")
                                .arg(page.stepWidgets().at(0)->parentWidget()->width())
                                .arg(page.scrollArea()->widget()->width())));
    // Wrapping moves the steps but must not squeeze them.
    for (QWidget *step : page.stepWidgets())
        QCOMPARE(step->width(), ContactUsScreen::kStepWidth);
    // Runs stand 10 apart.
    const QWidget *first = page.stepWidgets().at(0);
    const QWidget *third = page.stepWidgets().at(2);
    // Only a lower bound, because a taller neighbour in the first run pushes the third step
    // further down.
    QVERIFY(third->y() >= first->y() + first->height() + 10);
}

QTEST_MAIN(TstInformationPages)
#include "tst_information_pages.moc"
