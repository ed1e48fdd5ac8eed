/*
 * Checks UrlOrigin::of against a table of addresses and the origin expected for each. The data
 * slot lists the pairs, and the test slot parses each address with QUrl and compares the result as
 * a whole string, so scheme, host spelling and port all have to match. The rows go from ports and
 * letter case through host forms to addresses that have no origin of their own.
 */
#include "utils/url_origin.h"

#include <QTest>

// Expected values are what a browser's location.origin (the WHATWG URL
// standard's origin serialisation) gives; "" stands for its "null".
class TestUrlOrigin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void originAsAPageReportsIt_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("origin");
        // clang-format off
        QTest::newRow("plain")                 << "http://example.com/a"                << "http://example.com";
        // A port is left out only when it is the default of the address's own scheme: 80 goes
        // here, while 443 on http further down stays.
        QTest::newRow("http default port")     << "http://example.com:80/"              << "http://example.com";
        QTest::newRow("https default port")    << "https://example.com:443"             << "https://example.com";
        QTest::newRow("other port")            << "https://example.com:8443/x"          << "https://example.com:8443";
        QTest::newRow("https port on http")    << "http://example.com:443/"             << "http://example.com:443";
        QTest::newRow("upper case")            << "HTTPS://EXAMPLE.com/"                << "https://example.com";
        QTest::newRow("userinfo, query, frag") << "https://u:p@example.com:444/p?q#f"   << "https://example.com:444";
        QTest::newRow("ws default port")       << "ws://example.com:80/"                << "ws://example.com";
        QTest::newRow("wss default port")      << "wss://example.com:443/"              << "wss://example.com";
        QTest::newRow("ftp default port")      << "ftp://example.com:21/"               << "ftp://example.com";
        // The host is written with U+00FC and expected in its Punycode form, the one used in DNS.
        QTest::newRow("domain in ASCII form")  << "http://b\u00fccher.example/"         << "http://xn--bcher-kva.example";
        QTest::newRow("IPv4")                  << "http://127.0.0.1:8080/"              << "http://127.0.0.1:8080";
        QTest::newRow("IPv6 with port")        << "http://[::1]:8080/"                  << "http://[::1]:8080";
        QTest::newRow("IPv6 default port")     << "https://[::1]:443/"                  << "https://[::1]";
        QTest::newRow("IPv6 written out")      << "http://[0:0:0:0:0:0:0:1]/"           << "http://[::1]";
        // Two zero runs of equal length, two groups each: only the first becomes "::", and the
        // second stays written as 0:0.
        QTest::newRow("IPv6 upper case")       << "http://[2001:DB8:0:0:1:0:0:1]/"      << "http://[2001:db8::1:0:0:1]";
        // The runs are two and three groups long. The longer one is shortened although it comes
        // second.
        QTest::newRow("IPv6 first longest run")<< "http://[1:0:0:2:0:0:0:3]/"           << "http://[1:0:0:2::3]";
        // Seven zero groups at the end leave nothing after the "::".
        QTest::newRow("IPv6 trailing zeros")   << "http://[1:0:0:0:0:0:0:0]/"           << "http://[1::]";
        // A single zero group is not shortened, so the address comes back unchanged.
        QTest::newRow("IPv6 one zero group")   << "http://[1:2:3:4:5:6:0:8]/"           << "http://[1:2:3:4:5:6:0:8]";
        // The dotted tail turns into two hex groups: 192.168 is c0a8, and 0.1 is 0001, written as
        // 1.
        QTest::newRow("IPv6 with IPv4 tail")   << "http://[::ffff:192.168.0.1]/"        << "http://[::ffff:c0a8:1]";
        // %25 is the encoded percent sign before the zone name. An address with a zone has no
        // origin here, even with a valid port.
        QTest::newRow("IPv6 zone id")          << "http://[fe80::1%25eth0]:8080/"       << "";
        // A blob address takes the origin of the address inside it, and the default port is
        // dropped there too.
        QTest::newRow("blob of https")         << "blob:https://example.com:443/1-2"    << "https://example.com";
        QTest::newRow("blob of IPv6")          << "blob:http://[::1]:8080/1-2"          << "http://[::1]:8080";
        QTest::newRow("blob of file")          << "blob:file:///tmp/x"                  << "";
        // Only one blob layer is opened; a blob inside a blob gives the empty string.
        QTest::newRow("blob of blob")          << "blob:blob:https://example.com/1"     << "";
        QTest::newRow("file")                  << "file:///tmp/page.html"               << "";
        QTest::newRow("about:blank")           << "about:blank"                         << "";
        QTest::newRow("data")                  << "data:text/html,hi"                   << "";
        // A host and a port are not enough: a scheme outside the web's own set has no origin.
        QTest::newRow("other scheme with host")<< "custom://host:1/x"                   << "";
        QTest::newRow("no scheme")             << "/just/a/path"                        << "";
        // clang-format on
    }
    void originAsAPageReportsIt()
    {
        QFETCH(QString, address);
        QFETCH(QString, origin);
        QCOMPARE(UrlOrigin::of(QUrl(address)), origin);
    }
};

QTEST_GUILESS_MAIN(TestUrlOrigin)
#include "tst_url_origin.moc"
