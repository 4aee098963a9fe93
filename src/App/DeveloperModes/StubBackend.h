#pragma once

#include "Support/HttpClient.h"

#include <QSet>

/// Stands in for every server: records the keys of each JSON body it is sent and answers with `status`, or, when that
/// is negative, as a computer without a network would. It opens no connection.
class StubBackend : public HttpClient {
public:
    int status = 201;
    /// Of the last body that was a JSON object; nothing clears it.
    QSet<QString> lastBodyKeys;
    int requestCount = 0;

    QCoro::Task<Result<HttpStream>> open(HttpRequest request, std::stop_token stop = {}) override;
};
