#include "user_access_widgets.h"

#include "app/components/shared/service_pages/service_linked_widgets.h"
#include "app/widgets/tinput_container.h"
#include "style_kit/system/localization/app_copy.h"

#include <QHBoxLayout>
#include <QLabel>

namespace UserAccessWidgets {

QString copy(const QString &key)
{
    return AppCopy::instance().tr(key);
}

QLabel *runs(const QList<std::pair<QString, bool>> &parts, const QString &name)
{
    QString html;
    for (const auto &[text, bold] : parts)
        html += bold ? QStringLiteral("<b>") + text.toHtmlEscaped() + QStringLiteral("</b>")
                     : text.toHtmlEscaped();
    QLabel *label = ServiceLinkedWidgets::secondaryText(QString(), 16);
    label->setTextFormat(Qt::RichText);
    label->setText(html);
    label->setWordWrap(true);
    label->setObjectName(name);
    return label;
}

QLabel *popupHeading(const QString &text)
{
    QLabel *label = ServiceLinkedWidgets::heading(text, 18);
    QFont font = label->font();
    font.setWeight(QFont::Medium);
    label->setFont(font);
    label->setWordWrap(true);
    label->setObjectName(QStringLiteral("popupHeading"));
    return label;
}

QWidget *buttonRow(QList<Button *> buttons)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 16, 0, 0);
    row->setSpacing(16);
    row->addStretch(1);
    for (Button *button : buttons)
        row->addWidget(button);
    return holder;
}

Button *dialogButton(const QString &label,
                     ButtonType type,
                     const QString &name,
                     std::function<void()> onPressed)
{
    ButtonParams params;
    params.label = label;
    params.type = type;
    params.mainAxisSize = MainAxisSize::min;
    params.onPressed = std::move(onPressed);
    auto *button = new Button(params);
    button->setObjectName(name);
    return button;
}

TinputContainer *
resultCard(const QString &name, QLabel *heading, QLabel *text, QList<Button *> buttons)
{
    auto *card = new TinputContainer(
        std::nullopt, 550, std::nullopt, {heading, text, buttonRow(buttons)}, {28, 24, 28, 24});
    card->setObjectName(name);
    return card;
}

} // namespace UserAccessWidgets
