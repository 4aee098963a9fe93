#pragma once

#include "Brain/Chat/ChatTypes.h"
#include "Core/ImageAttachment.h"
#include "Support/HttpClient.h"

#include <QJsonObject>

#include <functional>

class ServiceAddresses;

struct NativeMessage {
    enum class Author { user, model };

    Author author = Author::user;
    QString text;
    QList<ImageAttachment> images;
};

struct NativePrompt {
    QString system;
    QList<NativeMessage> messages;
};

/// A vendor's own API, which gives its answer whole.
struct NativeApi {
    static constexpr int maxTokens = 1024;

    QStringList models; ///< To be tried in this order.
    std::function<HttpRequest(const QString& model, const NativePrompt&)> request;
    std::function<QString(const QJsonValue& answer)> replyText;

    static NativeApi gemini(const ServiceAddresses& addresses, const QString& apiKey, QString model,
                            const QString& project);
    static NativeApi anthropic(const ServiceAddresses& addresses, const QString& apiKey);

    /// The trimmed reply; a blank one is a failure.
    QCoro::Task<Result<QString>> ask(HttpClient& http, QString model, NativePrompt prompt, BrainPatience patience,
                                     std::stop_token stop) const;
};
