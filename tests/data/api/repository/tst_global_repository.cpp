/*
 * Checks the lookups for regions and banks: the request each one sends and how its reply or
 * failure reaches the caller. Every lookup is wrapped in a function that turns its result into a
 * plain list of strings, so rows with different parameters and reply types can share one test
 * body. The request test reads the backend log after the call, while the failure test sets its
 * switches before it.
 */
#include "data/api/repository/global_repository.h"
#include "support/backend_test_environment.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Runs one operation; gives the entries' names, or the error, or "nothing".
using Operation = std::function<QStringList(GlobalRepository &)>;

// The member pointer picks the list to read, since the region reply keeps its entries in data and
// the bank reply in payload. T is deduced from the arguments.
template<typename T>
QStringList outcome(const ApiResult<T> &result, QList<MasterNameValue> T::*entries)
{
    // The error is looked at first, so it decides the outcome even if a value were present.
    if (!result.error.isEmpty())
        return {QStringLiteral("error")};
    if (!result.value)
        return {QStringLiteral("nothing")};
    QStringList names;
    // An entry becomes "name=value", for example "ACEH=11"; a missing half is left blank instead
    // of dropping the entry. A decoded reply without entries gives an empty list, which stays
    // distinct from "nothing".
    for (const MasterNameValue &entry : (*result.value).*entries)
        names << entry.name.value_or(QString()) + '=' + entry.value.value_or(QString());
    return names;
}

// Building the operation sends nothing; the request goes out only when the returned function is
// called with a repository.
Operation provinces()
{
    return [](GlobalRepository &r) {
        return outcome(QCoro::waitFor(r.getMasterProvinsiList()), &MasterGeoResponse::data);
    };
}
Operation cities(QString prov)
{
    // The code is captured by value because the function is called after cities() has returned,
    // when a reference to the parameter would dangle.
    return [prov](GlobalRepository &r) {
        return outcome(QCoro::waitFor(r.getMasterKotaList(prov)), &MasterGeoResponse::data);
    };
}
Operation districts(QString prov, QString city)
{
    return [prov, city](GlobalRepository &r) {
        return outcome(QCoro::waitFor(r.getMasterKecamatanList(prov, city)),
                       &MasterGeoResponse::data);
    };
}
Operation villages(QString prov, QString city, QString district)
{
    return [prov, city, district](GlobalRepository &r) {
        return outcome(QCoro::waitFor(r.getMasterKelurahanList(prov, city, district)),
                       &MasterGeoResponse::data);
    };
}
Operation banks()
{
    return [](GlobalRepository &r) {
        return outcome(QCoro::waitFor(r.getMasterBankList()), &MasterBankResponse::payload);
    };
}

} // namespace

// Lets the test table store and fetch the std::function type. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Operation)

class TestGlobalRepository : public BackendTestCase
{
    Q_OBJECT

private:
    GlobalRepository m_repository;

    void prepare() override { env().signIn(env().admin()); }

private Q_SLOTS:
    // Path and query as sent (each value encoded), the bearer and nothing else.
    void requests_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("entries"); // the first ones
        QTest::addColumn<int>("count");
        // Only the first two of the 38 provinces are listed; the count covers the rest.
        QTest::newRow("provinces") << provinces() << "/utils/dropdown-prov?country=ID"
                                   << QStringList{"ACEH=11", "SUMATERA UTARA=12"} << 38;
        QTest::newRow("cities") << cities("31") << "/utils/dropdown-city?country=ID&prov=31"
                                << QStringList{"KABUPATEN ADMINISTRASI KEPULAUAN SERIBU=3101",
                                               "KOTA ADMINISTRASI JAKARTA PUSAT=3171",
                                               "KOTA ADMINISTRASI JAKARTA UTARA=3172",
                                               "KOTA ADMINISTRASI JAKARTA BARAT=3173",
                                               "KOTA ADMINISTRASI JAKARTA SELATAN=3174",
                                               "KOTA ADMINISTRASI JAKARTA TIMUR=3175"}
                                << 6;
        QTest::newRow("districts")
            << districts("31", "3101") << "/utils/dropdown-kecamatan?prov=31&kota=3101"
            << QStringList{"KEPULAUAN SERIBU UTARA=310101", "KEPULAUAN SERIBU SELATAN=310102"} << 2;
        QTest::newRow("villages") << villages("31", "3174", "317401")
                                  << "/utils/dropdown-kelurahan?prov=31&kota=3174&camat=317401"
                                  << QStringList{"TEBET TIMUR=3174011001",
                                                 "TEBET BARAT=3174011002",
                                                 "MENTENG DALAM=3174011003",
                                                 "KEBON BARU=3174011004",
                                                 "BUKIT DURI=3174011005",
                                                 "MANGGARAI SELATAN=3174011006",
                                                 "MANGGARAI=3174011007"}
                                  << 7;
        // The ampersand becomes %26 and the blank %20, so "31&7 1" is sent as 31%267%201. The code
        // matches no district, and the expected count of 0 shows that an empty list is a success
        // here.
        QTest::newRow("a code with an ampersand and a blank")
            << districts("31", "31&7 1") << "/utils/dropdown-kecamatan?prov=31&kota=31%267%201"
            << QStringList() << 0;
        QTest::newRow("banks") << banks() << "/mastercode/bank"
                               << QStringList{"BANK BRI=002",
                                              "BANK MANDIRI=008",
                                              "BANK BNI=009",
                                              "BANK BCA=014",
                                              "BPR SUMBER REJEKI=600123"}
                               << 5;
    }
    void requests()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, target);
        QFETCH(QStringList, entries);
        QFETCH(int, count);

        const QStringList got = operation(m_repository);
        // A failed lookup would give a single "error" or "nothing" entry, and no row expects a
        // count of one, so failures are caught here as well.
        QCOMPARE(got.size(), count);
        // mid() cuts the result down to the listed entries, so a row may name just the beginning
        // of a long list.
        QCOMPARE(got.mid(0, entries.size()), entries);

        const QList<RecordedRequest> all = backend().log().all();
        // One lookup must cost exactly one request, and the sign-in from prepare() must not show
        // up in this log.
        QCOMPARE(all.size(), 1);
        const RecordedRequest &request = all.first();
        QCOMPARE(request.method, QStringLiteral("GET"));
        // The question mark is added only when there is a query, so the bank row can expect the
        // bare path.
        QCOMPARE(request.path +
                     (request.query.isEmpty() ? QString() : '?' + QString::fromUtf8(request.query)),
                 target);
        QVERIFY(!request.bearerToken().isEmpty());
        QVERIFY(!request.hasHeader("x-device-id"));
    }

    void codeArrivesAsOneValue()
    {
        // The returned list is ignored because only the request matters here.
        cities("3&1 2")(m_repository);
        const std::optional<RecordedRequest> request =
            backend().log().last("GET", "/utils/dropdown-city");
        QVERIFY(request);
        // queryValue gives the decoded text, so this complements the check on the encoded form in
        // requests().
        QCOMPARE(request->queryValue("prov"), QStringLiteral("3&1 2"));
        // The two items are country and prov. An unencoded ampersand would split "3&1 2" and add a
        // third.
        QCOMPARE(request->queryItems.size(), 2);
    }

    // Failed requests give nothing; a reply that does not decode is an error.
    void failures_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QStringList>("outcome");
        QTest::newRow("backend unreachable")
            << FailureSwitch::drop().always() << QStringList{"nothing"};
        QTest::newRow("500") << FailureSwitch::jsonError(500, "500", "x") << QStringList{"nothing"};
        // A success status without a body counts as nothing, while a body that breaks off counts
        // as an error.
        QTest::newRow("empty success") << FailureSwitch::withStatus(200) << QStringList{"nothing"};
        QTest::newRow("truncated JSON")
            << FailureSwitch::malformedBody(200) << QStringList{"error"};
    }
    void failures()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QStringList, outcome);
        // One region route and one bank route are enough to cover both reply types.
        for (const QString path : {"/utils/dropdown-prov", "/mastercode/bank"})
            backend().switches().set("GET", path, failure);
        // Inside this function outcome is the fetched column and hides the helper of the same
        // name, which is still reached through the operations.
        QCOMPARE(provinces()(m_repository), outcome);
        QCOMPARE(banks()(m_repository), outcome);
    }
};

QTEST_GUILESS_MAIN(TestGlobalRepository)
#include "tst_global_repository.moc"
