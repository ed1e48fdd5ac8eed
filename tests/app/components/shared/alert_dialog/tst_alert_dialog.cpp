/*
 * Exercises the alert dialog in three layers: the order in which the view model runs its actions,
 * the texts, colours and clicks of the view, and the leave question that shows the view on a modal
 * layer and hands back an optional yes or no. Callbacks write to a string log, so one comparison
 * covers both which of them ran and in what order. The kit's metrics are fixed once for all tests,
 * and the expected paddings depend on them.
 */
#include "app/components/shared/alert_dialog/alert_dialog_view.h"
#include "app/components/shared/alert_dialog/alert_dialog_view_model.h"
#include "app/components/shared/alert_dialog/leave_confirmation_dialog.h"
#include "app/components/shared/modal_layer.h"
#include "style_kit/app/components/button/app_elevated_button.h"
#include "style_kit/system/localization/translation_loader.h"
#include "support/kit_metrics.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

class TestAlertDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KitMetrics::use(QSizeF(1366, 768)); }

    void pressesRunTheirOwnActionsThenTheCallback()
    {
        QStringList log;
        // The model takes the confirm callback first and the cancel callback second;
        // AlertDialogView takes them the other way round.
        AlertDialogViewModel vm([&] { log << QStringLiteral("confirm"); },
                                [&] { log << QStringLiteral("cancel"); });
        // Added actions run in the order they were added and before the constructor's callback.
        // Each button has its own list, which the cleared log shows for cancel.
        vm.onConfirmAddAction << [&] { log << QStringLiteral("confirm extra 1"); }
                              << [&] { log << QStringLiteral("confirm extra 2"); };
        vm.onCancelAddAction << [&] { log << QStringLiteral("cancel extra"); };

        vm.onConfirmPressed();
        QCOMPARE(log,
                 (QStringList{QStringLiteral("confirm extra 1"),
                              QStringLiteral("confirm extra 2"),
                              QStringLiteral("confirm")}));
        log.clear();
        vm.onCancelPressed();
        QCOMPARE(log, (QStringList{QStringLiteral("cancel extra"), QStringLiteral("cancel")}));
    }

    void viewShowsTheKeysThroughTheLookupAndReportsPresses()
    {
        // Only the cancel label has a text: the others show their keys.
        QTemporaryDir dir;
        // Named after the language code that changeLanguage() is given below.
        QFile file(dir.filePath(QStringLiteral("id.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"alert_dialog": {"cancel": "Batal"}})");
        // Closed before the loader reads it, so the buffered text is on disk.
        file.close();
        auto translations = std::make_unique<TranslationLoader>();
        translations->setDirectory(dir.path());
        QVERIFY(translations->changeLanguage(QStringLiteral("id")));

        QStringList log;
        // Cancel comes first in this constructor, confirm second.
        AlertDialogView view([&] { log << QStringLiteral("cancel"); },
                             [&] { log << QStringLiteral("confirm"); });
        // The loader goes away before the texts are checked: the view must have taken them when it
        // was built.
        translations.reset();
        view.resize(view.sizeHint());
        view.show();

        QCOMPARE(view.findChild<QLabel *>(QStringLiteral("alertDialogTitle"))->text(),
                 QStringLiteral("alert_dialog.title"));
        QCOMPARE(view.findChild<QLabel *>(QStringLiteral("alertDialogDescription"))->text(),
                 QStringLiteral("alert_dialog.description"));
        auto *cancel = view.findChild<QAbstractButton *>(QStringLiteral("alertDialogCancelButton"));
        auto *confirm =
            view.findChild<QAbstractButton *>(QStringLiteral("alertDialogConfirmButton"));
        QCOMPARE(cancel->text(), QStringLiteral("Batal"));
        QCOMPARE(confirm->text(), QStringLiteral("alert_dialog.confirm"));
        // Cancel comes first.
        QVERIFY(cancel->geometry().right() < confirm->geometry().left());

        // Clicked in the reverse of the constructor's order, so swapped callbacks would show in
        // the log.
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QCOMPARE(log, (QStringList{QStringLiteral("confirm"), QStringLiteral("cancel")}));
        QVERIFY(view.isVisible()); // it never closes itself
    }

    void actionButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("label");
        QTest::newRow("cancel is filled")
            << QStringLiteral("alertDialogCancelButton") << QColor(0xFF1B658C) << QColor(Qt::white);
        QTest::newRow("confirm is white") << QStringLiteral("alertDialogConfirmButton")
                                          << QColor(Qt::white) << QColor(0xFF1B658C);
    }
    void actionButtons()
    {
        QFETCH(QString, name);
        AlertDialogView view([] {}, [] {});
        auto *button = view.findChild<AppElevatedButton *>(name);
        QVERIFY(button);
        const AppElevatedButton::Colors colors = button->colors();
        // An absent fill becomes an invalid colour, which equals neither row's expected colour, so
        // it fails instead of slipping through.
        QTEST(colors.fill.value_or(QColor()), "fill");
        QTEST(colors.label, "label");
        // The same for both buttons, hence no column for it.
        QCOMPARE(colors.border.value_or(QColor()), QColor(0xFF1C3C6B));
        // Spacing steps "standard" above and below, "sm" at the sides (factor 1.0 here).
        QCOMPARE(button->options().padding.value_or(QMarginsF()), QMarginsF(16, 24, 16, 24));
        const AppTextStyleData style = button->labelStyle();
        QCOMPARE(style.family, QStringLiteral("Poppins"));
        QCOMPARE(style.size, 14.0);
        QCOMPARE(style.weight, 500);
        // Sized to its label, not to the screen.
        QVERIFY(button->options().shrinkWrap);
        QVERIFY(button->sizeHint().width() < 400);
    }

    void leaveQuestionAnswers_data()
    {
        // Three outcomes are told apart: 1 for yes, 0 for no, and -1 for an empty answer when the
        // question is dismissed without a button.
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer"); // -1: nothing
        QTest::newRow("confirm") << QStringLiteral("alertDialogConfirmButton") << 1;
        QTest::newRow("cancel") << QStringLiteral("alertDialogCancelButton") << 0;
        QTest::newRow("tap outside") << QStringLiteral("barrier") << -1;
        QTest::newRow("escape") << QStringLiteral("escape") << -1;
    }
    void leaveQuestionAnswers()
    {
        QFETCH(QString, how);
        QFETCH(int, answer);
        QWidget window;
        window.resize(1000, 700);
        // Owned by the window, its parent, which deletes it.
        auto *layer = new ModalLayer(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        LeaveConfirmationDialog question(layer);
        auto asked = question.confirmLeave();
        // Read right after the call: confirmLeave() must have put the dialog on the layer before
        // it returns. The QPointer lets the last line see the dialog deleted.
        QPointer<QWidget> dialog = layer->topDialog();
        QVERIFY(qobject_cast<AlertDialogView *>(dialog));

        // The barrier is clicked near its corner, clear of the dialog. Escape goes to whichever
        // widget has the focus, as a real key press would.
        if (how == QLatin1String("barrier"))
            QTest::mouseClick(layer->findChild<QWidget *>(QStringLiteral("modalBarrier")),
                              Qt::LeftButton,
                              {},
                              QPoint(3, 3));
        else if (how == QLatin1String("escape"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->findChild<QAbstractButton *>(how), Qt::LeftButton);

        // The answer must be there as soon as the click or key press returns, so waitFor has
        // nothing left to wait for.
        QVERIFY(asked.isReady());
        const std::optional<bool> got = QCoro::waitFor(asked);
        QCOMPARE(got.has_value(), answer >= 0);
        if (got)
            QCOMPARE(int(*got), answer);
        // The layer drops the dialog at once, while the widget itself may be deleted on a later
        // turn, hence the polling below.
        QCOMPARE(layer->count(), 0);
        QTRY_VERIFY(!dialog);
    }

    void noWindowNoQuestion()
    {
        // With no layer to show it on, the question ends at once with the same empty answer as a
        // dismissal.
        LeaveConfirmationDialog question(nullptr);
        auto asked = question.confirmLeave();
        QVERIFY(asked.isReady());
        QVERIFY(!QCoro::waitFor(asked).has_value());
    }
};

QTEST_MAIN(TestAlertDialog)
#include "tst_alert_dialog.moc"
