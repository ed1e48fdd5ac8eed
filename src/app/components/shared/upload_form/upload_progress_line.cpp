/*
 * Paints one file's line of the progress popup by hand: name, separator and percentage above a
 * bar, with a small mark to the right as a child widget. New values come in through setProgress,
 * which repaints only when something differs. The mark and the bar's colour follow the answered
 * flag, not the percentage, so a file at 100 that has no answer yet still shows as running.
 */
#include "upload_progress_line.h"

#include "utils/general_utils.h"

#include "app/widgets/control_icons.h"
#include "app/widgets/spinner.h"
#include "app/widgets/text_style.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QPainter>

namespace {

QColor done()
{
    return QColor(AppColors::success);
}
QColor running()
{
    return QColor(AppColors::primary);
}
QColor textBody()
{
    return QColor(AppColors::secondaryText);
}
QColor track()
{
    return QColor(AppColors::border);
}

} // namespace

UploadProgressMark::UploadProgressMark(QWidget *parent)
    : QWidget(parent)
    , m_ticker(new SpinnerTicker(this))
{
    // Qt does not clear the background under this attribute, so paintEvent has to fill the whole
    // rectangle each time or old spinner frames would show through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(15, 15);
}

void UploadProgressMark::setDone(bool isDone)
{
    m_done = isDone;
    // The ticker runs only while the spinner shows; a finished mark has nothing to animate.
    m_ticker->setRunning(!isDone);
    update();
}

void UploadProgressMark::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_done)
        ControlIcons::named("check_circle_outline").paint(p, rect(), done());
    else
        Spinner::paint(
            p, QRectF(rect()).adjusted(1, 1, -1, -1), running(), 2, Spinner::clockMsecs());
}

UploadProgressLine::UploadProgressLine(
    const QString &fileName, int progress, bool answered, QColor separator, QWidget *parent)
    : QWidget(parent)
    , m_fileName(fileName)
    , m_progress(progress)
    , m_answered(answered)
    , m_separator(separator)
    , m_mark(new UploadProgressMark(this))
{
    // This adds up to 52, which must equal kProgressLineHeight in upload_form_parts.cpp, or the
    // popup's scrolled part would cut a line.
    setFixedHeight(8 + 20 + 8 + 8 + 8);
    // Needed for an unanswered file too, since this call starts the ticker.
    m_mark->setDone(m_answered);
}

void UploadProgressLine::setProgress(int progress, bool answered)
{
    if (progress == m_progress && answered == m_answered)
        return;
    m_progress = progress;
    if (answered != m_answered) {
        m_answered = answered;
        m_mark->setDone(answered);
    }
    update();
}

void UploadProgressLine::resizeEvent(QResizeEvent *)
{
    // At a width of 420 the mark sits at x = 378 + 8 = 386 and y = (52 - 15) / 2 = 18, clear of
    // the text, which ends at 378.
    m_mark->move(int(width() * 0.9) + 8, (height() - m_mark->height()) / 2);
}

void UploadProgressLine::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double textWidth = width() * 0.9;
    TextStyle body;
    body.family = FontFamily::mulish;
    body.size = 14;
    p.setFont(body.font());
    const QFontMetrics fm(p.font());
    const QString percent = QString::number(m_progress) + QLatin1Char('%');
    const QString sep = QStringLiteral("  \u2022  ");
    // The separator and the percentage get their room first and only the name is shortened: with
    // 378 px for the text and 60 taken, the name has 318.
    const int fixed = fm.horizontalAdvance(sep) + fm.horizontalAdvance(percent);
    const QString name =
        fm.elidedText(GeneralUtils::oneLine(m_fileName), Qt::ElideMiddle, int(textWidth) - fixed);
    int x = 0;
    const int baseline = 8 + fm.ascent();
    p.setPen(textBody());
    p.drawText(x, baseline, name);
    x += fm.horizontalAdvance(name);
    p.setPen(m_separator);
    p.drawText(x, baseline, sep);
    x += fm.horizontalAdvance(sep);
    p.setPen(textBody());
    p.drawText(x, baseline, percent);

    const QRectF bed(0, 8 + 20 + 8, 240, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(track());
    p.drawRoundedRect(bed, 4, 4);
    if (m_progress > 0) {
        QRectF bar = bed;
        // Progress is a percentage from 0 to 100: 50 fills 120 of the 240 px, and a larger value
        // would run past the bed.
        bar.setWidth(bed.width() * m_progress / 100.0);
        p.setBrush(m_answered ? done() : running());
        p.drawRoundedRect(bar, 4, 4);
    }
}
