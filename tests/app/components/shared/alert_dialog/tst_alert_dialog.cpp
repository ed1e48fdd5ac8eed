#include "app/components/shared/alert_dialog/alert_dialog_view.h"
#include "app/components/shared/alert_dialog/alert_dialog_view_model.h"
#include "app/components/shared/alert_dialog/leave_confirmation_dialog.h"
#include "app/components/shared/modal_layer.h"
#include "app/styles/kit_seam.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

class TestAlertDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pressesRunTheirOwnActionsThenTheCallback()
    {
        QStringList log;
        AlertDialogViewModel vm([&] { log << QStringLiteral("confirm"); },
                                [&] { log << QStringLiteral("cancel"); });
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
        KitSeam::setTranslator([](const QString &key) {
            return key == QLatin1String("alert_dialog.cancel") ? QStringLiteral("Batal") : key;
        });
        QStringList log;
        AlertDialogView view([&] { log << QStringLiteral("cancel"); },
                             [&] { log << QStringLiteral("confirm"); });
        KitSeam::setTranslator(nullptr);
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

        QTest::mouseClick(confirm, Qt::LeftButton);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QCOMPARE(log, (QStringList{QStringLiteral("confirm"), QStringLiteral("cancel")}));
        QVERIFY(view.isVisible()); // it never closes itself
    }

    void leaveQuestionAnswers_data()
    {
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
        auto *layer = new ModalLayer(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        LeaveConfirmationDialog question(layer);
        auto asked = question.confirmLeave();
        QPointer<QWidget> dialog = layer->topDialog();
        QVERIFY(qobject_cast<AlertDialogView *>(dialog));

        if (how == QLatin1String("barrier"))
            QTest::mouseClick(layer->findChild<QWidget *>(QStringLiteral("modalBarrier")),
                              Qt::LeftButton,
                              {},
                              QPoint(3, 3));
        else if (how == QLatin1String("escape"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->findChild<QAbstractButton *>(how), Qt::LeftButton);

        QVERIFY(asked.isReady());
        const std::optional<bool> got = QCoro::waitFor(asked);
        QCOMPARE(got.has_value(), answer >= 0);
        if (got)
            QCOMPARE(int(*got), answer);
        QCOMPARE(layer->count(), 0);
        QTRY_VERIFY(!dialog);
    }

    void noWindowNoQuestion()
    {
        LeaveConfirmationDialog question(nullptr);
        auto asked = question.confirmLeave();
        QVERIFY(asked.isReady());
        QVERIFY(!QCoro::waitFor(asked).has_value());
    }
};

QTEST_MAIN(TestAlertDialog)
#include "tst_alert_dialog.moc"
