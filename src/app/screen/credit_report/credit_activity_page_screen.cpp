/*
 * Builds the page frame around a backend's activity table and decides what stands in the table's
 * place: the rows, a spinner or the last failure. Refresh, the default retry and a page change all
 * end in load(), which asks the view model for the page. Each load takes a new generation number,
 * and only the end of the newest one clears the loading flag. The view model's changed() redraws
 * the same place, so a load started elsewhere shows its outcome too.
 */
#include "credit_activity_page_screen.h"

#include "app/components/global/global_layout.h"
#include "app/components/shared/datatable/table_or_spinner.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/components/shared/upload_form/credit_activity_look.h"
#include "credit_activity_page_vm.h"
#include "style_kit/system/localization/app_copy.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

// vm must not be null here, since its bureau picks the look. Later calls go through m_pageVm, a
// QPointer that turns null when the view model is destroyed.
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
    // The refresh callback may be called after the page is gone; the guard makes that a no-op.
    QPointer<CreditActivityPageScreen> self(this);
    params.onRefresh = [self] {
        if (self)
            self->refresh();
    };
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new GlobalLayout(std::move(params)));

    // The table's place tells a failed load (setLoading); an expired session
    // also takes the shared sign-out path.
    // A load that ends tells its outcome in the table's place, whoever started it.
    connect(m_pageVm, &CreditActivityPageVm::changed, this, [this] {
        // Null until tableOrSpinner() has run. Passing m_loading back unchanged only redraws: it
        // can't count as the end of a spinner.
        if (m_tableOrSpinner)
            setLoading(m_loading);
    });
    connect(m_pageVm, &CreditActivityPageVm::loadFailed, this, [this] {
        if (m_pageVm && m_pageVm->failure())
            LoadFailurePanel::tell(this, *m_pageVm->failure());
    });
    // A result file that did not arrive or could not be written says so, for
    // every backend: the bank statements' text fits them all.
    connect(m_pageVm, &CreditActivityPageVm::saveFailed, this, [this] {
        ToastHelper::show(
            this, AppCopy::instance().tr(QStringLiteral("amr_daftar_aktivitas.error.save_failed")));
    });
}

QStackedWidget *CreditActivityPageScreen::tableOrSpinner(Datatable *table)
{
    const TableOrSpinner stack = TableOrSpinner::of(
        table, QStringLiteral("activitySpinner"), QStringLiteral("activityLoadFailure"));
    m_tableOrSpinner = stack.stack;
    m_failureView = stack.failure;
    QPointer<CreditActivityPageScreen> self(this);
    // Goes through the virtual retry(), so a subclass can repeat more than the page load.
    m_failureView->setOnRetry([self] {
        if (self)
            self->retry();
    });
    return m_tableOrSpinner;
}

void CreditActivityPageScreen::setLoading(bool loading)
{
    // True only on the step from loading to not loading. m_loading starts as true, so the first
    // setLoading(false) counts as an end even when no load showed the spinner.
    const bool ends = m_loading && !loading;
    m_loading = loading;
    if (ends)
        loadingEnds();
    TableOrSpinner::show(m_tableOrSpinner, loading, shownFailure());
}

std::optional<LoadFailure> CreditActivityPageScreen::shownFailure() const
{
    return m_pageVm ? m_pageVm->failure() : std::optional<LoadFailure>();
}

void CreditActivityPageScreen::load(int page, bool withSpinner)
{
    if (!m_pageVm)
        return;
    // If load A takes 1 and load B takes 2, A's end finds 1 against 2 and leaves the spinner to B.
    // A load without a spinner takes a number too, so its end also clears a spinner that an
    // earlier load put up.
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
    // Set before the load starts, so that a refresh during it asks for the new page.
    m_pageVm->setCurrentPage(page);
    load(page, m_look->spinnerOnPageChange);
}
