#pragma once

#include "amr_test_fixture.h"
#include "app/components/shared/amr_package/analisa_mutasi_rekening_setting_vm.h"
#include "app/components/shared/file_picker/file_dropzone.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/screen/analisa_mutasi_rekening/upload/analisa_mutasi_rekening_upload_mutation_screen.h"
#include "app/screen/analisa_mutasi_rekening/upload/komprehensif/analisa_mutasi_rekening_komprehensif_upload_mutation_screen.h"
#include "app/widgets/button.h"
#include "support/signed_in_window.h"
#include "support/upload_form_fixture.h"
#include "system/services/app_analytics_service.h"
#include "system/state/context_manager.h"

#include <QApplication>
#include <QBuffer>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace KomprehensifTest {

using Vm = AnalisaMutasiRekeningKomprehensifUploadMutationVm;
using Form = AnalisaMutasiRekeningKomprehensifUploadMutationScreen;

/*
 * The upload page of a bank whose package is Komprehensif, signed in with the
 * service's app id, the business, the user and the bank code, in a shown
 * window; the form is the app-wide one the page shows.
 */
class Page
{
public:
    Page(BackendTestEnvironment &env, QSize size)
        : m_env(env)
    {
        AmrTest::setFlags(env.backend(),
                          QJsonObject{{"AMR_KOMPREHENSIF", true}, {"AMR_ESENSIAL", false}});
        window = std::make_unique<SignedInWindow>(size);
        setting = std::make_unique<AnalisaMutasiRekeningSettingVm>();
        page = new AnalisaMutasiRekeningUploadMutationScreen(setting.get());
    }

    // True once the page read the package and shows the form, emptied as it showed.
    bool open()
    {
        if (!window->show(page))
            return false;
        return QTest::qWaitFor([this] {
            return form() && form()->isVisible() &&
                   m_env.backend().log().count("GET", "/feature-flags/get-detail") >= 1 &&
                   !window->find<QWidget>("fullScreenLoading");
        });
    }

    Form *form() const { return window->find<Form>("amrKomprehensifUploadForm"); }
    static Vm &vm() { return Vm::appWide(); }

    QLineEdit *sessionName() const
    {
        auto *input = window->find<Input>("sessionNameInput");
        return input ? input->lineEdit() : nullptr;
    }
    QString sessionMessage() const
    {
        auto *input = window->find<Input>("sessionNameInput");
        return input->errorLabel()->isVisible() ? input->errorLabel()->text() : QString();
    }
    QLineEdit *keywordInput(int tab) const
    {
        auto *input = window->find<Input>(QStringLiteral("keywordInput%1").arg(tab));
        return input ? input->lineEdit() : nullptr;
    }
    Button *submit() const { return window->find<Button>("uploadSubmitButton"); }

    // Drops the files on the drop zone as a file manager does: a list of URLs.
    void drop(const QStringList &paths) const
    {
        dropOnZone(window->find<FileDropzone>("uploadDropzone"), paths);
    }

    void selectTab(int tab) const
    {
        QTest::mouseClick(window->find<QWidget>(QStringLiteral("keywordTab%1").arg(tab)),
                          Qt::LeftButton);
    }

    std::unique_ptr<SignedInWindow> window;
    std::unique_ptr<AnalisaMutasiRekeningSettingVm> setting;
    AnalisaMutasiRekeningUploadMutationScreen *page = nullptr;

private:
    BackendTestEnvironment &m_env;
};

// The sign-in data the uploads carry, and analytics ready to send.
inline void prepare(BackendTestEnvironment &env)
{
    ContextManager::resetForTests();
    AppAnalyticsService::instance().resetForTests();
    AmrTest::signIn(env);
    AppLocalStorage &store = env.store();
    QCoro::waitFor(store.saveBankCode(QStringLiteral("600001")));
    QCoro::waitFor(AppAnalyticsService::instance().init(QStringLiteral("proj")));
    QCoro::waitFor(AppAnalyticsService::instance().setUserId(env.admin().userId));
    env.backend().log().clear();
}

} // namespace KomprehensifTest
