/*
 * Drives the four-step wizard's view model through scripted moves and checks the resulting
 * statuses, current step, icons and change signals. Each row of the move table starts from a new
 * view model, replays a list of setup moves, then makes the one move under test while a signal spy
 * listens. Statuses are compared as one comma-joined string, so a wrong change to a neighbouring
 * step fails the row too. The remaining tests cover the starting state, the icon for each status,
 * the separately set previous step and the bar's texts.
 */
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_main_screen_vm.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "support/component_env.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Vm = LinkageCreditMainScreenVm;

// Runs one move written as "next", "prev", "jump:<i>", "focused", "focusedCompleted"
// or "reset".
void move(Vm &vm, const QString &step)
{
    // The digits after the five characters of "jump:" are the zero-based step, so "jump:2" asks
    // for the third one. toInt() gives 0 for text that is no number, so a mistyped index would
    // jump to the first step instead of failing. QFAIL in the last branch marks the test failed
    // but returns only from this helper.
    if (step == "next")
        vm.goToNextStep();
    else if (step == "prev")
        vm.goToPreviousStep();
    else if (step.startsWith("jump:"))
        vm.jumpToStep(step.mid(5).toInt());
    else if (step == "focused")
        vm.setStatusFocused();
    else if (step == "focusedCompleted")
        vm.setStatusFocusedCompleted();
    else if (step == "reset")
        vm.reset();
    else
        QFAIL(qPrintable("unknown move " + step));
}

QString statuses(const Vm &vm)
{
    // The expected strings depend on values() listing the steps in ascending order, first step
    // leftmost.
    return QStringList(vm.stepStatuses().values()).join(',');
}

} // namespace

class TestLinkageCreditSteps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ComponentEnv::init(); }

    void freshWizard()
    {
        Vm vm;
        QCOMPARE(vm.currentStep(), 0);
        QCOMPARE(vm.previousStep(), 0);
        QCOMPARE(vm.totalSteps(), 4);
        QCOMPARE(statuses(vm), QStringLiteral("focused,unvisited,unvisited,unvisited"));
        QCOMPARE(vm.stepIcons().size(), 4);
    }

    // Each move from a start reached by earlier moves: the statuses after it, the
    // step shown, and whether it notified (a refused move changes nothing and is silent).
    void moves_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("move");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("notified");
        // clang-format off
        QTest::newRow("next from a fresh step") << QStringList{} << "next"
            << "completed,focused,unvisited,unvisited" << 1 << true;
        QTest::newRow("next on the last step is refused") << QStringList{"next", "next", "next"} << "next"
            << "completed,completed,completed,focused" << 3 << false;
        QTest::newRow("previous on the first step is refused") << QStringList{} << "prev"
            << "focused,unvisited,unvisited,unvisited" << 0 << false;
        QTest::newRow("previous from an invalid step") << QStringList{"next"} << "prev"
            << "focused_completed,incomplete,unvisited,unvisited" << 0 << true;
        // "focusedCompleted" marks the step being left as valid, so it turns completed here, where
        // the row above leaves it incomplete.
        QTest::newRow("previous from a valid step") << QStringList{"next", "focusedCompleted"} << "prev"
            << "focused_completed,completed,unvisited,unvisited" << 0 << true;
        QTest::newRow("next onto an incomplete step") << QStringList{"next", "prev"} << "next"
            << "completed,focused,unvisited,unvisited" << 1 << true;
        // A step left as completed comes back as focused_completed, so its validity survives the
        // round trip; an incomplete one comes back as plain focused.
        QTest::newRow("next onto a completed step") << QStringList{"next", "focusedCompleted", "prev"} << "next"
            << "completed,focused_completed,unvisited,unvisited" << 1 << true;
        QTest::newRow("jump to an unvisited step is refused") << QStringList{} << "jump:2"
            << "focused,unvisited,unvisited,unvisited" << 0 << false;
        QTest::newRow("jump beyond the steps is refused") << QStringList{} << "jump:7"
            << "focused,unvisited,unvisited,unvisited" << 0 << false;
        // Going forward completes a step without any validity mark: two "next" moves give
        // completed,completed,focused. Only the step being left, the third, then turns incomplete.
        QTest::newRow("jump back from an invalid step") << QStringList{"next", "next"} << "jump:0"
            << "focused_completed,completed,incomplete,unvisited" << 0 << true;
        QTest::newRow("jump back from a valid step") << QStringList{"next", "next", "focusedCompleted"} << "jump:1"
            << "completed,focused_completed,completed,unvisited" << 1 << true;
        QTest::newRow("jump forward onto an incomplete step") << QStringList{"next", "prev"} << "jump:1"
            << "completed,focused,unvisited,unvisited" << 1 << true;
        // Unlike a refused jump, a jump to the current step still notifies, although no status
        // changes.
        QTest::newRow("jump to the current invalid step") << QStringList{} << "jump:0"
            << "focused,unvisited,unvisited,unvisited" << 0 << true;
        QTest::newRow("jump to the current valid step") << QStringList{"focusedCompleted"} << "jump:0"
            << "focused_completed,unvisited,unvisited,unvisited" << 0 << true;
        QTest::newRow("focused") << QStringList{"focusedCompleted"} << "focused"
            << "focused,unvisited,unvisited,unvisited" << 0 << true;
        // The setup ends on the second step with completed,focused_completed,incomplete,unvisited,
        // so the reset has to clear three different statuses and the current step.
        QTest::newRow("reset") << QStringList{"next", "next", "prev"} << "reset"
            << "focused,unvisited,unvisited,unvisited" << 0 << true;
        // clang-format on
    }
    void moves()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, move);
        QFETCH(QString, after);
        QFETCH(int, current);
        QFETCH(bool, notified);
        Vm vm;
        // The local string named move hides the helper, hence the leading colons.
        for (const QString &step : std::as_const(before))
            ::move(vm, step);
        // Created after the setup moves, so their signals are not counted.
        QSignalSpy spy(&vm, &Vm::changed);
        ::move(vm, move);
        QCOMPARE(statuses(vm), after);
        QCOMPARE(vm.currentStep(), current);
        // An accepted move must emit exactly once; a second signal fails the row as well.
        QCOMPARE(spy.size(), notified ? 1 : 0);
        // The bar always draws the statuses as they are now.
        for (auto it = vm.stepStatuses().cbegin(); it != vm.stepStatuses().cend(); ++it)
            QCOMPARE(vm.stepIcons().value(it.key()), Vm::iconForStatus(it.value(), it.key()));
    }

    void icons_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("focused") << "focused" << int(Vm::StepIconKind::ringWithDot)
                                 << QRgb(0xFF1B658C);
        // Same icon and colour as focused: the bar does not show whether the current step is
        // valid.
        QTest::newRow("focused_completed")
            << "focused_completed" << int(Vm::StepIconKind::ringWithDot) << QRgb(0xFF1B658C);
        QTest::newRow("completed")
            << "completed" << int(Vm::StepIconKind::checkCircle) << QRgb(0xFF1B658C);
        QTest::newRow("unvisited")
            << "unvisited" << int(Vm::StepIconKind::emptyCircle) << QRgb(0xFFD1D5DB);
        QTest::newRow("incomplete")
            << "incomplete" << int(Vm::StepIconKind::warning) << QRgb(0xFFF44336);
    }
    void icons()
    {
        QFETCH(QString, status);
        QFETCH(int, icon);
        QFETCH(QRgb, colour);
        const Vm::StepIcon look = Vm::iconForStatus(status, 2);
        QCOMPARE(int(look.icon), icon);
        QCOMPARE(look.colour, colour);
        QCOMPARE(look.index, 2);
    }

    void previousStepFollowsTheView()
    {
        Vm vm;
        vm.goToNextStep();
        // Moving on leaves the previous step at 0 while the current one is already 1; it catches
        // up only through setPreviousStep().
        QCOMPARE(vm.previousStep(), 0);
        QSignalSpy spy(&vm, &Vm::changed);
        vm.setPreviousStep(1);
        QCOMPARE(vm.previousStep(), 1);
        QCOMPARE(spy.size(), 1);
    }

    // The fourth step of the bar carries the "step_4" texts.
    void barTexts()
    {
        // Indexes count from 0 but the text keys from 1, so index 3 reads the "step_4" title.
        QCOMPARE(Vm::getStepTitle(3),
                 AppCopy::instance().tr("linkage_credit.main_screen.step_4_title"));
        QCOMPARE(Vm::getStepSubTitle(0),
                 AppCopy::instance().tr("linkage_credit.main_screen.step_1_subtitle"));
    }
};

QTEST_MAIN(TestLinkageCreditSteps)
#include "tst_linkage_credit_steps.moc"
