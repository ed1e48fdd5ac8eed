/*
 * Builds the widgets the upload screens share and carries the user's actions on them to the view
 * model. Dropped paths pass the view model's checks before they become rows, and alerts, when
 * closed, remove the error at their own index. During a submission the progress popup makes one
 * line per row and then follows the view model's signal by position. Typed passwords are tied to
 * row ids instead, and the position is looked up at each change, because rows can move while a
 * field is being edited.
 */
#include "upload_form_parts.h"

#include "app/components/shared/load_failure.h"
#include "app/widgets/kept_height_label.h"
#include "app/widgets/panel_box.h"
#include "utils/general_utils.h"

#include "app/components/shared/form/form.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input_password.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/upload_form/upload_progress_line.h"
#include "app/widgets/button.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/field_icon_button.h"
#include "app/widgets/reading_focus_order.h"
#include "app/widgets/scroll_gutter.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/talert_notification.h"
#include "app/widgets/text_style.h"
#include "app/widgets/ttext_body.h"
#include "app/widgets/ttext_heading.h"
#include "app/widgets/ttooltip.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A progress line's height: linesInView of them make the scrolled part's height.
constexpr int kProgressLineHeight = 52;
// The rich text an alert shows, kept on it so the next rebuild tells a new one.
constexpr char kAlertText[] = "uploadAlertText";

QColor textHeading()
{
    return QColor(AppColors::darkText);
}
QColor textBody()
{
    return QColor(AppColors::secondaryText);
}
QColor danger()
{
    return QColor(AppColors::error);
}

// An icon that only shows.
class IconBox : public QWidget
{
public:
    IconBox(AppIcon icon, int size, QColor color)
        : m_icon(std::move(icon))
        , m_color(color)
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        m_icon.paint(p, rect(), m_color);
    }

private:
    AppIcon m_icon;
    QColor m_color;
};

} // namespace

namespace UploadFormParts {

QLabel *
label(const QString &text, const QString &family, double size, int weight, const QColor &color)
{
    auto *l = new KeptHeightLabel(text);
    // File names among the texts: never read as markup. A caller that builds
    // escaped rich text says so after.
    l->setTextFormat(Qt::PlainText);
    // Font and colour come from one TextStyle applied to the finished label, so a caller that
    // changes either afterwards overrides what is set here.
    TextStyle style;
    style.family = family;
    style.size = size;
    style.weight = weight;
    style.color = color;
    style.applyTo(l);
    return l;
}

QWidget *fileNameLine(const QString &fileName, const QColor &color)
{
    // A file name seldom has a blank to wrap at: one line cut with an
    // ellipsis lets the column give way, down to a few words, so that each
    // column the table shows (and scrolls to) lies whole in view.
    constexpr int kNarrowest = 160;
    auto *text = new ElidedLabel;
    text->setObjectName(QStringLiteral("uploadRowFileName"));
    // Its start and its extension tell the files apart.
    text->setElideMode(Qt::ElideMiddle);
    // Font and text both have to be set before the size hints below are read, as the cell's limits
    // are taken from them once and do not follow a later change.
    text->setFont(fixedTextStyle(FontFamily::mulish, 14, 400, color, 1.25).font());
    text->setColor(color);
    text->setText(fileName);
    auto *cell = new TTooltip(fileName, text, true, 24);
    // The limits depend on the name's full width: a name 400 px wide may shrink to 160 and grow to
    // 400, while one 90 px wide gets 90 for both and is never cut.
    cell->setMinimumWidth(std::min(kNarrowest, text->sizeHint().width()));
    cell->setMaximumWidth(text->sizeHint().width());
    // The name takes the whole width its column gets, up to its own: a
    // column with room for it shows it whole, only a narrower one cuts it.
    cell->setSizePolicy(QSizePolicy::Expanding, cell->sizePolicy().verticalPolicy());
    return cell;
}

QWidget *icon(const AppIcon &icon, int size, const QColor &color)
{
    return new IconBox(icon, size, color);
}

QString alertText(const QString &partOne, const QString &fileName, const QString &partTwo)
{
    // The bold tags added here are the only markup in the result, so a file name with angle
    // brackets or an ampersand shows as it is spelled and cannot open a tag of its own.
    return partOne.toHtmlEscaped() + QStringLiteral("<b>") + fileName.toHtmlEscaped() +
           QStringLiteral("</b>") + partTwo.toHtmlEscaped();
}

void showAlerts(QVBoxLayout *alerts, const QStringList &richTexts, UploadBerkasFormVm *vm)
{
    // The texts shown before: an alert that was there already is no news.
    QStringList before;
    // takeAt hands the item over to this loop, and deleting a layout item leaves its widget alive,
    // so both are deleted. The text has to be read before the widget goes.
    while (QLayoutItem *item = alerts->takeAt(0)) {
        if (item->widget())
            before << item->widget()->property(kAlertText).toString();
        delete item->widget();
        delete item;
    }
    QWidget *firstNew = nullptr;
    // An alert can outlive the view model, so its close handler holds a guarded pointer and does
    // nothing once the model is gone.
    const QPointer<UploadBerkasFormVm> form(vm);
    for (int i = 0; i < richTexts.size(); ++i) {
        AlertNotificationParams params;
        params.type = AlertNotificationType::richtext;
        params.richText = richTexts.at(i);
        params.fontSize = 12;
        params.fontFamily = FontFamily::mulish;
        params.textColor = danger();
        params.backgroundColor = QColor(AppColors::redBackground);
        params.borderRadius = CornerRadii::all(8);
        params.padding = QMargins(16, 10, 16, 10);
        params.margin = QMargins(0, 12, 0, 0);
        params.isClosable = true;
        // The index is the text's place in richTexts, so the texts must come in the order of the
        // view model's errors. It holds only as long as that list is unchanged.
        params.onClose = [form, i] {
            if (form)
                form->removeError(i);
        };
        auto *alert = new TalertNotification(params);
        alert->setObjectName(QStringLiteral("uploadAlert%1").arg(i));
        alert->setProperty(kAlertText, richTexts.at(i));
        alerts->addWidget(alert);
        // News is judged by text, not by place: with A and B shown before and B and C now, only C
        // is new, although B has moved up. Of several new ones the first wins.
        if (!firstNew && !before.contains(richTexts.at(i)))
            firstNew = alert;
    }
    // A refusal below the visible part of the form would go unread: the
    // first new alert is brought into view, the focus left where it is.
    if (firstNew)
        ReadingFocusOrder::revealOnceLaidOut(firstNew);
}

// The position serves only the object name; which row goes is decided by onRemove, so the caller
// has to bind the right row into it.
QWidget *removeCell(int position, std::function<void()> onRemove)
{
    auto *remove =
        new FieldIconButton(ControlIcons::named("delete"), 20, danger(), std::move(onRemove));
    remove->setObjectName(QStringLiteral("rowDelete%1").arg(position));
    auto *cell = new QWidget;
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(remove, 0, Qt::AlignCenter);
    return cell;
}

void takeDrop(QWidget *screen, UploadBerkasFormVm *vm, const QStringList &paths)
{
    // There is no early return between here and hide, so the veil comes off whichever way the
    // checks go.
    FullScreenLoading::show(screen);
    QList<DroppedFile> drop;
    for (const QString &path : paths)
        drop << DroppedFile::fromPath(path);
    QStringList accepted;
    // When validateFiles returns false, even the paths it accepted are left out. A true result
    // with an empty list adds nothing either, so addRow never gets an empty list.
    if (vm->validateFiles(drop, &accepted) && !accepted.isEmpty())
        vm->addRow(accepted);
    FullScreenLoading::hide(screen);
}

FormCard formCard(Form *form, const QColor &border)
{
    // The page is created without a parent: the caller has to put it into a layout or give it one,
    // and the card, the scroll area and the form then go with it.
    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 24, 24);

    auto *card = new PanelBox(Qt::white, border, 12);
    card->setObjectName(QStringLiteral("uploadCard"));
    pageLayout->addWidget(card);
    auto *cardLayout = new QVBoxLayout(card);
    // The form scrolls below the card's rounded top: its scroll bar, inside
    // the card, stays off the corner and the border. The form's padding
    // gives back that room, so its content keeps its place.
    constexpr int kCornerRoom = 12;
    // The 1 px at the sides and the bottom keeps the scroll area from covering the card's border.
    cardLayout->setContentsMargins(1, kCornerRoom, 1, 1);
    cardLayout->setSpacing(0);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    form->setObjectName(QStringLiteral("uploadForm"));
    // The card paints the white within its round corners: a form or viewport
    // filling its own square would square off the card's top corners.
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(form);
    // After setWidget, which turns the form's fill on.
    form->setAutoFillBackground(false);
    cardLayout->addWidget(scroll, 1);

    // A widget takes a single layout, so the form handed in must not have one yet.
    auto *content = new QVBoxLayout(form);
    // The top padding is 32 - 12 = 20, which with the card's 12 px above the scroll area adds up
    // to 32 again.
    content->setContentsMargins(32, 32 - kCornerRoom, 32, 32);
    content->setSpacing(0);
    ScrollGutter::keepBarRoom(scroll, content);
    return {page, cardLayout, content};
}

void keepPlaceholderWhole(InputPassword *password)
{
    QLineEdit *edit = password ? password->lineEdit() : nullptr;
    if (!edit)
        return;
    // The line edit keeps 2 px beside its text on each side; one more for rounding.
    constexpr int kEditRoom = 2 * 2 + 1;
    const QMargins margins = edit->textMargins();
    // Measured once, so font, placeholder and text margins must be set before the call. A hint 120
    // px wide with margins of 10 and 30 gives 120 + 40 + 5 = 165.
    edit->setMinimumWidth(QFontMetrics(edit->font()).horizontalAdvance(edit->placeholderText()) +
                          margins.left() + margins.right() + kEditRoom);
}

void clearMessages(Form *form)
{
    form->clearMessages();
}

void checkForm(Form *form, UploadBerkasFormVm *vm)
{
    // The fields are validated first, so that happens even when there is no row; both conditions
    // must hold for the button to go on.
    if (form->validate() && !vm->files().rows().isEmpty())
        vm->enableButton();
    else
        vm->disableButton();
}

ModalOptions lockedPopupOptions()
{
    ModalOptions options;
    options.barrierDismissible = false;
    options.refuseBack = true;
    return options;
}

QString noAnswerText(NoAnswerReason reason)
{
    // Without a default branch the compiler can point out a reason added later and not handled
    // here. Until then such a reason ends in the empty text, as none does.
    switch (reason) {
    case NoAnswerReason::none:
        break;
    case NoAnswerReason::connection:
        return AppCopy::instance().tr(QStringLiteral("upload_failure_reason.connection"));
    case NoAnswerReason::certificate:
        return AppCopy::instance().tr(QStringLiteral("upload_failure_reason.certificate"));
    case NoAnswerReason::timedOut:
        return AppCopy::instance().tr(QStringLiteral("upload_failure_reason.timed_out"));
    }
    return {};
}

QWidget *resultPopup(const QString &message,
                     bool success,
                     std::function<void()> afterSuccess,
                     NoAnswerReason reason,
                     const ApiFailure &failure)
{
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("uploadResultPopup"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#uploadResultPopup{background:white;border-radius:12px;}"));
    card->setFixedWidth(550);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(0);
    auto *heading = new TtextHeading(message, 18, 500, std::nullopt, textHeading());
    heading->setObjectName(QStringLiteral("uploadResultHeading"));
    layout->addWidget(heading);
    layout->addSpacing(32);
    layout->addWidget(
        new TtextBody(message, 16, 400, Qt::AlignLeft, textBody(), FontFamily::mulish));
    // The server's own refusal comes before the reason for a lost answer. On success neither is
    // looked at, and when both are empty the line and the space above it are left out.
    const QString refusal = success ? QString() : refusalText(failure);
    if (const QString why = success             ? QString()
                            : refusal.isEmpty() ? noAnswerText(reason)
                                                : refusal;
        !why.isEmpty()) {
        layout->addSpacing(8);
        auto *line = new TtextBody(why, 14, 400, Qt::AlignLeft, textBody(), FontFamily::mulish);
        line->setObjectName(QStringLiteral("uploadResultReason"));
        layout->addWidget(line);
    }
    layout->addSpacing(32);
    ButtonParams ok;
    ok.label = QStringLiteral("OK");
    ok.size = ButtonSize::medium;
    ok.borderRadius = CornerRadii::all(10);
    ok.padding = QMargins(40, 14, 40, 14);
    // OK closes the popup before afterSuccess runs. After a failure, or with no function given, it
    // only closes; calling an empty std::function would throw.
    ok.onPressed = [card, success, afterSuccess = std::move(afterSuccess)] {
        ModalLayer::closeDialogOf(card);
        if (success && afterSuccess)
            afterSuccess();
    };
    auto *button = new Button(ok);
    button->setObjectName(QStringLiteral("uploadResultOk"));
    layout->addWidget(button, 0, Qt::AlignRight);
    return card;
}

} // namespace UploadFormParts

UploadProgressPopup::UploadProgressPopup(const Params &params, UploadBerkasFormVm *vm)
    : m_vm(vm)
{
    setObjectName(QStringLiteral("uploadProgressPopup"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#uploadProgressPopup{background:white;border-radius:12px;}"));
    setFixedWidth(500);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->setSpacing(0);
    layout->addWidget(new TtextHeading(params.heading, 18, 500, std::nullopt, textHeading()));
    layout->addSpacing(24);
    layout->addWidget(
        new TtextBody(params.text, 16, 400, Qt::AlignLeft, textBody(), FontFamily::mulish));
    layout->addSpacing(24);

    auto *lines = new QWidget;
    auto *linesLayout = new QVBoxLayout(lines);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->setSpacing(0);
    // The lines are made once from the rows as they are now, and a line's index is its row's
    // position. The rows must therefore keep their number and order while the popup is up.
    for (const UploadBerkasListData &row : vm->files().rows()) {
        auto *line =
            new UploadProgressLine(row.fileName, row.progress, row.answered, params.separator);
        line->setObjectName(QStringLiteral("progressLine%1").arg(m_lines.size()));
        m_lines << line;
        linesLayout->addWidget(line);
    }
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("uploadProgressLines"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(lines);
    // The viewport and the widget inside fill themselves with the palette's Window colour, so both
    // need white to blend into the card.
    QPalette white = m_scroll->viewport()->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_scroll->viewport()->setPalette(white);
    lines->setPalette(white);
    const int natural = int(m_lines.size()) * kProgressLineHeight;
    // Two rows give 104 px and no scrolling; twenty rows with linesInView 6 give 6 * 52 = 312.
    // qMax keeps at least one line visible if linesInView is zero or negative.
    m_scroll->setFixedHeight(qMin(natural, qMax(1, params.linesInView) * kProgressLineHeight));
    layout->addWidget(m_scroll);
    // With the popup as context object the connection ends when the popup is destroyed, so the
    // handler never runs on a dead one.
    QObject::connect(vm, &UploadBerkasFormVm::rowProgressChanged, this, [this](int position) {
        showProgress(position);
    });
}

void UploadProgressPopup::showProgress(int position)
{
    // A position without a line, or a signal handled when the view model is already gone, is
    // ignored.
    if (position < 0 || position >= m_lines.size() || !m_vm)
        return;
    UploadProgressLine *line = m_lines.at(position);
    const UploadBerkasListData &row = m_vm->files().rows().at(position);
    line->setProgress(row.progress, row.answered);
    // The line of the file going out stays in view.
    m_scroll->ensureWidgetVisible(line, 0, 0);
}

// The view model is fetched through a function at each change instead of being stored, so the
// owner may swap it or return null, in which case the change is dropped.
UploadRowPasswords::UploadRowPasswords(QObject *owner, std::function<UploadBerkasFormVm *()> vm)
    : m_owner(owner)
    , m_vm(std::move(vm))
{}

bool UploadRowPasswords::setRows(const QList<UploadBerkasListData> &rows)
{
    QStringList ids;
    for (const UploadBerkasListData &row : rows)
        ids << row.id;
    // Order counts: the same ids in another order are a change, while new progress or a new
    // password under the same ids is not, and the caller can keep its widgets.
    if (ids == m_shownRowIds)
        return false;
    // positionOf answers from this list, so until setRows has run for changed rows, typed
    // passwords go to the old positions.
    m_shownRowIds = ids;
    for (auto it = m_controllers.begin(); it != m_controllers.end();) {
        if (!ids.contains(it.key())) {
            // Deleted later rather than at once, as a field still on screen may be using the
            // controller until the rows are rebuilt.
            it.value()->deleteLater();
            it = m_controllers.erase(it);
        } else {
            ++it;
        }
    }
    return true;
}

TextEditingController *UploadRowPasswords::controllerOf(const UploadBerkasListData &row)
{
    // A reference into the hash: an unknown id gets a null entry here, and the assignment below
    // fills that same entry. The row's password seeds a new controller only; afterwards the typed
    // text stands.
    TextEditingController *&controller = m_controllers[row.id];
    if (!controller) {
        controller = new TextEditingController(row.password, m_owner);
        TextEditingController *typed = controller;
        const QString id = row.id;
        // The id is captured, not the position: with rows a, b, c and a removed, typing for c
        // reaches position 1 instead of 2. The handler also holds this object's address and is
        // tied to m_owner, so this object must stay in place as long as its controllers can
        // signal.
        QObject::connect(typed, &TextEditingController::changed, m_owner, [this, id, typed] {
            if (UploadBerkasFormVm *vm = m_vm())
                vm->setRowPassword(positionOf(id), typed->text());
        });
    }
    return controller;
}
