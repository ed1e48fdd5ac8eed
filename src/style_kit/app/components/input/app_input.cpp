/*
 * Draws a rounded box around a frameless line edit and two side icons, and gives them one look and
 * one behaviour. The options in m_options drive it: the constructor copies them into the children,
 * placeChildren() lays out by which icons are set, and the colour getters work from them on each
 * paint. Keyboard focus lives in the line edit, and its changes come back through the event filter
 * as repaints. The box reads the theme while painting, but the children hold copies of their
 * colours, which applyTheme() renews on a theme change.
 */
#include "app_input.h"

#include "app_input_icon.h"
#include "clear_editor.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/text_style/app_text_style.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <cmath>

namespace {
constexpr double kRadius = 8.0;
constexpr double kFocusedBorder = 2.0;
const QColor kHintColor(AppColors::hint);

QMarginsF contentPadding()
{
    return AppSpacer::instance().edgeInsets().symmetric(QStringLiteral("s"));
}
} // namespace

AppInput::AppInput(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_field(new QLineEdit(this))
    , m_prefix(new AppInputIcon(this))
    , m_suffix(new AppInputIcon(this))
{
    setObjectName(QStringLiteral("appInput"));
    m_field->setObjectName(QStringLiteral("appInputField"));
    m_prefix->setObjectName(QStringLiteral("appInputPrefix"));
    m_suffix->setObjectName(QStringLiteral("appInputSuffix"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Focus given to the input goes on to the line edit, so callers need not reach inside to start
    // typing.
    setFocusProxy(m_field);

    m_field->setFrame(false);
    m_field->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The box draws the field: the line edit shows only its text.
    ClearEditor::apply(m_field);
    m_field->setPlaceholderText(m_options.hint);
    m_field->setFont(AppTextStyle::instance().label().font());
    m_field->setEnabled(m_options.enabled);
    // A disabled field lets the pointer through, so a tap reaches the input's own callback.
    m_field->setAttribute(Qt::WA_TransparentForMouseEvents, !m_options.enabled);
    // Focus lands on the line edit, not on this widget, so without the filter the border would
    // keep its old colour and width.
    m_field->installEventFilter(this);

    m_prefix->setIcon(m_options.prefixIcon, AppTheme::active()->themeData().icon);
    // This class sets the prefix from the options alone, so its visibility is settled here; the
    // suffix can change later and goes through setSuffixIcon().
    m_prefix->setVisible(!m_options.prefixIcon.isNull());
    m_suffix->setOnTap(m_options.onSuffixTap);
    setSuffixIcon(m_options.suffixIcon);

    // textChanged also fires for changes made in code, so setText() with a different text reaches
    // onChanged just as typing does.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_options.onChanged)
            m_options.onChanged(text);
    });
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_options.onSubmitted)
            m_options.onSubmitted(m_field->text());
    });
    // The signal reports later changes only, so the first colours are applied by hand.
    applyTheme();
    connect(AppTheme::active(), &AppTheme::changed, this, &AppInput::applyTheme);
}

// The input is made without a parent: the caller must place it in a layout or give it one.
AppInput *AppInput::basic()
{
    const QColor navy(AppColors::themePrimary);
    Options o;
    o.hint = QStringLiteral("Basic Input");
    o.borderColor = navy;
    o.focusedBorderColor = navy;
    o.suffixIconColor = navy;
    auto *input = new AppInput(o);
    input->setObjectName(QStringLiteral("appInputBasic"));
    return input;
}

// Being disabled with a tap callback is what turns the input into a button: the line edit takes no
// typing and lets the pointer through, and mouseReleaseEvent() calls onTap. Like basic(), it
// returns an input without a parent.
AppInput *AppInput::datePicker(std::function<void()> onTap)
{
    Options o;
    o.hint = QStringLiteral("Date Picker Input");
    o.suffixIcon = AppIcon::calendarOutlined();
    o.enabled = false;
    o.borderColor = QColor(AppColors::outline);
    o.focusedBorderColor = QColor(AppColors::outline);
    o.suffixIconColor = kHintColor;
    o.onTap = std::move(onTap);
    auto *input = new AppInput(o);
    input->setObjectName(QStringLiteral("appInputDatePicker"));
    return input;
}

QString AppInput::text() const
{
    return m_field->text();
}

void AppInput::setText(const QString &text)
{
    m_field->setText(text);
}

// The icon is stored first because placeChildren() reads it from the options to decide how much
// width the line edit gives up.
void AppInput::setSuffixIcon(AppIcon icon)
{
    m_options.suffixIcon = std::move(icon);
    m_suffix->setIcon(m_options.suffixIcon, suffixColor());
    m_suffix->setVisible(!m_options.suffixIcon.isNull());
    placeChildren();
}

void AppInput::setBorderColors(const QColor &border, const QColor &focused)
{
    m_options.borderColor = border;
    m_options.focusedBorderColor = focused;
    update();
}

// An icon colour set in the options wins and stays the same in each theme; without one the theme's
// icon colour is looked up at the call.
QColor AppInput::suffixColor() const
{
    return m_options.suffixIconColor.value_or(AppTheme::active()->themeData().icon);
}

bool AppInput::hasFieldFocus() const
{
    return m_field->hasFocus();
}

// A disabled input with a tap callback counts as usable here and in textColor(), so it keeps the
// normal colours.
QColor AppInput::fillColor() const
{
    const AppTheme *theme = AppTheme::active();
    if (!m_options.enabled && !m_options.onTap)
        return theme->dynamicGreyColor();
    return theme->dynamicScaffoldBgColor();
}

QColor AppInput::textColor() const
{
    if (!m_options.enabled && !m_options.onTap)
        return kHintColor;
    return AppTheme::active()->dynamicTextBlack();
}

QColor AppInput::currentBorderColor() const
{
    return hasFieldFocus() ? m_options.focusedBorderColor : m_options.borderColor;
}

double AppInput::currentBorderWidth() const
{
    return hasFieldFocus() ? kFocusedBorder : 1.0;
}

void AppInput::applyTheme()
{
    // Starting from the line edit's present palette keeps the clear base that ClearEditor set; a
    // fresh palette would paint a fill over the box.
    QPalette palette = m_field->palette();
    // The disabled group is set too, or a disabled line edit used as a button would show Qt's own
    // dimmed text colour.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, textColor());
        palette.setColor(group, QPalette::PlaceholderText, kHintColor);
        // Selected text sits on the theme's primary colour, lightened.
        QColor selection = AppTheme::active()->dynamicPrimaryColor();
        selection.setAlphaF(0.4f);
        palette.setColor(group, QPalette::Highlight, selection);
        palette.setColor(group, QPalette::HighlightedText, textColor());
    }
    m_field->setPalette(palette);
    m_prefix->setIcon(m_options.prefixIcon, AppTheme::active()->themeData().icon);
    m_suffix->setIcon(m_options.suffixIcon, suffixColor());
    update();
}

// Takes the taller of the text line and the line edit's own hint, adds the padding, and never goes
// below the icon square. With 8 px above and below, a 24 px field gives 40 and is raised to 48,
// while a 36 px field gives 52.
int AppInput::boxHeight() const
{
    const QMarginsF pad = contentPadding();
    const double line = AppTextStyle::instance().label().lineHeight();
    const double field = std::max<double>(line, m_field->sizeHint().height());
    return int(
        std::ceil(std::max<double>(pad.top() + pad.bottom() + field, AppInputIcon::boxSize)));
}

QSize AppInput::sizeHint() const
{
    return {std::max(minimumSizeHint().width(), m_field->sizeHint().width()), boxHeight()};
}

// Leaves 32 px for text between the sides, where an icon square replaces the padding: with both
// icons the minimum is 48 + 48 + 32 = 128.
QSize AppInput::minimumSizeHint() const
{
    const QMarginsF pad = contentPadding();
    const int sides = (m_options.prefixIcon.isNull() ? int(pad.left()) : AppInputIcon::boxSize) +
                      (m_options.suffixIcon.isNull() ? int(pad.right()) : AppInputIcon::boxSize);
    return {sides + 32, boxHeight()};
}

void AppInput::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

// Must run after a change of size or of suffix. With a width of 300, a prefix, no suffix and a
// right padding of 12, the line edit runs from 48 to 288 and is 240 wide.
void AppInput::placeChildren()
{
    const QMarginsF pad = contentPadding();
    const bool prefix = !m_options.prefixIcon.isNull();
    const bool suffix = !m_options.suffixIcon.isNull();
    const int box = AppInputIcon::boxSize;
    const int cy = height() / 2;
    const int left = prefix ? box : int(std::lround(pad.left()));
    const int right = width() - (suffix ? box : int(std::lround(pad.right())));
    const int fieldHeight = m_field->sizeHint().height();
    // In a box too narrow for its sides, right falls below left; the width then stops at 0 instead
    // of going negative.
    m_field->setGeometry(left, cy - fieldHeight / 2, std::max(0, right - left), fieldHeight);
    m_prefix->move(0, cy - box / 2);
    m_suffix->move(width() - box, cy - box / 2);
}

// A release outside the box cancels the tap, as with a button.
void AppInput::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return QWidget::mouseReleaseEvent(event);
    // An enabled input takes the focus and leaves onTap uncalled; the callback belongs to the
    // disabled form.
    if (m_options.enabled)
        m_field->setFocus(Qt::MouseFocusReason);
    else if (m_options.onTap)
        m_options.onTap();
}

// Only watches: the base result is returned, so the line edit still handles its focus events.
// update() merely schedules the paint, which then reads the new focus state.
bool AppInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void AppInput::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double border = currentBorderWidth();
    // The pen is centred on the path, so the path moves in by half the border and its radius
    // shrinks as much. A 2 px border gives an inset of 1 and a radius of 7, which puts the outer
    // edge at radius 8 on the widget's rim, the same as with 1 px.
    const double half = border / 2;
    QPainterPath box;
    box.addRoundedRect(
        QRectF(rect()).adjusted(half, half, -half, -half), kRadius - half, kRadius - half);
    painter.fillPath(box, fillColor());
    painter.setPen(QPen(currentBorderColor(), border));
    painter.drawPath(box);
}
