#include "id_verification_activity_list_screen.h"

#include "id_verification_activity_list_vm.h"
#include "unduh_hasil_verifikasi_menu.h"

#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/t_snack_bar.h"
#include "app/screen/analisa_ktp/analisa_ktp_detail_popup/analisa_ktp_detail_popup.h"
#include "app/screen/analisa_ktp/ktp_widgets.h"
#include "app/widgets/button.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/field_icon_button.h"
#include "app/widgets/tbadge.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "app/widgets/ttext_body.h"
#include "app/widgets/ttext_heading.h"
#include "app/widgets/ttooltip.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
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

QString copyText(const QString &key)
{
    return AppCopy::instance().tr(key);
}

QString listText(const char *key)
{
    return copyText(QStringLiteral("ktp_daftar_aktivitas.") + QLatin1String(key));
}

BadgeColorSet statusColors(int status)
{
    return status == 2 ? BadgeColorSet::green() : BadgeColorSet::red();
}

QString statusText(int status)
{
    return status == 2 ? listText("sesuai") : listText("tidak_sesuai");
}

IconLook iconOf(const char *name, int size, QRgb colour)
{
    return IconLook{QIcon(KtpWidgets::named(name).resourcePath()), size, QColor(colour)};
}

} // namespace

IdVerificationActivityListScreen::IdVerificationActivityListScreen(IdVerificationActivityListVm *vm,
                                                                   QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_search(new TextEditingController(vm->search(), this))
{
    setObjectName(QStringLiteral("idVerificationActivityListScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildBody());

    // The kept search text stands in the field (the filter in force is
    // visible); only a change of the field starts a search.
    QPointer<IdVerificationActivityListScreen> self(this);
    const auto searchChanged = [self] {
        if (self)
            self->m_vm->onSearchChanged(self->m_search->text());
    };
    connect(m_search, &TextEditingController::changed, this, searchChanged);
    // A move of the cursor or the selection counts as a change of the field
    // too (it searches again from page 1), though the controller hears only
    // the text.
    if (QLineEdit *line = m_searchField->lineEdit()) {
        connect(line, &QLineEdit::cursorPositionChanged, this, searchChanged);
        connect(line, &QLineEdit::selectionChanged, this, searchChanged);
    }
    connect(m_vm, &IdVerificationActivityListVm::changed, this, [self] {
        if (self)
            self->rebuild();
    });
    rebuild();
}

GlobalLayout *IdVerificationActivityListScreen::page(IdVerificationActivityListVm *vm)
{
    auto *screen = new IdVerificationActivityListScreen(vm);
    GlobalLayout::Params params;
    params.appBarServices = {
        AppBarServices{QStringLiteral("assets/images/verifikasiktp_appbar_logo.svg"), 14}};
    params.activeKey = QStringLiteral("daftar_aktivitas_ktp");
    params.drawerModel = AppDrawerModel::analisaKtp();
    params.body = screen;
    QPointer<IdVerificationActivityListVm> model(vm);
    params.onRefresh = [model] {
        if (model)
            model->getActivityList();
    };
    return new GlobalLayout(std::move(params));
}

QWidget *IdVerificationActivityListScreen::buildBody()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ktpListScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 24, 24);

    auto *box = new KtpWidgets::BoxFrame;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(0);
    auto *heading =
        new TtextHeading(listText("header"), 20, 500, Qt::AlignLeft, QColor(AppColors::darkText));
    heading->setObjectName(QStringLiteral("ktpListHeading"));
    column->addWidget(heading);
    column->addSpacing(8);
    const QString subheader = listText("subheader").toHtmlEscaped() + QStringLiteral(" <b>") +
                              listText("subheader_2").toHtmlEscaped() + QStringLiteral("</b>");
    auto *sub = new TtextBody(
        subheader, 16, 400, Qt::AlignLeft, QColor(AppColors::secondaryText), FontFamily::mulish);
    sub->setTextFormat(Qt::RichText);
    sub->setWordWrap(true);
    column->addWidget(sub);
    column->addSpacing(24);

    // The action row: the new check and the statement menu on the left, the
    // search on the right; they wrap under each other only when the page is
    // too narrow for both.
    auto *actions = new QHBoxLayout;
    actions->setSpacing(16);
    ButtonParams submit;
    submit.label = listText("ajukan_button");
    submit.type = ButtonType::primary;
    submit.size = ButtonSize::medium;
    submit.fontSize = 14;
    submit.height = 45;
    submit.mainAxisSize = MainAxisSize::min;
    submit.onPressed = [] { AppNavigator::instance().push(AnalisaKtpAjukanRoute()); };
    auto *submitButton = new Button(submit);
    submitButton->setObjectName(QStringLiteral("ktpListSubmitButton"));
    actions->addWidget(submitButton);
    m_menu = new UnduhHasilVerifikasiKtpMenu;
    actions->addWidget(m_menu);
    actions->addStretch(1);

    QPointer<IdVerificationActivityListScreen> self(this);
    m_clearButton = new FieldIconButton(
        KtpWidgets::named("close"), 18, QColor(AppColors::secondaryText), [self] {
            if (self)
                self->m_search->clear();
        });
    m_clearButton->setObjectName(QStringLiteral("ktpListSearchClear"));
    Input::Params search;
    search.placeholder = listText("search_placeholder");
    search.prefixIcon = KtpWidgets::named("search");
    search.suffixIcon = m_clearButton;
    search.size = Input::Size::medium;
    search.controller = m_search;
    search.fontFamily = FontFamily::mulish;
    m_searchField = new Input(search);
    m_searchField->setObjectName(QStringLiteral("ktpListSearch"));
    m_searchField->setFixedWidth(350);
    actions->addWidget(m_searchField, 0, Qt::AlignVCenter);
    column->addLayout(actions);
    column->addSpacing(24);

    m_tableOrSpinner = new QStackedWidget;
    DatatableParams tableParams;
    tableParams.rowsPerPage = IdVerificationActivityListVm::kPageSize;
    tableParams.rowHeight = 77;
    tableParams.showPagination = true;
    tableParams.isStriped = true;
    m_table = new Datatable(tableParams);
    m_table->setObjectName(QStringLiteral("ktpListTable"));
    m_tableOrSpinner->addWidget(m_table);
    auto *spinnerHolder = new QWidget;
    auto *spinnerLayout = new QHBoxLayout(spinnerHolder);
    auto *spinner = new TcircularProgressIndicator;
    spinner->setObjectName(QStringLiteral("ktpListSpinner"));
    spinnerLayout->addWidget(spinner, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_tableOrSpinner->addWidget(spinnerHolder);
    column->addWidget(m_tableOrSpinner);

    outer->addWidget(box);
    outer->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

void IdVerificationActivityListScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_firstShown)
        return;
    m_firstShown = true;
    // After the first frame: the kept page, order and search.
    QPointer<IdVerificationActivityListScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->m_vm->getActivityList();
    });
}

void IdVerificationActivityListScreen::openDetail(const QString &verificationId)
{
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        return;
    ModalOptions options;
    options.barrierDismissible = false;
    layer->showDialog(new AnalisaKtpDetailPopup(verificationId), options);
}

void IdVerificationActivityListScreen::copyReference(const QString &noRef)
{
    QGuiApplication::clipboard()->setText(noRef);
    if (SnackBarMessenger *messenger = SnackBarMessenger::of(this))
        messenger->showSnackBar(tSnackBar::show(listText("success_copy_id")));
}

void IdVerificationActivityListScreen::showStatusLegend()
{
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        return;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TtextHeading(
        listText("pelajari_status"), 18, 600, Qt::AlignLeft, QColor(AppColors::darkText)));
    column->addSpacing(8);
    auto *intro = new TtextBody(listText("desc_status_aktivitas"),
                                16,
                                400,
                                Qt::AlignLeft,
                                QColor(AppColors::secondaryText),
                                FontFamily::mulish);
    intro->setWordWrap(true);
    column->addWidget(intro);
    column->addSpacing(24);
    const auto entry = [column](int status, const char *descriptionKey) {
        auto *row = new QHBoxLayout;
        row->setSpacing(16);
        BadgeParams badge;
        badge.text = statusText(status);
        badge.width = 127;
        badge.colors = statusColors(status);
        row->addWidget(new tBadge(badge), 0, Qt::AlignTop);
        auto *text = new TtextBody(listText(descriptionKey),
                                   14,
                                   400,
                                   Qt::AlignLeft,
                                   QColor(AppColors::secondaryText),
                                   FontFamily::mulish);
        text->setWordWrap(true);
        row->addWidget(text, 1);
        column->addLayout(row);
        column->addSpacing(16);
    };
    entry(2, "popup.desc_sesuai");
    entry(0, "popup.desc_tidak_sesuai");
    column->addSpacing(16);
    auto *dialog = KtpWidgets::closableCard(
        content, 500, QMargins(32, 40, 32, 32), QStringLiteral("ktpStatusLegend"));
    ButtonParams ok;
    ok.label = copyText(QStringLiteral("ok"));
    ok.type = ButtonType::primary;
    ok.size = ButtonSize::expanded;
    ok.height = 52;
    ok.mainAxisSize = MainAxisSize::max;
    ok.onPressed = [dialog] { ModalLayer::closeDialogOf(dialog); };
    auto *okButton = new Button(ok);
    okButton->setObjectName(QStringLiteral("ktpStatusLegendOk"));
    column->addWidget(okButton);
    layer->showDialog(dialog);
}

QList<QWidget *> IdVerificationActivityListScreen::cellsOf(const IdVerificationActivityItem &item,
                                                           int index)
{
    QPointer<IdVerificationActivityListScreen> self(this);

    // The reference in upper case with its tooltip, and the copy button.
    auto *reference = new QWidget;
    reference->setObjectName(QStringLiteral("ktpListReference%1").arg(index));
    auto *referenceColumn = new QVBoxLayout(reference);
    referenceColumn->setContentsMargins(0, 0, 0, 0);
    referenceColumn->setSpacing(4);
    auto *refText = new ElidedLabel;
    refText->setObjectName(QStringLiteral("ktpListReferenceText%1").arg(index));
    refText->setFont(KtpWidgets::font(FontFamily::mulish, 14, 400));
    refText->setColor(QColor(AppColors::darkText));
    refText->setText(item.noRef.toUpper());
    refText->setFixedWidth(65);
    referenceColumn->addWidget(new TTooltip(item.noRef.toUpper(), refText, true, 10));
    ButtonParams copy;
    copy.label = listText("table.content.button_copy_id");
    copy.type = ButtonType::grey;
    copy.size = ButtonSize::small;
    copy.fontSize = 11;
    copy.height = 22;
    copy.mainAxisSize = MainAxisSize::min;
    copy.icon = iconOf("content_copy", 16, AppColors::secondaryText);
    const QString noRef = item.noRef;
    copy.onPressed = [self, noRef] {
        if (self)
            self->copyReference(noRef);
    };
    auto *copyButton = new Button(copy);
    copyButton->setObjectName(QStringLiteral("ktpListCopy%1").arg(index));
    referenceColumn->addWidget(copyButton, 0, Qt::AlignLeft);

    auto *noKtp = KtpWidgets::cellText(item.noKtp, 140);
    noKtp->setObjectName(QStringLiteral("ktpListNoKtp%1").arg(index));
    auto *nameLabel = KtpWidgets::cellText(item.namaLengkap, 128);
    nameLabel->setObjectName(QStringLiteral("ktpListName%1").arg(index));
    auto *name = new TTooltip(item.namaLengkap, nameLabel, true, 24);
    const QString birth = item.tglLahir == QLatin1String("N/A") ? QString() : item.tglLahir;
    auto *birthDate = KtpWidgets::cellText(birth, 140);
    birthDate->setObjectName(QStringLiteral("ktpListBirthDate%1").arg(index));
    auto *time = KtpWidgets::cellText(item.waktuPengajuan, 140);
    time->setObjectName(QStringLiteral("ktpListTime%1").arg(index));

    BadgeParams badge;
    badge.text = statusText(item.status);
    badge.width = 102;
    badge.colors = statusColors(item.status);
    auto *status = new tBadge(badge);
    status->setObjectName(QStringLiteral("ktpListStatus%1").arg(index));

    auto *detail = new KtpWidgets::TextLink(listText("table.content.view_detail"));
    detail->setObjectName(QStringLiteral("ktpListDetail%1").arg(index));
    const QString id = item.id;
    connect(detail, &QAbstractButton::clicked, this, [self, id] {
        if (self)
            self->openDetail(id);
    });

    return {reference, noKtp, name, birthDate, time, status, detail};
}

void IdVerificationActivityListScreen::rebuild()
{
    m_clearButton->setVisible(!m_search->text().isEmpty());
    m_tableOrSpinner->setCurrentIndex(m_vm->isLoading() ? 1 : 0);

    DatatableParams params;
    params.rowsPerPage = IdVerificationActivityListVm::kPageSize;
    params.sortAscending = m_vm->sortAscending();
    params.sortColumnIndex = m_vm->sortColumnIndex();
    params.totalRows = m_vm->total();
    params.rowHeight = 77;
    params.showPagination = true;
    params.isStriped = true;
    params.currentPage = m_vm->page();
    QPointer<IdVerificationActivityListScreen> self(this);
    params.onPageChanged = [self](int page) {
        if (self)
            self->m_vm->onPageChange(page);
    };
    const auto column = [](const char *key) {
        DatatableColumn c;
        c.label = listText(key);
        return c;
    };
    DatatableColumn time = column("table.header.waktu_pengajuan");
    time.onSort = [self](int columnIndex, bool) {
        if (self)
            self->m_vm->onSort(columnIndex);
    };
    DatatableColumn status = column("table.header.status");
    status.onTap = [self] {
        if (self)
            self->showStatusLegend();
    };
    status.trailingIcon = iconOf("help_outline", 18, AppColors::secondaryText);
    params.columns = {column("table.header.id"),
                      column("table.header.no_ktp"),
                      column("table.header.nama_nasabah"),
                      column("table.header.tgl_lahir"),
                      time,
                      status,
                      column("table.header.aksi")};
    int index = 0;
    for (const IdVerificationActivityItem &item : m_vm->items()) {
        DatatableRow row;
        row.cells = cellsOf(item, index++);
        params.rows.append(row);
    }
    m_table->setParams(std::move(params));
    m_table->updateGeometry();
    m_tableOrSpinner->setMinimumHeight(m_table->minimumSizeHint().height());
}
