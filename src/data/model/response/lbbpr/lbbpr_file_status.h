#pragma once

#include <QLatin1StringView>

// The status texts of one report file, compared exactly. Any other text is
// legal on the wire; the screens draw nothing for it.
namespace LbbprFileStatus {

inline constexpr QLatin1StringView notUploaded{"NOT_UPLOADED"};
inline constexpr QLatin1StringView successUpload{"SUCCESS_UPLOAD"};
inline constexpr QLatin1StringView pendingUpload{"PENDING_UPLOAD"};
inline constexpr QLatin1StringView queued{"QUEUED"};
inline constexpr QLatin1StringView failedUpload{"FAILED_UPLOAD"};

} // namespace LbbprFileStatus
