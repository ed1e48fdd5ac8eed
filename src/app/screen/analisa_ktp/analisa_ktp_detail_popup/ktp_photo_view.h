#pragma once

#include <QImage>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QWidget>

#include <optional>

class QNetworkReply;
class SpinnerTicker;

/*
 * One photo of a KTP check, fetched straight into memory: identity documents
 * must not outlive the popup on disk, so this never goes through the app's
 * disk image cache. While loading it shows a ring of the bytes received
 * (turning without end when the size is not announced); a failed load or an
 * empty address shows the not-supported icon; no address at all (no result)
 * an image icon. A loaded photo is a control: a click, Enter or Space asks
 * for it at full size.
 */
class KtpPhotoView : public QWidget
{
    Q_OBJECT

public:
    enum class State { noData, loading, loaded, failed };

    explicit KtpPhotoView(QWidget *parent = nullptr);
    ~KtpPhotoView() override;

    // Nothing shows the no-data look; an empty text fails at once.
    void setUrl(const std::optional<QString> &url);
    State state() const { return m_state; }
    // Bytes received over bytes announced; nothing while the size is unknown.
    std::optional<double> progress() const { return m_progress; }
    const QImage &image() const { return m_image; }

Q_SIGNALS:
    void stateChanged();
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setState(State state);
    void finish();

    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
    State m_state = State::noData;
    std::optional<double> m_progress;
    QImage m_image;
    SpinnerTicker *m_spin;
};
