#pragma once

#include <QString>

struct CreditBureauState;

/*
 * The analysis sessions each credit-bureau backend starts with, for one bank:
 * a session in every status code and in a few codes no list knows, names at
 * and over the list's length limit, session ids in odd shapes, times with and
 * without a zone, an empty session and one of 33 files whose first page holds
 * files lacking each optional field. Both backends hold the same sessions
 * under their own ids.
 */
namespace CreditBureauSamples {

// The 40- and 41-character session names.
QString nameOf40();
QString nameOf41();
// The session of 33 files and the empty one, by the bureau's session id.
QString manyFilesId(const QString &bureau);
QString emptyId(const QString &bureau);

CreditBureauState standard(const QString &bureau,
                           const QString &bizId,
                           const QString &userId,
                           const QString &userName);

} // namespace CreditBureauSamples
