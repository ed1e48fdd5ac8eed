/*
 * Draws round marks with captions and runs a row of them as one required form field. The group
 * keeps two answers: one places the mark, the other is what validation judges; a tap writes both,
 * the notifier just the first. showChosen() copies the first into the buttons' on flags. Replacing
 * the options discards the buttons and builds new ones, which start off, so showChosen() has to
 * follow buildOptions().
 */
#include "radio_button_group.h"

#include "app/components/shared/input/input_decoration.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/focus_look.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"
#include "utils/optional_text_notifier.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
const QColor kActive(AppColors::royalBlue);
const QColor kInactive(AppColors::grey600);
constexpr int kMarkBox = 40; // the mark's tap area
constexpr int kMark = 20;
// Room after the name, so that the keyboard's ring around the option clears
// the name's last letter as it clears the mark.
constexpr int kNameEnd = 6;
} // namespace

RadioOption::RadioOption(const QString &value, const QString &name, QWidget *parent)
    : QAbstractButton(parent)
    , m_value(value)
{
    setText(name);
    setFont(fieldTextStyle().font());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void RadioOption::setOn(bool on)
{
    m_on = on;
    update();
}

// A name 50 pixels wide asks for 40 + 50 + 6 = 96 by 40. paintEvent() starts the name at the same
// 40, so the two must change together.
QSize RadioOption::sizeHint() const
{
    return {kMarkBox + fontMetrics().horizontalAdvance(text()) + kNameEnd, kMarkBox};
}

void RadioOption::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(kMarkBox / 2.0, height() / 2.0);
    if (FocusLook::shows(this) || underMouse()) {
        QColor veil = m_on ? kActive : kInactive;
        veil.setAlphaF(0.1);
        p.setPen(Qt::NoPen);
        p.setBrush(veil);
        p.drawEllipse(centre, kMarkBox / 2.0, kMarkBox / 2.0);
    }
    const QColor mark = m_on ? kActive : kInactive;
    p.setPen(QPen(mark, 2));
    p.setBrush(Qt::NoBrush);
    // The pen is 2 wide and straddles its path, so a radius of 10 - 1 = 9 puts the ring's outer
    // edge at 10, a mark 20 across. Its inner edge is at 8, which leaves 3 clear around the dot of
    // radius 5.
    p.drawEllipse(centre, kMark / 2.0 - 1, kMark / 2.0 - 1);
    if (m_on) {
        p.setPen(Qt::NoPen);
        p.setBrush(mark);
        p.drawEllipse(centre, 5, 5);
    }
    p.setPen(InputColors::text);
    p.setFont(font());
    p.drawText(
        QRect(kMarkBox, 0, width() - kMarkBox, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// m_params is declared before the two answers, so initialValue is in place when they copy it. The
// notifier's present value is not read here; it counts from its next changed signal.
RadioButtonGroup::RadioButtonGroup(Params params, QWidget *parent)
    : FormFieldWidget(parent)
    , m_params(std::move(params))
    , m_chosen(m_params.initialValue)
    , m_fieldValue(m_params.initialValue)
    , m_error(createErrorLabel(FontFamily::poppins, this))
{
    setObjectName(QStringLiteral("radioButtonGroup"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_row = new QHBoxLayout;
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_column->addLayout(m_row);
    showLabel();
    buildOptions();

    m_error->setObjectName(QStringLiteral("radioButtonGroupError"));
    // The group's message sits 8 below the options, not indented.
    m_error->setContentsMargins(0, 8, 0, 0);
    m_column->addWidget(m_error);

    if (m_params.valueNotifier) {
        connect(m_params.valueNotifier, &OptionalTextNotifier::changed, this, [this] {
            m_chosen = m_params.valueNotifier->value();
            showChosen();
        });
    }
    showChosen();
}

void RadioButtonGroup::setItems(const OptionList &items)
{
    m_params.items = items;
    buildOptions();
    showChosen();
}

void RadioButtonGroup::setLabel(const QString &label)
{
    m_params.label = label;
    showLabel();
}

// Deleting the old label also takes it out of the column, and index 0 puts the new one above the
// options. When getLabel() gives nothing, m_label is null and the next delete does nothing.
void RadioButtonGroup::showLabel()
{
    delete m_label;
    m_label = getLabel(m_params.label, true);
    if (m_label) {
        m_label->setParent(this);
        m_column->insertWidget(0, m_label);
    }
}

void RadioButtonGroup::buildOptions()
{
    // Later, not now: the screen may replace the options from a tap's callback,
    // while the tapped button is still emitting.
    for (RadioOption *old : std::as_const(m_options)) {
        // Hidden at once, as the button lives until the event loop runs and would show beside the
        // new ones.
        old->hide();
        old->deleteLater();
    }
    m_options.clear();
    while (QLayoutItem *item = m_row->takeAt(0))
        delete item;
    // Indexed by Size in its declared order: small 4, medium 6, large 8.
    static constexpr int spaces[] = {4, 6, 8};
    for (const auto &item : std::as_const(m_params.items)) {
        const auto [value, name] = toTuple(item);
        auto *option = new RadioOption(value, name, this);
        option->setObjectName(QStringLiteral("radioOption_") + value);
        connect(option, &QAbstractButton::clicked, this, [this, v = value] { tap(v); });
        option->installEventFilter(this);
        m_row->addWidget(option);
        m_row->addSpacing(spaces[int(m_params.size)]);
        m_options.append(option);
    }
    m_row->addStretch(1);
}

// Both answers and the mark are set before the screen hears of the tap, so a callback that asks
// the group gets the new value. value refers to the copy held by the button's connection; it
// survives a callback that replaces the options because the old button is deleted later.
void RadioButtonGroup::tap(const QString &value)
{
    m_chosen = value;
    m_fieldValue = value;
    showChosen();
    if (m_params.onChanged)
        m_params.onChanged(value);
    if (m_params.valueNotifier)
        m_params.valueNotifier->setValue(value);
    userChanged();
}

void RadioButtonGroup::showChosen()
{
    // No choice, or a value no option carries, leaves the marks off; options that share the chosen
    // value all go on.
    for (RadioOption *option : std::as_const(m_options))
        option->setOn(m_chosen && *m_chosen == option->value());
}

std::optional<QString> RadioButtonGroup::validationMessage() const
{
    if (!m_fieldValue)
        return AppCopy::instance().tr(QStringLiteral("required"));
    return std::nullopt;
}

bool RadioButtonGroup::eventFilter(QObject *watched, QEvent *event)
{
    // A plain button's arrows walk the window's whole focus chain: out of
    // the group into the next field.
    if (event->type() == QEvent::KeyPress) {
        const int at = m_options.indexOf(qobject_cast<RadioOption *>(watched));
        const int key = static_cast<QKeyEvent *>(event)->key();
        int step = 0;
        if (key == Qt::Key_Right || key == Qt::Key_Down)
            step = 1;
        else if (key == Qt::Key_Left || key == Qt::Key_Up)
            step = -1;
        if (at >= 0 && step != 0) {
            // In a right-to-left layout the row is mirrored, so Right means the previous option;
            // Up and Down keep their direction.
            if (layoutDirection() == Qt::RightToLeft &&
                (key == Qt::Key_Left || key == Qt::Key_Right))
                step = -step;
            // Moves the focus, not the choice, past hidden and disabled options. There is no wrap:
            // Right on the last of three starts at to = 3, the loop does not run, and the key is
            // still consumed.
            for (int to = at + step; to >= 0 && to < m_options.size(); to += step) {
                if (m_options.at(to)->isEnabled() && m_options.at(to)->isVisible()) {
                    m_options.at(to)->setFocus(Qt::TabFocusReason);
                    break;
                }
            }
            return true;
        }
    }
    return FormFieldWidget::eventFilter(watched, event);
}

void RadioButtonGroup::errorChanged()
{
    m_error->setText(errorText().value_or(QString()));
    m_error->setVisible(hasError());
}
