#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/screen/analisa_ktp/analisa_ktp_detail_popup/analisa_ktp_detail_popup.h"
#include "app/screen/analisa_ktp/analisa_ktp_detail_popup/analisa_ktp_detail_popup_vm.h"
#include "app/screen/analisa_ktp/analisa_ktp_detail_popup/ktp_photo_view.h"
#include "app/screen/analisa_ktp/submission_ktp/step_two/submission_ktp_step_two_vm.h"
#include "app/screen/analisa_ktp/submission_ktp/submission_ktp_main_screen.h"
#include "app/screen/analisa_ktp/submission_ktp/submission_ktp_main_vm.h"
#include "app/widgets/button.h"
#include "ktp_test_fixture.h"
#include "support/manual_timers.h"
#include "support/signed_in_window.h"

#include <QDir>
#include <QMouseEvent>
#include <QTest>

/*
 * Not a check: renders the KTP check page and its popups to PNG files
 * (KTP_RENDER_DIR) at the usual window sizes, for a look by eye.
 */
class TestKtpRender : public BackendTestCase
{
    Q_OBJECT

private:
    QTemporaryDir m_files;
    AnsweringChooser m_chooser;
    std::unique_ptr<ManualTimers> m_timers;
    std::unique_ptr<SignedInWindow> m_window;
    QPointer<SubmissionKtpMainScreen> m_screen;

    void prepare() override
    {
        KtpTest::signIn(env());
        backend().withData([](SampleData &data) { data.idChecks = IdVerificationSamples(); });
        FileChooser::install(&m_chooser);
    }

    void open(QSize size)
    {
        m_window.reset();
        m_timers = std::make_unique<ManualTimers>();
        m_window = std::make_unique<SignedInWindow>(size);
        m_screen = new SubmissionKtpMainScreen;
        QVERIFY(m_window->show(m_screen));
    }

    void save(const QString &name)
    {
        QTest::qWait(50); // let the window system paint
        QDir().mkpath(QStringLiteral(KTP_RENDER_DIR));
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(m_window->window->grab().save(
            QStringLiteral(KTP_RENDER_DIR "/%1_%2.png").arg(name, tag)));
    }

    void pick(const QString &picker, const QString &name)
    {
        m_chooser.answer = {KtpTest::writeFile(m_files, name, 4096)};
        m_window->find<FilePickerComponent>(picker)->pickFile();
        QCoreApplication::processEvents();
    }

    Button *button(const QString &name) { return m_window->find<Button>(name); }

    void toStepTwo()
    {
        pick("ktpPhotoPicker", "ktp.png");
        pick("ktpSelfiePicker", "selfie.png");
        button("ktpStepButton")->click();
        QTRY_VERIFY(button("ktpStepOneConfirmButton"));
        button("ktpStepOneConfirmButton")->click();
        QTRY_COMPARE(m_screen->mainVm()->currentStep(), 1);
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_screen));
        m_timers->advance(SubmissionKtpStepTwoVm::kValidationDelayMs);
    }

    void sizes()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1024x700") << QSize(1024, 700);
    }

    AnalisaKtpDetailPopup *result(const QJsonObject &detail)
    {
        const QString id = backend().withData([&](SampleData &data) {
            IdCheckRecord check;
            check.id = QStringLiteral("VRF-R%1").arg(data.idChecks.checks.size());
            check.bizId = data.bank.bizId;
            check.detail = detail;
            data.idChecks.checks.append(check);
            return check.id;
        });
        auto *popup = new AnalisaKtpDetailPopup(id);
        m_window->layer->showDialog(popup);
        const bool ready =
            QTest::qWaitFor([popup] { return popup->isVisible(); }) && QTest::qWaitFor([this] {
                return !FullScreenLoading::isShowing(m_window->window.get());
            });
        if (!ready)
            QTest::qFail("the popup did not finish loading", __FILE__, __LINE__);
        return popup;
    }

    void tap(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(10, 10)); }

private Q_SLOTS:
    void cleanup()
    {
        m_window.reset();
        m_timers.reset();
    }

    void stepOne_data() { sizes(); }
    void stepOne()
    {
        QFETCH(QSize, size);
        open(size);
        save("step1_empty");
        pick("ktpPhotoPicker", "ktp.png");
        m_chooser.answer = {KtpTest::writeFile(m_files, "selfie.JPG", 100)};
        m_window->find<FilePickerComponent>("ktpSelfiePicker")->pickFile();
        QCoreApplication::processEvents();
        save("step1_picked_refused");
        m_window->find<QWidget>("ktpGuideKtp")->findChild<QAbstractButton *>()->click();
        QTest::qWait(400);
        save("step1_guide_open");
        button("ktpStepButton")->click();
        QTRY_VERIFY(button("ktpStepOneConfirmButton"));
        save("step1_confirm_popup");
    }

    void stepOneFailed_data() { sizes(); }
    void stepOneFailed()
    {
        QFETCH(QSize, size);
        open(size);
        backend().switches().set("POST", "/ocr-ktp", FailureSwitch::withStatus(500));
        pick("ktpPhotoPicker", "ktp.png");
        button("ktpStepButton")->click();
        QTRY_VERIFY(button("ktpStepOneConfirmButton"));
        button("ktpStepOneConfirmButton")->click();
        QTRY_VERIFY(m_window->find("ktpStepOneFailedPopup"));
        save("step1_failed_popup");
    }

    void stepTwo_data() { sizes(); }
    void stepTwo()
    {
        QFETCH(QSize, size);
        open(size);
        toStepTwo();
        save("step2_valid");
        button("ktpStepButton")->click();
        QTRY_VERIFY(button("ktpSubmitPopupConfirm"));
        save("step2_submit_popup");
        m_window->find<QWidget>("ktpSubmitPopupCardClose")->findChild<QWidget *>();
        ModalLayer::closeDialogOf(button("ktpSubmitPopupConfirm"));
        m_screen->stepTwoVm()->nikController()->setText("317409170890000");
        m_screen->stepTwoVm()->nameController()->clear();
        m_timers->advance(SubmissionKtpStepTwoVm::kValidationDelayMs);
        save("step2_invalid");
    }

    void resultPopup_data() { sizes(); }
    void resultPopup()
    {
        QFETCH(QSize, size);
        open(size);
        const QString base = backend().baseUrl();
        const QJsonObject verified{
            {"nik", "3174091708900001"},
            {"isNikVerified", true},
            {"name", "BUDI SANTOSO"},
            {"userName", "Ayu Lestari"},
            {"isNameVerified", true},
            {"dob", "17-08-1990"},
            {"isBirthDateVerified", true},
            {"ktpImageUrl", base + "images/ktp/a.png"},
            {"selfieImageUrl", base + "images/stream/selfie/a.png"},
            {"selfieImageName", "selfie.png"},
            {"similarityStatus", true},
            {"selfieImageLiveness", QJsonObject{{"score", 96}, {"is_live", true}}},
            {"createdAt", "2025-03-01T03:05:00Z"}};
        AnalisaKtpDetailPopup *popup = result(verified);
        save("result_verified");
        tap(m_window->find<QWidget>("ktpDetailKtpToggle"));
        tap(m_window->find<QWidget>("ktpDetailSelfieToggle"));
        QTRY_COMPARE(popup->ktpPhoto()->state(), KtpPhotoView::State::loaded);
        QTRY_COMPARE(popup->selfiePhoto()->state(), KtpPhotoView::State::loaded);
        save("result_photos_open");
        ModalLayer::closeDialogOf(popup);

        QJsonObject notVerified = verified;
        notVerified.insert("isNameVerified", false);
        notVerified.insert("similarityStatus", false);
        notVerified.insert("selfieImageLiveness", QJsonObject{{"score", 12}, {"is_live", false}});
        notVerified.insert("ktpImageUrl", base + "images/broken.png");
        result(notVerified);
        save("result_not_verified");
        ModalLayer::closeDialogOf(m_window->find<QWidget>("ktpDetailPopup"));

        auto *none = new AnalisaKtpDetailPopup(QStringLiteral("VRF-NONE"));
        m_window->layer->showDialog(none);
        QTRY_VERIFY(!FullScreenLoading::isShowing(m_window->window.get()));
        QTest::qWait(100);
        save("result_no_data");
    }
};

QTEST_MAIN(TestKtpRender)
#include "tst_ktp_render.moc"
