/*
 * Joins a painted box and a caption into one checkbox whose state is m_checked. Clicks on either
 * go to toggleCheckbox, which updates the mark, then calls onChanged, then writes the optional
 * notifier. Changes of the notifier come back through a connection that sets the state and the
 * mark but does not call onChanged. applyLock puts the disabled state on both parts, at
 * construction and when setIsDisabled changes it.
 */
#include "custom_checkbox.h"

#include "app/components/shared/input/input_decoration.h"
#include "app/widgets/control_fonts.h"
#include "app/widgets/control_icons.h"
#include "style_kit/system/style/focus_look.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/bool_notifier.h"
#include "utils/font_family.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kActive(AppColors::primary);
const QColor kDisabledGrey(AppColors::grey500);

// The square mark: an 18-px box centred in the size's side.
class CheckMark : public QAbstractButton
{
public:
    CheckMark(int side, QWidget *parent)
        : QAbstractButton(parent)
    {
        setFixedSize(side, side);
        // The button keeps no checked state of its own: a click is only reported, and the mark
        // changes through setMarked. That leaves m_checked as the one source of the state.
        setCheckable(false);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    void setMarked(bool on)
    {
        m_on = on;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double s = 18;
        // With a side of 24 the box runs from 3 to 21; the rest of the side is a larger target for
        // the pointer and room for the focus circle.
        const QRectF box((width() - s) / 2.0, (height() - s) / 2.0, s, s);
        const QColor active = isEnabled() ? kActive : QColor::fromRgba(AppColors::black38);
        const QColor idle = isEnabled() ? QColor::fromRgba(AppColors::black54)
                                        : QColor::fromRgba(AppColors::black38);
        // Drawn first, so the box lies on top of this faint circle that fills the widget.
        if (FocusLook::shows(this)) {
            QColor veil = kActive;
            veil.setAlphaF(0.12);
            p.setPen(Qt::NoPen);
            p.setBrush(veil);
            p.drawEllipse(box.center(), width() / 2.0, height() / 2.0);
        }
        if (m_on) {
            QPainterPath path;
            path.addRoundedRect(box, 2, 2);
            p.fillPath(path, active);
            ControlIcons::check().paint(p, box.adjusted(1, 1, -1, -1), Qt::white);
        } else {
            p.setPen(QPen(idle, 2));
            p.setBrush(Qt::NoBrush);
            // The pen is 2 wide and centred on its path, so the inset of 1 puts its outer edge on
            // the 18 px box. Marked and unmarked boxes thus have the same outer size.
            p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
        }
    }

private:
    bool m_on = false;
};

} // namespace

// The first state is read from m_params because params has been moved from by then, so m_params
// must be initialised before m_checked. The notifier is not read here; it counts from its first
// change.
CustomCheckbox::CustomCheckbox(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_checked(m_params.initialValue)
{
    setObjectName(QStringLiteral("customCheckbox"));
    static constexpr int sides[] = {20, 24, 28};
    // The size's enum value is the index, so the order of sides must match the enum's order, and a
    // further size needs an entry of its own.
    auto *mark = new CheckMark(sides[int(m_params.size)], this);
    mark->setObjectName(QStringLiteral("customCheckboxBox"));
    mark->setMarked(m_checked);
    m_box = mark;
    // The box and its caption are one control: the keys reach it at the box.
    setFocusProxy(mark);
    connect(mark, &QAbstractButton::clicked, this, [this] { toggleCheckbox(!m_checked); });

    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("customCheckboxCaption"));
    m_caption->setWordWrap(true);
    if (m_params.textType == CustomCheckboxTextType::text) {
        m_caption->setTextFormat(Qt::PlainText);
        m_caption->setText(m_params.text.value_or(QString()));
    } else {
        m_caption->setTextFormat(Qt::RichText);
        m_caption->setText(m_params.richText.value_or(QString()));
        m_caption->setOpenExternalLinks(false);
        // The label handles no links or selection itself, so a rich caption acts as one surface
        // for toggling.
        m_caption->setTextInteractionFlags(Qt::NoTextInteraction);
    }
    // Needs both m_box and m_caption, so it cannot run before the two are made.
    applyLock();
    m_caption->installEventFilter(this);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(mark);
    row->addWidget(m_caption, 1);

    if (m_params.valueNotifier) {
        // This also runs if setValue in toggleCheckbox emits the signal. It then sets the same
        // value again and ends there, as it does not call toggleCheckbox.
        connect(m_params.valueNotifier, &BoolNotifier::changed, this, [this, mark] {
            m_checked = m_params.valueNotifier->value();
            mark->setMarked(m_checked);
        });
    }
}

void CustomCheckbox::setIsDisabled(bool disabled)
{
    if (m_params.isDisabled == disabled)
        return;
    m_params.isDisabled = disabled;
    applyLock();
}

void CustomCheckbox::applyLock()
{
    m_box->setEnabled(!m_params.isDisabled);
    // Only a plain caption is greyed when disabled; a rich one keeps the look its markup gives it.
    if (m_params.textType == CustomCheckboxTextType::text) {
        AppTextStyleData style =
            fieldTextStyle(FontFamily::poppins, m_params.isDisabled ? kDisabledGrey : Qt::black);
        m_caption->setFont(style.font());
        ControlFonts::setTextColor(m_caption, style.color);
    }
    if (m_params.isDisabled)
        m_caption->unsetCursor();
    else
        m_caption->setCursor(Qt::PointingHandCursor);
}

void CustomCheckbox::toggleCheckbox(bool value)
{
    // Disabling the box stops its own clicks, but the caption stays enabled and its clicks still
    // arrive through the event filter. This check is what stops those.
    if (m_params.isDisabled)
        return;
    m_checked = value;
    // The state and the mark are set before onChanged runs, so a callback that looks at the
    // checkbox finds the new value.
    static_cast<CheckMark *>(m_box)->setMarked(m_checked);
    if (m_params.onChanged)
        m_params.onChanged(m_checked);
    if (m_params.valueNotifier)
        m_params.valueNotifier->setValue(m_checked);
}

bool CustomCheckbox::eventFilter(QObject *watched, QEvent *event)
{
    // A label has no click signal, so the release of the left button stands for one. It is
    // consumed here; other events go on to the base class.
    if (watched == m_caption && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        toggleCheckbox(!m_checked);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
