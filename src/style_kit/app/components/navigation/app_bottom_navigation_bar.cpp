/*
 * Builds a row of painted buttons from a fixed item list and reports which one is tapped. A tap
 * only calls the stored callback with the item's index; the highlight moves when setCurrentIndex
 * is called, which tells each button whether it is the selected one. Icon size, label style and
 * colours are looked up again at each paint, so a change of window width or theme needs no stored
 * values to be refreshed.
 */
#include "app_bottom_navigation_bar.h"

#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/style/media_query/app_query.h"
#include "style_kit/system/style/text_style/app_text_style.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace {

constexpr double kGap = 4;
constexpr double kVerticalPadding = 8;

double navIconSize()
{
    return AppQuery::instance().width() * 0.07;
}

// Works on its own copy of the badge style, so the changed height and weight stay out of the
// shared one.
AppTextStyleData labelStyle(bool selected)
{
    AppTextStyleData style = AppTextStyle::instance().badge();
    style.height = 1.4;
    if (selected)
        style.weight = 700;
    return style;
}

// One item: its icon over its label, in the selected or the plain colour.
class NavItem : public QAbstractButton
{
public:
    NavItem(const AppBottomNavigationBar::Item &item, QWidget *parent)
        : QAbstractButton(parent)
        , m_item(item)
    {
        setText(item.label);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void setSelected(bool selected)
    {
        m_selected = selected;
        update();
    }

    QSize sizeHint() const override
    {
        // Measured in the bold style whether or not the item is selected, so the hint stays the
        // same when the selection moves.
        const AppTextStyleData style = labelStyle(true);
        const double width = QFontMetricsF(style.font()).horizontalAdvance(m_item.label);
        // With a window width of 400 the icon is 28, so the height is 16 + 28 + 4 = 48 plus one
        // label line.
        const double height = kVerticalPadding * 2 + navIconSize() + kGap + style.lineHeight();
        return {int(std::ceil(std::max(width, navIconSize()))), int(std::ceil(height))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppTheme *theme = AppTheme::active();
        const QColor colour = m_selected ? theme->dynamicPrimaryColor() : theme->dynamicGreyColor();
        const double icon = navIconSize();
        const QRectF iconBox((width() - icon) / 2, kVerticalPadding, icon, icon);
        AppIcon::fromAsset(m_selected ? m_item.selectedIcon : m_item.icon)
            .paint(painter, iconBox, colour);
        const AppTextStyleData style = labelStyle(m_selected);
        painter.setFont(style.font());
        painter.setPen(colour);
        const QRectF labelBox(0, iconBox.bottom() + kGap, width(), style.lineHeight());
        painter.drawText(labelBox, Qt::AlignHCenter | Qt::AlignVCenter, m_item.label);
    }

private:
    AppBottomNavigationBar::Item m_item;
    bool m_selected = false;
};

} // namespace

// The position in this list is the index used by the callback, setCurrentIndex, itemButton and the
// buttons' object names, so reordering the items changes what callers get.
const QList<AppBottomNavigationBar::Item> &AppBottomNavigationBar::items()
{
    static const QList<Item> list{
        {QStringLiteral("Home"),
         QStringLiteral("assets/icons/home_outlined.svg"),
         QStringLiteral("assets/icons/home.svg")},
        {QStringLiteral("Opportunity"),
         QStringLiteral("assets/icons/handshake_outlined.svg"),
         QStringLiteral("assets/icons/handshake.svg")},
        {QStringLiteral("Funding"),
         QStringLiteral("assets/icons/bar_chart_outlined.svg"),
         QStringLiteral("assets/icons/bar_chart.svg")},
        {QStringLiteral("Profile"),
         QStringLiteral("assets/icons/account_circle_outlined.svg"),
         QStringLiteral("assets/icons/account_circle.svg")},
    };
    return list;
}

AppBottomNavigationBar::AppBottomNavigationBar(int currentIndex,
                                               std::function<void(int)> onTap,
                                               QWidget *parent)
    : QWidget(parent)
    , m_currentIndex(currentIndex)
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("appBottomNavigationBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < items().size(); ++i) {
        auto *button = new NavItem(items().at(i), this);
        button->setObjectName(QStringLiteral("appBottomNavigationItem%1").arg(i));
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            // Calling an empty std::function would throw, so a bar without a callback ignores
            // taps.
            if (m_onTap)
                m_onTap(i);
        });
        row->addWidget(button, 1);
        m_buttons << button;
    }
    // Has to come after the loop, because it marks buttons that must exist by then.
    setCurrentIndex(currentIndex);
    // The colours are read while painting, so a theme change needs only repaints.
    connect(AppTheme::active(), &AppTheme::changed, this, [this] {
        for (QAbstractButton *button : std::as_const(m_buttons))
            button->update();
        update();
    });
}

// An index outside the list is stored as it is and leaves no item selected. The cast holds because
// the constructor puts only NavItem objects into m_buttons.
void AppBottomNavigationBar::setCurrentIndex(int index)
{
    m_currentIndex = index;
    for (int i = 0; i < m_buttons.size(); ++i)
        static_cast<NavItem *>(m_buttons.at(i))->setSelected(i == index);
}

// Gives null for an index outside the list, since QList::value then returns a default value.
QAbstractButton *AppBottomNavigationBar::itemButton(int index) const
{
    return m_buttons.value(index);
}

QSize AppBottomNavigationBar::sizeHint() const
{
    // The height comes from the row layout, thus from the tallest item, and the fixed vertical
    // policy holds the bar to it.
    return {qRound(AppQuery::instance().width()), QWidget::sizeHint().height()};
}

void AppBottomNavigationBar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), AppTheme::active()->dynamicCardBgColor());
}
