/*
 * Builds the shared look of the input fields: borders per state, text styles, the label above, the
 * prefix icon and the error line below. An outlined decoration goes from corner style to radius to
 * four borders, while the underlined one varies copies of a single line. The label and icon makers
 * return new widgets without a parent, or nullptr when there is nothing to show, and the field
 * places them in its own layout. The e-mail test is a plain text check that a field's validation
 * can call.
 */
#include "input_decoration.h"
#include "app/widgets/control_fonts.h"
#include "app/widgets/kept_height_label.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>

namespace {

// A fixed icon, centred, that lets the pointer through to the field.
class FieldIcon : public QWidget
{
public:
    FieldIcon(AppIcon icon, std::optional<int> width)
        : m_icon(std::move(icon))
    {
        setObjectName(QStringLiteral("fieldPrefixIcon"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Without a given width the box is the icon plus 24, so 20 + 24 = 44.
        if (width)
            setFixedWidth(*width);
        else
            setFixedWidth(kIconSize + 24);
        setMinimumHeight(kIconSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Half of the spare room goes on each side: in a box 60 wide and 48 high the icon starts
        // at (20, 14).
        const QRectF box(
            (width() - kIconSize) / 2.0, (height() - kIconSize) / 2.0, kIconSize, kIconSize);
        m_icon.paint(p, box, InputColors::hint);
    }

private:
    static constexpr int kIconSize = 20;
    AppIcon m_icon;
};

} // namespace

FieldBorder getBorder(double radius, const QString &kind, std::optional<QColor> color)
{
    FieldBorder border;
    border.radius = radius;
    border.color = color.value_or(InputColors::border);
    // The match is exact and case-sensitive, so a null kind gives the thin 1.0 line.
    border.width = kind == QLatin1String("focus") ? 1.5 : 1.0;
    return border;
}

double toBorderRadius(BorderRadiusType type)
{
    switch (type) {
    case BorderRadiusType::none:
        return 0.0;
    case BorderRadiusType::small:
        return 8.0;
    case BorderRadiusType::medium:
        return 16.0;
    case BorderRadiusType::large:
        return 30.0;
    }
    // Reached only by a value outside the enumerators; it falls back to the radius of small.
    return 8.0;
}

FieldDecoration outlinedDecoration(BorderRadiusType radiusType)
{
    const double radius = toBorderRadius(radiusType);
    FieldDecoration d;
    d.fill = InputColors::fill;
    d.enabled = getBorder(radius);
    d.focused = getBorder(radius, QStringLiteral("focus"));
    d.error = getBorder(radius, QString(), InputColors::error);
    d.focusedError = getBorder(radius, QStringLiteral("focus"), InputColors::error);
    return d;
}

FieldDecoration underlinedDecoration()
{
    FieldBorder line;
    line.shape = FieldBorder::Shape::underline;
    line.radius = 4.0;
    FieldDecoration d;
    d.fill = Qt::white;
    d.enabled = line;
    d.focused = line;
    d.focused.width = 1.5;
    d.error = line;
    d.error.color = InputColors::error;
    // Copied after the error colour is set, so the focused error is red too and differs only in
    // width.
    d.focusedError = d.error;
    d.focusedError.width = 1.5;
    return d;
}

AppTextStyleData fieldTextStyle(const QString &family, const QColor &color)
{
    AppTextStyleData style;
    style.family = family;
    style.size = 14;
    style.weight = 400;
    style.color = color;
    style.letterSpacing = 0.0;
    return style;
}

AppTextStyleData fieldErrorStyle(const QString &family)
{
    AppTextStyleData style = fieldTextStyle(family, InputColors::error);
    style.size = 10;
    return style;
}

int iconBoxWidth(int sizeIndex)
{
    static constexpr int widths[] = {40, 50, 60};
    // Callers cast their Size enum to int, so its order must stay small, medium, large. An index
    // out of range takes the nearest end: 7 gives 60, -1 gives 40.
    return widths[std::clamp(sizeIndex, 0, 2)];
}

QWidget *getLabel(const std::optional<QString> &label, bool isRequired, std::optional<QColor> color)
{
    if (!label)
        return nullptr;
    AppTextStyleData style = fieldTextStyle(FontFamily::poppins, color.value_or(InputColors::text));
    style.size = 12;
    style.weight = 500;
    // Rich text (its "*" in red) that wraps, measured again and again while
    // a form is built: its heights are kept.
    auto *text = new KeptHeightLabel;
    text->setObjectName(QStringLiteral("fieldLabel"));
    text->setFont(style.font());
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    // The label is shown as rich text, so its own characters are escaped first: "A<B" stays
    // readable instead of starting a tag. The star is added afterwards because its span must
    // remain markup.
    QString html = label->toHtmlEscaped();
    if (isRequired)
        html += QStringLiteral("<span style=\"color:%1\">*</span>")
                    .arg(AppColors::css(AppColors::standardRed));
    text->setText(html);
    ControlFonts::setTextColor(text, style.color);
    // 4 between the label and the field below it.
    text->setContentsMargins(0, 0, 0, 4);
    return text;
}

QWidget *getIcon(const AppIcon &icon, std::optional<int> width)
{
    if (icon.isNull())
        return nullptr;
    return new FieldIcon(icon, width);
}

QLabel *createErrorLabel(const QString &family, QWidget *parent)
{
    const AppTextStyleData style = fieldErrorStyle(family);
    auto *label = new QLabel(parent);
    label->setFont(style.font());
    ControlFonts::setTextColor(label, style.color);
    label->setContentsMargins(12, 4, 0, 0);
    label->setWordWrap(true);
    // An explicit hide keeps the line hidden when the field around it is shown.
    label->hide();
    return label;
}

bool hasEmailShape(const QString &text)
{
    static const QRegularExpression email(QStringLiteral("^[^@]+@[^@]+\\.[^@]+"));
    return email.match(text).hasMatch();
}
