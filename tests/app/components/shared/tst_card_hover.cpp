// A card's hover look follows the pointer: after a wheel scroll moves another
// card under a pointer that did not move, the card that left it is no longer
// shown as hovered.
#include "app/components/shared/card/card_frame.h"

#include <QCursor>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

class TstCardHover : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hoverFollowsThePointerAfterAScroll()
    {
        QScrollArea area;
        area.resize(300, 250);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto *first = new CardFrame(10, Qt::gray, {});
        auto *second = new CardFrame(10, Qt::gray, {});
        for (CardFrame *card : {first, second}) {
            card->setFixedHeight(200);
            column->addWidget(card);
        }
        content->resize(280, 400);
        area.setWidget(content);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));

        const QPoint inFirst(100, 100);
        QCursor::setPos(first->mapToGlobal(inFirst));
        QTest::mouseMove(first, inFirst);
        QTRY_VERIFY(first->underMouse());
        QVERIFY(first->pointerOver());

        // The wheel moves the second card under the still pointer.
        area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
        QTRY_VERIFY(second->rect().contains(second->mapFromGlobal(QCursor::pos())));
        // No leave event came (the pointer did not move), yet the card knows.
        QVERIFY(first->underMouse());
        QVERIFY(!first->pointerOver());
    }
};

QTEST_MAIN(TstCardHover)
#include "tst_card_hover.moc"
