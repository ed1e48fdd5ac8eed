#pragma once

#include "app_picture.h"

#include <QCoroTask>
#include <QWidget>

/*
 * A network image of a fixed size, fitted by cover, with rounded top corners
 * (radius 10). A grey box stands while it loads; a blank address, a failed
 * load or a missing loader show the kit's "no image" picture.
 */
class AppCachedImage : public QWidget
{
    Q_OBJECT

public:
    enum class State { loading, loaded, failed };

    static inline const QString errorAsset = QStringLiteral(":/assets/images/default/no_image.png");

    AppCachedImage(const QString &url, double width, double height, QWidget *parent = nullptr);

    State state() const { return m_state; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void stateChanged(AppCachedImage::State state);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<> doLoad(QUrl url);
    void setState(State state);

    double m_width;
    double m_height;
    State m_state = State::loading;
    AppPicture m_picture;
};
