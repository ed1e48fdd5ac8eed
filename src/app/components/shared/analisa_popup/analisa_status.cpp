/*
 * Maps the status code of a session or a file to a badge, and for a session row also to an action
 * and a detail link. Rule tables refer to the rows of two legend lists by name, so a legend and
 * the badges built from its rows share text and look. The caller's screen picks a table, the table
 * searches its rules for the code, and the StatusBadge it finds carries a key or a literal until
 * makeBadge turns it into a widget. Lists and tables are function-local statics, built on first
 * call and kept until the program ends.
 */
#include "analisa_status.h"

#include "style_kit/system/localization/app_copy.h"

namespace AnalisaStatus {

// Neutral leaves the switch and shares the grey return with a value outside the enum, so a colour
// set comes back in either case.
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
    // The legend popup lays its rows out in this order. Names must stay unique within the list,
    // because find stops at the first match.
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
    // Two names, menunggu_dianalisa and gagal_dianalisa, are also in the list legend. The prefix
    // keeps their translation keys apart, so it matters whether a rule takes its row through
    // listRow or detailRow.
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

// A linear search that returns a copy of the row. The rule tables dereference the result
// unchecked, so renaming a legend row means renaming it in the rules as well.
std::optional<LegendRow> find(const QList<LegendRow> &rows, const QString &name)
{
    for (const LegendRow &row : rows) {
        if (row.name == name)
            return row;
    }
    return std::nullopt;
}

// The literal stays empty, so StatusBadge::text takes the translation path.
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
    // A key wins over a literal. The lookup runs on each call, so a stored badge holds no
    // translated text.
    return key.isEmpty() ? literal : AppCopy::instance().tr(key);
}

// The pointer leads into rules: it holds only while the table lives and its list is left
// unchanged. Null means the code is unknown.
const SessionStatusRule *SessionStatusTable::ruleFor(const QString &code) const
{
    for (const SessionStatusRule &rule : rules) {
        if (rule.code == code)
            return &rule;
    }
    return nullptr;
}

std::optional<StatusBadge> SessionStatusTable::badgeFor(const QString &code) const
{
    // A rule stores a row name rather than a badge, and the row is looked up here on each call.
    // For example, WAITING_PUBLISH for bank statements gives proses_analisa, whose look is
    // pending, so the badge is amber. Each legendName has to exist in listLegendRows.
    if (const SessionStatusRule *rule = ruleFor(code))
        return badgeOf(*listRow(rule->legendName));
    // The code goes in as a literal and is not translated: "success_upload" in lower case matches
    // no rule and shows as those very letters in grey.
    if (unknownShowsRawCode)
        return StatusBadge{{}, code, BadgeLook::neutral};
    return std::nullopt;
}

RowAction SessionStatusTable::actionFor(const QString &code) const
{
    const SessionStatusRule *rule = ruleFor(code);
    return rule ? rule->action : RowAction::none;
}

bool SessionStatusTable::linksToDetail(const QString &code) const
{
    const SessionStatusRule *rule = ruleFor(code);
    return rule && rule->linksToDetail;
}

// Unlike a session rule, a file rule holds its finished badge, so a match needs no legend lookup
// here.
std::optional<StatusBadge> FileStatusTable::badgeFor(const QString &code) const
{
    for (const FileStatusRule &rule : rules) {
        if (rule.code == code)
            return rule.badge;
    }
    // Only an absent text means no badge; a text that is present but empty would still produce
    // one.
    if (unknownText)
        return StatusBadge{{}, *unknownText, BadgeLook::neutral};
    return std::nullopt;
}

namespace {

using A = RowAction;

// The credit-bureau lists: every known code links to the detail.
QList<SessionStatusRule> creditSessionRules()
{
    // clang-format off
    return {
        {QStringLiteral("PENDING_UPLOAD"),     QStringLiteral("sedang_diunggah"),    A::none,          true},
        {QStringLiteral("SUCCESS_UPLOAD"),     QStringLiteral("proses_analisa"),     A::refresh,       true},
        {QStringLiteral("PROCESSING_PUBLISH"), QStringLiteral("proses_analisa"),     A::refresh,       true},
        {QStringLiteral("WAITING_PUBLISH"),    QStringLiteral("menunggu_dianalisa"), A::refresh,       true},
        {QStringLiteral("PENDING_PUBLISH"),    QStringLiteral("pending_analisa"),    A::downloadExcel, true},
        {QStringLiteral("SUCCESS_PUBLISH"),    QStringLiteral("selesai_dianalisa"),  A::downloadExcel, true},
        {QStringLiteral("FAILED_UPLOAD"),      QStringLiteral("gagal_diunggah"),     A::help,          true},
        {QStringLiteral("FAILED_PUBLISH"),     QStringLiteral("gagal_dianalisa"),    A::help,          true},
    };
    // clang-format on
}

// The bank-statement list reads a waiting session as in analysis, without a link.
QList<SessionStatusRule> bankStatementSessionRules()
{
    // Starting from a copy of the credit rules keeps the codes and actions of both lists in step;
    // a change there reaches the bank statements too.
    QList<SessionStatusRule> rules = creditSessionRules();
    for (SessionStatusRule &rule : rules) {
        // The refresh action stays as it was; only the legend row and the link change.
        if (rule.code == QLatin1String("WAITING_PUBLISH")) {
            rule.legendName = QStringLiteral("proses_analisa");
            rule.linksToDetail = false;
        }
    }
    return rules;
}

// The row is resolved while the table is being built, not when a code is looked up. The name must
// therefore be one of detailLegendRows.
FileStatusRule fileRule(const char *code, const char *detailRowName)
{
    return {QString::fromLatin1(code), badgeOf(*detailRow(QString::fromLatin1(detailRowName)))};
}

// The credit-bureau details borrow the list legend's text for a waiting file.
QList<FileStatusRule> creditFileRules()
{
    // Several codes share a row: both failures read gagal_dianalisa, the one failure row of the
    // file legend, and PENDING_PUBLISH reads the same as PROCESSING_PUBLISH. The waiting file
    // takes its key from listRow, so it starts with kListPrefix, while its look is pending in
    // either legend.
    return {
        fileRule("PENDING_UPLOAD", "sedang_dikirim"),
        fileRule("SUCCESS_UPLOAD", "berhasil_terkirim"),
        {QStringLiteral("WAITING_PUBLISH"),
         badgeOf(*listRow(QStringLiteral("menunggu_dianalisa")))},
        fileRule("PROCESSING_PUBLISH", "sedang_dianalisa"),
        fileRule("PENDING_PUBLISH", "sedang_dianalisa"),
        fileRule("SUCCESS_PUBLISH", "berhasil_dianalisa"),
        fileRule("FAILED_UPLOAD", "gagal_dianalisa"),
        fileRule("FAILED_PUBLISH", "gagal_dianalisa"),
    };
}

QList<FileStatusRule> bankStatementFileRules()
{
    QList<FileStatusRule> rules = creditFileRules();
    for (FileStatusRule &rule : rules) {
        // Afterwards a waiting file has the same badge as one in PROCESSING_PUBLISH.
        if (rule.code == QLatin1String("WAITING_PUBLISH"))
            rule.badge = badgeOf(*detailRow(QStringLiteral("sedang_dianalisa")));
    }
    return rules;
}

} // namespace

// The first call builds all three tables, whichever screen asks. The bank statement table is
// returned after the switch, so it also answers for a value outside the enum.
const SessionStatusTable &sessionTable(Screen screen)
{
    // Only the Pefindo list shows a code it does not know, as it came.
    static const SessionStatusTable pefindo{creditSessionRules(), true};
    static const SessionStatusTable slik{creditSessionRules(), false};
    static const SessionStatusTable bankStatement{bankStatementSessionRules(), false};
    switch (screen) {
    case Screen::pefindo:
        return pefindo;
    case Screen::slik:
        return slik;
    case Screen::bankStatement:
        break;
    }
    return bankStatement;
}

const FileStatusTable &fileTable(Screen screen)
{
    // An unknown file code reads "Lainnya" here, a literal that is not translated. The other two
    // screens give no badge for such a code.
    static const FileStatusTable pefindo{creditFileRules(), QStringLiteral("Lainnya")};
    static const FileStatusTable slik{creditFileRules(), std::nullopt};
    static const FileStatusTable bankStatement{bankStatementFileRules(), std::nullopt};
    switch (screen) {
    case Screen::pefindo:
        return pefindo;
    case Screen::slik:
        return slik;
    case Screen::bankStatement:
        break;
    }
    return bankStatement;
}

std::optional<StatusBadge> listBadgeFor(Screen screen, const QString &code)
{
    return sessionTable(screen).badgeFor(code);
}

std::optional<StatusBadge> detailBadgeFor(Screen screen, const QString &code)
{
    return fileTable(screen).badgeFor(code);
}

// The text is translated here, once, and handed over as finished words. The widget is created
// without a parent, so the caller has to place it in a layout or give it one.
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
