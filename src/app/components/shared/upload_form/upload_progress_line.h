#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class SpinnerTicker;

/*
 * The mark at the end of a progress line: a check when the file is sent, a
 * spinner while it goes. Opaque, so its animation never repaints the line.
 */
class UploadProgressMark : public QWidget
{
public:
    explicit UploadProgressMark(QWidget *parent);
    void setDone(bool done);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    SpinnerTicker *m_ticker;
    bool m_done = false;
};

/*
 * One line of an upload form's progress popup: the file's name, its
 * percentage and a bar, then the mark. It repaints only when its own row's
 * progress changes.
 */
class UploadProgressLine : public QWidget
{
public:
    UploadProgressLine(const QString &fileName,
                       int progress,
                       QColor separator,
                       QWidget *parent = nullptr);

    void setProgress(int progress);
    int progress() const { return m_progress; }

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    QString m_fileName;
    int m_progress;
    QColor m_separator;
    UploadProgressMark *m_mark;
};
