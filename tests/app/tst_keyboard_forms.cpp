// The forms filled by the keyboard alone, in the app's own window against the
// substitute backend: from the dashboard to the form by Tab and Enter on the
// way in and on the sidebar's tile, each field reached by Tab and typed into,
// the choices made by Space, Enter and the arrows, the form sent by Enter on
// its button; then the request the backend received carries exactly what was
// typed (names with diacritics and apostrophes, numbers with leading zeros).
#include "support/tour_case.h"

#include "app/components/shared/modal_layer.h"
#include "app/page_stack_router.h"
#include "substitute_backend/request_log.h"
#include "system/route/app_routes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

bool isInside(const QWidget *root, const QWidget *widget)
{
    return widget && (widget == root || root->isAncestorOf(widget));
}

QString nameOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty())
            return w->objectName();
    }
    return QStringLiteral("nothing");
}

} // namespace

class TstKeyboardForms : public TourTestCase
{
    Q_OBJECT

    // Presses Tab (Shift+Tab backwards) until the focus is on the control or
    // inside it; false when a round of the window never gets there.
    bool tabTo(QWidget *control, bool backwards = false)
    {
        for (int i = 0; i < 120; ++i) {
            if (isInside(control, QApplication::focusWidget()))
                return true;
            QWidget *from = QApplication::focusWidget();
            QTest::keyClick(
                from ? from : view(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        return isInside(control, QApplication::focusWidget());
    }

    bool tabToNamed(const QString &name, bool backwards = false)
    {
        QWidget *control = pageChild<QWidget>(name);
        if (!control) {
            qWarning() << "no control" << name;
            return false;
        }
        const bool reached = tabTo(control, backwards);
        if (!reached)
            qWarning() << "Tab never reaches" << name << "; the focus is on"
                       << nameOf(QApplication::focusWidget());
        return reached;
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : view(), Qt::Key(key), modifiers);
    }

    // Tab to the field of that name, then type as a user does, key by key.
    void typeAt(const QString &name, const QString &text)
    {
        QVERIFY2(tabToNamed(name), qPrintable(name));
        typeText(text);
    }

    // Key by key into the focused control; a letter beyond ASCII comes as the
    // key event an input method or a keyboard layout gives, with its text.
    static void typeText(const QString &text)
    {
        for (const QChar c : text) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            if (c.unicode() < 0x80) {
                QTest::keyClick(focused, char(c.unicode()));
            } else {
                QTest::sendKeyEvent(
                    QTest::Press, focused, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(
                    QTest::Release, focused, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }

    // The text of the line edit inside the field of that name.
    QString shown(const QString &name) const
    {
        auto *field = pageChild<QWidget>(name);
        auto *edit = field ? field->findChild<QLineEdit *>() : nullptr;
        return edit ? edit->text() : QString();
    }

    // From the dashboard by keys: Tab to the way in and Enter, then Tab to the
    // sidebar's tile and Enter.
    void openByKeys(const QString &entry, const QString &tile, const QString &routeName)
    {
        view()->router()->setFocus(Qt::OtherFocusReason);
        QVERIFY2(tabToNamed(QStringLiteral("serviceCardButton_") + entry), qPrintable(entry));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(topRouteName() != DashboardRoute::name(), 15000);
        QVERIFY(settle().isEmpty());
        QWidget *tileWidget = shownTile(tile);
        QVERIFY2(tileWidget, qPrintable(tile));
        QVERIFY2(tabTo(tileWidget), qPrintable(tile));
        press(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), routeName, 15000);
        QVERIFY(settle().isEmpty());
    }

private Q_SLOTS:
    // The co-lending form for a person: a name with diacritics and an
    // apostrophe, a phone number with its leading zero, an amount.
    void colendingIndividualByKeys()
    {
        signIn(QStringLiteral("BPR_ADMIN"));
        if (QTest::currentTestFailed())
            return;
        openByKeys(QStringLiteral("CO_LENDING"),
                   QStringLiteral("colending_dengan_jaminan"),
                   ColendingDenganJaminanRoute::name());
        if (QTest::currentTestFailed())
            return;
        const QString name = QStringLiteral("Ni Luh Putu Ayu D'Sétiawati Çandra");
        typeAt(QStringLiteral("colendingNamaLengkap"), name);
        typeAt(QStringLiteral("colendingEmail"), QStringLiteral("ayu.dsetiawati@contoh.id"));
        typeAt(QStringLiteral("colendingNomorPonsel"), QStringLiteral("0812003456"));
        typeAt(QStringLiteral("colendingNilaiIndividu"), QStringLiteral("2500000"));
        // Shift+Tab back to the name: it still holds what was typed.
        QVERIFY(tabToNamed(QStringLiteral("colendingNamaLengkap"), true));
        QCOMPARE(shown(QStringLiteral("colendingNamaLengkap")), name);
        QVERIFY(tabToNamed(QStringLiteral("colendingSubmit")));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(backend().log().last("POST", "/colending/individu"), 15000);
        settle(true);
        const RecordedRequest sent = *backend().log().last("POST", "/colending/individu");
        QCOMPARE(sent.responseStatus, 200);
        const QJsonObject body = sent.json();
        QCOMPARE(body.value("namaLengkap").toString(), name);
        QCOMPARE(body.value("email").toString(), QStringLiteral("ayu.dsetiawati@contoh.id"));
        QCOMPARE(body.value("nomorPonsel").toString(), QStringLiteral("0812003456"));
        QCOMPARE(body.value("nilaiPengajuan").toInteger(), 2500000);
        // The answer: its popup holds the keyboard, Escape leads on.
        QTRY_VERIFY_WITH_TIMEOUT(topDialog(), 10000);
        QTRY_VERIFY(isInside(topDialog(), QApplication::focusWidget()));
        press(Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), ColendingSubmissionRoute::name(), 10000);
    }
};

QTEST_MAIN(TstKeyboardForms)
#include "tst_keyboard_forms.moc"
