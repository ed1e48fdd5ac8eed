#pragma once

#include <QString>

/*
 * Text placed into a script that runs inside a web page. The result is a
 * double-quoted JavaScript string literal that evaluates back to exactly the
 * given text, whatever it holds: quotes, backslashes, line breaks (also the
 * U+2028 and U+2029 separators), control characters, lone surrogates and
 * "</script>" (every "<" is escaped, so the literal is also safe inside an
 * HTML script element). No value placed this way can change what the script
 * does.
 */
namespace JsString {

QString literal(const QString &text);

} // namespace JsString
