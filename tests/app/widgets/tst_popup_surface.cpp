// Popup windows: see-through where the display composites windows, cut to
// their rounded box where it does not (an X server without a compositor),
// so that no black corners show.
#include "app/widgets/popup_surface.h"

#include <QTest>
#include <QWidget>

class TstPopupSurface : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { PopupSurface::setTranslucencyForTests(std::nullopt); }

    void popupFollowsTheDisplay_data()
    {
        QTest::addColumn<bool>("translucent");
        QTest::newRow("compositing display") << true;
        QTest::newRow("X server without a compositor") << false;
    }
    void popupFollowsTheDisplay()
    {
        QFETCH(bool, translucent);
        PopupSurface::setTranslucencyForTests(translucent);
        QWidget popup(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        PopupSurface::setUp(&popup, 8, 3);
        popup.resize(120, 60);
        popup.show();
        QCOMPARE(popup.testAttribute(Qt::WA_TranslucentBackground), translucent);
        const QRegion mask = popup.mask();
        QCOMPARE(mask.isEmpty(), translucent);
        if (translucent)
            return;
        // The box is 3 in from every side; its corners are round.
        QVERIFY(mask.contains(QPoint(60, 30)));
        QVERIFY(mask.contains(QPoint(60, 4)));
        QVERIFY(!mask.contains(QPoint(1, 1)));
        QVERIFY(!mask.contains(QPoint(4, 4)));
        QVERIFY(!mask.contains(QPoint(115, 55)));
        // It follows the popup's size.
        popup.resize(200, 80);
        QVERIFY(popup.mask().contains(QPoint(190, 40)));
    }
};

QTEST_MAIN(TstPopupSurface)
#include "tst_popup_surface.moc"
