/*
 * Builds JavaScript source as text for a web view to run. The builders that take an origin wrap
 * their statement in guarded(), and autoLogin strings them together into an ordered list of
 * scripts, each with its own origin check. Two long raw strings are self-contained page scripts,
 * one drawing its own list for select elements, the other reporting attachment responses to the
 * host. Keys and plain texts pass through literal(), but a valueExpression is inserted as code, so
 * callers must quote text themselves.
 */
#include "portal_scripts.h"

#include "data/model/response/auth/app_token_response.h"
#include "utils/js_string_literal.h"

using JsString::literal;

namespace PortalScripts {

namespace {

QString guarded(const QString &origin, const QString &statement)
{
    // The two-argument arg() fills both places in one pass, so a percent sequence inside the
    // origin or the statement is not taken for a placeholder, as it could be with chained calls.
    return QStringLiteral("if (location.origin === %1) { %2 }").arg(literal(origin), statement);
}

} // namespace

// The expression goes in unquoted: literal(token) stores the token's text, while the bare token
// would be run as code.
QString setLocalStorage(const QString &origin, const QString &key, const QString &valueExpression)
{
    return guarded(
        origin, QStringLiteral("localStorage.setItem(%1, %2);").arg(literal(key), valueExpression));
}

// Assigning document.cookie adds or replaces just the cookie of this name. The value is not
// encoded here, so an expression that may yield a semicolon has to encode itself.
QString setCookie(const QString &origin, const QString &key, const QString &valueExpression)
{
    return guarded(origin,
                   QStringLiteral("document.cookie = %1 + \"=\" + %2 + %3;")
                       .arg(literal(key),
                            valueExpression,
                            literal(QStringLiteral(";Path=/; Secure; SameSite=Strict"))));
}

// The list's order is the order of the writes. With isLoggedIn last, a page that finds it set also
// finds the values before it, provided the scripts run in order.
QStringList
autoLogin(const ClientServiceResponse &record, const QString &origin, const QString &callbackUrl)
{
    QStringList scripts;
    const auto both = [&](const QString &key, const QString &valueExpression) {
        scripts << setLocalStorage(origin, key, valueExpression)
                << setCookie(origin, key, valueExpression);
    };
    // An absent value is written as the text null, not skipped, so it replaces what an earlier
    // sign-in left under the key.
    const QString nullText = literal(QStringLiteral("null"));

    // The record's stored order: verified, accessToken, customerData,
    // token-expired, nextAuthToken.
    both(QStringLiteral("verified"),
         literal(record.verified ? QStringLiteral("true") : QStringLiteral("false")));
    both(QStringLiteral("token"), literal(record.accessToken));

    const QString customerJson = record.customerData
                                     ? QString::fromUtf8(record.customerData->toJsonText())
                                     : QStringLiteral("null");
    // The JSON travels as an escaped string and is parsed and printed again in the page, which
    // drops its spacing. Text that is not valid JSON throws before anything is written.
    const QString customer =
        QStringLiteral("JSON.stringify(JSON.parse(%1))").arg(literal(customerJson));
    // Only the cookie is percent-encoded, since JSON may hold semicolons that would end a cookie
    // value; whoever reads the cookie must decode it.
    scripts << setLocalStorage(origin, QStringLiteral("customer"), customer)
            << setCookie(origin,
                         QStringLiteral("customer"),
                         QStringLiteral("encodeURIComponent(%1)").arg(customer));

    both(QStringLiteral("token-expired"),
         record.tokenExpired ? literal(QString::number(*record.tokenExpired)) : nullText);

    // Browsers accept a cookie whose name starts with __Secure- only if it carries the Secure
    // attribute, so setCookie must keep that attribute.
    const QString sessionKey = QStringLiteral("__Secure-next-auth.session-token");
    const QString next = record.nextAuthToken ? literal(*record.nextAuthToken) : nullText;
    scripts << setLocalStorage(origin, sessionKey, next) << setCookie(origin, sessionKey, next)
            << setLocalStorage(origin, sessionKey, next)
            << setCookie(
                   origin, QStringLiteral("__Secure-next-auth.callback-url"), literal(callbackUrl));

    both(QStringLiteral("isLoggedIn"), literal(QStringLiteral("true")));
    return scripts;
}

// Needs no guarded(): the browser itself delivers the message only if the window's origin matches
// targetOrigin.
QString postEvent(const QString &eventMessage, const QString &targetOrigin)
{
    return QStringLiteral("window.postMessage({ eventMessage: %1 }, %2);")
        .arg(literal(eventMessage), literal(targetOrigin));
}

QString hideNavbarCookie()
{
    return QStringLiteral(
        " document.cookie = \"hideNavbar=true;Path=/; Secure; SameSite=Strict\" ");
}

QString removeLocalStorage(const QString &origin, const QString &key)
{
    return guarded(origin, QStringLiteral("localStorage.removeItem(%1);").arg(literal(key)));
}

// Replaces the native popup of select elements. Each select is wrapped under a transparent layer
// that takes its clicks; a click removes any open list and builds a new one from the current
// options. Picking an entry dispatches a bubbling change event by hand, because setting
// select.value from a script fires none and the page would not notice.
QString dropdownFix()
{
    // Safe to repeat in one document: the style's id and each select's customDropdown mark prevent
    // double work. The observer catches selects added later, and the marks also end the loop its
    // own insertions would start, as the next pass finds nothing left to wrap. Frames receive the
    // function's source as a script, so that window and its scroll offsets are the frame's own; a
    // frame of another origin gives no contentDocument and is passed over.
    return QStringLiteral(R"JS(
(function () {
    function fixDropdowns(doc) {
        if (!doc.getElementById('talvyn-dropdown-style')) {
            var style = doc.createElement('style');
            style.id = 'talvyn-dropdown-style';
            style.textContent =
                'select{-webkit-appearance:none;appearance:none;' +
                'background-image:url("data:image/svg+xml;utf8,<svg xmlns=%27http://www.w3.org/2000/svg%27 width=%2712%27 height=%2712%27 viewBox=%270 0 24 24%27><path fill=%27black%27 d=%27M7.41 8.59 12 13.17l4.59-4.58L18 10l-6 6-6-6z%27/></svg>");' +
                'background-position:right 8px center;background-repeat:no-repeat;padding-right:30px;' +
                'background-color:#fff;border:1px solid #ccc;border-radius:4px;}' +
                'select.using-custom-dropdown{color:inherit;background:transparent;border:none;pointer-events:none;}';
            (doc.head || doc.documentElement).appendChild(style);
        }
        Array.prototype.forEach.call(doc.querySelectorAll('select'), function (select) {
            if (select.dataset.customDropdown === 'true') return;
            select.dataset.customDropdown = 'true';
            var wrap = doc.createElement('div');
            wrap.style.position = 'relative';
            wrap.style.display = 'inline-block';
            select.parentNode.insertBefore(wrap, select);
            wrap.appendChild(select);
            var layer = doc.createElement('div');
            layer.className = 'custom-select-container';
            layer.style.cssText = 'position:absolute;inset:0;z-index:1;cursor:pointer;background:transparent;';
            wrap.appendChild(layer);
            layer.addEventListener('click', function (e) {
                e.stopPropagation();
                var open = doc.querySelector('.custom-select-dropdown');
                if (open) open.remove();
                var box = select.getBoundingClientRect();
                var list = doc.createElement('div');
                list.className = 'custom-select-dropdown';
                list.style.cssText = 'position:absolute;background:#fff;border:1px solid #ccc;z-index:9999;' +
                    'max-height:200px;overflow-y:auto;box-shadow:0 2px 6px rgba(0,0,0,.15);' +
                    'top:' + (box.bottom + window.scrollY) + 'px;left:' + (box.left + window.scrollX) +
                    'px;width:' + box.width + 'px;';
                var chosen = null;
                Array.prototype.forEach.call(select.options, function (option) {
                    var item = doc.createElement('div');
                    item.textContent = option.text;
                    item.style.padding = '8px 12px';
                    item.style.cursor = 'pointer';
                    var base = option.value === select.value ? '#f0f0f0' : '';
                    item.style.background = base;
                    if (base) chosen = item;
                    item.addEventListener('mouseenter', function () { item.style.background = '#e9e9e9'; });
                    item.addEventListener('mouseleave', function () { item.style.background = base; });
                    item.addEventListener('click', function (ev) {
                        ev.stopPropagation();
                        select.value = option.value;
                        select.dispatchEvent(new Event('change', { bubbles: true }));
                        list.remove();
                    });
                    list.appendChild(item);
                });
                doc.body.appendChild(list);
                if (chosen) chosen.scrollIntoView({ block: 'nearest' });
                setTimeout(function () {
                    doc.addEventListener('click', function outside(ev) {
                        if (!list.contains(ev.target) && ev.target !== layer) {
                            list.remove();
                            doc.removeEventListener('click', outside);
                        }
                    });
                }, 10);
            });
        });
    }
    function applyToAll() {
        fixDropdowns(document);
        Array.prototype.forEach.call(document.querySelectorAll('iframe'), function (frame) {
            try {
                var doc = frame.contentDocument;
                if (!doc) return;
                var s = doc.createElement('script');
                s.textContent = '(' + fixDropdowns.toString() + ')(document);';
                (doc.head || doc.documentElement).appendChild(s);
            } catch (e) {}
        });
    }
    window.fixDropdowns = fixDropdowns;
    window.applyToAll = applyToAll;
    applyToAll();
    if (document.body && !window.__talvynDropdownObserver) {
        window.__talvynDropdownObserver = new MutationObserver(function () { applyToAll(); });
        window.__talvynDropdownObserver.observe(document.body, { childList: true, subtree: true });
    }
})();
)JS");
}

// Wraps XMLHttpRequest so that finished attachment responses are reported to the host. A
// constructor that returns an object makes new yield that object, so the page gets a native
// request with one more load listener, and the shared prototype keeps instanceof working. The
// window flag stops a second run from wrapping the wrapper and reporting twice.
QString requestHook()
{
    // The fileSize sent counts characters for text responses and bytes for a Blob; other response
    // types, such as arraybuffer, report 0. The catch keeps an error in the reporting from
    // surfacing in the page.
    return QStringLiteral(R"JS(
(function () {
    if (window.__talvynRequestHook) return;
    window.__talvynRequestHook = true;
    var NativeXHR = window.XMLHttpRequest;
    function CustomXHR() {
        var xhr = new NativeXHR();
        xhr.addEventListener('load', function () {
            try {
                var disposition = xhr.getResponseHeader('Content-Disposition') || '';
                var size = 0;
                if (xhr.responseType === '' || xhr.responseType === 'text') size = (xhr.responseText || '').length;
                else if (xhr.response instanceof Blob) size = xhr.response.size;
                if (/attachment/i.test(disposition) && String(xhr.responseURL).indexOf('/api/auth/session') < 0
                    && window.chrome && window.chrome.webview) {
                    window.chrome.webview.postMessage({ eventMessage: 'downloadStarted', href: xhr.responseURL,
                                                        disposition: disposition, fileSize: size });
                }
            } catch (e) {}
        });
        return xhr;
    }
    CustomXHR.prototype = NativeXHR.prototype;
    window.XMLHttpRequest = CustomXHR;
})();
)JS");
}

} // namespace PortalScripts
