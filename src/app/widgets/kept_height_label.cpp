#include "kept_height_label.h"

#include <QHash>

#include <optional>

namespace {

// The sizes measured in the run, by what was measured: the label's text,
// format, wrapping, font, margins, indent, frame, alignment, selectability
// and the screen's resolution, and the width asked (or the hint's kind and
// the widest the label may be). Bounded: a run that measures more texts
// than this starts again; a long text (a document's paragraph) is measured
// with its page, not kept for the run.
class RunSizes
{
public:
    static constexpr qsizetype kLongestText = 400;

    static RunSizes &instance()
    {
        static RunSizes sizes;
        return sizes;
    }

    std::optional<QSize> find(const QString &key) const
    {
        const auto found = m_sizes.constFind(key);
        return found == m_sizes.constEnd() ? std::nullopt : std::optional<QSize>(*found);
    }

    void keep(const QString &key, QSize size)
    {
        if (m_sizes.size() >= kMost)
            m_sizes.clear();
        m_sizes.insert(key, size);
    }

private:
    static constexpr qsizetype kMost = 2048;
    QHash<QString, QSize> m_sizes;
};

} // namespace

KeptHeightLabel::KeptHeightLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{}

KeptHeightLabel::Measured KeptHeightLabel::now() const
{
    return {text(),
            font(),
            wordWrap(),
            textFormat(),
            contentsMargins(),
            margin(),
            indent(),
            int(alignment()),
            frameWidth(),
            int(textInteractionFlags()),
            maximumWidth()};
}

const QString &KeptHeightLabel::runKey() const
{
    Measured current = now();
    if (!(current == m_measured)) {
        m_measured = std::move(current);
        m_heights.clear();
        m_runKey.clear();
        m_hint.reset();
        m_leastHint.reset();
    }
    if (m_runKey.isEmpty()) {
        const QMargins &m = m_measured.margins;
        m_runKey = QStringLiteral("%1|%2|%3|%4,%5,%6,%7|%8|%9|%10|%11|%12|%13|")
                       .arg(int(m_measured.format))
                       .arg(m_measured.wordWrap)
                       .arg(m_measured.font.toString())
                       .arg(m.left())
                       .arg(m.top())
                       .arg(m.right())
                       .arg(m.bottom())
                       .arg(m_measured.margin)
                       .arg(m_measured.indent)
                       .arg(logicalDpiY())
                       .arg(m_measured.frame)
                       .arg(m_measured.alignment)
                       .arg(m_measured.interaction) +
                   m_measured.text;
    }
    return m_runKey;
}

int KeptHeightLabel::heightForWidth(int width) const
{
    const QString &base = runKey();
    if (const int *kept = m_heights.find(width))
        return *kept;
    if (m_measured.text.size() > RunSizes::kLongestText)
        return m_heights.keep(width, QLabel::heightForWidth(width));
    const QString key = QString::number(width) + QLatin1Char('|') + base;
    RunSizes &run = RunSizes::instance();
    if (const std::optional<QSize> size = run.find(key))
        return m_heights.keep(width, size->height());
    const int height = QLabel::heightForWidth(width);
    run.keep(key, QSize(width, height));
    return m_heights.keep(width, height);
}

QSize KeptHeightLabel::keptHint(std::optional<QSize> &kept, char kind) const
{
    const QString &base = runKey();
    if (kept)
        return *kept;
    if (m_measured.text.size() > RunSizes::kLongestText) {
        kept = kind == 's' ? QLabel::sizeHint() : QLabel::minimumSizeHint();
        return *kept;
    }
    // A wrapping label's hints are measured for the widest it may be.
    const QString key =
        QStringLiteral("%1%2|").arg(QLatin1Char(kind)).arg(m_measured.maximumWidth) + base;
    RunSizes &run = RunSizes::instance();
    if (const std::optional<QSize> size = run.find(key)) {
        kept = *size;
        return *size;
    }
    kept = kind == 's' ? QLabel::sizeHint() : QLabel::minimumSizeHint();
    run.keep(key, *kept);
    return *kept;
}

QSize KeptHeightLabel::sizeHint() const
{
    return keptHint(m_hint, 's');
}

QSize KeptHeightLabel::minimumSizeHint() const
{
    return keptHint(m_leastHint, 'm');
}
