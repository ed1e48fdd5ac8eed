/*
 * Sets up the base input as a search field and shows its suffix as a clear button depending on the
 * text. Each text change runs refreshClear(), which swaps the suffix icon, and that icon is itself
 * the record of whether the button shows.
 */
#include "app_search_box.h"

#include "app_input_icon.h"
#include "style_kit/system/extension/string_extension.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QLineEdit>

// Static because it runs before the base class is constructed.
AppInput::Options AppSearchBox::searchOptions(const QString &hint,
                                              std::function<void(const QString &)> onSubmitted)
{
    Options o;
    o.hint = hint;
    o.prefixIcon = AppIcon::search();
    o.borderColor = AppTheme::active()->dynamicPrimaryColor();
    o.focusedBorderColor = o.borderColor;
    o.onSubmitted = std::move(onSubmitted);
    return o;
}

AppSearchBox::AppSearchBox(const QString &hint,
                           std::function<void()> onClear,
                           std::function<void(const QString &)> onSubmitted,
                           QWidget *parent)
    : AppInput(searchOptions(hint, std::move(onSubmitted)), parent)
    , m_onClear(std::move(onClear))
{
    setObjectName(QStringLiteral("appSearchBox"));
    suffixIconWidget()->setObjectName(QStringLiteral("appSearchBoxClear"));
    // A search is a few words; a pasted page would be sent whole and refused.
    lineEdit()->setMaxLength(100);
    // clear() emits textChanged at once, so the icon is already hidden and the text empty when
    // onClear runs.
    suffixIconWidget()->setOnTap([this] {
        lineEdit()->clear();
        if (m_onClear)
            m_onClear();
    });
    // The typed text is not reported; it only decides whether the clear icon shows.
    connect(lineEdit(), &QLineEdit::textChanged, this, &AppSearchBox::refreshClear);
    // The options hold the border as plain colours taken at construction, so a new theme has to be
    // written into them.
    connect(AppTheme::active(), &AppTheme::changed, this, [this] {
        const QColor primary = AppTheme::active()->dynamicPrimaryColor();
        setBorderColors(primary, primary);
    });
}

bool AppSearchBox::isClearShown() const
{
    return !options().suffixIcon.isNull();
}

void AppSearchBox::refreshClear()
{
    const bool show = StringExtension::isNotNullOrEmpty(text());
    // Acts only when the state flips, so typing further letters does not set the icon and lay out
    // the children again.
    if (show != isClearShown())
        setSuffixIcon(show ? AppIcon::close() : AppIcon());
}
