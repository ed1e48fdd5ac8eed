/*
 * Builds the dashboard's two card areas: a gradient panel with the header, the insights, the LBBPR
 * button and the portal cards, and a grid of supporting services. The cards are first described as
 * data by DashboardCards; each section then turns the descriptions into DashboardServiceCard
 * widgets and hands them a recorder that reports an access through its view model. Targets are
 * kept as functions, so building the page builds no route. The LBBPR button takes its own path: it
 * records the access, obtains credentials and then navigates, with a flag that holds back a second
 * run meanwhile.
 */
#include "dashboard_sections.h"

#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/image/image_fluid.h"
#include "app/widgets/control_fonts.h"
#include "app/widgets/icon_look.h"
#include "dashboard_header.h"
#include "dashboard_section_vm.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/app/components/image/app_picture.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/config/app_environment.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "utils/font_family.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both sections derive their widest layout from this number, which keeps their edges aligned. The
// screen gives its Footer the same 1440 as a literal, so a change here does not reach it.
constexpr int kMaxContentWidth = 1440;

// The text is looked up at the moment of the call, so a label keeps the wording it was built with.
QString copyText(const char *key)
{
    return AppCopy::instance().tr(QLatin1String(key));
}

QFont poppins(double size, int weight)
{
    // The size is in pixels, not points, and is rounded because Qt takes whole pixels here: 15.5
    // becomes 16.
    QFont font(FontFamily::poppins);
    font.setPixelSize(qRound(size));
    font.setWeight(QFont::Weight(weight));
    return font;
}

// The parent may be left out: the label gets one when the layout it is added to becomes part of a
// widget's layout.
QLabel *
text(const QString &value, const QFont &font, const QColor &colour, QWidget *parent = nullptr)
{
    auto *label = new QLabel(value, parent);
    label->setFont(font);
    ControlFonts::setTextColor(label, colour);
    return label;
}

QLabel *iconLabel(const QString &asset, int size, const QColor &colour)
{
    auto *label = new QLabel;
    // Callers pass the asset path without the resource prefix, which is added here. The pixmap is
    // drawn once, at the label's pixel ratio at this moment.
    const IconLook look{sharedIcon(QStringLiteral(":/") + asset), size, colour};
    label->setPixmap(look.pixmap(label->devicePixelRatioF(), colour));
    label->setFixedSize(size, size);
    return label;
}

// A rounded panel of one colour, optionally outlined.
class RoundedPanel : public QWidget
{
public:
    RoundedPanel(QColor fill,
                 double radius,
                 std::optional<QColor> border = std::nullopt,
                 QWidget *parent = nullptr)
        : QWidget(parent)
        , m_fill(fill)
        , m_radius(radius)
        , m_border(border)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // A 1 px pen is centred on its path, so the path is drawn in by half a pixel to keep the
        // outline whole and inside the widget: a 100 px wide panel has its path from 0.5 to 99.5
        // and its outline from 0 to 100.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
        painter.fillPath(path, m_fill);
        if (m_border) {
            painter.setPen(QPen(*m_border, 1));
            painter.drawPath(path);
        }
    }

private:
    QColor m_fill;
    double m_radius;
    std::optional<QColor> m_border;
};

QColor whiteAt(double opacity)
{
    // Opacity runs from 0 to 1; 0.4 gives an alpha of 102 out of 255.
    QColor colour(Qt::white);
    colour.setAlphaF(opacity);
    return colour;
}

// A dashed line across the box.
class DashDivider : public QWidget
{
public:
    DashDivider()
    {
        setFixedHeight(2);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QPen pen(QColor(AppColors::divider), 2);
        // Dashes count in pen widths, so 3 and 3 with a 2 px pen mean 6 px each. The pen's default
        // square cap lengthens a dash by 1 px at both ends, which leaves about 8 px of line and 4
        // px of gap.
        pen.setDashPattern({3, 3});
        painter.setPen(pen);
        // Centred on y = 1, the 2 px pen fills the fixed height of 2 exactly; a thicker pen needs
        // both numbers changed.
        painter.drawLine(0, 1, width(), 1);
    }
};

// The LBBPR button's horizontal gradient.
class GradientButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The base class is not called, so a text or icon set on the button itself would not
        // appear. The caption has to come from child widgets laid over the gradient.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, QColor(AppColors::primary));
        gradient.setColorAt(1, QColor(AppColors::skyBlue));
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(path, gradient);
        if (underMouse())
            painter.fillPath(path, QColor(255, 255, 255, 20));
    }
};

// Title and object name are what varies between the blocks; the value row is the same fixed text
// for both.
QWidget *insightBlock(const QString &titleKey, const QString &name)
{
    auto *block = new QWidget;
    block->setObjectName(name);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(2);
    titleRow->addWidget(
        text(AppCopy::instance().tr(titleKey), poppins(15, 500), QColor(AppColors::darkText)));
    titleRow->addWidget(
        iconLabel(QStringLiteral("assets/icons/info_outline.svg"), 20, QColor(AppColors::hint)));
    titleRow->addStretch(1);
    column->addLayout(titleRow);
    auto *valueRow = new QHBoxLayout;
    valueRow->setSpacing(6);
    valueRow->addWidget(new ImageFluid(QStringLiteral("assets/icon/bell-active.svg"), 20));
    valueRow->addWidget(
        text(copyText("dashboard.coming_soon"), poppins(18, 500), QColor(AppColors::primary)));
    valueRow->addStretch(1);
    column->addLayout(valueRow);
    return block;
}

// Centres the content at most maxWidth wide.
QHBoxLayout *centred(QWidget *content, int maxWidth = kMaxContentWidth)
{
    // The content has the stretch, so it takes the width first; once it reaches its maximum, the
    // two expanding spacers share the rest. With a maximum of 1440 in 1600 px, 80 px stay free on
    // either side. The returned row has no parent yet: the caller must add it to a layout, which
    // then owns it.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(0);
    content->setMaximumWidth(maxWidth);
    row->addWidget(content, 1);
    row->addStretch(0);
    return row;
}

template<typename Route>
std::function<PageRouteInfo()> routeOf()
{
    // Route needs a default constructor. A new one is made on each call, so a card can be opened
    // repeatedly without sharing a route object.
    return [] { return Route(); };
}

std::function<PageRouteInfo()> portalRoute(const QString &appCode)
{
    // The code is captured by value, since the function outlives the card list it came from. The
    // environment is read when the route is asked for, not when the card is built.
    return [appCode]() -> PageRouteInfo {
        const AppEnvironment &env = AppEnvironment::instance();
        if (appCode == QLatin1String("ORVANE_P2P")) {
            return AppWebviewDetailRoute(
                env.clientOrvaneP2PBaseUrl(),
                AppDrawerModel::orvanep2p().items,
                appCode,
                {{QStringLiteral("assets/images/p2p_appbar_monochrome.svg"), 23}},
                QStringLiteral("Orvane P2P"),
                AppClientServiceStorageKey::clientP2pService);
        }
        if (appCode == QLatin1String("TESSARO")) {
            return AppWebviewDetailRoute(
                env.clientAdminBPRBaseUrl(),
                AppDrawerModel::orvaneTessaro().items,
                appCode,
                {{QStringLiteral("assets/images/tessaro_appbar_monochrome.svg"), 32}},
                QStringLiteral("Tessaro"),
                AppClientServiceStorageKey::clientTessaroService);
        }
        // Only the exact text "true" selects the newer syndication portal's menu.
        const bool newPortal = env.useSyndicationPortal() == QLatin1String("true");
        // This is the fallback: a code that matches neither test above ends here, as DADEZEDAR
        // does. A further portal needs its own branch before this point, or it would open the
        // syndication address.
        return AppWebviewDetailRoute(
            env.clientSyndicationBaseUrl(),
            newPortal ? AppDrawerModel::orvanePortalDadezedar().items
                      : AppDrawerModel::orvaneDadezedar().items,
            appCode,
            {{QStringLiteral("assets/images/dadezedar_appbar_monochrome.svg"), 52}},
            QStringLiteral("Dadezedar"),
            AppClientServiceStorageKey::clientSyndicationService);
    };
}

DashboardServiceCard::CardLook portal(const char *code,
                                      const char *logo,
                                      std::optional<double> w,
                                      std::optional<double> h,
                                      const char *description,
                                      const char *eventSuffix,
                                      const char *popupName)
{
    // Values are matched to the look by position, so their order must follow CardLook. The code is
    // used twice, as the card's identity and as the key by which portalRoute picks the target.
    // Only the description is decoded as UTF-8; the other texts are read as Latin-1. The suffix
    // P2P yields the event name "Access Orvane Menu P2P".
    return {QLatin1String(code),
            QLatin1String(logo),
            w,
            h,
            QString::fromUtf8(description),
            QStringLiteral("Access Orvane Menu ") + QLatin1String(eventSuffix),
            QLatin1String(popupName),
            ServiceCardType::main,
            portalRoute(QLatin1String(code)),
            true};
}

DashboardServiceCard::CardLook supporting(const char *code,
                                          const char *logo,
                                          std::optional<double> w,
                                          std::optional<double> h,
                                          QString description,
                                          const char *eventSuffix,
                                          const char *popupName,
                                          std::function<PageRouteInfo()> route)
{
    // Unlike a portal, a supporting service brings its own route function. Its description arrives
    // as a QString because it may be a looked-up text instead of a literal.
    return {QLatin1String(code),
            QLatin1String(logo),
            w,
            h,
            std::move(description),
            QStringLiteral("Access Orvane Menu ") + QLatin1String(eventSuffix),
            QLatin1String(popupName),
            ServiceCardType::secondary,
            std::move(route),
            false};
}

} // namespace

// The list order is the order on screen, left to right. Each code must agree with the tests in
// portalRoute, which compare it exactly, including case.
QList<DashboardServiceCard::CardLook> DashboardCards::portalCards()
{
    return {
        portal("ORVANE_P2P",
               "assets/images/logo_orvanep2p.svg",
               std::nullopt,
               28,
               "Akses pendanaan UMKM berkualitas melalui Orvane P2P",
               "P2P",
               "Orvane P2P"),
        portal("TESSARO",
               "assets/images/logo_tessaro.svg",
               std::nullopt,
               28,
               "Terbitkan produk deposito Anda secara online",
               "Tessaro",
               "Tessaro"),
        portal("DADEZEDAR",
               "assets/images/logo_dadezedar.svg",
               131,
               std::nullopt,
               "Tingkatkan portfolio kredit BPR Anda melalui pendanaan BPR Velmora.",
               "Dadezedar",
               "Dadezedar"),
    };
}

// The list order fills the grid row by row, three to a row, so inserting an entry shifts those
// after it. The list is built anew on each call, which also looks up the Pefindo description
// again.
QList<DashboardServiceCard::CardLook> DashboardCards::supportingCards()
{
    return {
        supporting(
            "LINKAGE",
            "assets/images/logo_linkage.svg",
            std::nullopt,
            48,
            QStringLiteral("Dukungan likuiditas instan untuk BPR Anda dengan layanan Linkage "
                           "Kredit / Deposito."),
            "Linkage",
            "Linkage",
            routeOf<LinkageSubmissionRoute>()),
        supporting("CO_LENDING",
                   "assets/images/logo_colending.svg",
                   std::nullopt,
                   48,
                   QStringLiteral("Ajukan proyek untuk didanai bersama dan nikmati manfaatnya "
                                  "melalui layanan Co-Lending."),
                   "Co-Lending",
                   "Co-Lending",
                   routeOf<ColendingSubmissionRoute>()),
        supporting("ANALISA_MUTASI_REKENING",
                   "assets/images/logo_amr.svg",
                   std::nullopt,
                   24,
                   QStringLiteral("Analisa kelayakan calon nasabah BPR hanya dengan mengunggah "
                                  "mutasi rekening."),
                   "Analisa Mutasi Rekening (AMR)",
                   "Analisa Mutasi Rekening",
                   routeOf<AnalisaMutasiRekeningActivityListRoute>()),
        supporting("SLIK",
                   "assets/images/logo_slik.svg",
                   std::nullopt,
                   24,
                   QStringLiteral("Dapatkan analisa kredit yang cepat dan akurat hanya dengan "
                                  "mengunggah dokumen SLIK."),
                   "Analisa SLIK",
                   "Analisa SLIK",
                   routeOf<AnalisaSlikActivityListRoute>()),
        supporting(
            "VERIFIKASI_KTP",
            "assets/images/logo_verifikasiktp.svg",
            std::nullopt,
            24,
            QStringLiteral("Periksa keaslian data KTP dan swafoto nasabah melalui Dukcapil."),
            "Verifikasi KTP",
            "Verifikasi KTP",
            routeOf<IdVerificationActivityListRoute>()),
        supporting("VERIFIKASI_NPWP",
                   "assets/images/verifikasinpwp_appbar_logo.svg",
                   124,
                   14,
                   QStringLiteral("Periksa status aktif NPWP nasabah Anda melalui DJP."),
                   "Verifikasi NPWP",
                   "Verifikasi NPWP",
                   routeOf<NpwpActivityListRoute>()),
        supporting("ANALISA_SKOR_KREDIT_PEFINDO",
                   "assets/images/pefindo_appbar_logo.svg",
                   std::nullopt,
                   24,
                   copyText("analisa_pefindo.description_card"),
                   "Analisa Pefindo",
                   "Analisa Pefindo",
                   routeOf<AnalisaPefindoActivityListRoute>()),
    };
}

// The view model is not owned here: the screen creates it as its own child and passes it in. The
// widgets are nested as section, centred content, translucent box and cards, so the gradient
// painted by the section shows through the box.
DashboardMainSection::DashboardMainSection(DashboardMainSectionVM *viewModel, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(QStringLiteral("dashboardMainSection"));
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(40, 20, 40, 20);
    column->setSpacing(0);
    m_header = new DashboardHeader(content);
    column->addWidget(m_header);
    column->addSpacing(24);

    auto *box = new RoundedPanel(whiteAt(0.4), 12, std::nullopt, content);
    box->setObjectName(QStringLiteral("dashboardMainServicesBox"));
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(24, 24, 24, 24);
    boxColumn->setSpacing(0);

    auto *insightRow = new QHBoxLayout;
    insightRow->setSpacing(120);
    insightRow->addWidget(
        insightBlock(QStringLiteral("dashboard.tier_bpr"), QStringLiteral("insightTierBpr")));
    insightRow->addWidget(
        insightBlock(QStringLiteral("dashboard.kondisi_bpr"), QStringLiteral("insightKondisiBpr")));
    // The stretch takes the spare width and pushes the LBBPR button to the right edge of the box.
    insightRow->addStretch(1);
    auto *lbbpr = new GradientButton(box);
    lbbpr->setObjectName(QStringLiteral("lbbprDashboardButton"));
    lbbpr->setCursor(Qt::PointingHandCursor);
    lbbpr->setFixedHeight(52);
    auto *lbbprRow = new QHBoxLayout(lbbpr);
    lbbprRow->setContentsMargins(20, 0, 20, 0);
    lbbprRow->setSpacing(13);
    lbbprRow->addWidget(iconLabel(QStringLiteral("assets/icons/bar_chart.svg"), 24, Qt::white));
    lbbprRow->addWidget(
        text(copyText("dashboard.dashboard_data_lbbpr"), poppins(16, 500), Qt::white));
    // A push button's own size hint comes from its text and icon, not from a layout placed inside
    // it, so the width is taken from the row: 20 + 24 + 13 + 20 = 77 px plus the caption.
    lbbpr->setMinimumWidth(lbbprRow->sizeHint().width());
    connect(lbbpr, &QPushButton::clicked, this, [this] {
        // Clicks during a run are dropped, so the access is not recorded twice and the page is not
        // pushed twice. The flag is raised before the coroutine starts, and the coroutine lowers
        // it at its end. The returned task is not kept; the coroutine runs on without it.
        if (!m_lbbprWorking) {
            m_lbbprWorking = true;
            openLbbprDashboard();
        }
    });
    m_lbbpr = lbbpr;
    insightRow->addWidget(lbbpr, 0, Qt::AlignVCenter);
    boxColumn->addLayout(insightRow);
    boxColumn->addSpacing(24);
    boxColumn->addWidget(new DashDivider);
    boxColumn->addSpacing(24);
    boxColumn->addWidget(
        text(copyText("dashboard.layanan_utama"), poppins(16, 700), QColor(AppColors::darkText)));
    boxColumn->addSpacing(16);
    auto *cardRow = new QHBoxLayout;
    cardRow->setSpacing(16);
    // The weak pointer turns a call made after the view model is gone into a no-op. Captures live
    // in the lambda object and not in the coroutine's frame, so vm must not be read after the
    // co_await, when the lambda may already be destroyed.
    auto recorder =
        [vm = QPointer<DashboardMainSectionVM>(viewModel)](QString event) -> QCoro::Task<> {
        if (vm)
            co_await vm->trackAndLogServiceAccess(event);
    };
    for (const DashboardServiceCard::CardLook &look : DashboardCards::portalCards()) {
        auto *card = new DashboardServiceCard(look, recorder, box);
        m_cards.append(card);
        // Equal stretch factors share the row's width evenly among the cards.
        cardRow->addWidget(card, 1);
    }
    boxColumn->addLayout(cardRow);
    column->addWidget(box);

    auto *outer = new QVBoxLayout(this);
    // The 30 px at the bottom match the strip that paintEvent leaves out of the panel; change both
    // together, or the gradient ends at the wrong height.
    outer->setContentsMargins(0, 0, 0, 30);
    outer->addLayout(centred(content));
}

QCoro::Task<> DashboardMainSection::openLbbprDashboard()
{
    // The page can be closed during either wait, so both pointers are taken before the first one.
    // The view model is tested again before each use, and no member of the section is touched
    // after a wait until self has been checked.
    QPointer<DashboardMainSection> self(this);
    QPointer<DashboardMainSectionVM> vm(m_viewModel);
    GlobalLayoutState::resetSidebarState();
    if (vm)
        co_await vm->trackAndLogServiceAccess(
            QStringLiteral("Access Orvane Menu Dashboard & Data LBBPR"));
    // A co_await inside ?: is one of the shapes g++ 12 miscompiles; branch instead.
    bool ready = false;
    // The credentials are requested once the recording has finished. If the view model is gone or
    // no credentials come, ready stays false and no page opens, but the button is still released
    // below.
    if (vm)
        ready = co_await vm->generateAppSignatureLbbpr();
    // Navigation uses no member of the section, so it can come before the check of self.
    if (ready)
        AppNavigator::instance().push(DashboardDetailRoute());
    if (!self)
        co_return;
    // The flag is lowered before the signal goes out, so a listener may start the next run
    // straight away.
    m_lbbprWorking = false;
    Q_EMIT lbbprRunFinished();
}

void DashboardMainSection::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The bottom 30 px are spacing and stay unpainted: a section 630 px high has a panel of 600.
    const QRect panel = rect().adjusted(0, 0, 0, -30);
    QLinearGradient gradient(panel.topLeft(), panel.bottomRight());
    // fromRgba keeps the alpha of the colour value; QColor's constructor from a QRgb would drop it
    // and make the gradient opaque.
    gradient.setColorAt(0, QColor::fromRgba(AppColors::primaryGlow));
    gradient.setColorAt(1, QColor::fromRgba(AppColors::primaryHaze));
    painter.fillRect(panel, gradient);
    // The decorative rings, white at 40 %, 200 px above the panel and 60 px past its right edge.
    static const AppPicture rings =
        AppPicture::load(QStringLiteral(":/assets/images/circular.svg"));
    // The rings are tinted in an image of their own because the composition below recolours
    // whatever its target already holds; on the widget it would hit the gradient too.
    QImage tinted(500, 500, QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the image is drawn, so no painter is still
        // active on it.
        QPainter tint(&tinted);
        tint.setRenderHint(QPainter::Antialiasing);
        rings.paint(tint, QRectF(0, 0, 500, 500), AppBoxFit::contain);
        // SourceIn takes the fill's colour and multiplies its alpha by what is already there: an
        // opaque ring pixel becomes white at 40 %, an empty one stays transparent.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(tinted.rect(), whiteAt(0.4));
    }
    // The image reaches beyond the panel at the top and right, and the clip cuts it off there. In
    // a panel 1000 px wide, right() is 999, so the image starts at x = 559 and its first 441
    // columns are visible.
    painter.setClipRect(panel);
    painter.drawImage(QPointF(panel.right() + 60 - 500, panel.top() - 200), tinted);
}

// The view model is not stored; the recorder's weak pointer is the section's one link to it.
DashboardSecondSection::DashboardSecondSection(DashboardSecondSectionVM *viewModel, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dashboardSecondSection"));
    auto *card = new RoundedPanel(whiteAt(0.4), 10, QColor(Qt::white));
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    // Widgets cannot blur what lies behind them; the frosted box keeps its tint and shape.
    auto *frosted = new RoundedPanel(whiteAt(0.2), 20, std::nullopt, card);
    frosted->setObjectName(QStringLiteral("dashboardSupportingBox"));
    cardColumn->addWidget(frosted);
    auto *column = new QVBoxLayout(frosted);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    column->addWidget(text(
        copyText("dashboard.layanan_pendukung"), poppins(16, 700), QColor(AppColors::darkText)));
    column->addSpacing(16);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(24);
    // Equal stretch keeps the three columns the same width, even where the last row is not full.
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    auto recorder =
        [vm = QPointer<DashboardSecondSectionVM>(viewModel)](QString event) -> QCoro::Task<> {
        if (vm)
            co_await vm->trackAndLogServiceAccess(event);
    };
    const QList<DashboardServiceCard::CardLook> specs = DashboardCards::supportingCards();
    for (qsizetype i = 0; i < specs.size(); ++i) {
        auto *serviceCard = new DashboardServiceCard(specs.at(i), recorder, frosted);
        m_cards.append(serviceCard);
        // Integer division gives the row and the remainder the column: the fifth card, i = 4, goes
        // to row 1, column 1, and the seventh, i = 6, opens row 2.
        grid->addWidget(serviceCard, int(i / 3), int(i % 3));
    }
    column->addLayout(grid);

    auto *outer = new QVBoxLayout(this);
    // In a 1600 px wide section the card is 1400 px wide and starts at x = 100; the frosted box's
    // 20 px margin puts its service cards at 120. The main panel's content starts at 80 and its 40
    // px margin puts the box at 120 as well.
    outer->setContentsMargins(20, 20, 20, 40);
    // The section's own 20 px margins come out of the 1440: its cards then
    // start and end where the main panel does at every width.
    outer->addLayout(centred(card, kMaxContentWidth - 40));
}
