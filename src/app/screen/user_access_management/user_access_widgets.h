#pragma once

#include "app/widgets/button.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class GlobalLayout;
class ModalLayer;
class QLabel;
class TinputContainer;

// Pieces of the user access pages and their popups.
namespace UserAccessWidgets {

QString copy(const QString &key);

// A role code as the users' list writes it ("BPR_SUB_ADMIN": "BPR Sub Admin").
QString roleText(const QString &role);

// A paragraph of plain and bold runs; the texts are escaped.
QLabel *runs(const QList<std::pair<QString, bool>> &parts, const QString &name);
// A popup's heading: 18, weight 500.
QLabel *popupHeading(const QString &text);
// Buttons at the right end of a row.
QWidget *buttonRow(QList<Button *> buttons);
Button *dialogButton(const QString &label,
                     ButtonType type,
                     const QString &name,
                     std::function<void()> onPressed);
// A popup card 550 wide: heading, paragraph, buttons.
TinputContainer *
resultCard(const QString &name, QLabel *heading, QLabel *text, QList<Button *> buttons);
// A dialog's cancel button: it closes the dialog.
Button *cancelButton(QWidget *dialog, const QString &label, const QString &name);
// Shows on host a result popup (objects named stem + "Popup", "Text", "Ok")
// whose OK closes it and calls onOk, after or before the close as closeFirst
// says.
enum class CloseFirst { no, yes };
void showResult(ModalLayer *host,
                const QString &stem,
                const QString &title,
                const QString &message,
                std::function<void()> onOk,
                CloseFirst closeFirst);
// A page of the setting section, under the user accounts item.
GlobalLayout *settingPage(QWidget *body, const QString &title, std::function<void()> onRefresh);

} // namespace UserAccessWidgets
