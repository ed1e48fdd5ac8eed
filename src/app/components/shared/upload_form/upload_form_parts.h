#pragma once

#include "data/api/client/api_types.h"

#include "app/components/shared/modal_layer.h"
#include "data/api/client/no_answer_reason.h"
#include "system/upload/upload_berkas_form_vm.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class AppIcon;
class InputPassword;
class Form;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class TextEditingController;
class UploadProgressLine;

/*
 * The pieces every upload form's screen shows alike: the alerts of the last
 * drop, a row's delete cell, the drop taken under the loading veil, the
 * form's check that turns the submit button on, and the popups of a
 * submission. The forms keep their own texts and layout around them.
 */
namespace UploadFormParts {

// The white card of a form's page, "uploadCard": `form` ("uploadForm") scrolls
// inside it. The caller fills `content` and adds the footer below to `card`.
struct FormCard
{
    QWidget *page;
    QVBoxLayout *card;
    QVBoxLayout *content;
};
FormCard formCard(Form *form, const QColor &border);

// A text in the form's own style.
QLabel *
label(const QString &text, const QString &family, double size, int weight, const QColor &color);
// A row's file name on one line, cut in its middle in a narrow table (its
// start and its extension stay) and shown whole on hover: the name column
// gives way before a row's fields and actions do.
QWidget *fileNameLine(const QString &fileName, const QColor &color);
// A row's password field never narrower than its placeholder: the hint shows whole.
void keepPlaceholderWhole(InputPassword *password);
// An icon that only shows.
QWidget *icon(const AppIcon &icon, int size, const QColor &color);

// "partOne <b>fileName</b> partTwo", each piece escaped.
QString alertText(const QString &partOne, const QString &fileName, const QString &partTwo);
// Replaces the alerts shown in `alerts` with one closable alert per text, "uploadAlert<i>";
// closing one removes that error from the view model.
void showAlerts(QVBoxLayout *alerts, const QStringList &richTexts, UploadBerkasFormVm *vm);
// The cell of a row's delete button, "rowDelete<position>".
QWidget *removeCell(int position, std::function<void()> onRemove);
// Runs one drop through the view model's checks under the loading veil; the accepted
// files become rows when the drop gave no alert.
void takeDrop(QWidget *screen, UploadBerkasFormVm *vm, const QStringList &paths);
// The submit button is on while the form's fields pass and there is a row.
void checkForm(Form *form, UploadBerkasFormVm *vm);
// Takes every field's message away: the app itself emptied the form (a reset
// after a successful send), so nothing reads "required" until the user types.
void clearMessages(Form *form);
// A submission's popups can be neither dismissed nor backed out of.
ModalOptions lockedPopupOptions();
// The popup after a submission, "uploadResultPopup": the message, and an OK that closes
// it and, after a success, calls afterSuccess. A failure without an answer from the
// server, or one the server refused (its reason, see refusalText), adds why in a line
// of its own, "uploadResultReason".
QWidget *resultPopup(const QString &message,
                     bool success,
                     std::function<void()> afterSuccess,
                     NoAnswerReason reason = NoAnswerReason::none,
                     const ApiFailure &failure = ApiFailure());
// The line that tells why a submission got no answer, for the user to pass on to
// support; empty for none.
QString noAnswerText(NoAnswerReason reason);

} // namespace UploadFormParts

/*
 * The popup while a submission's files go out, "uploadProgressPopup": a
 * heading, a plea to wait and one line per row ("progressLine<i>"), each
 * following its row's progress. Past linesInView lines they scroll inside the
 * card ("uploadProgressLines"), so that twenty or thirty files fit the
 * smallest window, and the one going out stays in view.
 */
class UploadProgressPopup : public QWidget
{
public:
    struct Params
    {
        QString heading;
        QString text;
        QColor separator;
        // Six lines with the heading and the plea fit the 1024x640 window.
        int linesInView = 6;
    };

    UploadProgressPopup(const Params &params, UploadBerkasFormVm *vm);

private:
    void showProgress(int position);

    QPointer<UploadBerkasFormVm> m_vm;
    QList<UploadProgressLine *> m_lines;
    QScrollArea *m_scroll = nullptr;
};

/*
 * The password typed for each row, kept by the row's id so that rebuilding
 * the rows keeps what is being typed; each change reaches the view model at
 * the row's current position.
 */
class UploadRowPasswords
{
public:
    UploadRowPasswords(QObject *owner, std::function<UploadBerkasFormVm *()> vm);

    // Forgets the rows no longer shown; true when the rows shown changed.
    bool setRows(const QList<UploadBerkasListData> &rows);
    TextEditingController *controllerOf(const UploadBerkasListData &row);
    // The current position of a row shown, -1 when it is gone.
    int positionOf(const QString &rowId) const { return int(m_shownRowIds.indexOf(rowId)); }

private:
    QObject *m_owner;
    std::function<UploadBerkasFormVm *()> m_vm;
    QStringList m_shownRowIds;
    QHash<QString, TextEditingController *> m_controllers;
};
