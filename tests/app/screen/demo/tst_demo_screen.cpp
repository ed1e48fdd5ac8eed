// The component gallery in the app's window: its route, its item bar, the
// pages' own state, and the theme and language switches.
#include "gallery_fixture.h"
#include "support/manual_timers.h"
#include "support/settle.h"

#include "app/components/shared/image/network_image_loader.h"
#include "app/components/shared/modal_layer.h"
#include "app/screen/demo/button_list_screen.h"
#include "app/screen/demo/gallery_switch.h"
#include "app/screen/demo/image_list_screen.h"
#include "app/screen/demo/indicator_list_screen.h"
#include "app/screen/demo/input_list_screen.h"
#include "app/screen/demo/localization_list_screen.h"
#include "app/screen/demo/navigation_list_screen.h"
#include "app/screen/demo/scroll_view_list_screen.h"
#include "app/screen/demo/theme_list_screen.h"
#include "style_kit/app/components/button/app_dropdown.h"
#include "style_kit/app/components/button/app_elevated_button.h"
#include "style_kit/app/components/image/app_cached_image.h"
#include "style_kit/app/components/indicator/app_dot_indicator_view.h"
#include "style_kit/app/components/indicator/pin_code_indicator.h"
#include "style_kit/app/components/input/app_input.h"
#include "style_kit/app/components/navigation/app_bottom_navigation_bar.h"
#include "style_kit/app/components/popup/app_toast_view.h"
#include "style_kit/app/components/scroll_view/app_nested_with_sub_header_scroll_view.h"
#include "style_kit/app/components/scroll_view/app_single_child_scroll_view.h"
#include "style_kit/app/components/text/app_text.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/popup/app_dialog.h"
#include "style_kit/system/popup/app_toast.h"
#include "style_kit/system/style/theme/app_theme.h"
#include "utils/app_clock.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

namespace {

// Indexes shared by the item bar, the page stack and the label list, so a page that moves in the
// gallery must move here too. The enum is unscoped and passes as a plain int, but the data rows
// still cast to int, because a test column of type int takes only that exact type.
enum Position {
    buttonPage = 0,
    indicatorPage = 3,
    inputPage = 4,
    errorPage = 7,
    imagePage = 8,
    listPage = 9,
    navigationPage = 10,
    scrollViewPage = 11,
    popupPage = 15,
    languagePage = 17,
    themePage = 18,
};

// Searches the whole tree under root and yields null unless one descendant matches both the type
// and the object name. Without a template argument it looks for buttons, which is what most clicks
// need; indicators are asked for by their own type.
template<typename T = QAbstractButton>
T *named(QWidget *root, const char *name)
{
    return root->findChild<T *>(QLatin1String(name));
}

} // namespace

// One fixture serves the whole program, but its window is built and dropped around every test
// function and every data row. Tests can therefore count on starting at the button page and need
// not undo their navigation.
class TestDemoScreen : public QObject
{
    Q_OBJECT

    GalleryFixture m_gallery;

    // Looked up afresh on each call, since the screen belongs to the window of the running test.
    // It is null while another route is in front.
    DemoScreen *demo() const { return m_gallery.demo(); }
    // The events go straight to the given widget, at its centre, even if something else covers it
    // on screen. Tests that care about what lies on top must find the target through the layer
    // itself.
    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }

private Q_SLOTS:
    void initTestCase() { m_gallery.initOnce(); }
    void init()
    {
        // The clock is fixed before the window is built, so whatever reads the date during
        // construction already sees 5 March 2024. The date picker test derives its expected days
        // from this.
        AppClock::setSource([] { return QDateTime(QDate(2024, 3, 5), QTime(10, 30)); });
        m_gallery.open();
    }
    void cleanup()
    {
        // The dialog service is a shared instance that outlives the window, so its popup state is
        // cleared while the window still exists, and the next test starts with none open. The
        // fixed clock goes last, after the widgets that may read it.
        AppDialog::instance().resetPopUp();
        m_gallery.close();
        AppClock::setSource(nullptr);
    }

    void opensOnTheButtonPage()
    {
        QCOMPARE(AppNavigator::instance().getCurrentRouteName(), DemoRoute::name());
        QCOMPARE(demo()->selectedIndex(), 0);
        QCOMPARE(demo()->navigationBar()->currentIndex(), 0);
        QVERIFY(m_gallery.page<ButtonListScreen>(buttonPage));
        QCOMPARE(demo()->stack()->currentOpacity(buttonPage), 1.0);
        // Opacity alone would not show that a hidden page is out of reach of the mouse, so input
        // is checked separately for the front page and for one behind it.
        QVERIFY(demo()->stack()->takesInput(buttonPage));
        QVERIFY(!demo()->stack()->takesInput(indicatorPage));

        const QStringList labels = DemoScreen::itemLabels();
        QCOMPARE(labels.size(), demo()->pages().size());
        // A set drops duplicates, so equal sizes mean that no two items share a label.
        QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
        // The fixture has loaded Indonesian by now, yet the label is expected in English: item
        // labels do not follow the app's language.
        QCOMPARE(labels.at(languagePage), QStringLiteral("Language"));
    }

    void everyControlIsNamed()
    {
        // Offenders are gathered as page/class pairs and reported together at the end, so one run
        // lists all of them instead of stopping at the first.
        QStringList unnamed;
        for (QWidget *page : demo()->pages()) {
            QList<QWidget *> controls;
            // The search is recursive, so controls nested inside composite widgets need a name as
            // well. Each kind has its own pass because the three share no base class narrower than
            // QWidget.
            for (QAbstractButton *w : page->findChildren<QAbstractButton *>())
                controls.append(w);
            for (QLineEdit *w : page->findChildren<QLineEdit *>())
                controls.append(w);
            for (QComboBox *w : page->findChildren<QComboBox *>())
                controls.append(w);
            for (QWidget *w : controls) {
                if (w->objectName().isEmpty() && !w->inherits("QScrollBar"))
                    unnamed.append(page->objectName() + u'/' + w->metaObject()->className());
            }
        }
        // The bar's items are not children of the pages, so the loop above does not reach them.
        for (int i = 0; i < demo()->navigationBar()->count(); ++i)
            QVERIFY(!demo()->navigationBar()->itemButton(i)->objectName().isEmpty());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
    }

    void itemsSelectTheirPages_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("pageName");
        // Tapping the item that is already selected must leave its page in front.
        QTest::newRow("the selected item") << int(buttonPage) << "buttonListScreen";
        QTest::newRow("language") << int(languagePage) << "localizationListScreen";
        // Its icon is the list page's; its page is its own.
        QTest::newRow("scroll view") << int(scrollViewPage) << "scrollViewListScreen";
        QTest::newRow("list") << int(listPage) << "listItemScreen";
        QTest::newRow("theme") << int(themePage) << "themeListScreen";
    }
    void itemsSelectTheirPages()
    {
        QFETCH(int, position);
        QFETCH(QString, pageName);
        m_gallery.select(position);
        QCOMPARE(demo()->page(position)->objectName(), pageName);
        QCOMPARE(demo()->navigationBar()->currentIndex(), position);
        // The pages left behind end hidden: their opaque parts must not
        // cover the shown page.
        for (int i = 0; i < demo()->pages().size(); ++i) {
            // Input has to be right as soon as select() returns, whereas visibility may follow a
            // little later, hence the plain comparison here and the waiting one below.
            QCOMPARE(demo()->stack()->takesInput(i), i == position);
            QTRY_COMPARE(demo()->page(i)->isVisible(), i == position);
        }
    }

    void listTilesShowTheirLabelsWhole()
    {
        m_gallery.select(listPage);
        const QList<AppText *> texts = demo()->page(listPage)->findChildren<AppText *>();
        QCOMPARE(texts.size(), 9); // eight tiles, one with a subtitle
        // Two conditions, because a label can be clipped by a narrow box without being elided. On
        // failure the message is the text of the label concerned.
        for (const AppText *text : texts)
            QVERIFY2(!text->isElided() && text->width() >= text->sizeHint().width(),
                     qPrintable(text->text()));
    }

    void aTappedItemScrollsTowardsTheMiddle()
    {
        ScrollableNavigationBar *bar = demo()->navigationBar();
        // Five items span the window: 1366 / 5 gives 273 in whole pixels.
        QCOMPARE(bar->itemWidth(), GalleryFixture::windowSize.width() / 5);
        m_gallery.select(scrollViewPage);
        // The offset that puts the item's centre at the viewport's centre. With a viewport as wide
        // as the window, this is 273 * 11 + 136 - 683 = 2456. Item 11 is far enough from both ends
        // for the scroll bar not to clamp the value; an item near an end would not reach the
        // middle.
        const int middle = bar->itemWidth() * scrollViewPage + bar->itemWidth() / 2 -
                           bar->scrollArea()->viewport()->width() / 2;
        QCOMPARE(bar->scrollArea()->horizontalScrollBar()->value(), middle);
    }

    void reorderAndDeleteChangeNothing()
    {
        // Takes over the timers before the first press, so the long press below elapses only when
        // the test advances time.
        ManualTimers timers;
        ScrollableNavigationBar *bar = demo()->navigationBar();
        QAbstractButton *first = bar->itemButton(0);
        QAbstractButton *third = bar->itemButton(2);
        // The drag ends over the third item, but its point is expressed in the first item's
        // coordinates, because the pressed widget goes on receiving the mouse events until the
        // release.
        const QPoint target = first->mapFromGlobal(third->mapToGlobal(third->rect().center()));
        QTest::mousePress(first, Qt::LeftButton, {}, first->rect().center());
        // Built by hand to look like a drag: no button causes the move, while the left one is
        // reported as held.
        QMouseEvent move(QEvent::MouseMove,
                         QPointF(target),
                         first->mapToGlobal(QPointF(target)),
                         Qt::NoButton,
                         Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(first, &move);
        QTest::mouseRelease(first, Qt::LeftButton, {}, target);
        QCOMPARE(bar->itemButton(0)->text(), QStringLiteral("Button"));
        QCOMPARE(bar->itemButton(2)->text(), QStringLiteral("Header"));
        QCOMPARE(demo()->selectedIndex(), 0);

        // A long press switches the delete mode on; a tap there removes nothing.
        QTest::mousePress(third, Qt::LeftButton, {}, third->rect().center());
        // Checks the threshold from both sides: one millisecond short must not switch the mode,
        // and the very next one must.
        timers.advance(ScrollableNavigationBar::longPressMs - 1);
        QVERIFY(!bar->isDeleteMode());
        timers.advance(1);
        QVERIFY(bar->isDeleteMode());
        // The release ends the long press, so the click that follows counts as a separate tap made
        // in delete mode.
        QTest::mouseRelease(third, Qt::LeftButton, {}, third->rect().center());
        click(third);
        Settle::all();
        // Compared with the label list and not with a number, so adding a gallery page does not
        // break the test.
        QCOMPARE(bar->count(), DemoScreen::itemLabels().size());
        QCOMPARE(demo()->selectedIndex(), 0);
        QTest::keyClick(bar, Qt::Key_Escape);
        QVERIFY(!bar->isDeleteMode());
    }

    void indicatorsKeepTheirValuesAndBounds()
    {
        m_gallery.select(indicatorPage);
        // This pointer is used again after leaving the page and coming back, which relies on the
        // stack keeping its pages alive instead of rebuilding them.
        auto *page = m_gallery.page<IndicatorListScreen>(indicatorPage);
        click(named(page, "dotIncreaseButton"));
        m_gallery.select(buttonPage);
        m_gallery.select(indicatorPage);
        QCOMPARE(named<AppDotIndicatorView>(page, "dotIndicator")->count(), 1);

        // The counter has no floor at zero: from 1, three presses lead through 0 and -1 to -2.
        for (int i = 0; i < 3; ++i)
            click(named(page, "dotDecreaseButton"));
        QCOMPARE(named<AppDotIndicatorView>(page, "dotIndicator")->text(), QStringLiteral("-2"));

        auto *pin = named<PinCodeIndicator>(page, "pinCodeIndicator");
        // Unlike the dot counter, the pin indicator is bounded. A press at zero leaves it at zero,
        // and eight presses must end exactly at pinLength.
        click(named(page, "pinDecreaseButton"));
        QCOMPARE(pin->filledCount(), 0);
        for (int i = 0; i < 8; ++i)
            click(named(page, "pinIncreaseButton"));
        QCOMPARE(pin->filledCount(), IndicatorListScreen::pinLength);
    }

    void buttonsShowTheirToasts_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("toast");
        QTest::newRow("elevated") << "primaryButton"
                                  << "This is Primary Button";
        QTest::newRow("the page's own spelling") << "outlinedCriticalButton"
                                                 << "This is Oulined Critical Button";
        QTest::newRow("text, left") << "criticalTextButton"
                                    << "This is Critical Text Button";
        QTest::newRow("text, with arrow") << "criticalTextArrowButton"
                                          << "This is Critical Text Button with arrow";
        QTest::newRow("icon") << "whiteIconButton"
                              << "This is White Icon Button";
    }
    void buttonsShowTheirToasts()
    {
        QFETCH(QString, button);
        QFETCH(QString, toast);
        auto *page = m_gallery.page<ButtonListScreen>(buttonPage);
        click(named(page, "primaryLightButton"));
        // The first toast must be up before the second tap, otherwise the test would show a toast
        // opening but not one being replaced.
        QTRY_VERIFY(AppToast::current());
        // A second tap replaces the toast on screen at once.
        click(page->findChild<QAbstractButton *>(button));
        // The null check comes first because this expression is evaluated repeatedly while the
        // toasts change over, when there may be none.
        QTRY_VERIFY(AppToast::current() && AppToast::current()->text() == toast);
    }

    void dropdownKeepsItsChoice()
    {
        auto *page = m_gallery.page<ButtonListScreen>(buttonPage);
        AppDropdown *dropdown = page->dropdown();
        // An index of -1 means nothing is chosen yet, and the hint stands in for a value.
        QCOMPARE(dropdown->currentIndex(), -1);
        QCOMPARE(dropdown->hint(), QStringLiteral("This is Dropdown"));
        QCOMPARE(dropdown->count(), 5);
        dropdown->setFocus();
        // Starting from no choice, the third press lands on the third entry. The choice is then
        // read from both the widget and the page, which hold it separately and must agree.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(dropdown, Qt::Key_Down);
        m_gallery.select(indicatorPage);
        m_gallery.select(buttonPage);
        QCOMPARE(dropdown->currentText(), QStringLiteral("Dropdown Data 3"));
        QCOMPARE(page->dropdownChoice(), std::optional(QStringLiteral("Dropdown Data 3")));
    }

    void datePickerOpensOnLastYearAndTakesAPickedDay()
    {
        m_gallery.select(inputPage);
        auto *page = m_gallery.page<InputListScreen>(inputPage);
        // Makes English the default locale, so that month names formatted through it do not depend
        // on the machine running the test.
        QLocale::setDefault(QLocale(QLocale::English));
        AppInput *field = page->dateField();
        QCOMPARE(field->text(), QStringLiteral("05 Mar 2024"));

        click(field->lineEdit());
        QTRY_VERIFY(page->openCalendar());
        CalendarPopup *calendar = page->openCalendar();
        // The calendar opens on January of the year before the clock's, 2024 - 1 = 2023, and not
        // on the month shown in the field.
        QCOMPARE(calendar->shownMonth(), QDate(2023, 1, 1));
        // The upper limit is the first day of the clock's year, inclusive: 1 January 2024 can be
        // picked and 2 January cannot. The field's initial 5 March therefore lies outside the
        // range that the calendar offers.
        QVERIFY(calendar->dayGrid()->isSelectable(QDate(2024, 1, 1)));
        QVERIFY(!calendar->dayGrid()->isSelectable(QDate(2024, 1, 2)));
        QVERIFY(calendar->dayGrid()->isSelectable(QDate(1900, 1, 1)));
        calendar->select(QDate(1990, 6, 15));
        click(calendar->confirmButton());
        QCOMPARE(field->text(), QStringLiteral("15 Jun 1990"));

        // Dismissed without a day: the field keeps its date.
        click(field->lineEdit());
        QTRY_VERIFY(page->openCalendar());
        // Reopening starts at January 2023 again, although the field now holds a day in 1990. The
        // popup is asked for anew each time, as the earlier pointer belongs to the one already
        // closed.
        QCOMPARE(page->openCalendar()->shownMonth(), QDate(2023, 1, 1));
        page->openCalendar()->select(QDate(2000, 2, 2));
        click(page->openCalendar()->cancelButton());
        QTRY_VERIFY(!page->openCalendar());
        // The day picked before cancelling, 2 February 2000, must reach neither the field's text
        // nor the page's stored date.
        QCOMPARE(field->text(), QStringLiteral("15 Jun 1990"));
        QCOMPARE(page->selectedDate().date(), QDate(1990, 6, 15));
    }

    void languageButtonSwitchesBackAndForth()
    {
        m_gallery.select(languagePage);
        auto *page = m_gallery.page<LocalizationListScreen>(languagePage);
        const QString indonesian = page->sampleText()->text();
        QCOMPARE(indonesian, AppCopy::instance().tr(QStringLiteral("demo_text")));
        // Without this, the comparison above could also hold if both sides merely returned the
        // bare key.
        QVERIFY(indonesian != QStringLiteral("demo_text"));

        click(page->changeButton());
        QCOMPARE(AppCopy::instance().currentLocale(), std::optional(QStringLiteral("en_US")));
        // The locale changes within the click, but the visible text is given time to catch up.
        QTRY_VERIFY(page->sampleText()->text() != indonesian);
        QCOMPARE(page->changeButton()->text(),
                 AppCopy::instance().tr(QStringLiteral("change_language_title")));

        // The button ignores presses while its press animation plays.
        QTRY_VERIFY(!page->changeButton()->isBusy());
        click(page->changeButton());
        // Going back to Indonesian also matters to later tests, since the translation loader lives
        // in the fixture and is not reset with the window.
        QCOMPARE(AppCopy::instance().currentLocale(), std::optional(QStringLiteral("id")));
        QTRY_COMPARE(page->sampleText()->text(), indonesian);
    }

    void darkModeSwitchesTheWholeApp()
    {
        m_gallery.select(themePage);
        auto *page = m_gallery.page<ThemeListScreen>(themePage);
        QVERIFY(!AppTheme::active()->isDark());
        click(page->darkModeSwitch());
        QVERIFY(AppTheme::active()->isDark());
        // Goes beyond the theme's own flag: the window's palette must have taken over the dark
        // background.
        QCOMPARE(m_gallery.view()->palette().color(QPalette::Window),
                 AppTheme::active()->darkTheme().scaffoldBackground);
        m_gallery.select(buttonPage);
        m_gallery.select(themePage);
        // After a trip to another page, the page's state and its switch must both still say dark.
        QVERIFY(page->isDarkShown());
        QVERIFY(page->darkModeSwitch()->isChecked());

        click(page->darkModeSwitch());
        QVERIFY(!AppTheme::active()->isDark());
        QVERIFY(!page->darkModeSwitch()->isChecked());
    }

    void navigationPageKeepsItsSelection()
    {
        m_gallery.select(navigationPage);
        auto *page = m_gallery.page<NavigationListScreen>(navigationPage);
        click(page->bar()->itemButton(2));
        QCOMPARE(page->bar()->currentIndex(), 2);
        m_gallery.select(buttonPage);
        m_gallery.select(navigationPage);
        // The page and its bar each report a selection, and the two must still match after the
        // page was hidden and shown again.
        QCOMPARE(page->currentIndex(), 2);
        QCOMPARE(page->bar()->currentIndex(), 2);
    }

    void scrollViewsScrollApart()
    {
        m_gallery.select(scrollViewPage);
        auto *page = m_gallery.page<ScrollViewListScreen>(scrollViewPage);
        QScrollBar *first = page->singleChildScrollView()->verticalScrollBar();
        QScrollBar *second = page->nestedScrollView()->scrollArea()->verticalScrollBar();
        // If the content fitted, the maximum would be 0, the next line would move nothing, and the
        // check on the second view would prove nothing.
        QVERIFY(first->maximum() > 0);
        first->setValue(first->maximum());
        QCOMPARE(second->value(), 0);
        QCOMPARE(page->singleChildScrollView()->height(), page->nestedScrollView()->height());
    }

    void closedByTheBarrierThenTheNextDialogsStillOpen()
    {
        m_gallery.select(popupPage);
        QWidget *page = demo()->page(popupPage);
        ModalLayer *layer = m_gallery.view()->modalLayer();
        click(named(page, "openInformationDialog"));
        QTRY_COMPARE(layer->count(), 1);
        // Clicks whatever child lies in the layer's corner, away from the dialog. The point is
        // passed explicitly because QTest would otherwise click the child's centre, where the
        // dialog may be.
        QTest::mouseClick(layer->childAt(3, 3), Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_COMPARE(layer->count(), 0);

        click(named(page, "openApiErrorDialog"));
        QTRY_COMPARE(layer->count(), 1);
        // The page's button gets this click although a dialog is open above it, as the event is
        // sent directly to the button.
        click(named(page, "openFullscreenDialog"));
        // The full-window page replaces the API error dialog.
        QTRY_COMPARE(layer->count(), 1);
        auto *back = layer->topDialog()->findChild<QAbstractButton *>();
        QVERIFY(back);
        // The count is 1 both before and after a replacement, so this is the real proof: had the
        // two dialogs been stacked, closing one would leave 1 and not 0.
        click(back);
        QTRY_COMPARE(layer->count(), 0);
    }

    void errorViewsCloseOnlyThroughTheirButton_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("opener");
        QTest::newRow("auth error") << int(popupPage) << "openAuthErrorDialog";
        QTest::newRow("server maintenance") << int(popupPage) << "openServerMaintenanceDialog";
        QTest::newRow("error page") << int(errorPage) << "openErrorViewButton";
    }
    void errorViewsCloseOnlyThroughTheirButton()
    {
        QFETCH(int, position);
        QFETCH(QString, opener);
        m_gallery.select(position);
        ModalLayer *layer = m_gallery.view()->modalLayer();
        click(demo()->page(position)->findChild<QAbstractButton *>(opener));
        QTRY_COMPARE(layer->count(), 1);
        QTest::keyClick(layer, Qt::Key_Escape);
        QTest::mouseClick(layer->childAt(1, 1), Qt::LeftButton, {}, QPoint(1, 1));
        // Lets any closing animation run out first, so that a dialog on its way out is not
        // mistaken for one that stayed open.
        Settle::all();
        QCOMPARE(layer->count(), 1);
        QList<AppElevatedButton *> buttons =
            layer->topDialog()->findChildren<AppElevatedButton *>();
        // Exactly one button is expected, which makes the click on the first one unambiguous and
        // leaves no second way out.
        QCOMPARE(buttons.size(), 1);
        click(buttons.first());
        QTRY_COMPARE(layer->count(), 0);
    }

    void imagePageFetchesNothing()
    {
        // The app's loader refuses the sample's address: no request, no cache file.
        QVERIFY(!NetworkImageLoader::isFetchable(QUrl(ImageListScreen::networkSample)));
        auto *image = demo()->page(imagePage)->findChild<AppCachedImage *>();
        QVERIFY(image);
        // Compared without waiting, and without ever selecting the page: the image must already
        // have failed by the time the gallery is open.
        QCOMPARE(image->state(), AppCachedImage::State::failed);
    }
};

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// meta-object code for a Q_OBJECT class defined in a source file.
QTEST_MAIN(TestDemoScreen)
#include "tst_demo_screen.moc"
