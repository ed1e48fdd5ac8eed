/*
 * Builds a static customer-service page in the constructor by stacking three sections in the body
 * it inherits from InformationPage. Most texts are looked up by key through AppCopy, while the
 * office label and address come from DeploymentTexts. The helpers in the unnamed namespace supply
 * the text styles, gapless columns, titles and painted shapes that the section builders share. The
 * complaint builder also fills the two fields behind the header's step accessors, so those are
 * ready once the constructor returns. Texts are read while building and are not looked up again
 * here.
 */
#include "contact_us_screen.h"

#include "app/components/shared/image/image_fluid.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/wrap_layout.h"
#include "constants/deployment_texts.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const QColor kOfficeBlue(AppColors::officeBlue);
const QColor kTitleBlue(AppColors::linkBlue);
const QColor kAccentBlue(AppColors::accentBlue);
const QColor kBodyText(AppColors::grey800);
const QColor kStepOrange(AppColors::brightOrange);
const QColor kGrey(Qt::gray);

// Each count also fixes which copy keys are read: 4 steps read complaint_mechanism_content.0 to
// .3. Raising a count therefore needs a text under the next index as well.
constexpr int kComplaintStepCount = 4;
constexpr int kResolutionCount = 3;

QString copy(const QString &key)
{
    return AppCopy::instance().tr(key);
}

// Every StyledText on this page takes its style from here, so the shared 1.4 is set in one place.
// The family is Poppins unless the caller passes another, as the step and resolution texts do with
// Mulish.
AppTextStyleData
textStyle(double size, int weight, const QColor &color, const QString &family = FontFamily::poppins)
{
    return fixedTextStyle(family, size, weight, color, 1.4);
}

// Installs a vertical layout on the owner with the style's default margins and spacing replaced.
// Because spacing is zero, the gaps in these columns are just the ones added explicitly.
QVBoxLayout *column(QWidget *owner, const QMargins &margins = {})
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(margins);
    layout->setSpacing(0);
    return layout;
}

// A section title: the text over a short blue bar.
QWidget *sectionTitle(const QString &text, const QString &name)
{
    auto *title = new QWidget;
    title->setObjectName(name);
    auto *layout = column(title);
    auto *label = new StyledText(text, textStyle(24, 700, kTitleBlue));
    label->setObjectName(name + QStringLiteral("Text"));
    layout->addWidget(label);
    layout->addSpacing(8);
    auto *bar = new QWidget;
    bar->setFixedSize(50, 5);
    // A plain QWidget does not fill itself with a colour of its own. Auto-fill makes it paint the
    // Window role of its palette, so this call and the palette change below are both needed for
    // the bar to show.
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, kAccentBlue);
    bar->setPalette(pal);
    layout->addWidget(bar);
    layout->addSpacing(8);
    return title;
}

// Paints a filled circle of its size, with an optional centred text.
class Disc : public QWidget
{
public:
    Disc(int diameter, QColor color, QString text = {}, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_color(color)
        , m_text(std::move(text))
    {
        // Equal sides make the ellipse drawn over rect() a circle: 45 across for a step badge, 8
        // for a resolution dot.
        setFixedSize(diameter, diameter);
    }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(QRectF(rect()));
        // The resolution dots pass no text and end here, before any font is set up.
        if (m_text.isEmpty())
            return;
        QFont font(FontFamily::poppins);
        font.setPixelSize(17);
        font.setWeight(QFont::Bold);
        p.setFont(font);
        // The pen was switched off so that the circle has no outline; text is drawn with the pen,
        // so it has to be set again.
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QColor m_color;
    QString m_text;
};

// The head-office label on a rounded pill; it does not react to the pointer.
class OfficePill : public QWidget
{
public:
    explicit OfficePill(const QString &label, QWidget *parent = nullptr)
        : QWidget(parent)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(20, 10, 20, 10);
        m_text = new StyledText(label, textStyle(16, 500, Qt::white), 2);
        m_text->setObjectName(QStringLiteral("contactUsHeadOfficeText"));
        layout->addWidget(m_text);
        // Maximum lets the pill shrink but not grow past its size hint, so the blue shape stays as
        // wide as its label and margins instead of spanning the section.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kOfficeBlue);
        // The radius is half the height until it reaches 25: a pill 40 high gets 20 and fully
        // round ends, one 60 high gets 25 and a short straight edge.
        const double radius = std::min(25.0, height() / 2.0);
        p.drawRoundedRect(QRectF(rect()), radius, radius);
    }

private:
    StyledText *m_text;
};

// Draws the map marker over its whole 32 by 32 box in the same blue as the address beside it. The
// icon is fetched on each paint, so the widget keeps no state.
class PinIcon : public QWidget
{
public:
    PinIcon()
    {
        setFixedSize(32, 32);
        setObjectName(QStringLiteral("contactUsAddressIcon"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        AppIcon::fromAsset(QStringLiteral("assets/icons/map_marker.svg"))
            .paint(p, QRectF(rect()), kOfficeBlue);
    }
};

} // namespace

ContactUsScreen::ContactUsScreen(QWidget *topBar, QWidget *parent)
    : InformationPage(topBar, true, parent)
{
    setObjectName(QStringLiteral("contactUsScreen"));
    // The order of these calls is the order on the page. The first section has no vertical
    // margins, so its gaps are added here; the other two carry 30 above and below themselves.
    body()->addSpacing(50);
    body()->addWidget(customerServiceSection());
    body()->addItem(AppSpacer::instance().vHs());
    body()->addWidget(complaintSection());
    body()->addWidget(resolutionSection());
}

// The number is padded with zeros to at least two digits: index 0 gives "01." and index 9 gives
// "10.". The width is a minimum, so a longer number would not be cut.
QString ContactUsScreen::stepNumber(int index)
{
    return QStringLiteral("%1.").arg(index + 1, 2, 10, QLatin1Char('0'));
}

QWidget *ContactUsScreen::customerServiceSection()
{
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("contactUsCustomerService"));
    auto *layout = column(section, {140, 0, 140, 0});
    layout->addWidget(sectionTitle(copy(QStringLiteral("customer_service_title")),
                                   QStringLiteral("contactUsCustomerServiceTitle")));
    layout->addItem(AppSpacer::instance().vHs());
    auto *pill = new OfficePill(DeploymentTexts::headOfficeLabel());
    pill->setObjectName(QStringLiteral("contactUsHeadOffice"));
    layout->addWidget(pill, 0, Qt::AlignLeft);
    layout->addSpacing(20);

    // Pin, address, map and a trailing gap share one row. With the gap shrunk to nothing the row
    // needs 32 + 10 + 120 + 16 + 400 = 578, or 858 with the section's side margins.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new PinIcon, 0, Qt::AlignTop);
    row->addSpacing(10);
    auto *address = new QWidget;
    address->setObjectName(QStringLiteral("contactUsAddress"));
    auto *addressColumn = column(address);
    auto *addressTitle =
        new StyledText(copy(QStringLiteral("address")), textStyle(18, 700, kOfficeBlue));
    addressTitle->setObjectName(QStringLiteral("contactUsAddressTitle"));
    addressColumn->addWidget(addressTitle);
    auto *addressText =
        new StyledText(DeploymentTexts::officeAddress(), textStyle(14, 500, kOfficeBlue));
    addressText->setObjectName(QStringLiteral("contactUsAddressText"));
    addressColumn->addWidget(addressText);
    // The address keeps a readable width beside the map; a window narrower than the
    // two scrolls sideways instead of squeezing the address into one letter a line.
    address->setMinimumWidth(120);
    // The stretch of 1 gives spare width to the address, since the pin and map are fixed and the
    // trailing gap stops at 100.
    row->addWidget(address, 1, Qt::AlignTop);
    row->addSpacing(16);
    auto *map = new ImageFluid(QStringLiteral("assets/images/address-maps.png"), 400, 400);
    map->setObjectName(QStringLiteral("contactUsMap"));
    map->setFixedSize(400, 400);
    row->addWidget(map, 0, Qt::AlignTop);
    // The gap after the map gives way first in a narrow window.
    row->addItem(new QSpacerItem(100, 0, QSizePolicy::Maximum, QSizePolicy::Minimum));
    layout->addLayout(row);
    return section;
}

// Fills m_steps and m_stepWidgets as a side effect. It is meant to run once: a second call would
// replace the layout pointer but append four more widgets to the list.
QWidget *ContactUsScreen::complaintSection()
{
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("contactUsComplaint"));
    auto *layout = column(section, {116, 30, 116, 30});
    layout->addWidget(sectionTitle(copy(QStringLiteral("complaint_mechanism_title")),
                                   QStringLiteral("contactUsComplaintTitle")));

    auto *steps = new QWidget;
    steps->setObjectName(QStringLiteral("contactUsComplaintSteps"));
    m_steps = new WrapLayout(20, 10, steps);
    for (int i = 0; i < kComplaintStepCount; ++i) {
        auto *step = new QWidget;
        step->setObjectName(QStringLiteral("contactUsComplaintStep_%1").arg(i));
        // One width for all steps keeps them aligned when they wrap. Of the 200, the badge takes
        // 45 and the gap 10, which leaves 145 for the text.
        step->setFixedWidth(kStepWidth);
        auto *stepRow = new QHBoxLayout(step);
        stepRow->setContentsMargins(0, 0, 0, 0);
        stepRow->setSpacing(10);
        auto *badge = new Disc(45, kStepOrange, stepNumber(i));
        badge->setObjectName(QStringLiteral("contactUsComplaintBadge_%1").arg(i));
        stepRow->addWidget(badge, 0, Qt::AlignTop);
        // The copy keys count from 0 while the badges count from 1, so the text ending in ".0"
        // stands beside "01.".
        auto *text = new StyledText(copy(QStringLiteral("complaint_mechanism_content.%1").arg(i)),
                                    textStyle(16, 400, kBodyText, FontFamily::mulish));
        text->setObjectName(QStringLiteral("contactUsComplaintText_%1").arg(i));
        stepRow->addWidget(text, 1, Qt::AlignTop);
        m_steps->addWidget(step);
        m_stepWidgets.append(step);
    }
    layout->addWidget(steps);

    layout->addSpacing(10);
    auto *note = new QLabel(copy(QStringLiteral("complaint_mechanism_notes")));
    note->setObjectName(QStringLiteral("contactUsComplaintNote"));
    // Without wrapping, the label would ask for the width of the whole note on one line and push
    // the page wider.
    note->setWordWrap(true);
    QFont italic(FontFamily::mulish);
    italic.setPixelSize(14);
    italic.setItalic(true);
    note->setFont(italic);
    QPalette notePalette = note->palette();
    // QLabel draws its text in the WindowText role, so that is the role to recolour.
    notePalette.setColor(QPalette::WindowText, kAccentBlue);
    note->setPalette(notePalette);
    layout->addWidget(note);
    layout->addSpacing(10);
    return section;
}

QWidget *ContactUsScreen::resolutionSection()
{
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("contactUsResolution"));
    auto *layout = column(section, {116, 30, 116, 30});
    layout->addWidget(sectionTitle(copy(QStringLiteral("complaint_resolution_standards_title")),
                                   QStringLiteral("contactUsResolutionTitle")));
    for (int i = 0; i < kResolutionCount; ++i) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        auto *dot = new QWidget;
        // The top margin of 8 lowers the small disc to between 8 and 16 from the row's top, beside
        // the first line of text. The wrapper is needed because the row aligns the dot to the top.
        auto *dotColumn = column(dot, {0, 8, 0, 0});
        dotColumn->addWidget(new Disc(8, kGrey));
        row->addWidget(dot, 0, Qt::AlignTop);
        auto *text =
            new StyledText(copy(QStringLiteral("complaint_resolution_standards_content.%1").arg(i)),
                           textStyle(16, 400, kBodyText, FontFamily::mulish));
        text->setObjectName(QStringLiteral("contactUsResolutionText_%1").arg(i));
        row->addWidget(text, 1);
        // The rule below follows each row, the last one included.
        layout->addLayout(row);
        // The grey rule, 1 thick, in a band 24 high.
        layout->addSpacing(11);
        auto *rule = new QWidget;
        rule->setFixedHeight(1);
        rule->setAutoFillBackground(true);
        QPalette pal = rule->palette();
        pal.setColor(QPalette::Window, QColor(AppColors::grey300));
        rule->setPalette(pal);
        layout->addWidget(rule);
        layout->addSpacing(12);
    }
    return section;
}
