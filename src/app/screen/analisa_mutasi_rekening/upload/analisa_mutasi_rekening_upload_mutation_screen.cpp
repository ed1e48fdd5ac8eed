/*
 * Frames the upload page once and then swaps a single body widget inside it, chosen from the
 * package code, the read failure and whether the package has been read yet. The view model's
 * changed signal drives rebuild(), which compares the new state with the one last shown and leaves
 * the body alone when nothing differs. The first show starts enter(), which reads the package;
 * both retry panels run it again, while the layout's refresh callback runs refresh(), which resets
 * the form's view model first. Coroutines and callbacks hold guarded pointers, because the page or
 * the view model can go away while a read is pending.
 */
#include "analisa_mutasi_rekening_upload_mutation_screen.h"

#include "app/components/global/global_layout.h"
#include "app/components/shared/amr_package/analisa_mutasi_rekening_setting_vm.h"
#include "app/components/shared/banner/not_available_banner.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/upload_form/credit_activity_look.h"
#include "app/screen/analisa_mutasi_rekening/upload/esensial/analisa_mutasi_rekening_esensial_upload_mutation_screen.h"
#include "app/screen/analisa_mutasi_rekening/upload/esensial/analisa_mutasi_rekening_esensial_upload_mutation_vm.h"
#include "app/screen/analisa_mutasi_rekening/upload/komprehensif/analisa_mutasi_rekening_komprehensif_upload_mutation_screen.h"
#include "app/widgets/status_indicator.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

using ActivityTexts::fontOf;
using ActivityTexts::label;

namespace {

QString copyOf(const QString &key)
{
    return AppCopy::instance().tr(key);
}

} // namespace

// With a null vm no signal is connected and enter() and refresh() return at once, so the page
// stays on the not-available banner.
AnalisaMutasiRekeningUploadMutationScreen::AnalisaMutasiRekeningUploadMutationScreen(
    AnalisaMutasiRekeningSettingVm *vm, QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
{
    setObjectName(QStringLiteral("amrUploadMutationScreen"));
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("amrUploadMutationBody"));
    m_bodyLayout = new QVBoxLayout(body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(0);
    // Added to the layout before any body, and bodies are appended after it, so the notice stays
    // on top through every swap.
    m_keptNotice = new LoadFailurePanel(QStringLiteral("amrUploadPackageNotice"));
    m_keptNotice->setMinimumHeight(160);
    m_keptNotice->hide();
    {
        QPointer<AnalisaMutasiRekeningUploadMutationScreen> guard(this);
        m_keptNotice->setOnRetry([guard] {
            if (guard)
                guard->enter();
        });
    }
    m_bodyLayout->addWidget(m_keptNotice);

    GlobalLayout::Params params;
    params.pageTitle = copyOf(QStringLiteral("amr_unggah_mutasi.header"));
    params.appBarServices = {
        AppBarServices{QStringLiteral("assets/images/amr_appbar_logo.svg"), 21}};
    params.activeKey = QStringLiteral("unggah_mutasi");
    params.drawerModel = AppDrawerModel::analisaMutasiRekening();
    params.body = body;
    QPointer<AnalisaMutasiRekeningUploadMutationScreen> self(this);
    params.onRefresh = [self] {
        if (self)
            self->refresh();
    };
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    // m_bodyLayout keeps pointing into the body handed over here, so later swaps leave the frame,
    // title and drawer untouched. params is moved from and must not be read after this.
    frame->addWidget(new GlobalLayout(std::move(params)));
    if (vm)
        connect(vm,
                &AnalisaMutasiRekeningSettingVm::changed,
                this,
                &AnalisaMutasiRekeningUploadMutationScreen::rebuild);
    // Draws a body at once from what the view model already holds; the read itself waits for the
    // first show.
    rebuild();
}

void AnalisaMutasiRekeningUploadMutationScreen::rebuild()
{
    const std::optional<QString> code = m_vm ? m_vm->currentPaketCode() : std::nullopt;
    // A package known from the last read keeps its form; without one a failed
    // read takes the page, in place of the banner or of a wait without end.
    const bool knownPaket = code == AmrPakets::code(AmrPaket::esensial) ||
                            code == AmrPakets::code(AmrPaket::komprehensif);
    // The two flags exclude each other. A failed read with the Esensial code still held gives
    // failed = false and keptWithFailure = true, so the form stays under the notice; a failed read
    // with no code gives failed = true and the failure panel takes the page.
    const bool failed = m_vm && m_vm->paketFailure() && !knownPaket;
    // A package kept from an earlier read keeps its form, with the failed
    // read told above it.
    const bool keptWithFailure = m_vm && m_vm->paketFailure() && knownPaket;
    // Done before the early return below, so a new failure reaches the notice even when the body
    // does not change.
    if (keptWithFailure)
        m_keptNotice->setFailure(*m_vm->paketFailure());
    m_keptNotice->setVisible(keptWithFailure);
    // A form is its own page part: kept while its package stays, so a
    // notification does not throw away what the user typed.
    const bool known = !m_vm || m_vm->paketKnown();
    // m_built covers the first run: a view model with no code, no failure and nothing read equals
    // the members' initial values, and without the flag the page would be left with no body.
    if (m_built && code == m_shownCode && failed == m_shownFailure && known == m_shownKnown) {
        // A retry that fails again leaves the compared state equal, so the panel on show only
        // takes the newer failure.
        if (failed && m_failurePanel)
            m_failurePanel->setFailure(*m_vm->paketFailure());
        return;
    }
    m_built = true;
    m_shownCode = code;
    m_shownFailure = failed;
    m_shownKnown = known;
    m_shown = std::nullopt;
    if (code == AmrPakets::code(AmrPaket::esensial))
        m_shown = AmrPaket::esensial;
    else if (code == AmrPakets::code(AmrPaket::komprehensif))
        m_shown = AmrPaket::komprehensif;
    // Deletion is deferred because a handler inside the old body, such as its retry button, may
    // still be on the call stack when the swap happens.
    if (m_body) {
        m_bodyLayout->removeWidget(m_body);
        m_body->deleteLater();
    }
    // The order decides the body: a known package wins, then a failure, then the wait, and the
    // banner comes last. An unrecognised code therefore shows the spinner, and the banner needs
    // both no code and a finished read, or no view model at all.
    if (m_shown)
        m_body = buildForm(*m_shown);
    else if (failed)
        m_body = buildFailure();
    else if (code || (m_vm && !m_vm->paketKnown()))
        m_body = buildUnknown();
    else
        m_body = buildNotAvailable();
    m_bodyLayout->addWidget(m_body);
    m_body->show(); // added after the page was shown
}

// A package code that names no package: only a progress indicator, until the reader
// brings a known one.
QWidget *AnalisaMutasiRekeningUploadMutationScreen::buildUnknown()
{
    // Also shown before the first read has ended: with no code, no failure and paketKnown() false,
    // rebuild() comes here too.
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("amrUploadUnknownPackage"));
    auto *layout = new QVBoxLayout(body);
    auto *spinner = new TcircularProgressIndicator(body);
    spinner->setObjectName(QStringLiteral("amrUploadUnknownSpinner"));
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return body;
}

// Must be called only while the view model holds a failure, since paketFailure() is dereferenced
// untested; rebuild() ensures this through its failed flag.
QWidget *AnalisaMutasiRekeningUploadMutationScreen::buildFailure()
{
    const ActivityTexts::Card card = ActivityTexts::card(
        QStringLiteral("amrUploadLoadFailurePanel"), QStringLiteral("amrUploadLoadFailureContent"));
    auto *panel = new LoadFailurePanel(QStringLiteral("amrUploadLoadFailure"));
    panel->setFailure(*m_vm->paketFailure());
    QPointer<AnalisaMutasiRekeningUploadMutationScreen> self(this);
    panel->setOnRetry([self] {
        if (self)
            self->enter();
    });
    // Kept so that rebuild() can update the text in place. The pointer is guarded and clears
    // itself when the swapped-out body is deleted.
    m_failurePanel = panel;
    card.outer->setObjectName(QStringLiteral("amrUploadLoadFailed"));
    card.column->addWidget(panel);
    card.column->addStretch(1);
    return card.outer;
}

// Both forms work on app-wide view models, so their state lives outside the widget made here. Only
// the Esensial form also takes the setting view model, for the package status in its header.
QWidget *AnalisaMutasiRekeningUploadMutationScreen::buildForm(AmrPaket paket)
{
    if (paket == AmrPaket::esensial)
        return new AnalisaMutasiRekeningEsensialUploadMutationScreen(
            &AnalisaMutasiRekeningEsensialUploadMutationVm::appWide(), m_vm);
    return new AnalisaMutasiRekeningKomprehensifUploadMutationScreen(
        &AnalisaMutasiRekeningKomprehensifUploadMutationVm::appWide());
}

QWidget *AnalisaMutasiRekeningUploadMutationScreen::buildNotAvailable()
{
    const ActivityTexts::Card panel =
        ActivityTexts::card(QStringLiteral("amrUploadNotAvailablePanel"),
                            QStringLiteral("amrUploadNotAvailableContent"));
    QWidget *outer = panel.outer;
    outer->setObjectName(QStringLiteral("amrUploadNotAvailable"));
    QVBoxLayout *column = panel.column;
    auto *header = new QHBoxLayout;
    header->setSpacing(0);
    QLabel *heading = label(copyOf(QStringLiteral("amr_unggah_mutasi.header")),
                            fontOf(FontFamily::poppins, 20, 600),
                            QColor(AppColors::darkText));
    heading->setObjectName(QStringLiteral("amrUploadHeading"));
    header->addWidget(heading, 0, Qt::AlignVCenter);
    header->addSpacing(16);
    auto *indicator =
        new StatusIndicator(copyOf(QStringLiteral("amr_setting.not_yet_choose_package")), false);
    indicator->setObjectName(QStringLiteral("amrUploadStatus"));
    header->addWidget(indicator, 0, Qt::AlignVCenter);
    header->addStretch(1);
    column->addLayout(header);
    column->addSpacing(20);

    auto *text = new QLabel;
    text->setObjectName(QStringLiteral("amrUploadBannerText"));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setMaximumWidth(600);
    text->setFont(fontOf(FontFamily::mulish, 16, 400));
    text->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                            .arg(QColor(AppColors::secondaryText).name()));
    // The label renders rich text, so each translated part is escaped on its own before the bold
    // tags are put around the middle one. A text such as "A & B" would otherwise be read as
    // markup.
    const auto part = [](const char *ending) {
        return copyOf(QStringLiteral("amr_unggah_mutasi.not_available.subheader.") +
                      QLatin1String(ending))
            .toHtmlEscaped();
    };
    text->setText(part("part_one") + QStringLiteral("<b>") + part("part_two") +
                  QStringLiteral("</b>") + part("part_three"));
    NotAvailableBannerParams banner;
    banner.title = copyOf(QStringLiteral("amr_unggah_mutasi.not_available.header"));
    banner.description = text;
    banner.buttonText = copyOf(QStringLiteral("amr_unggah_mutasi.not_available.button"));
    banner.onPressed = [] { AppNavigator::instance().push(AnalisaMutasiRekeningSettingRoute()); };
    auto *widget = new NotAvailableBanner(banner);
    widget->setObjectName(QStringLiteral("amrUploadNotAvailableBanner"));
    column->addWidget(widget);
    column->addStretch(1);
    return outer;
}

// Show events come again whenever the page returns to view; m_entered limits the automatic read to
// the first.
void AnalisaMutasiRekeningUploadMutationScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_entered)
        return;
    m_entered = true;
    QPointer<AnalisaMutasiRekeningUploadMutationScreen> self(this);
    // A zero timer runs on the next turn of the event loop, so the loading overlay is not raised
    // from inside the show event.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->enter();
    });
}

QCoro::Task<> AnalisaMutasiRekeningUploadMutationScreen::enter()
{
    QPointer<AnalisaMutasiRekeningUploadMutationScreen> self(this);
    QPointer<AnalisaMutasiRekeningSettingVm> vm(m_vm);
    if (!vm)
        co_return;
    FullScreenLoading::show(this);
    // The body is not touched after this: changed brings rebuild() when there is something new.
    // Only the overlay is left to take down, and only if the page still exists.
    co_await vm->getCurrentPaket();
    if (self)
        FullScreenLoading::hide(self);
}

QCoro::Task<> AnalisaMutasiRekeningUploadMutationScreen::refresh()
{
    QPointer<AnalisaMutasiRekeningUploadMutationScreen> self(this);
    QPointer<AnalisaMutasiRekeningSettingVm> vm(m_vm);
    if (!vm)
        co_return;
    FullScreenLoading::show(this);
    // Taken before the package is read again, so the form reset is the one belonging to the
    // package known so far; if the read brings another package, rebuild() swaps the body.
    const std::optional<QString> code = vm->currentPaketCode();
    if (code == AmrPakets::code(AmrPaket::esensial)) {
        // The Esensial form starts over and fetches its banks again.
        QPointer<AnalisaMutasiRekeningEsensialUploadMutationVm> esensial(
            &AnalisaMutasiRekeningEsensialUploadMutationVm::appWide());
        // A running upload keeps its rows and session; in that case only the package is read
        // again.
        if (!esensial->isSubmitting()) {
            esensial->reset();
            co_await esensial->apiGetMasterBankList();
        }
    } else if (code == AmrPakets::code(AmrPaket::komprehensif)) {
        AnalisaMutasiRekeningKomprehensifUploadMutationVm &komprehensif =
            AnalisaMutasiRekeningKomprehensifUploadMutationVm::appWide();
        if (!komprehensif.isSubmitting())
            komprehensif.reset();
    }
    // Tested again because the bank list fetch above may have suspended this coroutine, and the
    // view model may have gone meanwhile.
    if (vm)
        co_await vm->getCurrentPaket();
    if (self)
        FullScreenLoading::hide(self);
}
