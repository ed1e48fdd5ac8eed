#include "app/widgets/icon_look.h"
#include "style_kit/app/components/image/app_icon.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

const QString kDownload = QStringLiteral(":/assets/icons/download.svg");
const QString kSearch = QStringLiteral(":/assets/icons/search.svg");

} // namespace

class TestIconLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pages build their icons anew on every visit. Qt keeps what an icon drew
    // under the icon's own key: every caller must get the one icon, so that
    // what one visit drew is found by the next instead of filling the cache.
    void aResourceIconIsOneIconForEveryCaller()
    {
        QCOMPARE(sharedIcon(kDownload).cacheKey(), sharedIcon(kDownload).cacheKey());
        QVERIFY(!sharedIcon(kDownload).pixmap(20).isNull());
        QVERIFY(sharedIcon(kSearch).cacheKey() != sharedIcon(kDownload).cacheKey());
    }

    // Only the app's own fixed set of pictures is kept.
    void aFileOutsideTheResourcesIsNotKept()
    {
        const QString file = QDir::temp().filePath(QStringLiteral("picture.svg"));
        QVERIFY(sharedIcon(file).cacheKey() != sharedIcon(file).cacheKey());
    }

    void aTintedIconLooksAsTheTintedPicture_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("size");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("download, 20, blue") << kDownload << 20 << QColor(0x1e, 0x5e, 0xb8);
        QTest::newRow("search, 24, grey") << kSearch << 24 << QColor(0x80, 0x80, 0x80);
    }

    void aTintedIconLooksAsTheTintedPicture()
    {
        QFETCH(QString, path);
        QFETCH(int, size);
        QFETCH(QColor, colour);
        const QIcon tinted = sharedTintedIcon(path, size, colour);
        const QImage expected = IconLook{QIcon(path), size, colour}
                                    .pixmap(2.0, colour)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage drawn = tinted.pixmap(QSize(size, size), 2.0)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(drawn, expected);
        QCOMPARE(sharedTintedIcon(path, size, colour).cacheKey(), tinted.cacheKey());
        QVERIFY(sharedTintedIcon(path, size, colour.darker()).cacheKey() != tinted.cacheKey());
    }
};

QTEST_MAIN(TestIconLook)
#include "tst_icon_look.moc"
