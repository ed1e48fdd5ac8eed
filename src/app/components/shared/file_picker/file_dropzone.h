#pragma once

#include <QCoroTask>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QMimeData;

/*
 * A drop area for several files at once: drag them from the desktop onto it,
 * or choose them in the file dialog. Every file received goes to onFiles as
 * its path, in the order given, without any check (the screens check); only
 * local files count, so a dropped folder or a web link is left out. While a
 * drag is over the zone its border turns solid blue and a pill follows the
 * pointer. A click anywhere on the zone opens the dialog as its button does.
 */
class FileDropzone : public QWidget
{
    Q_OBJECT

public:
    struct Params
    {
        QStringList allowedExtensions; // the dialog's filter only
        std::function<void(const QStringList &paths)> onFiles;
        std::optional<double> width; // none: as wide as the room given
        QString hint;
        QMargins padding{40, 32, 40, 32};
    };

    explicit FileDropzone(Params params, QWidget *parent = nullptr);
    ~FileDropzone() override;

    bool isDragging() const { return m_dragging; }
    std::optional<QPoint> dragPosition() const { return m_position; }
    // The pill over the window while a drag moves (nullptr otherwise).
    QWidget *hoverPill() const { return m_pill; }
    const QStringList &lastFiles() const { return m_files; }
    QWidget *chooseButton() const { return m_choose; }

    // The local files a drop carries, in order (folders and web links left out).
    static QStringList filesOf(const QMimeData *mime);

    // Opens the file dialog for several files.
    void pickFile();

    QSize sizeHint() const override;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<> doPickFile();
    void deliver(const QStringList &paths);
    void leave();
    void showOverlay(const QPoint &pos);
    void removeOverlay();

    Params m_params;
    bool m_dragging = false;
    std::optional<QPoint> m_position;
    QPointer<QWidget> m_pill;
    QStringList m_files;
    QWidget *m_choose;
    bool m_picking = false;
    bool m_pressed = false;
};
