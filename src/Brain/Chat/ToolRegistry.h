#pragma once

#include "Brain/Chat/ChatTypes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <qcoro/qcorotask.h>

#include <functional>
#include <stop_token>

/// The actions that every brain may call. The program's own table is in StandardTools.cpp.
class ToolRegistry {
public:
    struct Tool {
        QString name;
        QString description;
        QJsonObject parameters; ///< A JSON Schema.

        /// The progress line for these arguments.
        std::function<QString(const QJsonObject&)> status;

        /// Gives the result as JSON text, failures included. Bind a free coroutine: a lambda's captures die too early.
        std::function<QCoro::Task<QString>(QJsonObject, std::stop_token)> run;

        /// What a result that reports no failure says, in the user's words; optional.
        std::function<QString(const QJsonObject& result)> describe;

        bool takesArguments() const { return !parameters["properties"].toObject().isEmpty(); }
    };

    explicit ToolRegistry(QList<Tool> tools) : m_tools(std::move(tools)) {}
    static const ToolRegistry& shared();

    const QList<Tool>& tools() const { return m_tools; }
    const Tool* find(const QString& name) const;

    /// The tools in the function form of the OpenAI protocol.
    QJsonArray schemas() const;

    QString status(const ToolCall& call) const;

    /// An unknown tool, and arguments that are no JSON object for a tool that takes any, run nothing and give a
    /// failure result.
    QCoro::Task<QString> execute(ToolCall call, std::stop_token stop = {}) const;

    /// Results: compact, with sorted keys, and unable to close the tag that they are wrapped in.
    static QString json(const QJsonObject& result);
    static QString failure(const QString& error);
    static bool reportsFailure(const QString& result);

    /// What a call did, in the user's words, for when the model does not say it: what the tool found, or the reason
    /// of a failure.
    QString outcome(const ToolCall& call, const QString& result) const;
    /// Each outcome once, in the order they came; a tool that ran more than once says how often.
    static QString summarized(const QStringList& outcomes);

    /// For writing a tool's `parameters`.
    static QJsonObject schema(const QJsonObject& properties = {}, const QStringList& required = {});
    static QJsonObject property(const QString& type, const QString& description, QJsonObject more = {});

private:
    QList<Tool> m_tools;
};
