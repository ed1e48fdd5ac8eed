/*
 * Shows the upload form of one credit report backend: a session name, a drop zone for PDF files, a
 * table of the chosen files with a password field each, and a footer with the submit button.
 * buildBody() creates the widgets once. After that the view model holds the state, and its
 * changed() runs rebuild(), which brings name, alerts, rows and button in line with it. The
 * remaining methods send the files, build the progress and result popups and name the activity
 * list to open.
 */
#include "credit_report_upload_screen.h"

#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/file_picker/file_dropzone.h"
#include "app/components/shared/form/form.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/input_password.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/upload_form/pdf_page_count_loader.h"
#include "app/components/shared/upload_form/upload_form_parts.h"
#include "app/widgets/button.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/text_style.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

// The page's colours by the role they play here.
namespace {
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
QColor danger()
{
    return QColor(AppColors::error);
}
QColor cardBorder()
{
    return QColor(AppColors::border);
}
QColor footerBackground()
{
    return QColor(AppColors::grey50);
}
// Used for the progress popup's separator when the backend is not Pefindo; Pefindo's popup takes
// the card border's colour there.
QColor separatorGrey()
{
    return QColor(AppColors::spinnerGrey);
}
} // namespace C
} // namespace

namespace {

using UploadFormParts::label;

QString translated(const QString &key)
{
    return AppCopy::instance().tr(key);
}

} // namespace

QString CreditReportUploadScreen::copy(CreditBureau bureau, const QString &key)
{
    // The key "header" becomes "analisa_pefindo.pefindo_unggah.header" for Pefindo and
    // "slik_unggah.header" for any other backend, so a key used for both must exist under both
    // prefixes.
    const QString prefix = bureau == CreditBureau::pefindo
                               ? QStringLiteral("analisa_pefindo.pefindo_unggah.")
                               : QStringLiteral("slik_unggah.");
    return translated(prefix + key);
}

void CreditReportUploadScreen::installPdfPageCounter()
{
    PdfPageCountLoader::install();
}

CreditReportUploadScreen::CreditReportUploadScreen(CreditReportUploadVm *vm, QWidget *parent)
    : UploadFormScreen(parent)
    , m_vm(vm)
{
    // A static local is initialised once per process, so the counter is installed by the first
    // upload screen and not again by later ones. The comma expression only gives the flag a value.
    // It stands ahead of buildBody(), so the counter is there before a file can be dropped.
    static const bool pageCounterInstalled = (installPdfPageCounter(), true);
    Q_UNUSED(pageCounterInstalled);
    const CreditBureau bureau = vm->bureau();
    const bool pefindo = bureau == CreditBureau::pefindo;
    setObjectName(pefindo ? QStringLiteral("analisaPefindoUploadScreen")
                          : QStringLiteral("analisaSlikUploadScreen"));
    GlobalLayout::Params params;
    params.pageTitle = copy(bureau, QStringLiteral("header"));
    params.appBarServices = {
        AppBarServices{pefindo ? QStringLiteral("assets/images/logo_pefindo.svg")
                               : QStringLiteral("assets/images/slik_appbar_logo.svg"),
                       15}};
    params.activeKey =
        pefindo ? QStringLiteral("unggah_berkas_pefindo") : QStringLiteral("unggah_berkas_slik");
    params.drawerModel = pefindo ? AppDrawerModel::analisaPefindo() : AppDrawerModel::analisaSlik();
    // buildBody() reads m_vm and creates the field, table and button that rebuild() writes to, so
    // it has to run before the first rebuild().
    params.body = buildBody();
    params.onRefresh = [this] { refresh(); };
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new GlobalLayout(std::move(params)));

    connect(vm, &CreditReportUploadVm::changed, this, &CreditReportUploadScreen::rebuild);
    // The first fill is done by hand, since the view model may already hold a name and rows, as
    // when the last page was left during a submission, and sends no signal for them now.
    rebuild();
}

CreditReportUploadScreen::~CreditReportUploadScreen()
{
    // The form is empty at the next visit. The page being torn down hears nothing of it.
    if (m_vm) {
        disconnect(m_vm, nullptr, this, nullptr);
        // A submission still running keeps its name and rows, so leaving the page does not empty
        // the form under it. The next visit then finds them again.
        if (!m_vm->isSubmitting())
            m_vm->reset();
    }
}

// There is nothing to load on this page, so a refresh empties the form instead. It is ignored
// during a submission, for the same reason as in the destructor.
void CreditReportUploadScreen::refresh()
{
    if (m_vm && !m_vm->isSubmitting())
        m_vm->reset();
}

QWidget *CreditReportUploadScreen::buildBody()
{
    const CreditBureau bureau = m_vm->bureau();
    m_form = new Form;
    const UploadFormParts::FormCard page = UploadFormParts::formCard(m_form, C::cardBorder());
    QVBoxLayout *content = page.content;
    content->addWidget(
        label(copy(bureau, "header"), FontFamily::poppins, 18, 600, C::textHeading()));
    content->addSpacing(16);
    auto *requirements = new QWidget;
    // With a fixed width the wrapped lines below break at the same places however wide the window
    // is.
    requirements->setFixedWidth(600);
    auto *reqLayout = new QVBoxLayout(requirements);
    reqLayout->setContentsMargins(0, 0, 0, 0);
    reqLayout->setSpacing(0);
    // These are the endings of the copy keys in the order shown. The number in front comes from
    // the position: index 0 gives " 1. " followed by the text of
    // "requirement_step.requirement_one". A new step needs its text under both backends' prefixes.
    const QStringList steps{"requirement_one",
                            "requirement_two",
                            "requirement_three",
                            "requirement_four",
                            "requirement_five"};
    QLabel *title =
        label(copy(bureau, "requirement_title"), FontFamily::mulish, 14, 400, C::textBody());
    title->setWordWrap(true);
    reqLayout->addWidget(title);
    for (int i = 0; i < steps.size(); ++i) {
        QLabel *line = label(QStringLiteral(" %1. ").arg(i + 1) +
                                 copy(bureau, QStringLiteral("requirement_step.") + steps.at(i)),
                             FontFamily::mulish,
                             14,
                             400,
                             C::textBody());
        line->setWordWrap(true);
        reqLayout->addWidget(line);
    }
    content->addWidget(requirements);
    content->addSpacing(24);

    // Escaped because the label is set to rich text below: a "<" or "&" in the copy would
    // otherwise be read as markup. The red star is added after the escaping, as its span must stay
    // markup.
    QString nameLabel = copy(bureau, "description").toHtmlEscaped();
    if (bureau == CreditBureau::pefindo)
        nameLabel += QStringLiteral("<span style=\"color:%1;font-weight:700\"> *</span>")
                         .arg(C::danger().name());
    QLabel *sessionLabel = label(nameLabel, FontFamily::poppins, 12, 500, C::textHeading());
    sessionLabel->setTextFormat(Qt::RichText);
    content->addWidget(sessionLabel);
    content->addSpacing(4);
    // Starts with the view model's name, so a name kept from an earlier visit is in the field at
    // once.
    m_sessionController = new TextEditingController(m_vm->sessionName(), this);
    Input::Params nameParams;
    nameParams.placeholder = copy(bureau, "description");
    nameParams.isRequired = true;
    nameParams.controller = m_sessionController;
    nameParams.maxLength = Input::kNameMaxLength;
    m_sessionName = new Input(nameParams);
    m_sessionName->setObjectName(QStringLiteral("sessionNameInput"));
    content->addWidget(m_sessionName);
    // Typed text goes straight to the view model. m_syncing is true while rebuild() writes the
    // field itself; without that check the app's own text would come back as if the user had typed
    // it.
    connect(m_sessionController, &TextEditingController::changed, this, [this] {
        if (m_vm && !m_syncing)
            m_vm->setSessionName(m_sessionController->text());
    });
    content->addSpacing(24);

    FileDropzone::Params drop;
    drop.allowedExtensions = {QStringLiteral("pdf")};
    drop.onFiles = [this](const QStringList &paths) { onFiles(paths); };
    drop.hint = copy(bureau, "upload_dropzone_title");
    auto *dropzone = new FileDropzone(drop);
    dropzone->setObjectName(QStringLiteral("uploadDropzone"));
    content->addWidget(dropzone);
    content->addSpacing(12);
    auto *supported = new QHBoxLayout;
    supported->addWidget(
        label(copy(bureau, "supported_file_type"), FontFamily::mulish, 14, 400, C::textBody()));
    supported->addStretch();
    supported->addWidget(
        label(copy(bureau, "supported_file_size"), FontFamily::mulish, 14, 400, C::textBody()));
    content->addLayout(supported);
    content->addSpacing(40);
    content->addWidget(
        label(copy(bureau, "file_list_title"), FontFamily::poppins, 18, 600, C::textHeading()));
    // Filled by rebuildAlerts(). The layout itself stays in place, so alerts can come and go
    // between the list's title and the table.
    m_alerts = new QVBoxLayout;
    m_alerts->setSpacing(0);
    content->addLayout(m_alerts);
    content->addSpacing(24);

    // rebuildRows() hands the table a whole new parameter set with the same height and columns, so
    // a change to either has to be made in both places.
    DatatableParams table;
    table.rowHeight = 82;
    table.columns = {{copy(bureau, "table.header.no"), false, {}, std::nullopt},
                     {copy(bureau, "table.header.berkas"), false, {}, std::nullopt},
                     {copy(bureau, "table.header.kata_sandi"), false, {}, std::nullopt},
                     {copy(bureau, "table.header.aksi"), false, {}, Qt::AlignCenter}};
    m_table = new Datatable(table);
    m_table->setObjectName(QStringLiteral("uploadRowsTable"));
    content->addWidget(m_table);
    // Shares its place with the table: rebuildRows() shows this text when there are no rows and
    // the table otherwise, so exactly one of them is set visible.
    m_empty = label(copy(bureau, "empty_data_table"), FontFamily::poppins, 14, 400, C::textMuted());
    m_empty->setObjectName(QStringLiteral("uploadEmptyText"));
    m_empty->setContentsMargins(0, 24, 0, 0);
    content->addWidget(m_empty);
    content->addStretch();

    connect(m_form, &Form::changed, this, &CreditReportUploadScreen::validateForm);

    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("uploadFooter"));
    footer->setAttribute(Qt::WA_StyledBackground);
    // The selector is the object name given above, which keeps the border and corners off the
    // footer's children. Renaming the widget without the selector would lose the whole look.
    footer->setStyleSheet(
        QStringLiteral("#uploadFooter{background:%1;border-top:1px solid %2;"
                       "border-bottom-left-radius:12px;border-bottom-right-radius:12px;}")
            .arg(C::footerBackground().name(), C::cardBorder().name()));
    auto *footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(24, 24, 24, 24);
    footerLayout->addWidget(
        UploadFormParts::icon(ControlIcons::named("info_outline"), 24, C::textMuted()));
    footerLayout->addSpacing(8);
    // The stretch of 1 gives the spare width to the text, which keeps the button at the right
    // edge.
    footerLayout->addWidget(
        label(copy(bureau, "upload_alert"), FontFamily::mulish, 14, 400, C::textBody()), 1);
    ButtonParams submitParams;
    submitParams.label = copy(bureau, "submit_button");
    submitParams.onPressed = [this] { submit(); };
    submitParams.size = ButtonSize::small;
    submitParams.borderRadius = CornerRadii::all(10);
    submitParams.padding = QMargins(16, 12, 16, 12);
    // Only the starting state; rebuild() sets the real one from the view model and m_isLoading.
    submitParams.isDisabled = true;
    m_submit = new Button(submitParams);
    m_submit->setObjectName(QStringLiteral("uploadSubmitButton"));
    footerLayout->addWidget(m_submit);
    page.card->addWidget(footer);
    return page.page;
}

// Brings the widgets in line with the view model. The name field is written only when its text
// differs, so a name the user has just typed is left alone.
void CreditReportUploadScreen::rebuild()
{
    if (!m_vm)
        return;
    // The view model's name wins: its reset empties the field, which the form sees as a
    // change of its own.
    if (m_sessionController->text() != m_vm->sessionName()) {
        m_syncing = true;
        m_sessionController->setText(m_vm->sessionName());
        m_syncing = false;
        // Emptied by the app, not the user: no "required" until they type again.
        UploadFormParts::clearMessages(m_form);
    }
    rebuildAlerts();
    rebuildRows();
    // Two independent reasons disable the button: the view model does not allow a submission, or
    // one is running. Only the second shows it as loading.
    m_submit->setIsDisabled(m_vm->isButtonDisabled() || m_isLoading);
    m_submit->setIsLoading(m_isLoading);
}

void CreditReportUploadScreen::rebuildAlerts()
{
    const CreditBureau bureau = m_vm->bureau();
    QStringList texts;
    for (const UploadBerkasListError &error : m_vm->files().errors()) {
        // A type other than fileSize and fileEmpty is told as a wrong file type, so a new error
        // type needs its own branch and copy. For an oversized "a.pdf" the kind is "file_size",
        // and the name is passed between the texts of "error_message.file_size.part_one" and
        // "error_message.file_size.part_two".
        const QString kind =
            error.errorType == UploadBerkasErrorType::fileSize    ? QStringLiteral("file_size")
            : error.errorType == UploadBerkasErrorType::fileEmpty ? QStringLiteral("file_empty")
                                                                  : QStringLiteral("file_type");
        texts << UploadFormParts::alertText(copy(bureau, "error_message." + kind + ".part_one"),
                                            error.fileName,
                                            copy(bureau, "error_message." + kind + ".part_two"));
    }
    // Called with an empty list too, once the view model has no errors left.
    UploadFormParts::showAlerts(m_alerts, texts, m_vm);
}

void CreditReportUploadScreen::rebuildRows()
{
    const QList<UploadBerkasListData> &rows = m_vm->files().rows();
    // Done before the early return below, so the choice between table and empty text is made on
    // each call, even when the rows are unchanged.
    m_empty->setVisible(rows.isEmpty());
    m_table->setVisible(!rows.isEmpty());
    // The lines are rebuilt only when the rows themselves change, so a password being
    // typed keeps its field.
    if (!m_passwords.setRows(rows))
        return;
    const CreditBureau bureau = m_vm->bureau();
    QList<DatatableRow> lines;
    for (int i = 0; i < rows.size(); ++i) {
        const UploadBerkasListData &row = rows.at(i);
        QLabel *number = label(QString::number(row.number) + QLatin1Char('.'),
                               FontFamily::mulish,
                               14,
                               400,
                               C::textHeading());
        InputPassword::Params pw;
        pw.placeholder = copy(bureau, "table.content.password_placeholder");
        // The controller comes from m_passwords by row and not from the field, because the fields
        // built here are new ones each time the lines are rebuilt.
        pw.controller = m_passwords.controllerOf(row);
        pw.style = InputPasswordStyle::secondary;
        auto *password = new InputPassword(pw);
        password->setObjectName(QStringLiteral("rowPassword%1").arg(i));
        UploadFormParts::keepPlaceholderWhole(password);
        // The index is fixed when the line is built, so it is right only as long as the rows keep
        // their order. With three rows, removing index 1 moves the last row from index 2 to 1;
        // that is a change of rows, so the next rebuild makes new lines with new indexes.
        QWidget *removeCell = UploadFormParts::removeCell(i, [this, i] {
            // The cell stays on screen during a submission, so the click is ignored here while one
            // runs.
            if (m_vm && !m_isLoading)
                m_vm->removeRow(i);
        });
        lines.append({{number,
                       UploadFormParts::fileNameLine(row.fileName, C::textBody()),
                       password,
                       removeCell},
                      std::nullopt});
    }
    DatatableParams table;
    table.rowHeight = 82;
    table.columns = {{copy(bureau, "table.header.no"), false, {}, std::nullopt},
                     {copy(bureau, "table.header.berkas"), false, {}, std::nullopt},
                     {copy(bureau, "table.header.kata_sandi"), false, {}, std::nullopt},
                     {copy(bureau, "table.header.aksi"), false, {}, Qt::AlignCenter}};
    table.rows = lines;
    // The table holds all the rows at once, so the total is simply the number of lines.
    table.totalRows = int(lines.size());
    m_table->setParams(table);
}

UploadBerkasFormVm *CreditReportUploadScreen::formVm() const
{
    return m_vm;
}

// Shows the progress popup, waits for the upload and answers true only for Answer::succeeded; any
// other answer counts as a failure. The wait can outlast the page, so the code after it uses only
// local variables and no member of this screen.
QCoro::Task<bool> CreditReportUploadScreen::send(QPointer<ModalLayer> layer, ModalOptions options)
{
    const QPointer<QWidget> progress = progressPopup();
    // Without a layer the popup is not shown, but the upload still runs.
    if (layer)
        layer->showDialog(progress, options);
    const QPointer<CreditReportUploadVm> vm = m_vm;
    const CreditReportUploadVm::Answer answer = co_await vm->uploadBerkas();
    // Popup and layer can each be destroyed during the wait, so both are checked again. Closing
    // comes before the return, so the caller gets its answer with the progress popup already
    // dismissed.
    if (progress && layer)
        layer->closeDialog(progress);
    co_return answer == CreditReportUploadVm::Answer::succeeded;
}

// Pefindo's heading and text come from the copy, while the other backend's are fixed Indonesian
// texts written here. A change to the "slik_unggah." copy therefore does not reach this popup.
QWidget *CreditReportUploadScreen::progressPopup()
{
    const CreditBureau bureau = m_vm->bureau();
    const bool pefindo = bureau == CreditBureau::pefindo;
    UploadProgressPopup::Params params;
    params.heading =
        pefindo ? copy(bureau, "proses_unggah_berkas") : QStringLiteral("Proses Unggah Berkas");
    params.text = pefindo ? copy(bureau, "alert_not_close_popup")
                          : QStringLiteral("Mohon untuk tidak menutup popup maupun aplikasi "
                                           "ketika sedang proses unggah berkas");
    params.separator = pefindo ? C::cardBorder() : C::separatorGrey();
    return new UploadProgressPopup(params, m_vm);
}

QWidget *CreditReportUploadScreen::resultPopup(bool success)
{
    const CreditBureau bureau = m_vm->bureau();
    const bool pefindo = bureau == CreditBureau::pefindo;
    QString message;
    // As in the progress popup, only Pefindo's message is looked up in the copy.
    if (pefindo)
        message = copy(bureau, success ? "unggah_berkas_berhasil" : "unggah_berkas_gagal");
    else
        message = success ? QStringLiteral("Unggah berkas berhasil")
                          : QStringLiteral("Unggah berkas gagal");
    // The failure reason and last failure are read from the view model at this moment and passed
    // on for a success as well, so the popup has to be built while the view model still holds this
    // submission's outcome.
    return UploadFormParts::resultPopup(
        message, success, activityListOpener(), m_vm->failureReason(), m_vm->lastFailure());
}

PageRouteInfo CreditReportUploadScreen::activityListRoute() const
{
    // The list has to match the backend that received the files; any backend other than Pefindo
    // leads to the SLIK list.
    if (m_vm->bureau() == CreditBureau::pefindo)
        return AnalisaPefindoActivityListRoute();
    return AnalisaSlikActivityListRoute();
}
