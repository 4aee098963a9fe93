#include "Cloud/SupabaseClient.h"

using namespace std::chrono_literals;

namespace {

QString excerpt(const QByteArray& body) {
    const QByteArray start = body.left(300);
    return start.isValidUtf8() ? QString::fromUtf8(start) : QString();
}

} // namespace

std::optional<HttpRequest> SupabaseClient::makeRequest(const InstallResponse& row) const {
    return config.tableInsert("install_responses", row.toJson(), 20s);
}

QCoro::Task<SupabaseClient::Outcome> SupabaseClient::insert(InstallResponse row, std::stop_token stop) const {
    const auto request = makeRequest(row);
    if (!request) {
        co_return Outcome{.message = config.anonKey() ? SupabaseConfig::notConfigured().message
                                                      : "Supabase anon key not configured in this build"};
    }
    const auto response = co_await session.send(*request, stop);
    if (!response)
        co_return Outcome{.message = response.error().message};

    const int status = response->status;
    if (response->isSuccess())
        co_return Outcome{Outcome::Kind::ok, status, {}};
    if (status == 400 || status == 409 || status == 422)
        co_return Outcome{Outcome::Kind::rejected, status, excerpt(response->body)};
    co_return Outcome{Outcome::Kind::retry, status, "HTTP " + QString::number(status) + ' ' + excerpt(response->body)};
}
