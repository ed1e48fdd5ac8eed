/*
 * Opens dialogs, toasts and bottom sheets in a test window, acts on them with clicks, taps, keys
 * and drags, and reads the outcome from the modal layer's count and top dialog. The dialog service
 * is one shared object that remembers its current popup across tests, so each test starts with a
 * new window and a cleared memory. Toast lifetimes run on ManualTimers, and deferred deletions are
 * delivered by hand before a test asks whether a widget is gone.
 */
#include "style_kit/app/components/button/app_elevated_button.h"
#include "style_kit/app/components/global/error_view.h"
#include "style_kit/app/components/popup/app_bottom_sheet.h"
#include "style_kit/app/components/popup/app_dialog_view.h"
#include "style_kit/app/components/popup/app_toast_view.h"
#include "style_kit/system/popup/app_dialog.h"
#include "style_kit/system/popup/app_toast.h"
#include "style_kit/system/style/theme/app_theme.h"
#include "support/manual_timers.h"
#include "support/popup_test_window.h"

#include <QLabel>
#include <QTest>

namespace {

// Presses and releases in the middle of the button, in the button's own coordinates, so the result
// does not depend on where the dialog was laid out.
void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Gives null when the top dialog is of another type, such as the plain QLabel some tests put on
// the layer. Callers therefore use it only right after the service has shown a prepared dialog.
AppDialogView *topView(ModalLayer *layer)
{
    return qobject_cast<AppDialogView *>(layer->topDialog());
}

} // namespace

/*
 * The kit's dialog service, toasts and bottom sheet on a window's modal layer:
 * prepared dialogs and their buttons, what the service remembers and closes,
 * one toast at a time for its duration, and the sheet's button, taps and drag.
 */
class TestKitDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<PopupTestWindow> m_ui;
    // Has to be in place before a popup schedules anything, so init creates it ahead of the
    // window.
    std::unique_ptr<ManualTimers> m_timers;

    // The widget handed to the service as the place to show a popup; the tests then look for the
    // result on this window's modal layer.
    QWidget *context() const { return m_ui->window.get(); }
    // deleteLater only posts an event. This delivers the pending ones at once, so a QPointer to a
    // closed toast is null on the next line without running an event loop.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private Q_SLOTS:
    void init()
    {
        m_timers = std::make_unique<ManualTimers>();
        m_ui = std::make_unique<PopupTestWindow>();
        // The service outlives the window of the previous test, so what it remembers is cleared
        // here.
        AppDialog::instance().resetPopUp();
    }
    void cleanup()
    {
        // The reverse of init: the window and the popups in it are destroyed while the manual
        // timers still exist.
        m_ui.reset();
        m_timers.reset();
    }

    void confirmationButtonsEachClose_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("Batal") << true;
        QTest::newRow("OK") << false;
    }
    void confirmationButtonsEachClose()
    {
        QFETCH(bool, cancel);
        // The returned task is kept to see that closing the dialog completes it, whichever of the
        // two buttons was used.
        auto shown =
            AppDialog::instance().sConfirmation(context(),
                                                QStringLiteral("This is Confirmation Dialog"),
                                                QStringLiteral("Confirmation Dialog"));
        AppDialogView *view = topView(m_ui->layer);
        QVERIFY(view);
        QCOMPARE(view->cancelButton()->text(), QStringLiteral("Batal"));
        QVERIFY(view->cancelButton()->options().isOutlined);
        QCOMPARE(view->confirmButton()->text(), QStringLiteral("OK"));
        QVERIFY(!view->confirmButton()->options().isOutlined);
        QCOMPARE(AppDialog::instance().currentPopUp(), view);
        click(cancel ? view->cancelButton() : view->confirmButton());
        // No event loop runs between the click and these checks: completing the task, leaving the
        // layer and being forgotten by the service all happen within the click.
        QVERIFY(shown.isReady());
        QCOMPARE(m_ui->layer->count(), 0);
        QVERIFY(!AppDialog::instance().currentPopUp());
    }

    void informationWithoutTitleHasOneButton()
    {
        AppDialog::instance().sInformation(context(), QStringLiteral("This is Information Dialog"));
        AppDialogView *view = topView(m_ui->layer);
        // Without a title the label is not created at all, as opposed to being left empty.
        QVERIFY(!view->findChild<QLabel *>(QStringLiteral("appDialogTitle")));
        QVERIFY(!view->cancelButton());
        QCOMPARE(view->findChildren<AppElevatedButton *>().size(), 1);
    }

    void warningHasOneWarningButton()
    {
        AppDialog::instance().sWarning(context());
        AppDialogView *view = topView(m_ui->layer);
        QVERIFY(!view->cancelButton());
        QCOMPARE(view->params().type, AppDialogType::warning);
        // A button from the same factory serves as the yardstick, so the check follows the theme's
        // warning colour and holds no colour value of its own. It is never clicked, so its
        // callback may be empty.
        std::unique_ptr<AppElevatedButton> reference(AppElevatedButton::warning("OK", {}));
        QCOMPARE(view->confirmButton()->colors().fill, reference->colors().fill);
        QCOMPARE(view->confirmButton()->text(), QStringLiteral("OK"));
    }

    void dismissWithNothingRememberedClosesNothing()
    {
        // Put on the layer directly, not through the service, so the service has nothing to
        // remember and must leave it alone.
        m_ui->layer->showDialog(new QLabel(QStringLiteral("other")));
        AppDialog::instance().dismissCurrentPopUp();
        QCOMPARE(m_ui->layer->count(), 1);
    }

    void stackedDialogButtonsCloseOnlyTheTop()
    {
        AppDialog::instance().sInformation(context(), QStringLiteral("first"));
        AppDialogView *first = topView(m_ui->layer);
        AppDialog::instance().sConfirmation(
            context(), QStringLiteral("second"), QStringLiteral("t"));
        AppDialogView *second = topView(m_ui->layer);
        // Ordinary dialogs stack: the first stays open below while the service now remembers the
        // second.
        QCOMPARE(AppDialog::instance().currentPopUp(), second);
        click(second->confirmButton());
        QCOMPARE(m_ui->layer->count(), 1);
        // The button closes its own dialog and uncovers the first one, which is the same object as
        // before.
        QCOMPARE(m_ui->layer->topDialog(), first);
    }

    void closedByTapOutsideIsOnlyForgotten()
    {
        AppDialog::instance().sInformation(context(), QStringLiteral("first"));
        // The point lies near the window's corner, outside the dialog. The layer closes it without
        // the service being asked.
        m_ui->tap(QPoint(3, 3));
        QCOMPARE(m_ui->layer->count(), 0);
        m_ui->layer->showDialog(new QLabel(QStringLiteral("other")));
        AppDialog::instance().dismissCurrentPopUp();
        // Had the service kept the closed dialog in mind, or simply closed whatever is on top, the
        // unrelated label would be gone and the count 0.
        QCOMPARE(m_ui->layer->count(), 1);
    }

    void fullWindowDialogsCloseTheRememberedOneFirst_data()
    {
        QTest::addColumn<bool>("maintenance");
        QTest::newRow("full-screen page") << false;
        QTest::newRow("maintenance page") << true;
    }
    void fullWindowDialogsCloseTheRememberedOneFirst()
    {
        QFETCH(bool, maintenance);
        AppDialog::instance().sSuccess(context());
        QCOMPARE(m_ui->layer->count(), 1);
        if (maintenance)
            AppDialog::instance().sServerMaintenanceFullScreen(context());
        else
            AppDialog::instance().sFullScreenDialog(context(), new QLabel(QStringLiteral("page")));
        // The count stays at 1, not 2: the success dialog was closed before the page opened.
        // Ordinary dialogs would have stacked.
        QCOMPARE(m_ui->layer->count(), 1);
        QWidget *page = m_ui->layer->topDialog();
        // The page covers the whole layer, unlike a prepared dialog, which leaves room around it
        // for a tap outside.
        QCOMPARE(page->geometry(), m_ui->layer->rect());
        QCOMPARE(AppDialog::instance().currentPopUp(), page);
    }

    void maintenanceOkClosesAndForgets()
    {
        auto shown = AppDialog::instance().sServerMaintenanceFullScreen(context());
        auto *error = m_ui->layer->topDialog()->findChild<ErrorView *>();
        QVERIFY(error);
        QCOMPARE(error->findChild<QLabel *>(QStringLiteral("errorViewTitle"))->text(),
                 QStringLiteral("Oops..."));
        // Neither a tap nor Escape closes it.
        QTest::keyClick(m_ui->layer, Qt::Key_Escape);
        QCOMPARE(m_ui->layer->count(), 1);
        click(error->okButton());
        // The page's own button completes the task, empties the layer and makes the service forget
        // it, just as a prepared dialog's button does.
        QVERIFY(shown.isReady());
        QCOMPARE(m_ui->layer->count(), 0);
        QVERIFY(!AppDialog::instance().currentPopUp());
    }

    void authErrorOnlyClosesWithLogin()
    {
        AppDialog::instance().sAuthError(context());
        m_ui->tap(QPoint(3, 3));
        QTest::keyClick(m_ui->layer, Qt::Key_Escape);
        // Both usual ways out, the tap outside and Escape, were tried and left the dialog open.
        QCOMPARE(m_ui->layer->count(), 1);
        AppDialogView *view = topView(m_ui->layer);
        QCOMPARE(view->confirmButton()->text(), QStringLiteral("Login"));
        click(view->confirmButton());
        QCOMPARE(m_ui->layer->count(), 0);
    }

    void apiErrorCompletesAtOnce()
    {
        auto task = AppDialog::instance().sApiError(context());
        // The task is ready while the dialog is still on the layer, so its completion says nothing
        // about the user having closed it.
        QVERIFY(task.isReady());
        QCOMPARE(m_ui->layer->count(), 1);
    }

    void oneToastAtATime()
    {
        AppToast::sBasic(context(), QStringLiteral("This is Basic Toast"));
        // Watches the first toast without owning it, so the test can tell when it has been
        // destroyed.
        QPointer<AppToastView> first = AppToast::current();
        AppToast::sError(context());
        // The replaced toast is deleted later, not at once; without this step it could still be
        // found in the window and the count below would be off.
        settle();
        QVERIFY(!first);
        QCOMPARE(m_ui->window->findChildren<AppToastView *>().size(), 1);
        QCOMPARE(AppToast::current()->text(), QStringLiteral("This is Error Toast"));
    }

    void toastDurations_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("lifetime");
        QTest::newRow("basic") << 0 << 5000;
        QTest::newRow("error") << 1 << 3000;
        QTest::newRow("information") << 2 << 3000;
    }
    void toastDurations()
    {
        QFETCH(int, kind);
        QFETCH(int, lifetime);
        if (kind == 0)
            AppToast::sBasic(context(), QStringLiteral("This is Basic Toast"));
        else if (kind == 1)
            AppToast::sError(context());
        else
            AppToast::sInformation(context());
        QPointer<AppToastView> toast = AppToast::current();
        // Stops one millisecond before the end, for example at 2999 of 3000. Settling here too
        // makes sure that a toast already closed would really be gone, and not just waiting for
        // deletion.
        m_timers->advance(lifetime - 1);
        settle();
        QVERIFY(toast && toast->isVisible());
        m_timers->advance(1);
        settle();
        QVERIFY(!toast);
    }

    void toastIconTakesThemeColourUnlessTold()
    {
        // An icon is given but no colour for it, so the theme's text colour is used; the warning
        // toast below brings its own amber.
        AppToast::sBasic(context(), QStringLiteral("x"), 5000, AppIcon::close());
        QCOMPARE(AppToast::current()->resolvedIconColor(), AppTheme::active()->dynamicTextBlack());
        AppToast::sWarning(context());
        QCOMPARE(AppToast::current()->resolvedIconColor(), QColor(0xFFF7B32B));
        // At the bottom, sm from the sides, 10 above the bottom edge.
        const QRect card = AppToast::current()->cardRect().translated(AppToast::current()->pos());
        // QRect::bottom() is the last row inside the rectangle, one less than the edge: a card
        // ending at edge 590 reports 589.
        QCOMPARE(card.bottom() + 1, m_ui->window->height() - 10);
        QCOMPARE(card.left(), 16);
    }

    void sheetButtonNeedsTextAndAction_data()
    {
        QTest::addColumn<bool>("text");
        QTest::addColumn<bool>("action");
        QTest::newRow("both") << true << true;
        QTest::newRow("text only") << true << false;
        QTest::newRow("action only") << false << true;
    }
    void sheetButtonNeedsTextAndAction()
    {
        QFETCH(bool, text);
        QFETCH(bool, action);
        int pressed = 0;
        AppBottomSheet::Params params;
        params.child = new QLabel(QStringLiteral("isi"));
        if (text)
            params.buttonText = QStringLiteral("Next");
        if (action)
            params.onButtonPressed = [&pressed] { ++pressed; };
        AppBottomSheet sheet(params);
        // The button exists only if both the text and the action are there; with one of them
        // missing the pointer is null and there is nothing to click.
        QCOMPARE(sheet.button() != nullptr, text && action);
        if (sheet.button()) {
            sheet.resize(800, 600);
            sheet.show();
            click(sheet.button());
            QCOMPARE(pressed, 1);
        }
    }

    void iconSheetKeepsAnEmptyTitleLine()
    {
        std::unique_ptr<AppBottomSheet> sheet(AppBottomSheet::iconTheme(new QWidget, [] {}));
        auto *title = sheet->findChild<QLabel *>(QStringLiteral("appBottomSheetTitle"));
        QVERIFY(title);
        QVERIFY(title->text().isEmpty());
        // The title has no text but keeps a minimum height, so its line still takes up room in the
        // layout.
        QVERIFY(title->minimumHeight() > 0);
        QCOMPARE(sheet->button()->text(), QStringLiteral("Next"));
    }

    void sheetClosesOnlyOnTapOutside()
    {
        AppBottomSheet *sheet = AppBottomSheet::basicTheme(new QLabel(QStringLiteral("isi")));
        auto shown = AppBottomSheet::showModal(context(), sheet);
        // The sheet widget fills the whole layer and the visible box is only its lower part, so a
        // tap above the box still lands on the sheet, which then closes itself.
        QCOMPARE(sheet->geometry(), m_ui->layer->rect());
        QCOMPARE(sheet->childSize(), 0.8);
        const QRect box = sheet->boxRect();
        // childSize is the box's share of the sheet's height: 0.8 of a sheet 600 high would be
        // 480.
        QCOMPARE(box.height(), qRound(sheet->height() * 0.8));
        QTest::mouseClick(sheet->box(), Qt::LeftButton, {}, QPoint(40, 40));
        QCOMPARE(m_ui->layer->count(), 1);
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(40, box.top() - 20));
        QVERIFY(shown.isReady());
        QCOMPARE(m_ui->layer->count(), 0);
    }

    // The ends are 0.5 and 0.85, with the middle at 0.675: 0.6 goes down and 0.7 goes up. A drag
    // beyond the upper end comes back to 0.85.
    void sheetSnapsToNearerEnd_data()
    {
        QTest::addColumn<double>("draggedTo");
        QTest::addColumn<double>("snapped");
        QTest::newRow("below the middle") << 0.6 << 0.5;
        QTest::newRow("above the middle") << 0.7 << 0.85;
        QTest::newRow("past the top") << 0.99 << 0.85;
    }
    void sheetSnapsToNearerEnd()
    {
        QFETCH(double, draggedTo);
        QFETCH(double, snapped);
        std::unique_ptr<AppBottomSheet> sheet(AppBottomSheet::titleTheme(new QWidget));
        // A height of 1000 makes each 0.001 of the share one pixel, which keeps the drag distances
        // simple.
        sheet->resize(800, 1000);
        sheet->show();
        QWidget *box = sheet->box();
        const QPoint from(100, 10);
        QTest::mousePress(box, Qt::LeftButton, {}, from);
        // Built by hand so that the left button counts as held during the move. From the starting
        // share of 0.8, a target of 0.6 gives (0.6 - 0.8) * 1000 = -200, so the pointer goes 200
        // pixels down, from y 10 to 210.
        QMouseEvent move(QEvent::MouseMove,
                         QPointF(from) - QPointF(0, (draggedTo - 0.8) * 1000),
                         box->mapToGlobal(QPointF(from) - QPointF(0, (draggedTo - 0.8) * 1000)),
                         Qt::NoButton,
                         Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(box, &move);
        // Released at the starting point, not where the move ended, so the snapping has to go by
        // the share reached in the drag and not by the release position.
        QTest::mouseRelease(box, Qt::LeftButton, {}, from);
        QCOMPARE(sheet->childSize(), snapped);
    }
};

QTEST_MAIN(TestKitDialogs)
#include "tst_kit_dialogs.moc"
