#pragma once

#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

class QLabel;
class QStackedLayout;
#include "app/components/internal/webview/web_controller.h"

/*
 * A tutorial video in a dialog: the video platform's embedded player in its
 * own browser, whose logo button becomes the dialog's fullscreen toggle and
 * whose share and watch-later buttons are hidden. Shows "Failed" when the
 * browser cannot start. Closing the dialog stops playback and ends the
 * browser.
 */
class YoutubePlayerPopup : public QWidget
{
    Q_OBJECT

public:
    static constexpr int playerWidth = 1088;
    static constexpr int playerHeight = 612;
    static QString userAgent();
    static QString customControlsScript();
    static QString escapeScript();

    explicit YoutubePlayerPopup(QString videoUrl, QWidget *parent = nullptr);
    ~YoutubePlayerPopup() override;

    bool isReady() const { return m_ready; }
    bool isFullscreen() const { return m_fullscreen; }
    WebController *controller() const { return m_controller; }
    QString embedUrl() const { return m_embedUrl; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<> initPlatformState();
    void handleMessage(const QJsonValue &message, const QString &origin);
    QCoro::Task<> onNavigationCompleted();
    void setFullscreen(bool on);
    void layoutChildren();
    // The player's size in a box of `room`: its own at most, 16:9 always.
    QSize playerSizeWithin(QSize room) const;
    void refresh();

    const QString m_videoUrl;
    QString m_embedUrl;
    QPointer<WebController> m_controller;
    bool m_ready = true;
    bool m_fullscreen = false;
    QWidget *m_player;
    QStackedLayout *m_stack;
    QWidget *m_failedPanel;
    QWidget *m_closeButton;
};
