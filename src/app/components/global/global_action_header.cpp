/*
 * Lays out the four buttons above a framed page and ties each to the callback it was given. The
 * constructor makes every button through actionButton(), then wraps it in a tooltip and adds that
 * to the row. The states passed in are read once and there is no setter, so GlobalLayout replaces
 * the whole header when one of them changes.
 */
#include "global_action_header.h"

#include "app/widgets/icon_look.h"
#include "app/widgets/ttooltip.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>

namespace {

const QColor kEnabled(AppColors::primary);
const QColor kDisabled(AppColors::secondaryText);

// Asset names come without the resource prefix, which is added here: "assets/icons/refresh.svg" is
// loaded from ":/assets/icons/refresh.svg".
QIcon tinted(const QString &asset, int size, const QColor &colour)
{
    return sharedTintedIcon(QStringLiteral(":/") + asset, size, colour);
}

// A button that is not enabled is never disabled in Qt's sense: it differs by its arrow cursor,
// the tint its caller chose and the missing click connection.
QToolButton *actionButton(const QString &name,
                          const QIcon &icon,
                          int size,
                          bool enabled,
                          std::function<void()> action,
                          QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setIconSize(QSize(size, size));
    button->setAutoRaise(true);
    button->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    // Records the state for outside readers, since isEnabled() is not changed here and would not
    // show it.
    button->setProperty("actionEnabled", enabled);
    // An empty action stays unconnected, because calling it would throw std::bad_function_call;
    // GlobalLayout passes one for refresh when the page has no onRefresh. The lambda keeps its own
    // copy, which outlives the constructor's arguments.
    if (enabled && action)
        QObject::connect(button, &QToolButton::clicked, button, [action] { action(); });
    return button;
}

} // namespace

GlobalActionHeader::GlobalActionHeader(std::function<void()> onBack,
                                       std::function<void()> onForward,
                                       std::function<void()> onRefresh,
                                       std::function<void()> onToggleSidebar,
                                       bool isBackEnabled,
                                       bool isForwardEnabled,
                                       bool isSidebarExpanded,
                                       QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("globalActionHeader"));
    const AppCopy &copy = AppCopy::instance();
    // The picture follows the present state, while the hint further down names what a click will
    // do: an expanded sidebar shows the open icon with the "sembunyikan_menu" text.
    const QString toggleAsset = isSidebarExpanded
                                    ? QStringLiteral("assets/images/sidebar_open_icon.svg")
                                    : QStringLiteral("assets/images/sidebar_close_icon.svg");
    m_toggle = actionButton(QStringLiteral("sidebarToggleButton"),
                            sharedIcon(QStringLiteral(":/") + toggleAsset),
                            24,
                            true,
                            std::move(onToggleSidebar),
                            this);
    // The same flag picks the tint and decides whether the click is connected, so colour and
    // behaviour cannot drift apart.
    m_back = actionButton(QStringLiteral("backButton"),
                          tinted(QStringLiteral("assets/icons/arrow_back_ios_new.svg"),
                                 20,
                                 isBackEnabled ? kEnabled : kDisabled),
                          20,
                          isBackEnabled,
                          std::move(onBack),
                          this);
    m_forward = actionButton(QStringLiteral("forwardButton"),
                             tinted(QStringLiteral("assets/icons/arrow_forward_ios.svg"),
                                    20,
                                    isForwardEnabled ? kEnabled : kDisabled),
                             20,
                             isForwardEnabled,
                             std::move(onForward),
                             this);
    m_refresh = actionButton(QStringLiteral("refreshButton"),
                             tinted(QStringLiteral("assets/icons/refresh.svg"), 24, kEnabled),
                             24,
                             true,
                             std::move(onRefresh),
                             this);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 10, 0, 10);
    row->setSpacing(24);
    // The order of the pairs is the order of the buttons in the row.
    const QList<std::pair<QAbstractButton *, QString>> buttons{
        {m_toggle,
         copy.tr(isSidebarExpanded ? QStringLiteral("sembunyikan_menu")
                                   : QStringLiteral("tampilkan_menu"))},
        {m_back, copy.tr(QStringLiteral("before_page"))},
        {m_forward, copy.tr(QStringLiteral("next_page"))},
        {m_refresh, copy.tr(QStringLiteral("refresh_page"))},
    };
    for (const auto &[button, hint] : buttons) {
        auto *tooltip = new TTooltip(hint, button, true, 24, this);
        // Derived from the name set in actionButton(), so backButton gets backButtonTooltip.
        tooltip->setObjectName(button->objectName() + QStringLiteral("Tooltip"));
        // The row holds the tooltip, not the button, which was handed to the tooltip above.
        row->addWidget(tooltip);
    }
    // Takes up the spare width, so the buttons stay together at the start of the row.
    row->addStretch(1);
}
