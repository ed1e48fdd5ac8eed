#include "button_list_screen.h"

#include "style_kit/app/components/button/app_dropdown.h"
#include "style_kit/app/components/button/app_elevated_button.h"
#include "style_kit/app/components/button/app_icon_button.h"
#include "style_kit/app/components/button/app_text_button.h"
#include "style_kit/system/popup/app_toast.h"
#include "style_kit/system/style/dimensions/app_spacer.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

using TextButtonFactory = AppTextButton *(*)(std::function<void()>, bool);

struct TextButtonRow
{
    const char *name;
    TextButtonFactory make;
    const char *toast;
};

const TextButtonRow kTextButtons[] = {
    {"defaultText", &AppTextButton::primaryText, "This is Default Text Button"},
    {"primaryText", &AppTextButton::primary, "This is Primary Text Button"},
    {"secondaryText", &AppTextButton::secondary, "This is Secondary Text Button"},
    {"ratingText", &AppTextButton::rating, "This is Rating Text Button"},
    {"successText", &AppTextButton::success, "This is Success Text Button"},
    {"warningText", &AppTextButton::warning, "This is Warning Text Button"},
    {"criticalText", &AppTextButton::critical, "This is Critical Text Button"},
};

using IconButtonFactory = AppIconButton *(*)(std::function<void()>);

AppIconButton *primaryBorderDownload(std::function<void()> onTap)
{
    return AppIconButton::primaryBorder(AppIcon::download(), std::move(onTap));
}

AppIconButton *transparentDownload(std::function<void()> onTap)
{
    return AppIconButton::transparent(AppIcon::download(), std::move(onTap));
}

struct IconButtonRow
{
    const char *name;
    IconButtonFactory make;
    const char *toast;
};

const IconButtonRow kIconButtons[] = {
    {"blackIconButton", &AppIconButton::black, "This is Black Icon Button"},
    {"primaryIconButton", &AppIconButton::primary, "This is Primary Icon Button"},
    {"primaryBorderIconButton", &primaryBorderDownload, "This is Primary Border Icon Button"},
    {"transparentIconButton", &transparentDownload, "This is Transparent Icon Button"},
    {"whiteIconButton", &AppIconButton::white, "This is White Icon Button"},
};

} // namespace

ButtonListScreen::ButtonListScreen(QWidget *parent)
    : GalleryPage(Body::scrolling, parent)
{
    setObjectName(QStringLiteral("buttonListScreen"));

    addHeading(QStringLiteral("Elevated Buttons"));
    const QList<std::pair<AppElevatedButton *, const char *>> elevated{
        {AppElevatedButton::primary(QStringLiteral("Primary"),
                                    ctaToast(QStringLiteral("This is Primary Button"))),
         "primaryButton"},
        {AppElevatedButton::primaryLight(ctaToast(QStringLiteral("This is Primary Light Button"))),
         "primaryLightButton"},
        {AppElevatedButton::secondary(ctaToast(QStringLiteral("This is Secondary Button"))),
         "secondaryButton"},
        {AppElevatedButton::warning(QStringLiteral("Warning"),
                                    ctaToast(QStringLiteral("This is Warning Button"))),
         "warningButton"},
        {AppElevatedButton::error(QStringLiteral("Error"),
                                  ctaToast(QStringLiteral("This is Error Button"))),
         "errorButton"},
        {AppElevatedButton::primaryTransparent(
             ctaToast(QStringLiteral("This is Primary Transparent Button"))),
         "primaryTransparentButton"},
        {AppElevatedButton::outlinedPrimary(
             QStringLiteral("Outlined Primary"),
             ctaToast(QStringLiteral("This is Outlined Primary Button"))),
         "outlinedPrimaryButton"},
        {AppElevatedButton::outlinedWarning(
             ctaToast(QStringLiteral("This is Outlined Warning Button"))),
         "outlinedWarningButton"},
        // The toast's spelling is the gallery's own fixed text.
        {AppElevatedButton::outlinedCritical(
             ctaToast(QStringLiteral("This is Oulined Critical Button"))),
         "outlinedCriticalButton"},
        {AppElevatedButton::subduedDefault(
             ctaToast(QStringLiteral("This is Subdued Default Button"))),
         "subduedDefaultButton"},
    };
    for (const auto &[button, name] : elevated) {
        button->setObjectName(QLatin1String(name));
        addWidget(button);
    }
    addDivider();

    addHeading(QStringLiteral("Text Buttons"));
    auto *columns = new QWidget;
    auto *row = new QHBoxLayout(columns);
    row->setContentsMargins(0, 0, 0, 0);
    for (const bool withArrow : {false, true}) {
        auto *column = new QVBoxLayout;
        column->setSpacing(int(AppSpacer::instance().md()));
        for (const TextButtonRow &entry : kTextButtons) {
            const QString toast = QLatin1String(entry.toast) +
                                  (withArrow ? QStringLiteral(" with arrow") : QString());
            AppTextButton *button = entry.make(ctaToast(toast), withArrow);
            button->setObjectName(QLatin1String(entry.name) + (withArrow
                                                                   ? QStringLiteral("ArrowButton")
                                                                   : QStringLiteral("Button")));
            column->addWidget(button, 0, Qt::AlignLeft);
        }
        row->addLayout(column, 1);
    }
    addWidget(columns);
    addDivider();

    addHeading(QStringLiteral("Dropdown Buttons"));
    m_dropdown = AppDropdown::primary(
        [this](const QString &choice) {
            // The dropdown shows the choice itself; the page keeps it for its
            // own lifetime, which is the gallery's.
            m_dropdownChoice = choice;
        },
        m_dropdownChoice);
    m_dropdown->setObjectName(QStringLiteral("galleryDropdown"));
    addWidget(m_dropdown);
    addDivider();

    addHeading(QStringLiteral("Icon Buttons"));
    for (const IconButtonRow &entry : kIconButtons) {
        AppIconButton *button = entry.make(ctaToast(QLatin1String(entry.toast)));
        button->setObjectName(QLatin1String(entry.name));
        addWidget(button, Qt::AlignLeft);
    }
    finishColumn();
}

std::function<void()> ButtonListScreen::ctaToast(const QString &text)
{
    return [page = QPointer<ButtonListScreen>(this), text] {
        if (page)
            AppToast::sBasic(page, text);
    };
}
