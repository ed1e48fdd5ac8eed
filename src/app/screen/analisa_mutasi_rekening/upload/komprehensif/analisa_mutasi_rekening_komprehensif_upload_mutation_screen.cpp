/*
 * Shows the Komprehensif upload form and keeps it in step with its view model. The widgets are
 * built once by buildBody(), and rebuild() then copies the view model's state into them, first
 * from the constructor and after that on each changed(). Typed text travels the other way, from a
 * TextEditingController into a setter of the view model, and m_syncing keeps the two directions
 * from answering each other. The selected keyword tab is the screen's own state and does not reach
 * the view model. Sending is one awaited call, with a progress popup around it.
 */
#include "analisa_mutasi_rekening_komprehensif_upload_mutation_screen.h"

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

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The colours are named by their role in this form, so a role can be moved to another AppColors
// entry here without touching the widgets that use it.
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
QColor selected()
{
    return QColor(AppColors::primary);
}

// Callers leave the prefix out: copyOf("header") looks up "amr_unggah_mutasi.header".
QString copyOf(const QString &key)
{
    return AppCopy::instance().tr(QStringLiteral("amr_unggah_mutasi.") + key);
}

using UploadFormParts::label;

// "amr_unggah_mutasi.keyword_tab.tab_<n>.<what>" of the 0-based tab.
QString tabKey(int tab, const char *what)
{
    // Tabs count from 0 in the code and from 1 in the copy keys: tabKey(0, "title") gives
    // "keyword_tab.tab_1.title", to which copyOf() adds the prefix.
    return QStringLiteral("keyword_tab.tab_%1.").arg(tab + 1) + QLatin1String(what);
}

} // namespace

/*
 * One tab of the keyword strip: its title, semi-bold and underlined while it
 * is the selected one.
 */
class KeywordTab : public QAbstractButton
{
public:
    KeywordTab(const QString &title, QWidget *parent = nullptr)
        : QAbstractButton(parent)
    {
        setText(title);
        setCursor(Qt::PointingHandCursor);
        // Only the height is fixed; the width comes from the strip's layout, which gives the tabs
        // equal stretch.
        setFixedHeight(44);
    }

    // Changes this tab alone and asks for a repaint. That just one tab is selected is kept by
    // rebuildTabs(), which calls this on all of them.
    void setCurrent(bool current)
    {
        m_current = current;
        update();
    }
    bool isCurrent() const { return m_current; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        TextStyle style;
        style.family = FontFamily::poppins;
        style.size = 14;
        style.weight = m_current ? 600 : 400;
        p.setFont(style.font());
        p.setPen(m_current ? selected() : textBody());
        // Leaves 4 pixels free on either side and the lowest 3 for the underline: in a tab 44 high
        // the text gets the upper 41. The title is cut with an ellipsis to this same width, so a
        // long one cannot run into the next tab.
        const QRect textRect = rect().adjusted(4, 0, -4, -3);
        p.drawText(textRect,
                   Qt::AlignCenter,
                   QFontMetrics(p.font()).elidedText(text(), Qt::ElideRight, textRect.width()));
        // The order matters: the grey line fills the bottom pixel row, here row 43, and the
        // selected tab's 3-pixel bar, rows 41 to 43, is then painted over it.
        p.fillRect(QRect(0, height() - 1, width(), 1), cardBorder());
        if (m_current)
            p.fillRect(QRect(0, height() - 3, width(), 3), selected());
    }

private:
    bool m_current = false;
};

// The view model must exist at this point, because buildBody() reads its texts without a check.
// Later uses in slots look at the QPointer first.
AnalisaMutasiRekeningKomprehensifUploadMutationScreen::
    AnalisaMutasiRekeningKomprehensifUploadMutationScreen(
        AnalisaMutasiRekeningKomprehensifUploadMutationVm *vm, QWidget *parent)
    : UploadFormScreen(parent)
    , m_vm(vm)
{
    // The success event counts pages with the PDF reader, which the upload pages install.
    static const bool pageCounterInstalled = (PdfPageCountLoader::install(), true);
    // The static above makes install() run once per process, however many of these forms are
    // built; the value itself is not used.
    Q_UNUSED(pageCounterInstalled);
    setObjectName(QStringLiteral("amrKomprehensifUploadForm"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Has to come before the connection and the first rebuild(), which use the controllers, the
    // table, the alerts layout and the button without checking them.
    layout->addWidget(buildBody());
    connect(vm,
            &AnalisaMutasiRekeningKomprehensifUploadMutationVm::changed,
            this,
            &AnalisaMutasiRekeningKomprehensifUploadMutationScreen::rebuild);
    // Nothing has emitted changed() for this screen yet, so the first fill is done by hand.
    rebuild();
}

AnalisaMutasiRekeningKomprehensifUploadMutationScreen::
    ~AnalisaMutasiRekeningKomprehensifUploadMutationScreen()
{
    // The form is empty at the next visit. The form being torn down hears nothing of it.
    if (m_vm) {
        disconnect(m_vm, nullptr, this, nullptr);
        // A running submission keeps its data: neither leaving the form nor entering it, in
        // showEvent(), resets the view model then.
        if (!m_vm->isSubmitting())
            m_vm->reset();
    }
}

void AnalisaMutasiRekeningKomprehensifUploadMutationScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget is shown again. Only the first one counts as
    // entering, so hiding the form and coming back keeps what was typed.
    if (m_entered)
        return;
    m_entered = true;
    // The package is the upload page's to read: the form only starts empty.
    if (m_vm && !m_vm->isSubmitting())
        m_vm->reset();
}

// The order is that of the tabs: window dressing, supplier, buyer. buildKeywords() pairs this list
// with the setters by index, so both lists have to change together.
QList<TextEditingController *>
AnalisaMutasiRekeningKomprehensifUploadMutationScreen::keywordControllers() const
{
    return {m_windowDressingController, m_supplierController, m_buyerController};
}

// Creates the form from top to bottom and fills the members that rebuild() writes to later. The
// scrolling content and the footer are separate: the fields go into page.content, while the footer
// is added to page.card below it.
QWidget *AnalisaMutasiRekeningKomprehensifUploadMutationScreen::buildBody()
{
    m_form = new Form;
    const UploadFormParts::FormCard page = UploadFormParts::formCard(m_form, cardBorder());
    QVBoxLayout *content = page.content;
    content->addWidget(label(copyOf("header"), FontFamily::poppins, 18, 600, textHeading()));
    content->addSpacing(16);

    auto *requirements = new QWidget;
    requirements->setFixedWidth(600);
    auto *reqLayout = new QVBoxLayout(requirements);
    reqLayout->setContentsMargins(0, 0, 0, 0);
    reqLayout->setSpacing(0);
    QLabel *title = label(copyOf("requirement_title"), FontFamily::mulish, 14, 400, textBody());
    title->setWordWrap(true);
    reqLayout->addWidget(title);
    // The list order is the numbering shown to the user: the key at index 0 becomes " 1. ", the
    // one at index 4 " 5. ". A new requirement needs its key here and its text under
    // "requirement_step_komprehensif.".
    const QStringList steps{"requirement_one",
                            "requirement_two",
                            "requirement_three",
                            "requirement_four",
                            "requirement_five"};
    for (int i = 0; i < steps.size(); ++i) {
        QLabel *line =
            label(QStringLiteral(" %1. ").arg(i + 1) +
                      copyOf(QStringLiteral("requirement_step_komprehensif.") + steps.at(i)),
                  FontFamily::mulish,
                  14,
                  400,
                  textBody());
        line->setWordWrap(true);
        reqLayout->addWidget(line);
    }
    content->addWidget(requirements);
    content->addSpacing(24);

    // The label is rich text because of the red asterisk, so the translated part is escaped first;
    // a "<" or "&" in it would otherwise be read as markup.
    QLabel *sessionLabel =
        label(copyOf("description").toHtmlEscaped() +
                  QStringLiteral("<span style=\"color:%1;font-weight:700\"> *</span>")
                      .arg(danger().name()),
              FontFamily::poppins,
              12,
              500,
              textHeading());
    sessionLabel->setTextFormat(Qt::RichText);
    content->addWidget(sessionLabel);
    content->addSpacing(4);
    // Starts from the view model's text, so the field and the view model agree before the first
    // rebuild().
    m_sessionController = new TextEditingController(m_vm->sessionName(), this);
    Input::Params nameParams;
    nameParams.placeholder = copyOf("description");
    nameParams.isRequired = true;
    nameParams.controller = m_sessionController;
    nameParams.maxLength = Input::kNameMaxLength;
    auto *sessionName = new Input(nameParams);
    sessionName->setObjectName(QStringLiteral("sessionNameInput"));
    content->addWidget(sessionName);
    // Text set by rebuild() comes through this signal too. It is the view model's own text, so it
    // is not written back while m_syncing is true.
    connect(m_sessionController, &TextEditingController::changed, this, [this] {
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
        label(copyOf("supported_file_type"), FontFamily::mulish, 14, 400, textBody()));
    supported->addStretch();
    supported->addWidget(
        label(copyOf("supported_file_size_komprehensif"), FontFamily::mulish, 14, 400, textBody()));
    content->addLayout(supported);
    content->addSpacing(32);

    content->addWidget(buildKeywords());
    content->addSpacing(40);

    QLabel *listTitle =
        label(copyOf("file_list_title"), FontFamily::poppins, 18, 600, textHeading());
    listTitle->setObjectName(QStringLiteral("fileListTitle"));
    content->addWidget(listTitle);
    // Left empty here; rebuildAlerts() fills it, and as the layout is empty without alerts, only
    // the fixed spacing below remains.
    m_alerts = new QVBoxLayout;
    m_alerts->setSpacing(0);
    content->addLayout(m_alerts);
    content->addSpacing(24);

    // The table and the "empty" text share this place: rebuildRows() shows one and hides the
    // other, depending on whether there are rows.
    m_table = new Datatable(DatatableParams{});
    m_table->setObjectName(QStringLiteral("uploadRowsTable"));
    content->addWidget(m_table);
    m_empty = label(copyOf("empty_data_table"), FontFamily::poppins, 14, 400, textMuted());
    m_empty->setObjectName(QStringLiteral("uploadEmptyText"));
    m_empty->setContentsMargins(0, 24, 0, 0);
    content->addWidget(m_empty);
    content->addStretch();

    // Any change in the form's fields leads to validateForm(), so the fields need no validation
    // call of their own.
    connect(m_form,
            &Form::changed,
            this,
            &AnalisaMutasiRekeningKomprehensifUploadMutationScreen::validateForm);

    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("uploadFooter"));
    footer->setAttribute(Qt::WA_StyledBackground);
    // The rules are bound to the object name, which keeps the border and background off the icon,
    // text and button inside. Renaming the footer without changing the selector would lose its
    // look.
    footer->setStyleSheet(
        QStringLiteral("#uploadFooter{background:%1;border-top:1px solid %2;"
                       "border-bottom-left-radius:12px;border-bottom-right-radius:12px;}")
            .arg(QColor(AppColors::grey50).name(), cardBorder().name()));
    auto *footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(24, 24, 24, 24);
    footerLayout->addWidget(
        UploadFormParts::icon(ControlIcons::named("info_outline"), 24, textMuted()));
    footerLayout->addSpacing(8);
    QLabel *alert =
        label(copyOf("upload_alert_komprehensif"), FontFamily::mulish, 14, 400, textBody());
    alert->setWordWrap(true);
    // The stretch of 1 gives the spare width to the text, so it wraps there and the button stays
    // at the right edge at its own size.
    footerLayout->addWidget(alert, 1);
    ButtonParams submitParams;
    submitParams.label = copyOf("submit_button");
    submitParams.onPressed = [this] { submit(); };
    submitParams.size = ButtonSize::small;
    submitParams.borderRadius = CornerRadii::all(10);
    submitParams.padding = QMargins(16, 12, 16, 12);
    // Disabled from the start; rebuild() decides afterwards from the view model and m_isLoading.
    submitParams.isDisabled = true;
    m_submit = new Button(submitParams);
    m_submit->setObjectName(QStringLiteral("uploadSubmitButton"));
    footerLayout->addWidget(m_submit);
    page.card->addWidget(footer);
    return page.page;
}

// Builds the three keyword tabs with one shared description, one shared input title and a stack of
// three inputs. Index i means the same keyword throughout: tab, copy key, controller, setter and
// page of the stack.
QWidget *AnalisaMutasiRekeningKomprehensifUploadMutationScreen::buildKeywords()
{
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("keywordBlock"));
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(label(copyOf("keyword_title"), FontFamily::poppins, 18, 600, textHeading()));
    column->addSpacing(8);
    QLabel *description =
        label(copyOf("keyword_description"), FontFamily::mulish, 14, 400, textBody());
    description->setWordWrap(true);
    column->addWidget(description);
    column->addSpacing(16);

    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("keywordTabs"));
    // With three tabs of equal stretch and no spacing, 500 pixels make about 166 for each.
    strip->setFixedWidth(500);
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(0);
    for (int i = 0; i < 3; ++i) {
        auto *tab = new KeywordTab(copyOf(tabKey(i, "title")));
        tab->setObjectName(QStringLiteral("keywordTab%1").arg(i));
        // The index is captured by value, so each tab keeps its own number after the loop has
        // moved on.
        connect(tab, &QAbstractButton::clicked, this, [this, i] { setCurrentTab(i); });
        stripLayout->addWidget(tab, 1);
        m_tabs << tab;
    }
    column->addWidget(strip);
    column->addSpacing(16);

    // This label and m_inputTitle are created empty; rebuildTabs() at the end of this method gives
    // them the selected tab's texts.
    m_tabDescription = label(QString(), FontFamily::mulish, 14, 400, textBody());
    m_tabDescription->setObjectName(QStringLiteral("keywordTabDescription"));
    m_tabDescription->setWordWrap(true);
    column->addWidget(m_tabDescription);
    column->addSpacing(16);
    m_inputTitle = label(QString(), FontFamily::poppins, 12, 600, textHeading());
    m_inputTitle->setObjectName(QStringLiteral("keywordInputTitle"));
    column->addWidget(m_inputTitle);
    column->addSpacing(4);

    // One input a tab, each bound to its own text: the selected tab's input shows, and
    // the texts of the others stay as typed.
    m_windowDressingController = new TextEditingController(m_vm->windowDressing(), this);
    m_supplierController = new TextEditingController(m_vm->supplier(), this);
    m_buyerController = new TextEditingController(m_vm->buyer(), this);
    using Setter = void (AnalisaMutasiRekeningKomprehensifUploadMutationVm::*)(const QString &);
    // Pointers to the setters let one loop connect all the inputs. The order has to match
    // keywordControllers(): swapping two entries would store the supplier's words as the buyer's.
    const QList<Setter> setters{
        &AnalisaMutasiRekeningKomprehensifUploadMutationVm::setWindowDressing,
        &AnalisaMutasiRekeningKomprehensifUploadMutationVm::setSupplier,
        &AnalisaMutasiRekeningKomprehensifUploadMutationVm::setBuyer};
    m_keywordInputs = new QStackedWidget;
    // Read only after the three controllers above have been created, since the list copies the
    // pointers as they are at the time of the call.
    const QList<TextEditingController *> controllers = keywordControllers();
    for (int i = 0; i < 3; ++i) {
        TextEditingController *controller = controllers.at(i);
        Input::Params params;
        params.placeholder = copyOf("keyword_input_example");
        params.controller = controller;
        auto *input = new Input(params);
        input->setObjectName(QStringLiteral("keywordInput%1").arg(i));
        m_keywordInputs->addWidget(input);
        const Setter setter = setters.at(i);
        // The controller and setter are captured by value because both are locals of one pass of
        // the loop. The call goes through data() since the member-pointer operator needs the plain
        // pointer.
        connect(controller, &TextEditingController::changed, this, [this, controller, setter] {
            if (m_vm && !m_syncing)
                (m_vm.data()->*setter)(controller->text());
        });
    }
    // Only the shown input takes room; the others would make the block as high as the
    // highest of them.
    m_keywordInputs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    column->addWidget(m_keywordInputs);
    column->addSpacing(6);
    QLabel *hint = label(copyOf("keyword_input_hint"), FontFamily::mulish, 12, 400, textMuted());
    hint->setObjectName(QStringLiteral("keywordInputHint"));
    hint->setWordWrap(true);
    column->addWidget(hint);
    // Needs the tabs, both labels and the stack, so it can only run once all of them exist.
    rebuildTabs();
    return block;
}

// An index outside the tabs is ignored, and a click on the selected tab does no work. The typed
// keywords are not touched by a switch.
void AnalisaMutasiRekeningKomprehensifUploadMutationScreen::setCurrentTab(int tab)
{
    if (tab < 0 || tab >= m_tabs.size() || tab == m_currentTab)
        return;
    m_currentTab = tab;
    rebuildTabs();
}

// Everything follows m_currentTab: with 1, the second tab is underlined, the texts come from
// "keyword_tab.tab_2." and the stack shows its page 1.
void AnalisaMutasiRekeningKomprehensifUploadMutationScreen::rebuildTabs()
{
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs.at(i)->setCurrent(i == m_currentTab);
    m_tabDescription->setText(copyOf(tabKey(m_currentTab, "description")));
    m_inputTitle->setText(copyOf(tabKey(m_currentTab, "text_input_title")));
    m_keywordInputs->setCurrentIndex(m_currentTab);
}

// Brings the whole form in line with the view model and can be run at any time and repeatedly.
// Texts come first, then alerts and rows, then the button.
void AnalisaMutasiRekeningKomprehensifUploadMutationScreen::rebuild()
{
    if (!m_vm)
        return;
    // The view model's texts win: its reset empties the fields, which the form sees as a
    // change of its own.
    const QList<std::pair<TextEditingController *, QString>> fields{
        {m_sessionController, m_vm->sessionName()},
        {m_windowDressingController, m_vm->windowDressing()},
        {m_supplierController, m_vm->supplier()},
        {m_buyerController, m_vm->buyer()}};
    bool synced = false;
    for (const auto &[controller, text] : fields) {
        // A field that already agrees is left alone, so the changed() that follows a keystroke
        // does not write into the field being typed in. After a reset with only a session name and
        // a supplier filled in, two fields are written and two skipped.
        if (controller->text() == text)
            continue;
        // Raised only around setText(), whose change signal would otherwise reach the setters and
        // send the text back to the view model in the middle of this rebuild.
        m_syncing = true;
        controller->setText(text);
        m_syncing = false;
        synced = true;
    }
    // Written by the app, not the user: no "required" until they type again.
    if (synced)
        UploadFormParts::clearMessages(m_form);
    rebuildAlerts();
    rebuildRows();
    // Either reason alone disables the button: the form is incomplete, or a submission is on its
    // way, when the rows may still be complete.
    m_submit->setIsDisabled(m_vm->isButtonDisabled() || m_isLoading);
    m_submit->setIsLoading(m_isLoading);
}

// Turns each rejected file of the last drop into one alert. The error type picks the copy: a file
// over the size limit uses "error_message.file_size.part_one" and "part_two" with its name between
// them. Any type other than size or empty falls to the file-type text.
void AnalisaMutasiRekeningKomprehensifUploadMutationScreen::rebuildAlerts()
{
    QStringList texts;
    for (const UploadBerkasListError &error : m_vm->files().errors()) {
        const QString kind = error.errorType == UploadBerkasErrorType::fileSize
                                 ? QStringLiteral("error_message.file_size.")
                             : error.errorType == UploadBerkasErrorType::fileEmpty
                                 ? QStringLiteral("error_message.file_empty.")
                                 : QStringLiteral("error_message.file_type.");
        texts << UploadFormParts::alertText(copyOf(kind + QStringLiteral("part_one")),
                                            error.fileName,
                                            copyOf(kind + QStringLiteral("part_two")));
    }
    // Called with an empty list as well, so that alerts of an earlier drop do not stay once the
    // view model has none.
    UploadFormParts::showAlerts(m_alerts, texts, m_vm);
}

void AnalisaMutasiRekeningKomprehensifUploadMutationScreen::rebuildRows()
{
    const QList<UploadBerkasListData> &rows = m_vm->files().rows();
    // Set before the early return below, so visibility follows the rows even when the lines are
    // kept.
    m_empty->setVisible(rows.isEmpty());
    m_table->setVisible(!rows.isEmpty());
    // The lines are rebuilt only when the rows themselves change, so a password being
    // typed keeps its field.
    if (!m_passwords.setRows(rows))
        return;
    QList<DatatableRow> lines;
    // i is the row's position for removal, while the number shown is the row's own. A changed set
    // of rows builds new lines, so the captured position matches the list it was made from.
    for (int i = 0; i < rows.size(); ++i) {
        const UploadBerkasListData &row = rows.at(i);
        QLabel *number = label(QString::number(row.number) + QLatin1Char('.'),
                               FontFamily::mulish,
                               14,
                               400,
                               textHeading());
        QWidget *name = UploadFormParts::fileNameLine(row.fileName, textBody());
        InputPassword::Params pw;
        pw.placeholder = copyOf("table.content.password_placeholder");
        // The text lives in a controller handed out by m_passwords for this row, not in the field,
        // which is thrown away when the lines are rebuilt. setRows() above has to run first, so
        // that m_passwords knows the rows.
        pw.controller = m_passwords.controllerOf(row);
        pw.style = InputPasswordStyle::secondary;
        auto *password = new InputPassword(pw);
        UploadFormParts::keepPlaceholderWhole(password);
        password->setObjectName(QStringLiteral("rowPassword%1").arg(i));
        // The cross does nothing while a submission is loading, so the list cannot shrink under it
        // from here.
        QWidget *removeCell = UploadFormParts::removeCell(i, [this, i] {
            if (m_vm && !m_isLoading)
                m_vm->removeRow(i);
        });
        // The cells stand in the order of the columns below: number, file, password, action. A new
        // column needs its cell at the same place in both.
        lines.append({{number, name, password, removeCell}, std::nullopt});
    }
    DatatableParams table;
    table.rowHeight = 82;
    table.columns = {{copyOf("table.header.no"), false, {}, std::nullopt},
                     {copyOf("table.header.berkas"), false, {}, std::nullopt},
                     {copyOf("table.header.kata_sandi"), false, {}, std::nullopt},
                     {copyOf("table.header.aksi"), false, {}, Qt::AlignCenter}};
    table.rows = lines;
    table.totalRows = int(lines.size());
    m_table->setParams(table);
}

UploadBerkasFormVm *AnalisaMutasiRekeningKomprehensifUploadMutationScreen::formVm() const
{
    return m_vm;
}

// Shows the progress popup, waits for the upload and closes the popup again. The layer is
// optional: without it the upload runs all the same, just with no popup.
QCoro::Task<bool>
AnalisaMutasiRekeningKomprehensifUploadMutationScreen::send(QPointer<ModalLayer> layer,
                                                            ModalOptions options)
{
    // Held in a QPointer because the popup can be destroyed while the upload is awaited; closing
    // it then would use a dead widget.
    const QPointer<QWidget> progress = progressPopup();
    if (layer)
        layer->showDialog(progress, options);
    const QPointer<AnalisaMutasiRekeningKomprehensifUploadMutationVm> vm = m_vm;
    using Answer = AnalisaMutasiRekeningKomprehensifUploadMutationVm::Answer;
    // The screen itself may be gone when this returns. From here on only locals are used: the
    // popup, the layer and the answer, no member of the screen.
    const Answer answer = co_await vm->uploadBerkasBankSa();
    if (progress && layer)
        layer->closeDialog(progress);
    // The caller gets a plain yes or no: any answer other than succeeded counts as a failure.
    co_return answer == Answer::succeeded;
}

// Gets the view model next to the texts, so the popup has access to the running submission. send()
// owns the decision when to show and close it.
QWidget *AnalisaMutasiRekeningKomprehensifUploadMutationScreen::progressPopup()
{
    UploadProgressPopup::Params params;
    params.heading = QStringLiteral("Proses Unggah Berkas");
    params.text = QStringLiteral("Mohon untuk tidak menutup popup maupun aplikasi ketika sedang "
                                 "proses unggah berkas");
    params.separator = cardBorder();
    return new UploadProgressPopup(params, m_vm);
}

// The reason and the last failure are read from the view model here, after the upload has
// answered, and are passed along for a success too. m_vm has to be alive for this call.
QWidget *AnalisaMutasiRekeningKomprehensifUploadMutationScreen::resultPopup(bool success)
{
    const QString message =
        success ? QStringLiteral("Unggah berkas berhasil") : QStringLiteral("Unggah berkas gagal");
    return UploadFormParts::resultPopup(
        message, success, activityListOpener(), m_vm->failureReason(), m_vm->lastFailure());
}

// Names the page for the base class, which has no activity list of its own to go to.
PageRouteInfo AnalisaMutasiRekeningKomprehensifUploadMutationScreen::activityListRoute() const
{
    return AnalisaMutasiRekeningActivityListRoute();
}
