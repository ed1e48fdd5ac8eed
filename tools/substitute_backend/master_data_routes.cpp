#include "backend_routes.h"
#include "substitute_backend.h"

#include <QJsonArray>

namespace {

using Access = SubstituteBackend::Access;

struct Place
{
    const char *code; // each level's code begins with the code of the level above
    const char *name;
};

// A small slice of the regions: two provinces, a few cities, districts and villages.
constexpr Place kProvinces[] = {{"31", "DKI JAKARTA"}, {"33", "JAWA TENGAH"}};
constexpr Place kCities[] = {{"3171", "KOTA JAKARTA SELATAN"},
                             {"3172", "KOTA JAKARTA TIMUR"},
                             {"3322", "KABUPATEN SEMARANG"},
                             {"3374", "KOTA SEMARANG"}};
constexpr Place kDistricts[] = {
    {"317101", "TEBET"}, {"317102", "SETIABUDI"}, {"337401", "SEMARANG TENGAH"}};
// Every district has villages: a district without any leaves its village
// select with nothing to offer.
constexpr Place kVillages[] = {{"3171011001", "TEBET TIMUR"},
                               {"3171011002", "KEBON BARU"},
                               {"3171021001", "KARET"},
                               {"3171021002", "KUNINGAN TIMUR"},
                               {"3374011001", "SEKAYU"}};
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
                return !ancestor.isEmpty() && code.startsWith(ancestor);
            });
        if (inside)
            entries.append(QJsonObject{{"name", place.name}, {"value", code}});
    }
    return entries;
}

template<size_t N>
void addGeoRoute(SubstituteBackend &server,
                 const QString &path,
                 const Place (&places)[N],
                 const QStringList &filters)
{
    server.route(
        "GET",
        path,
        Access::Bearer,
        [&places, filters](const RecordedRequest &request, Reply &reply) {
            QStringList ancestors;
            for (const QString &filter : filters)
                ancestors.append(request.queryValue(filter).value_or(QString()));
            reply.setJson(200, {{"status", "success"}, {"data", entriesUnder(places, ancestors)}});
        });
}

} // namespace

void registerMasterDataRoutes(SubstituteBackend &server)
{
    server.route("GET",
                 "/utils/dropdown-prov",
                 Access::Bearer,
                 [](const RecordedRequest &request, Reply &reply) {
                     const bool indonesia = request.queryValue("country") == QStringLiteral("ID");
                     reply.setJson(
                         200,
                         {{"status", "success"},
                          {"data", indonesia ? entriesUnder(kProvinces, {}) : QJsonArray()}});
                 });
    addGeoRoute(server, "/utils/dropdown-city", kCities, {"prov"});
    addGeoRoute(server, "/utils/dropdown-kecamatan", kDistricts, {"prov", "kota"});
    addGeoRoute(server, "/utils/dropdown-kelurahan", kVillages, {"prov", "kota", "camat"});
    server.route(
        "GET", "/mastercode/bank", Access::Bearer, [](const RecordedRequest &, Reply &reply) {
            reply.setJson(200,
                          {{"success", true},
                           {"message", "Berhasil"},
                           {"payload", entriesUnder(kBanks, {})}});
        });
}
