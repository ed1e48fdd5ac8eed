#pragma once

#include "utils/picked_file.h"

#include <QCoroTask>
#include <QImage>
#include <QWidget>

#include <optional>

class SpinnerTicker;

/*
 * The image of a picked file: read from its path, or fetched from its
 * identifier as a web address through the kit's image loader when it has no
 * path. A spinner turns while it loads (or, with showsFraction, a ring fills
 * with the share downloaded once the server has told the total size); an
 * image that cannot be had shows an error icon and "Failed to load image"; a
 * record with neither shows the error icon alone.
 */
class PickedImageView : public QWidget
{
    Q_OBJECT

public:
    enum class State { loading, loaded, failed, missing };
    enum class Fit { contain, cover };
    // boxed: grey icon and text in a light frame; onDark: white, for the dialog.
    enum class Look { boxed, onDark };

    struct Options
    {
        QSize size{300, 300};
        Fit fit = Fit::contain;
        double radius = 8;
        std::optional<QColor> borderColor;
        Look look = Look::boxed;
        bool showsFraction = false;
        // false: an image smaller than the box keeps its own size (a small
        // picture blown up to a whole window only shows blurred).
        bool enlarges = true;
    };

    PickedImageView(const PickedFile &file, Options options, QWidget *parent = nullptr);

    State state() const { return m_state; }
    const QImage &image() const { return m_image; }
    // The share downloaded, while it is known.
    std::optional<double> loadedFraction() const { return m_fraction; }

    QSize sizeHint() const override { return m_options.size; }

Q_SIGNALS:
    void stateChanged(PickedImageView::State state);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<> fetch(QUrl url);
    void showProgress(qint64 received, qint64 total);
    void setState(State state);

    Options m_options;
    State m_state = State::loading;
    QImage m_image;
    SpinnerTicker *m_spin;
    std::optional<double> m_fraction;
};
