#include "credit_activity_page_screen.h"

#include "app/components/global/global_layout.h"
#include "app/components/shared/datatable/table_or_spinner.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/components/shared/upload_form/credit_activity_look.h"
#include "credit_activity_page_vm.h"
#include "style_kit/system/localization/app_copy.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

CreditActivityPageScreen::CreditActivityPageScreen(CreditActivityPageVm *vm, QWidget *parent)
    : QWidget(parent)
    , m_look(&CreditActivityLook::of(vm->bureau()))
    , m_pageVm(vm)
{}

void CreditActivityPageScreen::setUpFrame(const QString &nameEnding, QWidget *body)
{
    const QString prefix =
        m_look->bureau == CreditBureau::pefindo ? QStringLiteral("analisaPefindo")
        : m_look->bureau == CreditBureau::slik  ? QStringLiteral("analisaSlik")
                                                : QStringLiteral("analisaMutasiRekening");
    setObjectName(prefix + nameEnding);
    GlobalLayout::Params params;
    const double logoHeight = m_look->bankStatement ? 21 : 15;
    params.appBarServices = {AppBarServices{m_look->logo, logoHeight}};
    params.activeKey = m_look->activeKey;
    params.drawerModel = m_look->menu();
    params.body = body;
    QPointer<CreditActivityPageScreen> self(this);
    params.onRefresh = [self] {
        if (self)
            self->refresh();
    };
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new GlobalLayout(std::move(params)));

    // The bank statements say when a page could not be read.
    if (m_look->bankStatement) {
        connect(m_pageVm, &CreditActivityPageVm::loadFailed, this, [this] {
            ToastHelper::show(this, m_look->listText(QStringLiteral("error.load_failed")));
        });
    }
    // A result file that did not arrive or could not be written says so, for
    // every backend: the bank statements' text fits them all.
    connect(m_pageVm, &CreditActivityPageVm::saveFailed, this, [this] {
        ToastHelper::show(
            this, AppCopy::instance().tr(QStringLiteral("amr_daftar_aktivitas.error.save_failed")));
    });
}

QStackedWidget *CreditActivityPageScreen::tableOrSpinner(Datatable *table)
{
    m_tableOrSpinner = TableOrSpinner::of(table, QStringLiteral("activitySpinner")).stack;
    return m_tableOrSpinner;
}

void CreditActivityPageScreen::setLoading(bool loading)
{
    m_loading = loading;
    m_tableOrSpinner->setCurrentIndex(loading ? 1 : 0);
}

void CreditActivityPageScreen::load(int page, bool withSpinner)
{
    if (!m_pageVm)
        return;
    const int generation = ++m_loadGeneration;
    if (withSpinner)
        setLoading(true);
    QPointer<CreditActivityPageScreen> self(this);
    QCoro::connect(m_pageVm->loadPage(page), this, [self, generation] {
        if (self && generation == self->m_loadGeneration)
            self->setLoading(false);
    });
}

void CreditActivityPageScreen::refresh()
{
    if (m_pageVm)
        load(m_pageVm->currentPage(), true);
}

void CreditActivityPageScreen::onPageChange(int page)
{
    if (!m_pageVm)
        return;
    m_pageVm->setCurrentPage(page);
    load(page, m_look->spinnerOnPageChange);
}
