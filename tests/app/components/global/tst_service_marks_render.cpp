#include "app/components/global/app_bar_view.h"
#include "app/components/shared/banner/linkage_colending_banner.h"
#include "app/components/shared/image/image_fluid.h"
#include "support/component_env.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

/*
 * The top bar with each service's mark at the height its pages give it, and
 * the linkage banner with its partner logos, drawn at 1x and 2x into PNG files
 * for a look by eye (MARKS_RENDER_DIR). Each mark must read and must not be
 * cut by its own box: a wordmark whose text runs past the SVG's width loses
 * its last letters on screen.
 */
class TestServiceMarksRender : public QObject
{
    Q_OBJECT

    static QString dir()
    {
        QDir().mkpath(QStringLiteral(MARKS_RENDER_DIR));
        return QStringLiteral(MARKS_RENDER_DIR);
    }

    // True when the picture's rightmost column is blank: nothing runs past its box.
    static bool endsBlank(const QString &asset, double height)
    {
        ImageFluid image(asset, std::nullopt, height);
        const QSize size = image.sizeHint() * 4;
        QImage shot(size, QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::transparent);
        shot.setDevicePixelRatio(4);
        image.resize(image.sizeHint());
        image.render(&shot, {}, {}, QWidget::RenderFlags());
        for (int y = 0; y < shot.height(); ++y) {
            if (qAlpha(shot.pixel(shot.width() - 1, y)) > 0)
                return false;
        }
        return true;
    }

private Q_SLOTS:
    void initTestCase() { ComponentEnv::init(); }

    void marks_data()
    {
        QTest::addColumn<QString>("asset");
        QTest::addColumn<double>("height");
        // clang-format off
        QTest::newRow("ktp") << "assets/images/verifikasiktp_appbar_logo.svg" << 14.0;
        QTest::newRow("npwp") << "assets/images/verifikasinpwp_appbar_logo.svg" << 14.0;
        QTest::newRow("pefindo") << "assets/images/logo_pefindo.svg" << 15.0;
        QTest::newRow("slik") << "assets/images/slik_appbar_logo.svg" << 15.0;
        QTest::newRow("bank statement") << "assets/images/amr_appbar_logo.svg" << 21.0;
        QTest::newRow("linkage") << "assets/images/linkage_appbar_monochrome.svg" << 52.0;
        QTest::newRow("co-lending") << "assets/images/colending_appbar_monochrome.svg" << 52.0;
        QTest::newRow("dadezedar") << "assets/images/dadezedar_appbar_monochrome.svg" << 52.0;
        QTest::newRow("p2p") << "assets/images/p2p_appbar_monochrome.svg" << 23.0;
        QTest::newRow("tessaro") << "assets/images/tessaro_appbar_monochrome.svg" << 32.0;
        // clang-format on
    }

    void marks()
    {
        QFETCH(QString, asset);
        QFETCH(double, height);
        QVERIFY2(endsBlank(asset, height), qPrintable(asset));
        AppBarView bar(true, true, {AppBarServices{asset, height}});
        bar.resize(1366, bar.sizeHint().height());
        const auto *mark = bar.findChild<ImageFluid *>(QStringLiteral("appBarServiceLogo"));
        QVERIFY(mark && !mark->isNull());
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
        for (const int ratio : {1, 2}) {
            QPixmap shot(bar.size() * ratio);
            shot.setDevicePixelRatio(ratio);
            shot.fill(Qt::white);
            bar.render(&shot);
            QVERIFY(shot.save(QStringLiteral("%1/topbar_%2_%3x.png").arg(dir(), name).arg(ratio)));
        }
    }

    void partnerLogos()
    {
        LinkageColendingBanner banner(
            QStringLiteral("Co-Lending"),
            QStringLiteral("Pembiayaan bersama"),
            QStringLiteral("Ajukan pembiayaan bersama mitra."),
            {new ImageFluid(
                 QStringLiteral("assets/images/logo-orvane-300x150.webp"), std::nullopt, 28),
             new ImageFluid(
                 QStringLiteral("assets/images/logo_bpr_velmora.webp"), std::nullopt, 16)});
        banner.resize(1366, 460);
        banner.applyWindowWidth(1366);
        QVERIFY(banner.showsPoweredBy());
        for (const ImageFluid *logo : banner.findChildren<ImageFluid *>())
            QVERIFY(!logo->isNull());
        QPixmap shot(banner.size() * 2);
        shot.setDevicePixelRatio(2);
        banner.render(&shot);
        QVERIFY(shot.save(dir() + QStringLiteral("/banner_partners_2x.png")));
    }
};

QTEST_MAIN(TestServiceMarksRender)
#include "tst_service_marks_render.moc"
