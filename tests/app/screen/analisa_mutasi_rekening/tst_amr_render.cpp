/*
 * Puts the package setting, the upload entry, the activity list and the activity detail into a
 * signed-in window and saves a picture after each step. A data row gives the window size; inside a
 * row the tests move from state to state by changing flags, clicking and scrolling. What a page
 * reads on entry, such as the flag record and the stored package, is set before its window opens.
 * Each picture goes through shoot, which settles the layout first, and the waits before it look at
 * the request log or the view model, so that no half-loaded page is pictured.
 */
#include "amr_test_fixture.h"
#include "app/components/shared/amr_package/analisa_mutasi_rekening_setting_vm.h"
#include "app/components/shared/consent_letter/consent_letter.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/components/shared/select/custom_checkbox.h"
#include "app/screen/analisa_mutasi_rekening/setting/analisa_mutasi_rekening_setting_screen.h"
#include "app/screen/analisa_mutasi_rekening/upload/analisa_mutasi_rekening_upload_mutation_screen.h"
#include "app/screen/credit_report/activity_detail/credit_activity_detail_screen.h"
#include "app/screen/credit_report/activity_detail/credit_activity_detail_vm.h"
#include "app/screen/credit_report/activity_list/credit_activity_list_screen.h"
#include "app/screen/credit_report/activity_list/credit_activity_list_vm.h"
#include "support/render_checks.h"
#include "support/settle.h"
#include "support/signed_in_window.h"
#include "support/table_checks.h"

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace AmrTest;

/*
 * Pictures of the bank-statement pages at the usual sizes and the window's
 * minimum: the package setting with no package, each package and for a
 * "USER", and its consent letter, success and stop popups; the activity list
 * (the banner, every status, the legend) and the detail with its legend. Each
 * shot also checks that no text is cut and that dialogs stay in the window.
 */
class TestAmrRender : public BackendTestCase
{
    Q_OBJECT

private:
    // The upload and activity tests run on this sign-in as it is, while setting() resets the
    // environment and signs in again with the role of each state.
    void prepare() override { signIn(env()); }

    // AMR_RENDER_DIR has to be defined by the build as a string literal, because QStringLiteral
    // accepts nothing else.
    static QString dir()
    {
        const QString path = QStringLiteral(AMR_RENDER_DIR);
        // Creates missing parent folders too and succeeds when the folder is already there, so it
        // can run for each shot. A folder that cannot be made shows up later, as a false from
        // save() in shoot.
        QDir().mkpath(path);
        return path;
    }

    // Returns whether the picture was written, so a caller has to check the result. The file name
    // joins the shot's name and the data row's tag, as in "list_end_1366x768.png", which keeps the
    // sizes from overwriting each other.
    static bool shoot(SignedInWindow &window, const QString &name)
    {
        // On a busy machine the last answer may have come just now: its
        // rebuild is laid out through every level, and a popup's fade ended,
        // before the picture is judged.
        Settle::all();
        CHECK_SHOT(window.window.get());
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        return window.window->grab().save(dir() + "/" + name + "_" + tag + ".png");
    }

    // Waits for two things together: the request was logged and the loading veil is gone. A
    // missing veil alone proves little, since it is also missing before loading starts. Gives
    // false when the page does not show or the wait runs out.
    bool openSetting(SignedInWindow &window, AnalisaMutasiRekeningSettingVm &vm)
    {
        if (!window.show(new AnalisaMutasiRekeningSettingScreen(&vm)))
            return false;
        return QTest::qWaitFor([&] {
            return backend().log().find("GET", "/apps/enable-disable/detail").size() > 0 &&
                   !window.find<QWidget>("fullScreenLoading");
        });
    }

private Q_SLOTS:
    // The size table is shared with uploadBanner and activity, so a row added here makes new
    // pictures in all three tests.
    void setting_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1024x640") << QSize(1024, 640);
    }
    void setting()
    {
        QFETCH(QSize, size);
        // What is in place before the page opens: the flag record, the locally stored package and
        // the role. An empty flags means no record at all, which is not the same as a record with
        // both flags false.
        struct State
        {
            const char *name;
            std::optional<QJsonObject> flags;
            std::optional<QString> stored;
            std::optional<QString> role;
        };
        const QJsonObject komprehensif{{"AMR_KOMPREHENSIF", true}, {"AMR_ESENSIAL", false}};
        // Esensial is set up through the stored package without a record, because a record with
        // only the esensial flag on reads as komprehensif.
        const State states[] = {
            {"setting_none", std::nullopt, std::nullopt, QStringLiteral("ADMIN")},
            {"setting_esensial", std::nullopt, QStringLiteral("esensial"), QStringLiteral("ADMIN")},
            {"setting_komprehensif", komprehensif, std::nullopt, QStringLiteral("ADMIN")},
            {"setting_user", komprehensif, std::nullopt, QStringLiteral("USER")},
        };
        for (const State &state : states) {
            // Flags and stored package of the state before would otherwise carry over. The reset
            // also drops the sign-in, so signing in has to follow it.
            env().reset();
            signIn(env(), state.role);
            setFlags(backend(), state.flags);
            if (state.stored)
                QCoro::waitFor(store().saveAmrPackage(*state.stored));
            SignedInWindow window(size);
            AnalisaMutasiRekeningSettingVm vm;
            QVERIFY(openSetting(window, vm));
            QVERIFY(shoot(window, QString::fromLatin1(state.name)));
            // The QByteArray makes this a comparison of the text; two plain char pointers would be
            // compared by address.
            if (QByteArray(state.name) == "setting_komprehensif") {
                auto *scroll = window.find<QScrollArea>("amrSettingScroll");
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
                QVERIFY(shoot(window, "setting_komprehensif_end"));
                scroll->verticalScrollBar()->setValue(0);
                // Komprehensif is the active package here, so its button asks to stop it instead
                // of opening the consent letter.
                QTest::mouseClick(window.find<Button>("amrCardButton_komprehensif"),
                                  Qt::LeftButton);
                QTRY_VERIFY_WITH_TIMEOUT(window.find<QWidget>("amrStopPopup"), 30000);
                CHECK_INSIDE(window.layer->topDialog(), window.window.get());
                QVERIFY(shoot(window, "setting_stop_popup"));
                QTest::mouseClick(window.find<Button>("amrStopConfirm"), Qt::LeftButton);
                QTRY_VERIFY_WITH_TIMEOUT(!window.find<QWidget>("amrStopPopup"), 30000);
                QVERIFY(shoot(window, "setting_stopped"));
            }
            // With no package active, the esensial button leads through the whole connect: consent
            // letter, ticked boxes, submit, success popup.
            if (QByteArray(state.name) == "setting_none") {
                QTest::mouseClick(window.find<Button>("amrCardButton_esensial"), Qt::LeftButton);
                ConsentLetter *letter = nullptr;
                // The assignment is part of the condition that is tried again, so letter points at
                // the dialog once the wait has ended.
                QTRY_VERIFY_WITH_TIMEOUT((letter = window.find<ConsentLetter>("amrConsentLetter")),
                                         30000);
                CHECK_INSIDE(window.layer->topDialog(), window.window.get());
                QVERIFY(shoot(window, "setting_consent_letter"));
                for (CustomCheckbox *box : letter->checkboxes())
                    QTest::mouseClick(box->box(), Qt::LeftButton);
                QTest::mouseClick(letter->submitButton(), Qt::LeftButton);
                QTRY_VERIFY_WITH_TIMEOUT(window.find<PopupConfirm>("amrSuccessPopup"), 30000);
                CHECK_INSIDE(window.layer->topDialog(), window.window.get());
                QVERIFY(shoot(window, "setting_success_popup"));
            }
        }
    }

    // The upload entry of a bank without a package: the banner leading to the setting.
    void uploadBanner_data() { setting_data(); }
    void uploadBanner()
    {
        setFlags(backend(), std::nullopt);
        QFETCH(QSize, size);
        SignedInWindow window(size);
        AnalisaMutasiRekeningSettingVm vm;
        QVERIFY(window.show(new AnalisaMutasiRekeningUploadMutationScreen(&vm)));
        // The banner depends on the package, so the flags must have been asked for and the veil
        // gone before the page is judged.
        QVERIFY(QTest::qWaitFor([&] {
            return backend().log().find("GET", "/feature-flags/get-detail").size() > 0 &&
                   !window.find<QWidget>("fullScreenLoading");
        }));
        QVERIFY(window.find<QWidget>("amrUploadNotAvailableBanner"));
        QVERIFY(shoot(window, "upload_banner"));
    }

    void activity_data() { setting_data(); }
    // Pictures the list without a package, the list with one, and the detail. Each part stands in
    // its own block, so its window and view models are gone before the next part opens.
    void activity()
    {
        QFETCH(QSize, size);
        backend().withData([](SampleData &data) {
            const SampleUser &owner = data.users.constFirst();
            data.bankStatements =
                BankStatementSamples::standard(data.bank.bizId, owner.userId, owner.userName);
        });
        {
            setFlags(backend(), std::nullopt);
            SignedInWindow window(size);
            AnalisaMutasiRekeningSettingVm setting;
            AnalisaMutasiRekeningActivityListVm vm;
            auto *list = new AnalisaMutasiRekeningActivityListScreen(&vm, nullptr, &setting);
            QVERIFY(window.show(list));
            // The flag request is awaited besides the list, because the banner follows from the
            // package and not from the activities.
            QTRY_VERIFY(!list->isLoading() &&
                        !backend().log().find("GET", "/feature-flags/get-detail").isEmpty());
            QVERIFY(shoot(window, "list_banner"));
        }
        setFlags(backend(), QJsonObject{{"AMR_KOMPREHENSIF", true}, {"AMR_ESENSIAL", false}});
        {
            SignedInWindow window(size);
            AnalisaMutasiRekeningSettingVm setting;
            AnalisaMutasiRekeningActivityListVm vm;
            auto *list = new AnalisaMutasiRekeningActivityListScreen(&vm, nullptr, &setting);
            QVERIFY(window.show(list));
            QTRY_VERIFY(!list->isLoading() && !vm.activityList().isEmpty());
            QVERIFY(shoot(window, "list"));
            auto *scroll = window.find<QScrollArea>("activityScroll");
            // Delivers pending layout requests now, so that maximum() is taken from the filled
            // list; with an old range the scroll would stop short of the end.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            QVERIFY(shoot(window, "list_end"));
            scroll->verticalScrollBar()->setValue(0);
            list->showStatusLegend();
            QTRY_COMPARE(window.layer->count(), 1);
            CHECK_INSIDE(window.layer->topDialog(), window.window.get());
            QVERIFY(shoot(window, "list_legend"));
        }
        {
            SignedInWindow window(size);
            AnalisaMutasiRekeningActivityDetailVm vm;
            auto *detail = new AnalisaMutasiRekeningActivityDetailScreen(
                &vm, "Mutasi CV Sinar Jaya 2023", BankStatementSamples::manyFilesId());
            QVERIFY(window.show(detail));
            QTRY_VERIFY(!detail->isLoading() && !vm.activityDetailList().isEmpty());
            QVERIFY(shoot(window, "detail"));
            auto *scroll = window.find<QScrollArea>("activityScroll");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            QVERIFY(shoot(window, "detail_end"));
            scroll->verticalScrollBar()->setValue(0);
            detail->showStatusLegend();
            // A count of one shows that the legend is open and that no other dialog lies on the
            // layer, so topDialog() is the legend.
            QTRY_COMPARE(window.layer->count(), 1);
            CHECK_INSIDE(window.layer->topDialog(), window.window.get());
            QVERIFY(shoot(window, "detail_legend"));
        }
    }
};

// The macro supplies a main() with a QApplication, which widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestAmrRender)
#include "tst_amr_render.moc"
