/*
 * Checks how a product id and a device id are put together from two origins: the answer of an
 * external program and the identifiers of the platform. The lookup tests go through a scripted
 * source registered with the static service, so the same source object must stay alive while the
 * service may use it. The parser is tested on plain strings. The last three tests leave the
 * scripted source aside and run a real program, derive an id from fixed input, and read a real
 * file.
 */
#include "system/services/device_info_service.h"
#include "system/services/system_device_info_source.h"

#include <QTemporaryFile>
#include <QTest>

namespace {

// Stands in for the platform with answers that a test sets before the lookup. Both coroutines
// finish without suspending, so a lookup sees its answers in a fixed order.
class ScriptedSource : public DeviceInfoSource
{
public:
    int failFromRead = 0; // the facility fails from this read on (1-based); 0: never
    MachineUuidQuery query;
    // Counts failed reads as well as good ones, which lets a test tell how often the service
    // asked.
    int platformReads = 0;

    QCoro::Task<PlatformDeviceIds> readPlatformIds() override
    {
        ++platformReads;
        // The count is raised before this check. With failFromRead = 2, read 1 answers and read 2
        // and later ones fail; with 0 the check is off.
        if (failFromRead > 0 && platformReads >= failFromRead)
            co_return PlatformDeviceIds{false, QStringLiteral("no facility")};
        co_return PlatformDeviceIds{
            true, {}, QStringLiteral("product-1"), QStringLiteral("os-device-1")};
    }
    QCoro::Task<MachineUuidQuery> queryMachineUuid() override
    {
        MachineUuidQuery answer = query; // g++ 12 moves from a member named in co_return
        co_return answer;
    }
};

using Outcome = MachineUuidQuery::Outcome;

} // namespace

class TestDeviceInfoService : public QObject
{
    Q_OBJECT

private:
    ScriptedSource m_source;

private Q_SLOTS:
    void init()
    {
        // Assigning a fresh object clears the script and sets the read count back to 0, while the
        // address given to the service stays the same. nothingIsCached() depends on that zero.
        m_source = ScriptedSource();
        DeviceInfoService::setSource(&m_source);
    }
    // The service holds a pointer to a member of this test object, so it is dropped before the
    // object is gone.
    void cleanupTestCase() { DeviceInfoService::setSource(nullptr); }

    void parseMachineUuid_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("uuid"); // empty: nothing
        const QString id = QStringLiteral("4C4C4544-0044-3510-8052-B4C04F4D4E32");
        QTest::newRow("heading, CR LF") << 0 << "UUID  \r\n" + id + "  \r\n\r\n" << id;
        QTest::newRow("heading, LF") << 0 << "UUID\n" + id + "\n" << id;
        QTest::newRow("heading, CR") << 0 << "UUID\r" + id << id;
        // Blank lines before the heading do not count as lines of the answer, and the tab and the
        // space around the id are cut off.
        QTest::newRow("blanks around the output") << 0 << "\n  UUID\n\t" + id + " \n" << id;
        QTest::newRow("only the heading") << 0 << "UUID\r\n"
                                          << "";
        // The parser takes the line right after the heading and does not search further, so the id
        // on the third line is not found.
        QTest::newRow("blank line after the heading") << 0 << "UUID\n   \n" + id << "";
        // CR then CR LF ends two lines: the second one is empty.
        QTest::newRow("CR CR LF") << 0 << "UUID\r\r\n" + id + "\r\r\n"
                                  << "";
        // The exit code outweighs the output: a well-formed answer from a failed run is dropped.
        QTest::newRow("non-zero exit code") << 1 << "UUID\n" + id << "";
        QTest::newRow("no output") << 0 << ""
                                   << "";
    }
    void parseMachineUuid()
    {
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, uuid);
        const auto parsed = DeviceInfoService::parseMachineUuidOutput(exitCode, output);
        QCOMPARE(parsed.value_or(QString()), uuid);
        // value_or() turns nothing into an empty string, so the comparison above cannot tell the
        // two apart. This one demands that an unusable answer is nothing, not an empty id.
        QCOMPARE(parsed.has_value(), !uuid.isEmpty());
    }

    void deviceInfo_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("deviceId");
        QTest::newRow("the program's UUID") << int(Outcome::Finished) << 0 << "UUID\nabc-1\n"
                                            << "abc-1";
        // The program finished with exit code 0, yet its output holds no id. Success of the run
        // alone must not stop the fallback.
        QTest::newRow("heading only: OS identifier") << int(Outcome::Finished) << 0 << "UUID\n"
                                                     << "os-device-1";
        QTest::newRow("failed exit: OS identifier") << int(Outcome::Finished) << 2 << ""
                                                    << "os-device-1";
        QTest::newRow("cannot start: OS identifier") << int(Outcome::FailedToStart) << -1 << ""
                                                     << "os-device-1";
        QTest::newRow("no such program here") << int(Outcome::Unavailable) << -1 << ""
                                              << "os-device-1";
    }
    void deviceInfo()
    {
        QFETCH(int, outcome);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, deviceId);
        // The table carries the outcome as an int, cast back here. The error text is the same in
        // every row, also where the program finished, and has no bearing on the expected ids.
        m_source.query = {Outcome(outcome), exitCode, output, QStringLiteral("not found")};
        const DeviceInfo info = QCoro::waitFor(DeviceInfoService::getWindowsDeviceInfo());
        // The product id comes from the platform read, so it is the same however the program
        // fared.
        QCOMPARE(info.productId, QStringLiteral("product-1"));
        QCOMPARE(info.deviceId, deviceId);
    }

    void failingFacilityGivesNothing()
    {
        // The facility fails while the product id is read: both are nothing.
        m_source.failFromRead = 1;
        // The program has a usable answer ready, so an empty device id below shows that a failed
        // first read outweighs it.
        m_source.query = {Outcome::Finished, 0, QStringLiteral("UUID\nabc-1"), {}};
        DeviceInfo info = QCoro::waitFor(DeviceInfoService::getWindowsDeviceInfo());
        QCOMPARE(info.productId, std::nullopt);
        QCOMPARE(info.deviceId, std::nullopt);

        // The program cannot start and the fallback fails too: the device id is nothing.
        m_source = ScriptedSource();
        // Read 1 yields product-1; read 2 is the fallback for the device id, and that is the one
        // that fails.
        m_source.failFromRead = 2;
        m_source.query = {Outcome::FailedToStart, -1, {}, QStringLiteral("not found")};
        info = QCoro::waitFor(DeviceInfoService::getWindowsDeviceInfo());
        QCOMPARE(info.productId, QStringLiteral("product-1"));
        QCOMPARE(info.deviceId, std::nullopt);
    }

    void nothingIsCached()
    {
        QCoro::waitFor(DeviceInfoService::getWindowsDeviceInfo());
        QCoro::waitFor(DeviceInfoService::getWindowsDeviceInfo());
        // The untouched query yields no usable UUID, so each call also makes the fallback read: 2
        // calls times 2 reads. A cached answer would give a lower count.
        QCOMPARE(m_source.platformReads, 4); // product id and fallback, each call
    }

    void runsTheProgramWithoutAShell()
    {
        // The doubled backslashes hand the escapes to printf, which turns them into line ends
        // itself. A shell would split the argument at the semicolon and run echo; here the text
        // must come back as one line.
        const MachineUuidQuery done = QCoro::waitFor(SystemDeviceInfoSource::runProgram(
            "printf", {"UUID  \\r\\nabc-2; echo no shell\\r\\n"}));
        QCOMPARE(done.outcome, Outcome::Finished);
        QCOMPARE(done.exitCode, 0);
        QCOMPARE(DeviceInfoService::parseMachineUuidOutput(done.exitCode, done.output),
                 QStringLiteral("abc-2; echo no shell"));

        // A program that is not there must be told apart from one that ran and returned an error
        // code.
        const MachineUuidQuery failed = QCoro::waitFor(
            SystemDeviceInfoSource::runProgram("/nonexistent/wmic", {"csproduct", "get", "uuid"}));
        QCOMPARE(failed.outcome, Outcome::FailedToStart);
    }

    void appSpecificIdHidesTheMachineId()
    {
        // Reference value from systemd-id128 252: "machine-id --app-specific=" with
        // this application's id, on a machine whose id is the input below.
        const QByteArray machineId = "3d1219c7c4c5404aaa1f6d2a48adfda4\n";
        QCOMPARE(SystemDeviceInfoSource::appSpecificId(machineId),
                 QStringLiteral("7a0113c4-6e50-4a0c-9e37-79c9434febce"));
        // Ids that differ in their last digit must give different results. These inputs have no
        // line end, unlike the one above, so both forms are accepted.
        QVERIFY(SystemDeviceInfoSource::appSpecificId("00000000000000000000000000000001") !=
                SystemDeviceInfoSource::appSpecificId("00000000000000000000000000000002"));
        // Text that is not a machine id gives nothing instead of an id derived from it, which
        // unrelated machines could share.
        QCOMPARE(SystemDeviceInfoSource::appSpecificId("not a machine id"), std::nullopt);
        QCOMPARE(SystemDeviceInfoSource::appSpecificId(""), std::nullopt);
    }

    void systemSourceReadsTheMachineIdFile()
    {
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("3d1219c7c4c5404aaa1f6d2a48adfda4\n");
        // The source opens the file by name on its own, so the buffered bytes must be on disk
        // before it reads.
        file.flush();
        SystemDeviceInfoSource system(file.fileName());
        const PlatformDeviceIds ids = QCoro::waitFor(system.readPlatformIds());
        QVERIFY(ids.ok);
        QCOMPARE(ids.deviceId, QStringLiteral("7a0113c4-6e50-4a0c-9e37-79c9434febce"));
        // The product id is that of the machine running the test, so just its presence can be
        // checked.
        QVERIFY(!ids.productId.value_or(QString()).isEmpty());

        SystemDeviceInfoSource missing(QStringLiteral("/nonexistent/machine-id"));
        QCOMPARE(QCoro::waitFor(missing.readPlatformIds()).deviceId, std::nullopt);
    }
};

// Provides the QCoreApplication whose event loop waitFor() and the started programs need, without
// a GUI.
QTEST_GUILESS_MAIN(TestDeviceInfoService)
#include "tst_device_info_service.moc"
