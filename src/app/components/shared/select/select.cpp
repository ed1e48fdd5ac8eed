/*
 * Shows one chosen option in a field and opens a popup menu to change it. m_chosen holds the
 * choice as a bare value; chosenOption() looks its name up afresh, so options may change without
 * touching it. A pick goes through choose(), which redraws the field and then tells the screen,
 * while followNotifier() only redraws. Changes to the options or the lock go through
 * settingsChanged(), which also closes a menu that may no longer be open and renews a message
 * already shown.
 */
#include "select.h"

#include "select_menu.h"

#include "app/components/shared/popup/popup_placement.h"
#include "style_kit/system/style/theme/app_colors.h"

#include "app/components/shared/input/field_box.h"
#include "app/components/shared/input/input_decoration.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/elided_label.h"
#include "style_kit/system/localization/app_copy.h"
#include "utils/font_family.h"
#include "utils/optional_text_notifier.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The dropdown arrow at the field's end.
class SelectArrow : public QWidget
{
public:
    // Clicks pass through to the field box, whose events open the menu.
    explicit SelectArrow(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(24, 24);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        ControlIcons::keyboardArrowDown().paint(p,
                                                QRectF(rect()),
                                                isEnabled() ? QColor(AppColors::secondaryText)
                                                            : QColor(AppColors::grey400));
    }
};

} // namespace

// m_params is declared first, so family() can already read the style while the later members are
// built. The notifier's present value is not read, only its later changes.
Select::Select(Params params, QWidget *parent)
    : FormFieldWidget(parent)
    , m_params(std::move(params))
    , m_chosen(m_params.initialValue)
    , m_box(new FieldBox(m_params.style == SelectStyle::primary
                             ? outlinedDecoration(m_params.radiusType)
                             : underlinedDecoration(),
                         this))
    , m_text(new ElidedLabel(m_box))
    , m_error(createErrorLabel(family(), this))
{
    setObjectName(QStringLiteral("select"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_box->setObjectName(QStringLiteral("selectField"));
    m_box->setFocusPolicy(Qt::StrongFocus);
    m_box->setCursor(Qt::PointingHandCursor);
    m_box->installEventFilter(this);
    m_text->setObjectName(QStringLiteral("selectText"));
    m_text->setFont(fieldTextStyle(family()).font());
    m_box->row()->setContentsMargins(12, 0, 8, 0);
    m_box->row()->addWidget(m_text, 1);
    m_box->row()->addWidget(new SelectArrow(m_box));

    m_error->setObjectName(QStringLiteral("selectError"));

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(m_box);
    m_column->addWidget(m_error);
    showLabel();

    if (m_params.valueNotifier)
        connect(
            m_params.valueNotifier, &OptionalTextNotifier::changed, this, &Select::followNotifier);
    refresh();
}

// The menu is a window without a parent, so it would outlive the field. Closing it also deletes
// it, through WA_DeleteOnClose.
Select::~Select()
{
    if (m_menu)
        m_menu->close();
}

QString Select::family() const
{
    return m_params.style == SelectStyle::primary ? FontFamily::poppins : FontFamily::mulish;
}

void Select::setItems(const OptionList &items)
{
    m_params.items = items;
    settingsChanged();
    // settingsChanged() may just have closed the menu, but the pointer stays set until the event
    // loop deletes it, so canOpen() is asked again. The menu is placed anew because its height
    // depends on the number of options.
    if (m_menu && canOpen()) {
        m_menu->setItems(m_params.items, m_chosen);
        placeMenu();
    }
}

void Select::setIsDisabled(bool disabled)
{
    m_params.isDisabled = disabled;
    settingsChanged();
}

void Select::setLabel(const std::optional<QString> &label)
{
    m_params.label = label;
    showLabel();
}

void Select::setPlaceholder(const std::optional<QString> &placeholder)
{
    m_params.placeholder = placeholder;
    refresh();
}

void Select::settingsChanged()
{
    refresh();
    if (m_menu && !canOpen())
        m_menu->close();
    // A message already shown follows the new settings (a select locked
    // meanwhile passes); none is shown before the form validates.
    if (hasError())
        validate();
}

void Select::showLabel()
{
    delete m_label;
    m_label = getLabel(m_params.label, true);
    if (m_label) {
        m_label->setParent(this);
        m_column->insertWidget(0, m_label);
    }
}

// Three outcomes: nothing when there is no choice, the first matching option (the offered ones
// before shownOnly), or a pair of empty texts when no option matches. With "x" chosen and only "a"
// and "b" listed, the field is blank instead of showing the placeholder, and the required rule
// passes.
std::optional<std::pair<QString, QString>> Select::chosenOption() const
{
    if (!m_chosen || m_chosen->isEmpty())
        return std::nullopt;
    for (const auto &option : m_params.items) {
        const auto pair = toTuple(option);
        if (pair.first == *m_chosen)
            return pair;
    }
    for (const auto &option : m_params.shownOnly) {
        const auto pair = toTuple(option);
        if (pair.first == *m_chosen)
            return pair;
    }
    // A value no option carries stands for an empty option.
    return std::pair<QString, QString>();
}

QString Select::shownText() const
{
    const auto option = chosenOption();
    return option ? option->second : QString();
}

// Values in shownOnly do not count: with no offered items the field stays shut.
bool Select::canOpen() const
{
    return !m_params.items.isEmpty() && !m_params.isDisabled;
}

void Select::openMenu()
{
    if (!canOpen() || m_menu)
        return;
    // The callback holds a guarded pointer because the menu is not the field's child and may still
    // exist when the field is gone.
    m_menu = new SelectMenu(
        m_params.items, m_chosen, family(), [guard = QPointer<Select>(this)](const QString &value) {
            if (guard)
                guard->choose(value);
        });
    placeMenu();
    m_menu->show();
    m_menu->searchBox()->setFocus();
}

// A field 120 wide gets a menu of 200, one of 320 gets 320. The height starts from
// naturalHeight(), which counts options and ignores the present height, so a menu squeezed by a
// small window can grow back.
void Select::placeMenu()
{
    // As wide as its field, also after the field grows or shrinks with the
    // window; a narrow field's menu keeps room for its options and search.
    m_menu->setFixedWidth(std::max(m_box->width(), kLeastMenuWidth));
    const QRect field(m_box->mapToGlobal(QPoint(0, 0)), m_box->size());
    const QSize size(m_menu->width(), m_menu->naturalHeight());
    const QRect at = SelectMenu::placement(field, size, PopupPlacement::windowArea(m_box));
    m_menu->setFixedHeight(at.height());
    // The placement is the menu's own area: move() would place its frame there, and a
    // platform that gives popups a frame would push the menu past the window's edge.
    m_menu->setGeometry(at);
    PopupPlacement::follow(m_menu, m_box, [guard = QPointer<Select>(this)] {
        if (guard && guard->m_menu)
            guard->placeMenu();
    });
}

void Select::choose(const QString &value)
{
    m_chosen = value.isEmpty() ? std::nullopt : std::optional<QString>(value);
    refresh();
    // A copy, since onChanged may move m_chosen, for instance through the notifier; the notifier
    // is still given the value that was picked.
    const std::optional<QString> reported = m_chosen;
    if (m_params.onChanged)
        m_params.onChanged(reported);
    if (m_params.valueNotifier)
        m_params.valueNotifier->setValue(reported);
    userChanged();
}

void Select::followNotifier()
{
    m_chosen = m_params.valueNotifier->value();
    refresh();
}

void Select::refresh()
{
    const QString shown = shownText();
    // Empty means no choice, not a blank name: a chosen value that no option carries takes the
    // other branch and shows a blank text.
    const bool empty = !chosenOption();
    if (empty) {
        m_text->setText(
            m_params.placeholder.value_or(AppCopy::instance().tr(QStringLiteral("select_option"))));
        m_text->setColor(InputColors::hint);
    } else {
        m_text->setText(shown);
        m_text->setColor(m_params.isDisabled ? InputColors::hint : InputColors::text);
    }
    m_box->setEnabled(canOpen());
    m_box->setCursor(canOpen() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// A lock passes even without a choice. errorText is used by the secondary style alone; the primary
// one ignores it.
std::optional<QString> Select::validationMessage() const
{
    if (m_params.isDisabled || chosenOption())
        return std::nullopt;
    const QString required = AppCopy::instance().tr(QStringLiteral("required"));
    if (m_params.style == SelectStyle::secondary)
        return m_params.errorText.value_or(required);
    return required;
}

void Select::errorChanged()
{
    m_error->setText(errorText().value_or(QString()));
    m_error->setVisible(hasError());
    m_box->setError(hasError());
}

bool Select::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, as other events are not QKeyEvents. The event is
    // consumed even if openMenu() finds nothing to open.
    const bool arrowDown =
        event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down;
    if (watched == m_box && (FieldBox::isActivation(event) || arrowDown)) {
        openMenu();
        return true;
    }
    return FormFieldWidget::eventFilter(watched, event);
}
