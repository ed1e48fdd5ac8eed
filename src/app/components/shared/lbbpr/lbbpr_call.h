#pragma once

#include "data/api/repository/lbbpr_repository.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// What an LBBPR call needs from the sign-in store: the bank code and the
// service's credentials (a new pair is asked for when the stored one is incomplete).
struct LbbprCallContext
{
    QString bankCode;
    LbbprCallCredentials credentials;
};

namespace LbbprCall {

// Nothing, and no request sent, without a stored bank code or app id, or when
// no pair can be obtained: the caller's operation ends there.
QCoro::Task<std::optional<LbbprCallContext>> prepare();

} // namespace LbbprCall
