#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/click_hold.h"
#include "app/widgets/close_icon_button.h"
#include "support/manual_timers.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A small dialog whose own button closes it with a result.
QWidget *dialogWithButton(const QString &name, const QVariant &result)
{
    auto *dialog = new QWidget;
    dialog->setObjectName(name);
    auto *column = new QVBoxLayout(dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(name + QStringLiteral("Ok"));
    auto *other = new QPushButton(QStringLiteral("Other"), dialog);
    other->setObjectName(name + QStringLiteral("Other"));
    column->addWidget(ok);
    column->addWidget(other);
    QObject::connect(
        ok, &QPushButton::clicked, ok, [ok, result] { ModalLayer::closeDialogOf(ok, result); });
    return dialog;
}

// A popup with its own close cross at the top right; `notice` puts a second
// cross lower down, as a closable notice inside the popup's body has.
QWidget *dialogWithCross(bool notice)
{
    auto *dialog = dialogWithButton(QStringLiteral("crossed"), 1);
    auto *cross = new CloseIconButton(22, Qt::black, dialog);
    cross->setObjectName(QStringLiteral("popupCross"));
    static_cast<QVBoxLayout *>(dialog->layout())->insertWidget(0, cross, 0, Qt::AlignRight);
    QObject::connect(cross, &QAbstractButton::clicked, cross, [cross] {
        ModalLayer::closeDialogOf(cross, QStringLiteral("cross"));
    });
    if (notice) {
        auto *noticeCross = new CloseIconButton(16, Qt::red, dialog);
        noticeCross->setObjectName(QStringLiteral("noticeCross"));
        dialog->layout()->addWidget(noticeCross);
        QObject::connect(noticeCross, &QAbstractButton::clicked, noticeCross, &QWidget::hide);
    }
    return dialog;
}

// The controls that took the focus while it watched, each with its reason.
class FocusMoves : public QObject
{
public:
    FocusMoves() { qApp->installEventFilter(this); }
    ~FocusMoves() override { qApp->removeEventFilter(this); }
    QStringList moves;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType())
            moves << QStringLiteral("%1 (%2)").arg(
                watched->objectName(),
                QString::number(static_cast<QFocusEvent *>(event)->reason()));
        return false;
    }
};

QWidget *barrierOf(ModalLayer *layer, int index)
{
    return layer
        ->findChildren<QWidget *>(QStringLiteral("modalBarrier"), Qt::FindDirectChildrenOnly)
        .value(index);
}

} // namespace

class TestModalLayer : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    ModalLayer *m_layer = nullptr;
    QPushButton *m_pageButton = nullptr;

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 600);
        m_pageButton = new QPushButton(QStringLiteral("page"), m_window.get());
        m_pageButton->setGeometry(0, 0, 100, 30);
        m_layer = new ModalLayer(m_window.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void dialogButtonClosesItWithItsResult()
    {
        auto shown = m_layer->showDialog(dialogWithButton(QStringLiteral("d"), 42));
        QVERIFY(!shown.isReady());
        QVERIFY(m_layer->isVisible());
        QCOMPARE(m_layer->geometry(), m_window->rect());
        QPointer<QWidget> dialog = m_layer->topDialog();
        QVERIFY(dialog && dialog->isVisible());
        // Centred in the window.
        QCOMPARE(dialog->geometry().center(),
                 m_layer->rect().marginsRemoved({40, 24, 40, 24}).center());

        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("dOk")), Qt::LeftButton);
        QVERIFY(shown.isReady());
        QCOMPARE(QCoro::waitFor(shown), QVariant(42));
        QCOMPARE(m_layer->count(), 0);
        QVERIFY(!m_layer->isVisible());
        QTRY_VERIFY(!dialog);
    }

    void tapOutside_data()
    {
        QTest::addColumn<bool>("dismissible");
        QTest::newRow("dismissible") << true;
        QTest::newRow("not dismissible") << false;
    }
    void tapOutside()
    {
        QFETCH(bool, dismissible);
        ModalOptions options;
        options.barrierDismissible = dismissible;
        auto shown = m_layer->showDialog(dialogWithButton(QStringLiteral("d"), 1), options);
        QSignalSpy pageClicks(m_pageButton, &QPushButton::clicked);

        // The page button lies under the barrier: the tap never reaches it.
        QTest::mouseClick(barrierOf(m_layer, 0), Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(pageClicks.count(), 0);
        QCOMPARE(shown.isReady(), dismissible);
        if (dismissible)
            QCOMPARE(QCoro::waitFor(shown), QVariant());

        QTest::keyClick(m_layer->topDialog() ? m_layer->topDialog() : m_window.get(),
                        Qt::Key_Escape);
        QCOMPARE(m_layer->count(), dismissible ? 0 : 1);
    }

    // Escape closes what a user may dismiss: a popup that a tap outside closes,
    // and one that only its own controls close, through its cross (whatever
    // the cross does after closing then happens too); never one that refuses
    // the back action, nor one without a cross.
    void escape_data()
    {
        QTest::addColumn<bool>("dismissible");
        QTest::addColumn<bool>("refuseBack");
        // 0 none, 1 its own, 2 its own and a notice's, 3 none but a marked close action
        QTest::addColumn<int>("crosses");
        QTest::addColumn<QVariant>("closedWith");
        const QVariant stays(QStringLiteral("open"));
        const QVariant cross(QStringLiteral("cross"));
        QTest::newRow("tap outside closes it") << true << false << 0 << QVariant();
        QTest::newRow("tap outside closes it, with a cross") << true << false << 1 << QVariant();
        QTest::newRow("only its controls close it, cross") << false << false << 1 << cross;
        QTest::newRow("only its controls, a notice's cross too") << false << false << 2 << cross;
        QTest::newRow("only its controls, no cross") << false << false << 0 << stays;
        QTest::newRow("only its controls, its close action") << false << false << 3 << QVariant(1);
        QTest::newRow("refuses back, its close action") << false << true << 3 << stays;
        QTest::newRow("refuses back, cross") << false << true << 1 << stays;
        QTest::newRow("refuses back, tap outside closes it") << true << true << 1 << stays;
    }
    void escape()
    {
        QFETCH(bool, dismissible);
        QFETCH(bool, refuseBack);
        QFETCH(int, crosses);
        QFETCH(QVariant, closedWith);
        ModalOptions options;
        options.barrierDismissible = dismissible;
        options.refuseBack = refuseBack;
        QWidget *dialog = crosses == 1 || crosses == 2
                              ? dialogWithCross(crosses == 2)
                              : dialogWithButton(QStringLiteral("plain"), 1);
        if (crosses == 3)
            ModalLayer::setCloseAction(dialog->findChild<QPushButton *>(QStringLiteral("plainOk")));
        auto shown = m_layer->showDialog(dialog, options);
        // From the control that has the focus inside the popup, as a user presses it.
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused && dialog->isAncestorOf(focused) ? focused : dialog,
                        Qt::Key_Escape);
        if (closedWith == QVariant(QStringLiteral("open"))) {
            QVERIFY(!shown.isReady());
            QCOMPARE(m_layer->count(), 1);
            return;
        }
        QVERIFY(shown.isReady());
        QCOMPARE(QCoro::waitFor(shown), closedWith);
        QCOMPARE(m_layer->count(), 0);
    }

    // A popup that tells an outcome: clicks that come while it appears reach
    // nothing, not even its own button; a tap outside never closes it; its
    // button, its cross and Escape (keys are never held) do.
    void outcomeClosesOnlyByItsOwnWays_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("afterHold");
        QTest::addColumn<QVariant>("closedWith");
        const QVariant stays(QStringLiteral("open"));
        const QVariant cross(QStringLiteral("cross"));
        QTest::newRow("its button at once") << "button" << false << stays;
        QTest::newRow("a tap outside at once") << "outside" << false << stays;
        QTest::newRow("Escape at once") << "Escape" << false << cross;
        QTest::newRow("its button later") << "button" << true << QVariant(1);
        QTest::newRow("its cross later") << "cross" << true << cross;
        QTest::newRow("a tap outside later") << "outside" << true << stays;
    }
    void outcomeClosesOnlyByItsOwnWays()
    {
        QFETCH(QString, way);
        QFETCH(bool, afterHold);
        QFETCH(QVariant, closedWith);
        ManualTimers timers;
        ModalOptions options;
        options.outcome = true;
        QWidget *dialog = dialogWithCross(false);
        auto shown = m_layer->showDialog(dialog, options);
        QSignalSpy pageClicks(m_pageButton, &QPushButton::clicked);
        if (afterHold)
            timers.advance(ClickHold::holdMs());
        QVERIFY(ClickHold::isHolding(dialog) != afterHold);
        if (way == "button")
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("crossedOk")),
                              Qt::LeftButton);
        else if (way == "cross")
            QTest::mouseClick(dialog->findChild<QAbstractButton *>(QStringLiteral("popupCross")),
                              Qt::LeftButton);
        else if (way == "outside")
            QTest::mouseClick(barrierOf(m_layer, 0), Qt::LeftButton, {}, QPoint(20, 10));
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
        QCOMPARE(pageClicks.count(), 0);
        if (closedWith == QVariant(QStringLiteral("open"))) {
            QVERIFY(!shown.isReady());
            QCOMPARE(m_layer->topDialog(), dialog);
            return;
        }
        QVERIFY(shown.isReady());
        QCOMPARE(QCoro::waitFor(shown), closedWith);
        QCOMPARE(m_layer->count(), 0);
    }

    void stackedDialogs()
    {
        auto first = m_layer->showDialog(dialogWithButton(QStringLiteral("first"), 1));
        auto second = m_layer->showDialog(dialogWithButton(QStringLiteral("second"), 2));
        QCOMPARE(m_layer->count(), 2);
        QCOMPARE(m_layer->topDialog()->objectName(), QStringLiteral("second"));

        // A tap outside reaches only the top dialog's barrier.
        QTest::mouseClick(barrierOf(m_layer, 1), Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(second.isReady());
        QVERIFY(!first.isReady());

        auto third = m_layer->showDialog(dialogWithButton(QStringLiteral("third"), 3));
        // Closing a dialog closes those opened above it, unanswered.
        QVERIFY(m_layer->closeDialog(m_layer->findChild<QWidget *>(QStringLiteral("first")), 10));
        QCOMPARE(QCoro::waitFor(third), QVariant());
        QCOMPARE(QCoro::waitFor(first), QVariant(10));
        QCOMPARE(m_layer->count(), 0);
    }

    void tabStaysInsideTheTopDialog()
    {
        auto shown = m_layer->showDialog(dialogWithButton(QStringLiteral("d"), 1));
        QWidget *dialog = m_layer->topDialog();
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("dOk"));
        auto *other = dialog->findChild<QPushButton *>(QStringLiteral("dOther"));
        QTRY_COMPARE(QApplication::focusWidget(), ok);
        QTest::keyClick(ok, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), other);
        QTest::keyClick(other, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), ok);
        QTest::keyClick(ok, Qt::Key_Backtab);
        QTRY_COMPARE(QApplication::focusWidget(), other);
    }

    // The open dialog keeps the keyboard: a focus that lands behind it (the
    // page focuses a field of its own) or leaves with a control of the dialog
    // that goes away comes back into the dialog.
    void focusStaysInTheOpenDialog_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("the page takes it") << "page";
        QTest::newRow("its control hidden") << "hide";
        QTest::newRow("its control disabled") << "disable";
        QTest::newRow("its control deleted") << "delete";
    }
    void focusStaysInTheOpenDialog()
    {
        QFETCH(QString, meanwhile);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        auto shown = m_layer->showDialog(dialogWithButton(QStringLiteral("d"), 1));
        QWidget *dialog = m_layer->topDialog();
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("dOk"));
        QTRY_COMPARE(QApplication::focusWidget(), ok);
        if (meanwhile == QLatin1String("page"))
            m_pageButton->setFocus(Qt::OtherFocusReason);
        else if (meanwhile == QLatin1String("hide"))
            ok->hide();
        else if (meanwhile == QLatin1String("disable"))
            ok->setEnabled(false);
        else
            delete ok;
        QTRY_VERIFY(QApplication::focusWidget() &&
                    dialog->isAncestorOf(QApplication::focusWidget()));
        // One more turn of the event loop: a focus moved on by a queued call
        // would have left the dialog by now.
        QCoreApplication::processEvents();
        QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
    }

    // A key that reaches the page behind the dialog is the dialog's: Tab and
    // Shift+Tab go into it, Escape closes it, typing reaches no page field.
    void keysBehindTheDialogAreItsOwn()
    {
        auto *field = new QLineEdit(m_window.get());
        field->setGeometry(0, 40, 100, 30);
        field->show();
        m_layer->raise();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        auto shown = m_layer->showDialog(dialogWithButton(QStringLiteral("d"), 1));
        QWidget *dialog = m_layer->topDialog();
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("dOk"));
        auto *other = dialog->findChild<QPushButton *>(QStringLiteral("dOther"));
        // Each key as it comes before the layer has pulled the focus back.
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(field, QStringLiteral("abc"));
        QCOMPARE(field->text(), QString());
        QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ok);
        m_pageButton->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(m_pageButton, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), other);
        m_pageButton->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(m_pageButton, Qt::Key_Escape);
        QVERIFY(shown.isReady());
        QCOMPARE(m_layer->count(), 0);
        // With the dialog gone the page takes its keys again.
        QTest::keyClicks(field, QStringLiteral("abc"));
        QCOMPARE(field->text(), QStringLiteral("abc"));
    }

    // A closed dialog gives the focus back to the page: to the control that
    // had it, or, when that control is gone or can no longer take it, to the
    // part of the page that held it; never to a control of the window that
    // the user did not come from (a floating help button, the top bar).
    void focusGoesBackToThePage_data()
    {
        QTest::addColumn<QString>("before");    // focused before the dialog; "" for nothing
        QTest::addColumn<QString>("meanwhile"); // what happens to it while the dialog is open
        QTest::addColumn<QString>("after");
        QTest::newRow("the control that had it") << "pageSubmit"
                                                 << ""
                                                 << "pageSubmit";
        QTest::newRow("its control disabled meanwhile") << "pageSubmit"
                                                        << "disable"
                                                        << "pageForm";
        QTest::newRow("its control deleted meanwhile") << "pageSubmit"
                                                       << "delete"
                                                       << "pageForm";
        QTest::newRow("its control hidden meanwhile") << "pageSubmit"
                                                      << "hide"
                                                      << "pageForm";
        QTest::newRow("nothing focused: the page under the dialog") << ""
                                                                    << ""
                                                                    << "pageForm";
    }
    void focusGoesBackToThePage()
    {
        QFETCH(QString, before);
        QFETCH(QString, meanwhile);
        QFETCH(QString, after);
        // The window: a top bar button, the page with its form, a floating
        // button made after the page (last in Qt's focus chain).
        auto *logo = new QPushButton(QStringLiteral("logo"), m_window.get());
        logo->setObjectName(QStringLiteral("logo"));
        auto *page = new QWidget(m_window.get());
        page->setGeometry(0, 40, 800, 560);
        auto *form = new QWidget(page);
        form->setObjectName(QStringLiteral("pageForm"));
        auto *column = new QVBoxLayout(form);
        auto *field = new QPushButton(QStringLiteral("field"), form);
        auto *submit = new QPushButton(QStringLiteral("submit"), form);
        submit->setObjectName(QStringLiteral("pageSubmit"));
        column->addWidget(field);
        column->addWidget(submit);
        form->setGeometry(page->rect());
        auto *help = new QPushButton(QStringLiteral("?"), m_window.get());
        help->setObjectName(QStringLiteral("help"));
        help->setGeometry(740, 540, 40, 40);
        m_window->show();
        logo->show();
        page->show();
        help->show();
        m_layer->raise();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        if (before.isEmpty()) {
            if (QWidget *focused = QApplication::focusWidget())
                focused->clearFocus();
        } else {
            m_window->findChild<QWidget *>(before)->setFocus(Qt::MouseFocusReason);
        }
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                 : QString(),
                     before);

        auto shown = m_layer->showDialog(dialogWithButton(QStringLiteral("d"), 1));
        QTRY_VERIFY(m_layer->topDialog()->isAncestorOf(QApplication::focusWidget()));
        if (meanwhile == QLatin1String("disable"))
            submit->setEnabled(false);
        else if (meanwhile == QLatin1String("delete"))
            delete submit;
        else if (meanwhile == QLatin1String("hide"))
            submit->hide();
        // Straight back, never handed on by the closing dialog "as by Tab" to
        // the control after it in the window's chain (the window's first).
        FocusMoves moves;
        m_layer->closeDialog(m_layer->topDialog());
        QTRY_VERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), after);
        const QString back = QStringLiteral("%1 (%2)").arg(after).arg(int(Qt::PopupFocusReason));
        QCOMPARE(moves.moves, QStringList{back});
    }

    void layerGoingAwayAnswersNothing()
    {
        auto shown = m_layer->showDialog(dialogWithButton(QStringLiteral("d"), 1));
        m_window.reset();
        // Not from inside the window's destruction: from the event loop, once it is gone.
        QVERIFY(!shown.isReady());
        QTRY_VERIFY(shown.isReady());
        QCOMPARE(QCoro::waitFor(shown), QVariant());
    }

    void followsTheWindowSize()
    {
        auto shown = m_layer->showDialog(dialogWithButton(QStringLiteral("d"), 1));
        m_window->resize(1000, 700);
        QTRY_COMPARE(m_layer->size(), QSize(1000, 700));
        QCOMPARE(barrierOf(m_layer, 0)->size(), QSize(1000, 700));
        QCOMPARE(m_layer->topDialog()->geometry().center(),
                 m_layer->rect().marginsRemoved({40, 24, 40, 24}).center());
    }
};

QTEST_MAIN(TestModalLayer)
#include "tst_modal_layer.moc"
