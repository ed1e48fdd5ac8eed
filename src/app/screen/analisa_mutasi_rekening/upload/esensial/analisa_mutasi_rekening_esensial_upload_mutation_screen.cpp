/*
 * Lays out the Esensial upload form once and then keeps it in step with its view model, which
 * holds the session name, the files and the bank names. Edits go to the view model through its
 * setters, and its changed signal brings rebuild(), which refreshes the name field, alerts, rows
 * and submit button. The first show resets the view model and fetches the bank names; the
 * destructor empties it again, and both leave it alone while an upload is running. Submitting
 * passes through send(), which needs a session before it uploads under a progress popup.
 */
#include "analisa_mutasi_rekening_esensial_upload_mutation_screen.h"

#include "analisa_mutasi_rekening_esensial_upload_mutation_vm.h"

#include "app/components/shared/amr_package/analisa_mutasi_rekening_setting_vm.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/file_picker/file_dropzone.h"
#include "app/components/shared/form/form.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/input_password.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/components/shared/upload_form/pdf_page_count_loader.h"
#include "app/components/shared/upload_form/upload_form_parts.h"
#include "app/widgets/button.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/status_indicator.h"
#include "app/widgets/text_style.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The form's colours by the role they play here.
namespace C {
QColor textHeading()
{
    return QColor(AppColors::darkText);
}
QColor textBody()
{
    return QColor(AppColors::secondaryText);
}
QColor textMuted()
{
    return QColor(AppColors::hint);
}
QColor cardBorder()
{
    return QColor(AppColors::border);
}
QColor footerBackground()
{
    return QColor(AppColors::grey50);
}
QColor separatorGrey()
{
    return QColor(AppColors::spinnerGrey);
}
} // namespace C

// Adds the group prefix, so "header" looks up "amr_unggah_mutasi.header". Texts from other groups
// have to go through AppCopy directly, as the bank list and package status texts do.
QString copyOf(const QString &key)
{
    return AppCopy::instance().tr(QStringLiteral("amr_unggah_mutasi.") + key);
}

using UploadFormParts::label;

// Used for the empty table at build time and again for each new set of rows, so both have the same
// columns. The column order must match the order of the cells that rebuildRows() puts in a line.
DatatableParams tableParams()
{
    DatatableParams table;
    table.rowHeight = 82;
    table.columns = {{copyOf("table.header.no"), false, {}, std::nullopt},
                     {copyOf("table.header.berkas"), false, {}, std::nullopt},
                     {copyOf("table.header.nama_bank"), false, {}, std::nullopt},
                     {copyOf("table.header.kata_sandi"), false, {}, std::nullopt},
                     {copyOf("table.header.aksi"), false, {}, Qt::AlignCenter}};
    return table;
}

// The bank's name serves as both the shown text and the value, so a row's selectedBank can be
// handed straight back to a new select as its initial value.
OptionList bankOptions(const QStringList &banks)
{
    OptionList options;
    for (const QString &bank : banks)
        options.append({{QStringLiteral("name"), bank}, {QStringLiteral("value"), bank}});
    return options;
}

} // namespace

// vm must not be null, since buildBody() reads the session name from it; setting may be null, and
// the header then shows the text for no chosen package. rebuild() comes last because it writes to
// widgets that buildBody() creates.
AnalisaMutasiRekeningEsensialUploadMutationScreen::
    AnalisaMutasiRekeningEsensialUploadMutationScreen(
        AnalisaMutasiRekeningEsensialUploadMutationVm *vm,
        AnalisaMutasiRekeningSettingVm *setting,
        QWidget *parent)
    : UploadFormScreen(parent)
    , m_vm(vm)
    , m_setting(setting)
{
    // The success event counts pages with the PDF reader, which the upload pages install.
    static const bool pageCounterInstalled = (PdfPageCountLoader::install(), true);
    Q_UNUSED(pageCounterInstalled);
    setObjectName(QStringLiteral("amrEsensialUploadForm"));
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(buildBody());
    connect(vm,
            &AnalisaMutasiRekeningEsensialUploadMutationVm::changed,
            this,
            &AnalisaMutasiRekeningEsensialUploadMutationScreen::rebuild);
    // Only the header depends on the package, so a package change leaves the rows and the typed
    // text alone.
    if (setting)
        connect(setting,
                &AnalisaMutasiRekeningSettingVm::changed,
                this,
                &AnalisaMutasiRekeningEsensialUploadMutationScreen::rebuildHeader);
    // Without the bank names no row can be completed: say so and offer to ask again.
    connect(vm,
            &AnalisaMutasiRekeningEsensialUploadMutationVm::bankListFailed,
            this,
            [this](const LoadFailure &failure) {
                // Out of view (its read stopped while the form is covered or
                // kept for the user's return): asked again when it shows, not
                // told over another page.
                if (!isVisible() && !failure.sessionExpired()) {
                    // showEvent() picks this flag up and fetches the list then. An expired session
                    // does not come here: it goes on to offerRetry() even while the form is
                    // hidden.
                    m_bankListDue = true;
                    return;
                }
                // The retry callback holds the view model and not the form, and checks it when
                // pressed, so it does not depend on the form still being there.
                QPointer<AnalisaMutasiRekeningEsensialUploadMutationVm> model(m_vm);
                LoadFailurePanel::offerRetry(
                    this,
                    failure,
                    QStringLiteral("amrBankListFailure"),
                    AppCopy::instance().tr(QStringLiteral("load_failed.bank_list")),
                    [model] {
                        if (model)
                            model->apiGetMasterBankList();
                    });
            });
    rebuild();
}

AnalisaMutasiRekeningEsensialUploadMutationScreen::
    ~AnalisaMutasiRekeningEsensialUploadMutationScreen()
{
    // The form is empty at the next visit. The form being torn down hears nothing of it.
    if (m_vm) {
        disconnect(m_vm, nullptr, this, nullptr);
        // A running upload still works from this state, so it outlives the form. The next form
        // finds it running and leaves it alone too.
        if (!m_vm->isSubmitting())
            m_vm->reset();
    }
}

void AnalisaMutasiRekeningEsensialUploadMutationScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Needs m_entered, so the first show skips this and does not fetch twice: enter() asks for the
    // banks itself. On a later show with the flag set, one fetch goes out and the flag is cleared
    // before it starts.
    if (m_bankListDue && m_entered && m_vm) {
        m_bankListDue = false;
        m_vm->apiGetMasterBankList();
    }
    if (m_entered)
        return;
    m_entered = true;
    QPointer<AnalisaMutasiRekeningEsensialUploadMutationScreen> self(this);
    // Waits for the next turn of the event loop, because enter() resets the view model and that
    // can rebuild the form while it is still being shown.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->enter();
    });
}

// The package is the upload page's to read: the form shows what the page read.
QCoro::Task<> AnalisaMutasiRekeningEsensialUploadMutationScreen::enter()
{
    QPointer<AnalisaMutasiRekeningEsensialUploadMutationVm> vm(m_vm);
    // With an upload still running from an earlier visit, neither the reset nor the fetch happens,
    // and the form goes on showing what rebuild() drew in the constructor.
    if (!vm || vm->isSubmitting())
        co_return;
    vm->reset();
    co_await vm->apiGetMasterBankList();
}

// Creates the widgets that the rebuild methods write to, so it has to run once and before any of
// them. The footer is added to the card and not to the content column, which keeps the submit
// button apart from the form's fields.
QWidget *AnalisaMutasiRekeningEsensialUploadMutationScreen::buildBody()
{
    m_form = new Form;
    const UploadFormParts::FormCard page = UploadFormParts::formCard(m_form, C::cardBorder());
    QVBoxLayout *content = page.content;
    m_header = new QHBoxLayout;
    m_header->setSpacing(0);
    QLabel *heading = label(copyOf("header"), FontFamily::poppins, 18, 600, C::textHeading());
    heading->setObjectName(QStringLiteral("amrEsensialHeading"));
    m_header->addWidget(heading, 0, Qt::AlignVCenter);
    m_header->addSpacing(16);
    m_header->addStretch(1);
    content->addLayout(m_header);
    // Must follow the three additions above, since the status is inserted at index 2. The heading
    // is item 0, the gap item 1 and the stretch item 2, which the insertion moves to 3.
    rebuildHeader();
    content->addSpacing(16);

    auto *requirements = new QWidget;
    requirements->setFixedWidth(600);
    auto *reqLayout = new QVBoxLayout(requirements);
    reqLayout->setContentsMargins(0, 0, 0, 0);
    reqLayout->setSpacing(0);
    // These are key endings, and their order sets the printed number: "requirement_one" is at
    // index 0 and is shown with " 1. " in front.
    const QStringList steps{"requirement_one",
                            "requirement_two",
                            "requirement_three",
                            "requirement_four",
                            "requirement_five",
                            "requirement_six"};
    QLabel *title = label(copyOf("requirement_title"), FontFamily::mulish, 14, 400, C::textBody());
    title->setWordWrap(true);
    reqLayout->addWidget(title);
    for (int i = 0; i < steps.size(); ++i) {
        QLabel *line = label(QStringLiteral(" %1. ").arg(i + 1) +
                                 copyOf(QStringLiteral("requirement_step.") + steps.at(i)),
                             FontFamily::mulish,
                             14,
                             400,
                             C::textBody());
        line->setWordWrap(true);
        reqLayout->addWidget(line);
    }
    content->addWidget(requirements);
    content->addSpacing(24);

    QLabel *sessionLabel =
        label(copyOf("description"), FontFamily::poppins, 12, 500, C::textHeading());
    content->addWidget(sessionLabel);
    content->addSpacing(4);
    // Starts from the view model's name, which can still be filled when an upload kept running
    // after the previous form was closed.
    m_sessionController = new TextEditingController(m_vm->sessionName(), this);
    Input::Params nameParams;
    nameParams.placeholder = copyOf("description");
    nameParams.isRequired = true;
    nameParams.controller = m_sessionController;
    nameParams.maxLength = Input::kNameMaxLength;
    m_sessionName = new Input(nameParams);
    m_sessionName->setObjectName(QStringLiteral("sessionNameInput"));
    content->addWidget(m_sessionName);
    connect(m_sessionController, &TextEditingController::changed, this, [this] {
        // rebuild() raises m_syncing while it writes the view model's name into the field. Without
        // this test that write would come back as if the user had typed it.
        if (m_vm && !m_syncing)
            m_vm->setSessionName(m_sessionController->text());
    });
    content->addSpacing(24);

    FileDropzone::Params drop;
    drop.allowedExtensions = {QStringLiteral("pdf")};
    drop.onFiles = [this](const QStringList &paths) { onFiles(paths); };
    drop.hint = copyOf("upload_dropzone_title");
    auto *dropzone = new FileDropzone(drop);
    dropzone->setObjectName(QStringLiteral("uploadDropzone"));
    content->addWidget(dropzone);
    content->addSpacing(12);
    auto *supported = new QHBoxLayout;
    supported->addWidget(
        label(copyOf("supported_file_type"), FontFamily::mulish, 14, 400, C::textBody()));
    supported->addStretch();
    supported->addWidget(
        label(copyOf("supported_file_size"), FontFamily::mulish, 14, 400, C::textBody()));
    content->addLayout(supported);
    content->addSpacing(40);
    auto *listTitle = new QHBoxLayout;
    listTitle->setSpacing(0);
    listTitle->addWidget(
        label(copyOf("file_list_title"), FontFamily::poppins, 18, 600, C::textHeading()));
    listTitle->addWidget(
        label(copyOf("max_file_upload"), FontFamily::poppins, 18, 400, C::textHeading()));
    listTitle->addStretch(1);
    content->addLayout(listTitle);
    // An empty slot under the list title, which rebuildAlerts() fills later without disturbing the
    // rest of the column.
    m_alerts = new QVBoxLayout;
    m_alerts->setSpacing(0);
    content->addLayout(m_alerts);
    content->addSpacing(24);

    m_table = new Datatable(tableParams());
    m_table->setObjectName(QStringLiteral("uploadRowsTable"));
    content->addWidget(m_table);
    // Shares the column with the table; rebuildRows() shows one of the two and hides the other.
    m_empty = label(copyOf("empty_data_table"), FontFamily::poppins, 14, 400, C::textMuted());
    m_empty->setObjectName(QStringLiteral("uploadEmptyText"));
    m_empty->setContentsMargins(0, 24, 0, 0);
    content->addWidget(m_empty);
    content->addStretch();

    connect(m_form,
            &Form::changed,
            this,
            &AnalisaMutasiRekeningEsensialUploadMutationScreen::validateForm);

    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("uploadFooter"));
    footer->setAttribute(Qt::WA_StyledBackground);
    // The rule is tied to the object name, so the border and rounded corners do not spread to the
    // labels and the button inside. Renaming the footer means changing the selector as well.
    footer->setStyleSheet(
        QStringLiteral("#uploadFooter{background:%1;border-top:1px solid %2;"
                       "border-bottom-left-radius:12px;border-bottom-right-radius:12px;}")
            .arg(C::footerBackground().name(), C::cardBorder().name()));
    auto *footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(24, 24, 24, 24);
    footerLayout->addWidget(
        UploadFormParts::icon(ControlIcons::named("info_outline"), 24, C::textMuted()));
    footerLayout->addSpacing(8);
    QLabel *notice = label(copyOf("upload_alert"), FontFamily::mulish, 14, 400, C::textBody());
    notice->setWordWrap(true);
    footerLayout->addWidget(notice, 1);
    ButtonParams submitParams;
    submitParams.label = copyOf("submit_button");
    submitParams.onPressed = [this] { submit(); };
    submitParams.size = ButtonSize::small;
    submitParams.borderRadius = CornerRadii::all(10);
    submitParams.padding = QMargins(16, 12, 16, 12);
    // Disabled from the start; the rebuild() at the end of the constructor sets the state that the
    // view model asks for.
    submitParams.isDisabled = true;
    m_submit = new Button(submitParams);
    m_submit->setObjectName(QStringLiteral("uploadSubmitButton"));
    footerLayout->addWidget(m_submit);
    page.card->addWidget(footer);
    return page.page;
}

void AnalisaMutasiRekeningEsensialUploadMutationScreen::rebuildHeader()
{
    const std::optional<AmrPaket> paket = m_setting ? m_setting->currentPaket() : std::nullopt;
    const QString text =
        paket ? AmrPakets::displayName(*paket)
              : AppCopy::instance().tr(QStringLiteral("amr_setting.not_yet_choose_package"));
    // The setting view model also reports changes that do not alter the package, so the indicator
    // is replaced only when its text or its active state differs.
    if (m_status && m_status->label() == text && m_status->isActive() == paket.has_value())
        return;
    if (m_status) {
        m_header->removeWidget(m_status);
        m_status->deleteLater();
    }
    m_status = new StatusIndicator(text, paket.has_value());
    m_status->setObjectName(QStringLiteral("amrEsensialStatus"));
    // After the heading and its gap, before the stretch.
    m_header->insertWidget(2, m_status, 0, Qt::AlignVCenter);
}

// Runs on each change the view model reports, including those caused by this form's own edits.
// Each part therefore compares or merely refreshes, so that typing does not lose the field it is
// in.
void AnalisaMutasiRekeningEsensialUploadMutationScreen::rebuild()
{
    if (!m_vm)
        return;
    // The view model's name wins: its reset empties the field, which the form sees as a
    // change of its own.
    if (m_sessionController->text() != m_vm->sessionName()) {
        // Reached when the two names differ, as after a reset. What the user types has already
        // been passed to the view model by the controller's handler.
        m_syncing = true;
        m_sessionController->setText(m_vm->sessionName());
        m_syncing = false;
        // Emptied by the app, not the user: no "required" until they type again.
        UploadFormParts::clearMessages(m_form);
    }
    rebuildAlerts();
    rebuildRows();
    // Either cause is enough to lock the button: the view model finds the form incomplete, or the
    // loading flag is set.
    m_submit->setIsDisabled(m_vm->isButtonDisabled() || m_isLoading);
    m_submit->setIsLoading(m_isLoading);
}

void AnalisaMutasiRekeningEsensialUploadMutationScreen::rebuildAlerts()
{
    QStringList texts;
    for (const UploadBerkasListError &error : m_vm->files().errors()) {
        // There is no default branch, so a new error type adds no alert until it gets a case of
        // its own.
        switch (error.errorType) {
        case AmrUploadBerkasErrorType::fileCount:
            // This error names no file and so does not go through alertText(); its text is escaped
            // here instead.
            texts << copyOf("error_message.file_count").toHtmlEscaped();
            break;
        case AmrUploadBerkasErrorType::fileSize:
            texts << UploadFormParts::alertText(copyOf("error_message.file_size.part_one"),
                                                error.fileName,
                                                copyOf("error_message.file_size.part_three"));
            break;
        case AmrUploadBerkasErrorType::fileType:
            texts << UploadFormParts::alertText(copyOf("error_message.file_type.part_one"),
                                                error.fileName,
                                                copyOf("error_message.file_type.part_two"));
            break;
        case AmrUploadBerkasErrorType::fileEmpty:
            texts << UploadFormParts::alertText(copyOf("error_message.file_empty.part_one"),
                                                error.fileName,
                                                copyOf("error_message.file_empty.part_two"));
            break;
        }
    }
    // Called with an empty list too, so that errors which have been cleared also reach the alert
    // area.
    UploadFormParts::showAlerts(m_alerts, texts, m_vm);
}

// Has two paths. When setRows() reports no change, the lines stay and at most the bank options are
// replaced; otherwise all lines are made anew from the rows. If only the bank list arrives while
// two rows are shown, both selects get the new options and both password fields stay as they are.
void AnalisaMutasiRekeningEsensialUploadMutationScreen::rebuildRows()
{
    const QList<UploadBerkasListData> &rows = m_vm->files().rows();
    m_empty->setVisible(rows.isEmpty());
    m_table->setVisible(!rows.isEmpty());
    // The lines are rebuilt only when the rows themselves change, so a password being
    // typed or a bank menu being open keeps its field; a new bank list reaches the
    // selects shown.
    if (!m_passwords.setRows(rows)) {
        // Compared first, so selects are not given the same options again on each unrelated
        // change, which could disturb an open menu.
        if (m_shownBanks != m_vm->bankList()) {
            m_shownBanks = m_vm->bankList();
            for (const QPointer<Select> &select : std::as_const(m_bankSelects)) {
                if (select)
                    select->setItems(bankOptions(m_shownBanks));
            }
        }
        return;
    }
    m_shownBanks = m_vm->bankList();
    // Drops the pointers only; the old selects are not deleted here. The list is filled again
    // below with the selects of the new lines.
    m_bankSelects.clear();
    QList<DatatableRow> lines;
    for (int i = 0; i < rows.size(); ++i) {
        const UploadBerkasListData &row = rows.at(i);
        // Copied because the bank handler runs later, when the row reference may no longer be
        // valid.
        const QString id = row.id;
        QLabel *number = label(QString::number(row.number) + QLatin1Char('.'),
                               FontFamily::mulish,
                               14,
                               400,
                               C::textHeading());
        QWidget *name = UploadFormParts::fileNameLine(row.fileName, C::textBody());

        Select::Params bank;
        bank.items = bankOptions(m_shownBanks);
        bank.placeholder = copyOf("table.content.pilih_bank_placeholder");
        bank.style = SelectStyle::secondary;
        bank.size = Select::Size::small;
        // Every line is recreated when the rows change, so the bank already chosen has to be put
        // back from the row.
        bank.initialValue = row.selectedBank;
        bank.errorText = copyOf("error_message.empty_bank");
        // The position is looked up by id when the bank is picked, not taken from the loop. With
        // rows a, b and c, removing a moves b from position 1 to 0, and the choice must still land
        // on b.
        bank.onChanged = [this, id](const std::optional<QString> &value) {
            if (m_vm)
                m_vm->setRowBank(m_passwords.positionOf(id), value);
        };
        auto *select = new Select(bank);
        select->setObjectName(QStringLiteral("rowBank%1").arg(i));
        // Room for the longer bank names and for the bank's message on one line, yet
        // narrow enough that the whole row fits the window's minimum with the sidebar open.
        select->setMinimumWidth(200);
        m_bankSelects << select;

        InputPassword::Params pw;
        pw.placeholder = copyOf("table.content.password_placeholder");
        // The controller comes from m_passwords and is not made here, so a new field takes up the
        // text held there.
        pw.controller = m_passwords.controllerOf(row);
        pw.style = InputPasswordStyle::secondary;
        auto *password = new InputPassword(pw);
        UploadFormParts::keepPlaceholderWhole(password);
        password->setObjectName(QStringLiteral("rowPassword%1").arg(i));
        password->setMinimumWidth(200);
        // Removal is ignored while loading, so the list cannot change under a submit. The index
        // can be captured directly because removing a row changes the rows, and the lines are then
        // made again with new indices.
        QWidget *removeCell = UploadFormParts::removeCell(i, [this, i] {
            if (m_vm && !m_isLoading)
                m_vm->removeRow(i);
        });
        // A gap after the bank and the password fields, so the columns never touch
        // (on top of the table's own gaps, which narrow in a narrow window).
        const auto spaced = [](QWidget *field) {
            auto *cell = new QWidget;
            auto *cellLayout = new QHBoxLayout(cell);
            cellLayout->setContentsMargins(0, 0, 8, 0);
            cellLayout->addWidget(field);
            return cell;
        };
        lines.append({{number, name, spaced(select), spaced(password), removeCell}, std::nullopt});
    }
    // Begins from the shared parameters, because setParams() takes a full set: columns and row
    // height have to come along with the new lines.
    DatatableParams table = tableParams();
    table.rows = lines;
    table.totalRows = int(lines.size());
    m_table->setParams(table);
}

UploadBerkasFormVm *AnalisaMutasiRekeningEsensialUploadMutationScreen::formVm() const
{
    return m_vm;
}

// Creates the session, then uploads, and returns true only when both succeed. The arguments are
// taken by value, as the coroutine needs its own copies once it has suspended.
QCoro::Task<bool>
AnalisaMutasiRekeningEsensialUploadMutationScreen::send(QPointer<ModalLayer> layer,
                                                        ModalOptions options)
{
    const QPointer<AnalisaMutasiRekeningEsensialUploadMutationScreen> self(this);
    const QPointer<AnalisaMutasiRekeningEsensialUploadMutationVm> vm = m_vm;
    // No file goes out without a session of its own: a step that names none fails here.
    const bool session = co_await vm->generateSession();
    // The form is tested because progressPopup() below uses it. Leaving here means that no popup
    // has been shown yet, so there is nothing to close.
    if (!self || !session || !vm)
        co_return false;
    // Guarded, since the popup may be destroyed while the upload is still going on.
    const QPointer<QWidget> progress = progressPopup();
    if (layer)
        layer->showDialog(progress, options);
    const bool succeeded = co_await vm->uploadBerkasMutasiRekening();
    // After the upload only local guarded pointers are used, never the form itself, so the popup
    // is closed properly even if the form has gone in the meantime.
    if (progress && layer)
        layer->closeDialog(progress);
    co_return succeeded;
}

QWidget *AnalisaMutasiRekeningEsensialUploadMutationScreen::progressPopup()
{
    UploadProgressPopup::Params params;
    params.heading = QStringLiteral("Proses Unggah Berkas");
    params.text = QStringLiteral("Mohon untuk tidak menutup popup maupun aplikasi ketika sedang "
                                 "proses unggah berkas");
    params.separator = C::separatorGrey();
    // The popup is given the view model to work with, so send() has no progress of its own to pass
    // on.
    return new UploadProgressPopup(params, m_vm);
}

// Needs a live view model, as the failure reason and the last failure are read from it for either
// outcome, not just after a failed upload.
QWidget *AnalisaMutasiRekeningEsensialUploadMutationScreen::resultPopup(bool success)
{
    const QString message =
        success ? QStringLiteral("Unggah berkas berhasil") : QStringLiteral("Unggah berkas gagal");
    return UploadFormParts::resultPopup(
        message, success, activityListOpener(), m_vm->failureReason(), m_vm->lastFailure());
}

PageRouteInfo AnalisaMutasiRekeningEsensialUploadMutationScreen::activityListRoute() const
{
    return AnalisaMutasiRekeningActivityListRoute();
}
