/*
 * Lists the options in a popup, narrows them by a search text and reports one pick. Options become
 * list rows that carry their value as item data; filter() hides rows instead of removing them, so
 * row numbers hold and clearing the text brings the options back. The list's current row is the
 * marked option, shared by the search box and the list when eventFilter() handles their keys.
 * Clicks and Enter both end in pickRow(), which closes the menu before it calls back.
 */
#include "select_menu.h"

#include "app/components/shared/input/field_box.h"
#include "app/components/shared/popup/popup_placement.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kMaxHeight = 300;
constexpr int kRowHeight = 40;
constexpr int kSearchHeight = 40;
constexpr int kGap = 6;
} // namespace

SelectMenu::SelectMenu(const OptionList &items,
                       const std::optional<QString> &chosen,
                       const QString &family,
                       std::function<void(const QString &)> onPicked,
                       QWidget *parent)
    : QFrame(parent, Qt::Popup)
    , m_items(items)
    , m_onPicked(std::move(onPicked))
    , m_search(new QLineEdit)
    , m_list(new QListWidget)
{
    setObjectName(QStringLiteral("selectMenu"));
    // A filter of the items shown: no item's name is longer.
    m_search->setMaxLength(100);
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("#selectMenu { background: white; border: 1px solid %1; }")
                      .arg(AppColors::css(AppColors::border)));

    FieldDecoration searchLook = outlinedDecoration(BorderRadiusType::small);
    searchLook.fill = Qt::white;
    auto *searchBox = new FieldBox(searchLook);
    searchBox->setFixedHeight(kSearchHeight);
    m_search->setObjectName(QStringLiteral("selectMenuSearch"));
    m_search->setFrame(false);
    m_search->setStyleSheet(
        QStringLiteral("QLineEdit { border: none; background: transparent; padding: 0; }"));
    m_search->setFont(fieldTextStyle(family).font());
    m_search->setPlaceholderText(AppCopy::instance().tr(QStringLiteral("search")));
    QPalette palette = m_search->palette();
    palette.setColor(QPalette::PlaceholderText, InputColors::hint);
    palette.setColor(QPalette::Text, InputColors::text);
    m_search->setPalette(palette);
    searchBox->row()->addWidget(m_search);
    m_search->installEventFilter(this);

    m_list->setObjectName(QStringLiteral("selectMenuList"));
    m_list->setFont(fieldTextStyle(family).font());
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // By pixel: scrolled by whole rows, a list whose height is no multiple of
    // the row's scrolls past its last row into blank space.
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setStyleSheet(
        QStringLiteral(
            "QListWidget { background: white; outline: 0; }"
            "QListWidget::item { padding-left: 12px; color: %1; border: none; }"
            "QListWidget::item:hover { padding-left: 12px; background: %2; }"
            "QListWidget::item:selected { padding-left: 12px; background: %3; color: %1; }")
            .arg(AppColors::css(AppColors::darkText),
                 AppColors::css(AppColors::hoverGrey),
                 AppColors::css(AppColors::lightBlue)));
    fill(chosen);
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        pickRow(m_list->row(item));
    });
    connect(m_search, &QLineEdit::textChanged, this, &SelectMenu::filter);

    auto *column = new QVBoxLayout(this);
    // Tight enough that six options and the search box fit the menu's 300
    // without a scroll bar.
    column->setContentsMargins(8, kGap, 8, kGap);
    column->setSpacing(kGap);
    column->addWidget(searchBox);
    column->addWidget(m_list);
    setFixedHeight(naturalHeight());
    // Focus given to the menu itself lands in the search box, so typing works at once.
    setFocusProxy(m_search);
}

// clear() also drops the current row, so the test for a current item below marks the first match
// when several options share the chosen value. Without a match nothing is marked.
void SelectMenu::fill(const std::optional<QString> &chosen)
{
    m_list->clear();
    for (const auto &option : m_items) {
        const auto [value, name] = toTuple(option);
        auto *item = new QListWidgetItem(name, m_list);
        item->setData(Qt::UserRole, value);
        // naturalHeight() multiplies the options by this same height; rows of another height would
        // make the menu too tall or too short.
        item->setSizeHint(QSize(0, kRowHeight));
        if (chosen && *chosen == value && !m_list->currentItem())
            m_list->setCurrentItem(item);
    }
}

// Leaves the menu's height alone; the caller has to size and place it again.
void SelectMenu::setItems(const OptionList &items, const std::optional<QString> &chosen)
{
    m_items = items;
    fill(chosen);
    // What the user has typed into the search box still narrows the new list.
    filter(m_search->text());
}

// Counts all options, not just those the search leaves, so the menu does not shrink while the user
// types. Frames aside, the fixed part is 6 + 40 + 6 + 6 = 58: one option gives 98, six give 58 +
// 240 = 298, and seven would give 338 and are cut to 300.
int SelectMenu::naturalHeight() const
{
    // Every option when they fit; otherwise the list scrolls within the most
    // the menu may take.
    const int listHeight = int(m_items.size()) * kRowHeight + 2 * m_list->frameWidth();
    const int chrome = kGap + kSearchHeight + kGap + kGap + 2 * frameWidth();
    return std::min(kMaxHeight, chrome + listHeight);
}

QRect SelectMenu::placement(const QRect &field, const QSize &menu, const QRect &area)
{
    return PopupPlacement::nextTo(field, menu, area, 2, true);
}

QStringList SelectMenu::shownValues() const
{
    QStringList values;
    for (int i = 0; i < m_list->count(); ++i) {
        if (!m_list->item(i)->isHidden())
            values << m_list->item(i)->data(Qt::UserRole).toString();
    }
    return values;
}

// A row of -1 or past the end has no item and does nothing, so callers may pass on a failed search
// for a row. The value and the callback are copied before close(), which sets off the menu's
// deletion; nothing of the menu is used after it.
void SelectMenu::pickRow(int row)
{
    QListWidgetItem *item = m_list->item(row);
    if (!item || item->isHidden())
        return;
    const QString value = item->data(Qt::UserRole).toString();
    const auto onPicked = m_onPicked;
    close();
    if (onPicked)
        onPicked(value);
}

// For an option with value "de" and name "Germany", both "DE" and "ger" match. The text is not
// trimmed, so a space matches only options that contain one.
void SelectMenu::filter(const QString &text)
{
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        const QString value = item->data(Qt::UserRole).toString();
        const bool match = text.isEmpty() || value.contains(text, Qt::CaseInsensitive) ||
                           item->text().contains(text, Qt::CaseInsensitive);
        item->setHidden(!match);
    }
    // A hidden row must not stay marked, or the keys would start from an option the user cannot
    // see. The mark does not return when the text is cleared; Enter then takes the first shown
    // option.
    if (m_list->currentItem() && m_list->currentItem()->isHidden())
        m_list->setCurrentItem(nullptr);
}

// Gives -1 for an empty list and for a search that matches nothing.
int SelectMenu::firstShownRow() const
{
    for (int i = 0; i < m_list->count(); ++i) {
        if (!m_list->item(i)->isHidden())
            return i;
    }
    return -1;
}

// Keys reach this filter before the search box or the list; true keeps a key from them, and the
// rest go on to their usual handling.
bool SelectMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == m_search) {
        if (key->key() == Qt::Key_Down) {
            // Down goes into the list, on the marked option when the search
            // left it, else on the first one left; the list's own keys go on
            // from there.
            int row = m_list->currentRow();
            if (row < 0 || m_list->item(row)->isHidden())
                row = firstShownRow();
            if (row >= 0) {
                m_list->setCurrentRow(row);
                m_list->setFocus(Qt::TabFocusReason);
            }
            return true;
        }
        // Up moves the mark while the focus stays in the search. With the mark on row 2 and row 1
        // hidden it goes to row 0; with no mark, or none shown above, it stays put.
        if (key->key() == Qt::Key_Up) {
            int row = m_list->currentRow();
            for (int next = row - 1; next >= 0; --next) {
                if (!m_list->item(next)->isHidden()) {
                    m_list->setCurrentRow(next);
                    break;
                }
            }
            return true;
        }
        if (enter) {
            // What the user typed for: the marked option, else the first
            // that the search left.
            int row = m_list->currentRow();
            if (row < 0 || m_list->item(row)->isHidden())
                row = firstShownRow();
            // When the search leaves nothing, row is -1: no pick is made and the menu stays open.
            pickRow(row);
            return true;
        }
    } else if (watched == m_list) {
        if (enter) {
            pickRow(m_list->currentRow());
            return true;
        }
        // Up from the first option, or a letter typed, goes back to the search.
        const bool upAtTop = key->key() == Qt::Key_Up && m_list->currentRow() == firstShownRow();
        // Arrows carry no text and Escape carries a control character, so neither counts as
        // typing; a space does.
        const bool typing = !key->text().isEmpty() && key->text().at(0).isPrint();
        if (upAtTop || typing) {
            m_search->setFocus(Qt::TabFocusReason);
            // The key went to the list, so its text is put into the search box by hand, which also
            // runs filter() through textChanged.
            if (typing)
                m_search->insert(key->text());
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
