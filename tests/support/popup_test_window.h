#pragma once

#include "app/components/shared/modal_layer.h"
#include "support/component_env.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

/*
 * What the popup tests stand on: a shown window with a page button and the
 * window's modal layer, on the shared controls' test environment (Indonesian
 * texts, the bundled fonts, the scales of a 1366 by 768 screen).
 */
class PopupTestWindow
{
public:
    PopupTestWindow()
    {
        ComponentEnv::init();
        window = std::make_unique<QWidget>();
        window->setObjectName(QStringLiteral("testWindow"));
        window->resize(1100, 760);
        page = new QPushButton(QStringLiteral("page"), window.get());
        page->setObjectName(QStringLiteral("pageButton"));
        page->setGeometry(0, 0, 1100, 760);
        layer = new ModalLayer(window.get());
        window->show();
        exposed = QTest::qWaitForWindowExposed(window.get());
    }

    static QString tr(const QString &key) { return AppCopy::instance().tr(key); }

    // A click that Qt routes as a real one: to whatever the window shows at `at`.
    void tap(const QPoint &at) const
    {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    }

    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        return window->findChild<T *>(name);
    }

    std::unique_ptr<QWidget> window;
    QPushButton *page = nullptr;
    bool exposed = false;
    ModalLayer *layer = nullptr;
};
