#pragma once

#include "Brain/Local/LlamaServerProcess.h"

#include <QJsonArray>

/// The server keeps two prompts read: one with the tools and one without, since a turn that is offered none would
/// otherwise cut the tools from the one that the next turn with them needs.
enum class PromptSlot { withTools = 0, plain = 1 };

/// The part of a prompt that every turn shares, read by a local brain's server before the first question, so that the
/// question pays only for its own words. What the server read is kept in the cache folder, named by the digest of the
/// part and the model, and taken back in at the next start in a moment.
struct PromptWarmUp {
    QJsonArray messages; ///< As a turn sends them, with the user's words left empty.
    QJsonArray tools;    ///< Schemas, when they go as structures.
    QString model;       ///< What identifies the weights: what is read is only good for them.

    /// The file's name in the server's slot folder.
    QString fileName() const;

    /// Whether it was read or taken from the cache; it fails when the server could do neither.
    enum class Outcome { read, restored };
    QCoro::Task<Result<Outcome>> run(HttpClient& http, LlamaServerProcess::Address server,
                                     std::stop_token stop = {}) const;

    /// Has the server read these messages into the slot, keeping the longest start that it has read already. Nothing
    /// of it goes to a file.
    static QCoro::Task<Result<>> read(HttpClient& http, LlamaServerProcess::Address server, PromptSlot slot,
                                      QJsonArray messages, QJsonArray tools, std::stop_token stop = {});

    /// The newest files that are kept.
    static constexpr int keptFiles = 4;
};
