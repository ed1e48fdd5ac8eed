/*
 * Drives the file picker, the drop zone and the image previews with simulated clicks, keys and
 * drag events, and checks what they hand on, show and paint. A fake chooser, installed for the
 * whole run, takes the place of the file dialog: a test sets its answer, triggers a pick and then
 * waits for the value, the error or the call count to change. Files come from one temporary folder
 * shared by all tests, or are bare records with no file behind them. There is no reset between
 * tests, so each sets the chooser's answer before it picks and compares call counts with the count
 * it started from.
 */
#include "support/component_env.h"

#include "app/components/shared/file_picker/file_chooser.h"
#include "app/components/shared/file_picker/file_dropzone.h"
#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/file_picker/image_preview.h"
#include "app/components/shared/file_picker/image_preview_dialog.h"
#include "app/components/shared/file_picker/picked_image_view.h"
#include "app/components/shared/modal_layer.h"
#include "app/widgets/elided_label.h"
#include "style_kit/app/components/image/app_image_loader.h"
#include "utils/picked_file_notifier.h"

#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QAbstractButton>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

#include <unistd.h>

using ComponentEnv::copy;
using ComponentEnv::Host;

// Lets previewByKind_data() use the enum as a column type. The macro has to stand at global scope,
// so it is outside the unnamed namespace.
Q_DECLARE_METATYPE(FilePickerPreviewType)

namespace {

// Answers every dialog at once with the paths it was given.
class FakeChooser : public FileChooser
{
public:
    // Never suspends, so the call is recorded and the answer ready by the time the returned task
    // reaches the caller. An empty answer plays a cancelled dialog.
    QCoro::Task<QStringList> openFiles(QWidget *, QStringList extensions, bool multiple) override
    {
        ++calls;
        lastExtensions = extensions;
        lastMultiple = multiple;
        // A copy: QCoro moves from an lvalue given to co_return.
        QStringList result = answer;
        co_return result;
    }
    // Must survive the call: chooseFilesInTheDialog compares what arrived with this member
    // afterwards, and a list moved from would be empty.
    QStringList answer;
    // The only trace of a pick that changes nothing, such as a cancelled one or an ignored file.
    int calls = 0;
    QStringList lastExtensions;
    bool lastMultiple = false;
};

// Stands in for the network: a URL whose path ends in "broken" yields a null image, which is how a
// failed load looks, and other URLs yield a small filled one.
class FakeImageLoader : public AppImageLoader
{
public:
    QCoro::Task<QImage> load(QUrl url) override
    {
        // Noted before the outcome is decided, so failed loads are listed too.
        requested << url;
        if (url.path().endsWith(QLatin1String("broken")))
            co_return QImage();
        QImage image(40, 30, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        co_return image;
    }
    QList<QUrl> requested;
};

// A file known by name and size alone. With path and identifier unset it has nothing to read from,
// and a size of 0 does not make it an empty picked file.
PickedFile record(const QString &name, qint64 size)
{
    PickedFile f;
    f.fileName = name;
    f.size = size;
    return f;
}

} // namespace

class TestFilePicker : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so files written by one test are still there for the next;
    // writing a name again replaces its content.
    QTemporaryDir m_dir;
    FakeChooser m_chooser;

    // Fills the file with the letter x, so even one named .png is no image. It serves the tests
    // where only name, size or a failed load counts.
    QString writeFile(const QString &name, qint64 size)
    {
        QFile f(m_dir.filePath(name));
        // QVERIFY leaves the enclosing function with a plain return, which does not compile in one
        // that returns a QString. The lambda gives it a void function; a failure is recorded, but
        // writeFile() itself goes on.
        [&] { QVERIFY(f.open(QIODevice::WriteOnly)); }();
        f.write(QByteArray(size, 'x'));
        // The whole path, not the bare name. QFile's destructor writes out and closes the file as
        // the function returns, so callers find the full size on disk.
        return f.fileName();
    }
    // A real PNG in one flat colour. previewDialogNeverEnlarges searches for exactly this colour,
    // and PNG keeps it because the format is lossless.
    QString writeImage(const QString &name, QSize size = {60, 40})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(0xFF4190EF));
        const QString path = m_dir.filePath(name);
        image.save(path, "PNG");
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        ComponentEnv::init();
        QVERIFY(m_dir.isValid());
        // The chooser is a member, so it outlives every picker and zone that the tests create
        // while it is installed.
        FileChooser::install(&m_chooser);
    }
    void cleanupTestCase() { FileChooser::install(nullptr); }

    // The zone's dashed border, drawn once for its size and kept as bands
    // along its edges, paints what drawing it whole paints.
    void dropzoneBorderAsDrawnWhole()
    {
        // The second zone has the same size as the first, so a border kept from the first round is
        // compared as well as a freshly drawn one.
        for (int round = 0; round < 2; ++round) {
            FileDropzone zone(FileDropzone::Params{});
            zone.resize(420, 320);
            const QImage shot = zone.grab().toImage().convertToFormat(QImage::Format_RGB32);
            QImage expected(zone.size(), QImage::Format_ARGB32_Premultiplied);
            // The zone's own background, from a spot inside the border.
            expected.fill(shot.pixel(20, 20));
            {
                QPainter p(&expected);
                p.setRenderHint(QPainter::Antialiasing);
                QPen dashes(QColor(AppColors::outline), 2, Qt::CustomDashLine, Qt::RoundCap);
                // Dash lengths count in pen widths: with a pen of 2, a dash is 6 pixels and a gap
                // 6. The round caps add 1 pixel at each end, which leaves about 8 drawn and 4
                // open.
                dashes.setDashPattern({3, 3});
                p.setPen(dashes);
                // Half the pen falls on each side of the path, so an inset of 1 puts the 2-pixel
                // stroke exactly on the widget's outermost pixels, with nothing clipped.
                p.drawRoundedRect(QRectF(zone.rect()).adjusted(1, 1, -1, -1), 8, 8);
            }
            // Both pictures are brought to the same format before comparing. The side bands run
            // from y 10 to 310, between the top and bottom ones, so the four cover the whole edge,
            // corners included, without overlapping.
            const QImage reference = expected.convertToFormat(QImage::Format_RGB32);
            // The border lies within its bands: compare the edges, where the
            // zone's content is not.
            for (const QRect &band : {QRect(0, 0, 420, 10),
                                      QRect(0, 310, 420, 10),
                                      QRect(0, 10, 10, 300),
                                      QRect(410, 10, 10, 300)})
                QCOMPARE(shot.copy(band), reference.copy(band));
        }
    }

    void fileChecks_data()
    {
        // A "picked:" prefix is this table's own mark for a file chosen from disk; fileChecks()
        // strips it.
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("max");    // -1: no limit
        QTest::addColumn<QString>("error"); // "" accepted
        const QString invalid = QStringLiteral("Invalid file format");
        QTest::newRow("allowed") << "ktp.jpg" << qint64(100) << qint64(-1) << "";
        // Extensions are compared with their case: "JPG" is not in the list, although "jpg" is.
        QTest::newRow("upper-case extension") << "scan.JPG" << qint64(100) << qint64(-1) << invalid;
        QTest::newRow("no dot") << "archive" << qint64(100) << qint64(-1) << invalid;
        // Without a dot the whole name counts as the extension, so "png" passes where "archive"
        // above does not.
        QTest::newRow("no dot, name is an extension") << "png" << qint64(100) << qint64(-1) << "";
        QTest::newRow("last dot counts") << "photo.png.exe" << qint64(100) << qint64(-1) << invalid;
        QTest::newRow("exactly the maximum")
            << "ktp.png" << qint64(2097152) << qint64(2097152) << "";
        // 2097153 bytes are 2.000001 MB, so the message shows the same rounded figure twice. The
        // check must compare bytes, not the rounded text.
        QTest::newRow("one byte over")
            << "ktp.png" << qint64(2097153) << qint64(2097152)
            << "File size (2.00 MB) exceeds maximum allowed size (2.00 MB)";
        // 5767168 / 1048576 = 5.5, so a megabyte here is 1024 * 1024 bytes.
        QTest::newRow("well over") << "ktp.png" << qint64(5767168) << qint64(2097152)
                                   << "File size (5.50 MB) exceeds maximum allowed size (2.00 MB)";
        // Breaks both rules at once; only the format is reported.
        QTest::newRow("format before size")
            << "big.gif" << qint64(9999999) << qint64(10) << invalid;
        // A file stored on the server shows size 0: it is not empty.
        QTest::newRow("stored file") << "kosong.png" << qint64(0) << qint64(2097152) << "";
        // Picked from disk with nothing in it: nothing to upload.
        QTest::newRow("empty picked file")
            << "picked:kosong.png" << qint64(0) << qint64(2097152)
            << AppCopy::instance().tr("file_empty").replace("{name}", "kosong.png");
    }

    void fileChecks()
    {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(qint64, max);
        QFETCH(QString, error);
        const QStringList allowed{
            QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
        // Only a negative max means no limit; 0 would be a real limit of no bytes.
        const std::optional<qint64> limit = max < 0 ? std::nullopt : std::optional<qint64>(max);
        PickedFile file = record(name, size);
        // "picked:" is 7 characters long, which leaves "kosong.png". The path is what sets this
        // row apart from "stored file", which has the same name and size but no path and is
        // accepted.
        if (name.startsWith("picked:")) {
            file.fileName = name.mid(7);
            file.path = m_dir.filePath(file.fileName);
        }
        QCOMPARE(FilePickerComponent::rejectionFor(file, allowed, limit).value_or(QString()),
                 error);
    }

    // One picker goes through every step, and each step starts from the state the last one left:
    // accepted, rejected, cancelled, accepted again, removed.
    void pickAcceptRejectCancel()
    {
        // The picker holds a pointer to this, so it is declared before the host and destroyed
        // after it.
        PickedFileNotifier value;
        FilePickerComponent::Params p;
        p.buttonText = QStringLiteral("Pilih File");
        p.allowedExtensions = {
            QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
        p.value = &value;
        p.maxSizeInBytes = 2097152;
        p.isRemovable = true;
        p.type = FilePickerType::secondary;
        p.height = 42;
        auto *picker = new FilePickerComponent(p);
        Host host(picker);
        QVERIFY(host.ready());
        QCOMPARE(picker->shownText(), copy("no_file_selected"));

        m_chooser.answer = {writeImage(QStringLiteral("ktp.png"))};
        QTest::mouseClick(picker->chooseButton(), Qt::LeftButton);
        // The picker waits on a coroutine, so the value is awaited rather than read straight after
        // the click.
        QTRY_VERIFY(value.value().has_value());
        QCOMPARE(m_chooser.lastExtensions, p.allowedExtensions);
        QVERIFY(!m_chooser.lastMultiple);
        QCOMPARE(value.value()->fileName, QStringLiteral("ktp.png"));
        QCOMPARE(value.value()->path,
                 std::optional<QString>(m_dir.filePath(QStringLiteral("ktp.png"))));
        QCOMPARE(picker->shownText(), QStringLiteral("ktp.png"));
        QVERIFY(picker->removeButton()->isVisible());
        QVERIFY(picker->previewWidget());

        // A rejected file clears the one held before.
        m_chooser.answer = {writeFile(QStringLiteral("big.png"), 2097153)};
        picker->pickFile();
        QTRY_VERIFY(picker->error().has_value());
        QCOMPARE(*picker->error(),
                 QStringLiteral("File size (2.00 MB) exceeds maximum allowed size (2.00 MB)"));
        // The rejected file is not merely refused: the accepted ktp.png is gone too, along with
        // its name and preview.
        QCOMPARE(value.value(), std::optional<PickedFile>());
        QCOMPARE(picker->shownText(), copy("no_file_selected"));
        QVERIFY(!picker->previewWidget());

        // Cancelling keeps the error line.
        m_chooser.answer = {};
        // Cancelling changes nothing that could be waited for, so the call count shows that the
        // pick took place.
        const int before = m_chooser.calls;
        picker->pickFile();
        QTRY_COMPARE(m_chooser.calls, before + 1);
        QVERIFY(picker->error().has_value());

        // A file exactly at the maximum is taken; remove clears it and the error.
        m_chooser.answer = {writeFile(QStringLiteral("pas.jpg"), 2097152)};
        picker->pickFile();
        // The rejection above emptied the value, so a value here can only come from this pick.
        QTRY_VERIFY(value.value().has_value());
        QVERIFY(!picker->error());
        QTest::mouseClick(picker->removeButton(), Qt::LeftButton);
        QCOMPARE(value.value(), std::optional<PickedFile>());
    }

    void badFilesAreIgnored_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("vanished") << "vanished";
        QTest::newRow("unreadable") << "unreadable";
    }

    // Unlike a rejected file, a path that yields no file at all leaves the held value alone and
    // reports no error.
    void badFilesAreIgnored()
    {
        QFETCH(QString, kind);
        QString path;
        if (kind == QLatin1String("folder")) {
            path = m_dir.filePath(QStringLiteral("folder.png"));
            // Named like an image on purpose: the extension would pass, so only its being a folder
            // can rule it out.
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("vanished")) {
            path = writeFile(QStringLiteral("gone.png"), 10);
            QVERIFY(QFile::remove(path));
        } else {
            // Permission bits do not stop root from reading, so the case cannot be set up there.
            if (::geteuid() == 0)
                QSKIP("every file is readable for root");
            path = writeFile(QStringLiteral("secret.png"), 10);
            // Leaves the owner the right to write only, so the file exists and has a size but
            // cannot be opened for reading.
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        }
        QCOMPARE(pickedFileFromPath(path), std::optional<PickedFile>());

        // A value already held, to show that the bad pick does not replace or clear it.
        PickedFileNotifier value(record(QStringLiteral("lama.png"), 5));
        FilePickerComponent::Params p;
        p.allowedExtensions = {QStringLiteral("png")};
        p.value = &value;
        FilePickerComponent picker(p);
        m_chooser.answer = {path};
        const int before = m_chooser.calls;
        picker.pickFile();
        // Wait for the call first: the checks below would also pass if the pick had not yet run.
        QTRY_COMPARE(m_chooser.calls, before + 1);
        QCOMPARE(value.value()->fileName, QStringLiteral("lama.png"));
        QVERIFY(!picker.error());
    }

    // The failure box as wide as a preview and as a review page's thumbnail:
    // its words show whole, never cut at both sides of a narrow box.
    void emptyImageShowsTheFailureBox_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("preview") << 300;
        QTest::newRow("thumbnail") << 100;
    }
    void emptyImageShowsTheFailureBox()
    {
        QFETCH(int, width);
        // An empty file still gives a record, unlike the bad paths in badFilesAreIgnored; refusing
        // it is left to rejectionFor(). The view therefore has to cope with zero bytes.
        PickedFile file = *pickedFileFromPath(writeFile(QStringLiteral("kosong.png"), 0));
        QCOMPARE(file.size, 0);
        PickedImageView::Options options;
        options.size = {width, 160};
        PickedImageView view(file, options);
        QCOMPARE(view.state(), PickedImageView::State::failed);
        view.resize(options.size);
        QImage shot(view.size(), QImage::Format_ARGB32_Premultiplied);
        // Anything left unpainted stays white and counts as free of ink below.
        shot.fill(Qt::white);
        view.render(&shot);
        // Below the icon, the text's band: nothing drawn at the box's sides
        // (its border aside).
        for (int y = shot.height() / 2 + 16; y < shot.height() - 4; ++y) {
            // Skips the two outermost pixels on each side, where the border is. At width 100 this
            // looks at x 2 to 5 and 94 to 97, for y from 96 to 155.
            for (const int x : {2, 3, 4, 5, width - 6, width - 5, width - 4, width - 3}) {
                QVERIFY2(qGray(shot.pixel(x, y)) > 200,
                         qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
            }
        }
    }

    void previewByKind_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<FilePickerPreviewType>("preview");
        QTest::addColumn<bool>("imageButton");
        QTest::addColumn<bool>("previewBelow");
        using T = FilePickerPreviewType;
        // A spreadsheet gets neither: the image button is for images only, and this preview type
        // puts nothing below.
        QTest::newRow("spreadsheet, icon button") << "data.xlsx" << T::iconButton << false << false;
        QTest::newRow("png, icon button") << "foto.png" << T::iconButton << true << false;
        QTest::newRow("pdf, preview below") << "surat.pdf" << T::defaultPreview << false << true;
        QTest::newRow("jpeg, preview below") << "foto.jpeg" << T::defaultPreview << false << true;
    }

    void previewByKind()
    {
        QFETCH(QString, name);
        QFETCH(FilePickerPreviewType, preview);
        QFETCH(bool, imageButton);
        QFETCH(bool, previewBelow);
        PickedFileNotifier value;
        FilePickerComponent::Params p;
        p.allowedExtensions = {QStringLiteral("xlsx"),
                               QStringLiteral("png"),
                               QStringLiteral("pdf"),
                               QStringLiteral("jpeg")};
        p.value = &value;
        p.previewType = preview;
        auto *picker = new FilePickerComponent(p);
        Host host(picker);
        QVERIFY(host.ready());
        // Hands the file over directly, without the chooser. The record has no path, so the checks
        // depend on its name and size alone.
        picker->takeFile(record(name, 2048));
        QCOMPARE(picker->imageButton()->isVisible(), imageButton);
        QCOMPARE(picker->previewWidget() != nullptr, previewBelow);
        // Only a file that is no image is described in words; for the jpeg the check ends with the
        // preview being there.
        if (previewBelow && !FilePickerComponent::isImageName(name)) {
            const QList<QLabel *> labels = picker->previewWidget()->findChildren<QLabel *>();
            QStringList texts;
            for (QLabel *l : labels)
                texts << l->text();
            // The size is given in plain bytes, not turned into 2 KB.
            QVERIFY(texts.contains(QStringLiteral("2048 bytes")));
            QCOMPARE(picker->previewWidget()
                         ->findChild<ElidedLabel *>(QStringLiteral("filePreviewName"))
                         ->text(),
                     name);
        }
    }

    void imageFromTheServer()
    {
        FakeImageLoader loader;
        AppImageLoader::install(&loader);
        // With an identifier and no path, the view has to fetch the image through the installed
        // loader.
        PickedFile stored = record(QStringLiteral("bukti.png"), 0);
        stored.identifier = QStringLiteral("https://files.example/bukti.png");
        PickedImageView view(stored, {});
        QTRY_COMPARE(view.state(), PickedImageView::State::loaded);
        // The whole list is compared, so a second request for the same image would fail here.
        QCOMPARE(loader.requested, QList<QUrl>{QUrl(*stored.identifier)});

        stored.identifier = QStringLiteral("https://files.example/broken");
        PickedImageView broken(stored, {});
        QTRY_COMPARE(broken.state(), PickedImageView::State::failed);

        PickedImageView nothing(record(QStringLiteral("x.png"), 0), {});
        // Neither path nor identifier: there is nothing to load, which is a state of its own,
        // distinct from a load that failed. It is set as soon as the view exists, so there is no
        // waiting.
        QCOMPARE(nothing.state(), PickedImageView::State::missing);
        AppImageLoader::install(nullptr);
    }

    void previewDialogs()
    {
        PickedFile image = *pickedFileFromPath(writeImage(QStringLiteral("selfie.png")));
        auto *column = new QWidget;
        auto *preview = new ImagePreview(QStringLiteral("Foto KTP"), image, true, column);
        // Without an image there is no thumbnail to click, only the label checked below.
        auto *empty = new ImagePreview(QStringLiteral("Selfie"), std::nullopt, false, column);
        auto *layout = new QVBoxLayout(column);
        layout->addWidget(preview);
        layout->addWidget(empty);
        Host host(column);
        QVERIFY(host.ready());
        // The previews are never handed this layer; they have to find it through the window they
        // are in.
        auto *layer = new ModalLayer(host.window());
        QVERIFY(!empty->thumbnail());
        QVERIFY(empty->findChild<QLabel *>(QStringLiteral("imagePreviewEmpty")));

        QTest::mouseClick(preview->thumbnail(), Qt::LeftButton);
        QCOMPARE(layer->count(), 1);
        QWidget *zoom = layer->topDialog();
        QCOMPARE(zoom->objectName(), QStringLiteral("imagePreviewZoom"));
        // The zoom view takes the window less its margin of 20.
        QCOMPARE(zoom->geometry(), host.window()->rect().marginsRemoved({20, 20, 20, 20}));
        auto *close = zoom->findChild<QAbstractButton *>(QStringLiteral("imagePreviewZoomClose"));
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(layer->count(), 0);

        // The layer is empty again at this point, so the same one serves the second way of opening
        // a preview, this time closed by Escape.
        QWidget *full = showImagePreviewDialog(preview, image);
        QVERIFY(full);
        QCOMPARE(layer->topDialog(), full);
        QCOMPARE(full->findChild<PickedImageView *>()->state(), PickedImageView::State::loaded);
        QTest::keyClick(full, Qt::Key_Escape);
        QCOMPARE(layer->count(), 0);

        // A window without a modal layer shows nothing.
        QWidget bare;
        QVERIFY(!showImagePreviewDialog(&bare, image));
    }

    // The full view fits a large image into the window and shows a small one
    // at its own size rather than blown up and blurred.
    void previewDialogNeverEnlarges_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<bool>("fitted"); // else at its own size
        QTest::newRow("small image at its own size") << QSize(60, 40) << false;
        QTest::newRow("large image fitted to the window") << QSize(2000, 1000) << true;
        // Its width of 300 fits an 800 x 600 window and only the height does not, so a check of
        // the width alone would miss it.
        QTest::newRow("tall image fitted to the window") << QSize(300, 1800) << true;
    }
    void previewDialogNeverEnlarges()
    {
        QFETCH(QSize, image);
        QFETCH(bool, fitted);
        const PickedFile file = *pickedFileFromPath(writeImage(QStringLiteral("proof.png"), image));
        auto *page = new QWidget;
        Host host(page, QSize(800, 600));
        QVERIFY(host.ready());
        new ModalLayer(host.window());
        QWidget *full = showImagePreviewDialog(page, file);
        QVERIFY(full);
        QTRY_COMPARE(full->findChild<PickedImageView *>()->state(), PickedImageView::State::loaded);
        const QSize area = full->size();
        // The expected size follows from the dialog's real area. For an area of 800 x 600, 2000 x
        // 1000 becomes 800 x 400 and 300 x 1800 becomes 100 x 600.
        const QSize shown = fitted ? image.scaled(area, Qt::KeepAspectRatio) : image;
        // The box of the image's blue in the dialog's picture.
        const QImage picture = full->grab().toImage();
        // Starts as a null rectangle and grows to enclose each matching pixel. If none is found
        // its width stays 0 and the size check fails.
        QRect blue;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // Exactly the colour writeImage() fills with. Pixels blended at a scaled edge do
                // not match, hence the tolerance of 2 pixels below.
                if (picture.pixel(x, y) == 0xFF4190EF)
                    blue |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY2(qAbs(blue.width() - shown.width()) <= 2 &&
                     qAbs(blue.height() - shown.height()) <= 2,
                 qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                .arg(blue.width())
                                .arg(blue.height())
                                .arg(area.width())
                                .arg(area.height())));
    }

    void droppedFilesInOrder()
    {
        QStringList received;
        // Counts calls, since the list alone cannot tell a drop that handed nothing on from one
        // that handed on the same files again.
        int deliveries = 0;
        FileDropzone::Params p;
        p.allowedExtensions = {QStringLiteral("pdf")};
        p.hint = QStringLiteral("Tarik file PDF ke sini");
        p.onFiles = [&](const QStringList &paths) {
            received = paths;
            ++deliveries;
        };
        auto *zone = new FileDropzone(p);
        Host host(zone);
        QVERIFY(host.ready());

        const QString a = writeFile(QStringLiteral("a.pdf"), 10);
        const QString b = writeFile(QStringLiteral("b.pdf"), 10);
        const QString c = writeFile(QStringLiteral("c.txt"), 10);
        const QString folder = m_dir.filePath(QStringLiteral("laporan"));
        // Made on disk, so the drop meets a real folder and not a path that leads nowhere.
        QVERIFY(QDir().mkpath(folder));
        QMimeData mime;
        // Of these five, the folder and the web address are dropped and a, b, c remain in their
        // order. c.txt passes although only pdf is allowed: the zone does not filter a drop by
        // extension, so whoever receives the paths has to.
        mime.setUrls({QUrl::fromLocalFile(a),
                      QUrl::fromLocalFile(folder),
                      QUrl::fromLocalFile(b),
                      QUrl(QStringLiteral("https://example.com/x.pdf")),
                      QUrl::fromLocalFile(c)});

        const QPoint at = zone->rect().center();
        // No real drag takes place: the events are built by hand and sendEvent() delivers them at
        // once. They only point to the mime data, which must outlive them.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zone, &enter);
        QVERIFY(zone->isDragging());
        QDragMoveEvent move(
            at + QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zone, &move);
        // The position follows the move event, 5 pixels on from where the drag came in.
        QCOMPARE(zone->dragPosition(), std::optional<QPoint>(at + QPoint(5, 5)));
        QVERIFY(zone->hoverPill());
        QVERIFY(zone->hoverPill()->isVisible());

        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zone, &drop);
        QVERIFY(!zone->isDragging());
        QVERIFY(!zone->hoverPill());
        // Dropping ends the drag state as leaving does, and hands the paths on before sendEvent()
        // returns.
        QCOMPARE(received, (QStringList{a, b, c}));
        QCOMPARE(zone->lastFiles(), received);

        // A drop of nothing but a folder hands nothing on.
        QMimeData onlyFolder;
        onlyFolder.setUrls({QUrl::fromLocalFile(folder)});
        QDropEvent folderDrop(
            QPointF(at), Qt::CopyAction, &onlyFolder, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zone, &folderDrop);
        // Still the one call from the first drop: the handler is not called with an empty list.
        QCOMPARE(deliveries, 1);
    }

    void leavingTheZoneRestoresIt()
    {
        FileDropzone::Params p;
        auto *zone = new FileDropzone(p);
        Host host(zone);
        QVERIFY(host.ready());
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("a.pdf")))});
        QDragEnterEvent enter(
            QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zone, &enter);
        QDragMoveEvent move(QPoint(12, 12), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zone, &move);
        QVERIFY(zone->hoverPill());
        // Carries neither position nor data, so the zone has to clear the drag flag, the pill and
        // the position by itself.
        QDragLeaveEvent leave;
        QApplication::sendEvent(zone, &leave);
        QVERIFY(!zone->isDragging());
        QVERIFY(!zone->hoverPill());
        QCOMPARE(zone->dragPosition(), std::optional<QPoint>());

        // Text without files is not taken as a drag of files.
        QMimeData text;
        text.setText(QStringLiteral("halo"));
        QDragEnterEvent textEnter(
            QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zone, &textEnter);
        // The leave event above had already reset the flag, so a true value here could only come
        // from the text.
        QVERIFY(!zone->isDragging());
    }

    // By the button, or by a click on the zone where the button was before a
    // notice above the zone moved it down (the "or" line just above it).
    void chooseFilesInTheDialog_data()
    {
        QTest::addColumn<bool>("onTheButton");
        QTest::newRow("the button") << true;
        QTest::newRow("the zone above the button") << false;
    }
    void chooseFilesInTheDialog()
    {
        QFETCH(bool, onTheButton);
        QStringList received;
        FileDropzone::Params p;
        p.allowedExtensions = {QStringLiteral("txt")};
        p.onFiles = [&](const QStringList &paths) { received = paths; };
        p.width = 552;
        auto *zone = new FileDropzone(p);
        Host host(zone);
        QVERIFY(host.ready());
        QCOMPARE(zone->width(), 552);
        // This test writes no such files: what the dialog answers has to arrive unchanged.
        m_chooser.answer = {QStringLiteral("/data/1.txt"), QStringLiteral("/data/2.txt")};
        if (onTheButton) {
            QTest::mouseClick(zone->chooseButton(), Qt::LeftButton);
        } else {
            // 30 pixels above the button's centre. geometry() is relative to the button's parent
            // and is used here as a position in the zone, so the button has to be a direct child
            // of the zone.
            const QPoint above = zone->chooseButton()->geometry().center() - QPoint(0, 30);
            // mouseClick() sends to the widget it is given, without looking for what lies under
            // the point. The test therefore finds the child a real click would hit, or takes the
            // zone itself where there is none.
            QWidget *under = zone->childAt(above);
            QWidget *target = under ? under : zone;
            QVERIFY(target != zone->chooseButton());
            // The click position must be in the target's own coordinates; when the target is the
            // zone, mapFrom() returns the point as it was.
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(zone, above));
        }
        QTRY_COMPARE(received, m_chooser.answer);
        // The zone asks for several files at once, where the picker asks for one.
        QVERIFY(m_chooser.lastMultiple);
        QCOMPARE(m_chooser.lastExtensions, QStringList{QStringLiteral("txt")});
    }
};

QTEST_MAIN(TestFilePicker)
#include "tst_file_picker.moc"
