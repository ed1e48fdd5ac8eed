#include "app_card.h"

#include "app/components/shared/image/network_image_view.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/text_style/app_text_layout.h"
#include "app/widgets/styled_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int kUpperHeight = 95;
constexpr int kInset = 24;

// The status badge: 26 high, corners of 10, its text centred.
class CardBadge : public QWidget
{
public:
    explicit CardBadge(AppCard::BadgeLook look, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_look(std::move(look))
    {
        setObjectName(QStringLiteral("appCardBadge"));
        setFixedSize(sizeHint());
    }

    QSize sizeHint() const override
    {
        const double text = AppTextLayout(m_look.text, style(), 1).size().width();
        return {int(std::ceil(text + 16)), 26};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter.fillPath(shape, m_look.background);
        painter.setPen(QPen(m_look.border, 1));
        painter.drawPath(shape);
        const AppTextLayout label(m_look.text, style(), 1);
        const QSizeF size = label.size();
        label.paint(painter, QRectF(0, (height() - size.height()) / 2, width(), size.height()),
                    Qt::AlignHCenter);
    }

private:
    AppTextStyleData style() const
    {
        return fixedTextStyle(QStringLiteral("Poppins"), 12, 600, m_look.textColor, 1.25);
    }

    AppCard::BadgeLook m_look;
};

QString span(const QString &text, int weight, const char *color, bool underline)
{
    return QStringLiteral("<span style=\"font-family:'Mulish'; font-size:14px; font-weight:%1; "
                          "color:%2;%3\">%4</span>")
        .arg(weight)
        .arg(QLatin1String(color))
        .arg(underline ? QStringLiteral(" text-decoration:underline;") : QString())
        .arg(text.toHtmlEscaped());
}
} // namespace

AppCard::BadgeLook AppCard::badgeLook(bool isEnabled)
{
    if (isEnabled)
        return {AppCopy::instance().tr(QStringLiteral("service_linked_management.connected")),
                QColor(0xFF2C9138), QColor(0xFFEBF9ED), QColor(0xFFC9F9CE)};
    return {AppCopy::instance().tr(QStringLiteral("service_linked_management.not_connected")),
            QColor(0xFF616469), QColor(0xFFF0F2F4), QColor(0xFFE0E0E0)};
}

AppCard::AppCard(const QString &logoUrl,
                 const QString &description,
                 AppCardData data,
                 std::function<void()> onTap,
                 QWidget *parent)
    : CardFrame(12, QColor(0xFFE0E4E8), std::move(onTap), parent)
    , m_data(std::move(data))
{
    setObjectName(QStringLiteral("appCard"));
    setFixedSize(cardWidth, cardHeight);
    setBands({{kUpperHeight, QColor(Qt::white)}, {-1, QColor(0xFFFAFAFA)}});

    NetworkImageViewOptions look;
    look.fit = AppBoxFit::contain;
    look.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    look.spinnerWhileLoading = true;
    // A logo that cannot be had leaves the spinner in its place.
    look.spinnerOnFailure = true;
    m_logo = new NetworkImageView(look);
    m_logo->setObjectName(QStringLiteral("appCardLogo"));
    m_logo->setFixedSize(200, 48);
    m_logo->setUrl(logoUrl);

    auto *upper = new QHBoxLayout;
    upper->setContentsMargins(kInset, 0, kInset, 0);
    upper->addWidget(m_logo, 0, Qt::AlignVCenter);
    upper->addStretch(1);
    upper->addWidget(new CardBadge(badgeLook(m_data.isEnabled)), 0, Qt::AlignVCenter);

    m_paragraph = new QLabel;
    m_paragraph->setObjectName(QStringLiteral("appCardDescription"));
    m_paragraph->setTextFormat(Qt::RichText);
    m_paragraph->setWordWrap(true);
    m_paragraph->setText(
        QStringLiteral("<p style=\"line-height:150%; margin:0\">%1%2</p>")
            .arg(span(description + u' ', 400, "#616469", false),
                 span(AppCopy::instance().tr(QStringLiteral("service_linked_management.view_detail")),
                      700, "#1B658C", true)));
    auto *lower = new QHBoxLayout;
    lower->setContentsMargins(kInset, 0, kInset, 0);
    lower->addWidget(m_paragraph);

    auto *upperBox = new QWidget;
    upperBox->setFixedHeight(kUpperHeight);
    upperBox->setLayout(upper);
    auto *lowerBox = new QWidget;
    lowerBox->setLayout(lower);
    passTapsThrough(upperBox);
    passTapsThrough(lowerBox);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(upperBox);
    column->addWidget(lowerBox, 1);
}
