/*
 * Registers the lookup lists that fill drop-downs, all behind a bearer token and all answering
 * name and value pairs. Regions come from RegionRegister, narrowed step by step through the
 * query's filters, while banks come from a fixed table here. A region filter that does not fit
 * leaves the status at 200 and empties the list. registerMasterDataRoutes is the entry point and
 * keeps no state of its own.
 */
#include "backend_routes.h"
#include "region_register.h"
#include "substitute_backend.h"

#include <QJsonArray>

namespace {

using Access = SubstituteBackend::Access;

struct Place
{
    const char *code;
    const char *name;
};

// The codes are text, since leading zeros count and lengths differ.
constexpr Place kBanks[] = {{"002", "BANK BRI"},
                            {"008", "BANK MANDIRI"},
                            {"009", "BANK BNI"},
                            {"014", "BANK BCA"},
                            {"600123", "BPR SUMBER REJEKI"}};

template<size_t N>
QJsonArray entriesUnder(const Place (&places)[N], const QStringList &ancestors)
{
    QJsonArray entries;
    for (const Place &place : places) {
        const QString code = QString::fromLatin1(place.code);
        const bool inside =
            std::all_of(ancestors.cbegin(), ancestors.cend(), [&](const QString &ancestor) {
                // An empty ancestor has to be refused by hand, because any code starts with an
                // empty string. An empty list of ancestors lets all places through, which is how
                // the bank route gets its whole table.
                return !ancestor.isEmpty() && code.startsWith(ancestor);
            });
        if (inside)
            entries.append(QJsonObject{{"name", place.name}, {"value", code}});
    }
    return entries;
}

QJsonArray entriesOf(const QList<RegionRegister::Region> &regions)
{
    QJsonArray entries;
    for (const RegionRegister::Region &region : regions)
        entries.append(QJsonObject{{"name", region.name}, {"value", region.code}});
    return entries;
}

// A level's list answers the regions inside the last of its filters, when each filter
// lies inside the one before it; a missing or stray filter answers an empty list.
void addGeoRoute(SubstituteBackend &server, const QString &path, const QStringList &filters)
{
    server.route(
        "GET", path, Access::Bearer, [filters](const RecordedRequest &request, Reply &reply) {
            // The province's code has 2 digits, the regency's or city's 4, the district's 6.
            QString parent;
            bool chained = true;
            for (qsizetype level = 0; level < filters.size(); ++level) {
                const QString code = request.queryValue(filters.at(level)).value_or(QString());
                // For "prov=33&kota=3374" level 0 wants 2 digits and level 1 wants 4 digits
                // starting with 33. Once a level fails, chained stays false whatever follows.
                chained = chained && code.size() == 2 * (level + 1) && code.startsWith(parent) &&
                          !RegionRegister::nameOf(code).isEmpty();
                parent = code;
            }
            // Without this test a missing last filter would leave parent empty, and the register
            // would be asked for the provinces instead.
            const QJsonArray entries =
                chained ? entriesOf(RegionRegister::inside(parent)) : QJsonArray();
            reply.setJson(200, {{"status", "success"}, {"data", entries}});
        });
}

} // namespace

void registerMasterDataRoutes(SubstituteBackend &server)
{
    server.route("GET",
                 "/utils/dropdown-prov",
                 Access::Bearer,
                 [](const RecordedRequest &request, Reply &reply) {
                     // A missing country compares unequal as well, so it gets the empty list.
                     const bool indonesia = request.queryValue("country") == QStringLiteral("ID");
                     reply.setJson(200,
                                   {{"status", "success"},
                                    {"data",
                                     indonesia ? entriesOf(RegionRegister::inside(QString()))
                                               : QJsonArray()}});
                 });
    addGeoRoute(server, "/utils/dropdown-city", {"prov"});
    addGeoRoute(server, "/utils/dropdown-kecamatan", {"prov", "kota"});
    addGeoRoute(server, "/utils/dropdown-kelurahan", {"prov", "kota", "camat"});
    server.route(
        "GET", "/mastercode/bank", Access::Bearer, [](const RecordedRequest &, Reply &reply) {
            // This reply has its own envelope, "success" and "payload", where the region lists use
            // "status" and "data".
            reply.setJson(200,
                          {{"success", true},
                           {"message", "Berhasil"},
                           {"payload", entriesUnder(kBanks, {})}});
        });
}
