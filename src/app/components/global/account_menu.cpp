/*
 * Builds the account's arrow menu, and the name label and Tutorial link that stand beside it. The
 * menu factory draws the arrow, picks the entries by role and moves the caller's callback into the
 * PopupMenu. An entry pairs a value from the header with a function that makes its label;
 * AppBarView's callback compares against those same values, so a new entry needs a branch there
 * too. The Tutorial link takes its text from the name label's builder, which keeps font and colour
 * the same in both.
 */
#include "account_menu.h"

#include "app/widgets/icon_look.h"
#include "app/widgets/popup_menu.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QWidget *entry(const QString &text, const QString &value)
{
    auto *label = new QLabel(text);
    // The value ends the object name, so the logout entry is found as "accountMenuEntry_logout".
    label->setObjectName(QStringLiteral("accountMenuEntry_") + value);
    QFont font(FontFamily::poppins);
    font.setPixelSize(14);
    label->setFont(font);
    label->setFixedHeight(48);
    label->setContentsMargins(16, 0, 24, 0);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

bool AccountMenu::isAdminRole(const std::optional<QString> &roleCode)
{
    // An empty optional equals neither code, so an account without a role counts as no
    // administrator.
    return roleCode == QLatin1String("BPR_ADMIN") || roleCode == QLatin1String("BPR_SUB_ADMIN");
}

PopupMenu *AccountMenu::create(const std::optional<QString> &roleCode,
                               bool boxedFace,
                               std::function<void(const QString &)> onSelected,
                               QWidget *parent)
{
    auto *face = new QLabel;
    face->setObjectName(QStringLiteral("accountMenuFace"));
    const IconLook arrow{sharedIcon(QStringLiteral(":/assets/icons/keyboard_arrow_down.svg")),
                         24,
                         QColor(AppColors::primary)};
    // Rendered once, at the pixel ratio the still parentless label reports here; the pixmap is not
    // redrawn by this code later.
    face->setPixmap(arrow.pixmap(face->devicePixelRatioF(), arrow.color));
    face->setAlignment(Qt::AlignCenter);
    face->setFixedSize(24, 24);
    if (boxedFace)
        face->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;")
                                .arg(AppColors::css(AppColors::lightBlue)));
    // Items carry functions instead of finished labels, so no entry widget exists yet when the
    // menu is put together.
    QList<PopupMenu::Item> items;
    // Settings goes in first, which puts it ahead of logout; for other roles the list holds logout
    // alone.
    if (isAdminRole(roleCode))
        items.append(
            {kSettingsValue, [] { return entry(QStringLiteral("Pengaturan"), kSettingsValue); }});
    items.append({kLogoutValue, [] { return entry(QStringLiteral("Keluar"), kLogoutValue); }});
    auto *menu = new PopupMenu(face, items, QPoint(-10, 35), std::move(onSelected), parent);
    menu->setObjectName(QStringLiteral("accountMenu"));
    menu->setAccessibleName(QStringLiteral("Menu akun"));
    menu->setToolTip(QStringLiteral("Menu akun"));
    menu->setCursor(Qt::PointingHandCursor);
    return menu;
}

QFont AccountMenu::actionFont()
{
    QFont font(FontFamily::poppins);
    font.setPixelSize(16);
    font.setWeight(QFont::Medium);
    return font;
}

QLabel *AccountMenu::nameLabel(const QString &name, const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(name, parent);
    label->setObjectName(objectName);
    // The account's name as the server has it.
    label->setTextFormat(Qt::PlainText);
    label->setFont(actionFont());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(AppColors::primary)));
    return label;
}

QPushButton *AccountMenu::tutorialLink(const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    auto *row = new QHBoxLayout(button);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // No object name is needed here: the label is wanted only for its shared text style.
    row->addWidget(nameLabel(QStringLiteral("Tutorial"), QString(), button));
    auto *icon = new QLabel(button);
    const IconLook help{sharedIcon(QStringLiteral(":/assets/icons/help_outline.svg")),
                        24,
                        QColor(AppColors::primary)};
    icon->setPixmap(help.pixmap(button->devicePixelRatioF(), help.color));
    row->addWidget(icon);
    // A push button works out its size from its own text and icon, both empty here, and not from a
    // layout inside it. Without this minimum the row of label and icon could be cut off.
    button->setMinimumSize(row->sizeHint());
    return button;
}
