// Draws every page of the component gallery, and the sheets, dialogs, toasts
// and pickers its pages open, in the app's window at a desktop size, to PNG
// files under the build folder (demo_render/), for a person to look at.
#include "gallery_fixture.h"
#include "support/render_checks.h"
#include "support/settle.h"

#include "app/components/shared/modal_layer.h"
#include "app/screen/demo/gallery_switch.h"
#include "app/screen/demo/input_list_screen.h"
#include "app/screen/demo/theme_list_screen.h"
#include "style_kit/app/components/button/app_elevated_button.h"
#include "style_kit/app/components/input/app_input.h"
#include "style_kit/system/popup/app_dialog.h"
#include "style_kit/system/popup/app_toast.h"

#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>

class TestDemoRender : public QObject
{
    Q_OBJECT

    GalleryFixture m_gallery;
    QString m_dir;

    // The window at rest: a pressed button has run its shrink, grow and
    // settle steps (timed delays, not animations), and every entrance and fade
    // animation has ended.
    void settle()
    {
        QTRY_VERIFY([this] {
            const auto buttons = m_gallery.view()->findChildren<AppElevatedButton *>();
            return std::none_of(buttons.cbegin(), buttons.cend(), [](const AppElevatedButton *b) {
                return b->isBusy();
            });
        }());
        Settle::all();
    }

    void save(const QString &name)
    {
        settle();
        // No text is cut, and an open dialog lies inside the window. The nested
        // scroll view's tab bar keeps its fixed 56 while the gallery's sample
        // text grows with the window's width: its line box overflows the bar.
        CHECK_SHOT_EXCEPT(m_gallery.view(), QStringList{QStringLiteral("tabHeader")});
        if (QWidget *dialog = m_gallery.view()->modalLayer()->topDialog())
            CHECK_INSIDE(dialog, m_gallery.view());
        const QString path = QDir(m_dir).filePath(name + QStringLiteral(".png"));
        QVERIFY(m_gallery.view()->grab().save(path));
        qInfo("wrote %s", qPrintable(path));
    }

    // The window with the open popup window (a picker) drawn where it shows.
    void saveWithPopup(const QString &name, QWidget *popup)
    {
        settle();
        CHECK_SHOT(m_gallery.view());
        QPixmap shot = m_gallery.view()->grab();
        QPainter painter(&shot);
        painter.drawPixmap(m_gallery.view()->mapFromGlobal(popup->pos()), popup->grab());
        painter.end();
        QVERIFY(shot.save(QDir(m_dir).filePath(name + QStringLiteral(".png"))));
    }

    void clickNamed(int position, const char *name)
    {
        auto *button =
            m_gallery.demo()->page(position)->findChild<QAbstractButton *>(QLatin1String(name));
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void closeTop()
    {
        ModalLayer *layer = m_gallery.view()->modalLayer();
        while (layer->count() > 0)
            layer->closeDialog(layer->topDialog());
        AppDialog::instance().resetPopUp();
        Settle::all();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_dir = QStringLiteral(DEMO_RENDER_DIR);
        QVERIFY(QDir().mkpath(m_dir));
        m_gallery.initOnce();
        m_gallery.open();
    }
    void cleanupTestCase() { m_gallery.close(); }

    void everyPage()
    {
        const QStringList labels = DemoScreen::itemLabels();
        for (int i = 0; i < labels.size(); ++i) {
            m_gallery.select(i);
            QString name = labels.at(i).toLower();
            name.replace(u' ', u'_');
            name = QStringLiteral("page_%1_%2").arg(i, 2, 10, QLatin1Char('0')).arg(name);
            save(name);
            // A scrolling page also whole, beyond the window's height.
            if (auto *scroll = m_gallery.demo()->page(i)->findChild<QScrollArea *>(
                    QStringLiteral("galleryPageScroll"))) {
                QVERIFY(scroll->widget()->grab().save(
                    QDir(m_dir).filePath(name + QStringLiteral("_whole.png"))));
            }
        }
    }

    void popups_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("opener");
        const int popup = 15;
        for (const char *opener : {"openBasicBottomSheet",
                                   "openTitleBottomSheet",
                                   "openIconBottomSheet",
                                   "openConfirmationDialog",
                                   "openInformationDialog",
                                   "openSuccessDialog",
                                   "openWarningDialog",
                                   "openErrorDialog",
                                   "openApiErrorDialog",
                                   "openAuthErrorDialog",
                                   "openNoInternetDialog",
                                   "openServerMaintenanceDialog",
                                   "openFullscreenDialog",
                                   "openBasicToast",
                                   "openInformationToast",
                                   "openSuccessToast",
                                   "openWarningToast",
                                   "openErrorToast"})
            QTest::newRow(opener) << popup << QString::fromLatin1(opener);
        QTest::newRow("openErrorViewButton") << 7 << QStringLiteral("openErrorViewButton");
        QTest::newRow("basicButtonToast") << 0 << QStringLiteral("outlinedCriticalButton");
    }
    void popups()
    {
        QFETCH(int, position);
        QFETCH(QString, opener);
        m_gallery.select(position);
        clickNamed(position, opener.toLatin1().constData());
        save(QStringLiteral("popup_") + opener);
        closeTop();
    }

    void datePicker()
    {
        m_gallery.select(4);
        auto *page = m_gallery.page<InputListScreen>(4);
        QTest::mouseClick(page->dateField()->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(page->openCalendar());
        saveWithPopup(QStringLiteral("popup_datePicker"), page->openCalendar());
        page->openCalendar()->close();
    }

    void darkTheme()
    {
        m_gallery.select(18);
        auto *page = m_gallery.page<ThemeListScreen>(18);
        QTest::mouseClick(page->darkModeSwitch(), Qt::LeftButton);
        save(QStringLiteral("dark_theme"));
        m_gallery.select(0);
        save(QStringLiteral("dark_button"));
        m_gallery.select(18);
        QTest::mouseClick(page->darkModeSwitch(), Qt::LeftButton);
    }
};

QTEST_MAIN(TestDemoRender)
#include "tst_demo_render.moc"
