#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class SpinnerTicker;

/*
 * The mark at the end of a progress line: a check once the server answered
 * the file's upload, a spinner while it goes and while the answer is awaited.
 * Opaque, so its animation never repaints the line.
 */
class UploadProgressMark : public QWidget
{
public:
    explicit UploadProgressMark(QWidget *parent);
    void setDone(bool done);
    bool isDone() const { return m_done; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    SpinnerTicker *m_ticker;
    bool m_done = false;
};

/*
 * One line of an upload form's progress popup: the file's name, its
 * percentage and a bar, then the mark. The bar turns green and the mark a
 * check only once the server answered: every byte sent is not yet a file
 * received. It repaints only when its own row's progress changes.
 */
class UploadProgressLine : public QWidget
{
public:
    UploadProgressLine(const QString &fileName,
                       int progress,
                       bool answered,
                       QColor separator,
                       QWidget *parent = nullptr);

    void setProgress(int progress, bool answered);
    int progress() const { return m_progress; }
    bool showsDone() const { return m_answered; }

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    QString m_fileName;
    int m_progress;
    bool m_answered;
    QColor m_separator;
    UploadProgressMark *m_mark;
};
