#pragma once

#include "data/api/client/api_types.h"

#include <QString>

#include <optional>

/*
 * The uniform outcome that ApiResponseHandler gives for one HTTP call: the
 * model the caller decoded (when there is one), the server's message, the
 * status and whether the call counts as a success. failure says why a call
 * failed where the caller filled it in from the reply (none otherwise), so
 * that a refusal can be told with its reason (see refusalText).
 */
template<typename T>
struct ApiResponse
{
    std::optional<T> data;
    std::optional<QString> message;
    int statusCode = 0;
    bool success = false;
    ApiFailure failure;

    static ApiResponse successOf(T value, std::optional<QString> message, int statusCode)
    {
        return {std::move(value), std::move(message), statusCode, true};
    }
    static ApiResponse error(std::optional<QString> message, int statusCode)
    {
        return {std::nullopt, std::move(message), statusCode, false};
    }
};
