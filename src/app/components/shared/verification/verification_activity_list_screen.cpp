/*
 * Builds the page from a look (texts, names, sizes) and a view model, and keeps the two in step
 * through signals. The search field, the sort header, the page mark and the retry call the view
 * model; its changed() comes back to rebuild(), which chooses between spinner, failure and table
 * and makes the row widgets anew through cellsOf(). buildBody() must run before the connections
 * and rebuild(), since it makes the widgets they touch. Callbacks that reach back to the screen
 * hold it through a QPointer, so a late call finds null instead of a destroyed page.
 */
#include "verification_activity_list_screen.h"

#include "verification_activity_list_vm.h"

#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/closable_card.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/datatable/table_or_spinner.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/page_scroll.h"
#include "app/components/shared/popup/t_snack_bar.h"
#include "app/components/shared/verification/ktp_widgets.h"
#include "app/components/shared/verification/unduh_hasil_verifikasi_menu.h"
#include "app/widgets/button.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/field_icon_button.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tbadge.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "app/widgets/ttext_body.h"
#include "app/widgets/ttext_heading.h"
#include "app/widgets/ttooltip.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

IconLook iconOf(const char *name, int size, QRgb colour)
{
    return IconLook{sharedIcon(KtpWidgets::named(name).resourcePath()), size, QColor(colour)};
}

BadgeColorSet colorsOf(const VerificationActivityListLook::Status &status)
{
    return status.matched ? BadgeColorSet::green() : BadgeColorSet::red();
}

// The action row: the buttons at the start and the search at the end of one
// line; where the line is too short for the search at its preferred width,
// the search goes on a line of its own below the buttons. The row never asks
// for more width than its widest part, so a narrow window does not make the
// page scroll sideways.
class ActionRowLayout : public QLayout
{
public:
    // The order matters: arrange() and the size methods take item 0 for the buttons and item 1 for
    // the search. Handing `parent` to QLayout installs the layout there, and addWidget() then
    // makes both widgets its children.
    ActionRowLayout(QWidget *leading, QWidget *search, QWidget *parent)
        : QLayout(parent)
    {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(16);
        addWidget(leading);
        addWidget(search);
    }
    // QLayout leaves the items of a custom layout to the subclass, so they are deleted here. The
    // widgets inside them are not: their parent widget owns those.
    ~ActionRowLayout() override
    {
        while (QLayoutItem *item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem *item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override
    {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    // A dry run of arrange(), so the height promised for a width is the one that setGeometry()
    // then uses.
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    // Needs both items in place. The height is that of a single line; the room for a second line
    // is asked for through heightForWidth().
    QSize minimumSize() const override
    {
        const QSize leading = m_items.at(0)->minimumSize();
        const QSize search = m_items.at(1)->minimumSize();
        return {std::max(leading.width(), search.width()),
                std::max(leading.height(), search.height())};
    }
    QSize sizeHint() const override
    {
        const QSize leading = m_items.at(0)->sizeHint();
        const QSize search = m_items.at(1)->sizeHint();
        return {leading.width() + spacing() + search.width(),
                std::max(leading.height(), search.height())};
    }
    void setGeometry(const QRect &rect) override
    {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }

private:
    // Places the two parts (when `apply`); answers the height they take.
    int arrange(const QRect &rect, bool apply) const
    {
        QLayoutItem *leading = m_items.at(0);
        QLayoutItem *search = m_items.at(1);
        const int leadingWidth = std::min(leading->sizeHint().width(), rect.width());
        const int leadingHeight = leading->sizeHint().height();
        // The search's preferred width is the most it takes.
        const int searchWidth = search->maximumSize().width();
        const int searchHeight = search->sizeHint().height();
        // The test takes the search's maximum, not its hint. With buttons 300 wide and a maximum
        // of 350 the row needs 300 + 16 + 350 = 666: at 666 the search stays beside them, at 665
        // it moves below.
        const bool oneLine = leadingWidth + spacing() + searchWidth <= rect.width();
        if (oneLine) {
            const int height = std::max(leadingHeight, searchHeight);
            if (apply) {
                leading->setGeometry(QRect(rect.x(),
                                           rect.y() + (height - leadingHeight) / 2,
                                           leadingWidth,
                                           leadingHeight));
                const int width = std::min(searchWidth, rect.width() - leadingWidth - spacing());
                // QRect::right() is x + width - 1, hence the + 1. In a row from 0 that is 1000
                // wide, a search of 350 starts at 999 + 1 - 350 = 650 and ends flush with the row.
                search->setGeometry(QRect(rect.right() + 1 - width,
                                          rect.y() + (height - searchHeight) / 2,
                                          width,
                                          searchHeight));
            }
            return height;
        }
        // Buttons 45 high put the search at 45 + 16 = 61; with a search 50 high the row answers
        // 111.
        const int below = leadingHeight + spacing();
        if (apply) {
            leading->setGeometry(QRect(rect.x(), rect.y(), leadingWidth, leadingHeight));
            search->setGeometry(QRect(
                rect.x(), rect.y() + below, std::min(searchWidth, rect.width()), searchHeight));
        }
        return below + searchHeight;
    }

    QList<QLayoutItem *> m_items;
};

} // namespace

// `look` is kept by reference and must outlive the screen, and `vm` must not be null, as its
// search text is read in the initialiser. rebuild() is left to the subclass because it can reach
// the pure virtual cellsOf(), which cannot run until the subclass is constructed.
VerificationActivityListScreen::VerificationActivityListScreen(
    const VerificationActivityListLook &look,
    VerificationActivityListVm *vm,
    UnduhHasilVerifikasiMenu *menu,
    QWidget *parent)
    : QWidget(parent)
    , m_look(look)
    , m_listVm(vm)
    , m_search(new TextEditingController(vm->search(), this))
    , m_menu(menu)
{
    setObjectName(look.screenName);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildBody());

    // The kept search text stands in the field (the filter in force is
    // visible); only a change of the field starts a search.
    QPointer<VerificationActivityListScreen> self(this);
    // A call restarts the view model's search wait, so a keystroke that changes both text and
    // cursor still leads to one load. The clear button follows at once if the look asks for it;
    // otherwise it waits for the next rebuild().
    const auto searchChanged = [self] {
        if (!self)
            return;
        self->m_listVm->onSearchChanged(self->m_search->text());
        if (self->m_look.clearFollowsTyping)
            self->m_clearButton->setVisible(!self->m_search->text().isEmpty());
    };
    connect(m_search, &TextEditingController::changed, this, searchChanged);
    // A move of the cursor or the selection counts as a change of the field
    // too (it searches again from page 1), though the controller hears only
    // the text.
    if (QLineEdit *line = m_searchField->lineEdit()) {
        connect(line, &QLineEdit::cursorPositionChanged, this, searchChanged);
        connect(line, &QLineEdit::selectionChanged, this, searchChanged);
    }
    connect(m_listVm, &VerificationActivityListVm::changed, this, [self] {
        if (self)
            self->rebuild();
    });
    // fail() emits changed() first, so rebuild() has already run when the message is shown. The
    // check keeps an empty optional from being dereferenced.
    connect(m_listVm, &VerificationActivityListVm::loadFailed, this, [self] {
        if (self && self->m_listVm->failure())
            LoadFailurePanel::tell(self, *self->m_listVm->failure());
    });
}

// The refresh callback lives in the frame, while the view model is not the page's child. It
// therefore has a QPointer of its own and does nothing once the model is gone.
GlobalLayout *VerificationActivityListScreen::framed(VerificationActivityListScreen *screen)
{
    const VerificationActivityListLook &look = screen->m_look;
    GlobalLayout::Params params;
    params.appBarServices = {AppBarServices{look.appBarLogo, 14}};
    params.activeKey = look.activeKey;
    params.drawerModel = look.menu();
    params.body = screen;
    QPointer<VerificationActivityListVm> model(screen->m_listVm);
    params.onRefresh = [model] {
        if (model)
            model->getActivityList();
    };
    return new GlobalLayout(std::move(params));
}

// With the prefix "ktp_daftar_aktivitas." the key "pelajari_status" is looked up as
// "ktp_daftar_aktivitas.pelajari_status". The legend's "ok" goes to AppCopy without a prefix.
QString VerificationActivityListScreen::text(const QString &key) const
{
    return AppCopy::instance().tr(m_look.keyPrefix + key);
}

// A name may carry %1, which the caller fills with the row: the prefix "ktp" and "ListStatus%1"
// become "ktpListStatus3" for row 3.
QString VerificationActivityListScreen::nameOf(const char *name) const
{
    return m_look.objectPrefix + QLatin1String(name);
}

// The first match wins. The look must hold at least one status, since last() may not be called on
// an empty list. The result points into the look and lives as long as it does.
const VerificationActivityListLook::Status &
VerificationActivityListScreen::statusOf(int status) const
{
    for (const VerificationActivityListLook::Status &entry : m_look.statuses) {
        if (entry.status == status)
            return entry;
    }
    return m_look.statuses.last();
}

QWidget *VerificationActivityListScreen::buildBody()
{
    auto *box = new PageCard;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(0);
    auto *heading = new TtextHeading(
        text(m_look.headingKey), 20, 500, Qt::AlignLeft, QColor(AppColors::darkText));
    heading->setObjectName(nameOf("ListHeading"));
    column->addWidget(heading);
    column->addSpacing(m_look.headingGap);
    // Both translations are escaped because the label reads rich text: an ampersand or angle
    // bracket in them shows as written, and the bold around the second is the one piece of
    // formatting.
    const QString subheader = text(m_look.subheaderKey).toHtmlEscaped() + QStringLiteral(" <b>") +
                              text(m_look.subheaderBoldKey).toHtmlEscaped() +
                              QStringLiteral("</b>");
    auto *sub = new TtextBody(
        subheader, 16, 400, Qt::AlignLeft, QColor(AppColors::secondaryText), FontFamily::mulish);
    sub->setTextFormat(Qt::RichText);
    sub->setWordWrap(true);
    column->addWidget(sub);
    column->addSpacing(24);

    // The action row (ActionRowLayout): the new check and the statement menu
    // on the left, the search on the right, or below them in a narrow page.
    auto *leading = new QWidget;
    auto *buttons = new QHBoxLayout(leading);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(16);
    ButtonParams submit;
    submit.label = text(m_look.submitKey);
    submit.type = ButtonType::primary;
    submit.size = ButtonSize::medium;
    submit.fontSize = 14;
    submit.height = 45;
    submit.mainAxisSize = MainAxisSize::min;
    submit.onPressed = m_look.pushSubmission;
    auto *submitButton = new Button(submit);
    submitButton->setObjectName(nameOf("ListSubmitButton"));
    buttons->addWidget(submitButton);
    buttons->addWidget(m_menu);

    QPointer<VerificationActivityListScreen> self(this);
    m_clearButton = new FieldIconButton(
        KtpWidgets::named("close"), 18, QColor(AppColors::secondaryText), [self] {
            if (self)
                self->m_search->clear();
        });
    m_clearButton->setObjectName(nameOf("ListSearchClear"));
    Input::Params search;
    search.placeholder = text(m_look.searchPlaceholderKey);
    search.prefixIcon = KtpWidgets::named("search");
    search.suffixIcon = m_clearButton;
    search.size = m_look.searchSize;
    search.controller = m_search;
    search.fontFamily = FontFamily::mulish;
    search.maxLength = Input::kSearchMaxLength;
    m_searchField = new Input(search);
    m_searchField->setObjectName(nameOf("ListSearch"));
    // 350 wide; on a line of its own below the buttons where the page has no room
    // for it beside them.
    m_searchField->setMinimumWidth(180);
    // ActionRowLayout reads this maximum as the width the search wants. Without it the field would
    // report Qt's huge default maximum and not fit beside the buttons.
    m_searchField->setMaximumWidth(350);
    m_searchField->setSizePolicy(QSizePolicy::Expanding,
                                 m_searchField->sizePolicy().verticalPolicy());
    auto *actions = new QWidget;
    actions->setObjectName(nameOf("ListActions"));
    new ActionRowLayout(leading, m_searchField, actions);
    column->addWidget(actions);
    column->addSpacing(24);

    // No columns yet: the first rebuild() brings them. It also gives row height, pagination and
    // stripes again, so a change here has to be made there too.
    DatatableParams tableParams;
    tableParams.rowsPerPage = m_listVm->pageSize();
    tableParams.rowHeight = 77;
    tableParams.showPagination = true;
    tableParams.isStriped = true;
    m_table = new Datatable(tableParams);
    m_table->setObjectName(nameOf("ListTable"));
    const TableOrSpinner stack =
        TableOrSpinner::of(m_table, nameOf("ListSpinner"), nameOf("ListLoadFailure"));
    m_tableOrSpinner = stack.stack;
    m_failureView = stack.failure;
    m_failureView->setOnRetry([self] {
        if (self)
            self->m_listVm->getActivityList();
    });
    column->addWidget(m_tableOrSpinner);

    return pageScroll(nameOf("ListScroll"), box);
}

// Qt sends this event again when a hidden page is shown once more; the flag lets the first one
// alone start a load.
void VerificationActivityListScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_firstShown)
        return;
    m_firstShown = true;
    // After the first frame: the kept page, order and search, or the first
    // page of a view model made with the page. The page's one load on opening.
    QPointer<VerificationActivityListScreen> self(this);
    // The load emits changed() as it starts, and the rebuild() that follows clears
    // m_rowsFromBefore. The zero delay makes that happen from the event loop, outside showEvent().
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->m_listVm->getActivityList();
    });
}

// The clipboard gets the reference in its own case though the cell shows capitals: "ab12" is seen
// as "AB12" and copied as "ab12". Without a messenger the copy still happens, just unannounced.
void VerificationActivityListScreen::copyReference(const QString &noRef)
{
    QGuiApplication::clipboard()->setText(noRef);
    if (SnackBarMessenger *messenger = SnackBarMessenger::of(this))
        messenger->showSnackBar(tSnackBar::show(text(QStringLiteral("success_copy_id"))));
}

void VerificationActivityListScreen::showStatusLegend()
{
    // Looked up before anything is made: with no layer to take them, the parentless widgets below
    // would leak.
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        return;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TtextHeading(text(QStringLiteral("pelajari_status")),
                                       18,
                                       600,
                                       Qt::AlignLeft,
                                       QColor(AppColors::darkText)));
    column->addSpacing(m_look.legendIntroGap);
    auto *intro = new TtextBody(text(m_look.legendIntroKey),
                                16,
                                400,
                                Qt::AlignLeft,
                                QColor(AppColors::secondaryText),
                                FontFamily::mulish);
    intro->setWordWrap(true);
    column->addWidget(intro);
    column->addSpacing(24);
    for (const VerificationActivityListLook::Status &status : m_look.statuses) {
        auto *row = new QHBoxLayout;
        row->setSpacing(16);
        BadgeParams badge;
        badge.text = text(status.textKey);
        // One width for all badges lets the descriptions line up, starting 127 + 16 = 143 from the
        // left.
        badge.width = 127;
        badge.colors = colorsOf(status);
        row->addWidget(new tBadge(badge), 0, Qt::AlignTop);
        auto *description = new TtextBody(text(status.descriptionKey),
                                          14,
                                          400,
                                          Qt::AlignLeft,
                                          QColor(AppColors::secondaryText),
                                          FontFamily::mulish);
        description->setWordWrap(true);
        row->addWidget(description, 1);
        column->addLayout(row);
        column->addSpacing(m_look.legendEntryGap);
    }
    // The last entry has already added its own gap, so the room above the button is the sum of
    // both: gaps of 16 and 8 give 24.
    column->addSpacing(m_look.legendEndGap);
    // The card is made before its button because the button's callback needs the dialog it closes.
    // `column` still lays out `content` inside the card, so the button added later lands there.
    auto *dialog = closableCard(content, 500, m_look.legendMargins, nameOf("StatusLegend"));
    ButtonParams ok;
    ok.label = AppCopy::instance().tr(QStringLiteral("ok"));
    ok.type = ButtonType::primary;
    ok.size = ButtonSize::expanded;
    ok.height = 52;
    if (m_look.legendOkFontSize)
        ok.fontSize = *m_look.legendOkFontSize;
    ok.mainAxisSize = MainAxisSize::max;
    ok.onPressed = [dialog] { ModalLayer::closeDialogOf(dialog); };
    auto *okButton = new Button(ok);
    okButton->setObjectName(nameOf("StatusLegendOk"));
    column->addWidget(okButton);
    layer->showDialog(dialog);
}

QWidget *VerificationActivityListScreen::referenceCell(const QString &noRef, int row)
{
    QPointer<VerificationActivityListScreen> self(this);
    // The reference in upper case with its tooltip, and the copy button.
    auto *reference = new QWidget;
    reference->setObjectName(nameOf("ListReference%1").arg(row));
    auto *referenceColumn = new QVBoxLayout(reference);
    referenceColumn->setContentsMargins(0, 0, 0, 0);
    referenceColumn->setSpacing(4);
    auto *refText = new ElidedLabel;
    refText->setObjectName(nameOf("ListReferenceText%1").arg(row));
    refText->setFont(KtpWidgets::font(FontFamily::mulish, 14, 400));
    refText->setColor(QColor(AppColors::darkText));
    refText->setText(noRef.toUpper());
    refText->setFixedWidth(65);
    referenceColumn->addWidget(new TTooltip(noRef.toUpper(), refText, true, 10));
    ButtonParams copy;
    copy.label = text(m_look.copyKey);
    copy.type = ButtonType::grey;
    copy.size = ButtonSize::small;
    copy.fontSize = 11;
    copy.height = 22;
    copy.mainAxisSize = MainAxisSize::min;
    copy.icon = iconOf("copy_all_outlined", 16, AppColors::secondaryText);
    // `noRef` is captured by value, so the button copies its own row's reference even after the
    // view model has replaced its rows.
    copy.onPressed = [self, noRef] {
        if (self)
            self->copyReference(noRef);
    };
    auto *copyButton = new Button(copy);
    copyButton->setObjectName(nameOf("ListCopy%1").arg(row));
    referenceColumn->addWidget(copyButton, 0, Qt::AlignLeft);
    return reference;
}

QWidget *
VerificationActivityListScreen::textCell(const QString &shown, int width, const char *name, int row)
{
    StyledText *label = KtpWidgets::cellText(shown, width);
    label->setObjectName(nameOf("List") + QLatin1String(name) + QString::number(row));
    return label;
}

QWidget *VerificationActivityListScreen::nameCell(const QString &name, int row)
{
    QWidget *label = textCell(name, 128, "Name", row);
    return new TTooltip(name, label, true, 24);
}

// A number that no entry lists shows both the text and the colour of the look's last status.
QWidget *VerificationActivityListScreen::statusCell(int status, int row)
{
    const VerificationActivityListLook::Status &look = statusOf(status);
    BadgeParams badge;
    badge.text = text(look.textKey);
    badge.width = m_look.statusBadgeWidth;
    badge.colors = colorsOf(look);
    auto *cell = new tBadge(badge);
    cell->setObjectName(nameOf("ListStatus%1").arg(row));
    return cell;
}

QWidget *VerificationActivityListScreen::detailCell(int row, std::function<void()> open)
{
    auto *detail = new KtpWidgets::TextLink(text(m_look.detailKey));
    detail->setObjectName(nameOf("ListDetail%1").arg(row));
    connect(detail, &QAbstractButton::clicked, this, std::move(open));
    return detail;
}

// On opening it passes through three states. The subclass's first call finds no load running but
// m_rowsFromBefore set: spinner, and a table with columns only. The call at the load's start
// clears that flag, shows the spinner and returns early. The call at the load's end fills the
// table with the new rows, or with none after a failure.
void VerificationActivityListScreen::rebuild()
{
    m_clearButton->setVisible(!m_search->text().isEmpty());
    // The spinner stands in the table's place while a page loads: the table
    // is filled when its rows come (rebuilding it with the last rows first
    // was a third of the time a list took to open).
    if (m_listVm->isLoading())
        m_rowsFromBefore = false;
    TableOrSpinner::show(
        m_tableOrSpinner, m_listVm->isLoading() || m_rowsFromBefore, m_listVm->failure());
    // The table keeps its last rows and the stack its last minimum height meanwhile, so the page
    // does not collapse during a load.
    if (m_listVm->isLoading())
        return;

    DatatableParams params;
    params.rowsPerPage = m_listVm->pageSize();
    params.sortAscending = m_listVm->sortAscending();
    params.sortColumnIndex = m_listVm->sortColumnIndex();
    // The server's count over all pages, not the rows held: 45 checks at 10 a page make five
    // pages.
    params.totalRows = m_listVm->total();
    params.rowHeight = 77;
    params.showPagination = true;
    params.isStriped = true;
    params.currentPage = m_listVm->page();
    QPointer<VerificationActivityListScreen> self(this);
    params.onPageChanged = [self](int page) {
        if (self)
            self->m_listVm->onPageChange(page);
    };
    // Counted from 0: 4 is the fifth column, and the status follows at 5. The look's columnKeys
    // must keep this order, or the sort and the legend land on the wrong headers.
    const int timeColumn = VerificationActivityListVm::kSortableColumn;
    for (int index = 0; index < m_look.columnKeys.size(); ++index) {
        DatatableColumn column;
        column.label = text(m_look.columnKeys.at(index));
        if (index == timeColumn) {
            // The table's own direction is ignored, because onSort() works out the new order
            // itself.
            column.onSort = [self](int columnIndex, bool) {
                if (self)
                    self->m_listVm->onSort(columnIndex);
            };
        } else if (index == timeColumn + 1) {
            column.onTap = [self] {
                if (self)
                    self->showStatusLegend();
            };
            column.trailingIcon = iconOf("help_outline", 18, AppColors::secondaryText);
        }
        params.columns.append(column);
    }
    // Before the page's first load the table gets its columns only.
    for (int row = 0; !m_rowsFromBefore && row < m_listVm->rowCount(); ++row) {
        // `row` counts within the page held, so the first row of page 3 is row 0 again and object
        // names repeat from page to page.
        DatatableRow tableRow;
        tableRow.cells = cellsOf(row);
        params.rows.append(tableRow);
    }
    m_table->setParams(std::move(params));
    m_table->updateGeometry();
    // Read after setParams(), so it counts the new rows. It keeps the stack from being squeezed
    // below the table's height.
    m_tableOrSpinner->setMinimumHeight(m_table->minimumSizeHint().height());
}
