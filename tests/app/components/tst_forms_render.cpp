// Renders every form control in its states (empty, filled, error, disabled,
// focused, open pickers and menus) to PNG files under the build folder
// (forms_render/), one file per shot plus one contact sheet per kind, so that
// a person can look at them.
#include "support/component_env.h"
#include "support/contact_sheet.h"
#include "support/render_checks.h"

#include "app/components/shared/consent_letter/collapsible_guide.h"
#include "app/components/shared/consent_letter/consent_letter.h"
#include "app/components/shared/datepicker/datepicker2.h"
#include "app/components/shared/datepicker/picker_popup.h"
#include "app/components/shared/file_picker/file_chooser.h"
#include "app/components/shared/file_picker/file_dropzone.h"
#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/file_picker/image_preview.h"
#include "app/components/shared/file_picker/image_preview_dialog.h"
#include "app/components/shared/file_picker/picked_image_view.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/input_currency.h"
#include "app/components/shared/input/input_password.h"
#include "app/components/shared/input/input_toggle_action.h"
#include "app/components/shared/input/tform_input_text_field.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/select/custom_checkbox.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/widgets/context_menu.h"
#include "app/widgets/field_icon_button.h"
#include "app/widgets/popup_menu.h"
#include "app/widgets/status_indicator.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/app/components/image/app_image_loader.h"
#include "style_kit/app/components/indicator/pin_code_indicator.h"
#include "style_kit/app/components/keypad/app_number_keypad.h"
#include "utils/app_clock.h"
#include "utils/font_family.h"
#include "utils/picked_file_notifier.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCoroSignal>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

#include <memory>

namespace {

// Stands in for the file dialog: it ignores the parent, the extensions and the flag, opens nothing
// and returns the stored list. No slot here fills that list, so a request would get an empty one;
// the tests hand files straight to the controls instead.
class FixedChooser : public FileChooser
{
public:
    QCoro::Task<QStringList> openFiles(QWidget *, QStringList, bool) override
    {
        // The list is copied before it is returned, so the member stays as it is and the same
        // answer can be given again.
        QStringList result = answer;
        co_return result;
    }
    QStringList answer;
};

// Tells the progress it is given and answers a picture when released.
class HeldProgressLoader : public QObject, public AppImageLoader
{
    Q_OBJECT

public:
    // Plain loading answers at once with a null image. Only the method with progress can be held
    // back.
    QCoro::Task<QImage> load(QUrl) override { co_return QImage(); }
    QCoro::Task<QImage> loadWithProgress(QUrl, Progress onProgress) override
    {
        // The callback is stored before the first wait, and a QCoro task starts running as soon as
        // it is called. The test can therefore use it right after the view has asked for its
        // picture, and report any progress it likes.
        progress = onProgress;
        // The coroutine sleeps here until the test emits released(), which holds the view in its
        // loading state for as long as the shot takes. The loader has to stay alive until then.
        co_await qCoro(this, &HeldProgressLoader::released);
        // The picture is 400 by 280, exactly twice the 200 by 140 of the view that shows it, so
        // the proportions agree.
        QImage picture(400, 280, QImage::Format_RGB32);
        picture.fill(QColor(0xFF1C3C6B));
        co_return picture;
    }
    // Empty until the first call of loadWithProgress(), so testing it tells whether the view has
    // asked for its picture.
    Progress progress;

Q_SIGNALS:
    void released();
};

} // namespace

// Each slot builds controls, puts them in windows with place(), photographs them with shoot() and
// ends with sheet(), which writes the contact sheet and clears the stage for the next slot. A slot
// that forgets that last call would leave its shots and windows to the following one.
class TestFormsRender : public QObject
{
    Q_OBJECT

private:
    QString m_dir;
    // Shots of the current kind only; sheet() empties the list after writing it.
    QList<Shot> m_shots;
    // Windows stay open until sheet() clears this list. The objects in m_owned are kept on beyond
    // that, so in a slot that runs to its end the controls go first and the controllers they were
    // given go later.
    std::vector<std::unique_ptr<QWidget>> m_hosts;
    std::vector<std::unique_ptr<QObject>> m_owned;
    // Holds the sample picture and is removed from disk with the test object.
    QTemporaryDir m_files;
    // Installed by address in initTestCase() and taken out again in cleanupTestCase(), before the
    // member is destroyed.
    FixedChooser m_chooser;

    // Takes over the object and gives back the same pointer, so creation and use fit in one
    // expression. The object must have no parent, or two owners would try to delete it.
    template<typename T>
    T *keep(T *object)
    {
        m_owned.emplace_back(object);
        return object;
    }
    // Each call makes a separate controller. Params are reused between shots, and with a shared
    // controller a text typed or set for one control would belong to another as well.
    TextEditingController *controller(const QString &text = QString())
    {
        return keep(new TextEditingController(text));
    }

    // Shows the widget alone in a white window of the given width (and at least
    // the given height: a control that opens a popup gets a window the popup
    // fits in, as the app's window is).
    template<typename W>
    W *place(W *widget, int width = 420, int height = 0)
    {
        // The layout makes the widget a child of this window, so the caller keeps only a borrowed
        // pointer, valid until the next sheet(). It is returned in its own type so that a call can
        // be wrapped round the construction.
        auto *host = new QWidget;
        host->setObjectName(QStringLiteral("renderHost"));
        host->setAutoFillBackground(true);
        QPalette pal = host->palette();
        pal.setColor(QPalette::Window, Qt::white);
        host->setPalette(pal);
        auto *column = new QVBoxLayout(host);
        column->setContentsMargins(16, 16, 16, 16);
        column->addWidget(widget);
        // Spare height goes to the stretch, and the control keeps its natural height at the top.
        column->addStretch(1);
        // The 32 is the sum of the top and bottom margins. A control asking for 70 would need 102
        // and gets the minimum of 120; one asking for 150 gets 182; with a height of 480 given,
        // either gets 480.
        host->resize(width, std::max({120, widget->sizeHint().height() + 32, height}));
        host->show();
        host->activateWindow();
        // QVERIFY returns without a value when it fails, which would not compile in a function
        // that returns a pointer. The lambda gives it a scope it can leave; the failure is
        // recorded, and place() still goes on.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(host)); }();
        // Activating the window can give the focus to a field. It is taken away so that controls
        // are shot unfocused unless a test sets the focus itself, which it must do after this
        // call.
        if (QWidget *focused = host->focusWidget())
            focused->clearFocus();
        QApplication::processEvents();
        m_hosts.emplace_back(host);
        return widget;
    }

    // The checks look at the whole window the widget stands in, but the picture shows the widget
    // alone. Use shootWindow() when something drawn outside the widget has to be in the picture.
    void shoot(const QString &name, QWidget *widget)
    {
        QApplication::processEvents();
        // Every text of the control and of an open popup fits its box.
        CHECK_SHOT(widget->window());
        if (QWidget *popup = QApplication::activePopupWidget())
            CHECK_TEXTS(popup);
        const QImage image = widget->grab().toImage();
        // A null picture ends the function here, so neither a file nor an entry on the sheet is
        // made for it.
        QVERIFY2(!image.isNull(), qPrintable(name));
        image.save(m_dir + u'/' + name + QStringLiteral(".png"));
        m_shots << Shot{name, image};
    }
    // A shot of the window the widget is in (for fields with a popup or overlay).
    void shootWindow(const QString &name, QWidget *widget) { shoot(name, widget->window()); }

    void sheet(const QString &kind)
    {
        // The sheet is written before the list is cleared, and the clearing keeps the shots of one
        // kind off the next sheet.
        contactSheet(m_shots).save(m_dir + u'/' + kind + QStringLiteral(".png"));
        m_shots.clear();
        // Popups can be stacked, and closing one makes the one beneath it active, so the question
        // is asked again until none is left. They are closed before the windows that opened them
        // are destroyed.
        for (QWidget *popup = QApplication::activePopupWidget(); popup;
             popup = QApplication::activePopupWidget())
            popup->close();
        m_hosts.clear();
    }

    QString image(const QString &name, QColor colour)
    {
        QImage picture(640, 420, QImage::Format_RGB32);
        picture.fill(colour);
        QPainter p(&picture);
        p.fillRect(0, 280, 640, 140, QColor(0xFF1C3C6B));
        p.setBrush(QColor(0xFFF7B32B));
        // The disc has a radius of 60 around (480, 120), so it reaches from 60 to 180 down and
        // stays clear of the dark band that begins at 280.
        p.drawEllipse(QPoint(480, 120), 60, 60);
        // Painting is ended by hand because the image is saved while the painter is still in
        // scope.
        p.end();
        const QString path = m_files.filePath(name);
        picture.save(path);
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        ComponentEnv::init();
        // The clock stands still at 9:00 on 15 June 2024, so whatever asks AppClock for today gets
        // the same day in every run and the calendar pictures can be compared.
        AppClock::setSource([] { return QDateTime(QDate(2024, 6, 15), QTime(9, 0)); });
        m_dir = QStringLiteral(FORMS_RENDER_DIR);
        // When a check fails in this slot, Qt Test runs none of the test slots, so no shot is
        // attempted without a folder to write to.
        QVERIFY(QDir().mkpath(m_dir));
        QVERIFY(m_files.isValid());
        FileChooser::install(&m_chooser);
    }
    void cleanupTestCase()
    {
        // The chooser and the clock are installed globally, so both are reset before the object
        // that owns the chooser is gone.
        FileChooser::install(nullptr);
        AppClock::setSource(nullptr);
    }

    void textInputs()
    {
        // One set of params is changed step by step, and a setting stays in force until it is set
        // again. The shots therefore depend on their order: the label and the required flag given
        // here still hold for the disabled input further down.
        Input::Params p;
        p.placeholder = QStringLiteral("Masukkan nama lengkap");
        p.label = QStringLiteral("Nama Lengkap");
        p.isRequired = true;
        p.controller = controller();
        shoot(QStringLiteral("input_empty"), place(new Input(p)));

        p.controller = controller(QStringLiteral("Siti Rahmawati"));
        shoot(QStringLiteral("input_filled"), place(new Input(p)));

        // Works on a copy, so the number keyboard and the exact length do not reach the later
        // shots made from p.
        Input::Params ktp = p;
        ktp.label = QStringLiteral("Nomor KTP");
        ktp.keyboardType = Input::KeyboardType::number;
        ktp.exactLength = 16;
        // Eight digits against an exact length of 16, so validate() has a wrong value to report.
        ktp.controller = controller(QStringLiteral("32011234"));
        auto *error = place(new Input(ktp));
        error->validate();
        shoot(QStringLiteral("input_error"), error);

        p.isDisabled = true;
        p.controller = controller(QStringLiteral("Tidak dapat diubah"));
        shoot(QStringLiteral("input_disabled"), place(new Input(p)));

        // Starts from fresh params, as p is disabled by now and would give a field that cannot be
        // typed into.
        Input::Params icon;
        icon.placeholder = QStringLiteral("Cari nasabah");
        icon.prefixIcon = AppIcon::search();
        icon.size = Input::Size::large;
        icon.controller = controller();
        auto *focused = place(new Input(icon));
        // place() has removed the focus, so it is set again here, before the keys are sent.
        focused->lineEdit()->setFocus();
        QTest::keyClicks(focused->lineEdit(), QStringLiteral("Budi"));
        shoot(QStringLiteral("input_focused_prefix_icon"), focused);

        Input::Params notes;
        notes.placeholder = QStringLiteral("Catatan tambahan");
        notes.label = QStringLiteral("Catatan");
        notes.maxLines = 4;
        notes.controller = controller(QStringLiteral("Baris pertama\nBaris kedua"));
        shoot(QStringLiteral("input_multiline"), place(new Input(notes)));

        InputCurrency::Params c;
        c.placeholder = QStringLiteral("Rp 0");
        c.label = QStringLiteral("Plafon Kredit");
        c.isRequired = true;
        c.controller = controller();
        auto *amountEmpty = place(new InputCurrency(c));
        // The field is required and its controller is empty, which is what makes the validation
        // fail.
        amountEmpty->validate();
        shoot(QStringLiteral("currency_error"), amountEmpty);
        c.controller = controller(QStringLiteral("1234567890123456"));
        shoot(QStringLiteral("currency_filled_16_digits"), place(new InputCurrency(c)));

        InputPassword::Params pw;
        pw.placeholder = QStringLiteral("Kata sandi");
        pw.label = QStringLiteral("Kata Sandi");
        pw.isRequired = true;
        pw.controller = controller(QStringLiteral("rahasia123"));
        auto *masked = place(new InputPassword(pw));
        shoot(QStringLiteral("password_primary_masked"), masked);
        // The same control is used for both shots: the first has the password masked, and a click
        // on its own button then uncovers it.
        masked->toggleButton()->click();
        masked->lineEdit()->setFocus();
        shoot(QStringLiteral("password_primary_shown_focused"), masked);
        pw.style = InputPasswordStyle::secondary;
        // The empty controller replaces the filled one while the required flag from above still
        // holds, so the secondary style is shown with its error.
        pw.controller = controller();
        auto *secondary = place(new InputPassword(pw));
        secondary->validate();
        shoot(QStringLiteral("password_secondary_error"), secondary);

        InputToggleAction::Params t;
        t.label = QStringLiteral("Email");
        t.placeholder = QStringLiteral("Email pengguna");
        t.controller = controller(QStringLiteral("admin@bpr-sejahtera.co.id"));
        auto *toggle = place(new InputToggleAction(t));
        shoot(QStringLiteral("toggle_action_locked"), toggle);
        toggle->editButton()->click();
        shoot(QStringLiteral("toggle_action_editable"), toggle);

        TformInputTextField::Params row;
        row.label = QStringLiteral("Nama BPR");
        row.controller = controller(QStringLiteral("BPR Sejahtera"));
        shoot(QStringLiteral("tform_row"), place(new TformInputTextField(row), 760));
        row.controller = controller();
        // The validator returns its message whatever the text is, so the row is certain to have an
        // error to show.
        row.validator = [](const QString &) {
            return std::optional<QString>(QStringLiteral("Nama BPR wajib diisi"));
        };
        auto *rowError = place(new TformInputTextField(row), 760);
        rowError->validate();
        shoot(QStringLiteral("tform_row_error"), rowError);
        row.label = QStringLiteral("Kata Sandi");
        // Without this the validator that always fails would carry over to the password row.
        row.validator = nullptr;
        row.controller = controller(QStringLiteral("rahasia"));
        shoot(QStringLiteral("tform_password_row"),
              place(new TformPasswordInputTextField(row), 760));

        auto *menuField = place(new Input(p));
        // p has been disabled since the shot of the locked input, so the new field is unlocked
        // before anything is selected in it. It also still has that shot's controller, and
        // characters 0 to 5 of its text are the word "Tidak".
        menuField->setIsDisabled(false);
        // Clipboard text and a selection are both in place before the menu is made, so its entries
        // for copying and pasting have something to work on.
        QApplication::clipboard()->setText(QStringLiteral("x"));
        menuField->lineEdit()->setSelection(0, 5);
        QWidget *menu =
            ContextMenu::showFor(menuField->lineEdit(), menuField->mapToGlobal(QPoint(40, 40)));
        QVERIFY(menu);
        shoot(QStringLiteral("context_menu_with_selection"), menu);
        menu->close();
        sheet(QStringLiteral("sheet_text_inputs"));
    }

    void choiceInputs()
    {
        // Each option has a value, by which a choice is set, and a name to be read by the user:
        // "bgr" picks "Kabupaten Bogor".
        const OptionList cities{{{"value", "bdg"}, {"name", "Kota Bandung"}},
                                {{"value", "bks"}, {"name", "Kota Bekasi"}},
                                {{"value", "bgr"}, {"name", "Kabupaten Bogor"}},
                                {{"value", "cmh"}, {"name", "Kota Cimahi"}},
                                {{"value", "dpk"}, {"name", "Kota Depok"}}};
        Select::Params s;
        s.items = cities;
        s.label = QStringLiteral("Kota/Kabupaten");
        shoot(QStringLiteral("select_empty"), place(new Select(s)));
        s.initialValue = QStringLiteral("bgr");
        shoot(QStringLiteral("select_chosen"), place(new Select(s)));
        // The earlier choice would carry over, so it is removed and the validation meets a select
        // with nothing chosen.
        s.initialValue.reset();
        auto *error = place(new Select(s));
        error->validate();
        shoot(QStringLiteral("select_error"), error);
        s.isDisabled = true;
        s.initialValue = QStringLiteral("bdg");
        shoot(QStringLiteral("select_disabled"), place(new Select(s)));
        // s is disabled and has a chosen city at this point; the copy takes both over, and both
        // have to be undone before an error can be shown.
        Select::Params second = s;
        second.isDisabled = false;
        second.initialValue.reset();
        second.style = SelectStyle::secondary;
        second.errorText = QStringLiteral("Pilih kota terlebih dahulu");
        auto *secondary = place(new Select(second));
        secondary->validate();
        shoot(QStringLiteral("select_secondary_error"), secondary);

        s.isDisabled = false;
        s.initialValue = QStringLiteral("bks");
        // The window is made 480 high so that the menu fits in it when opened.
        auto *open = place(new Select(s), 420, 480);
        open->openMenu();
        QVERIFY(open->menu());
        shoot(QStringLiteral("select_open"), open->menu());
        // Four of the five names contain "Kota" and "Kabupaten Bogor" does not, so a search by
        // name that ignores case leaves four rows.
        QTest::keyClicks(open->menu()->searchBox(), QStringLiteral("kota"));
        shoot(QStringLiteral("select_open_searched"), open->menu());
        open->menu()->close();

        RadioButtonGroup::Params r;
        r.items = {{{"value", "L"}, {"name", "Laki-laki"}},
                   {{"value", "P"}, {"name", "Perempuan"}}};
        r.label = QStringLiteral("Jenis Kelamin");
        // No initial value is set yet, so the group is validated while neither option is chosen.
        auto *radioError = place(new RadioButtonGroup(r));
        radioError->validate();
        shoot(QStringLiteral("radio_error"), radioError);
        r.initialValue = QStringLiteral("P");
        shoot(QStringLiteral("radio_chosen"), place(new RadioButtonGroup(r)));

        CustomCheckbox::Params c;
        c.text = QStringLiteral("Saya menyatakan data yang saya isi benar");
        c.onChanged = [](bool) {};
        shoot(QStringLiteral("checkbox_unchecked"), place(new CustomCheckbox(c)));
        c.initialValue = true;
        shoot(QStringLiteral("checkbox_checked"), place(new CustomCheckbox(c)));
        // The initial value of true still holds, so the picture shows a box that is ticked and
        // locked.
        c.isDisabled = true;
        shoot(QStringLiteral("checkbox_disabled"), place(new CustomCheckbox(c)));
        // Both settings from the shots before are put back, so the rich text is shown beside an
        // open, unticked box.
        c.isDisabled = false;
        c.initialValue = false;
        c.textType = CustomCheckboxTextType::richtext;
        c.richText = QStringLiteral(
            "<span style=\"font-family:Mulish; font-size:14px; color:#616469\">"
            "Saya telah membaca dan menyetujui <b>Syarat dan Ketentuan Partner</b></span>");
        shoot(QStringLiteral("checkbox_richtext"), place(new CustomCheckbox(c)));
        sheet(QStringLiteral("sheet_choice_inputs"));
    }

    void datePickers()
    {
        Datepicker2::Params d;
        d.label = QStringLiteral("Tanggal Lahir");
        d.placeholder = QStringLiteral("Pilih tanggal");
        d.dateFormat = QStringLiteral("d MMMM yyyy");
        d.controller = controller();
        auto *empty = place(new Datepicker2(d));
        shoot(QStringLiteral("date_empty"), empty);
        // The same field is shot again after validation, so the two pictures differ by the error
        // alone.
        empty->validate();
        shoot(QStringLiteral("date_error"), empty);
        // The text has to follow the format set above: "d" is the 5, "MMMM" the Indonesian month
        // name and "yyyy" the year.
        d.controller = controller(QStringLiteral("5 Januari 2024"));
        auto *filled = place(new Datepicker2(d), 420, 600);
        shoot(QStringLiteral("date_filled"), filled);
        filled->box()->setFocus();
        shoot(QStringLiteral("date_focused"), filled);
        filled->open();
        // Checked before the picker is used, because the next lines work through the pointer
        // without a further test.
        QVERIFY(filled->openPicker());
        shoot(QStringLiteral("date_calendar_open"), filled->openPicker());
        filled->openPicker()->close();

        Datepicker2::Params m;
        m.label = QStringLiteral("Periode Laporan");
        m.placeholder = QStringLiteral("Bulan akhir");
        m.type = DatePicker2Type::month;
        // The range begins in the middle of March and the field holds March too, so the chosen
        // month is also the first one and only partly inside the range. The last date, 30
        // November, leaves December outside.
        m.firstDate = QDateTime(QDate(2024, 3, 15), QTime(0, 0));
        m.lastDate = QDateTime(QDate(2024, 11, 30), QTime(0, 0));
        m.controller = controller(QStringLiteral("Maret, 2024"));
        auto *month = place(new Datepicker2(m), 420, 480);
        shoot(QStringLiteral("month_filled"), month);
        month->open();
        QVERIFY(month->openPicker());
        shoot(QStringLiteral("month_picker_open"), month->openPicker());
        // The picker is left through its Cancel button, found by object name; renaming the button
        // means changing the name here and in settingsAndEdges().
        month->openPicker()->findChild<QAbstractButton *>(QStringLiteral("pickerCancel"))->click();
        sheet(QStringLiteral("sheet_date_pickers"));
    }

    void filePickers()
    {
        const QString photo = image(QStringLiteral("foto_ktp.png"), QColor(0xFF4190EF));
        FilePickerComponent::Params f;
        f.label = QStringLiteral("Foto KTP");
        f.isRequired = true;
        f.buttonText = QStringLiteral("Pilih File");
        f.allowedExtensions = {
            QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
        f.subtitle = QStringLiteral("Format JPG, JPEG atau PNG, maksimal 2 MB");
        f.type = FilePickerType::secondary;
        f.height = 42;
        f.isRemovable = true;
        // 2097152 bytes are 2 times 1024 times 1024, the 2 MB promised in the subtitle.
        f.maxSizeInBytes = 2097152;
        f.previewTitle = QStringLiteral("Pratinjau Foto KTP");
        f.value = keep(new PickedFileNotifier);
        auto *empty = place(new FilePickerComponent(f), 560);
        shoot(QStringLiteral("file_secondary_empty"), empty);
        empty->takeFile(*pickedFileFromPath(photo));
        // place() sized the window for the empty picker. With a file taken the picker asks for
        // another height, so the window is fitted again, with 32 for the margins.
        empty->window()->resize(560, empty->sizeHint().height() + 32);
        QApplication::processEvents();
        shoot(QStringLiteral("file_secondary_image_preview"), empty);
        PickedFile big;
        big.fileName = QStringLiteral("scan.png");
        // One byte over the limit of 2097152, the smallest size that is too large. The path leads
        // to the small sample picture, so it is the size stated in the record that exceeds the
        // limit, not the file on disk.
        big.size = 2097153;
        big.path = photo;
        empty->takeFile(big);
        shoot(QStringLiteral("file_secondary_error"), empty);

        FilePickerComponent::Params primary;
        primary.label = QStringLiteral("Surat Deposito");
        primary.buttonText = QStringLiteral("Unggah");
        primary.allowedExtensions = {QStringLiteral("pdf"), QStringLiteral("jpg")};
        primary.previewTitle = QStringLiteral("File Preview : ");
        primary.previewWidth = 500;
        // A notifier of its own keeps the file taken by the first picker out of this one.
        primary.value = keep(new PickedFileNotifier);
        auto *pdf = place(new FilePickerComponent(primary), 560);
        shoot(QStringLiteral("file_primary_empty"), pdf);
        PickedFile letter;
        // The long name shows how the row copes with more text than a short file name would bring.
        // No PDF is written to the temporary folder; the picker is given the record alone.
        letter.fileName =
            QStringLiteral("surat_deposito_bank_perkreditan_rakyat_sejahtera_2024.pdf");
        letter.size = 2048;
        letter.path = m_files.filePath(QStringLiteral("surat.pdf"));
        pdf->takeFile(letter);
        pdf->window()->resize(560, pdf->sizeHint().height() + 32);
        shoot(QStringLiteral("file_primary_pdf_row"), pdf);

        // The copy also takes over the notifier, which already holds a file, so a new one is set
        // below.
        FilePickerComponent::Params icon = f;
        icon.label = QStringLiteral("Bukti Pembayaran");
        icon.previewType = FilePickerPreviewType::iconButton;
        icon.subtitle.reset();
        icon.value = keep(new PickedFileNotifier);
        auto *withButton = place(new FilePickerComponent(icon), 560);
        withButton->takeFile(*pickedFileFromPath(photo));
        shoot(QStringLiteral("file_icon_button_png"), withButton);
        // The layer is created on the window before the dialog is asked for, and as its child it
        // is deleted with it.
        new ModalLayer(withButton->window());
        QVERIFY(showImagePreviewDialog(withButton, *pickedFileFromPath(photo)));
        // The window was sized for the picker alone. It is enlarged to 560 by 420 so that the
        // dialog has room in the picture.
        withButton->window()->resize(560, 420);
        QApplication::processEvents();
        shootWindow(QStringLiteral("image_preview_dialog"), withButton);

        FileDropzone::Params z;
        z.hint = QStringLiteral("Tarik dan lepas file PDF laporan Anda di sini");
        z.allowedExtensions = {QStringLiteral("pdf")};
        // A window 600 wide has 568 left between its margins, so the zone fits with 16 to spare.
        z.width = 552;
        auto *zone = place(new FileDropzone(z), 600);
        shoot(QStringLiteral("dropzone_idle"), zone);
        QMimeData mime;
        // The dragged file is a PNG while the zone allows only PDF, so the picture shows a drag
        // with a file outside the allowed list.
        mime.setUrls({QUrl::fromLocalFile(photo)});
        QDragEnterEvent enter(
            QPoint(100, 60), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // The events are sent directly, since a test has no real drag to make. The enter event
        // goes first, as in any Qt drag, and the move event then gives the pointer's position
        // within the zone.
        QApplication::sendEvent(zone, &enter);
        QDragMoveEvent move(QPoint(120, 70), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zone, &move);
        shootWindow(QStringLiteral("dropzone_dragging_with_pill"), zone);
        // Ends the drag for the zone while the mime data, a local variable, still exists; the zone
        // itself lives on until sheet().
        QDragLeaveEvent leave;
        QApplication::sendEvent(zone, &leave);

        auto *previews = new QWidget;
        auto *column = new QVBoxLayout(previews);
        column->addWidget(
            new ImagePreview(QStringLiteral("Foto KTP"), pickedFileFromPath(photo), true));
        column->addWidget(new ImagePreview(QStringLiteral("Foto Selfie"), std::nullopt, false));
        auto *shown = place(previews, 420);
        shoot(QStringLiteral("image_preview_thumbnail_and_empty"), shown);
        // findChild() returns the first match, and the preview with the photo was added before the
        // empty one, so this is the one with a picture to enlarge.
        auto *thumb = shown->findChild<ImagePreview *>();
        new ModalLayer(shown->window());
        QVERIFY(thumb->showPreviewDialog());
        shown->window()->resize(560, 420);
        QApplication::processEvents();
        shootWindow(QStringLiteral("image_preview_zoom_dialog"), shown);
        sheet(QStringLiteral("sheet_file_pickers"));
    }

    void consentAndGuide()
    {
        QList<ConsentLetterContent> docs;
        for (const auto &[tab, caption] :
             {std::pair{QStringLiteral("S&K Partner"), QStringLiteral("Unduh S&K Partner")},
              std::pair{QStringLiteral("Ketentuan Biaya"),
                        QStringLiteral("Unduh Ketentuan Biaya")}}) {
            ConsentLetterContent c;
            c.tabTitle = tab;
            // Beside the ordinary text the markup has a script that would rewrite the page and an
            // image from a remote address, so the shot shows what the letter makes of such
            // content.
            c.htmlContent =
                QStringLiteral(
                    "<h3>%1</h3><script>document.body.innerHTML='diretas'</script>"
                    "<p>Dengan menghubungkan layanan ini, Anda menyetujui bahwa data nasabah "
                    "diproses "
                    "sesuai ketentuan yang berlaku.</p><img src='https://tracker.example/p.png'>"
                    "<ol><li>Biaya layanan ditagihkan setiap bulan.</li><li>Pembatalan dapat "
                    "dilakukan "
                    "kapan saja.</li></ol>")
                    .arg(tab);
            c.checkboxText = QStringLiteral("<span style=\"font-family:Mulish; font-size:14px; "
                                            "color:#616469\">Saya telah membaca, "
                                            "memahami, dan menyetujui <b>%1</b></span>")
                                 .arg(tab);
            c.downloadText = caption;
            docs << c;
        }
        auto *letter = new ConsentLetter(
            QStringLiteral("Surat Persetujuan"), docs, QStringLiteral("Hubungkan Layanan"), [] {});
        place(letter, 700);
        // The text wraps, so its height depends on the width. The hint is read again now that the
        // letter has been laid out in a window 700 wide.
        letter->window()->resize(700, letter->sizeHint().height() + 32);
        QApplication::processEvents();
        shoot(QStringLiteral("consent_two_documents"), letter);
        // The boxes are ticked by mouse clicks, one for each of the two documents, so the letter
        // goes through the same steps as with a user. Both must be ticked before the second shot.
        QTest::mouseClick(letter->checkboxes().at(0)->box(), Qt::LeftButton);
        QTest::mouseClick(letter->checkboxes().at(1)->box(), Qt::LeftButton);
        letter->setCurrentIndex(1);
        shoot(QStringLiteral("consent_second_tab_all_ticked"), letter);

        auto *lines =
            new QLabel(QStringLiteral("1. Pastikan foto KTP terlihat jelas dan tidak buram.\n"
                                      "2. Seluruh bagian KTP masuk ke dalam bingkai."));
        lines->setWordWrap(true);
        auto *guide = place(new CollapsibleGuide(QStringLiteral("Panduan Unggah Foto KTP"), lines));
        shoot(QStringLiteral("guide_collapsed"), guide);
        guide->toggleExpanded();
        // Opening is animated, so the test polls until the progress reaches 1.0. A height hint
        // read before that could belong to a half-open guide, and the window would be fitted too
        // small.
        QTRY_COMPARE(guide->progress(), 1.0);
        guide->window()->resize(420, guide->sizeHint().height() + 32);
        QApplication::processEvents();
        shoot(QStringLiteral("guide_expanded"), guide);
        sheet(QStringLiteral("sheet_consent_and_guide"));
    }

    // What a screen sees when it changes settings on the fly or opens a
    // picker near an edge: a select at the bottom of a window with its menu
    // above, options and lock changed while shown, a month picker whose last
    // date lies before today, the error line of a "Mulish" field and a server
    // image part loaded.
    void settingsAndEdges()
    {
        // Built by hand because place() puts a control at the top and leaves the position on the
        // screen open, while here both have to be at the bottom.
        auto *window = new QWidget;
        window->setAutoFillBackground(true);
        QPalette pal = window->palette();
        pal.setColor(QPalette::Window, Qt::white);
        window->setPalette(pal);
        auto *column = new QVBoxLayout(window);
        column->addStretch(1);
        Select::Params sp;
        sp.label = QStringLiteral("Kota");
        sp.items = {{{"value", "1"}, {"name", "Kota Bandung"}},
                    {{"value", "2"}, {"name", "Kota Bogor"}},
                    {{"value", "3"}, {"name", "Kota Cimahi"}},
                    {{"value", "4"}, {"name", "Kota Depok"}},
                    {{"value", "5"}, {"name", "Kota Sukabumi"}},
                    {{"value", "6"}, {"name", "Kota Tasikmalaya"}},
                    {{"value", "7"}, {"name", "Kabupaten Garut"}}};
        auto *bottom = new Select(sp);
        column->addWidget(bottom);
        const QRect area = QApplication::primaryScreen()->availableGeometry();
        // The top lies 420 above the lower edge of the usable screen and the window is 380 high,
        // so about 40 pixels remain below it. That is too little for a menu of seven cities, and
        // the space above is the larger.
        window->setGeometry(area.left() + 20, area.bottom() - 420, 420, 380);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        m_hosts.emplace_back(window);
        bottom->openMenu();
        QVERIFY(bottom->menu());
        QApplication::processEvents();
        // The menu is a window of its own and missing from the grab of the select's window, so the
        // scene is put together from two pictures.
        QImage scene(window->size() + QSize(0, 0), QImage::Format_RGB32);
        scene.fill(Qt::white);
        {
            QPainter p(&scene);
            p.drawPixmap(0, 0, window->grab());
            // Both positions are in screen coordinates, and their difference is the menu's place
            // in the scene. With the window at (20, 179) and the menu at (36, 250), it is painted
            // at (16, 71); what falls outside the scene is cut off.
            p.drawPixmap(bottom->menu()->pos() - window->pos(), bottom->menu()->grab());
        }
        // Saved and listed here in the same way as shoot() does it, because that function can only
        // picture a single widget. Its text checks are not made for this shot.
        scene.save(m_dir + QStringLiteral("/select_menu_above_near_bottom.png"));
        m_shots << Shot{QStringLiteral("select_menu_above_near_bottom"), scene};
        bottom->menu()->close();

        Select::Params lp;
        lp.label = QStringLiteral("Provinsi");
        auto *later = place(new Select(lp));
        shoot(QStringLiteral("select_waiting_for_items"), later);
        // The items have to be there before the choice, since "3" stands for "Kota Cimahi" only in
        // this list.
        later->setItems(sp.items);
        later->choose(QStringLiteral("3"));
        later->setLabel(QStringLiteral("Kota (dari server)"));
        shoot(QStringLiteral("select_items_arrived"), later);
        later->setIsDisabled(true);
        shoot(QStringLiteral("select_locked"), later);

        Datepicker2::Params m;
        m.label = QStringLiteral("Bulan Laporan");
        m.placeholder = QStringLiteral("Pilih bulan");
        m.type = DatePicker2Type::month;
        // 20 May 2022 is more than two years before the fixed today of 15 June 2024, so the
        // current month is outside what may be picked.
        m.lastDate = QDateTime(QDate(2022, 5, 20), QTime(0, 0));
        m.controller = controller();
        auto *month = place(new Datepicker2(m), 420, 480);
        month->open();
        QVERIFY(month->openPicker());
        shoot(QStringLiteral("month_picker_last_date_2022"), month->openPicker());
        month->openPicker()->findChild<QAbstractButton *>(QStringLiteral("pickerCancel"))->click();

        Input::Params mulish;
        mulish.placeholder = QStringLiteral("Nama sesi");
        mulish.label = QStringLiteral("Nama Sesi");
        mulish.isRequired = true;
        mulish.fontFamily = FontFamily::mulish;
        mulish.controller = controller();
        auto *error = place(new Input(mulish));
        error->validate();
        shoot(QStringLiteral("input_mulish_error"), error);

        HeldProgressLoader loader;
        // The loader is a local variable known globally from here on, so it must be taken out
        // again before the slot ends.
        AppImageLoader::install(&loader);
        PickedImageView::Options options;
        options.size = QSize(200, 140);
        options.borderColor = InputColors::border;
        options.showsFraction = true;
        PickedFile file;
        file.fileName = QStringLiteral("bukti.png");
        file.identifier = QStringLiteral("https://files.example/bukti.png");
        auto *preview = place(new PickedImageView(file, options));
        // Proves that the view has called the loader; invoking an empty callback on the next line
        // would throw.
        QVERIFY(loader.progress);
        // 40 of 100 are reported and nothing more until the release, so the view stays at 40
        // percent while it is shot.
        loader.progress(40, 100);
        shoot(QStringLiteral("preview_40_percent"), preview);
        // Wakes the waiting coroutine, which then delivers its picture. The state is polled
        // because the view may take it up only after further events.
        Q_EMIT loader.released();
        QTRY_COMPARE(preview->state(), PickedImageView::State::loaded);
        // Removed only after the view has reached its loaded state, when no coroutine is still
        // waiting on the loader.
        AppImageLoader::install(nullptr);

        sheet(QStringLiteral("sheet_settings_and_edges"));
    }

    void menusAndKeypad()
    {
        auto *face = new QLabel(QStringLiteral("Akun Saya ▾"));
        auto *menu = place(new PopupMenu(
            face,
            {{QStringLiteral("pengaturan"),
              [] { return new QLabel(QStringLiteral("Pengaturan")); }},
             {QStringLiteral("logout"), [] { return new QLabel(QStringLiteral("Keluar")); }}},
            QPoint(-10, 35),
            [](const QString &) {}));
        shoot(QStringLiteral("popup_menu_face"), menu);
        // open() returns the menu it has opened, so the shot is of the menu and not of its face.
        shoot(QStringLiteral("popup_menu_open"), menu->open());
        menu->openMenu()->close();

        auto *pills = new QWidget;
        auto *row = new QHBoxLayout(pills);
        row->addWidget(new StatusIndicator(QStringLiteral("Esensial"), true));
        row->addWidget(new StatusIndicator(QStringLiteral("Belum memilih paket"), false));
        row->addStretch(1);
        shoot(QStringLiteral("status_indicator_active_inactive"), place(pills));

        // Called ahead of the change of metrics below, so the windows shown so far are gone before
        // the phone size comes into force.
        sheet(QStringLiteral("sheet_menus"));

        // The pad sizes its keys from the window width; show it as on a phone-sized window.
        KitMetrics::use({400, 800});
        // The pad is built only after the metrics are set, and its window gets the same width of
        // 400; the margins leave it 368.
        auto *pad = new QWidget;
        auto *col = new QVBoxLayout(pad);
        col->addWidget(new PinCodeIndicator(6, 2), 0, Qt::AlignHCenter);
        col->addWidget(new AppNumberKeypad([](int) {}, [] {}, [] {}));
        shoot(QStringLiteral("keypad_and_pin"), place(pad, 400));
        sheet(QStringLiteral("sheet_keypad"));
        // Set after sheet() has destroyed the pad's window, so nothing built later is measured for
        // the phone size.
        KitMetrics::use({1366, 768});
    }
};

// Provides main() with a QApplication. The moc include below covers both Q_OBJECT classes of this
// source, the test and the held loader.
QTEST_MAIN(TestFormsRender)
#include "tst_forms_render.moc"
