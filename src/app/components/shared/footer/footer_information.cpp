/*
 * Lays out and paints three footer sections: logo, company details and links. The sections are
 * built once in the constructor and placed by hand, without a layout of the footer's own.
 * arrange() is the single source of the geometry: the size hints, the height for a width, the
 * queries and resizeEvent() all go through it, so the height promised to the parent matches where
 * the sections end up. It is a pure calculation from a width and the sections' own hints, and can
 * be called for widths the footer does not have yet.
 */
#include "footer_information.h"

#include "app/components/shared/image/image_fluid.h"
#include "app/components/shared/mail_link.h"
#include "app/components/shared/page_navigation.h"
#include "app/widgets/styled_text.h"
#include "constants/deployment_texts.h"
#include "style_kit/app/components/button/app_text_button.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int kSectionGap = 60;
constexpr int kStackedGap = 24;
constexpr int kSidePadding = 40;
constexpr int kTopPadding = 30;
constexpr int kIconSize = 20;
constexpr int kIconGap = 8;
const QColor kMuted(AppColors::hint);
const QColor kIconColor = QColor::fromRgba(AppColors::black87);

// A one-colour icon of a fixed size.
class FooterIcon : public QWidget
{
public:
    FooterIcon(const QString &asset, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_icon(AppIcon::fromAsset(asset))
    {
        setFixedSize(kIconSize, kIconSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        m_icon.paint(painter, QRectF(rect()), kIconColor);
    }

private:
    AppIcon m_icon;
};

// The title comes wrapped in a box that carries the space above and below it. The box has no
// parent yet; the layout it is added to gives it one.
QWidget *sectionTitle(const QString &text)
{
    const AppSpacer &spacer = AppSpacer::instance();
    auto *title = new StyledText(
        text, fixedTextStyle(FontFamily::poppins, 16, 600, QColor(AppColors::themePrimary), 1.4));
    title->setContentsMargins(0, 0, 0, 0);
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, int(std::lround(spacer.sm())), 0, int(std::lround(spacer.md())));
    column->addWidget(title);
    return box;
}

// The icon keeps its fixed size and the content takes the remaining width. The row belongs to
// nobody until the caller adds it to a section's column, which also gives its widgets their
// parent.
QHBoxLayout *iconRow(const QString &icon, QWidget *content, Qt::Alignment alignment)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new FooterIcon(icon), 0, alignment);
    row->addSpacing(kIconGap);
    row->addWidget(content, 1, alignment);
    return row;
}

// Spacing is zero because the sections set their gaps themselves, with title margins and
// addSpacing().
QVBoxLayout *sectionColumn(QWidget *section)
{
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}
} // namespace

FooterInformation::FooterInformation(double maxWidth, QWidget *parent)
    : QWidget(parent)
    , m_maxWidth(maxWidth)
{
    setObjectName(QStringLiteral("footerInformation"));
    m_sections = {firstSection(), secondSection(), thirdSection()};
    // The sections are built without a parent; this makes the footer own them and shows them along
    // with it.
    for (QWidget *section : std::as_const(m_sections))
        section->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Stacked sections are taller than a row, so the parent layout has to ask heightForWidth()
    // rather than rely on the hint's height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int FooterInformation::blockWidth(int width) const
{
    // An infinite maximum means no limit and must be sorted out first, as converting infinity to
    // int is undefined.
    return std::isfinite(m_maxWidth) ? std::min(width, int(m_maxWidth)) : width;
}

// The width at which the row just fits: hints of 200, 300 and 150 with two gaps of 60 and two
// paddings of 40 make 850.
int FooterInformation::rowWidth() const
{
    int w = 2 * kSidePadding + kSectionGap * (int(m_sections.size()) - 1);
    for (const QWidget *section : m_sections)
        w += section->sizeHint().width();
    return w;
}

// Sections with wrapping text grow taller as they get narrower, so their height has to be asked
// for the width they will get.
static int sectionHeight(const QWidget *section, int width)
{
    return section->hasHeightForWidth() ? section->heightForWidth(width)
                                        : section->sizeHint().height();
}

// The block is centred in the width, and the sections start at its left padding. With the hints
// 200, 300 and 150, a maximum of 900 and a width of 1000, the block starts at 50 and the sections
// at 90, 350 and 710. The rectangles come in the order of m_sections, which resizeEvent() relies
// on.
FooterInformation::Arrangement FooterInformation::arrange(int width) const
{
    Arrangement out;
    const int block = blockWidth(width);
    const int left = (width - block) / 2;
    // The height is not known until all sections are placed; it is set at the end.
    out.block = QRect(left, 0, block, 0);
    // The sections stand in a row while it fits; below that, one under the other.
    out.stacked = block < rowWidth();
    int x = left + kSidePadding;
    int y = kTopPadding;
    int bottom = y;
    for (const QWidget *section : m_sections) {
        if (out.stacked) {
            // A block of 80 or less has no room between its paddings; the width is held at 1 so
            // that it never reaches zero or turns negative.
            const int w = std::max(1, block - 2 * kSidePadding);
            const int h = sectionHeight(section, w);
            out.sections << QRect(x, y, w, h);
            y += h + kStackedGap;
            // Takes back the gap added after the last section. Heights of 50, 120 and 160 start at
            // 30, 104 and 248, end at 408 and give a block 438 high.
            bottom = y - kStackedGap;
        } else {
            const int w = section->sizeHint().width();
            const int h = sectionHeight(section, w);
            out.sections << QRect(x, y, w, h);
            x += w + kSectionGap;
            // In a row the tallest section decides the height.
            bottom = std::max(bottom, y + h);
        }
    }
    out.block.setHeight(bottom + kTopPadding);
    return out;
}

QSize FooterInformation::sizeHint() const
{
    // When the maximum width is below the row's width, arrange() stacks here too, so the hint
    // already has the stacked height.
    const int w = rowWidth();
    return {w, arrange(w).block.height()};
}

QSize FooterInformation::minimumSizeHint() const
{
    // Lets a layout make the footer narrower than its row; that is when the stacked form takes
    // over.
    return {0, 0};
}

int FooterInformation::heightForWidth(int width) const
{
    return arrange(width).block.height();
}

QRect FooterInformation::contentRect() const
{
    return arrange(width()).block;
}

bool FooterInformation::isStacked() const
{
    return arrange(width()).stacked;
}

void FooterInformation::resizeEvent(QResizeEvent *)
{
    const Arrangement a = arrange(width());
    for (int i = 0; i < m_sections.size(); ++i)
        m_sections.at(i)->setGeometry(a.sections.at(i));
}

// An empty target compares unequal to both names, so it leads to the terms page, as an unknown
// name does.
QString FooterInformation::routeFor(const std::optional<QString> &target)
{
    if (target == QLatin1String("privacy"))
        return QStringLiteral("PrivacyPolicyRoute");
    if (target == QLatin1String("contact"))
        return QStringLiteral("ContactUsRoute");
    return QStringLiteral("TermsAndConditionsRoute");
}

QWidget *FooterInformation::firstSection()
{
    const AppSpacer &spacer = AppSpacer::instance();
    auto *section = new QWidget;
    auto *column = sectionColumn(section);
    // Replaces the zero margins from sectionColumn() with those sectionTitle() uses, so the logo
    // starts level with the titles beside it.
    column->setContentsMargins(0, int(std::lround(spacer.sm())), 0, int(std::lround(spacer.md())));
    auto *logo = new ImageFluid(QStringLiteral("assets/images/logo_talvyn_connect_new.svg"), 200);
    logo->setObjectName(QStringLiteral("footerLogo"));
    column->addWidget(logo, 0, Qt::AlignLeft);
    return section;
}

QWidget *FooterInformation::secondSection()
{
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("footerCompany"));
    auto *column = sectionColumn(section);
    column->addWidget(sectionTitle(DeploymentTexts::companyName()));

    auto *address = new StyledText(DeploymentTexts::officeAddress(),
                                   fixedTextStyle(FontFamily::poppins, 14, 400, kMuted, 1.2));
    address->setObjectName(QStringLiteral("footerAddress"));
    // The address may wrap to several lines; top alignment keeps the marker at the first one.
    column->addLayout(
        iconRow(QStringLiteral("assets/icons/map_marker.svg"), address, Qt::AlignTop));
    column->addSpacing(20);

    const QString email = DeploymentTexts::supportEmail();
    AppTextButtonOptions look;
    look.style = fixedTextStyle(FontFamily::poppins, 16, 400, QColor(AppColors::blue), 1.5);
    look.fontWeight = 400;
    look.color = QColor(AppColors::blue);
    // The handler holds its own copy of the address, as the local one is gone by the time of a
    // click.
    auto *mail = new AppTextButton(
        email, [email] { MailLink::open(email); }, look);
    mail->setObjectName(QStringLiteral("footerEmailLink"));
    column->addLayout(iconRow(QStringLiteral("assets/icons/envelope.svg"), mail, Qt::AlignVCenter));
    return section;
}

QWidget *FooterInformation::thirdSection()
{
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("footerLinks"));
    auto *column = sectionColumn(section);
    column->addWidget(sectionTitle(AppCopy::instance().tr(QStringLiteral("footer_information"))));
    auto *terms = link(QStringLiteral("footer_syarat_ketentuan"), std::nullopt);
    terms->setObjectName(QStringLiteral("footerTermsLink"));
    column->addWidget(terms);
    column->addSpacing(20);
    auto *privacy = link(QStringLiteral("footer_kebijakan_privasi"), QStringLiteral("privacy"));
    privacy->setObjectName(QStringLiteral("footerPrivacyLink"));
    column->addWidget(privacy);
    column->addSpacing(20);
    auto *contact = link(QStringLiteral("footer_hubungi_kami"), QStringLiteral("contact"));
    contact->setObjectName(QStringLiteral("footerContactLink"));
    column->addWidget(contact);
    return section;
}

AppTextButton *FooterInformation::link(const QString &key, const std::optional<QString> &target)
{
    AppTextButtonOptions look;
    look.style = fixedTextStyle(FontFamily::poppins, 14, 200, kMuted, 1.2);
    look.fontWeight = 500;
    look.color = kMuted;
    // Resolved when the link is built and copied into the handler, so a click depends on neither
    // the key nor the target.
    const QString route = routeFor(target);
    return new AppTextButton(
        AppCopy::instance().tr(key), [route] { PageNavigation::push(route); }, look);
}

void FooterInformation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Fills the whole widget, not just the centred block, so a limited block has the same ground
    // on both sides.
    painter.fillRect(rect(), QColor(AppColors::grey50));
    // A hairline inside the top edge.
    painter.fillRect(QRectF(0, 0, width(), 0.5), QColor(AppColors::border));
}
