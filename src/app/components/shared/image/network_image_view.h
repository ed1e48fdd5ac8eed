#pragma once

#include "style_kit/app/components/image/app_box_fit.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/latest_request.h"

#include <QCoroTask>
#include <QImage>
#include <QWidget>

class TcircularProgressIndicator;

// How a NetworkImageView looks besides its picture.
struct NetworkImageViewOptions
{
    AppBoxFit fit = AppBoxFit::contain;
    Qt::Alignment alignment = Qt::AlignCenter; // where a contained picture sits
    double cornerRadius = 0;
    QColor background = Qt::transparent;
    bool spinnerWhileLoading = false;
    bool spinnerOnFailure = false;
    AppIcon failureIcon; // none: nothing is drawn on failure
    AppIcon missingIcon; // drawn when there is no address at all
    QColor iconColor = QColor(AppColors::secondaryText);
    double iconSize = 24;
};

/*
 * A picture from the network, loaded through the installed AppImageLoader
 * (the app's shared loader with its disk cache). While it loads it may show a
 * spinner; a failed load shows the failure icon or keeps the spinner, and a
 * missing address the missing icon. Only the last address asked for counts.
 */
class NetworkImageView : public QWidget
{
    Q_OBJECT

public:
    enum class State { missing, loading, loaded, failed };

    explicit NetworkImageView(NetworkImageViewOptions options = {}, QWidget *parent = nullptr);

    // A blank address, or none, shows the missing look at once.
    void setUrl(const std::optional<QString> &url);
    State state() const { return m_state; }
    const QImage &image() const { return m_image; }
    bool isSpinning() const;

Q_SIGNALS:
    void stateChanged(NetworkImageView::State state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> doLoad(QUrl url, LatestRequest::Ticket ticket);
    void setState(State state);
    void updateSpinner();
    QRectF pictureRect() const;

    NetworkImageViewOptions m_options;
    State m_state = State::missing;
    QImage m_image;
    LatestRequest m_latest;
    TcircularProgressIndicator *m_spinner = nullptr;
};
