/*
 * Builds the labels, buttons, popup cards and page frame that the user access screens share. The
 * small builders feed the larger ones: showResult makes a button, a heading and a paragraph,
 * resultCard sets them in one card, and the modal layer shows it. Object names are passed in or
 * derived from a stem, so each popup's parts can be told apart. Callbacks hold dialogs through
 * weak pointers and do not keep them alive.
 */
#include "user_access_widgets.h"

#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/service_pages/service_linked_widgets.h"
#include "app/widgets/tinput_container.h"
#include "style_kit/system/localization/app_copy.h"
#include "utils/general_utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

#include <memory>

namespace UserAccessWidgets {

QString roleText(const QString &role)
{
    QString text = GeneralUtils::formatStringConstantCase(role);
    // Restores the capitals of the abbreviation, "Bpr Sub Admin" becoming "BPR Sub Admin". The
    // match is case-sensitive and touches the first occurrence; a text without it, such as "User",
    // passes unchanged.
    const qsizetype at = text.indexOf(QLatin1String("Bpr"));
    if (at >= 0)
        text.replace(at, 3, QStringLiteral("BPR"));
    return text;
}

QString copy(const QString &key)
{
    return AppCopy::instance().tr(key);
}

QLabel *runs(const QList<std::pair<QString, bool>> &parts, const QString &name)
{
    // Escaping keeps a name containing "&" or an angle bracket from being read as markup; the bold
    // tags are added around the text after it is escaped.
    QString html;
    for (const auto &[text, bold] : parts)
        html += bold ? QStringLiteral("<b>") + text.toHtmlEscaped() + QStringLiteral("</b>")
                     : text.toHtmlEscaped();
    QLabel *label = ServiceLinkedWidgets::secondaryText(QString(), 16);
    // The format is set outright because, with plain runs alone, there is no tag for Qt to detect
    // and an escaped "&" could appear as its entity.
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
    // The holder has no parent yet; the caller must place it in a layout or dialog. Adding the
    // buttons to the row makes the holder their parent.
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 16, 0, 0);
    row->setSpacing(16);
    // The stretch comes before the buttons and takes the spare width, which pushes them to the
    // right.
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
    // Without this the look could fill the available width, since Button::lookFor does so for the
    // max setting.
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
    // A result told with one button: that button is the way out, Escape too.
    if (buttons.size() == 1)
        ModalLayer::setCloseAction(buttons.constFirst());
    return card;
}

Button *cancelButton(QWidget *dialog, const QString &label, const QString &name)
{
    // Weak on purpose of lifetime: if the dialog is destroyed before the press, the pointer reads
    // null and nothing is closed.
    QPointer<QWidget> target(dialog);
    return dialogButton(label, ButtonType::secondary, name, [target] {
        if (target)
            ModalLayer::closeDialogOf(target);
    });
}

void showResult(ModalLayer *host,
                const QString &stem,
                const QString &title,
                const QString &message,
                std::function<void()> onOk,
                CloseFirst closeFirst)
{
    // The popup lives on the layer: the dialog that asked may be gone.
    auto holder = std::make_shared<QPointer<QWidget>>();
    // The button is needed to build the card, yet its handler must close that card. The shared
    // holder solves the circle: the handler captures it empty and it is filled once the card
    // exists, before the popup is shown.
    Button *ok = dialogButton(QStringLiteral("OK"),
                              ButtonType::primary,
                              stem + QStringLiteral("Ok"),
                              [holder, onOk, closeFirst] {
                                  // Here onOk runs while the popup is still open, for callers that
                                  // pass CloseFirst::no.
                                  if (closeFirst == CloseFirst::no && onOk)
                                      onOk();
                                  // Tested at this point because onOk may already have caused the
                                  // card to be destroyed.
                                  if (*holder)
                                      ModalLayer::closeDialogOf(*holder);
                                  // With CloseFirst::yes the close is requested before onOk runs.
                                  // The two conditions exclude each other, so onOk runs at most
                                  // once per press.
                                  if (closeFirst == CloseFirst::yes && onOk)
                                      onOk();
                              });
    TinputContainer *card = resultCard(stem + QStringLiteral("Popup"),
                                       popupHeading(title),
                                       runs({{message, false}}, stem + QStringLiteral("Text")),
                                       {ok});
    *holder = card;
    host->showDialog(card);
}

GlobalLayout *settingPage(QWidget *body, const QString &title, std::function<void()> onRefresh)
{
    GlobalLayout::Params params;
    params.pageTitle = title;
    // The key and the drawer are fixed, so a page built here appears under the same menu item;
    // title, body and refresh action are what varies.
    params.activeKey = QStringLiteral("user_account");
    params.drawerModel = AppDrawerModel::setting();
    params.drawerTitle = copy(QStringLiteral("drawer.setting"));
    params.body = body;
    params.onRefresh = std::move(onRefresh);
    return new GlobalLayout(std::move(params));
}

} // namespace UserAccessWidgets
