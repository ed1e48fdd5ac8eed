#include "analisa_status.h"

#include "style_kit/system/localization/app_copy.h"

namespace AnalisaStatus {

BadgeColorSet colorsFor(BadgeLook look)
{
    switch (look) {
    case BadgeLook::pending:
        return BadgeColorSet::amber();
    case BadgeLook::success:
        return BadgeColorSet::green();
    case BadgeLook::danger:
        return BadgeColorSet::red();
    case BadgeLook::neutral:
        break;
    }
    return BadgeColorSet::grey();
}

const QList<LegendRow> &listLegendRows()
{
    static const QList<LegendRow> rows{
        {kListPrefix, QStringLiteral("sedang_diunggah"), BadgeLook::neutral},
        {kListPrefix, QStringLiteral("menunggu_dianalisa"), BadgeLook::pending},
        {kListPrefix, QStringLiteral("proses_analisa"), BadgeLook::pending},
        {kListPrefix, QStringLiteral("pending_analisa"), BadgeLook::pending},
        {kListPrefix, QStringLiteral("selesai_dianalisa"), BadgeLook::success},
        {kListPrefix, QStringLiteral("gagal_diunggah"), BadgeLook::danger},
        {kListPrefix, QStringLiteral("gagal_dianalisa"), BadgeLook::danger},
    };
    return rows;
}

const QList<LegendRow> &detailLegendRows()
{
    static const QList<LegendRow> rows{
        {kDetailPrefix, QStringLiteral("sedang_dikirim"), BadgeLook::neutral},
        {kDetailPrefix, QStringLiteral("berhasil_terkirim"), BadgeLook::pending},
        {kDetailPrefix, QStringLiteral("menunggu_dianalisa"), BadgeLook::pending},
        {kDetailPrefix, QStringLiteral("sedang_dianalisa"), BadgeLook::pending},
        {kDetailPrefix, QStringLiteral("berhasil_dianalisa"), BadgeLook::success},
        {kDetailPrefix, QStringLiteral("gagal_dianalisa"), BadgeLook::danger},
    };
    return rows;
}

namespace {

std::optional<LegendRow> find(const QList<LegendRow> &rows, const QString &name)
{
    for (const LegendRow &row : rows) {
        if (row.name == name)
            return row;
    }
    return std::nullopt;
}

StatusBadge badgeOf(const LegendRow &row)
{
    return {row.titleKey(), {}, row.look};
}

} // namespace

std::optional<LegendRow> listRow(const QString &name)
{
    return find(listLegendRows(), name);
}

std::optional<LegendRow> detailRow(const QString &name)
{
    return find(detailLegendRows(), name);
}

QString StatusBadge::text() const
{
    return key.isEmpty() ? literal : AppCopy::instance().tr(key);
}

std::optional<StatusBadge> listBadgeFor(Screen screen, const QString &code)
{
    QString row;
    if (code == QLatin1String("PENDING_UPLOAD"))
        row = QStringLiteral("sedang_diunggah");
    else if (code == QLatin1String("SUCCESS_UPLOAD") || code == QLatin1String("PROCESSING_PUBLISH"))
        row = QStringLiteral("proses_analisa");
    else if (code == QLatin1String("WAITING_PUBLISH"))
        row = screen == Screen::bankStatement ? QStringLiteral("proses_analisa")
                                              : QStringLiteral("menunggu_dianalisa");
    else if (code == QLatin1String("PENDING_PUBLISH"))
        row = QStringLiteral("pending_analisa");
    else if (code == QLatin1String("SUCCESS_PUBLISH"))
        row = QStringLiteral("selesai_dianalisa");
    else if (code == QLatin1String("FAILED_UPLOAD"))
        row = QStringLiteral("gagal_diunggah");
    else if (code == QLatin1String("FAILED_PUBLISH"))
        row = QStringLiteral("gagal_dianalisa");

    if (!row.isEmpty())
        return badgeOf(*listRow(row));
    // Only the Pefindo list shows a code it does not know, as it came.
    if (screen == Screen::pefindo)
        return StatusBadge{{}, code, BadgeLook::neutral};
    return std::nullopt;
}

std::optional<StatusBadge> detailBadgeFor(Screen screen, const QString &code)
{
    QString row;
    if (code == QLatin1String("PENDING_UPLOAD")) {
        row = QStringLiteral("sedang_dikirim");
    } else if (code == QLatin1String("SUCCESS_UPLOAD")) {
        row = QStringLiteral("berhasil_terkirim");
    } else if (code == QLatin1String("WAITING_PUBLISH")) {
        if (screen != Screen::bankStatement) {
            // The credit-bureau details borrow the list legend's text here.
            return badgeOf(*listRow(QStringLiteral("menunggu_dianalisa")));
        }
        row = QStringLiteral("sedang_dianalisa");
    } else if (code == QLatin1String("PROCESSING_PUBLISH") ||
               code == QLatin1String("PENDING_PUBLISH")) {
        row = QStringLiteral("sedang_dianalisa");
    } else if (code == QLatin1String("SUCCESS_PUBLISH")) {
        row = QStringLiteral("berhasil_dianalisa");
    } else if (code == QLatin1String("FAILED_UPLOAD") || code == QLatin1String("FAILED_PUBLISH")) {
        row = QStringLiteral("gagal_dianalisa");
    }

    if (!row.isEmpty())
        return badgeOf(*detailRow(row));
    if (screen == Screen::pefindo)
        return StatusBadge{{}, QStringLiteral("Lainnya"), BadgeLook::neutral};
    return std::nullopt;
}

tBadge *makeBadge(const StatusBadge &badge, double width)
{
    BadgeParams params;
    params.text = badge.text();
    params.width = width;
    params.height = 26;
    params.fontSize = 12;
    params.lineHeight = 1.25;
    params.fontWeight = 700;
    params.colors = colorsFor(badge.look);
    return new tBadge(params);
}

} // namespace AnalisaStatus
