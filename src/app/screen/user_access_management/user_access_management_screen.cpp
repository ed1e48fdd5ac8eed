/*
 * Builds the user list page and drives the actions that start from its rows, all around one view
 * model that holds the users and the load state. A load ends in a change signal, which picks the
 * spinner, the table or the failure panel and resets the list of row positions to show. Search and
 * paging touch just those positions and the page number, then rebuild the table from them, so
 * neither sends a request. Row callbacks keep their own copy of the user, because a reload may
 * replace the rows while a menu or dialog is still open. Callbacks that can outlive the page reach
 * it through guarded pointers and do nothing once it is gone.
 */
#include "user_access_management_screen.h"
#include "edit_email.h"
#include "edit_layanan.h"
#include "user_access_widgets.h"

#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/datatable/datatable_paging.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/components/shared/service_pages/service_linked_widgets.h"
#include "app/widgets/button.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/popup_menu.h"
#include "app/widgets/scroll_gutter.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tbadge.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "app/widgets/tinput_container.h"
#include "app/widgets/ttooltip.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "utils/font_family.h"
#include "utils/general_utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using UserAccessWidgets::copy;
using UserAccessWidgets::dialogButton;
using UserAccessWidgets::popupHeading;
using UserAccessWidgets::runs;

// Takes the part of the copy key after the page's prefix: "title" looks up
// "user_access_management.title".
QString pageText(const char *suffix)
{
    return copy(QStringLiteral("user_access_management.") + QLatin1String(suffix));
}

// At most two lines in a box up to `width` wide, closed with an ellipsis, and
// centred in the box's height like the row's other cells. The table may give
// it less width when the window is narrow.
StyledText *textCell(const QString &text, int width, const QString &name)
{
    // Two lines of 14 px text at a line height of 1.25 need 2 x 17.5 = 35 px, so the fixed height
    // of 36 set below holds both without clipping.
    auto *cell = new StyledText(
        text,
        fixedTextStyle(FontFamily::mulish, 14, 400, QColor(AppColors::darkText), 1.25),
        2,
        Qt::AlignLeft | Qt::AlignVCenter);
    cell->setObjectName(name);
    cell->setFixedHeight(36);
    cell->setMaximumWidth(width);
    return cell;
}

// A phone number is not broken over two lines where the column can give way
// elsewhere: its cell keeps its one-line width (up to the cell's 120).
StyledText *phoneCell(const QString &number, int index)
{
    StyledText *cell = textCell(number, 120, QStringLiteral("userPhone%1").arg(index));
    // A number that needs 95 px gets a minimum of 95 and stays on one line. One that needs 140
    // gets 120, the cell's maximum, because a minimum above the maximum would defeat the cap set
    // in textCell.
    cell->setMinimumWidth(std::min(cell->sizeHint().width(), 120));
    return cell;
}

} // namespace

// Builds every widget once; later changes only switch visibility or hand the table new parameters.
// The view model is a child of the screen, so it is destroyed with it.
UserAccessManagementScreen::UserAccessManagementScreen(QWidget *parent)
    : QWidget(parent)
    , m_vm(new UserAccessManagementVm(this))
{
    setObjectName(QStringLiteral("userAccessManagementScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 24, 24);
    ScrollGutter::keepBarRoom(scroll, outer);

    auto *box = new ServiceLinkedWidgets::WhiteBox;
    // The order in which pages are added fixes their indexes: the spinner is 0 and the list is 1.
    // onVmChanged selects by these numbers, so a page inserted before them would shift its choice.
    m_stack = new QStackedLayout(box);

    auto *spinnerPage = new QWidget;
    auto *spinnerLayout = new QVBoxLayout(spinnerPage);
    auto *spinner = new TcircularProgressIndicator;
    spinner->setObjectName(QStringLiteral("userListSpinner"));
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_stack->addWidget(spinnerPage);

    auto *listPage = new QWidget;
    auto *column = new QVBoxLayout(listPage);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(0);
    QLabel *heading = ServiceLinkedWidgets::heading(pageText("title"));
    heading->setObjectName(QStringLiteral("userListHeading"));
    column->addWidget(heading);
    column->addSpacing(8);
    QLabel *subtitle = ServiceLinkedWidgets::secondaryText(pageText("subtitle"));
    subtitle->setObjectName(QStringLiteral("userListSubtitle"));
    column->addWidget(subtitle);
    column->addSpacing(24);

    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 0);
    ButtonParams add;
    add.label = QStringLiteral("+ ") + pageText("add_user");
    add.size = ButtonSize::small;
    add.mainAxisSize = MainAxisSize::min;
    // One guarded pointer serves the button, search and retry callbacks. They are stored inside
    // child widgets, and the guard turns null when the screen is destroyed.
    QPointer<UserAccessManagementScreen> self(this);
    add.onPressed = [self] {
        if (self)
            self->addUser();
    };
    m_addButton = new Button(add);
    m_addButton->setObjectName(QStringLiteral("addUserButton"));
    actions->addWidget(m_addButton, 0, Qt::AlignVCenter);
    actions->addStretch(1);
    Input::Params search;
    search.placeholder = pageText("find_user_by_name");
    search.prefixIcon = ControlIcons::named("search");
    search.size = Input::Size::small;
    search.fontFamily = FontFamily::mulish;
    search.maxLength = Input::kSearchMaxLength;
    search.onChanged = [self](const QString &text) {
        if (self)
            self->onSearch(text);
    };
    m_search = new Input(search);
    m_search->setObjectName(QStringLiteral("userSearchInput"));
    m_search->setFixedWidth(350);
    actions->addWidget(m_search);
    column->addLayout(actions);
    column->addSpacing(24);

    m_table = new Datatable(DatatableParams{});
    m_table->setObjectName(QStringLiteral("userTable"));
    column->addWidget(m_table);
    // The panel sits in the same column as the table, and onVmChanged shows one or the other. The
    // heading, the search field and the rest of the page therefore stay in view when a load fails.
    m_failureView = new LoadFailurePanel(QStringLiteral("userListLoadFailure"));
    m_failureView->setOnRetry([self] {
        if (self)
            self->m_vm->getBizUserList();
    });
    m_failureView->hide();
    column->addWidget(m_failureView);
    m_stack->addWidget(listPage);
    // The list page comes first, since no load has been asked for yet; showEvent starts the first
    // one.
    m_stack->setCurrentIndex(1);

    outer->addWidget(box);
    outer->addStretch(1);
    scroll->setWidget(content);
    layout->addWidget(scroll);

    // Drives the whole visible state, the failure panel included. The separate loadFailed signal
    // below only adds a passing toast with its message.
    connect(m_vm, &UserAccessManagementVm::changed, this, &UserAccessManagementScreen::onVmChanged);
    connect(m_vm, &UserAccessManagementVm::loadFailed, this, [this](const QString &message) {
        ToastHelper::show(this, message);
    });
    // Brings the widgets in line with the view model before any signal arrives. It must stay last,
    // because it uses the stack, the panel, the button and the table created above.
    onVmChanged();
}

// The frame's refresh action gets a guarded pointer to the screen, so a refresh after the screen
// has gone does nothing. It asks for the same load as the retry button.
GlobalLayout *UserAccessManagementScreen::page()
{
    auto *screen = new UserAccessManagementScreen;
    QPointer<UserAccessManagementScreen> target(screen);
    return UserAccessWidgets::settingPage(screen, pageText("title"), [target] {
        if (target)
            target->m_vm->getBizUserList();
    });
}

void UserAccessManagementScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget becomes visible again, for example after being
    // hidden. The flag limits the automatic load to the first of them.
    if (m_firstShown)
        return;
    // Set before the timer is queued, so that a second show event arriving before the timer fires
    // does not queue a second load.
    m_firstShown = true;
    // After the first frame, which shows the empty table.
    QPointer<UserAccessManagementScreen> self(this);
    // A zero timer fires once control is back in the event loop. With the screen as its context,
    // the call is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->m_vm->getBizUserList();
    });
}

// Runs on each change of the view model and derives everything from its current state, so it can
// be called at any time after construction and repeated without harm.
void UserAccessManagementScreen::onVmChanged()
{
    m_stack->setCurrentIndex(m_vm->isLoading() ? 0 : 1);
    // A failed load tells why in the table's place, never an empty list.
    const std::optional<LoadFailure> &failure = m_vm->failure();
    // The panel gets its failure before it is made visible, so it never appears with the text of
    // an earlier one.
    if (failure)
        m_failureView->setFailure(*failure);
    m_failureView->setVisible(failure.has_value());
    m_table->setVisible(!failure);
    m_addButton->setVisible(m_vm->canAddUser());
    // A reload shows every user, whatever the search field holds, and stays
    // on its page while the page still has users (after a status change, say).
    m_shown = UserAccessManagementVm::everyPlace(m_vm->rows());
    // Has to go with the full list set just above. The positions left by an earlier search belong
    // to the old rows, and with an empty m_searched the next key starts from all the new rows
    // instead of narrowing.
    m_searched.clear();
    // If the user is on page 3 and the new list fills only 2 pages, the page becomes 2. The inner
    // max keeps the upper bound at 1 or more for an empty list, since std::clamp is undefined when
    // the upper bound is below the lower.
    m_page = std::clamp(
        m_page, 1, std::max(1, DatatablePaging::totalPages(int(m_shown.size()), rowsPerPage)));
    rebuildTable();
}

// Goes from "an" to "ani" by filtering just the users already found, while "ani" back to "an", or
// to "bani", searches all rows. Narrowing relies on m_shown and m_searched describing the same
// search over the same rows, so the two must change together.
void UserAccessManagementScreen::onSearch(const QString &text)
{
    // A letter added keeps only some of the users already left; any other
    // change looks at every user again.
    const bool narrower = !m_searched.isEmpty() && text.startsWith(m_searched, Qt::CaseInsensitive);
    const QList<UserAccessRow> &rows = m_vm->rows();
    m_shown = UserAccessManagementVm::search(
        rows, text, narrower ? m_shown : UserAccessManagementVm::everyPlace(rows));
    m_searched = text;
    // The result may have fewer pages than the one before, so the old page number could point past
    // its end.
    m_page = 1;
    rebuildTable();
}

// For kActive the entries are "Aktif" (disabled, checked) and "Non-aktifkan" (enabled). For
// kInactive they are "Aktifkan" (enabled) and "Tidak Aktif" (disabled, checked). With any other
// status both can be chosen and the second carries the check. The entry that matches the status is
// disabled because choosing it would change nothing.
QList<UserAccessManagementScreen::StatusEntry>
UserAccessManagementScreen::statusEntries(const QString &status)
{
    const bool active = status == UserAccessManagementVm::kActive;
    const bool inactive = status == UserAccessManagementVm::kInactive;
    return {{UserAccessManagementVm::kActive,
             active ? QStringLiteral("Aktif") : QStringLiteral("Aktifkan"),
             !active,
             active},
            {UserAccessManagementVm::kInactive,
             active ? QStringLiteral("Non-aktifkan") : QStringLiteral("Tidak Aktif"),
             !inactive,
             !active}};
}

// Shows the status as a badge for every row, and adds the drop-down menu only for users the view
// model lets this one manage. The index goes only into the object names.
QWidget *UserAccessManagementScreen::statusCell(const UserAccessRow &row, int index)
{
    auto *cell = new QWidget;
    cell->setObjectName(QStringLiteral("statusCell%1").arg(index));
    auto *line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    BadgeParams badge;
    badge.text = row.status;
    if (row.status == UserAccessManagementVm::kActive) {
        badge.width = 44;
        badge.colors = BadgeColorSet::green();
    } else {
        badge.width = row.status == UserAccessManagementVm::kInactive ? 78 : 100;
        badge.colors = BadgeColorSet::grey();
    }
    auto *badgeView = new tBadge(badge);
    // The badge's width, but never narrower than its own text and padding.
    BadgeParams natural = badge;
    // Without its fixed width the badge reports the size its text needs. If the fixed width is 44
    // and the text with padding needs 52, the badge gets 52, so a wider font does not cut the
    // word.
    natural.width.reset();
    badgeView->setFixedWidth(
        std::max(badgeView->sizeHint().width(), tBadge(natural).sizeHint().width()));
    badgeView->setObjectName(QStringLiteral("statusBadge%1").arg(index));
    line->addWidget(badgeView);
    if (m_vm->canManage(row)) {
        QList<PopupMenu::Item> items;
        for (const StatusEntry &entry : statusEntries(row.status)) {
            // Compares with the row's real status, which is not the same as entry.checked: for a
            // status that is neither active nor inactive no entry is highlighted, though the
            // second still has its check mark.
            const bool current = entry.value == row.status;
            // Each item carries a function that builds its row widget. It captures the entry and
            // the flag by value, since both are loop variables that are gone after this pass.
            items.append(
                {entry.value,
                 [entry, current] {
                     auto *holder = new QWidget;
                     holder->setFixedHeight(48);
                     auto *rowLayout = new QHBoxLayout(holder);
                     rowLayout->setContentsMargins(16, 0, 16, 0);
                     // The current status in the primary colour and bold, the
                     // other in grey, whether or not the entry can be chosen (a
                     // disabled row would grey a label that takes the palette).
                     auto *label =
                         new StyledText(entry.label,
                                        fixedTextStyle(FontFamily::poppins,
                                                       14,
                                                       current ? 700 : 400,
                                                       QColor(current ? AppColors::primary
                                                                      : AppColors::secondaryText),
                                                       1.5),
                                        1,
                                        Qt::AlignLeft | Qt::AlignVCenter);
                     label->setObjectName(QStringLiteral("statusEntryLabel"));
                     rowLayout->addWidget(label, 1);
                     if (entry.checked) {
                         auto *check = new QLabel;
                         check->setPixmap(sharedIcon(ControlIcons::named("check").resourcePath())
                                              .pixmap(16, 16));
                         rowLayout->addWidget(check);
                     }
                     return holder;
                 },
                 entry.enabled});
        }
        auto *arrow = new QLabel;
        arrow->setPixmap(
            sharedIcon(ControlIcons::named("keyboard_arrow_down").resourcePath()).pixmap(20, 20));
        QPointer<UserAccessManagementScreen> self(this);
        // The row parameter refers into the view model's list, so the menu callback keeps a copy
        // that stays valid after a reload.
        const UserAccessRow target = row;
        auto *menu =
            new PopupMenu(arrow, items, QPoint(0, 25), [self, target](const QString &value) {
                // Choosing the status the user already has opens no confirmation.
                if (!self || value == target.status)
                    return;
                // The returned task is dropped on purpose: a QCoro task starts at once and keeps
                // running without its handle.
                self->confirmStatus(target, value == UserAccessManagementVm::kActive ? 1 : 2);
            });
        menu->setObjectName(QStringLiteral("statusMenu%1").arg(index));
        line->addWidget(menu);
    }
    line->addStretch(1);
    return cell;
}

// Keeps the same 77 x 36 cell whether or not the action is allowed. Without permission the cell is
// left empty rather than showing a greyed icon, and the column stays aligned.
QWidget *UserAccessManagementScreen::iconCell(const QString &icon,
                                              const QString &name,
                                              bool enabled,
                                              std::function<void()> onTap)
{
    auto *cell = new QWidget;
    cell->setFixedSize(77, 36);
    auto *line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    if (enabled) {
        auto *button = new QToolButton;
        button->setObjectName(name);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setIcon(
            sharedIcon(ControlIcons::named(icon.toLatin1().constData()).resourcePath()));
        button->setIconSize(QSize(20, 20));
        connect(button, &QToolButton::clicked, this, std::move(onTap));
        line->addWidget(button, 0, Qt::AlignLeft | Qt::AlignVCenter);
    }
    line->addStretch(1);
    return cell;
}

// Makes new widgets for the current page from m_shown, m_page and the view model's rows. Whoever
// changes one of these must call it afterwards, with m_page already in range for m_shown.
void UserAccessManagementScreen::rebuildTable()
{
    DatatableParams params;
    params.rowsPerPage = rowsPerPage;
    // Counts the users the search leaves on all pages, although only one page of rows is added
    // below; the pagination needs the full number.
    params.totalRows = int(m_shown.size());
    params.currentPage = m_page;
    params.rowHeight = 77;
    params.showPagination = true;
    params.isStriped = true;
    QPointer<UserAccessManagementScreen> screen(this);
    params.onPageChanged = [screen](int page) {
        if (!screen)
            return;
        // The page number is kept here rather than in the table, so a turn of the page records it
        // first and then builds that page's rows.
        screen->m_page = page;
        screen->rebuildTable();
    };
    // The order must match the eight cells put together for each row below; a column added or
    // moved here needs the same change there.
    for (const char *ending : {"nama_pengguna",
                               "role",
                               "email",
                               "no_telepon",
                               "divisi",
                               "status",
                               "ubah_email",
                               "pengaturan"}) {
        DatatableColumn column;
        column.label =
            copy(QStringLiteral("user_access_management.column.") + QLatin1String(ending));
        params.columns.append(column);
    }
    // Counts rows within the page, so object names such as userName0 start again on each page and
    // do not identify a user.
    int index = 0;
    // Page 3 starts at (3 - 1) x 10 = 20. With 23 users left, mid(20, 10) returns the last 3, and
    // with none it returns an empty list, so no bounds check is needed.
    const qsizetype first = qsizetype(m_page - 1) * rowsPerPage;
    const QList<UserAccessRow> &rows = m_vm->rows();
    for (const qsizetype at : m_shown.mid(first, rowsPerPage)) {
        // The values in m_shown are positions in the view model's full list, not in the filtered
        // one, so they are looked up there.
        const UserAccessRow &row = rows.at(at);
        // Governs the e-mail button, and statusCell asks the same question for its menu. The
        // settings button is passed true and appears for every user.
        const bool manage = m_vm->canManage(row);
        DatatableRow tableRow;
        StyledText *name = textCell(row.nama, 120, QStringLiteral("userName%1").arg(index));
        StyledText *email = textCell(row.email, 200, QStringLiteral("userEmail%1").arg(index));
        QPointer<UserAccessManagementScreen> self(this);
        const UserAccessRow target = row;
        tableRow.cells = {new TTooltip(row.nama, name, true, 24),
                          textCell(UserAccessWidgets::roleText(row.role),
                                   120,
                                   QStringLiteral("userRole%1").arg(index)),
                          new TTooltip(row.email, email, true, 24),
                          phoneCell(row.noTelp, index),
                          textCell(row.divisi, 120, QStringLiteral("userDivision%1").arg(index)),
                          statusCell(row, index),
                          iconCell(QStringLiteral("edit"),
                                   QStringLiteral("editEmailButton%1").arg(index),
                                   manage,
                                   [self, target] {
                                       if (self)
                                           self->showEditEmailDialog(target);
                                   }),
                          iconCell(QStringLiteral("settings"),
                                   QStringLiteral("editLayananButton%1").arg(index),
                                   true,
                                   [self, target] {
                                       if (self)
                                           self->showEditLayananDialog(target);
                                   })};
        params.rows.append(tableRow);
        ++index;
    }
    m_table->setParams(std::move(params));
    // A last page of 3 rows needs less height than a full page of 10, so the layout is told to ask
    // for the table's size again.
    m_table->updateGeometry();
}

// The list is loaded again when the form's route finishes, whatever it returns: the result is
// ignored, so leaving the form without adding anyone also reloads.
void UserAccessManagementScreen::addUser()
{
    QPointer<UserAccessManagementScreen> self(this);
    const PageRouteInfo route = RegistrationFormRoute();
    QCoro::connect(AppNavigator::instance().push(route), this, [self](const QVariant &) {
        if (self)
            self->m_vm->getBizUserList();
    });
}

// Takes the row by value because the coroutine is suspended while the dialog is open, and a
// reference into the list could go stale by then. Without a modal layer nothing is shown and
// nothing is sent.
QCoro::Task<> UserAccessManagementScreen::confirmStatus(UserAccessRow row, int status)
{
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        co_return;
    const QString word = copy(status == 1 ? QStringLiteral("user_access_management.activate")
                                          : QStringLiteral("user_access_management.nonactivate"));
    QString title = copy(QStringLiteral("user_access_management.active_user_confirmation_title"));
    title.replace(QStringLiteral("[Status]"), word);
    QString partOne =
        copy(QStringLiteral("user_access_management.active_user_confirmation_subtitle_part_one"));
    // Inside the sentence the action reads as a verb in running text
    // ("Anda akan menonaktifkan ..."), not as the title's command word.
    partOne.replace(QStringLiteral("[Status]"),
                    copy(status == 1
                             ? QStringLiteral("user_access_management.activate_in_sentence")
                             : QStringLiteral("user_access_management.nonactivate_in_sentence")));
    // The name goes in after [Status] has been replaced, so a name that happened to contain that
    // marker would be left as it is.
    partOne.replace(QStringLiteral("[UserName]"), row.nama);
    const QString partTwo =
        copy(QStringLiteral("user_access_management.active_user_confirmation_subtitle_part_two"));

    // The buttons must exist before the card that contains them, yet their callbacks need the card
    // to close it. They share this holder, which is filled once the card is made, and its inner
    // pointer turns null when the card is destroyed.
    auto holder = std::make_shared<QPointer<QWidget>>();
    QPointer<UserAccessManagementScreen> self(this);
    Button *cancel = dialogButton(copy(QStringLiteral("cancel")),
                                  ButtonType::secondary,
                                  QStringLiteral("statusConfirmCancel"),
                                  [holder] {
                                      if (*holder)
                                          ModalLayer::closeDialogOf(*holder, false);
                                  });
    Button *confirm = dialogButton(
        copy(status == 1 ? QStringLiteral("user_access_management.activate_user")
                         : QStringLiteral("user_access_management.nonactivate_user")),
        status == 1 ? ButtonType::primary : ButtonType::danger,
        QStringLiteral("statusConfirmButton"),
        [holder, self, row, status] {
            // Without the card or the screen there is nothing left to confirm, so no request is
            // sent.
            if (!*holder || !self)
                return;
            QPointer<QWidget> window = self->window();
            // Covers the window before the request starts, which keeps the user from pressing
            // confirm twice while it runs.
            FullScreenLoading::show(self);
            const QPointer<QWidget> context = self.data();
            QCoro::connect(self->m_vm->updateCmsUserStatus(context, row.userId, status),
                           self.data(),
                           [holder, window, self, row, status](bool done) {
                               // Comes before the result is looked at, so the loading cover goes
                               // away after a failure as well as after a success.
                               if (window)
                                   FullScreenLoading::hide(window);
                               // After a failure the confirmation stays open, so the user can try
                               // again or cancel. If the card has gone in the meantime, the
                               // success popup is skipped too.
                               if (!done || !*holder)
                                   return;
                               // The confirmation is closed first, so the success popup does not
                               // open on top of it.
                               ModalLayer::closeDialogOf(*holder, true);
                               if (self)
                                   self->showStatusSuccess(row, status);
                           });
        });
    TinputContainer *card =
        UserAccessWidgets::resultCard(QStringLiteral("statusConfirmationPopup"),
                                      popupHeading(title),
                                      runs({{partOne, false}, {row.email, true}, {partTwo, false}},
                                           QStringLiteral("statusConfirmText")),
                                      {cancel, confirm});
    *holder = card;
    // Nothing follows the wait and the dialog's result is not used, because the confirm button's
    // callback has already done the work.
    co_await layer->showDialog(card);
}

// Can take the row by reference because its texts are copied into the card before the call
// returns, and the OK callback captures only the holder.
void UserAccessManagementScreen::showStatusSuccess(const UserAccessRow &row, int status)
{
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        return;
    QString partOne =
        copy(QStringLiteral("user_access_management.active_user_success_subtitle_part_one"));
    partOne.replace(QStringLiteral("[UserName]"), row.nama);
    // The full stop is joined to the status word so that both form the closing run of the
    // sentence, styled alike.
    const QString result = copy(status == 1 ? QStringLiteral("user_access_management.active")
                                            : QStringLiteral("user_access_management.nonactive")) +
                           QLatin1Char('.');
    // Filled after the card is built, for the same reason as in confirmStatus.
    auto holder = std::make_shared<QPointer<QWidget>>();
    Button *ok = dialogButton(
        QStringLiteral("OK"), ButtonType::primary, QStringLiteral("statusSuccessOk"), [holder] {
            if (*holder)
                ModalLayer::closeDialogOf(*holder);
        });
    TinputContainer *card = UserAccessWidgets::resultCard(
        QStringLiteral("statusSuccessPopup"),
        popupHeading(copy(QStringLiteral("user_access_management.active_user_success_title"))),
        runs({{partOne, false},
              {row.email, true},
              {copy(QStringLiteral("user_access_management.active_user_success_subtitle_part_two")),
               false},
              {result, true}},
             QStringLiteral("statusSuccessText")),
        {ok});
    *holder = card;
    ModalOptions options;
    options.outcome = true;
    layer->showDialog(card, options);
}

// Guards the view model itself rather than the screen. As the model is the screen's child, the
// callback turns into a no-op once the screen is destroyed, even if a dialog still holds it.
std::function<void()> UserAccessManagementScreen::refreshCallback()
{
    QPointer<UserAccessManagementVm> vm = m_vm;
    return [vm] {
        if (vm)
            vm->getBizUserList();
    };
}

void UserAccessManagementScreen::showEditEmailDialog(const UserAccessRow &row)
{
    // The dialog is created only when there is a layer to show it, so no widget is left without an
    // owner.
    if (ModalLayer *layer = ModalLayer::of(this))
        layer->showDialog(new EditEmail(row.userId, row.email, refreshCallback()));
}

void UserAccessManagementScreen::showEditLayananDialog(const UserAccessRow &row)
{
    // The e-mail and the name come before the id here, while EditEmail takes the id first; mind
    // the order when changing either call.
    if (ModalLayer *layer = ModalLayer::of(this))
        layer->showDialog(
            new EditLayanan(row.email, row.nama, row.userId, row.role, refreshCallback()));
}
