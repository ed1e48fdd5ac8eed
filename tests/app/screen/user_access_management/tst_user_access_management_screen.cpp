#include "app/components/global/global_layout.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/datatable/datatable_grid.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/screen/user_access_management/user_access_management_screen.h"
#include "app/widgets/button.h"
#include "app/widgets/popup_menu.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tbadge.h"
#include "style_kit/system/localization/app_copy.h"
#include "support/render_checks.h"
#include "support/settle.h"
#include "support/signed_in_window.h"
#include "support/table_checks.h"
#include "user_access_fixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

/*
 * The user access page in a shown window against the substitute main
 * backend: the rows, the name search, the status menu and its popups, who
 * may manage whom, a reply that does not read, and the pictures for review.
 */
class TestUserAccessManagementScreen : public UserAccessTestCase
{
    Q_OBJECT

    std::unique_ptr<SignedInWindow> m_window;
    UserAccessManagementScreen *m_screen = nullptr;

    QWidget *window() const { return m_window->window.get(); }
    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        return m_window->find<T>(name);
    }
    bool veilUp() const { return FullScreenLoading::isShowing(window()); }
    int listRequests() { return backend().log().count("GET", "/biz-users/list"); }

    // Opens the page and waits for its first load.
    bool open(QSize size = {1366, 768})
    {
        m_window = std::make_unique<SignedInWindow>(size);
        GlobalLayout *page = UserAccessManagementScreen::page();
        m_screen = page->findChild<UserAccessManagementScreen *>();
        if (!m_window->show(page))
            return false;
        // The substitute backend compresses a list of thousands for seconds in
        // a debug build before its answer leaves.
        return QTest::qWaitFor(
            [this] { return listRequests() == 1 && !m_screen->vm()->isLoading(); }, 30000);
    }

    QStringList shownNames() const
    {
        // The cells of the last table go later; only the current ones count.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList names;
        for (int i = 0; find<StyledText>(QStringLiteral("userName%1").arg(i)); ++i)
            names << find<StyledText>(QStringLiteral("userName%1").arg(i))->text();
        return names;
    }

    void search(const QString &text)
    {
        QLineEdit *edit = find<TextFieldBase>("userSearchInput")->lineEdit();
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }

    // Opens the status menu of a row and chooses an entry.
    QAbstractButton *menuEntry(int row, const QString &value)
    {
        auto *menu = find<PopupMenu>(QStringLiteral("statusMenu%1").arg(row));
        if (!menu)
            return nullptr;
        QFrame *card = menu->open();
        return card->findChild<QAbstractButton *>(QStringLiteral("popupMenuItem_") + value);
    }

    int rowOf(const QString &name) const { return shownNames().indexOf(name); }

private Q_SLOTS:
    void cleanup()
    {
        m_window.reset();
        m_screen = nullptr;
    }

    // Rows in reply order; missing role and status read "User" and inactive.
    void rows()
    {
        QVERIFY(open());
        QCOMPARE(shownNames().size(), 4);
        QCOMPARE(find<StyledText>("userRole0")->text(), QStringLiteral("BPR Admin"));
        QCOMPARE(find<StyledText>("userRole1")->text(), QStringLiteral("BPR Sub Admin"));
        QCOMPARE(find<StyledText>("userRole2")->text(), QStringLiteral("User"));
        QCOMPARE(find<StyledText>("userRole3")->text(), QStringLiteral("User"));
        QCOMPARE(find<tBadge>("statusBadge0")->params().text, QStringLiteral("Aktif"));
        QCOMPARE(find<tBadge>("statusBadge3")->params().text, QStringLiteral("Tidak Aktif"));
        QCOMPARE(m_screen->vm()->rows().at(3).role, QStringLiteral("USER"));
        QVERIFY(!find("userListSpinner")->isVisible());
    }

    // Any letter case, anywhere in the name; an empty field and a reload show every row.
    void search()
    {
        QVERIFY(open());
        const QStringList all = shownNames();
        search(QStringLiteral("ayu"));
        QCOMPARE(shownNames(), QStringList{all.at(0)});
        search(QStringLiteral("EWI"));
        QCOMPARE(shownNames(), QStringList{all.at(2)});
        search(QStringLiteral("SAPU"));
        QCOMPARE(shownNames(), QStringList{all.at(1)});
        search(QString());
        QCOMPARE(shownNames(), all);
        search(QStringLiteral("ayu"));
        QCOMPARE(shownNames().size(), 1);
        QCoro::waitFor(m_screen->vm()->getBizUserList());
        QCOMPARE(shownNames(), all);
        QCOMPARE(find<TextFieldBase>("userSearchInput")->lineEdit()->text(), QStringLiteral("ayu"));
    }

    // The two entries by status: label, enabled, check mark.
    void statusEntries_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<bool>>("enabled");
        QTest::addColumn<QList<bool>>("checked");
        // clang-format off
        QTest::newRow("active") << "Aktif" << QStringList{"Aktif", "Non-aktifkan"} << QList<bool>{false, true} << QList<bool>{true, false};
        QTest::newRow("inactive") << "Tidak Aktif" << QStringList{"Aktifkan", "Tidak Aktif"} << QList<bool>{true, false} << QList<bool>{false, true};
        QTest::newRow("other") << "Diundang" << QStringList{"Aktifkan", "Tidak Aktif"} << QList<bool>{true, true} << QList<bool>{false, true};
        // clang-format on
    }
    void statusEntries()
    {
        QFETCH(QString, status);
        QFETCH(QStringList, labels);
        QFETCH(QList<bool>, enabled);
        QFETCH(QList<bool>, checked);
        const auto entries = UserAccessManagementScreen::statusEntries(status);
        QCOMPARE(entries.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(entries.at(i).label, labels.at(i));
            QCOMPARE(entries.at(i).enabled, enabled.at(i));
            QCOMPARE(entries.at(i).checked, checked.at(i));
        }
    }

    // Deactivating: cancel sends nothing; confirm shows the veil, then the
    // success popup, and the list comes again with the new status.
    void statusChange()
    {
        QVERIFY(open());
        const int staff = rowOf(QStringLiteral("Citra Dewi"));
        QAbstractButton *current = menuEntry(staff, QStringLiteral("Aktif"));
        QVERIFY(current && !current->isEnabled());
        QAbstractButton *deactivate = menuEntry(staff, QStringLiteral("Tidak Aktif"));
        QVERIFY(deactivate && deactivate->isEnabled());
        deactivate->click();
        QTRY_VERIFY(find("statusConfirmationPopup"));
        QVERIFY(find<QLabel>("statusConfirmText")->text().contains("staf@bpr-sumber-rejeki.test"));
        // The action reads as a verb of the sentence.
        QVERIFY2(find<QLabel>("statusConfirmText")
                     ->text()
                     .contains("Anda akan menonaktifkan Citra Dewi"),
                 qPrintable(find<QLabel>("statusConfirmText")->text()));
        find<Button>("statusConfirmCancel")->click();
        QTRY_VERIFY(!find("statusConfirmationPopup"));
        QCOMPARE(backend().log().count("POST", "/cms/users/update-status/" + kStaffId), 0);

        menuEntry(staff, QStringLiteral("Tidak Aktif"))->click();
        QTRY_VERIFY(find("statusConfirmationPopup"));
        QCOMPARE(find<Button>("statusConfirmButton")->params().type, ButtonType::danger);
        find<Button>("statusConfirmButton")->click();
        QVERIFY(veilUp());
        QTRY_VERIFY(find("statusSuccessPopup"));
        QVERIFY(!veilUp());
        QVERIFY(!find("statusConfirmationPopup"));
        QCOMPARE(backend().log().last("POST", "/cms/users/update-status/" + kStaffId)->query,
                 QByteArray("status=2"));
        QCOMPARE(listRequests(), 2);
        QCOMPARE(find<tBadge>(QStringLiteral("statusBadge%1").arg(staff))->params().text,
                 QStringLiteral("Tidak Aktif"));
        find<Button>("statusSuccessOk")->click();
        QTRY_VERIFY(!find("statusSuccessPopup"));
    }

    // A refused change: its popup, then the confirmation stays without veil;
    // the list is loaded again all the same.
    void refusedStatusChangeKeepsTheConfirmation()
    {
        QVERIFY(open());
        const int staff = rowOf(QStringLiteral("Citra Dewi"));
        backend().switches().set("POST",
                                 "/cms/users/update-status/" + kStaffId,
                                 FailureSwitch::jsonError(403, "403", "ditolak"));
        menuEntry(staff, QStringLiteral("Tidak Aktif"))->click();
        QTRY_VERIFY(find("statusConfirmationPopup"));
        find<Button>("statusConfirmButton")->click();
        QTRY_VERIFY(m_window->layer->topDialog() &&
                    m_window->layer->topDialog()->objectName() == "forbiddenPopup");
        m_window->layer->closeDialog(m_window->layer->topDialog());
        QTRY_VERIFY(!veilUp());
        QTRY_COMPARE(listRequests(), 2);
        QVERIFY(find("statusConfirmationPopup"));
        QVERIFY(!find("statusSuccessPopup"));
        QVERIFY(!ToastHelper::current());

        // A reply whose data is null shows no popup: a short message instead.
        backend().switches().set(
            "POST",
            "/cms/users/update-status/" + kStaffId,
            FailureSwitch::cannedBody(
                200, R"({"responseCode":"200","responseMessage":"ok","data":null})"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("the reply did not read"));
        find<Button>("statusConfirmButton")->click();
        QTRY_COMPARE(listRequests(), 3);
        QTRY_VERIFY(!veilUp());
        QVERIFY(ToastHelper::current());
        QVERIFY(find("statusConfirmationPopup"));
    }

    // A refused status change says the server's reason (or the size, or the
    // status) in the page's short message, never the outage popup; the
    // confirmation stays and the list comes again.
    void statusChangeRefusals_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("shown");
        const QString reason =
            QStringLiteral("Pengguna terakhir dengan peran BPR Admin tidak dapat dinonaktifkan");
        const auto tr = [](const char *key) { return AppCopy::instance().tr(QLatin1String(key)); };
        // clang-format off
        QTest::newRow("422 envelope") << FailureSwitch::jsonError(422, "4220000", reason) << reason;
        QTest::newRow("409 envelope") << FailureSwitch::jsonError(409, "4090000", reason) << reason;
        QTest::newRow("400 without a body") << FailureSwitch::withStatus(400) << tr("refusal.refused").replace("{status}", "400");
        QTest::newRow("400 proxy page") << FailureSwitch::htmlBody(400) << tr("refusal.refused").replace("{status}", "400");
        QTest::newRow("414") << FailureSwitch::withStatus(414) << tr("refusal.too_long");
        // clang-format on
    }
    void statusChangeRefusals()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, shown);
        QVERIFY(open());
        const int staff = rowOf(QStringLiteral("Citra Dewi"));
        backend().switches().set("POST", "/cms/users/update-status/" + kStaffId, failure);
        menuEntry(staff, QStringLiteral("Tidak Aktif"))->click();
        QTRY_VERIFY(find("statusConfirmationPopup"));
        find<Button>("statusConfirmButton")->click();
        QTRY_COMPARE(listRequests(), 2);
        QTRY_VERIFY(!veilUp());
        QTRY_VERIFY(ToastHelper::current());
        QCOMPARE(ToastHelper::current()->message(), shown);
        QCOMPARE(m_window->layer->topDialog()->objectName(),
                 QStringLiteral("statusConfirmationPopup"));
        QVERIFY(!find("statusSuccessPopup"));
    }

    // Who may manage whom: the admin everyone; the sub-admin plain users and
    // himself; a plain user or one without role nobody.
    void roles_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("canAdd");
        QTest::addColumn<QList<bool>>("managed"); // admin, sub-admin, staff, invited
        // clang-format off
        QTest::newRow("admin") << kAdminId << "BPR_ADMIN" << true << QList<bool>{true, true, true, true};
        QTest::newRow("sub-admin") << kSubAdminId << "BPR_SUB_ADMIN" << true << QList<bool>{false, true, true, true};
        QTest::newRow("user") << kStaffId << "USER" << false << QList<bool>{false, false, false, false};
        QTest::newRow("no role") << kStaffId << "" << false << QList<bool>{false, false, false, false};
        // clang-format on
    }
    void roles()
    {
        QFETCH(QString, userId);
        QFETCH(QString, role);
        QFETCH(bool, canAdd);
        QFETCH(QList<bool>, managed);
        QCoro::waitFor(store().clearAppLocalStorage());
        signInAs(userId, role);
        QVERIFY(open());
        QCOMPARE(find<Button>("addUserButton")->isVisible(), canAdd);
        for (int row = 0; row < 4; ++row) {
            QCOMPARE(find(QStringLiteral("statusMenu%1").arg(row)) != nullptr, managed.at(row));
            QCOMPARE(find(QStringLiteral("editEmailButton%1").arg(row)) != nullptr,
                     managed.at(row));
            QVERIFY(find(QStringLiteral("editLayananButton%1").arg(row)));
            QVERIFY(find(QStringLiteral("statusBadge%1").arg(row)));
        }
    }

    // Adds staff after the samples (and the invited user the list ends with),
    // named "Staf 0001" and on.
    void addStaff(int count)
    {
        backend().withData([count](SampleData &data) {
            for (int i = 1; i <= count; ++i) {
                SampleUser user;
                user.userId = QStringLiteral("user-extra-%1").arg(i);
                user.userName = QStringLiteral("Staf %1").arg(i, 4, 10, QLatin1Char('0'));
                user.email = QStringLiteral("staf%1@bpr-sumber-rejeki.test").arg(i);
                user.roleCode = QStringLiteral("USER");
                data.users.append(user);
            }
        });
    }

    void goToPage(int page)
    {
        auto *button = find<QAbstractButton>(QStringLiteral("datatablePage%1").arg(page));
        QVERIFY2(button, qPrintable(QString::number(page)));
        button->click();
    }

    // The whole list comes in one answer and is paged here, ten users a
    // page, the pager's pages each showing their own. A search starts again
    // at page 1; a reload stays on its page while the page still has users.
    void pagesOnTheClient()
    {
        addStaff(21); // 25 users in all: three samples, the staff, the invited user
        QVERIFY(open());
        auto *table = find<Datatable>("userTable");
        QCOMPARE(m_screen->shownRowCount(), 25);
        QCOMPARE(table->totalPage(), 3);
        const QStringList first = shownNames();
        QCOMPARE(first.size(), 10);
        goToPage(2);
        QCOMPARE(table->currentPage(), 2);
        QCOMPARE(shownNames(),
                 (QStringList{"Staf 0008",
                              "Staf 0009",
                              "Staf 0010",
                              "Staf 0011",
                              "Staf 0012",
                              "Staf 0013",
                              "Staf 0014",
                              "Staf 0015",
                              "Staf 0016",
                              "Staf 0017"}));
        goToPage(3);
        QCOMPARE(
            shownNames(),
            (QStringList{"Staf 0018", "Staf 0019", "Staf 0020", "Staf 0021", "Dimas Pratama"}));
        // Every cell of the rows on the page is drawn.
        Settle::all();
        QStringList faults = RenderChecks::tableFaults(window());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        QCoro::waitFor(m_screen->vm()->getBizUserList());
        QCOMPARE(table->currentPage(), 3);
        QCOMPARE(shownNames().size(), 5);

        search(QStringLiteral("staf 001"));
        QCOMPARE(table->currentPage(), 1);
        QCOMPARE(table->totalPage(), 1);
        QCOMPARE(shownNames().size(), 10);
        search(QString());
        QCOMPARE(shownNames(), first);

        // Fewer users than the page needs: the reload shows the last page there is.
        goToPage(3);
        backend().withData([](SampleData &data) { data.users.resize(12); });
        QCoro::waitFor(m_screen->vm()->getBizUserList());
        QCOMPARE(table->totalPage(), 2);
        QCOMPARE(table->currentPage(), 2);
        QCOMPARE(shownNames().size(), 3);
    }

    // A list of thousands: only the page shown is made into rows, so the page
    // opens at once; every user is still found by the search and the pager.
    void aLongListMakesRowsForItsPageOnly()
    {
        addStaff(5000);
        QVERIFY(open());
        auto *table = find<Datatable>("userTable");
        QCOMPARE(m_screen->shownRowCount(), 5004);
        QCOMPARE(table->grid()->rowCount(), UserAccessManagementScreen::rowsPerPage);
        QCOMPARE(table->totalPage(), 501);
        search(QStringLiteral("Staf 4321"));
        QCOMPARE(shownNames(), QStringList{"Staf 4321"});
        // A letter taken back finds again those a longer text left out; each
        // letter added keeps only the matches of the longer text.
        search(QStringLiteral("Staf 43"));
        QCOMPARE(m_screen->shownRowCount(), 100);
        QLineEdit *edit = find<TextFieldBase>("userSearchInput")->lineEdit();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(m_screen->shownRowCount(), 1000);
        QTest::keyClicks(edit, QStringLiteral("999"));
        QCOMPARE(shownNames(), QStringList{"Staf 4999"});
    }

    // A reply that does not read, or a failed request: the loading ends, the
    // rows of the last load go and the page says why in their place.
    void aFailedListDropsTheRows_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::newRow("unreadable") << FailureSwitch::malformedBody(200);
        QTest::newRow("server error") << FailureSwitch::withStatus(500);
    }
    void aFailedListDropsTheRows()
    {
        QFETCH(FailureSwitch, failure);
        QVERIFY(open());
        QCOMPARE(shownNames().size(), 4);
        backend().switches().set("GET", "/biz-users/list", failure);
        QCoro::waitFor(m_screen->vm()->getBizUserList());
        QVERIFY(!m_screen->vm()->isLoading());
        QVERIFY(m_screen->vm()->failure());
        QCOMPARE(shownNames().size(), 0);
        QVERIFY(find<LoadFailurePanel>("userListLoadFailure")->isVisibleTo(m_window->window.get()));
    }

    // Pictures for the eye at the three window sizes.
    void render_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1024x640") << QSize(1024, 640);
    }
    void render()
    {
        QFETCH(QSize, size);
        const QString dir = QStringLiteral(USER_ACCESS_RENDER_DIR);
        QDir().mkpath(dir);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const auto shot = [&](const QString &name) {
            Settle::all();
            QVERIFY(window()->grab().save(dir + "/" + name + "_" + tag + ".png"));
        };
        QVERIFY(open(size));
        Settle::all();
        CHECK_SHOT(window());
        shot("users");
        auto *menu = find<PopupMenu>(QStringLiteral("statusMenu2"));
        QFrame *card = menu->open();
        Settle::all();
        CHECK_SHOT(window());
        // The menu is a window of its own: the picture joins it to the page.
        QPixmap picture = window()->grab();
        {
            QPainter painter(&picture);
            painter.drawPixmap(window()->mapFromGlobal(card->pos()), card->grab());
        }
        QVERIFY(picture.save(dir + "/users_status_menu_" + tag + ".png"));
        card->findChild<QAbstractButton *>("popupMenuItem_Tidak Aktif")->click();
        QTRY_VERIFY(find("statusConfirmationPopup"));
        CHECK_INSIDE(find("statusConfirmationPopup"), window());
        shot("status_confirmation");
        find<Button>("statusConfirmButton")->click();
        QTRY_VERIFY(find("statusSuccessPopup"));
        CHECK_INSIDE(find("statusSuccessPopup"), window());
        shot("status_success");
    }
};

QTEST_MAIN(TestUserAccessManagementScreen)
#include "tst_user_access_management_screen.moc"
